#ifndef QM_CORE_DEVICE_TRANSFERWORKER_H
#define QM_CORE_DEVICE_TRANSFERWORKER_H

#include <atomic>
#include <functional>
#include <thread>

namespace qm {

/**
 * @brief Runs one transfer job at a time off the user interface thread.
 *
 * The job runs inside a WorkerScope, so the transaction never opens a window
 * from it; it reports its end through whatever it was given (the application
 * posts to its windows). Destroying the worker waits for a running job.
 */
class TransferWorker final {
 public:
  TransferWorker() = default;
  TransferWorker(const TransferWorker&) = delete;
  TransferWorker& operator=(const TransferWorker&) = delete;
  ~TransferWorker();

  /// Starts a job; false, and nothing started, while another one runs.
  bool Start(std::function<void()> job);
  bool IsRunning() const noexcept { return m_bRunning.load(); }
  /// Waits for the job started last.
  void Wait();

 private:
  std::thread m_thread;
  std::atomic<bool> m_bRunning{false};
};

}  // namespace qm

#endif
