/*
 * Runs a LAN device search on a worker thread and lets a repeated tick follow it without blocking
 * while it runs. RelinkTick keeps the search in program.m_pRelinkThread between calls: null means
 * the next tick starts one, otherwise it polls HasEnded. The result travels through
 * theCommPort.m_bDevicesFound, which is read after the thread is joined and cleared before the
 * port is reopened.
 */
#include "CAutoThread.h"

#include "WorkerScope.h"

#include <core/model/CProgramBase.h>

#include <memory>
#include <system_error>
#include <vector>

namespace qm {

namespace {

/// The settings a re-linked TCP/IP port is opened and set up with.
constexpr unsigned kCAutoThreadRelinkBaud = 19200;
constexpr unsigned kCAutoThreadRelinkQueue = 2048;
constexpr int kRelinkDataBits = 8;
constexpr int kCAutoThreadNoHandshaking = 2;

}  // namespace

CAutoThread::CAutoThread(SearchTarget target)
    : m_target(std::move(target)), m_strLocalIp(theCommPort.m_strLocalIp) {}

CAutoThread::~CAutoThread() { Wait(); }

bool CAutoThread::CreateThread() {
  // A thread that has ended but was not joined still counts as joinable, so a second start is
  // refused until Wait has run.
  if (m_thread.joinable()) {
    return false;
  }
  try {
    m_thread = std::thread([this] {
      {
        // The inner braces end the scope before m_bEnded tells the starter that the work is over.
        WorkerScope scope;
        InitInstance();
      }
      // Release pairs with the acquire in HasEnded, so a starter that sees true also sees the
      // search's writes.
      m_bEnded.store(true, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

int CAutoThread::InitInstance() {
  std::vector<FoundDevice> list(1);
  // DeviceSearch takes its bind address from the first element, then clears the list before
  // collecting answers.
  list.front().strIp = m_strLocalIp;
  theCommPort.DeviceSearch(list, m_target);
  if (!list.empty()) {
    theCommPort.m_bDevicesFound = 1;
  }
  return 1;
}

void CAutoThread::Wait() {
  // A thread cannot join itself, hence the id test.
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) {
    m_thread.join();
  }
}

CAutoThread::RelinkStep CAutoThread::RelinkTick(CProgramBase& program,
                                                const SearchTarget& target) {
  if (program.m_pRelinkThread == nullptr) {
    auto thread = std::make_unique<CAutoThread>(target);
    if (!thread->CreateThread()) {
      return RelinkStep::kNothingFound;
    }
    // The program holds the search as a raw pointer from here; a later tick takes it back and
    // deletes it.
    program.m_pRelinkThread = thread.release();
    return RelinkStep::kStarted;
  }
  if (!program.m_pRelinkThread->HasEnded()) {
    return RelinkStep::kSearching;
  }
  std::unique_ptr<CAutoThread>(program.m_pRelinkThread).reset();
  program.m_pRelinkThread = nullptr;
  if (theCommPort.m_bDevicesFound == 0) {
    return RelinkStep::kNothingFound;
  }
  theCommPort.m_bDevicesFound = 0;
  // The peer of the last connect is still in the port.
  if (theCommPort.Open(CSerial::kTcpIpDevice, kCAutoThreadRelinkBaud, kCAutoThreadRelinkQueue, kCAutoThreadRelinkQueue) !=
      CSerial::kOk) {
    return RelinkStep::kReopenFailed;
  }
  theCommPort.Setup(kCAutoThreadRelinkBaud, kRelinkDataBits, 0, 0);
  theCommPort.SetupHandshaking(kCAutoThreadNoHandshaking);
  program.m_bRelinkPending = 1;
  return RelinkStep::kReopened;
}

}  // namespace qm
