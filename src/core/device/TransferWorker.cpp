/*
 * Start claims the running flag atomically, collects the finished thread and launches the next;
 * the job's thread clears the flag at its end.
 */
#include "TransferWorker.h"

#include <core/device/WorkerScope.h>

namespace qm {

TransferWorker::~TransferWorker() {
  Wait();
}

bool TransferWorker::Start(std::function<void()> job) {
  bool idle = false;
  if (!m_bRunning.compare_exchange_strong(idle, true)) return false;
  Wait();  // the previous job has ended; collect its thread
  m_bRunning = true;
  m_thread = std::thread([this, job = std::move(job)] {
    {
      const WorkerScope scope;
      job();
    }
    m_bRunning = false;
  });
  return true;
}

void TransferWorker::Wait() {
  // A thread cannot join itself, so a call from the job returns at once.
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

}  // namespace qm
