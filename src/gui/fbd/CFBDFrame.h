#ifndef QM_GUI_FBD_CFBDFRAME_H
#define QM_GUI_FBD_CFBDFRAME_H

#include <core/app/ProgramFrame.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdFrameController.h>
#include <core/fbd/FbdFrameControllerHost.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/fbd/FbdFrameHost.h>
#include <core/fbd/FbdMonitorSwitch.h>
#include <core/fbd/FbdPanelDeviceActions.h>
#include <core/fbd/FbdReadCommand.h>
#include <core/fbd/FbdSimulatorSwitch.h>
#include <core/panel/fbd/FbdPanelHost.h>
#include <core/platform/SystemClock.h>
#include <gui/device/FrameDeviceDialogs.h>

#include <QMdiSubWindow>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QCloseEvent;
class QDialog;
class QLabel;
class QMainWindow;
class QToolBar;

namespace qm {
class CFBDProgram;
class FbdPanelModeCommands;
class FbdSimToolAdapter;
class FbdSimulatorCommands;
class FbdDevicePanel;
class FbdWriteCommand;
class TimerHost;
}

namespace qm::gui {

class CAnalogValueDlg;
class CFBDView;
class DeviceJobRunner;
class CSymbolGridDlg;
class CSimToolSet;
class SleepInhibitor;
class CProgressDlg;
class QtTimerHost;

/**
 * @brief The MDI child window of an FBD program: the FBD view, the editing
 *        tools bar and the three block palettes along the top, six status
 *        panes, and the frame's life with a relay (timers, keep-alive,
 *        re-link, link, run, stop, force and the device commands), which its
 *        core controller runs.
 *
 * It answers the main frame as a ProgramFrame (the forwarded commands by id)
 * and the view as its FbdFrameHost. The main frame keeps one such frame and
 * is told when its window goes (SetForgetHook); the next FBD station shown
 * gets a fresh one. The simulator, the transfers and the monitor join
 * through the controller's hooks.
 */
class CFBDFrame final : public QMdiSubWindow,
                        public ProgramFrame,
                        public FbdFrameHost,
                        private FbdFrameControllerHost,
                        private FbdFrameCommandHost,
                        private FbdPanelHost {
  Q_OBJECT

public:
  explicit CFBDFrame(FbdEditController::ProgramSource source, QWidget* parent = nullptr);
  ~CFBDFrame() override;

  /// Runs a modal dialog; true for OK (the shell's prompts, answered by tests).
  using DialogRunner = FrameDeviceDialogs::DialogRunner;

  // Getters
  CFBDView* View() const noexcept { return m_pView; }
  FbdFrameController& Controller() noexcept { return *m_pController; }
  FbdSimulatorSwitch& SimulatorSwitch() noexcept { return *m_pSimulator; }
  FbdSimulatorCommands& SimulatorCommands() noexcept { return *m_pSimCommands; }
  FbdFrameEditCommands& EditCommands() noexcept { return *m_pEdit; }
  FbdPanelModeCommands& PanelMode() noexcept { return *m_pPanel; }
  CSimToolSet& Tools() noexcept { return *m_pTools; }
  /// The analog value window (made with the frame, shown by a click).
  CAnalogValueDlg& AnalogValueWindow() noexcept { return *m_pAnalogValue; }
  /// The simulated relay the view shows in panel mode.
  FbdDevicePanel& DevicePanel() noexcept { return *m_pDevicePanel; }
  FbdReadCommand& ReadCommand() noexcept { return *m_pRead; }
  /// The online monitor; its Latest() holds the relay's values for the panel and HMI pages.
  FbdMonitorSwitch& MonitorSwitch() noexcept { return *m_pMonitor; }
  /// The password dialog the Password command opened last (none before).
  QDialog* PasswordDialog() const noexcept { return m_pPasswordDlg.get(); }
  /// The symbol grid the Symbol command made last (none before).
  CSymbolGridDlg* SymbolGrid() const noexcept { return m_pSymbolGrid.get(); }
  QToolBar* ToolBar(int bar) const noexcept;
  QString StatusPaneText(int pane) const;
  /// The keep-alive asked the desktop to keep the display and the system awake.
  bool KeepsAwake() const noexcept { return m_pSleepInhibitor != nullptr; }
  /// The frame's timers (scan, keep-alive, transfers) and the view's panel
  /// timers (the cursor's blink, timed notices), for a look at what runs.
  const TimerHost& FrameTimers() const noexcept;
  const TimerHost& PanelTimers() const noexcept;

  // Hooks of the shell
  void SetCommandStateListener(std::function<void()> listener) { m_onCommandState = std::move(listener); }
  void SetDocumentHook(std::function<void()> setModified) { m_setModified = std::move(setModified); }
  /// Whether the project has unsaved changes, and its Save (the Read command's
  /// offer; false when nothing was saved).
  void SetSaveHooks(std::function<bool()> isModified, std::function<bool()> save) {
    m_isModified = std::move(isModified);
    m_save = std::move(save);
  }
  /// How the port, scan and password dialogs run (modal by default).
  void SetDialogRunner(DialogRunner runner) { m_dialogs.SetDialogRunner(std::move(runner)); }
  /// Told when the frame's window goes, so that the main frame forgets it.
  void SetForgetHook(std::function<void()> forget) { m_forget = std::move(forget); }

  /// The Write command: checks, questions and settings now, the download on timer 12.
  void StartWrite();
  FbdWriteCommand& WriteCommand() noexcept { return *m_pWrite; }
  CProgressDlg& ProgressDialog() noexcept { return *m_pProgressDlg; }

  /// Panes 0, 1, 2, 3 and 5 from the current program (the station became current).
  void RefreshStatusBar();
  /// The main frame's report of a lost link.
  void OnLinkStateNotice();
  /// Tells the main frame (ForgetFbdFrame), then closes and deletes the window.
  bool DestroyWindow();

  /// The view became the active one: tool bars by the panel mode, the panes.
  void OnActivateView();
  /// Enables and ticks the tool bar buttons by the view's rules.
  void UpdateToolButtons();
  /// The program entered (true) or left (false) panel mode: the device panel
  /// is laid out for the view's screen and shown, or its timers stop.
  void ShowDevicePanel(bool shown);
  /// Leaves panel mode; the arrangement question gone, the diagram has the keys.
  void LeavePanel();

  // ProgramFrame
  std::optional<CommandUi> UpdateOwnCommand(int id) const override;
  bool ExecuteCommand(int id) override;
  void ReadModuleSystem() override;
  void SetStatusPane(int pane, const std::string& text) override;
  int FbdUndoPosition() const override;
  int FbdUndoSize() const override;
  bool IsToolWindowVisible(int id) const override;
  void ApplyModelChange(std::unique_ptr<CModelType> previous) override;
  void ReleaseProgram() override;
  /// The symbol grid goes; what was typed there is applied when `ask` (if any) says Yes.
  void ReleaseSymbolGrid(const std::function<bool(const std::string&)>& ask);

  // FbdFrameHost
  void ShowBar(int bar, bool shown) override;
  bool IsBarVisible(int bar) const override;
  void RecalcLayout() override;
  bool CanRun(int commandId) const override;
  bool RunOperation(int commandId) override;
  std::optional<bool> FrameCommandEnabled(int commandId) const override;
  /// The view's monitor clicks and the panel's HMI fields.
  bool ForceOperand(const std::string& name, int state) override;
  void ShowAnalogValueWindow(int type, int blockIndex, float value) override;
  void CloseAnalogValueWindow() override;

protected:
  /// The symbol grid, the page format dialog, the tool windows and the view
  /// take part in the transition steps.
  void OnTransitionsAttached() override;
  /// The close box: the window goes, as DestroyWindow.
  void closeEvent(QCloseEvent* event) override;

private:
  // FbdFrameControllerHost
  bool AskYesNo(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  void ShowNotice(const std::string& text) override;
  std::optional<PortChoice> RunPortDialog() override;
  std::optional<int> FindStation(int lowest, int highest) override;
  std::optional<PasswordEntry> EnterPassword(bool writeMode) override;
  void OpenPasswordDialog(bool relayHasPassword) override;
  void OpenWebPasswordDialog() override;
  void SetDocumentModified() override;
  void SetBusyCursor(bool busy) override;
  void Repaint() override;
  void KeepAwake() override;
  // FbdPanelHost: what the device panel's keys ask of the frame
  void ShowMessage(int textId) override;
  void SetModified() override;
  /// True (and said) when a transfer holds the line: the panel's own
  /// exchanges with the relay wait for its end.
  bool PanelHeldByTransfer();
  void Run() override;
  void Stop() override;
  void Read() override;
  void Write() override;
  void StopKeepAlive() override;
  void RestartKeepAlive() override;
  void SelectAllAndDelete() override;
  bool WriteRelayClock() override;
  void EvaluateTimerInputs() override;
  WriteReport RunSettings(const SettingsRun& run) override;
  void ShowText(const std::string& text) override;
  PanelDeviceActions* DeviceActions() override;
  // FbdFrameCommandHost: the symbol grid and the parameter list
  bool OpenToolWindow(int id) override;
  std::optional<bool> RunModalTool(int id) override;

  /// The frame's own commands: simulator, tools, panel mode; false for others.
  bool ExecuteFrameCommand(int id);
  std::optional<CommandUi> UpdateFrameCommand(int id) const;
  void BuildFurniture();
  /// The device panel's timers, repaint, cursor and the frame's hooks it fills.
  void ConnectDevicePanel();
  /// The run mode changed, by whatever path: what shows the program follows.
  void OnRunModeChanged();
  /// The device panel's part in the run-mode step.
  void FollowRunModeOnPanel();
  /// The Read command and the online monitor on the controller's hooks.
  void AttachTransfers(FbdEditController::ProgramSource source);
  void AddToolButton(QToolBar& bar, int command);
  /// The view's command under a main-frame id (Delete and Find of the Edit menu).
  static int ViewCommandOf(int id) noexcept;

  QMainWindow* m_pInner;
  CFBDView* m_pView;
  std::array<QToolBar*, FbdFrameHost::kBarCount> m_toolBars{};
  std::array<QLabel*, FbdFrameHost::kPaneCount> m_panes{};
  std::array<QString, FbdFrameHost::kPaneCount> m_paneLabels;
  std::vector<std::pair<int, QAction*>> m_toolButtons;
  std::function<void()> m_onCommandState;
  std::function<void()> m_setModified;
  QtTimerHost* m_pTimers;
  FrameDeviceDialogs m_dialogs;
  std::unique_ptr<FbdFrameController> m_pController;
  SystemClock m_clock;
  std::unique_ptr<FbdSimulatorSwitch> m_pSimulator;
  std::unique_ptr<CSimToolSet> m_pTools;
  std::unique_ptr<FbdSimToolAdapter> m_pToolAdapter;
  std::unique_ptr<FbdSimulatorCommands> m_pSimCommands;
  std::unique_ptr<FbdFrameEditCommands> m_pEdit;
  std::unique_ptr<FbdPanelModeCommands> m_pPanel;
  std::unique_ptr<CAnalogValueDlg> m_pAnalogValue;
  QtTimerHost* m_pPanelTimers = nullptr;  ///< the view's timers 8 and 10
  DeviceJobRunner* m_pPanelJob = nullptr;  ///< the device panel's exchanges with the relay
  std::unique_ptr<FbdDevicePanel> m_pDevicePanel;
  std::unique_ptr<FbdPanelDeviceActions> m_pPanelActions;  ///< the panel's update-mode, card and network items
  std::function<bool()> m_isModified;
  std::function<bool()> m_save;
  std::unique_ptr<CProgressDlg> m_pProgressDlg;
  std::unique_ptr<FbdReadCommand> m_pRead;
  std::unique_ptr<FbdMonitorSwitch> m_pMonitor;
  std::unique_ptr<QDialog> m_pPasswordDlg;  ///< modeless, made anew by each Password command
  std::unique_ptr<CSymbolGridDlg> m_pSymbolGrid;  ///< modeless, made anew by each Symbol command
  std::function<void()> m_forget;
  bool m_bForgotten = false;
  std::vector<ProgramTransitions::Registration> m_transitionEntries;
  // The transfers: the progress window, the window side of a transfer, the Write command.
  class TransferWindow;
  std::unique_ptr<TransferWindow> m_pTransferWindow;
  std::unique_ptr<FbdWriteCommand> m_pWrite;
  std::unique_ptr<SleepInhibitor> m_pSleepInhibitor;  ///< made at the first keep-alive tick
};

}  // namespace qm::gui

#endif
