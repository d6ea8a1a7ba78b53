#ifndef QM_CORE_LADDER_LADDERFRAMECONTROLLER_H
#define QM_CORE_LADDER_LADDERFRAMECONTROLLER_H

#include <core/device/LadderDeviceCommands.h>
#include "LadderPanelDeviceActions.h"
#include "LadderFrameHost.h"
#include <core/device/LadderFrameLink.h>
#include "LadderPanelSwitch.h"
#include "LadderProgramSource.h"
#include "LadderSimulatorCommands.h"
#include <core/device/LadderTransferRun.h>
#include "LadderTransferCommands.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/AutoRelink.h>
#include <core/platform/SystemClock.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace qm {

class CLADProgram;
class CMyThread;
class LadLiveValues;
class LadderMonitorCycle;
class TimerHost;

/**
 * @brief The ladder frame without its window: the timers, the online state
 *        machine with keep-alive and automatic re-link, Link, Read, Write,
 *        Compare and the monitor.
 *
 * Like the frame it stands for, it keeps no program data: every command and
 * tick fetches the current ladder program from its source, and the link
 * state lives in the program's flags. The frame is a protocol object of its
 * own (Protocol()), whose station Link sets. Timers come from a timer host,
 * which calls OnTimer; windows are reached through the frame host. Everything
 * runs on the user interface thread but the monitor cycle, which runs on the
 * monitor worker; waits for that worker are bounded.
 */
class LadderFrameController final : private TransferCommandHost {
public:
  /// The link states: combinations of the program's flags and the re-link mode.
  enum class LinkState { kNoProgram, kOffline, kSearching, kOnlineIdle, kReading, kWriting, kMonitoring };

  // Constructors / Destructor
  /// Without a clock the simulator reads the PC's clocks.
  LadderFrameController(LadderProgramSource source, TimerHost& timers, LadderFrameHost& host,
                        const Clock* clock = nullptr);
  LadderFrameController(const LadderFrameController&) = delete;
  LadderFrameController& operator=(const LadderFrameController&) = delete;
  /// Ends a running monitor (without "ST") and a running simulation, and
  /// waits, bounded, for the workers.
  ~LadderFrameController() override;

  // Getters
  LinkState State() const;
  CDeviceProtocol& Protocol() noexcept { return m_protocol; }
  bool IsAutoRelink() const noexcept { return m_bAutoRelink; }
  /// A write-all, read-all or compare is running on the worker.
  bool IsTransferRunning() const noexcept { return m_pTransfer != nullptr; }
  /// The live values of the running monitor; none while not monitoring.
  const LadLiveValues* LiveValues() const noexcept;
  /// The frame's device commands (SD card, error state, network, password).
  LadderDeviceCommands& DeviceCommands() noexcept { return m_device; }
  /// The frame's simulator switch and its running session.
  LadderSimulatorCommands& SimulatorCommands() noexcept { return m_sim; }
  /// The switch between the ladder editor and the simulated front panel.
  LadderPanelSwitch& PanelSwitch() noexcept { return m_panel; }
  /// What the panel's card, update-mode and network items ask of the frame.
  PanelDeviceActions& PanelActions() noexcept { return m_panelActions; }

  // Timers
  /// Every timer of the frame; ids not in the frame's table do nothing.
  void OnTimer(int id);
  /// Another program is shown in the window: the keep-alive follows its link.
  void FollowProgramShown();
  /// The station shown leaves the window: a search for its lost relay ends
  /// with it, so that it never links the station shown next.
  void EndRelinkSearch();
  /// SEL on the panel's main screen: timer 7 opens the HMI/Text display
  /// (while monitoring sooner, the keep-alive paused until it fired).
  void StartHmiDisplay(bool monitoring);

  // Commands
  void Link();
  void OnRead();
  void OnWrite();
  void OnCompare();
  /// Starts monitoring when it is off, ends it when it is on.
  void OnMonitor();
  /// Unlinked: starts the simulator; linked and not monitoring: starts
  /// monitoring.
  void OnRun();
  /// Stops the simulator, or ends monitoring; then stops a linked relay
  /// ("ST"). False when that "ST" failed.
  bool OnStop();
  /// Pauses or resumes the simulator.
  void OnPause();
  /// Stops the simulator and ends monitoring, leaving the relay running.
  void OnQuitSimulation();
  /// The main frame's report of a lost link or a stopped relay: ends a
  /// running monitor and shows the link state. Safe to call more than once.
  void OnLinkStateNotice();
  /// All five status panes from the current program.
  void RefreshStatusBar();
  /// While monitoring: waits, bounded, for the monitor cycle under way and
  /// shows the states it read (the input status tool forces on them).
  void AwaitMonitorStates();
  /// A tool changed operand states between scans or monitor cycles (a
  /// click, a force, a rule): the contacts and coils show them at once.
  void OnStatesChanged();

private:
  // Types
  /// A monitor worker with what it works on, kept alive until it has ended.
  struct MonitorRun;
  /// What a transfer does on the worker, and on the window's thread after it.
  using TransferJob = std::function<void(ImageLink&, TransferProgress&, const std::atomic<bool>&)>;
  using TransferEnd = std::function<void(CLADProgram&)>;

  // TransferCommandHost
  void ShowMessage(const CheckMessage& message) override;
  bool AskYesNo(int textId, const std::string& text) override;
  std::optional<PasswordEntry> EnterPassword(bool writeMode) override;
  void StopKeepAlive() override;
  void StartKeepAlive() override;
  void SetPanelBlink(bool on) override;
  bool IsDocumentModified() override;
  bool SaveDocument() override;
  void ProgramLeaving() override;
  void StopSimulation() override;
  void StartMonitor() override;
  void RunRelay() override;
  bool StopRelay() override;
  void HideProgress() override;

  // Methods: ticks
  CLADProgram* Fetch();
  void KeepAliveTick();
  void HmiStartTick();
  /// Clock and "MR" of an idle link; false when the link went away.
  bool IdleTick(CLADProgram& program);
  void OfflineTick(CLADProgram& program);
  /// A Read or Write that ended in its checks: a link lost there is asked
  /// about now, and the panes show the link as it is.
  void AfterRefusedTransfer(CLADProgram& program, bool wasLinked);
  void RelinkTick(CLADProgram& program);
  /// Status pane 3: the program's model name.
  void ShowModel(const CLADProgram& program);
  /// The program takes the model of the relay's device code, shown in the
  /// status bar and the panel.
  void TakeRelayModel(CLADProgram& program, int code);
  void MonitorTick(CLADProgram& program);
  void ReadAllTick();
  void WriteAllTick();
  void RunAfterReadTick();
  void MonitorPollTick();
  /// Runs a write-all or read-all of the program's image on the worker; the
  /// program is busy (the flag) until the end has run on this thread.
  template <class Outcome>
  void StartImageTransfer(CLADProgram& program, std::atomic<int> CProgramBase::*busy, const ImageContext& context,
                          std::function<Outcome(const LadderImage&, const ImageContext&, const TransferParts&)> run,
                          std::function<void(CLADProgram&, const Outcome&)> end);
  /// Arms the read-all (timer 11) or write-all (timer 12): from here the
  /// view takes no edit, so nothing typed meanwhile meets the relay's program.
  void ArmImageTransfer(int timerId);
  /// The armed transfer's timer found no program: the view takes edits again.
  void DisarmImageTransfer();
  /// Runs a transfer on the worker; the end runs on this thread, on the
  /// program it started on, when that is still the current one.
  void StartTransfer(CLADProgram& program, TransferJob job, TransferEnd end);
  void TransferPollTick();
  /// Asks whether to re-link; Yes enters the search with the keep-alive running.
  void AskRelink();

  // Methods: link
  void TakeModuleFacts(CLADProgram& program, bool showVersion);
  bool ShortLink(CLADProgram& program);
  void DialogLink(CLADProgram& program, bool wasOnline);
  /// The generation and model checks; true when the link may go on.
  bool CheckRelayModel(CLADProgram& program, int code);
  bool ReadThreeDigitVersion(CLADProgram& program);
  void FinishLink(CLADProgram& program);
  void MonitorLinkedRelay(CLADProgram& program);
  void ClosePort(CLADProgram& program);
  /// The keep-alive's look at the relay's model: the program follows it only
  /// when the user agrees.
  void OfferRelayModel(CLADProgram& program, int code);

  // Methods: monitor and compare
  /// The Monitor command's start: mode and settings from the relay, the
  /// read question, RUN, then StartMonitoring.
  void StartMonitorCommand(CLADProgram& program);
  /// Ends the monitor as the Monitor command does: a linked relay is told to stop.
  void EndMonitorCommand(CLADProgram& program);
  void StartMonitoring(CLADProgram& program);
  void EndMonitoring(CLADProgram& program, bool sendStop);
  /// The states of the monitor's last finished cycle into the program and
  /// the windows, once per cycle.
  void ApplyMonitorSnapshot(CLADProgram& program);
  /// Waits up to the limit for the monitor worker; a worker still running is
  /// kept aside until it ends.
  void ReleaseMonitorRun(CLADProgram& program);
  void ReapRetired();
  /// The compare's checks before it reads; false ends the command.
  bool CompareChecks(CLADProgram& program);

  // Data
  LadderProgramSource m_source;
  TimerHost& m_timers;
  LadderFrameHost& m_host;
  CDeviceProtocol m_protocol;
  CLADProgram* m_pProgram = nullptr;
  LadderFrameLink m_link;
  LadderDeviceCommands m_device;
  SystemClock m_systemClock;
  LadderSimulatorCommands m_sim;
  LadderPanelSwitch m_panel;
  LadderPanelDeviceActions m_panelActions;
  unsigned m_nAppliedCycle = 0;
  bool m_bAutoRelink = false;
  bool m_bRunAfterRead = false;
  bool m_bWasRunning = false;
  /// What the Read command learnt of the relay, for the end of its read-all.
  std::optional<RelayReadFacts> m_readRelay;
  bool m_bMonitorLinkLost = false;
  /// SEL on the panel started timer 7: it opens the HMI/Text display.
  bool m_bHmiBySel = false;
  int m_nDeclinedCode = -1;
  AutoRelink m_relink;
  std::unique_ptr<MonitorRun> m_pMonitor;
  std::unique_ptr<MonitorRun> m_pRetired;
  std::unique_ptr<LadderTransferRun> m_pTransfer;
  CLADProgram* m_pTransferProgram = nullptr;
  TransferEnd m_onTransferEnd;
  /// How long ending the monitor waits for a running cycle; a cycle still
  /// running then is left to end on its own.
  static constexpr std::chrono::milliseconds kMonitorWaitLimit{2000};
};

}  // namespace qm

#endif
