#include "DeviceJob.h"

#include "WorkerScope.h"

namespace qm {

namespace {
std::atomic<int> g_nRunningJobs{0};
}  // namespace

bool DeviceJob::AnyRunning() noexcept { return g_nRunningJobs.load() > 0; }

DeviceJob::~DeviceJob() {
  Cancel();
  Wait();
}

bool DeviceJob::Start(Work work) {
  if (m_bRunning.load()) return false;
  Wait();  // a finished earlier work
  m_bCancelled = false;
  m_bDone = false;
  m_nResult = 0;
  m_nPosition = 0;
  m_nRange = 0;
  m_bRunning = true;
  ++g_nRunningJobs;
  m_thread = std::thread([this, work = std::move(work)] {
    const WorkerScope scope;
    const int result = work(*this);
    m_nResult = result;
    m_bRunning = false;
    m_bDone = true;
  });
  return true;
}

void DeviceJob::Cancel() noexcept {
  {
    std::lock_guard lock(m_mutex);
    m_bCancelled = true;
  }
  m_wake.notify_all();
}

void DeviceJob::Wait() {
  if (!m_thread.joinable()) return;
  m_thread.join();
  // Counted until here: the owner goes on with the result on its own thread,
  // and the link's periodic reads wait for that too.
  --g_nRunningJobs;
}

void DeviceJob::SetProgress(int position, int range) noexcept {
  m_nRange = range;
  m_nPosition = position;
}

bool DeviceJob::Sleep(std::chrono::milliseconds duration) {
  std::unique_lock lock(m_mutex);
  return !m_wake.wait_for(lock, duration, [this] { return m_bCancelled.load(); });
}

}  // namespace qm
