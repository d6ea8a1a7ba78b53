#ifndef QM_CORE_DEVICE_SWITCHEDINDEXPAUSE_H
#define QM_CORE_DEVICE_SWITCHEDINDEXPAUSE_H

#include <chrono>

namespace qm {

/// How long an FBD transaction waits before it asks again with the index a
/// reply rule switched to (50 ms: a relay needs the pause before the longer
/// reply). A simulated relay needs none, and an upload pays it once a block.
void SetSwitchedIndexPause(std::chrono::milliseconds pause) noexcept;
std::chrono::milliseconds SwitchedIndexPause() noexcept;

}  // namespace qm

#endif
