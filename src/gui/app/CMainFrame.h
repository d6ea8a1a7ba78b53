#ifndef QM_GUI_APP_CMAINFRAME_H
#define QM_GUI_APP_CMAINFRAME_H

#include <core/app/FrameCommandRules.h>
#include <core/app/ProgramTransitions.h>
#include <core/app/RecentFileList.h>
#include <core/app/ShellDocument.h>
#include <core/app/ShellState.h>
#include <gui/platform/LockKeyState.h>
#include <gui/print/PrintLoop.h>

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QDialog;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QToolBar;
class QTreeWidgetItem;

namespace qm {
class CFBDProgram;
class ProgramFrame;
struct NetworkSettingsForm;
struct NetworkSwitches;
}  // namespace qm

namespace qm::gui {

class CCJTreeCtrl;
class CCoolTabCtrl;
class CHelpWindow;
class CModuleSystemSetDlg;
class CRTCSetDlg;
class CSelectModelDlg;
class ShellPrompts;

/**
 * @brief The main window: MDI area, tool bars, status bar, the project bar
 *        with the project tree, and the project and station commands.
 *
 * The main frame owns the project (through ShellDocument) and is the only one
 * that adds, removes, selects, saves and loads stations. Each station is shown
 * in one child window of its kind. A project without a station (a failed New
 * or Open) has no current station, and every station command refuses then.
 *
 * The device, transfer, simulation, editing and tool-window commands go to the
 * window of the current program (a ProgramFrame) with the enabling rules of
 * FrameCommandRules; the frame is offered each command's enabling first. The
 * clock, module system, language, network and model commands and the
 * contact-layout conversions run here on the current program. While the
 * program's window offers no Link of its own, Link runs the link dialogs here.
 */
class CMainFrame : public QMainWindow {
  Q_OBJECT

public:
  using DocumentFactory = std::function<std::unique_ptr<ShellDocument>()>;
  /// Runs the network settings dialog on a form; false for Cancel.
  using NetworkEditor = std::function<bool(NetworkSettingsForm&, const NetworkSwitches&)>;
  /// Runs a settings dialog on a program; true for OK.
  using ProgramDialog = std::function<bool(CProgramBase&)>;

  CMainFrame(DocumentFactory factory, ShellPrompts* prompts = nullptr, QWidget* parent = nullptr);
  ~CMainFrame() override;

  // Getters
  ShellDocument* GetDocument() const { return m_pDoc.get(); }
  int CurrentStation() const noexcept { return m_nCurStation; }
  const QString& ProjectPath() const noexcept { return m_strProjectPath; }
  QString GetProjectFileName() const;
  CCJTreeCtrl* Tree() const { return m_wndTree; }
  QMdiArea* MdiArea() const { return m_pMdi; }
  QToolBar* ProgramBar() const { return m_wndProgramBar; }
  /// The FBD edit bar: shown only with an FBD station.
  QToolBar* FbdEditBar() const { return m_wndFbdEditBar; }
  /// The action of a command the FBD station alone has on the menus and the
  /// FBD edit bar (its id may be another kind's command too); none for others.
  QAction* FbdAction(int commandId) const;
  RecentFileList& RecentFiles() { return m_recent; }
  QAction* Action(int commandId) const;
  ShellState State() const;
  /// The current program; none without a project or station.
  CProgramBase* GetActiveProgram() const;
  /// The window of the current program, when it offers the frame operations.
  ProgramFrame* ActiveFrame() const;
  CommandState ProgramCommandState() const;
  CRTCSetDlg* ClockDialog() const { return m_dlgClock.get(); }
  CModuleSystemSetDlg* ModuleSystemDialog() const { return m_dlgModuleSystem.get(); }
  /// The windows bound to the program shown, walked when it leaves the view
  /// or its run mode changes.
  ProgramTransitions& Transitions() noexcept { return m_transitions; }
  /// While Print runs: the station being printed (the shown one stays); -1 otherwise.
  int PrintingStation() const noexcept { return m_nPrintStation; }
  /// The printer the print setup adjusts and printing will use.
  QPrinter& Printer() const { return *m_pPrinter; }

  // Setters
  /// The frame of the current program (the program windows register here).
  void SetProgramFrame(ProgramFrame* frame) { m_pProgramFrame = frame; }
  void SetNetworkEditor(NetworkEditor editor) { m_networkEditor = std::move(editor); }
  /// The dialog of Simulator Control, I/O Display Set or Analog Set.
  void SetProgramDialog(int commandId, ProgramDialog dialog) { m_programDialogs[commandId] = std::move(dialog); }

  // Commands
  void OnNewProject();
  void OnOpenProject();
  bool OpenProjectFromPath(const QString& path);
  void SaveProjectFile();
  /// Ctrl+S: the active program window's, else SaveProjectFile.
  void OnSaveKeepModified();
  void OnSave();
  void OnSaveAs();
  void OnCloseProject();
  void OnNewStation();
  void OnDeleteStation();
  void OnImportProgram();
  void OnExportProgram();
  void OnSelectModel();
  /// Lists only the models that hold the FBD program, and locks the generation
  /// unless the program keeps to what both take.
  void OfferFittingModels(CFBDProgram& program, CSelectModelDlg& dlg);
  /// A command of the program's window or of the settings (FrameCommandRules).
  void OnProgramCommand(int id);
  void OnHelp();
  void OnAppAbout();
  void OnPrintSetup();
  /// Print (57607): every station in turn is printed, until an FBD print
  /// dialog is cancelled. The shown station, its windows and its selection
  /// stay as they are: the others print through views of their own.
  void OnPrintAll();
  /// The FBD view's print dialog reports a cancel here; Print stops after that station.
  void SetPrintAbort(bool abort) { m_bPrintAbort = abort ? 1 : 0; }
  bool IsPrintingAll() const noexcept { return m_bPrintAll != 0; }
  /// Replaces the print dialog of the stations' print jobs (tests print to PDF).
  void SetPrintDialogStep(PrintLoop::DialogStep step);
  void OnOpenRecentFile(int index);
  bool SelectStation(int station);

  // Tree and frames
  void RebuildProjectTree();
  void SelectCurrentStationItem();
  void CloseProject();
  void UpdateCommandUi();
  void SetStatusPane(int pane, const QString& text);
  QString StatusPane(int pane) const;
  /// The help window, once Help has opened it.
  CHelpWindow* HelpWindow() const;
  /// The device link's report of a lost link: the program's window ends its
  /// monitor and shows the offline state.
  void OnLinkLost();
  /// The FBD frame's window goes: the main frame keeps no pointer to it.
  void ForgetFbdFrame(QMdiSubWindow* frame);
  /// Where the lock indicators read the key events' lock states (the
  /// platform's by default).
  void SetLockStateSource(LockKeyState::Source source) { m_lockSource = source; }

signals:
  void recentFilesChanged();

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  /// Project files dropped on the window open as with Open.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void CreateActions();
  void CreateBars();
  QAction* AddAction(int id, const QString& text, void (CMainFrame::*handler)(), bool icon);
  QAction* AddProgramAction(int id, const QString& text);
  /// A command the program's window alone handles and enables (its view's
  /// commands); disabled without such a window.
  QAction* AddFrameAction(int id, const QString& text);
  /// The frame's own enabling of a command under the run mode's rule; none
  /// without a frame or an answer of its own.
  std::optional<CommandUi> FrameOwnCommand(const ProgramFrame* frame, int id) const;
  void OnFrameCommand(int id);
  void UpdateFrameCommand(int id, QAction* action);
  void CreateProgramActions();
  /// The FBD station's own items on the Operation and View menus and the FBD edit bar.
  void CreateFbdCommands();
  QAction* AddFbdAction(int id, const QString& text);
  void OnFbdCommand(int id);
  /// Shows the FBD station's items with an FBD station only, enabled by its rules.
  void UpdateFbdCommands();
  QMenu* MenuTitled(const QString& title) const;
  void UpdateProgramCommand(int id, QAction* action, const CommandState& state);
  void ConvertContacts(bool toFive);
  /// The station switch of SelectStation, for a given reason.
  bool SwitchStation(int station, ProgramLeaveReason why);
  /// Whether the station shown may give way to another one; a refusal tells the user why.
  bool StationMayGiveWay();
  /// The leave step of the program shown (no-op without one).
  void LeaveProgram(ProgramLeaveReason why);
  /// Registers a settings window the main frame keeps: it closes and lets go
  /// of its program when the program leaves the view.
  ProgramTransitions::Registration AddSettingsWindow(TransitionRole role, QDialog* window,
                                                     std::function<void()> release);
  /// Prints a station that is not shown, through a view made for the job.
  void PrintOtherStation(int station);
  void OpenClockDialog();
  void OpenModuleSystemDialog();
  void OnNetworkSet();
  void OnLanguageSet();
  void RunProgramDialog(int id);
  /// The current program is a ladder program (commands whose number the FBD frame uses otherwise).
  bool IsLadderCommandTarget() const;
  /// A ladder command whose number the FBD frame uses otherwise.
  static bool IsLadderOnlyCommand(int id);
  /// Places a settings window over the middle of the main window.
  void PlaceOverMiddle(QWidget* window) const;
  bool AskSaveIfModified();  ///< false when the user cancelled or the save failed
  /// The lock indicators: each lock whose state is known shows it.
  void ShowLockStates(const LockKeyState::States& states);
  /// Saves to the project's file (asking for one first); false when nothing
  /// was saved, and the project stays marked changed. keepModified: a
  /// project marked changed stays so after the save (Ctrl+S).
  bool WriteProjectFile(bool keepModified = false);
  /// Shows a failed file operation's own word only when the document did not
  /// name the fault itself since errorsBefore: one failure, one box.
  void ReportFileFailure(int textId, int errorsBefore);
  /// New and New Station: the program shown stops monitoring or simulating first.
  void StopRunningProgram();
  /// Close, New, Open and quitting: refused while a Read or Write runs (told
  /// why); else the leave step, then the save question.
  bool AskSaveBeforeClosing();
  /// False, told, while a transfer or a window's exchange with the relay runs.
  bool TransferLetsProjectGo();
  /// Opens a project file in place of the open project; false (and one
  /// message naming the file) leaves the open project as it was.
  /// A document from the factory, its failures shown with the warning icon.
  std::unique_ptr<ShellDocument> NewDocument();
  bool LoadProjectFile(const QString& path);
  bool CreateStationFromDialog(bool newProject);
  void ShowStationWindow();
  QMdiSubWindow* CreateFbdFrame();
  QMdiSubWindow* CreateLadderFrame();
  /// Sends the current station's view its print command.
  void PrintCurrentStation();
  /// When printing goes to a file: the station's own file name beside the last
  /// file, none of the names already taken by this Print.
  void ProposeStationFile(int station, QStringList& taken);
  /// The print dialog step the station views run: the tests' step or the dialog, over this window.
  PrintLoop::DialogStep FramePrintDialog();
  void CloseStationWindow();
  void OnTreeSelect();
  void OnTreeContextMenu(QTreeWidgetItem* item);
  void AddToRecentFileList(const QString& path);
  void LoadRecentFiles();
  void SaveRecentFiles() const;
  void RebuildRecentMenu();
  void EnableRecentMenu(const ShellState& state);
  QString Text(int id) const;
  /// The project file's name without extension; "New Project" before the first save.
  QString ProjectName() const;
  void ShowProjectName();
  /// The model of the program shown, or "Ready" without one.
  void ShowModelPane();

  DocumentFactory m_factory;
  ShellPrompts* m_pPrompts;
  std::unique_ptr<ShellDocument> m_pDoc;
  int m_nCurStation = -1;
  int m_nDocumentErrors = 0;  ///< errors the project document has shown
  QString m_strStationName = QStringLiteral("Station");
  QString m_strProjectPath;
  RecentFileList m_recent;

  QMdiArea* m_pMdi = nullptr;
  QMdiSubWindow* m_pStationWindow = nullptr;
  QToolBar* m_wndToolBar = nullptr;
  QToolBar* m_wndProgramBar = nullptr;
  QToolBar* m_wndFbdEditBar = nullptr;
  /// The FBD station's own items (actions of AddFbdAction) and their menus.
  std::vector<std::pair<int, QAction*>> m_fbdActions;
  std::vector<QAction*> m_fbdMenuItems;
  QDockWidget* m_wndProjectBar = nullptr;
  CCoolTabCtrl* m_wndTabs = nullptr;
  CCJTreeCtrl* m_wndTree = nullptr;
  QLabel* m_panes[4] = {};
  /// Where the Caps, Num and Scroll Lock indicators learn the locks' states.
  LockKeyState::Source m_lockSource = LockKeyState::PlatformSource();
  QMenu* m_pRecentMenu = nullptr;
  QMenu* m_pTreeMenu = nullptr;
  std::map<int, QAction*> m_actions;
  std::vector<int> m_frameCommands;  ///< ids of the actions of AddFrameAction
  ProgramFrame* m_pProgramFrame = nullptr;
  QPointer<CHelpWindow> m_pHelp;  ///< made by the first Help, a window of its own
  ProgramTransitions m_transitions;
  std::unique_ptr<CRTCSetDlg> m_dlgClock;
  std::unique_ptr<CModuleSystemSetDlg> m_dlgModuleSystem;
  ProgramTransitions::Registration m_clockEntry;
  ProgramTransitions::Registration m_moduleSystemEntry;
  int m_nPrintStation = -1;
  std::unique_ptr<QPrinter> m_pPrinter;
  PrintLoop::DialogStep m_printDialog;
  int m_bPrintAll = 0;
  int m_bPrintAbort = 0;
  NetworkEditor m_networkEditor;
  std::map<int, ProgramDialog> m_programDialogs;
};

}  // namespace qm::gui

#endif
