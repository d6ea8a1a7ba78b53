#ifndef QM_CORE_LADDER_MODULESETTINGSFRAMES_H
#define QM_CORE_LADDER_MODULESETTINGSFRAMES_H

#include "LadderImageEncoder.h"

#include <core/device/SettingsFrameBuilder.h>

namespace qm {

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
