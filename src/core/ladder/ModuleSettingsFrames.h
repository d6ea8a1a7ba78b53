#ifndef QM_CORE_LADDER_MODULESETTINGSFRAMES_H
#define QM_CORE_LADDER_MODULESETTINGSFRAMES_H

#include "LadderImageEncoder.h"

#include <array>

namespace qm {

struct ModuleSettings;

/// The settings frames of the Write command, in sending order, or the first
/// setting that does not fit its digits (then none is to be sent).
struct SettingsFrames {
  std::vector<ImageFrame> frames;
  std::optional<ImageRefusal> refusal;
};

/// The sixteen "SWN" values: summer-time mode, then the three rules.
std::array<int, 16> SwnValues(const ModuleSettings& settings) noexcept;

/// Settings 12, 14 and 15 of "SWN" (the user rule's summer month, hour and
/// winter month) become 1 where they are 0, as the Write command sends them.
void RaiseZeroUserRule(ModuleSettings& settings) noexcept;

/**
 * The frames the Write command sends after its questions, before the
 * write-all: "SW" with the language rule (its reply does not matter), "SWM",
 * "SWN", "SWR" (current generation), "SW" + 'U' (current generation or a
 * version above 3.099), "CL" and "XW" (its reply does not matter). The caller
 * raises the user rule first (RaiseZeroUserRule).
 */
SettingsFrames BuildWriteSettingsFrames(const LadderImage& image, const ImageContext& context);

/**
 * The frames that switch a relay in FBD edit mode to ladder: "SW" with the
 * program's language as it is, "SWM", "SWN", "SWR" (current generation) and
 * "SW" + 'U' (current generation or a version above 3.099).
 */
SettingsFrames BuildSwitchToLadderFrames(const LadderImage& image, const ImageContext& context);

}  // namespace qm

#endif
