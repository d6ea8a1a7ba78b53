#ifndef QM_CORE_DEVICE_DEVICEJOB_H
#define QM_CORE_DEVICE_DEVICEJOB_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace qm {

/**
 * @brief One long device exchange (a station scan, a LAN search, a clock
 *        write) on a worker thread, so that the window that started it keeps
 *        painting and can cancel it.
 *
 * The work runs inside a WorkerScope, so the transaction never opens a window
 * from it. It reports its progress and reads the cancel flag through the job;
 * the window polls Position(), Range() and IsDone() on its own thread and
 * reads Result() once IsDone() is true. Destroying the job cancels it and
 * waits for the work to end.
 */
class DeviceJob final {
public:
  using Work = std::function<int(DeviceJob&)>;

  DeviceJob() = default;
  DeviceJob(const DeviceJob&) = delete;
  DeviceJob& operator=(const DeviceJob&) = delete;
  ~DeviceJob();

  /// Starts the work; false, and nothing started, while an earlier work runs.
  bool Start(Work work);
  /// Asks the work to stop at its next check; wakes a Sleep at once.
  void Cancel() noexcept;
  /// Waits for the work to end.
  void Wait();

  // State (any thread)
  bool IsCancelled() const noexcept { return m_bCancelled.load(); }
  bool IsRunning() const noexcept { return m_bRunning.load(); }
  bool IsDone() const noexcept { return m_bDone.load(); }
  /// The work's return value; 0 until it is done.
  int Result() const noexcept { return m_nResult.load(); }
  int Position() const noexcept { return m_nPosition.load(); }
  int Range() const noexcept { return m_nRange.load(); }

  /// Whether the work of some job, of any window, is exchanging with a relay
  /// now, or its owner has not yet taken the result (Wait). A link's own
  /// periodic exchanges wait for it: a clock read between would replace the
  /// clock image a job is about to send, a lost link found between would be
  /// told under the window that is still waiting.
  static bool AnyRunning() noexcept;

  // For the work
  void SetProgress(int position, int range) noexcept;
  /// Waits the given time unless cancelled first; false when cancelled.
  bool Sleep(std::chrono::milliseconds duration);

private:
  std::thread m_thread;
  std::atomic<bool> m_bCancelled{false};
  std::atomic<bool> m_bRunning{false};
  std::atomic<bool> m_bDone{false};
  std::atomic<int> m_nResult{0};
  std::atomic<int> m_nPosition{0};
  std::atomic<int> m_nRange{0};
  std::mutex m_mutex;
  std::condition_variable m_wake;
};

}  // namespace qm

#endif
