#ifndef QM_CORE_PANEL_LADDER_RUNPARAMETERLAYOUTS_H
#define QM_CORE_PANEL_LADDER_RUNPARAMETERLAYOUTS_H

#include "BlockFieldCodecs.h"

namespace qm::RunParameterLayouts {

/// The value fields whose point sits inside the field, on the PARAMETER screen
/// and the function-block screens alike: the digits Up and Down step and OK
/// reads back are the same cells.
/// PI line 3 (both pages): ddd.dd.
inline constexpr SignedLayout kPidLine3 = {52, {53, 54, 55, 57, 58}, 57, 53};
/// PI page 2, line 2: dddd.d.
inline constexpr SignedLayout kPidLine2 = {36, {37, 38, 39, 40, 42}, 41, 37};
/// AR page 2 in mode 1, line 2: dd.dd, a leading 0 the screen does not show.
inline constexpr SignedLayout kRampHundredths = {-1, {-1, 37, 38, 40, 41}, 41, 37};
/// AR page 2 in mode 2 (and any mode but 1), line 3: dddd.d.
inline constexpr SignedLayout kRampTenths = {52, {53, 54, 55, 56, 58}, 57, 53};

}  // namespace qm::RunParameterLayouts

#endif
