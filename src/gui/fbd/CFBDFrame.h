#ifndef QM_GUI_FBD_CFBDFRAME_H
#define QM_GUI_FBD_CFBDFRAME_H

#include <core/app/ProgramFrame.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdFrameController.h>
#include <core/fbd/FbdFrameControllerHost.h>
#include <core/fbd/FbdFrameHost.h>
#include <core/fbd/FbdSimulatorSwitch.h>
#include <core/platform/SystemClock.h>
#include <gui/device/FrameDeviceDialogs.h>

#include <QMdiSubWindow>

#include <array>
#include <functional>
#include <memory>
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
class FbdWriteCommand;
}

namespace qm::gui {

class CFBDView;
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
                        private FbdFrameControllerHost {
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
  /// The password dialog the Password command opened last (none before).
  QDialog* PasswordDialog() const noexcept { return m_pPasswordDlg.get(); }
  QToolBar* ToolBar(int bar) const noexcept;
  QString StatusPaneText(int pane) const;

  // Hooks of the shell
  void SetCommandStateListener(std::function<void()> listener) { m_onCommandState = std::move(listener); }
  void SetDocumentHook(std::function<void()> setModified) { m_setModified = std::move(setModified); }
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

  // ProgramFrame
  std::optional<CommandUi> UpdateOwnCommand(int id) const override;
  bool ExecuteCommand(int id) override;
  void ReadModuleSystem() override;
  void SetStatusPane(int pane, const std::string& text) override;
  int FbdUndoPosition() const override;
  int FbdUndoSize() const override;

  // FbdFrameHost
  void ShowBar(int bar, bool shown) override;
  bool IsBarVisible(int bar) const override;
  void RecalcLayout() override;
  bool CanRun(int commandId) const override;
  bool RunOperation(int commandId) override;
  void ForceOperand(const std::string& name, int state) override;

protected:
  /// The close box: the window goes, as DestroyWindow.
  void closeEvent(QCloseEvent* event) override;

private:
  // FbdFrameControllerHost
  bool AskYesNo(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  std::optional<PortChoice> RunPortDialog() override;
  std::optional<int> FindStation(int lowest, int highest) override;
  std::optional<PasswordEntry> EnterPassword(bool writeMode) override;
  void OpenPasswordDialog(bool relayHasPassword) override;
  void SetDocumentModified() override;
  void SetBusyCursor(bool busy) override;
  void Repaint() override;

  void BuildFurniture();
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
  const CFBDProgram* m_pOpened = nullptr;  ///< the program whose undo history was started
  QtTimerHost* m_pTimers;
  FrameDeviceDialogs m_dialogs;
  std::unique_ptr<FbdFrameController> m_pController;
  SystemClock m_clock;
  std::unique_ptr<FbdSimulatorSwitch> m_pSimulator;
  std::unique_ptr<QDialog> m_pPasswordDlg;  ///< modeless, made anew by each Password command
  std::function<void()> m_forget;
  bool m_bForgotten = false;
  // The transfers: the progress window, the window side of a transfer, the Write command.
  class TransferWindow;
  std::unique_ptr<CProgressDlg> m_pProgressDlg;
  std::unique_ptr<TransferWindow> m_pTransferWindow;
  std::unique_ptr<FbdWriteCommand> m_pWrite;
};

}  // namespace qm::gui

#endif
