#ifndef QM_CORE_LADDER_LADDERFRAMEHOST_H
#define QM_CORE_LADDER_LADDERFRAMEHOST_H

#include "LadderCompare.h"
#include "LadderTransferCommands.h"
#include <core/device/TransferProgress.h>

#include <core/device/DeviceCommandHost.h>
#include <core/device/DeviceJob.h>
#include <core/device/PortChoice.h>
#include <core/sim/LadSimHost.h>
#include <core/sim/SimToolWindows.h>

#include <optional>
#include <string>
#include <vector>

namespace qm {

/**
 * @brief What the ladder frame's logic asks of its window: status panes,
 *        messages and questions, the dialogs it opens and repainting.
 *
 * Everything has a harmless default (dialogs are cancelled), so a test
 * implements only what it checks. Called on the user interface thread only.
 */
class LadderFrameHost : public DeviceCommandHost, public SimToolWindows {
public:
  /// Pane 0 version, 1 run state, 2 link state, 3 model, 4 station; the
  /// window adds the pane's label.
  virtual void SetStatusPane(int /*pane*/, const std::string& /*text*/) {}
  /// The communication-port dialog; none when it was closed without OK.
  virtual std::optional<PortChoice> RunPortDialog() { return std::nullopt; }
  /// Probes the stations of a range; the station of the relay that answered,
  /// none when the scan was cancelled or failed (and told its failure itself).
  virtual std::optional<int> FindStation(int /*lowest*/, int /*highest*/) { return std::nullopt; }
  /// Shows the compare result list with these differences (displayed lines).
  virtual void ShowCompareResult(const std::vector<CompareDifference>& /*differences*/) {}
  virtual void Repaint() {}
  /// The program's model changed: the panel is laid out again.
  virtual void LayoutPanel() {}
  /// The panel's LCD shows the main screen (the panel has just opened).
  virtual void RenderPanelMainScreen() {}
  /// The panel's LCD shows the main menu with the pointer on its first line
  /// (the simulator or the monitor was switched with the panel shown).
  virtual void ShowPanelMainMenu() {}
  /// The panel's ESC key, pressed to leave a value being edited on the panel.
  virtual void PressPanelEsc() {}
  /// The run mode changed (the frame's run-mode step): the windows that edit
  /// the program take edits again, or no longer, and the panel follows
  /// (LadderPanelSwitch::FollowRunMode).
  virtual void RunModeChanged() {}
  /// Timer 10: the panel cursor's blink phase flips.
  virtual void TogglePanelBlink() {}
  /// The panel shows the LCD ladder: its wires follow the new power flow (a
  /// simulation scan, a monitor poll, the simulator or the monitor switched).
  virtual void UpdateLcdLadder() {}
  /// A simulation scan or a monitor poll: while the panel shows the main
  /// screen it follows the HMI coils that are on (LadderPanel::FollowHmiCoils).
  virtual void FollowHmiCoils() {}
  /// Timer 7 after the monitor started: while the panel shows the main
  /// screen, the HMI cycle from a page (LadderPanel::ShowNextHmiPage).
  virtual void ShowNextHmiPage(int /*from*/, int /*direction*/) {}
  /// A Read replaced the program: the view counts its elements again and is
  /// laid out anew (from its start when the contact layout changed).
  virtual void AfterProgramRead(bool /*layoutChanged*/) {}
  /// A program was read from the relay while the panel shows the LCD ladder:
  /// it opens again on the new program.
  virtual void ReopenLcdLadder() {}
  /// The monitor's and the simulator's tool windows show the new states.
  virtual void RefreshTools() {}
  /// The frame takes the keyboard focus.
  virtual void FocusFrame() {}
  /// The simulation rules look at the states a scan found before it ran.
  virtual void EvaluateRules(const ScanInputs& /*before*/) {}
  /// A rule's delay timer (1000 + rule) fired; false when no rule owns it.
  virtual bool OnRuleTimer(int /*id*/) { return false; }
  /// The window shows the simulated front panel (tool bars, the view's
  /// buttons and notes hidden) or the ladder editor.
  virtual void ShowPanelView(bool /*panel*/) {}
  virtual bool IsDocumentModified() { return false; }
  virtual bool SaveDocument() { return false; }
  /// A Read is about to replace the program: the windows bound to it give way.
  virtual void ProgramLeaving() {}
  virtual void SetBusyCursor(bool /*busy*/) {}
  /// A transfer runs on the worker: the program is not to be edited meanwhile.
  virtual void SetTransferRunning(bool /*running*/) {}
  /// The program's progress window.
  virtual TransferProgress& Progress() { return m_noProgress; }
  virtual void HideProgress() {}
  /// Runs a device job behind the program's progress window (its bar follows
  /// the job's progress) and returns its result once it ended; the window
  /// keeps painting meanwhile. Here the caller simply waits.
  virtual int RunDeviceJob(const DeviceJob::Work& work) {
    DeviceJob job;
    if (!job.Start(work)) return 0;
    job.Wait();
    return job.Result();
  }

private:
  NoTransferProgress m_noProgress;
};

}  // namespace qm

#endif
