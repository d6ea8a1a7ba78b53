#ifndef QM_CORE_FBD_FBDREADCOMMAND_H
#define QM_CORE_FBD_FBDREADCOMMAND_H

#include "FbdUpload.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/DeviceReplies.h>
#include <core/device/LadderFrameLink.h>
#include <core/device/SaveFirstOffer.h>

#include <functional>
#include <memory>
#include <optional>

namespace qm {

class CFBDProgram;
class FbdFrameControllerHost;
class LadderTransferRun;
class ProgressSink;
class TimerHost;

/// What the Read command needs of the window beyond the frame's host.
struct FbdReadWindow {
  ProgressSink* progress = nullptr;
  std::function<bool()> isModified;  ///< the project has unsaved changes
  std::function<bool()> save;        ///< the main frame's Save; false: nothing saved
  /// The monitor switch, which Read calls instead when the relay runs.
  std::function<bool()> toggleMonitor;
  /// The program is about to give way to the relay's: the windows bound to
  /// it apply (asking) or close now, so that the save offer keeps what they held.
  std::function<void()> leaving;
  /// The program's diagram was replaced by the relay's: the view lets go of
  /// what it had selected or under the pointer.
  std::function<void()> adopted;
  /// The upload holds the line (true) or gave it back (false): the view and
  /// its panel take no keys meanwhile.
  std::function<void(bool running)> transferRunning;
};

/**
 * @brief The FBD frame's Read command: StartRead checks the relay (FBD edit
 *        mode, password, RUN, model), offers to save, takes the language
 *        settings and arms the upload timer; the timer's ticks run the upload
 *        as a job on the transfer worker into a scratch program of the relay's
 *        model and pass its progress on, and the last tick rebuilds, adopts
 *        and arranges the diagram, and the program takes the relay's model.
 *
 * The program's diagram and undo history stay as they were unless the upload
 * completes; a failure names its group. Everything but the job runs on the
 * user interface thread.
 */
class FbdReadCommand final {
public:
  using ProgramSource = std::function<CFBDProgram*()>;

  FbdReadCommand(ProgramSource source, const CDeviceProtocol& protocol, TimerHost& timers,
                 FbdFrameControllerHost& host, FbdReadWindow window);
  FbdReadCommand(const FbdReadCommand&) = delete;
  FbdReadCommand& operator=(const FbdReadCommand&) = delete;
  ~FbdReadCommand();

  /// The Read command.
  void StartRead();
  /// Marks the program busy and arms the upload timer, for a relay of the
  /// model code given.
  void ArmUpload(int relayModelCode);
  /// The monitor's read-first, before it takes the relay's settings: as Read,
  /// the windows let go of the program and the unsaved work is offered for
  /// saving; false when a save the user asked for did not happen.
  bool LeaveForReadFirst() { return BeforeReplace(); }
  /// Then the upload is armed without any settings of an earlier Read.
  void ArmReadFirst(int relayModelCode);
  /// Timer 11: starts the upload, then passes its progress on until it ends.
  void OnUploadTimer();
  /// The window or the project goes: an upload under way is cancelled and
  /// its worker joined, nothing is adopted, and the program is no longer busy.
  void Cancel();
  bool IsRunning() const noexcept { return m_pRun != nullptr; }
  /// How the last upload ended.
  const FbdUploadOutcome& LastOutcome() const noexcept { return m_outcome; }

  static constexpr int kMsgSave = SaveFirstOffer::kQuestionText;
  static constexpr int kPollMs = 50;

private:
  /// Before the upload replaces the diagram: the windows bound to the
  /// program let go of it, then the offer to save the project; false when
  /// the read stops because a save the user asked for did not happen.
  bool BeforeReplace();
  void BeginUpload(CFBDProgram& program);
  void EndUpload(CFBDProgram& program);
  void Complete(CFBDProgram& program);
  /// The program this command marked busy is free again; the window is told
  /// unless it is going.
  void ReleaseBusy(bool tellWindow = true);

  ProgramSource m_source;
  CDeviceProtocol m_protocol;
  TimerHost& m_timers;
  FbdFrameControllerHost& m_host;
  FbdReadWindow m_window;
  LadderFrameLink m_link;
  std::unique_ptr<CFBDProgram> m_pScratch;
  std::unique_ptr<FbdUploadRebuild> m_pRebuild;
  FbdUploadContext m_context;
  FbdUploadOutcome m_outcome;
  int m_nLanguage = -1;    ///< the relay's LCD language, taken on completion
  int m_nMarkerKeep = -1;  ///< its marker setting, likewise
  std::optional<LcdSettings> m_lcd;  ///< its LCD settings where it has them, likewise
  int m_nRelayCode = -1;   ///< its model code: the tables are decoded with its model, taken on completion
  /// The program whose read-busy flag this command set. Stations are not
  /// chosen, imported or removed while it is set, so the program lives.
  CFBDProgram* m_pBusy = nullptr;
  std::unique_ptr<LadderTransferRun> m_pRun;  ///< last: it goes first and joins the job
};

}  // namespace qm

#endif
