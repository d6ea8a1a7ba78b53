#include "CMainFrame.h"

#include "CCJTreeCtrl.h"
#include "CCoolTabCtrl.h"
#include "CNewStationDlg.h"
#include "CSelectModelDlg.h"
#include "ShellPrompts.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CProgramBase.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>
#include <gui/platform/PictureFactory.h>

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

namespace qm::gui {

namespace {
constexpr int kMissingFilesText = 62448;
constexpr int kProjectFilterText = 62552;
constexpr int kSaveCaptionText = 62553;
constexpr int kSaveQuestionText = 62554;
const QString kCannotOpen = QStringLiteral("Can not open file!");
const QString kNoProjectStore = QStringLiteral("Projects cannot be created in this build.");

QString ProjectFilter() {
  // The stored filter is "Project File(%s)|%s||"; Qt wants "Name (pattern)".
  QString text = QString::fromStdString(LoadString(kProjectFilterText));
  text = text.section(QLatin1Char('|'), 0, 0).replace(QStringLiteral("%s"), QStringLiteral("*.kxp"));
  return (text.isEmpty() ? QStringLiteral("Project File") : text) + QStringLiteral(" (*.kxp)");
}

QSettings Settings() {
  return QSettings(QString::fromStdString(g_strEdition), QStringLiteral("TOLMA"));
}
}  // namespace

CMainFrame::CMainFrame(DocumentFactory factory, ShellPrompts* prompts, QWidget* parent)
    : QMainWindow(parent), m_factory(std::move(factory)),
      m_pPrompts(prompts ? prompts : &ShellPrompts::Default()) {
  setObjectName(QStringLiteral("CMainFrame"));
  setWindowTitle(QStringLiteral("QM Studio"));
  m_pMdi = new QMdiArea(this);
  setCentralWidget(m_pMdi);
  CreateActions();
  CreateBars();
  LoadRecentFiles();
  UpdateCommandUi();
}

CMainFrame::~CMainFrame() = default;

QString CMainFrame::Text(int id) const {
  return QString::fromStdString(LoadString(id));
}

QAction* CMainFrame::AddAction(int id, const QString& text, void (CMainFrame::*handler)(), bool icon) {
  auto* action = new QAction(text, this);
  action->setObjectName(QStringLiteral("cmd%1").arg(id));
  action->setData(id);
  if (icon) action->setIcon(PictureFactory::CommandIcon(id));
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
  AddAction(cmd::kSaveKeepModified, tr("Save (keep state)"), &CMainFrame::SaveProjectFile, false)
      ->setShortcut(QKeySequence::Save);
  AddAction(cmd::kSaveAs, tr("Save &As..."), &CMainFrame::OnSaveAs, false);
  AddAction(cmd::kCloseProject, tr("&Close"), &CMainFrame::OnCloseProject, false);
  AddAction(cmd::kNewStation, tr("New S&tation..."), &CMainFrame::OnNewStation, true);
  AddAction(cmd::kDeleteStation, tr("&Delete Station"), &CMainFrame::OnDeleteStation, false);
  AddAction(cmd::kImportProgram, tr("&Import..."), &CMainFrame::OnImportProgram, true);
  AddAction(cmd::kExportProgram, tr("&Export..."), &CMainFrame::OnExportProgram, false);
  AddAction(cmd::kSelectModel, tr("Select &Model..."), &CMainFrame::OnSelectModel, false);
  AddAction(cmd::kHelp, tr("&How to..."), &CMainFrame::OnHelp, true)->setShortcut(QKeySequence::HelpContents);
  auto* exit = new QAction(tr("E&xit"), this);
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu* file = menuBar()->addMenu(tr("&File"));
  for (int id : {cmd::kNewProject, cmd::kOpenProject, cmd::kSave, cmd::kSaveKeepModified, cmd::kSaveAs,
                 cmd::kCloseProject})
    file->addAction(Action(id));
  file->addSeparator();
  m_pRecentMenu = file->addMenu(tr("Recent &Files"));
  file->addSeparator();
  file->addAction(exit);
  QMenu* station = menuBar()->addMenu(tr("&Station"));
  for (int id : {cmd::kNewStation, cmd::kDeleteStation, cmd::kImportProgram, cmd::kExportProgram,
                 cmd::kSelectModel})
    station->addAction(Action(id));
  menuBar()->addMenu(tr("&Help"))->addAction(Action(cmd::kHelp));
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
  for (int id : {cmd::kNewStation, cmd::kImportProgram, cmd::kSave}) m_wndProgramBar->addAction(Action(id));
  m_wndProgramBar->hide();

  static const char* const kPaneNames[4] = {"paneMessage", "paneCaps", "paneNum", "paneScroll"};
  static const char* const kPaneTexts[4] = {"Ready", "CAP", "NUM", "SCRL"};
  for (int i = 0; i < 4; ++i) {
    m_panes[i] = new QLabel(QString::fromLatin1(kPaneTexts[i]), this);
    m_panes[i]->setObjectName(QString::fromLatin1(kPaneNames[i]));
    if (i == 0) statusBar()->addWidget(m_panes[i], 1);
    else statusBar()->addPermanentWidget(m_panes[i]);
  }

  m_wndProjectBar = new QDockWidget(QStringLiteral("装卸窗口"), this);
  m_wndProjectBar->setObjectName(QStringLiteral("m_wndProjectBar"));
  m_wndTabs = new CCoolTabCtrl(CCoolTabCtrl::kTabsBottom, m_wndProjectBar);
  m_wndTree = new CCJTreeCtrl(m_wndTabs);
  m_wndTree->setObjectName(QStringLiteral("m_wndTree"));
  m_wndTabs->AddPage(m_wndTree, QStringLiteral("Project"));
  m_wndTabs->SetCurSel(0);
  m_wndProjectBar->setWidget(m_wndTabs);
  m_wndProjectBar->resize(200, 260);
  addDockWidget(Qt::LeftDockWidgetArea, m_wndProjectBar);
  connect(m_wndTree, &CCJTreeCtrl::leftClicked, this, &CMainFrame::OnTreeSelect);
  connect(m_wndTree, &CCJTreeCtrl::rightClicked, this, &CMainFrame::OnTreeContextMenu);
}

ShellState CMainFrame::State() const {
  ShellState state;
  state.bHasDocument = m_pDoc != nullptr;
  state.nStationCount = m_pDoc ? m_pDoc->StationCount() : 0;
  state.nCurStation = m_nCurStation;
  state.bHasProgramFrame = m_pStationWindow != nullptr;
  const CProgramBase* program =
      m_pDoc && m_nCurStation >= 0 && m_nCurStation < state.nStationCount ? m_pDoc->StationProgram(m_nCurStation)
                                                                          : nullptr;
  state.bBusy = program && (program->m_bMonitoring || program->m_bSimulating);
  return state;
}

void CMainFrame::UpdateCommandUi() {
  const ShellState state = State();
  for (auto& [id, action] : m_actions) action->setEnabled(ShellRules::IsEnabled(id, state));
  m_wndProgramBar->setVisible(m_pStationWindow != nullptr);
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
  QTreeWidgetItem* root = nullptr;
  for (const TreeItemSpec& spec : ShellRules::TreeItems(names)) {
    auto* item = root ? new QTreeWidgetItem(root) : new QTreeWidgetItem(m_wndTree);
    item->setText(0, QString::fromStdString(spec.strText));
    CCJTreeCtrl::SetItemData(item, spec.nData);
    if (!root) root = item;
    else m_strStationName = item->text(0);
  }
  root->setExpanded(true);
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
  if (data > 0) SelectStation(data - 1);
  UpdateCommandUi();
  if (isVisible()) m_pTreeMenu->popup(QCursor::pos());
}

// --- stations and frames --------------------------------------------------------

bool CMainFrame::SelectStation(int station) {
  if (!m_pDoc || station < 0 || station >= m_pDoc->StationCount()) return false;
  if (station == m_nCurStation && m_pStationWindow) return true;
  if (const CProgramBase* program = m_nCurStation >= 0 && m_nCurStation < m_pDoc->StationCount()
                                        ? m_pDoc->StationProgram(m_nCurStation) : nullptr) {
    if (program->m_bMonitoring) return m_pPrompts->Message(this, Text(62563)), false;
    if (program->m_bSimulating) return m_pPrompts->Message(this, Text(62607)), false;
  }
  m_pDoc->SelectStation(station);
  m_nCurStation = station;
  ShowStationWindow();
  return true;
}

void CMainFrame::ShowStationWindow() {
  // Until the program editors exist, a station opens in a plain child window
  // that names its kind.
  if (!m_pStationWindow) {
    m_pStationWindow = m_pMdi->addSubWindow(new QLabel);
    m_pStationWindow->setObjectName(QStringLiteral("stationWindow"));
    m_pStationWindow->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  const bool fbd = m_pDoc->StationKind(m_nCurStation) == 1;
  auto* label = static_cast<QLabel*>(m_pStationWindow->widget());
  label->setAlignment(Qt::AlignCenter);
  const QString name = QString::fromStdString(m_pDoc->StationName(m_nCurStation));
  label->setText(QStringLiteral("%1\n\n%2 program").arg(name, fbd ? QStringLiteral("FBD") : QStringLiteral("Ladder")));
  const QString file = GetProjectFileName();
  m_pStationWindow->setWindowTitle(file.isEmpty() ? Text(fbd ? 62562 : 62561) : file);
  m_pStationWindow->showMaximized();
  const CProgramBase* program = m_pDoc->StationProgram(m_nCurStation);
  if (const CModelType* model = program ? program->ModelTypeAt(program->m_nModelNumber) : nullptr)
    SetStatusPane(0, QStringLiteral("Model: %1").arg(QString::fromStdString(model->m_strName)));
  UpdateCommandUi();
}

void CMainFrame::CloseProject() {
  if (m_pStationWindow) {
    m_pMdi->removeSubWindow(m_pStationWindow);
    delete m_pStationWindow;
    m_pStationWindow = nullptr;
  }
  m_wndTree->clear();
  m_nCurStation = -1;
  m_pDoc.reset();
  UpdateCommandUi();
}

// --- project commands -----------------------------------------------------------

bool CMainFrame::AskSaveIfModified() {
  if (!m_pDoc || !m_pDoc->IsModified()) return true;
  switch (m_pPrompts->AskSave(this, Text(kSaveQuestionText), Text(kSaveCaptionText))) {
    case QMessageBox::Yes: SaveProjectFile(); return true;
    case QMessageBox::No: return true;
    default: return false;
  }
}

bool CMainFrame::CreateStationFromDialog(bool newProject) {
  CNewStationDlg dlg(this, m_pPrompts);
  const int next = newProject || !m_pDoc || m_pDoc->StationCount() == 0
                       ? 0 : m_pDoc->StationIndex(m_pDoc->StationCount() - 1) + 1;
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
  if (newProject && !(m_pDoc = m_factory())) return m_pPrompts->Message(this, kNoProjectStore), false;
  if (dlg.m_nSourceChoice == 1) {
    if (dlg.m_strImportPath.isEmpty()) return m_pPrompts->Message(this, QStringLiteral("enter file path!")), false;
    if (!QFileInfo(dlg.m_strImportPath).isReadable())
      return m_pPrompts->Message(this, QStringLiteral("open file error!")), false;
    spec.strImportPath = dlg.m_strImportPath.toStdString();
  }
  if (!m_pDoc->AddStation(spec)) return m_pPrompts->Message(this, QStringLiteral("open file error!")), false;
  RebuildProjectTree();
  SelectStation(m_pDoc->StationCount() - 1);
  SelectCurrentStationItem();
  m_pDoc->SetModifiedFlag(true);
  return true;
}

void CMainFrame::OnNewProject() {
  if (m_pDoc) {
    if (!AskSaveIfModified()) return;
    CloseProject();
    m_strStationName = QString::fromLatin1(ShellRules::kDefaultStationName);
  }
  m_strProjectPath.clear();
  CreateStationFromDialog(true);
}

void CMainFrame::OnNewStation() {
  if (!ShellRules::IsEnabled(cmd::kNewStation, State())) return;
  CreateStationFromDialog(false);
}

void CMainFrame::OnOpenProject() {
  if (!AskSaveIfModified()) return;
  const QString path = m_pPrompts->OpenPath(this, ProjectFilter());
  if (path.isEmpty()) return;
  if (m_pDoc) m_pDoc->SetModifiedFlag(false);  // already answered above
  OpenProjectFromPath(path);
}

bool CMainFrame::OpenProjectFromPath(const QString& path) {
  if (!AskSaveIfModified()) return true;
  CloseProject();
  if (path.isEmpty()) return false;
  m_strProjectPath = path;
  m_pDoc = m_factory();
  if (!m_pDoc) return m_pPrompts->Message(this, kCannotOpen), false;
  if (!m_pDoc->LoadProject(path.toStdString()) || m_pDoc->StationCount() == 0) {
    // The empty document stays, without a current station.
    m_pPrompts->Message(this, kCannotOpen);
    m_nCurStation = -1;
    UpdateCommandUi();
    return false;
  }
  RebuildProjectTree();
  SelectStation(0);
  SelectCurrentStationItem();
  m_pDoc->SetModifiedFlag(false);
  AddToRecentFileList(path);
  return true;
}

void CMainFrame::SaveProjectFile() {
  if (!ShellRules::IsEnabled(cmd::kSaveKeepModified, State())) return;
  if (m_strProjectPath.isEmpty()) {
    m_strProjectPath = m_pPrompts->SavePath(this, ProjectFilter(), QStringLiteral("kxp"));
    if (m_strProjectPath.isEmpty()) return;
  }
  if (!m_pDoc->SaveProject(m_strProjectPath.toStdString())) {
    m_pPrompts->Message(this, QStringLiteral("Save failed!"));
    return;
  }
  AddToRecentFileList(m_strProjectPath);
  if (m_pStationWindow) m_pStationWindow->setWindowTitle(GetProjectFileName());
}

void CMainFrame::OnSave() {
  if (!ShellRules::IsEnabled(cmd::kSave, State())) return;
  SaveProjectFile();
  if (!m_strProjectPath.isEmpty() && QFileInfo::exists(m_strProjectPath)) m_pDoc->SetModifiedFlag(false);
}

void CMainFrame::OnSaveAs() {
  if (!ShellRules::IsEnabled(cmd::kSaveAs, State())) return;
  const QString path = m_pPrompts->SavePath(this, ProjectFilter(), QStringLiteral("kxp"));
  if (path.isEmpty()) return;
  if (!m_pDoc->SaveProject(path.toStdString())) {
    m_pPrompts->Message(this, QStringLiteral("Save failed!"));
    return;
  }
  m_strProjectPath = path;
  AddToRecentFileList(path);
  if (m_pStationWindow) m_pStationWindow->setWindowTitle(GetProjectFileName());
}

void CMainFrame::OnCloseProject() {
  if (!AskSaveIfModified()) return;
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
  if (select != m_nCurStation && !SelectStation(select)) return;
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
  if (m_pDoc->ImportProgram(path.toStdString())) {
    m_pDoc->SetModifiedFlag(true);
    ShowStationWindow();
  }
}

void CMainFrame::OnExportProgram() {
  if (!ShellRules::IsEnabled(cmd::kExportProgram, State())) return;
  const bool fbd = m_pDoc->StationKind(m_nCurStation) == 1;
  const QString suffix = fbd ? QStringLiteral("vrf") : QStringLiteral("vrl");
  QString path = m_pPrompts->SavePath(
      this, fbd ? QStringLiteral("FBD Files (*.vrf)") : QStringLiteral("LAD Files (*.vrl)"), suffix);
  if (path.isEmpty()) return;
  if (!path.endsWith(QLatin1Char('.') + suffix)) path += QLatin1Char('.') + suffix;
  if (!m_pDoc->ExportProgram(path.toStdString())) m_pPrompts->Message(this, QStringLiteral("Export failed!"));
}

void CMainFrame::OnSelectModel() {
  if (!ShellRules::IsEnabled(cmd::kSelectModel, State())) return;
  CProgramBase* program = m_pDoc->StationProgram(m_nCurStation);
  if (!program) return;
  CSelectModelDlg dlg(this, m_pPrompts);
  dlg.m_pProgram = program;
  dlg.m_nModelChoice = program->m_nModelNumber;
  dlg.m_nVersionChoice = program->m_nGeneration;
  if (!m_pPrompts->Run(dlg) || dlg.m_nModelChoice < 0) return;
  program->m_nGeneration = dlg.m_nVersionChoice;
  program->m_nModelNumber = program->m_nSelectedModel = dlg.m_nModelChoice;
  program->LoadModelCatalogue();
  program->SetModel(program->m_nModelNumber, program->m_nStationNo);
  m_pDoc->SetModifiedFlag(true);
  ShowStationWindow();
}

void CMainFrame::OnHelp() {
  const bool fbd = m_pDoc && m_nCurStation >= 0 && m_nCurStation < m_pDoc->StationCount() &&
                   m_pDoc->StationKind(m_nCurStation) == 1;
  const QString path = QString::fromStdString(g_strAppDir) +
                       (fbd ? QStringLiteral("/help/fbd.html") : QStringLiteral("/help/lad.html"));
  if (!m_pPrompts->OpenHelp(path)) m_pPrompts->Message(this, Text(kMissingFilesText));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!AskSaveIfModified()) {
    event->ignore();
    return;
  }
  SaveRecentFiles();
  event->accept();
}

// --- recent files ---------------------------------------------------------------

void CMainFrame::AddToRecentFileList(const QString& path) {
  m_recent.Add(QFileInfo(path).absoluteFilePath().toStdString());
  SaveRecentFiles();
  RebuildRecentMenu();
}

void CMainFrame::OnOpenRecentFile(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_recent.Size()) return;
  const QString path = QString::fromStdString(m_recent.Entries()[static_cast<std::size_t>(index)]);
  if (!OpenProjectFromPath(path)) {
    m_recent.Remove(static_cast<std::size_t>(index));
    SaveRecentFiles();
    RebuildRecentMenu();
  }
  UpdateCommandUi();
}

void CMainFrame::LoadRecentFiles() {
  QSettings settings = Settings();
  settings.beginGroup(QString::fromLatin1(RecentFileList::kSection));
  std::vector<std::string> stored;
  for (std::size_t i = 0; i < RecentFileList::kMaxEntries; ++i)
    stored.push_back(settings.value(QString::fromStdString(RecentFileList::EntryKey(i))).toString().toStdString());
  m_recent.Assign(stored);
  RebuildRecentMenu();
}

void CMainFrame::SaveRecentFiles() const {
  QSettings settings = Settings();
  settings.remove(QString::fromLatin1(RecentFileList::kSection));
  settings.beginGroup(QString::fromLatin1(RecentFileList::kSection));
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
  m_pRecentMenu->setEnabled(m_recent.Size() > 0);
  emit recentFilesChanged();
}

}  // namespace qm::gui
