/*
 * Runs one monitor cycle on a worker thread and hands its result back to the thread that started
 * it. StartNextCycle deletes an ended cycle and creates the next; CreateThread prepares the live
 * values on the caller's thread, then InitInstance does the exchanges on the worker. The program's
 * m_pMonitorThread owns the object, and destroying it joins the worker, which uses the object
 * through a captured this.
 */
#include "CMyThread.h"

#include "CDeviceProtocol.h"
#include "FbdMonitorFrame.h"
#include "LadderLiveValuePoller.h"
#include "LadderMonitorFrame.h"
#include "WorkerScope.h"

#include <core/model/CProgramBase.h>

#include <memory>
#include <system_error>

namespace qm {

std::atomic<LadderLiveValuePoller*> g_pMonitorLadProgram{nullptr};
std::atomic<LadderMonitorFrame*> g_pMonitorLadFrame{nullptr};
std::atomic<FbdMonitorFrame*> g_pMonitorFbdFrame{nullptr};

namespace {

constexpr int kCMyThreadLadderKind = 0;

/// Takes the starter's thread object for deletion.
std::unique_ptr<CMyThread> Adopt(CMyThread*& thread) noexcept {
  std::unique_ptr<CMyThread> owned(thread);
  // Cleared before the object is destroyed, so the program holds no pointer to a cycle being
  // deleted.
  thread = nullptr;
  return owned;
}

}  // namespace

CMyThread::CMyThread()
    : CMyThread(g_pMonitorLadFrame.load(), g_pMonitorLadProgram.load(),
                g_pMonitorFbdFrame.load()) {}

CMyThread::CMyThread(LadderMonitorFrame* ladFrame, LadderLiveValuePoller* ladProgram,
                     FbdMonitorFrame* fbdFrame) noexcept
    : m_pLadFrame(ladFrame), m_pLadProgram(ladProgram), m_pFbdFrame(fbdFrame) {}

CMyThread::~CMyThread() { Wait(); }

bool CMyThread::CreateThread() {
  // An ended thread stays joinable until Wait, so a second call before that is refused; assigning
  // over a joinable std::thread would terminate the process.
  if (m_thread.joinable()) {
    return false;
  }
  if (m_pLadProgram != nullptr) {
    m_pLadProgram->PrepareCycle();
  }
  try {
    m_thread = std::thread([this] {
      int result = 0;
      {
        WorkerScope scope;
        result = InitInstance();
      }
      // The code is stored before the flag: the release store pairs with the acquire in HasEnded,
      // so whoever sees the end also sees this result.
      m_nExitCode.store(result, std::memory_order_relaxed);
      m_bEnded.store(true, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

int CMyThread::InitInstance() {
  const CProgramBase* link = g_pLinkProgram.load();
  if (link == nullptr) {
    return 0;
  }
  if (link->m_nProgramKind != kCMyThreadLadderKind) {
    return m_pFbdFrame != nullptr && m_pFbdFrame->PollMonitor() != 0 ? 1 : 0;
  }
  if (g_bMonitorAbort != 0) {
    return 1;
  }
  // A failed state read ends the cycle before any block value is polled or published.
  if (m_pLadFrame != nullptr && m_pLadFrame->MonitorCycle() == 0) {
    return 0;
  }
  if (m_pLadProgram == nullptr) {
    return 1;
  }
  m_pLadProgram->PollBlockValues();
  const int extras = m_pLadProgram->ReadMonitorExtras();
  m_pLadProgram->PublishCycle();
  return extras != 0 ? 1 : 0;
}

int CMyThread::ExitCode() const noexcept {
  return HasEnded() ? m_nExitCode.load(std::memory_order_relaxed) : kStillActive;
}

void CMyThread::Wait() {
  // The worker must not join itself, so a call from it returns at once.
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) {
    m_thread.join();
  }
}

bool CMyThread::StartNextCycle(CProgramBase& program) {
  if (program.m_pMonitorThread != nullptr) {
    if (!program.m_pMonitorThread->HasEnded()) {
      return false;
    }
    Adopt(program.m_pMonitorThread).reset();
  }
  auto thread = std::make_unique<CMyThread>();
  // On failure the new object is deleted and m_pMonitorThread stays null, so a later tick can try
  // again.
  if (!thread->CreateThread()) {
    return false;
  }
  program.m_pMonitorThread = thread.release();
  return true;
}

void CMyThread::StopCycles(CProgramBase& program) {
  // Deleting waits for a running cycle.
  Adopt(program.m_pMonitorThread).reset();
}

}  // namespace qm
