#include "CMainFrame.h"

#include "CAboutDlg.h"
#include "CCJTreeCtrl.h"
#include "CCoolTabCtrl.h"
#include "CHelpWindow.h"
#include "CNewStationDlg.h"
#include "CSelectModelDlg.h"
#include "ShellPrompts.h"

#include <core/app/ModelSelection.h>
#include <core/app/NetworkSetCommand.h>
#include <core/app/ProgramFrame.h>
#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderCommands.h>
#include <core/fbd/FbdDevicePanel.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/device/DeviceUiHost.h>
#include <core/device/TransferGuard.h>
#include <core/app/ProgramEntry.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CLADProgram.h>
#include <core/model/CProgramBase.h>
#include <core/model/ContactLayoutConversion.h>
#include <core/platform/AppGlobals.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>
#include <core/sim/RunStateText.h>
#include <gui/device/CAnalogSetDlg.h>
#include <gui/device/CIoDisplaySetDlg.h>
#include <gui/device/CNetworkSetDlg.h>
#include <gui/device/CModuleSystemSetDlg.h>
#include <gui/device/CPasswordSetDlg.h>
#include <gui/device/CRTCSetDlg.h>
#include <gui/device/DeviceJobRunner.h>
#include <gui/device/DeviceLinkFlow.h>
#include <gui/ladder/CLADView.h>
#include <gui/fbd/CFBDView.h>
#include <gui/fbd/CFBDFrame.h>
#include <gui/ladder/CLadderFrame.h>
#include <gui/platform/PictureFactory.h>
#include <gui/sim/CSimulateControlDlg.h>
#include <gui/ui/ScreenFit.h>
#include <gui/ui/UiText.h>
#include <gui/ui/CLanguageSetDlg.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

#include <optional>

namespace qm::gui {

namespace {
constexpr int kProjectFilterText = 62552;
constexpr int kSaveCaptionText = 62553;
constexpr int kSaveQuestionText = 62554;
constexpr int kDeleteStationText = 64300;
constexpr int kReplaceProgramText = 64301;
constexpr int kCannotOpenFileText = 64302;
constexpr int kHelpMissingText = 64303;
constexpr int kProjectTabText = 64305;
constexpr int kProjectBarText = 64306;
constexpr int kNotProjectText = 64307;
constexpr int kCannotOpenText = 65146;  ///< "Can not open file!"
constexpr int kEnterPathText = 65142;
constexpr int kOpenFileErrorText = 65143;
constexpr int kSaveFailedText = 65144;
constexpr int kExportFailedText = 65145;
const QString kNoProjectStore = QStringLiteral("Projects cannot be created in this build.");
const QString kReadyText = QStringLiteral("Ready");
/// The texts of the Caps, Num and Scroll Lock indicators while the lock is on.
constexpr const char* kLockPaneTexts[3] = {"CAP", "NUM", "SCRL"};
/// The FBD view's print command.
constexpr int kFbdPrintCommand = 34004;

/// The first project file among dropped files; empty when there is none.
QString DroppedProject(const QMimeData* data) {
  if (data == nullptr) return {};
  for (const QUrl& url : data->urls()) {
    const QString path = url.toLocalFile();
    if (!path.isEmpty() && QFileInfo(path).suffix().compare(QStringLiteral("kxp"), Qt::CaseInsensitive) == 0)
      return path;
  }
  return {};
}

QString ProjectFilter() {
  // The stored filter is "Project File(%s)|%s||"; Qt wants "Name (pattern)".
  QString text = QString::fromStdString(LoadString(kProjectFilterText));
  text = text.section(QLatin1Char('|'), 0, 0).replace(QStringLiteral("%s"), QStringLiteral("*.kxp"));
  return (text.isEmpty() ? QStringLiteral("Project File") : text) + QStringLiteral(" (*.kxp)");
}

/// The application's one settings file; each edition keeps its own recent files in it.
QString RecentSection() {
  return QString::fromStdString(g_strEdition) + QLatin1Char('/') + QString::fromLatin1(RecentFileList::kSection);
}
}  // namespace

CMainFrame::CMainFrame(DocumentFactory factory, ShellPrompts* prompts, QWidget* parent)
    : QMainWindow(parent), m_factory(std::move(factory)),
      m_pPrompts(prompts ? prompts : &ShellPrompts::Default()) {
  setObjectName(QStringLiteral("CMainFrame"));
  setWindowTitle(QStringLiteral("QM Studio"));
  setAcceptDrops(true);
  m_pPrinter = std::make_unique<QPrinter>();
  m_pMdi = new QMdiArea(this);
  setCentralWidget(m_pMdi);
  CreateActions();
  CreateProgramActions();
  CreateBars();
  CreateFbdCommands();
  LoadRecentFiles();
  SetProgramDialog(cmd::kSimulatorControl, [this](CProgramBase& program) {
    CSimulateControlDlg dialog(program.m_simRules, this);
    if (!m_pPrompts->Run(dialog)) return false;
    program.m_simRules = dialog.Rules();
    return true;
  });
  SetNetworkEditor([this](NetworkSettingsForm& form, const NetworkSwitches& switches) {
    return CNetworkSetDlg::Edit(form, switches, [this](QDialog& dialog) { return m_pPrompts->Run(dialog); }, this);
  });
  SetProgramDialog(cmd::kIoDisplaySet, [this](CProgramBase& program) {
    CIoDisplaySetDlg dialog(program.m_nStatusPageHideMask, this);
    if (m_pPrompts->Run(dialog)) program.m_nStatusPageHideMask = dialog.m_nIoHideMask;
    // The mask is not stored in the file: the document stays as it was.
    if (m_pStationWindow && m_pStationWindow->widget()) m_pStationWindow->widget()->update();
    return false;
  });
  SetProgramDialog(cmd::kAnalogSet, [this](CProgramBase& program) {
    CAnalogSetDlg dialog(program, this);
    return m_pPrompts->Run(dialog);
  });
  // A menu shows what holds when it opens, whatever changed since the last update.
  for (QAction* entry : menuBar()->actions()) {
    if (QMenu* menu = entry->menu()) connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
  }
  UpdateCommandUi();
}

CMainFrame::~CMainFrame() {
  // The station window before the document: it reads its program on the way out.
  CloseStationWindow();
}

QString CMainFrame::Text(int id) const {
  return TableText(id);
}

QAction* CMainFrame::AddAction(int id, const QString& text, void (CMainFrame::*handler)(), bool icon) {
  auto* action = new QAction(text, this);
  action->setObjectName(QStringLiteral("cmd%1").arg(id));
  action->setData(id);
  if (icon) action->setIcon(PictureFactory::CommandIcon(id));
  // A command without a handler here is shown and never enabled.
  if (handler == nullptr) return m_actions[id] = action;
  connect(action, &QAction::triggered, this, [this, handler] {
    (this->*handler)();
    UpdateCommandUi();
  });
  m_actions[id] = action;
  return action;
}

QAction* CMainFrame::Action(int commandId) const {
  const auto at = m_actions.find(commandId);
  return at == m_actions.end() ? nullptr : at->second;
}

void CMainFrame::CreateActions() {
  AddAction(cmd::kNewProject, tr("&New"), &CMainFrame::OnNewProject, true)->setShortcut(QKeySequence::New);
  AddAction(cmd::kOpenProject, tr("&Open..."), &CMainFrame::OnOpenProject, true)->setShortcut(QKeySequence::Open);
  AddAction(cmd::kSave, tr("&Save"), &CMainFrame::OnSave, true);
  AddAction(cmd::kSaveKeepModified, tr("Save and Keep Changed Mark"), &CMainFrame::OnSaveKeepModified, false)
      ->setShortcut(QKeySequence::Save);
  AddAction(cmd::kSaveAs, tr("Save &As..."), &CMainFrame::OnSaveAs, false);
  AddAction(cmd::kCloseProject, tr("&Close"), &CMainFrame::OnCloseProject, false);
  AddAction(cmd::kNewStation, tr("New S&tation..."), &CMainFrame::OnNewStation, true);
  AddAction(cmd::kDeleteStation, tr("&Delete Station"), &CMainFrame::OnDeleteStation, false);
  AddAction(cmd::kImportProgram, tr("&Import..."), &CMainFrame::OnImportProgram, true);
  AddAction(cmd::kExportProgram, tr("&Export..."), &CMainFrame::OnExportProgram, false);
  AddAction(cmd::kSelectModel, tr("Select &Model..."), &CMainFrame::OnSelectModel, false);
  AddAction(cmd::kHelp, tr("&How to..."), &CMainFrame::OnHelp, true)->setShortcut(QKeySequence::HelpContents);
  AddAction(cmd::kAppAbout, tr("&About QM Studio..."), &CMainFrame::OnAppAbout, false);
  AddAction(cmd::kPrintAll, tr("&Print..."), &CMainFrame::OnPrintAll, false)->setShortcut(QKeySequence::Print);
  AddAction(cmd::kPrintSetup, tr("P&rint Setup..."), &CMainFrame::OnPrintSetup, false);
  AddFrameAction(LadderCmd::PrintTitle, tr("Print &Title..."));
  auto* exit = new QAction(tr("E&xit"), this);
  exit->setObjectName(QStringLiteral("cmd%1").arg(cmd::kAppExit));
  exit->setData(cmd::kAppExit);
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu* file = menuBar()->addMenu(tr("&File"));
  for (int id : {cmd::kNewProject, cmd::kOpenProject, cmd::kSave, cmd::kSaveKeepModified, cmd::kSaveAs,
                 cmd::kCloseProject})
    file->addAction(Action(id));
  file->addSeparator();
  for (int id : {cmd::kPrintAll, cmd::kPrintSetup, LadderCmd::PrintTitle}) file->addAction(Action(id));
  file->addSeparator();
  m_pRecentMenu = file->addMenu(tr("Recent &Files"));
  m_pRecentMenu->setObjectName(QStringLiteral("recentFilesMenu"));
  file->addSeparator();
  file->addAction(exit);
  QMenu* station = menuBar()->addMenu(tr("&Station"));
  for (int id : {cmd::kNewStation, cmd::kDeleteStation, cmd::kImportProgram, cmd::kExportProgram,
                 cmd::kSelectModel})
    station->addAction(Action(id));
  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addAction(Action(cmd::kHelp));
  help->addAction(Action(cmd::kAppAbout));
  m_pTreeMenu = new QMenu(this);
  for (int id : {cmd::kImportProgram, cmd::kExportProgram, cmd::kNewStation, cmd::kDeleteStation})
    m_pTreeMenu->addAction(Action(id));
}

void CMainFrame::CreateBars() {
  m_wndToolBar = addToolBar(tr("Standard"));
  m_wndToolBar->setObjectName(QStringLiteral("m_wndToolBar"));
  m_wndToolBar->addAction(Action(cmd::kNewProject));
  m_wndToolBar->addSeparator();
  m_wndToolBar->addAction(Action(cmd::kOpenProject));
  m_wndToolBar->addSeparator();
  m_wndToolBar->addAction(Action(cmd::kHelp));
  m_wndProgramBar = addToolBar(tr("Program"));
  m_wndProgramBar->setObjectName(QStringLiteral("m_wndProgramBar"));
  // The view's own simulator, quit, pause and power commands and the panel switch.
  AddFrameAction(LadderPanelSwitch::kShowPanel, tr("Panel"));
  AddFrameAction(LadderCmd::Simulator, tr("Simulator"));
  AddFrameAction(LadderCmd::Quit, tr("Quit"));
  AddFrameAction(LadderCmd::Pause, tr("Pause"));
  AddFrameAction(LadderCmd::Power, tr("Power"));
  using Symbol = PictureFactory::Symbol;
  struct BarButton {
    int id;  ///< 0: a separator
    std::optional<Symbol> symbol;
  };
  static const BarButton kProgramBar[] = {
      {cmd::kNewStation, {}},          {cmd::kImportProgram, {}},           {cmd::kSave, {}},
      {0, {}},                         {cmd::kUndo, Symbol::Undo},          {cmd::kRedo, Symbol::Redo},
      {0, {}},                         {cmd::kHmiText, Symbol::Text},       {LadderPanelSwitch::kShowPanel, Symbol::Panel},
      {0, {}},                         {cmd::kLink, Symbol::Link},          {cmd::kMonitor, Symbol::Monitor},
      {LadderCmd::Simulator, Symbol::Simulator}, {cmd::kSimulatorControl, Symbol::Rules},
      {cmd::kRun, Symbol::Run},        {cmd::kStop, Symbol::Stop},          {LadderCmd::Quit, Symbol::Quit},
      {LadderCmd::Pause, Symbol::Pause}, {LadderCmd::Power, Symbol::Power}, {cmd::kRead, Symbol::Read},
      {cmd::kWrite, Symbol::Write}};
  for (const BarButton& button : kProgramBar) {
    if (button.id == 0) {
      m_wndProgramBar->addSeparator();
      continue;
    }
    QAction* action = Action(button.id);
    if (action->icon().isNull()) {
      action->setIcon(button.symbol ? PictureFactory::SymbolIcon(*button.symbol)
                                    : PictureFactory::CommandIcon(button.id));
    }
    if (action->toolTip().isEmpty() || action->toolTip() == action->text()) {
      action->setToolTip(action->text().remove(QLatin1Char('&')));
    }
    m_wndProgramBar->addAction(action);
  }
  m_wndProgramBar->hide();

  static const char* const kPaneNames[4] = {"paneMessage", "paneCaps", "paneNum", "paneScroll"};
  for (int i = 0; i < 4; ++i) {
    m_panes[i] = new QLabel(i == 0 ? kReadyText : QString(), this);
    m_panes[i]->setObjectName(QString::fromLatin1(kPaneNames[i]));
    if (i == 0) {
      statusBar()->addWidget(m_panes[i], 1);
    } else {
      // As wide as the indicator's text, shown or not, so the bar keeps still.
      m_panes[i]->setMinimumWidth(m_panes[i]->fontMetrics().horizontalAdvance(QString::fromLatin1(kLockPaneTexts[i - 1])) + 8);
      statusBar()->addPermanentWidget(m_panes[i]);
    }
  }
  // The lock indicators show the keyboard's locks from the start and follow
  // them through the key events of any window of the application.
  ShowLockStates(LockKeyState::Query());
  qApp->installEventFilter(this);
  FitEveryDialogIntoScreen();

  m_wndProjectBar = new QDockWidget(Text(kProjectBarText), this);
  m_wndProjectBar->setObjectName(QStringLiteral("m_wndProjectBar"));
  m_wndTabs = new CCoolTabCtrl(CCoolTabCtrl::kTabsBottom, m_wndProjectBar);
  m_wndTree = new CCJTreeCtrl(m_wndTabs);
  m_wndTree->setObjectName(QStringLiteral("m_wndTree"));
  m_wndTabs->AddPage(m_wndTree, Text(kProjectTabText));
  m_wndTabs->SetCurSel(0);
  m_wndProjectBar->setWidget(m_wndTabs);
  m_wndProjectBar->resize(200, 260);
  addDockWidget(Qt::LeftDockWidgetArea, m_wndProjectBar);
  connect(m_wndTree, &CCJTreeCtrl::leftClicked, this, &CMainFrame::OnTreeSelect);
  // A station reached with the keys is chosen as a clicked one: the highlight
  // is always the station shown, which Export and Delete Station act on.
  connect(m_wndTree, &CCJTreeCtrl::keySelected, this, &CMainFrame::OnTreeSelect);
  connect(m_wndTree, &CCJTreeCtrl::rightClicked, this, &CMainFrame::OnTreeContextMenu);
}

ShellState CMainFrame::State() const {
  ShellState state;
  state.bHasDocument = m_pDoc != nullptr;
  state.nStationCount = m_pDoc ? m_pDoc->StationCount() : 0;
  state.nCurStation = m_nCurStation;
  state.bHasProgramFrame = m_pStationWindow != nullptr;
  state.nTreeStation = m_wndTree != nullptr ? CCJTreeCtrl::ItemData(m_wndTree->currentItem()) - 1 : -1;
  const CProgramBase* program =
      m_pDoc && m_nCurStation >= 0 && m_nCurStation < state.nStationCount ? m_pDoc->StationProgram(m_nCurStation)
                                                                          : nullptr;
  state.bBusy = program && (program->m_bMonitoring || program->m_bSimulating || program->m_nPanelMode != 0);
  if (program != nullptr) {
    const RunModeState mode = RunModeOf(*program);
    // A window's exchange with the relay (a panel key, a settings window) is
    // waited for like a transfer: its work and the code after its wait use
    // the program, its frame and its port.
    const bool exchanging = DeviceJobRunner::AnyWaiting();
    state.bProgramHeld = mode.HoldsProgram() || exchanging;
    state.bTransferring = mode.transferring || exchanging;
    state.bMonitoring = mode.monitoring;
    state.bSimulating = mode.simulating;
    state.bFbdProgram = program->m_nProgramKind == kProgramFbd;
  }
  return state;
}

void CMainFrame::UpdateCommandUi() {
  const ShellState state = State();
  const CommandState program = ProgramCommandState();
  for (auto& [id, action] : m_actions) {
    if (std::find(m_frameCommands.begin(), m_frameCommands.end(), id) != m_frameCommands.end()) {
      UpdateFrameCommand(id, action);
    } else if (FrameCommandRules::Covers(id)) {
      UpdateProgramCommand(id, action, program);
      if (!ShellRules::IsEnabled(id, state)) action->setEnabled(false);
    } else {
      // A ladder window takes Ctrl+S and saves nothing: the command is off there.
      const bool takenByLadder = id == cmd::kSaveKeepModified && dynamic_cast<CLadderFrame*>(m_pStationWindow) != nullptr;
      action->setEnabled(ShellRules::IsEnabled(id, state) && !takenByLadder);
    }
  }
  EnableRecentMenu(state);
  m_wndProgramBar->setVisible(m_pStationWindow != nullptr);
  UpdateFbdCommands();
  ShowProjectName();
  ShowModelPane();
  if (auto* ladder = dynamic_cast<CLadderFrame*>(m_pStationWindow)) ladder->UpdateToolButtons();
  if (auto* fbd = dynamic_cast<CFBDFrame*>(m_pStationWindow)) fbd->UpdateToolButtons();
}

void CMainFrame::UpdateProgramCommand(int id, QAction* action, const CommandState& state) {
  if (IsLadderOnlyCommand(id) && !IsLadderCommandTarget()) {
    action->setEnabled(false);
    action->setChecked(false);
    return;
  }
  const ProgramFrame* frame = ActiveFrame();
  const CommandUi ui =
      FrameCommandRules::Decide(id, state, frame != nullptr ? frame->UpdateOwnCommand(id) : std::nullopt);
  // A rule that leaves the enabling open enables the command where a window
  // takes it: without one (no project) the ladder tool bar item has no bars to show.
  action->setEnabled(ui.enabled.value_or(frame != nullptr));
  if (action->isCheckable()) action->setChecked(ui.checked);
}

bool CMainFrame::IsLadderOnlyCommand(int id) {
  // The FBD frame answers these numbers as tools or palettes of its own (HMI,
  // Link, AND; Coils, Logic and Function blocks) or not at all; from these menus
  // they mean nothing for an FBD station.
  switch (id) {
    case cmd::kNqOutputSet:
    case cmd::kCheckError:
    case cmd::kThreeContact:
    case cmd::kFiveContact:
    case cmd::kCompare:
    case cmd::kDataRegisterSet:
    case cmd::kAnalogOutputSet: return true;
    default: return false;
  }
}

bool CMainFrame::IsLadderCommandTarget() const {
  return dynamic_cast<const CLADProgram*>(GetActiveProgram()) != nullptr;
}

CProgramBase* CMainFrame::GetActiveProgram() const {
  if (!m_pDoc || m_nCurStation < 0 || m_nCurStation >= m_pDoc->StationCount()) return nullptr;
  return m_pDoc->StationProgram(m_nCurStation);
}

ProgramFrame* CMainFrame::ActiveFrame() const {
  if (!m_pStationWindow) return nullptr;
  return m_pProgramFrame ? m_pProgramFrame : dynamic_cast<ProgramFrame*>(m_pStationWindow);
}

CommandState CMainFrame::ProgramCommandState() const {
  CommandState state = CommandState::Of(GetActiveProgram(), m_pDoc != nullptr, m_pStationWindow != nullptr);
  state.bExchanging = DeviceJobRunner::AnyWaiting();
  if (const ProgramFrame* frame = ActiveFrame()) {
    for (const int id : FrameCommandRules::Ids()) {
      if (FrameCommandRules::IsToolWindow(id) && frame->IsToolWindowVisible(id)) state.visibleTools.push_back(id);
    }
    state.bLadderToolbarsShown = frame->AreLadderToolBarsShown();
    state.bShowIo = frame->ViewSwitch(cmd::kViewIo);
    state.bShowFunction = frame->ViewSwitch(cmd::kViewFunction);
    state.bShowCapacity = frame->ViewSwitch(cmd::kViewCapacity);
    state.nFbdUndoPosition = frame->FbdUndoPosition();
    state.nFbdUndoSize = frame->FbdUndoSize();
  }
  return state;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  // The station window's close box hides a ladder window and destroys an FBD
  // one: either way nothing runs unseen, a monitor ends as the Monitor
  // command ends it and a simulation stops.
  if (event->type() == QEvent::Close && watched != nullptr && watched == m_pStationWindow) {
    // A window's exchange with the relay (a panel key, a settings window)
    // uses the station's window and program until it ends: the close box waits.
    if (DeviceJobRunner::AnyWaiting()) {
      event->ignore();
      return true;
    }
    StopRunningProgram();
    UpdateCommandUi();
  }
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    ShowLockStates(LockKeyState::FromKeyEvent(key, m_lockSource));
    // After a lock key the display knows its lock (Scroll Lock included).
    const int k = key.key();
    const bool lockKey = k == Qt::Key_CapsLock || k == Qt::Key_NumLock || k == Qt::Key_ScrollLock;
    if (lockKey && event->type() == QEvent::KeyRelease) ShowLockStates(LockKeyState::Query());
  }
  return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::ShowLockStates(const LockKeyState::States& states) {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i]) m_panes[i + 1]->setText(*states[i] ? QString::fromLatin1(kLockPaneTexts[i]) : QString());
  }
}

void CMainFrame::SetStatusPane(int pane, const QString& text) {
  if (pane >= 0 && pane < 4) m_panes[pane]->setText(text);
}

QString CMainFrame::StatusPane(int pane) const {
  return pane >= 0 && pane < 4 ? m_panes[pane]->text() : QString();
}

QString CMainFrame::GetProjectFileName() const {
  return m_strProjectPath.isEmpty() ? QString() : QFileInfo(m_strProjectPath).fileName();
}

// --- project tree ---------------------------------------------------------------

void CMainFrame::RebuildProjectTree() {
  m_wndTree->clear();
  std::vector<std::string> names;
  for (int i = 0; m_pDoc && i < m_pDoc->StationCount(); ++i) names.push_back(m_pDoc->StationName(i));
  const std::vector<TreeItemSpec> specs = ShellRules::TreeItems(names);
  auto* top = new QTreeWidgetItem(m_wndTree);
  top->setText(0, QString::fromStdString(specs.front().strText));
  CCJTreeCtrl::SetItemData(top, specs.front().nData);
  // The stations go under the item the tree's own search finds as the root.
  QTreeWidgetItem* root = m_wndTree->FindItem(QString::fromLatin1(ShellRules::kRootText), false, true, true,
                                              m_wndTree->topLevelItem(0));
  if (root == nullptr) return;
  for (auto spec = specs.begin() + 1; spec != specs.end(); ++spec) {
    auto* item = new QTreeWidgetItem(root);
    item->setText(0, QString::fromStdString(spec->strText));
    CCJTreeCtrl::SetItemData(item, spec->nData);
    m_strStationName = item->text(0);
  }
  root->setExpanded(true);
  ShowProjectName();
}

QString CMainFrame::ProjectName() const {
  if (m_strProjectPath.isEmpty()) return QString::fromLatin1(ShellRules::kRootText);
  return QFileInfo(m_strProjectPath).completeBaseName();
}

void CMainFrame::ShowProjectName() {
  // The tree's root and the title name the project; "*" marks unsaved changes.
  if (QTreeWidgetItem* root = m_wndTree->topLevelItem(0)) root->setText(0, ProjectName());
  setWindowTitle(m_pDoc ? QStringLiteral("%1[*] - QM Studio").arg(ProjectName()) : QStringLiteral("QM Studio"));
  setWindowModified(m_pDoc && m_pDoc->IsModified());
}

void CMainFrame::ShowModelPane() {
  // Shown with every command state: a Link or Read that takes the relay's
  // model changes it as much as Select Model or a station switch does.
  const CProgramBase* program = GetActiveProgram();
  const CModelType* model = program != nullptr ? program->ModelTypeAt(program->m_nModelNumber) : nullptr;
  SetStatusPane(0, model != nullptr ? QStringLiteral("Model: %1").arg(QString::fromStdString(model->m_strName))
                                    : kReadyText);
}

void CMainFrame::SelectCurrentStationItem() {
  if (QTreeWidgetItem* item = m_wndTree->FindItemByData(m_nCurStation + 1)) m_wndTree->setCurrentItem(item);
}

void CMainFrame::OnTreeSelect() {
  const int data = CCJTreeCtrl::ItemData(m_wndTree->currentItem());
  if (data > 0 && !SelectStation(data - 1)) SelectCurrentStationItem();
  UpdateCommandUi();
}

void CMainFrame::OnTreeContextMenu(QTreeWidgetItem* item) {
  const int data = CCJTreeCtrl::ItemData(item);
  // The menu comes even after a refused switch; its commands then act on the
  // station shown, so the highlight goes back to it.
  if (data > 0 && !SelectStation(data - 1)) SelectCurrentStationItem();
  UpdateCommandUi();
  if (isVisible()) m_pTreeMenu->popup(QCursor::pos());
}

// --- stations and frames --------------------------------------------------------

bool CMainFrame::SelectStation(int station) { return SwitchStation(station, ProgramLeaveReason::kStationSwitch); }

void CMainFrame::LeaveProgram(ProgramLeaveReason why) {
  if (GetActiveProgram() != nullptr) m_transitions.ProgramLeaving(why);
}

bool CMainFrame::SwitchStation(int station, ProgramLeaveReason why) {
  if (!m_pDoc || station < 0 || station >= m_pDoc->StationCount()) return false;
  if (station == m_nCurStation && m_pStationWindow) {
    // The user may have closed the station's window: choosing it shows it again.
    if (!m_pStationWindow->isVisible() || !m_pStationWindow->widget()->isVisibleTo(m_pStationWindow))
      ShowStationWindow();
    return true;
  }
  if (!StationMayGiveWay()) return false;
  LeaveProgram(why);
  m_pDoc->SelectStation(station);
  m_nCurStation = station;
  ShowStationWindow();
  return true;
}

bool CMainFrame::StationMayGiveWay() {
  switch (ShellRules::StationSwitchRefusal(State())) {
    case SwitchRefusal::kMonitoring: return m_pPrompts->Message(this, Text(62563)), false;
    case SwitchRefusal::kSimulating: return m_pPrompts->Message(this, Text(62607)), false;
    case SwitchRefusal::kTransferring: return false;
    case SwitchRefusal::kNone: return true;
  }
  return false;
}

void CMainFrame::ShowStationWindow() {
  const bool fbd = m_pDoc->StationKind(m_nCurStation) == 1;
  // A ladder station lives in the ladder frame, an FBD station in the FBD frame.
  if (m_pStationWindow && (dynamic_cast<CFBDFrame*>(m_pStationWindow) != nullptr) != fbd) CloseStationWindow();
  if (!m_pStationWindow) m_pStationWindow = fbd ? CreateFbdFrame() : CreateLadderFrame();
  if (fbd) {
    auto* frame = static_cast<CFBDFrame*>(m_pStationWindow);
    frame->OnActivateView();
    frame->View()->viewport()->update();
  } else {
    auto* ladder = static_cast<CLadderFrame*>(m_pStationWindow);
    ladder->OnProgramShown();
    ladder->View()->viewport()->update();
  }
  const QString file = GetProjectFileName();
  m_pStationWindow->setWindowTitle(file.isEmpty() ? Text(fbd ? 62562 : 62561) : file);
  // Its close box hides the window and its contents; both come back here.
  m_pStationWindow->widget()->show();
  m_pStationWindow->showMaximized();
  m_transitions.ProgramShown();
  UpdateCommandUi();
}

QMdiSubWindow* CMainFrame::CreateFbdFrame() {
  auto* frame = new CFBDFrame([this] { return dynamic_cast<CFBDProgram*>(GetActiveProgram()); });
  frame->setObjectName(QStringLiteral("stationWindow"));
  frame->SetDocumentHook([this] {
    if (m_pDoc) m_pDoc->SetModifiedFlag(true);
    UpdateCommandUi();  // the title's mark follows the edit
  });
  frame->SetSaveHooks([this] { return m_pDoc && m_pDoc->IsModified(); }, [this] { return WriteProjectFile(); });
  frame->SetCommandStateListener([this] { UpdateCommandUi(); });
  frame->SetDialogRunner([this](QDialog& dialog) { return m_pPrompts->Run(dialog); });
  frame->SetForgetHook([this, frame] { ForgetFbdFrame(frame); });
  frame->AttachTransitions(&m_transitions);
  frame->View()->SetMessageHandler([this](const QString& text) { m_pPrompts->Message(this, text); });
  frame->View()->SetPrinter(m_pPrinter.get());
  frame->View()->SetPrintDialogStep(FramePrintDialog());
  frame->View()->SetPrintCancelHook([this](bool cancelled) { SetPrintAbort(cancelled); });
  m_pMdi->addSubWindow(frame);
  return frame;
}

QMdiSubWindow* CMainFrame::CreateLadderFrame() {
  auto* frame = new CLadderFrame([this] { return dynamic_cast<CLADProgram*>(GetActiveProgram()); });
  frame->setObjectName(QStringLiteral("stationWindow"));
  frame->SetDialogRunner([this](QDialog& dialog) { return m_pPrompts->Run(dialog); });
  frame->SetDocumentHooks([this] { return m_pDoc && m_pDoc->IsModified(); }, [this] { return WriteProjectFile(); },
                          [this] {
                            if (m_pDoc) m_pDoc->SetModifiedFlag(true);
                            UpdateCommandUi();  // the title's mark and Undo follow the edit
                          });
  frame->SetCommandStateListener([this] { UpdateCommandUi(); });
  frame->AttachTransitions(&m_transitions);
  frame->View()->SetPrinter(m_pPrinter.get());
  frame->View()->SetPrintDialogStep(FramePrintDialog());
  connect(frame, &CLadderFrame::mainCommandRequested, this, [this](int id) {
    OnProgramCommand(id);
    UpdateCommandUi();
  });
  m_pMdi->addSubWindow(frame);
  return frame;
}

void CMainFrame::CloseStationWindow() {
  if (!m_pStationWindow) return;
  // Whichever way the window goes (Close, New, Open, quitting), a monitor
  // ends as the Monitor command ends it, stopping the relay it set running,
  // and a simulation stops.
  StopRunningProgram();
  m_pMdi->removeSubWindow(m_pStationWindow);
  // The ladder frame ends its monitor and simulation on the program, which
  // must therefore still exist.
  delete m_pStationWindow;
  m_pStationWindow = nullptr;
}

void CMainFrame::ForgetFbdFrame(QMdiSubWindow* frame) {
  if (frame == nullptr || frame != m_pStationWindow) return;
  // The frame deletes itself; the next FBD station shown gets a fresh one.
  m_pMdi->removeSubWindow(frame);
  m_pStationWindow = nullptr;
  UpdateCommandUi();
}

void CMainFrame::OnLinkLost() {
  // A key or a settings window waiting for the relay goes on with the screen
  // it started from once its exchange failed; the loss is told after it, or
  // the key's screen would be drawn over the one the loss leaves.
  if (DeviceJobRunner::AnyWaiting()) return DeviceJobRunner::AfterWaits(this, [this] { OnLinkLost(); });
  // The station's window ends the monitor and tells a link that is really
  // gone in its one box, which offers the re-link; a relay found in STOP says nothing.
  if (auto* ladder = dynamic_cast<CLadderFrame*>(m_pStationWindow)) ladder->OnLinkStateNotice();
  if (auto* fbd = dynamic_cast<CFBDFrame*>(m_pStationWindow)) fbd->OnLinkStateNotice();
  UpdateCommandUi();
}

void CMainFrame::CloseProject() {
  LeaveProgram(ProgramLeaveReason::kCloseProject);
  CloseStationWindow();
  m_wndTree->clear();
  m_nCurStation = -1;
  m_pDoc.reset();
  UpdateCommandUi();
}

// --- project commands -----------------------------------------------------------

bool CMainFrame::AskSaveBeforeClosing() {
  // Every way the project goes (New, Open, a recent or dropped file, Close,
  // quitting) waits for a Read or Write of the program shown: cut short, a
  // Write leaves the relay with part of a program.
  if (!TransferLetsProjectGo()) return false;
  // What was typed in the windows of the program shown is offered to it
  // first, so that the save question covers it; the other windows stay
  // open until the project really goes.
  if (GetActiveProgram() != nullptr) m_transitions.ApplyTypedEdits(ProgramLeaveReason::kCloseProject);
  return AskSaveIfModified();
}

bool CMainFrame::TransferLetsProjectGo() {
  if (!State().bTransferring) return true;
  m_pPrompts->Message(this, QString::fromStdString(TransferRunningText()));
  return false;
}

bool CMainFrame::AskSaveIfModified() {
  if (!m_pDoc || !m_pDoc->IsModified()) return true;
  switch (m_pPrompts->AskSave(this, Text(kSaveQuestionText), Text(kSaveCaptionText))) {
    // A save the user cancelled, or one that failed, keeps the project.
    case QMessageBox::Yes: return WriteProjectFile();
    case QMessageBox::No: return true;
    default: return false;
  }
}

void CMainFrame::StopRunningProgram() {
  const CProgramBase* program = GetActiveProgram();
  if (program == nullptr) return;
  if (program->m_bMonitoring != 0) {
    OnProgramCommand(cmd::kMonitor);
  } else if (program->m_bSimulating != 0) {
    OnProgramCommand(cmd::kSimulator);
  }
}

bool CMainFrame::CreateStationFromDialog(bool newProject) {
  CNewStationDlg dlg(this, m_pPrompts);
  std::vector<int> indexes;
  for (int i = 0; !newProject && m_pDoc && i < m_pDoc->StationCount(); ++i) indexes.push_back(m_pDoc->StationIndex(i));
  const int next = ShellRules::NextStationIndex(indexes);
  m_strStationName = newProject ? m_strStationName : QString::fromStdString(ShellRules::NewStationName(next));
  dlg.m_strStationName = m_strStationName;
  if (!m_pPrompts->Run(dlg)) return false;
  m_strStationName = dlg.m_strStationName;
  NewStationSpec spec;
  spec.nIndex = next;
  spec.strName = m_strStationName.toStdString();
  spec.nKind = dlg.m_nKindChoice;
  spec.nModel = dlg.m_nModelChoice;
  spec.nGeneration = dlg.m_nGenerationChoice;
  if (newProject && !(m_pDoc = NewDocument())) return m_pPrompts->Message(this, kNoProjectStore), false;
  if (dlg.m_nSourceChoice == 1) {
    if (dlg.m_strImportPath.isEmpty()) return m_pPrompts->Message(this, Text(kEnterPathText)), false;
    if (!QFileInfo(dlg.m_strImportPath).isReadable())
      return m_pPrompts->Error(this, Text(kOpenFileErrorText)), false;
    spec.strImportPath = dlg.m_strImportPath.toStdString();
  }
  const int errors = m_nDocumentErrors;
  if (!m_pDoc->AddStation(spec)) return ReportFileFailure(kOpenFileErrorText, errors), false;
  RebuildProjectTree();
  SelectStation(m_pDoc->StationCount() - 1);
  SelectCurrentStationItem();
  m_pDoc->SetModifiedFlag(true);
  return true;
}

void CMainFrame::OnNewProject() {
  if (m_pDoc) {
    // Nothing stops before the relay's exchanges have ended.
    if (!TransferLetsProjectGo()) return;
    StopRunningProgram();
    if (!AskSaveBeforeClosing()) return;
    CloseProject();
    m_strStationName = QString::fromLatin1(ShellRules::kDefaultStationName);
  }
  m_strProjectPath.clear();
  CreateStationFromDialog(true);
}

void CMainFrame::OnNewStation() {
  if (!ShellRules::IsEnabled(cmd::kNewStation, State())) return;
  // The new station is shown: the one shown now stops first, as the user agrees.
  if (const CProgramBase* shown = GetActiveProgram()) {
    const int question = RunStateText::EndRunQuestion(*shown);
    if (question != 0 && !m_pPrompts->AskYesNo(this, Text(question))) return;
  }
  StopRunningProgram();
  CreateStationFromDialog(false);
}

void CMainFrame::OnOpenProject() {
  if (!AskSaveBeforeClosing()) return;
  const QString path = m_pPrompts->OpenPath(this, ProjectFilter());
  if (!path.isEmpty()) LoadProjectFile(path);
}

bool CMainFrame::OpenProjectFromPath(const QString& path) {
  // A recent or dropped file waits as the Open command does.
  if (!AskSaveBeforeClosing()) return true;
  return !path.isEmpty() && LoadProjectFile(path);
}

std::unique_ptr<ShellDocument> CMainFrame::NewDocument() {
  std::unique_ptr<ShellDocument> document = m_factory();
  if (document) {
    document->SetErrorSink([this](const std::string& text) {
      ++m_nDocumentErrors;
      m_pPrompts->Error(this, QString::fromStdString(text));
    });
  }
  return document;
}

bool CMainFrame::LoadProjectFile(const QString& path) {
  // The file is read into a document of its own; the open project gives way
  // only to a project that was read whole.
  std::unique_ptr<ShellDocument> loaded = NewDocument();
  if (!loaded) return m_pPrompts->Error(this, Text(kCannotOpenText)), false;
  if (!loaded->LoadProject(path.toStdString()) || loaded->StationCount() == 0) {
    QString why = QString::fromStdString(loaded->LoadError());
    if (why.startsWith(path + QStringLiteral(": "))) why = why.mid(path.size() + 2);
    m_pPrompts->Error(this, Text(kCannotOpenFileText).arg(path, why.isEmpty() ? Text(kNotProjectText) : why));
    return false;
  }
  CloseProject();
  m_pDoc = std::move(loaded);
  m_strProjectPath = path;
  RebuildProjectTree();
  SelectStation(0);
  SelectCurrentStationItem();
  m_pDoc->SetModifiedFlag(false);
  AddToRecentFileList(path);
  return true;
}

void CMainFrame::SaveProjectFile() { WriteProjectFile(true); }

void CMainFrame::OnSaveKeepModified() {
  // The active program window has the command first: a ladder window takes it and saves nothing.
  if (ProgramFrame* frame = ActiveFrame(); frame != nullptr && frame->ExecuteCommand(cmd::kSaveKeepModified)) return;
  SaveProjectFile();
}

bool CMainFrame::WriteProjectFile(bool keepModified) {
  if (!ShellRules::IsEnabled(cmd::kSaveKeepModified, State())) return false;
  const bool modified = m_pDoc->IsModified();
  // A first save that fails leaves the project without a file: the next
  // Save asks again instead of retrying a path that did not work.
  QString path = m_strProjectPath;
  if (path.isEmpty()) path = m_pPrompts->SavePath(this, ProjectFilter(), QStringLiteral("kxp"));
  if (path.isEmpty()) return false;
  const int errors = m_nDocumentErrors;
  if (!m_pDoc->SaveProject(path.toStdString())) {
    ReportFileFailure(kSaveFailedText, errors);
    return false;
  }
  m_strProjectPath = path;
  m_pDoc->SetModifiedFlag(keepModified && modified);
  AddToRecentFileList(m_strProjectPath);
  if (m_pStationWindow) m_pStationWindow->setWindowTitle(GetProjectFileName());
  return true;
}

void CMainFrame::OnSave() {
  if (ShellRules::IsEnabled(cmd::kSave, State())) WriteProjectFile();
}

void CMainFrame::OnSaveAs() {
  if (!ShellRules::IsEnabled(cmd::kSaveAs, State())) return;
  const QString path = m_pPrompts->SavePath(this, ProjectFilter(), QStringLiteral("kxp"));
  if (path.isEmpty()) return;
  const int errors = m_nDocumentErrors;
  if (!m_pDoc->SaveProject(path.toStdString())) {
    ReportFileFailure(kSaveFailedText, errors);
    return;
  }
  m_strProjectPath = path;
  AddToRecentFileList(path);
  if (m_pStationWindow) m_pStationWindow->setWindowTitle(GetProjectFileName());
}

void CMainFrame::OnCloseProject() {
  if (!AskSaveBeforeClosing()) return;
  CloseProject();
  m_wndTabs->SetCurSel(0);
  m_strProjectPath.clear();
}

void CMainFrame::OnDeleteStation() {
  if (!ShellRules::IsEnabled(cmd::kDeleteStation, State())) return;
  QTreeWidgetItem* item = m_wndTree->currentItem();
  const int data = CCJTreeCtrl::ItemData(item);
  const int select = ShellRules::StationBeforeDelete(data - 1, m_nCurStation);
  if (data < 2 || select < 0) return;  // the root and the first station stay
  // The station shown gives way before the question: a refusal asks nothing.
  if (select != m_nCurStation && !StationMayGiveWay()) return;
  const QString name = QString::fromStdString(m_pDoc->StationName(data - 1));
  if (!m_pPrompts->AskYesNo(this, Text(kDeleteStationText).arg(name))) return;
  // The station shown goes for good only when it is the one deleted; what
  // was typed for another one shown is offered to it as on any switch.
  const ProgramLeaveReason why =
      data - 1 == m_nCurStation ? ProgramLeaveReason::kDeleteStation : ProgramLeaveReason::kStationSwitch;
  if (select != m_nCurStation && !SwitchStation(select, why)) return;
  m_pDoc->RemoveStation(data - 1);
  if (m_nCurStation > data - 1) m_nCurStation--;  // positions after the removed one move up
  m_pDoc->SelectStation(m_nCurStation);
  m_pDoc->SetModifiedFlag(true);
  RebuildProjectTree();
  SelectCurrentStationItem();
  ShowStationWindow();
}

void CMainFrame::OnImportProgram() {
  if (!ShellRules::IsEnabled(cmd::kImportProgram, State())) return;
  const bool fbd = m_pDoc->StationKind(m_nCurStation) == 1;
  const QString path = m_pPrompts->OpenPath(
      this, fbd ? QStringLiteral("FBD File (*.vrf)") : QStringLiteral("LADDER File (*.vrl)"));
  if (path.isEmpty()) return;
  // What was typed for the program is offered to it while the user may
  // still keep it (No to the question below).
  if (GetActiveProgram() != nullptr) m_transitions.ApplyTypedEdits(ProgramLeaveReason::kImport);
  const QString name = QString::fromStdString(m_pDoc->StationName(m_nCurStation));
  if (!m_pPrompts->AskYesNo(this, Text(kReplaceProgramText).arg(name, QFileInfo(path).fileName()))) return;
  // Nothing may keep the program an import frees; a file that is refused
  // changes nothing, so the windows give way only once it was read.
  if (m_pDoc->ImportProgram(path.toStdString(), [this] { LeaveProgram(ProgramLeaveReason::kImport); })) {
    m_pDoc->SetModifiedFlag(true);
    ShowStationWindow();
  }
}

void CMainFrame::OnExportProgram() {
  if (!ShellRules::IsEnabled(cmd::kExportProgram, State())) return;
  // A program the relay would refuse is not offered a file at all.
  if (!m_pDoc->MayExportProgram()) return;
  const bool fbd = m_pDoc->StationKind(m_nCurStation) == 1;
  const QString suffix = fbd ? QStringLiteral("vrf") : QStringLiteral("vrl");
  QString path = m_pPrompts->SavePath(
      this, fbd ? QStringLiteral("FBD Files (*.vrf)") : QStringLiteral("LAD Files (*.vrl)"), suffix);
  if (path.isEmpty()) return;
  if (!path.endsWith(QLatin1Char('.') + suffix)) path += QLatin1Char('.') + suffix;
  const int errors = m_nDocumentErrors;
  if (!m_pDoc->ExportProgram(path.toStdString())) ReportFileFailure(kExportFailedText, errors);
}

void CMainFrame::ReportFileFailure(int textId, int errorsBefore) {
  if (m_nDocumentErrors == errorsBefore) m_pPrompts->Error(this, Text(textId));
}

void CMainFrame::OfferFittingModels(CFBDProgram& program, CSelectModelDlg& dlg) {
  program.m_aFittingModels.clear();
  // The generation may change only while the program keeps to what both take.
  dlg.m_bVersionChoice = program.CheckModelLimits() ? 1 : 0;
  dlg.m_bUseCandidates = 1;
  dlg.m_candidates.assign(program.m_aFittingModels.begin(), program.m_aFittingModels.end());
  dlg.m_pRecords = program.m_pModelTypes;
  dlg.m_arrDescriptions.clear();
  for (const std::string& text : program.m_arrModelDescriptions) dlg.m_arrDescriptions << QString::fromStdString(text);
  dlg.m_nRecordCount = static_cast<int>(program.m_arrModelDescriptions.size());
}

void CMainFrame::OnSelectModel() {
  if (!ShellRules::IsEnabled(cmd::kSelectModel, State())) return;
  const std::optional<bool> allowed = FrameCommandRules::Update(cmd::kSelectModel, ProgramCommandState()).enabled;
  CProgramBase* program = GetActiveProgram();
  if (!program || (allowed && !*allowed)) return;
  CSelectModelDlg dlg(this, m_pPrompts);
  dlg.m_pProgram = program;
  dlg.m_nModelChoice = program->m_nModelNumber;
  dlg.m_nVersionChoice = program->m_nGeneration;
  dlg.m_nExpansionChoice = program->m_nIoCountIndex;
  if (auto* fbd = dynamic_cast<CFBDProgram*>(program)) OfferFittingModels(*fbd, dlg);
  if (!m_pPrompts->Run(dlg) || dlg.m_nModelChoice < 0) return;
  // The dialog's OK on a running program was the user's yes to ending the run.
  StopRunningProgram();
  // The windows bound to the program apply or close before its blocks and
  // lines are renumbered; whatever the answer, the program is shown again below.
  LeaveProgram(ProgramLeaveReason::kSelectModel);
  const ModelChoice choice{dlg.m_nModelChoice, dlg.m_nVersionChoice, dlg.m_nExpansionChoice};
  auto* ladder = dynamic_cast<CLADProgram*>(program);
  const ModelSelection::Result result = ladder && program->m_nProgramKind == 0
                                            ? ModelSelection::ApplyLadder(*ladder, choice)
                                            : ModelSelection::ApplyOther(*program, choice, ActiveFrame());
  if (result != ModelSelection::Result::kApplied) {
    if (result == ModelSelection::Result::kRefused) {
      m_pPrompts->Message(this, Text(ModelSelection::kLinesInUseText));
    } else if (result == ModelSelection::Result::kCommentsDoNotFit) {
      const int rows = CLADProgram::DisplayRowLimit(choice.nGeneration <= 0);
      m_pPrompts->Message(this, QString::fromStdString(
                                    FormatMessageText(LoadString(ModelSelection::kCommentsDoNotFitText), {rows})));
    }
    m_transitions.ProgramShown();  // the same program, shown again
    return;
  }
  if (ProgramFrame* frame = ActiveFrame()) {
    if (const CModelType* model = program->ModelTypeAt(program->m_nModelNumber)) frame->SetStatusPane(3, model->m_strName);
    frame->AfterLayoutChange();
  }
  m_pDoc->SetModifiedFlag(true);
  ShowStationWindow();
}

void CMainFrame::OnHelp() {
  const bool fbd = m_pDoc && m_nCurStation >= 0 && m_nCurStation < m_pDoc->StationCount() &&
                   m_pDoc->StationKind(m_nCurStation) == 1;
  const QString folder = QString::fromStdString(g_strAppDir) + QStringLiteral("/help");
  // The relay's panel has its own page, whichever editor shows it.
  const CProgramBase* shown = GetActiveProgram();
  const bool panel = shown != nullptr && shown->m_nPanelMode != 0;
  const QString page = panel ? QStringLiteral("panel.html") : fbd ? QStringLiteral("fbd.html") : QStringLiteral("lad.html");
  // Our own window shows the pages: help needs nothing of the desktop.
  if (!m_pHelp) m_pHelp = new CHelpWindow(folder, this);
  if (!m_pHelp->ShowPage(page)) m_pPrompts->Message(this, Text(kHelpMissingText).arg(QDir(folder).filePath(page)));
}

CHelpWindow* CMainFrame::HelpWindow() const { return m_pHelp.data(); }

void CMainFrame::OnAppAbout() {
  CAboutDlg dialog(this);
  m_pPrompts->Run(dialog);
}

void CMainFrame::OnPrintSetup() {
  QPageSetupDialog dialog(m_pPrinter.get(), this);
  m_pPrompts->Run(dialog);
}

void CMainFrame::SetPrintDialogStep(PrintLoop::DialogStep step) {
  m_printDialog = std::move(step);
}

PrintLoop::DialogStep CMainFrame::FramePrintDialog() {
  // Every station's dialog opens over the main window, wherever its view is
  // (a station not shown prints through a view of its own that is never shown).
  return [this](QPrinter& printer, int maxPage, QWidget*) {
    return m_printDialog ? m_printDialog(printer, maxPage, this) : PrintLoop::RunPrintDialog(printer, maxPage, this);
  };
}

void CMainFrame::OnPrintAll() {
  if (!m_pDoc || !ShellRules::IsEnabled(cmd::kPrintAll, State())) return;
  m_bPrintAll = 1;
  m_bPrintAbort = 0;
  QStringList files;
  // The walk never goes through the station switch: the shown station keeps
  // its windows, what was typed there and its selection.
  for (int station = 0; station < m_pDoc->StationCount(); ++station) {
    m_nPrintStation = station;
    ProposeStationFile(station, files);
    // The shown station prints through its own view (what it remembers of
    // the user's print settings); a closed FBD window has none.
    if (station == m_nCurStation && m_pStationWindow) {
      PrintCurrentStation();
    } else {
      PrintOtherStation(station);
    }
    if (m_bPrintAbort != 0) break;
  }
  m_nPrintStation = -1;
  m_bPrintAll = 0;
  UpdateCommandUi();
}

void CMainFrame::PrintOtherStation(int station) {
  CProgramBase* program = m_pDoc->StationProgram(station);
  if (auto* fbd = dynamic_cast<CFBDProgram*>(program)) {
    CFBDView view([fbd] { return fbd; });
    view.SetMessageHandler([this](const QString& text) { m_pPrompts->Message(this, text); });
    view.SetPrinter(m_pPrinter.get());
    view.SetPrintDialogStep(FramePrintDialog());
    view.SetPrintCancelHook([this](bool cancelled) { SetPrintAbort(cancelled); });
    view.RefreshProgramPointer();
    view.OnCommand(kFbdPrintCommand);
  } else if (auto* ladder = dynamic_cast<CLADProgram*>(program)) {
    CLADView view([ladder] { return ladder; });
    view.SetPrinter(m_pPrinter.get());
    view.SetPrintDialogStep(FramePrintDialog());
    view.OnCommand(LadderCmd::Print);
  }
}

void CMainFrame::ProposeStationFile(int station, QStringList& taken) {
  // Printing to files: each station starts from a file named after it, so that
  // no job writes over another's file; the first in the project's folder, the
  // next in the folder the last job went to.
  const QString last = m_pPrinter->outputFileName();
  const bool printer = m_pPrinter->outputFormat() == QPrinter::NativeFormat;
  QString name = QString::fromStdString(m_pDoc->StationName(station)).trimmed();
  name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
  if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) name.prepend(QStringLiteral("station"));
  const QString project = m_strProjectPath.isEmpty() ? QString() : QFileInfo(m_strProjectPath).absolutePath();
  const QDir folder = (taken.isEmpty() || last.isEmpty()) && !project.isEmpty() ? QDir(project)
                      : last.isEmpty()                                          ? QDir::current()
                                                                                : QFileInfo(last).dir();
  QString path = folder.filePath(name + QStringLiteral(".pdf"));
  for (int n = 2; taken.contains(path); ++n) path = folder.filePath(QStringLiteral("%1-%2.pdf").arg(name).arg(n));
  m_pPrinter->setOutputFileName(path);
  // A printer of the machine stays the dialog's choice: the name waits in its
  // file field for a job the user sends to a file.
  if (printer) m_pPrinter->setOutputFormat(QPrinter::NativeFormat);
  taken << path;
}

void CMainFrame::PrintCurrentStation() {
  if (auto* ladder = dynamic_cast<CLadderFrame*>(m_pStationWindow)) {
    ladder->View()->OnCommand(LadderCmd::Print);
  } else if (auto* fbd = dynamic_cast<CFBDFrame*>(m_pStationWindow)) {
    // The view prints the program it remembers: the one just made current.
    fbd->View()->RefreshProgramPointer();
    fbd->View()->OnCommand(kFbdPrintCommand);
  }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedProject(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  const QString path = DroppedProject(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  OpenProjectFromPath(path);
  UpdateCommandUi();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!AskSaveBeforeClosing()) {
    event->ignore();
    return;
  }
  SaveRecentFiles();
  event->accept();
}

// --- program commands -----------------------------------------------------------

namespace {

/// A menu of the program commands: ids in order, 0 for a separator; a
/// submenu of its own commands, when it has a title, closes the menu.
struct ProgramMenu {
  using Items = std::vector<std::pair<int, const char*>>;
  const char* title;
  Items items;
  const char* submenuTitle = nullptr;
  Items submenu{};
};

const std::vector<ProgramMenu>& ProgramMenus() {
  static const std::vector<ProgramMenu> menus = {
      {"&Online",
       {{cmd::kLink, "&Link..."}, {cmd::kRead, "Re&ad"}, {cmd::kWrite, "W&rite"}, {0, nullptr},
        {cmd::kMonitor, "&Monitor"}, {cmd::kRun, "R&un"}, {cmd::kStop, "St&op"}, {0, nullptr},
        {cmd::kModuleToSd, "QM3->SD"}, {cmd::kSdToModule, "SD->QM3"}, {cmd::kSdFormat, "Format"},
        {cmd::kModuleReadSd, "QM3 read SD"}, {0, nullptr}, {cmd::kCompare, "&Compare..."},
        {cmd::kCheckError, "&Check Error"}, {0, nullptr}},
       "IAP Updat&e",
       {{cmd::kIapEnter, "Enter"}, {cmd::kIapCancel, "Cancel"}}},
      {"&Edit",
       {{cmd::kUndo, "&Undo"}, {cmd::kRedo, "&Redo"}, {0, nullptr}, {cmd::kCut, "Cu&t"}, {cmd::kCopy, "&Copy"},
        {cmd::kPaste, "&Paste"}, {cmd::kDelete, "&Delete"}, {0, nullptr}, {cmd::kFind, "&Find..."},
        {cmd::kReplace, "R&eplace..."}, {cmd::kClearComments, "&Clear Comments"}, {0, nullptr},
        {cmd::kHmiText, "&HMI/Text..."}, {cmd::kSymbol, "&Symbol..."}, {cmd::kParameterList, "Parameters &List..."},
        {cmd::kDataRegisterSet, "&Data Register Set..."},
        {cmd::kAnalogOutputSet, "&Analog Ouput Set..."}, {cmd::kNqOutputSet, "&NQ Output Set..."}, {0, nullptr}, {cmd::kThreeContact, "3-Contact"},
        {cmd::kFiveContact, "5-Contact"}}},
      {"&View",
       {{cmd::kViewIo, "I/&O"}, {cmd::kViewFunction, "F&unction"}, {cmd::kViewCapacity, "&Capacity"}, {0, nullptr},
        {cmd::kLadderToolbar, "&Ladder Toolbar"}}},
      {"&Simulation",
       {{cmd::kSimulator, "Simulator"}, {cmd::kPause, "&Pause"}, {cmd::kQuit, "&Quit"}, {cmd::kPower, "Po&wer"},
        {cmd::kSimulatorControl, "S&imulator Control"}, {0, nullptr}, {cmd::kInputStatusTool, "&Input Status Tool..."},
        {cmd::kAnalogTool, "Analog Tool..."}, {cmd::kExtAnalogTool, "&Expand Analog Tool..."},
        {cmd::kAtTool, "&AT Tool..."}, {cmd::kHsInputTool, "&High Speed Input Tool..."},
        {cmd::kIoLinkTool, "I/O Lin&k Status Tool..."}}},
      {"Se&ttings",
       {{cmd::kPasswordSet, "Passwor&d..."}, {cmd::kWebPassword, "&Web Password..."}, {cmd::kClockSet, "RT&C Set..."}, {cmd::kModuleSystemSet, "Module S&ystem Set..."},
        {cmd::kNetworkSet, "&Network Set..."}, {cmd::kLanguageSet, "&Language"}, {cmd::kAnalogSet, "A&nalog Set..."},
        {cmd::kIoDisplaySet, "I/O Display Set..."}}},
  };
  return menus;
}

}  // namespace

QAction* CMainFrame::AddProgramAction(int id, const QString& text) {
  auto* action = new QAction(text, this);
  action->setObjectName(QStringLiteral("cmd%1").arg(id));
  action->setData(id);
  action->setCheckable(FrameCommandRules::IsCheckable(id));
  connect(action, &QAction::triggered, this, [this, id] {
    OnProgramCommand(id);
    UpdateCommandUi();
  });
  m_actions[id] = action;
  return action;
}

QAction* CMainFrame::AddFrameAction(int id, const QString& text) {
  auto* action = new QAction(text, this);
  action->setObjectName(QStringLiteral("cmd%1").arg(id));
  action->setData(id);
  connect(action, &QAction::triggered, this, [this, id] {
    OnFrameCommand(id);
    UpdateCommandUi();
  });
  m_actions[id] = action;
  m_frameCommands.push_back(id);
  return action;
}

std::optional<CommandUi> CMainFrame::FrameOwnCommand(const ProgramFrame* frame, int id) const {
  if (frame == nullptr) return std::nullopt;
  const std::optional<CommandUi> own = frame->UpdateOwnCommand(id);
  if (!own) return std::nullopt;
  return FrameCommandRules::UnderRunMode(id, ProgramCommandState(), *own);
}

void CMainFrame::OnFrameCommand(int id) {
  ProgramFrame* frame = ActiveFrame();
  const std::optional<CommandUi> ui = FrameOwnCommand(frame, id);
  if (ui && ui->enabled.value_or(false)) frame->ExecuteCommand(id);
}

void CMainFrame::UpdateFrameCommand(int id, QAction* action) {
  const std::optional<CommandUi> ui = FrameOwnCommand(ActiveFrame(), id);
  action->setEnabled(ui && ui->enabled.value_or(false));
  action->setCheckable(ui && ui->checked);
  if (ui) action->setChecked(ui->checked);
}

void CMainFrame::CreateProgramActions() {
  QAction* help = menuBar()->actions().takeLast();  // the Help menu stays last
  menuBar()->removeAction(help);
  for (const ProgramMenu& menu : ProgramMenus()) {
    QMenu* into = menuBar()->addMenu(tr(menu.title));
    for (const auto& [id, text] : menu.items) {
      if (id == 0) {
        into->addSeparator();
        continue;
      }
      into->addAction(AddProgramAction(id, tr(text)));
    }
    if (menu.submenuTitle == nullptr) continue;
    QMenu* submenu = into->addMenu(tr(menu.submenuTitle));
    for (const auto& [id, text] : menu.submenu) submenu->addAction(AddProgramAction(id, tr(text)));
  }
  menuBar()->addAction(help);
  Action(cmd::kUndo)->setShortcut(QKeySequence::Undo);
  Action(cmd::kRedo)->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
  // Shift+Del is the second cut key of the menus.
  Action(cmd::kCut)->setShortcuts({QKeySequence(QStringLiteral("Ctrl+X")), QKeySequence(QStringLiteral("Shift+Del"))});
  Action(cmd::kCopy)->setShortcut(QKeySequence::Copy);
  Action(cmd::kPaste)->setShortcut(QKeySequence::Paste);
  Action(cmd::kDelete)->setShortcut(QKeySequence::Delete);
  Action(cmd::kMonitor)->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
  Action(cmd::kRun)->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
  Action(cmd::kPause)->setShortcut(QKeySequence(QStringLiteral("Ctrl+U")));
  Action(cmd::kLink)->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
  Action(cmd::kQuit)->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
  // Ctrl+T: the ladder menu's Stop; an FBD station gives it to RTC Set instead.
  Action(cmd::kStop)->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
  // The relay's commands come first, before the station's own.
  QAction* stationItems = m_pTreeMenu->actions().value(0);
  for (int id : {cmd::kLink, cmd::kRead, cmd::kWrite, cmd::kSimulator})
    m_pTreeMenu->insertAction(stationItems, Action(id));
  m_pTreeMenu->insertSeparator(stationItems);
}

void CMainFrame::OnProgramCommand(int id) {
  if (IsLadderOnlyCommand(id) && !IsLadderCommandTarget()) return;  // an FBD command of the same number
  ProgramFrame* frame = ActiveFrame();
  // Refused as the menus show it: the frame's own needs under the run mode's rule.
  const CommandUi ui = FrameCommandRules::Decide(id, ProgramCommandState(),
                                                 frame != nullptr ? frame->UpdateOwnCommand(id) : std::nullopt);
  if (ui.enabled && !*ui.enabled) return;
  CProgramBase* program = GetActiveProgram();
  if (id == cmd::kClockSet) return OpenClockDialog();
  if (!program) return;
  if (FrameCommandRules::IsForwarded(id) || FrameCommandRules::IsToolWindow(id)) {
    if (frame && frame->ExecuteCommand(id)) return;
    // Without a frame operation of its own the main frame links and sets the password itself.
    if (id == cmd::kLink) {
      DeviceLinkFlow::Run(this, *program, [this](QDialog& dialog) { return m_pPrompts->Run(dialog); });
    } else if (id == cmd::kPasswordSet) {
      CPasswordSetDlg dialog(*program, this);
      if (m_pPrompts->Run(dialog)) m_pDoc->SetModifiedFlag(true);
    }
    return;
  }
  switch (id) {
    case cmd::kThreeContact: return ConvertContacts(false);
    case cmd::kFiveContact: return ConvertContacts(true);
    case cmd::kViewIo:
    case cmd::kViewFunction:
    case cmd::kViewCapacity:
      if (frame) frame->SetViewSwitch(id, !frame->ViewSwitch(id));
      return;
    case cmd::kLadderToolbar:
      if (frame) frame->SetLadderToolBarsShown(!frame->AreLadderToolBarsShown());
      return;
    case cmd::kPower:
      if (program->m_bSimulating != 0) OnProgramCommand(cmd::kSimulator);
      return;
    case cmd::kModuleSystemSet: return OpenModuleSystemDialog();
    case cmd::kNetworkSet: return OnNetworkSet();
    case cmd::kLanguageSet: return OnLanguageSet();
    case cmd::kSelectModel: return OnSelectModel();
    case cmd::kSimulatorControl:
    case cmd::kIoDisplaySet:
    case cmd::kAnalogSet: return RunProgramDialog(id);
    default: return;
  }
}

void CMainFrame::ConvertContacts(bool toFive) {
  auto* ladder = dynamic_cast<CLADProgram*>(GetActiveProgram());
  if (!ladder || ladder->m_nProgramKind != 0) return;
  ProgramFrame* frame = ActiveFrame();
  CursorMarks* marks = frame ? frame->ViewCursorMarks() : nullptr;
  const auto result = toFive ? ContactLayoutConversion::ToFiveContact(*ladder, marks)
                             : ContactLayoutConversion::ToThreeContact(*ladder, marks);
  if (result == ContactLayoutConversion::Result::kRefused) {
    m_pPrompts->Message(this, Text(toFive ? ContactLayoutConversion::kFiveRefusedText
                                          : ContactLayoutConversion::kThreeRefusedText));
    return;
  }
  if (result != ContactLayoutConversion::Result::kConverted) return;
  if (frame) frame->AfterLayoutChange();
  m_pDoc->SetModifiedFlag(true);
}

void CMainFrame::PlaceOverMiddle(QWidget* window) const {
  window->adjustSize();
  const QRect main = frameGeometry();
  window->move(main.x() + main.width() / 2 - window->width() / 2, main.y() + main.height() / 2 - window->height() / 3);
}

ProgramTransitions::Registration CMainFrame::AddSettingsWindow(TransitionRole role, QDialog* window,
                                                               std::function<void()> release) {
  ProgramTransitions::Hooks hooks;
  // What was typed there is not the program's until OK: the window closes as
  // Cancel closes it, and keeps no pointer to the program that goes.
  hooks.close = [window, release = std::move(release)] {
    release();
    window->hide();
  };
  return m_transitions.Add(role, std::move(hooks));
}

void CMainFrame::OpenClockDialog() {
  if (!m_pDoc) return;
  if (!m_dlgClock) {
    m_dlgClock = std::make_unique<CRTCSetDlg>();
    m_clockEntry = AddSettingsWindow(TransitionRole::kClockSet, m_dlgClock.get(),
                                     [dialog = m_dlgClock.get()] { dialog->m_model.SetProgram(nullptr); });
    connect(m_dlgClock.get(), &CRTCSetDlg::settingsStored, this, [this] {
      if (m_pDoc && GetActiveProgram()) m_pDoc->SetModifiedFlag(true);
    });
  }
  m_dlgClock->hide();
  PlaceOverMiddle(m_dlgClock.get());
  m_dlgClock->Open(GetActiveProgram());
}

void CMainFrame::OpenModuleSystemDialog() {
  CProgramBase* program = GetActiveProgram();
  if (!program) return;
  if (program->m_bLinked != 0) {
    if (ProgramFrame* frame = ActiveFrame()) frame->ReadModuleSystem();
  }
  if (!m_dlgModuleSystem) {
    m_dlgModuleSystem = std::make_unique<CModuleSystemSetDlg>();
    CModuleSystemSetDlg* dialog = m_dlgModuleSystem.get();
    m_moduleSystemEntry = AddSettingsWindow(TransitionRole::kModuleSystem, dialog,
                                            [dialog] { dialog->m_model.SetProgram(nullptr); });
    // A relay that refuses a frame keeps the window open: the program is changed all the same.
    connect(m_dlgModuleSystem.get(), &CModuleSystemSetDlg::settingsStored, this, [this] {
      if (m_pDoc) m_pDoc->SetModifiedFlag(true);
    });
    // The simulated front panel shows these settings.
    connect(m_dlgModuleSystem.get(), &CModuleSystemSetDlg::panelChanged, this, [this] {
      if (m_pStationWindow && m_pStationWindow->widget()) m_pStationWindow->widget()->update();
    });
  }
  m_dlgModuleSystem->hide();
  PlaceOverMiddle(m_dlgModuleSystem.get());
  m_dlgModuleSystem->Open(program);
}

void CMainFrame::OnLanguageSet() {
  CProgramBase* program = GetActiveProgram();
  if (!program) return;
  CLanguageSetDlg dialog(*program, this);
  if (m_pPrompts->Run(dialog)) m_pDoc->SetModifiedFlag(true);
}

void CMainFrame::RunProgramDialog(int id) {
  CProgramBase* program = GetActiveProgram();
  const auto dialog = m_programDialogs.find(id);
  if (!program) return;
  if (dialog == m_programDialogs.end() || !dialog->second) {
    m_pPrompts->Message(this, tr("This settings dialog is not available yet."));
    return;
  }
  // What a confirmed dialog stored is the project's: Close asks to save it,
  // for a ladder program as for an FBD one.
  if (dialog->second(*program)) m_pDoc->SetModifiedFlag(true);
}

void CMainFrame::OnNetworkSet() {
  CProgramBase* program = GetActiveProgram();
  if (!program) return;
  if (!m_networkEditor) {
    m_pPrompts->Message(this, tr("This settings dialog is not available yet."));
    return;
  }
  // The dialog's answers come from the editor; questions and messages from the device host.
  struct Host final : NetworkSetHost {
    const NetworkEditor& editor;
    bool edited = false;
    explicit Host(const NetworkEditor& e) : editor(e) {}
    bool Edit(NetworkSettingsForm& form, const NetworkSwitches& switches) override {
      return edited = editor(form, switches);
    }
    bool AskYesNo(const std::string& text) override { return GetDeviceUiHost().AskYesNo(text); }
    void ShowMessage(const std::string& text) override { GetDeviceUiHost().ShowMessage(text); }
    void ShowNotice(const std::string& text) override { GetDeviceUiHost().ShowNotice(text); }
  } host(m_networkEditor);
  ProtocolNetworkLink link(*program);
  NetworkSetCommand::Run(*program, link, host, g_strEdition);
  if (host.edited) m_pDoc->SetModifiedFlag(true);
}

// --- recent files ---------------------------------------------------------------

void CMainFrame::AddToRecentFileList(const QString& path) {
  m_recent.Add(QFileInfo(path).absoluteFilePath().toStdString());
  SaveRecentFiles();
  RebuildRecentMenu();
}

void CMainFrame::OnOpenRecentFile(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_recent.Size()) return;
  const std::string entry = m_recent.Entries()[static_cast<std::size_t>(index)];
  // A save on the way may move the entries: the one dropped is the one chosen.
  if (!OpenProjectFromPath(QString::fromStdString(entry))) {
    m_recent.Remove(entry);
    SaveRecentFiles();
    RebuildRecentMenu();
  }
  UpdateCommandUi();
}

void CMainFrame::LoadRecentFiles() {
  QSettings settings;
  settings.beginGroup(RecentSection());
  std::vector<std::string> stored;
  for (std::size_t i = 0; i < RecentFileList::kMaxEntries; ++i)
    stored.push_back(settings.value(QString::fromStdString(RecentFileList::EntryKey(i))).toString().toStdString());
  m_recent.Assign(stored);
  RebuildRecentMenu();
}

void CMainFrame::SaveRecentFiles() const {
  QSettings settings;
  settings.remove(RecentSection());
  settings.beginGroup(RecentSection());
  for (std::size_t i = 0; i < m_recent.Size(); ++i)
    settings.setValue(QString::fromStdString(RecentFileList::EntryKey(i)),
                      QString::fromStdString(m_recent.Entries()[i]));
}

void CMainFrame::RebuildRecentMenu() {
  m_pRecentMenu->clear();
  for (std::size_t i = 0; i < m_recent.Size(); ++i) {
    QAction* action = m_pRecentMenu->addAction(QString::fromStdString(m_recent.DisplayName(i)));
    action->setData(RecentFileList::kFirstCommandId + static_cast<int>(i));
    connect(action, &QAction::triggered, this, [this, i] { OnOpenRecentFile(static_cast<int>(i)); });
  }
  EnableRecentMenu(State());
  emit recentFilesChanged();
}

void CMainFrame::EnableRecentMenu(const ShellState& state) {
  // A recent file opens as Open does, under Open's rule.
  m_pRecentMenu->setEnabled(m_recent.Size() > 0 && ShellRules::IsEnabled(cmd::kOpenProject, state));
}

}  // namespace qm::gui
