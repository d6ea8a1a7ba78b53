#ifndef QM_GUI_LADDER_CLADDERFRAME_H
#define QM_GUI_LADDER_CLADDERFRAME_H

#include <core/app/ProgramFrame.h>
#include <core/ladder/LadderFrameController.h>
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderFrameHost.h>
#include <core/ladder/LadderProgramSource.h>
#include <core/sim/SimToolTarget.h>
#include <gui/device/FrameDeviceDialogs.h>

#include <QMdiSubWindow>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class QAction;
class QDialog;
class QLabel;
class QMainWindow;
class QToolBar;

namespace qm {
struct LadHmiOpenRequest;
class TimerHost;
}  // namespace qm

namespace qm::gui {

class CLADView;
class CCompareResultDlg;
class CContactSymbolDlg;
class CLadFindDlg;
class CReplaceDlg;
class CSimToolSet;
class CProgressDlg;
class SleepInhibitor;
class QtTimerHost;
class QtLadderElementEditor;

/**
 * @brief The MDI child window of a ladder program: the ladder view with its
 *        three tool bars along the bottom and a five-pane status bar, and the
 *        frame's life with a relay (timers, link, transfers, compare,
 *        monitor, device commands), which its core controller runs.
 *
 * The main frame hands it the forwarded commands by id (ProgramFrame) and
 * its link-lost report (OnLinkStateNotice). Dialogs the shell owns (the port
 * dialog, the password entry) are reached through hooks it sets.
 */
class CLadderFrame final : public QMdiSubWindow,
                           public ProgramFrame,
                           private LadderFrameHost,
                           private SimToolTarget {
  Q_OBJECT

public:
  // Command id of the web password, not among the shell's.
  static constexpr int kWebPassword = 32903;

  /// Runs a modal dialog; true for OK (the shell's prompts, answered by tests).
  using DialogRunner = std::function<bool(QDialog&)>;

  explicit CLadderFrame(LadderProgramSource source, QWidget* parent = nullptr);
  ~CLadderFrame() override;

  // Getters
  CLADView* View() const noexcept { return m_pView; }
  LadderFrameController& Controller() noexcept { return *m_pController; }
  /// The text a status pane shows now (0..4); empty for another index.
  QString StatusPaneText(int pane) const;
  CCompareResultDlg* CompareResultDlg() const noexcept { return m_pCompareDlg; }
  /// The window that shows a transfer's progress.
  const CProgressDlg& ProgressDialog() const noexcept { return *m_pProgressDlg; }
  /// The password dialog the Password command opened last (none before).
  QDialog* PasswordDialog() const noexcept { return m_pPasswordDlg.get(); }
  /// The editing aids' windows; none before their first command.
  CLadFindDlg* FindDialog() const noexcept { return m_pFindDlg.get(); }
  CReplaceDlg* ReplaceDialog() const noexcept { return m_pReplaceDlg.get(); }
  CContactSymbolDlg* SymbolDialog() const noexcept { return m_pSymbolDlg.get(); }
  QToolBar* ToolBar(int index) const noexcept;

  // Hooks of the shell
  /// How the port, scan, password and element dialogs run (modal by default).
  void SetDialogRunner(DialogRunner runner);
  /// Told when the frame's state (link, run, monitor, simulation) may have
  /// changed, so that the shell's commands follow.
  void SetCommandStateListener(std::function<void()> listener) { m_onCommandState = std::move(listener); }
  /// Called by the main frame's Save routing: the document is modified; its
  /// Save (false when nothing was saved).
  void SetDocumentHooks(std::function<bool()> isModified, std::function<bool()> save,
                        std::function<void()> setModified);

  // ProgramFrame
  std::optional<CommandUi> UpdateOwnCommand(int id) const override;
  bool ExecuteCommand(int id) override;
  void ReadModuleSystem() override;
  void SetStatusPane(int pane, const std::string& text) override;

  bool IsToolWindowVisible(int id) const override;
  bool AreLadderToolBarsShown() const override { return m_bToolBarsShown; }
  void SetLadderToolBarsShown(bool shown) override;
  /// The view's I/O, function and capacity display (View menu).
  bool ViewSwitch(int id) const override;
  void SetViewSwitch(int id, bool on) override;
  CursorMarks* ViewCursorMarks() override;
  void AfterLayoutChange() override;
  void ReleaseProgram() override;
  /// The simulation tool windows and rules of the frame.
  CSimToolSet& Tools() noexcept { return *m_pTools; }

  /// The main frame's link-lost report (a lost link or a stopped relay).
  void OnLinkStateNotice();
  void RefreshStatusBar();
  /// The main window shows the current station here: the status panes follow
  /// it, and a program without undo steps gets its first one.
  void OnProgramShown();
  /// The tool buttons follow the view's enabling (the main window calls it
  /// with its own command update).
  void UpdateToolButtons();

protected:
  /// The symbol tables take part in the transition steps.
  void OnTransitionsAttached() override;

signals:
  /// A command of the main window the view asked for (the clock dialog).
  void mainCommandRequested(int id);

private:
  // LadderFrameHost
  bool AskYesNo(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  void ShowNotice(const std::string& text) override;
  std::optional<PortChoice> RunPortDialog() override;
  std::optional<int> FindStation(int lowest, int highest) override;
  std::optional<PasswordEntry> EnterPassword(bool writeMode) override;
  void ShowCompareResult(const std::vector<CompareDifference>& differences) override;
  void OpenPasswordDialog(bool relayHasPassword) override;
  void OpenWebPasswordDialog() override;
  void Repaint() override;
  bool IsDocumentModified() override;
  bool SaveDocument() override;
  void ProgramLeaving() override;
  void SetDocumentModified() override;
  void SetBusyCursor(bool busy) override;
  void SetTransferRunning(bool running) override;
  TransferProgress& Progress() override;
  void HideProgress() override;
  int RunDeviceJob(const DeviceJob::Work& work) override;
  bool HasToolWindow(int toolId) const override;
  void ShowToolWindow(int toolId) override;
  void HideToolWindow(int toolId) override;
  void CloseToolWindow(int toolId) override;
  void FocusFrame() override;
  void RefreshTools() override;
  void KeepAwake() override;
  void ShowPanelView(bool panel) override;
  void LayoutPanel() override;
  void RenderPanelMainScreen() override;
  void ShowPanelMainMenu() override;
  void PressPanelEsc() override;
  void RunModeChanged() override;
  void TogglePanelBlink() override;
  void UpdateLcdLadder() override;
  void FollowHmiCoils() override;
  void ShowNextHmiPage(int from, int direction) override;
  void AfterProgramRead(bool layoutChanged) override;
  void ReopenLcdLadder() override;
  void EvaluateRules(const ScanInputs& before) override;
  bool OnRuleTimer(int id) override;

  // SimToolTarget
  CLADProgram* ActiveProgram() override;
  bool ForceOperand(std::string_view operand, bool on) override;
  void AwaitMonitorStates() override;
  void OnStatesChanged() override;

  void BuildFurniture();
  /// The view's relay and simulator commands (its tool bar, keys and menu).
  void OnViewCommand(int id);
  /// The first place of a tool window: beside the view, below the others.
  /// A button of the view's element tools in a tool bar.
  void AddToolButton(QToolBar& bar, const ToolBarButton& button);
  /// The view's edit state changed: the buttons and the shell's commands follow.
  void OnEditStateChanged();
  void OnClearComments();
  /// A difference chosen in the compare result: the view's cursor goes there.
  void ShowCompareMark(int line, int markColumn);
  /// Find (57636), Replace (57641) and Symbol (32825): the modeless editing aids.
  void OnFind();
  void OnReplace();
  void OnSymbol();
  /// HMI/Text (32829) and the H page's edit button: the modal HMI/Text editor;
  /// its OK marks the document modified and pushes one undo snapshot.
  bool RunHmiTextEditor(CLADProgram& program, const LadHmiOpenRequest& request);
  /// The HMI/Text command's rule for the program (greyed while monitored).
  static bool HmiTextEditorOpens(const CLADProgram& program);
  /// The view while it shows a ladder program; the aids act on it.
  CLADView* ActiveLadderView() const;
  void ShowCentred(QDialog& dialog);
  /// The ladder takes the keys back when a modeless window of the frame closes.
  void KeysBackOnClose(QDialog& window);
  void OnAidModified();
  /// The frame's own commands (the panel switch) with their check marks.
  void UpdatePanelActions();

  QMainWindow* m_pInner;
  CLADView* m_pView;
  std::unique_ptr<QtLadderElementEditor> m_pElementEditor;  ///< opened by a double-click
  std::array<QToolBar*, 3> m_toolBars{};
  std::vector<std::pair<int, QAction*>> m_toolButtons;  ///< command id and button
  QAction* m_pCursorTool = nullptr;  ///< no tool armed; one checkable group with the tools
  bool m_bToolBarsShown = true;
  QAction* m_pShowPanel = nullptr;
  QAction* m_pShowLadder = nullptr;
  std::array<QLabel*, 5> m_panes{};
  std::array<QString, 5> m_paneLabels;
  CCompareResultDlg* m_pCompareDlg = nullptr;
  std::unique_ptr<QDialog> m_pPasswordDlg;  ///< modeless, made anew by each Password command
  std::unique_ptr<CProgressDlg> m_pProgressDlg;
  std::unique_ptr<TransferProgress> m_pProgress;
  QtTimerHost* m_pTimers;
  std::unique_ptr<LadderFrameController> m_pController;
  bool RunDialog(QDialog& dialog);

  FrameDeviceDialogs m_dialogs;
  std::function<void()> m_onCommandState;
  std::unique_ptr<CSimToolSet> m_pTools;
  std::unique_ptr<SleepInhibitor> m_pSleepInhibitor;  ///< made at the first keep-alive tick
  std::function<bool()> m_isModified;
  std::function<bool()> m_save;
  std::function<void()> m_setModified;
  std::unique_ptr<CLadFindDlg> m_pFindDlg;
  std::unique_ptr<CReplaceDlg> m_pReplaceDlg;
  std::unique_ptr<CContactSymbolDlg> m_pSymbolDlg;
  std::vector<ProgramTransitions::Registration> m_transitionEntries;

  /// The panel's row of the run-mode step: an open edit ends as ESC ends it
  /// and the LCD shows the new run mode's main menu.
  void FollowRunModeOnPanel(TimerHost& timers);
};

}  // namespace qm::gui

#endif
