#include "CLadderFrame.h"

#include "QtLadderElementEditor.h"

#include "CLADView.h"
#include "CompareResultList.h"

#include <core/app/FrameCommandRules.h>
#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderEditController.h>
#include <core/ladder/LadderRowEdits.h>
#include <core/ladder/LadderFrameTimers.h>
#include <core/platform/StringTable.h>
#include <core/device/PasswordText.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <gui/device/CCommPortDlg.h>
#include <gui/device/CConnectingDlg.h>
#include <gui/device/CPasswordEntryDlg.h>
#include <gui/device/CProgressDlg.h>
#include <gui/device/PasswordEdit.h>
#include <gui/platform/QtTimerHost.h>
#include <gui/sim/CSimToolSet.h>
#include <gui/sim/CSimToolWindow.h>
#include <gui/tools/CContactSymbolDlg.h>
#include <gui/tools/CLadFindDlg.h>
#include <gui/tools/CReplaceDlg.h>
#include <gui/ui/UiText.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

namespace qm::gui {

namespace {

constexpr int kMsgOffline = 61590;

/// The transfers' progress marks shown in the program's progress window.
class ProgressWindow final : public TransferProgress {
 public:
  explicit ProgressWindow(CProgressDlg& dialog) : m_dialog(dialog) {}
  void OnFrame(const ProgressMark& mark) override {
    if (mark.textId >= 0) m_dialog.BeginStep(LoadString(mark.textId), mark.range < 0 ? 0 : mark.range);
    if (mark.position >= 0) m_dialog.SetPosition(mark.position);
  }

 private:
  CProgressDlg& m_dialog;
};

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CLadderFrame::CLadderFrame(LadderProgramSource source, QWidget* parent)
    : QMdiSubWindow(parent),
      m_pInner(new QMainWindow),
      m_pView(new CLADView(source)),
      m_pElementEditor(std::make_unique<QtLadderElementEditor>(m_pView)),
      m_pProgressDlg(std::make_unique<CProgressDlg>()),
      m_pTimers(new QtTimerHost(this)) {
  m_pProgress = std::make_unique<ProgressWindow>(*m_pProgressDlg);
  m_pController = std::make_unique<LadderFrameController>(source, *m_pTimers, static_cast<LadderFrameHost&>(*this));
  m_pTimers->SetTickHandler([this](int id) { m_pController->OnTimer(id); });
  m_pTools = std::make_unique<CSimToolSet>(this);
  m_pTools->Attach(this);
  m_pTools->SetRuleTimerArm([this](int id, int periodMs) {
    if (periodMs > 0) {
      m_pTimers->StartTimer(id, periodMs);
    } else {
      m_pTimers->StopTimer(id);
    }
  });
  setAttribute(Qt::WA_DeleteOnClose, false);
  m_pView->SetElementEditor(m_pElementEditor.get());
  connect(m_pView, &CLADView::frameCommandRequested, this, &CLadderFrame::OnViewCommand);
  connect(m_pView, &CLADView::mainCommandRequested, this, &CLadderFrame::mainCommandRequested);
  connect(m_pView, &CLADView::documentModified, this, [this] {
    SetDocumentModified();
    UpdateToolButtons();
  });
  m_pInner->setCentralWidget(m_pView);
  setWidget(m_pInner);
  BuildFurniture();
}

CLadderFrame::~CLadderFrame() {
  // The controller ends a running monitor and simulation before the timers
  // and windows go.
  m_pController.reset();
  m_pTools->Attach(nullptr);
  m_pTools.reset();
  m_pView->SetElementEditor(nullptr);
}

void CLadderFrame::BuildFurniture() {
  for (std::size_t i = 0; i < m_toolBars.size(); ++i) {
    QToolBar* bar = new QToolBar(m_pInner);
    bar->setObjectName(QStringLiteral("ladderToolBar%1").arg(i));
    bar->setMovable(false);
    m_pInner->addToolBar(Qt::BottomToolBarArea, bar);
    m_toolBars[i] = bar;
    for (const ToolBarButton& button : ToolBarButtons(static_cast<int>(i))) AddToolButton(*bar, button);
  }
  m_toolBars[0]->addSeparator();
  m_pShowPanel = m_toolBars[0]->addAction(QStringLiteral("Panel"));
  m_pShowLadder = m_toolBars[0]->addAction(QStringLiteral("Ladder"));
  for (QAction* action : {m_pShowPanel, m_pShowLadder}) action->setCheckable(true);
  m_pShowPanel->setObjectName(QStringLiteral("cmd%1").arg(LadderPanelSwitch::kShowPanel));
  m_pShowLadder->setObjectName(QStringLiteral("cmd%1").arg(LadderPanelSwitch::kShowLadder));
  connect(m_pShowPanel, &QAction::triggered, this, [this] { ExecuteCommand(LadderPanelSwitch::kShowPanel); });
  connect(m_pShowLadder, &QAction::triggered, this, [this] { ExecuteCommand(LadderPanelSwitch::kShowLadder); });
  UpdatePanelActions();
  // The labels the panes keep in front of what they are given.
  m_paneLabels = {QStringLiteral("Ver:"), QStringLiteral("Status:"), QString(), QStringLiteral("Model:"),
                  QStringLiteral("ID:")};
  const std::array<QString, 5> initial = {QStringLiteral("Ver: *.*"), QStringLiteral("Status: Stop"),
                                          TableText(kMsgOffline), QStringLiteral("Model: QM2-xxxx-x"),
                                          QStringLiteral("ID:01")};
  QStatusBar* bar = m_pInner->statusBar();
  for (std::size_t i = 0; i < m_panes.size(); ++i) {
    m_panes[i] = new QLabel(initial[i], bar);
    m_panes[i]->setObjectName(QStringLiteral("statusPane%1").arg(i));
    // Ten pixels per byte of the initial text in the local multi-byte form.
    m_panes[i]->setMinimumWidth(10 * static_cast<int>(initial[i].toLocal8Bit().size()));
    bar->addWidget(m_panes[i]);
  }
}

QToolBar* CLadderFrame::ToolBar(int index) const noexcept {
  return index >= 0 && index < static_cast<int>(m_toolBars.size()) ? m_toolBars[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

QString CLadderFrame::StatusPaneText(int pane) const {
  return pane >= 0 && pane < static_cast<int>(m_panes.size()) ? m_panes[static_cast<std::size_t>(pane)]->text()
                                                                : QString();
}

void CLadderFrame::SetStatusPane(int pane, const std::string& text) {
  if (pane < 0 || pane >= static_cast<int>(m_panes.size())) return;
  const QString& label = m_paneLabels[static_cast<std::size_t>(pane)];
  const QString lead = pane == 4 ? QString() : QStringLiteral(" ");
  m_panes[static_cast<std::size_t>(pane)]->setText(lead + label + Text(text));
  if (m_onCommandState) m_onCommandState();
}

void CLadderFrame::SetDocumentHooks(std::function<bool()> isModified, std::function<void()> save,
                                    std::function<void()> setModified) {
  m_isModified = std::move(isModified);
  m_save = std::move(save);
  m_setModified = std::move(setModified);
}

bool CLadderFrame::ExecuteCommand(int id) {
  LadderFrameController& c = *m_pController;
  LadderDeviceCommands& d = c.DeviceCommands();
  if (FrameCommandRules::IsToolWindow(id)) {
    ToggleToolWindow(id);
    return true;
  }
  switch (id) {
    case cmd::kUndo: m_pView->OnUndo(); return true;
    case cmd::kRedo: m_pView->OnRedo(); return true;
    case cmd::kClearComments: OnClearComments(); return true;
    case cmd::kFind: OnFind(); return true;
    case cmd::kReplace: OnReplace(); return true;
    case cmd::kSymbol: OnSymbol(); return true;
    case LadderPanelSwitch::kShowPanel: c.PanelSwitch().ShowPanel(); UpdatePanelActions(); return true;
    case LadderPanelSwitch::kShowLadder: c.PanelSwitch().ShowLadder(); UpdatePanelActions(); return true;
    case cmd::kSimulator: c.SimulatorCommands().OnSimulator(); return true;
    case cmd::kRun: c.OnRun(); return true;
    case cmd::kStop: c.OnStop(); return true;
    case cmd::kPause: c.OnPause(); return true;
    case cmd::kQuit: c.OnQuitSimulation(); return true;
    case cmd::kLink: c.Link(); return true;
    case cmd::kRead: c.OnRead(); return true;
    case cmd::kWrite: c.OnWrite(); return true;
    case cmd::kCompare: c.OnCompare(); return true;
    case cmd::kMonitor: c.OnMonitor(); return true;
    case cmd::kModuleToSd: d.OnWriteToSD(); return true;
    case cmd::kSdToModule: d.OnReadFromSD(); return true;
    case cmd::kSdFormat: d.OnFormatSD(); return true;
    case cmd::kModuleReadSd: d.OnModuleReadSD(); return true;
    case cmd::kCheckError: d.OnCheckError(); return true;
    case cmd::kPasswordSet: d.OnPasswordSet(); return true;
    case kApiEnter: d.OnApiEnter(); return true;
    case kApiCancel: d.OnApiCancel(); return true;
    case kWebPassword: d.OnWebPassword(); return true;
    case cmd::kSaveKeepModified: return true;  // Save does nothing while a ladder window is active
    default: return false;
  }
}

void CLadderFrame::AddToolButton(QToolBar& bar, const ToolBarButton& button) {
  if (button.command == 0) {
    bar.addSeparator();
    return;
  }
  QAction* action = bar.addAction(QString::fromLatin1(button.caption));
  action->setObjectName(QStringLiteral("cmd%1").arg(button.command));
  connect(action, &QAction::triggered, this, [this, id = button.command] {
    m_pView->OnCommand(id);
    UpdateToolButtons();
  });
  m_toolButtons.emplace_back(button.command, action);
}

void CLadderFrame::UpdateToolButtons() {
  for (const auto& [id, action] : m_toolButtons) action->setEnabled(m_pView->UpdateCommand(id).enabled);
}

std::optional<CommandUi> CLadderFrame::UpdateOwnCommand(int id) const {
  switch (id) {
    case cmd::kFind:
    case cmd::kReplace:
    case cmd::kSymbol:
      // The shell's rules hold while a ladder program is shown.
      if (ActiveLadderView() == nullptr) return CommandUi{false, false};
      return std::nullopt;
    // Their dialogs (HMI/Text screens, device settings) are not part of this build.
    case cmd::kHmiText:
    case cmd::kDataRegisterSet:
    case cmd::kAnalogOutputSet: return CommandUi{false, false};
    default: return std::nullopt;
  }
}

void CLadderFrame::UpdatePanelActions() {
  const bool panel = m_pController->PanelSwitch().IsPanelShown();
  m_pShowPanel->setChecked(panel);
  m_pShowLadder->setChecked(!panel);
}

void CLadderFrame::OnClearComments() {
  CLADProgram* program = m_pView->GetLadderProgram();
  if (program == nullptr || !LadderRowEdits(*program, &m_pView->ProgramExtras()).ClearComments()) return;
  SetDocumentModified();
  m_pView->Controller().RelayoutKeepScroll();
  m_pView->viewport()->update();
}

CLADView* CLadderFrame::ActiveLadderView() const {
  return m_pView->GetLadderProgram() != nullptr ? m_pView : nullptr;
}

void CLadderFrame::ShowCentred(QDialog& dialog) {
  dialog.adjustSize();
  const QRect main = window()->geometry();
  dialog.move(main.center() - dialog.rect().center());
  dialog.show();
  dialog.raise();
}

void CLadderFrame::OnAidModified() {
  SetDocumentModified();
  UpdateToolButtons();
}

void CLadderFrame::OnFind() {
  if (!m_pFindDlg) {
    m_pFindDlg = std::make_unique<CLadFindDlg>([this] { return ActiveLadderView(); }, this);
    m_pFindDlg->SetDialogRunner([this](QDialog& dialog) { return RunDialog(dialog); });
  }
  ShowCentred(*m_pFindDlg);
}

void CLadderFrame::OnReplace() {
  if (!m_pReplaceDlg) {
    m_pReplaceDlg = std::make_unique<CReplaceDlg>([this] { return ActiveLadderView(); }, this);
    m_pReplaceDlg->SetDialogRunner([this](QDialog& dialog) { return RunDialog(dialog); });
    m_pReplaceDlg->SetModifiedHandler([this] { OnAidModified(); });
  }
  ShowCentred(*m_pReplaceDlg);
}

void CLadderFrame::OnSymbol() {
  if (!m_pSymbolDlg) {
    m_pSymbolDlg = std::make_unique<CContactSymbolDlg>(this);
    m_pSymbolDlg->SetLadderActiveTest([this] { return ActiveLadderView() != nullptr; });
    m_pSymbolDlg->SetModifiedHandler([this] { OnAidModified(); });
  }
  // Program and view are taken at every opening: the station may have changed.
  m_pSymbolDlg->Open(m_pView->GetLadderProgram(), m_pView, NoteKind::I);
}

void CLadderFrame::OnViewCommand(int id) {
  switch (id) {
    case LadderCmd::Simulator: ExecuteCommand(cmd::kSimulator); break;
    case LadderCmd::Run: ExecuteCommand(cmd::kRun); break;
    case LadderCmd::Stop: ExecuteCommand(cmd::kStop); break;
    case LadderCmd::Quit: ExecuteCommand(cmd::kQuit); break;
    case LadderCmd::Pause: ExecuteCommand(cmd::kPause); break;
    case LadderCmd::Monitor: ExecuteCommand(cmd::kMonitor); break;
    default: return;
  }
  if (m_onCommandState) m_onCommandState();
}

void CLadderFrame::ReadModuleSystem() { m_pController->DeviceCommands().ReadModuleSystem(); }

void CLadderFrame::OnLinkStateNotice() { m_pController->OnLinkStateNotice(); }

void CLadderFrame::RefreshStatusBar() {
  m_pController->RefreshStatusBar();
  UpdateToolButtons();
}

// --- LadderFrameHost -----------------------------------------------------------------

bool CLadderFrame::AskYesNo(const std::string& text) {
  return QMessageBox::question(this, windowTitle(), Text(text), QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

void CLadderFrame::ShowMessage(const std::string& text) { QMessageBox::information(this, windowTitle(), Text(text)); }

bool CLadderFrame::RunDialog(QDialog& dialog) {
  return m_runDialog ? m_runDialog(dialog) : dialog.exec() == QDialog::Accepted;
}

std::optional<PortChoice> CLadderFrame::RunPortDialog() {
  CLADProgram* program = m_pView->GetLadderProgram();
  if (program == nullptr) return std::nullopt;
  CCommPortDlg dialog(this);
  dialog.m_model.m_bProgramLinked = program->m_bLinked;
  dialog.m_model.m_bProgramLinkedTcp = program->m_bLinkedOverTcp;
  if (m_runDialog) dialog.SetDialogRunner(m_runDialog);
  if (!RunDialog(dialog)) {
    // Disconnect in the dialog closed the port the program was linked over.
    if (program->m_bLinked != 0 && dialog.m_model.m_bProgramLinked == 0) program->m_bLinked = 0;
    return std::nullopt;
  }
  PortChoice choice;
  choice.opened = dialog.m_model.m_bConnected != 0;
  choice.tcp = dialog.m_model.m_nPortKind == 1;
  choice.device = choice.tcp ? std::string() : dialog.m_model.m_strLastDevice;
  choice.stationSearch = dialog.m_model.m_nMode;
  choice.lowest = dialog.m_model.m_nFirstId;
  choice.highest = dialog.m_model.m_nLastId;
  return choice;
}

std::optional<int> CLadderFrame::FindStation(int lowest, int highest) {
  CLADProgram* program = m_pView->GetLadderProgram();
  if (program == nullptr) return std::nullopt;
  CConnectingDlg scan(*program, this);
  scan.m_nFirst = lowest;
  scan.m_nLast = highest;
  if (!RunDialog(scan) || scan.m_bFound == 0) return std::nullopt;
  return scan.m_nFoundStation;
}

std::optional<PasswordEntry> CLadderFrame::EnterPassword(bool writeMode) {
  CLADProgram* program = m_pView->GetLadderProgram();
  if (program == nullptr) return std::nullopt;
  CPasswordEntryDlg dialog(*program, this);
  dialog.m_model.m_bShowClearAll = writeMode ? 1 : 0;
  dialog.m_model.m_bPasswordOnly = writeMode ? 0 : 1;
  if (!RunDialog(dialog)) return std::nullopt;
  if (writeMode && dialog.m_model.m_bClearAll != 0) return PasswordEntry{0, true};
  // The typed password goes to the relay once more, which says whether it was right.
  return PasswordEntry{PasswordText::Parse(dialog.m_edtPassword->text().toStdString()), false};
}

void CLadderFrame::ShowCompareResult(const std::vector<CompareDifference>& differences) {
  if (m_pCompareList == nullptr) {
    m_pCompareList = new CompareResultList(this);
    m_pCompareList->setObjectName(QStringLiteral("compareResultList"));
  }
  m_pCompareList->SetDifferences(differences);
  m_pCompareList->show();
  m_pCompareList->raise();
}

void CLadderFrame::Repaint() { m_pView->viewport()->update(); }

bool CLadderFrame::IsDocumentModified() { return m_isModified && m_isModified(); }

void CLadderFrame::SaveDocument() {
  if (m_save) m_save();
}

void CLadderFrame::SetDocumentModified() {
  if (m_setModified) m_setModified();
}

void CLadderFrame::SetBusyCursor(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void CLadderFrame::SetTransferRunning(bool running) {
  // The view keeps painting but takes no edits while the relay's image travels.
  m_pView->setEnabled(!running);
  if (m_onCommandState) m_onCommandState();
}

TransferProgress& CLadderFrame::Progress() { return *m_pProgress; }

void CLadderFrame::HideProgress() { m_pProgressDlg->Hide(); }

// --- tool windows ---------------------------------------------------------------------

bool CLadderFrame::HasToolWindow(int toolId) const { return m_toolsOpened.count(toolId) != 0; }

bool CLadderFrame::IsToolWindowVisible(int toolId) const {
  const CSimToolWindow* tool = m_pTools->Window(toolId);
  return tool != nullptr && tool->isVisible();
}

void CLadderFrame::ShowToolWindow(int toolId) {
  CSimToolWindow* tool = m_pTools->Window(toolId);
  if (tool == nullptr) return;
  tool->ShowTool();
  tool->raise();
  m_toolsOpened.insert(toolId);
}

void CLadderFrame::HideToolWindow(int toolId) {
  if (CSimToolWindow* tool = m_pTools->Window(toolId)) tool->HideTool();
}

void CLadderFrame::CloseToolWindow(int toolId) {
  if (m_toolsOpened.erase(toolId) == 0) return;
  // Hiding keeps the window's place for the next opening.
  HideToolWindow(toolId);
}

void CLadderFrame::ToggleToolWindow(int toolId) {
  if (IsToolWindowVisible(toolId)) {
    HideToolWindow(toolId);
  } else {
    ShowToolWindow(toolId);
  }
}

void CLadderFrame::FocusFrame() { m_pView->setFocus(); }

void CLadderFrame::ShowPanelView(bool panel) {
  for (QToolBar* bar : m_toolBars) bar->setVisible(!panel);
  for (const auto& [id, action] : m_toolButtons) action->setVisible(!panel);
  // The switch back stays reachable while the panel is shown.
  m_toolBars[0]->setVisible(true);
  m_pView->OnInitialUpdate();
}

void CLadderFrame::RefreshTools() { m_pTools->RefreshTools(); }

void CLadderFrame::EvaluateRules(const ScanInputs& before) { m_pTools->EvaluateRules(before); }

bool CLadderFrame::OnRuleTimer(int id) { return m_pTools->OnRuleTimer(id); }

// --- SimToolTarget ---------------------------------------------------------------------

CLADProgram* CLadderFrame::ActiveProgram() { return m_pView->GetLadderProgram(); }

bool CLadderFrame::ForceOperand(std::string_view operand, bool on) {
  return m_pController->DeviceCommands().WriteCoil(operand, on);
}

void CLadderFrame::OnStatesChanged() { m_pView->viewport()->update(); }

}  // namespace qm::gui
