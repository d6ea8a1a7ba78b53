#ifndef QM_CORE_DEVICE_CMYTHREAD_H
#define QM_CORE_DEVICE_CMYTHREAD_H

#include <atomic>
#include <thread>

namespace qm {

class CProgramBase;
class FbdMonitorFrame;
class LadderLiveValuePoller;
class LadderMonitorFrame;

/// What the monitor worker serves; set by the frames' Monitor commands before
/// monitoring starts.
extern std::atomic<LadderLiveValuePoller*> g_pMonitorLadProgram;
extern std::atomic<LadderMonitorFrame*> g_pMonitorLadFrame;
extern std::atomic<FbdMonitorFrame*> g_pMonitorFbdFrame;

/**
 * @brief One online-monitor cycle on a worker thread: the state reads and the
 *        live values of the link program, then the thread ends.
 *
 * The object is created and deleted by its starter (the keep-alive tick of the
 * frame), which polls HasEnded() on later ticks; at most one runs per program.
 * The worker runs inside a WorkerScope: it never touches a window, a lost link
 * reaches the main frame as a posted report. Every exchange of the cycle takes
 * and releases the port mutex itself, so the worker never ends holding it.
 */
class CMyThread final {
public:
  /// Exit code while the thread has not ended.
  static constexpr int kStillActive = 259;

  /// Serves the objects the program-wide monitor pointers name now.
  CMyThread();
  CMyThread(LadderMonitorFrame* ladFrame, LadderLiveValuePoller* ladProgram,
            FbdMonitorFrame* fbdFrame) noexcept;
  CMyThread(const CMyThread&) = delete;
  CMyThread& operator=(const CMyThread&) = delete;
  /// Waits for a running cycle.
  ~CMyThread();

  /// Lets the live values take their inputs on this thread, then runs the cycle
  /// on a new thread. False when the thread could not be started.
  bool CreateThread();
  /// The work of one cycle: 1 when it completed, 0 when a step failed. While
  /// the program-wide monitor abort is set, a ladder cycle exchanges nothing.
  int InitInstance();
  /// The thread has no message loop of its own.
  int Run() noexcept { return 0; }

  bool HasEnded() const noexcept { return m_bEnded.load(std::memory_order_acquire); }
  /// InitInstance's result, kStillActive before the thread ended.
  int ExitCode() const noexcept;
  /// Waits until the cycle has ended.
  void Wait();

  /// The keep-alive tick of a monitoring program: nothing while its cycle runs;
  /// otherwise the ended thread is deleted and the next cycle started. True
  /// when a cycle was started.
  static bool StartNextCycle(CProgramBase& program);
  /// Monitoring has ended: waits for a running cycle, deletes and forgets it.
  static void StopCycles(CProgramBase& program);

private:
  LadderMonitorFrame* m_pLadFrame;
  LadderLiveValuePoller* m_pLadProgram;
  FbdMonitorFrame* m_pFbdFrame;
  std::atomic<bool> m_bEnded{false};
  std::atomic<int> m_nExitCode{kStillActive};
  std::thread m_thread;
};

}  // namespace qm

#endif
