#ifndef QM_CORE_FBD_FBDWRITECOMMAND_H
#define QM_CORE_FBD_FBDWRITECOMMAND_H

#include "FbdDownload.h"

#include <core/device/LadderFrameLink.h>
#include <core/device/SettingsFrameBuilder.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class CFBDProgram;
class DeviceCommandHost;
class FbdFrameController;
class FbdTransferHost;
class LadderTransferRun;
class StoppedForWrite;
class TimerHost;
struct FbdFrameHooks;

/**
 * @brief The FBD frame's Write command: StartWrite checks and prepares on the
 *        window's thread (questions, password, the relay's settings, "CL")
 *        and arms timer 12; WriteProgramToModule, run by timer 12, sends the
 *        block records and tables as a job on a worker while the window stays
 *        alive, the progress window following its marks.
 *
 * Every way out clears the program's write-busy flag and runs the keep-alive
 * again while the program is linked; a failure after "CL" names the frame it
 * stopped at and says that the relay holds a partial program.
 */
class FbdWriteCommand final {
public:
  using ProgramSource = std::function<CFBDProgram*()>;

  FbdWriteCommand(ProgramSource source, FbdFrameController& frame, TimerHost& timers, DeviceCommandHost& dialogs,
                  FbdTransferHost& window);
  FbdWriteCommand(const FbdWriteCommand&) = delete;
  FbdWriteCommand& operator=(const FbdWriteCommand&) = delete;
  /// Cancels a download still running and waits for it.
  ~FbdWriteCommand();

  /// Timer 12 runs the download, the transfer poll its progress and end.
  void Attach(FbdFrameHooks& hooks);
  /// The view's timers, whose panel blink stops while "CL" and the settings go.
  void SetPanelTimers(TimerHost* viewTimers) noexcept { m_pPanelTimers = viewTimers; }

  /// The Write command (main frame and device panel).
  void StartWrite();
  /// Timer 12: the records, the tables and "PA" as a job on the worker.
  void WriteProgramToModule();
  /// The transfer poll: passes the marks on; at the job's end its message.
  void OnTransferPoll();
  bool IsRunning() const noexcept { return m_pRun != nullptr; }

  /// What the tables and records depend on beyond the program.
  static TableContext TablesOf(const CFBDProgram& program, int station);
  static RecordContext RecordsOf(const CFBDProgram& program, int station);
  /// The settings frames the Write command sends after "CL" ("CL" first),
  /// and those of the switch of a relay in ladder edit mode to FBD.
  static SettingsFrames FinalSettingsFrames(const CFBDProgram& program, int station);
  static SettingsFrames SwitchToFbdFrames(const CFBDProgram& program, int station);

private:
  CFBDProgram* Fetch();
  /// One exchange of the checks; the step of one without a good reply is kept.
  bool Send(CFBDProgram& program, int index, const LadderFrameLink::Builder& build);
  /// The checks ended the command: a link lost on the way is told with its step.
  void ReportStopped(CFBDProgram& program, bool wasLinked);
  /// Sends frames in order; the first required frame without a good reply
  /// (its place in failed), or none.
  bool SendFrames(CFBDProgram& program, const std::vector<ImageFrame>& frames, int* failed = nullptr);
  /// The checks before anything is written; false when the command ends.
  bool CheckProgram(CFBDProgram& program);
  bool CheckModule(CFBDProgram& program, bool& passwordSet);
  bool SwitchToFbd(CFBDProgram& program, bool passwordSet, StoppedForWrite& stopped);
  bool ClearAndSendSettings(CFBDProgram& program, StoppedForWrite& stopped);
  void Resume(CFBDProgram& program);
  void SetPanelBlink(const CFBDProgram& program, bool on);
  void Finish(CFBDProgram& program, const FbdDownloadOutcome& outcome);

  ProgramSource m_source;
  FbdFrameController& m_frame;
  TimerHost& m_timers;
  TimerHost* m_pPanelTimers = nullptr;
  DeviceCommandHost& m_dialogs;
  FbdTransferHost& m_window;
  LadderFrameLink m_link;
  bool m_bWasRunning = false;
  std::string m_step;        ///< the request the checks are sending
  std::string m_failedStep;  ///< the one that got no good reply
  std::vector<std::string> m_unconfirmed;  ///< settings frames sent without a good reply
  CFBDProgram* m_pRunning = nullptr;  ///< the program the running download writes
  std::shared_ptr<FbdDownloadOutcome> m_outcome;
  std::unique_ptr<LadderTransferRun> m_pRun;  ///< last: destroyed first, it waits for the job
};

}  // namespace qm

#endif
