#ifndef QM_TESTS_SUPPORT_STOPSIGNAL_H
#define QM_TESTS_SUPPORT_STOPSIGNAL_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace qm::tests {

/// Stops a fixture thread promptly, whether it waits in poll() (pollFd) or
/// sleeps before a delayed reply (sleepUntil).
class StopSignal final {
public:
  StopSignal();
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;
  ~StopSignal();

  /// Readable after stop() or wake(); drain() it after waking.
  int pollFd() const noexcept { return m_pipe[0]; }
  void wake() noexcept;
  void drain() noexcept;
  void stop();
  bool stopped() const noexcept { return m_stopped; }
  /// Sleeps until due; false when stopped first.
  bool sleepUntil(std::chrono::steady_clock::time_point due);

private:
  int m_pipe[2] = {-1, -1};
  std::atomic<bool> m_stopped{false};
  std::mutex m_mutex;
  std::condition_variable m_cv;
};

}  // namespace qm::tests

#endif
