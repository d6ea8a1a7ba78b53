#ifndef QM_CORE_PANEL_PANELVALUERANGE_H
#define QM_CORE_PANEL_PANELVALUERANGE_H

#include <core/panel/PanelCellRules.h>

namespace qm::PanelCellRules {

/// Whether OK takes a value into a field of that range: within it, or 0, the
/// value of a new block and of a field cleared to a constant.
constexpr bool TakesValue(FiveDigitRange range, int value) noexcept {
  return value == 0 || (value >= range.low && value <= range.high);
}

}  // namespace qm::PanelCellRules

#endif
