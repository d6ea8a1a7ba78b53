#ifndef QM_CORE_DEVICE_BOUNDEDWAIT_H
#define QM_CORE_DEVICE_BOUNDEDWAIT_H

#include <chrono>
#include <thread>

namespace qm {

/// Waits on the user interface thread until a worker says it has ended, at
/// most the limit: a dead link must not freeze the window, and the worker's
/// exchanges all have time-outs, so one still running is set aside and
/// reaped later. True when it ended in time.
template <class HasEnded>
bool WaitBounded(HasEnded hasEnded, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!hasEnded()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace qm

#endif
