#include "CFBDFrame.h"

#include "CAnalogValueDlg.h"
#include "CFBDView.h"

#include <core/app/ProgramTransitions.h>
#include <core/app/RunModeRule.h>

#include <core/app/ShellCommandIds.h>
#include <core/device/DeviceUiHost.h>
#include <core/device/TransferGuard.h>
#include <core/fbd/FbdFrameTimers.h>
#include <core/fbd/FbdBlockStyles.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdCopyBuffer.h>
#include <core/fbd/FbdModelChange.h>
#include <core/fbd/FbdPanelModeCommands.h>
#include <core/fbd/FbdSimToolAdapter.h>
#include <core/fbd/FbdSimulatorCommands.h>
#include <core/fbd/FbdDevicePanel.h>
#include <core/fbd/FbdSimulator.h>
#include <core/fbd/FbdTransferHost.h>
#include <core/fbd/FbdWriteCommand.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <core/model/FbdBlockTypes.h>
#include <core/platform/StringTable.h>
#include <gui/device/CAnalogSetDlg.h>
#include <gui/device/CProgressDlg.h>
#include <gui/device/DeviceJobRunner.h>
#include <gui/hmi/CFBDHmiTextDlg.h>
#include <gui/platform/PictureFactory.h>
#include <gui/platform/QtTimerHost.h>
#include <gui/platform/SleepInhibitor.h>
#include <gui/sim/CSimToolSet.h>
#include <gui/tools/CSymbolGridDlg.h>
#include <gui/ui/ViewFocus.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace qm::gui {
namespace {

QString CFBDFrameTableText(int id) { return QString::fromStdString(LoadString(id)); }

/// The caption of a special tool's button.
int SpecialCaption(int command) noexcept {
  switch (command) {
    case fbdcmd::kArrow: return 64421;
    case fbdcmd::kWire: return 64422;
    case fbdcmd::kIoPalette: return 64423;
    case fbdcmd::kLogicPalette: return 64424;
    case fbdcmd::kFunctionPalette: return 64425;
    case fbdcmd::kAllPalettes: return 64426;
    case fbdcmd::kBranchPoint: return 64427;
    case fbdcmd::kDeleteTool: return 64428;
    case fbdcmd::kNote: return 64429;
    default: return 0;
  }
}

constexpr int kPaneCapacity = 5;
constexpr int kPagePaneLabel = 64430;  ///< " Page:"
constexpr int kCapacityPaneText = 59148;  ///< "Capacity:", the label and the pane's text until the first refresh
constexpr int kPanelKeepAliveMs = 400;  ///< the link timer as the panel starts it again

}  // namespace

/// The window side of the frame's transfers: the progress window at its
/// place in the frame (shown only when the download shows it), and the view
/// that takes no edits while the program travels.
class CFBDFrame::TransferWindow final : public FbdTransferHost, private TransferProgress {
public:
  TransferWindow(CFBDFrame& frame, CProgressDlg& dialog) : m_frame(frame), m_dialog(dialog) {}

  TransferProgress& Progress() override { return *this; }
  void ShowProgress() override {
    m_bShown = true;
    if (m_dialog.isVisible()) {
      m_dialog.activateWindow();
      return;
    }
    const QRect client = m_frame.contentsRect();
    m_dialog.move(m_frame.mapToGlobal(QPoint(client.width() / 3, client.height() - client.height() / 5)));
    m_dialog.show();
  }
  void HideProgress() override {
    m_bShown = false;
    m_dialog.Hide();
  }
  void SetTransferRunning(bool running) override {
    // The view keeps painting but takes no edits while the program travels.
    m_frame.m_pView->setEnabled(!running);
    if (m_frame.m_onCommandState) m_frame.m_onCommandState();
  }

private:
  void OnFrame(const ProgressMark& mark) override {
    if (m_bShown) m_dialog.ShowMark(mark);
  }

  CFBDFrame& m_frame;
  CProgressDlg& m_dialog;
  bool m_bShown = false;
};

CFBDFrame::CFBDFrame(FbdEditController::ProgramSource source, QWidget* parent)
    : QMdiSubWindow(parent),
      m_pInner(new QMainWindow),
      m_pView(new CFBDView(source)),
      m_pTimers(new QtTimerHost(this)),
      m_dialogs(*this, nullptr) {
  m_pSimulator = std::make_unique<FbdSimulatorSwitch>(source, *m_pTimers, m_clock);
  m_pPanelTimers = new QtTimerHost(m_pView);
  m_pDevicePanel = std::make_unique<FbdDevicePanel>(source, m_clock, *m_pPanelTimers, m_pTimers,
                                                    static_cast<FbdPanelHost&>(*this));
  m_pController = std::make_unique<FbdFrameController>(source, *m_pTimers, static_cast<FbdFrameControllerHost&>(*this));
  m_pSimulator->Attach(m_pController->Hooks());
  AttachTransfers(std::move(source));
  m_pTransferWindow = std::make_unique<TransferWindow>(*this, *m_pProgressDlg);
  m_pWrite = std::make_unique<FbdWriteCommand>(
      [view = m_pView] { return view->GetFbdProgram(); }, *m_pController, *m_pTimers,
      static_cast<FbdFrameControllerHost&>(*this), *m_pTransferWindow);
  m_pWrite->Attach(m_pController->Hooks());
  m_pWrite->SetPanelTimers(m_pPanelTimers);
  m_pSimulator->SetRepaint([this] { m_pView->viewport()->update(); });
  const auto program = [this] { return m_pView->GetFbdProgram(); };
  m_pTools = std::make_unique<CSimToolSet>(this);
  // Every block of a diagram shows its live state or value: all of the
  // diagram is watched, none of it is only drawing.
  m_pTools->SetAnchor(
      m_pView, {}, [view = m_pView] { return view->ProgramStart(); }, [view = m_pView] { return view->ProgramAreas(); });
  m_pToolAdapter = std::make_unique<FbdSimToolAdapter>(program, [this](const std::string& name, bool on) {
    return m_pController->ForceOperand(name, on);
  });
  m_pToolAdapter->SetRepaint([this] {
    // The high-speed input tool sets the value the value window shows.
    if (m_pAnalogValue) m_pAnalogValue->Reload();
    m_pView->viewport()->update();
  });
  m_pTools->Attach(m_pToolAdapter.get());
  m_pSimulator->SetRefreshTools([this] { m_pTools->RefreshTools(); });
  m_pSimulator->SetRules(&m_pTools->Tools().Rules());
  FbdMonitorWindows monitored;
  monitored.tools = m_pTools.get();
  monitored.closeValueWindow = [this] { CloseAnalogValueWindow(); };
  monitored.refreshTools = [this] { m_pTools->RefreshTools(); };
  monitored.showEditingTools = [this] { ShowBar(kEditBar, true); };
  m_pMonitor->SetWindows(std::move(monitored));
  FbdFrameCommandHost& host = *this;
  m_pEdit = std::make_unique<FbdFrameEditCommands>(m_pView->Controller(), FbdCopyBuffer::Instance(), host);
  m_pSimCommands = std::make_unique<FbdSimulatorCommands>(program, *m_pSimulator, *m_pTimers, m_pController->Hooks(),
                                                          *this, *m_pTools, m_pView->Controller());
  m_pSimCommands->Attach(m_pController->Hooks());
  m_pPanel = std::make_unique<FbdPanelModeCommands>(program, *m_pTimers, m_pController->Hooks(), *this, *m_pTools,
                                                    host, *m_pEdit);
  m_pAnalogValue = std::make_unique<CAnalogValueDlg>(this);
  connect(m_pAnalogValue.get(), &CAnalogValueDlg::valueWritten, this, [this] {
    SetDocumentModified();
    // The high-speed input tool shows the program's value: the one just set.
    m_pTools->Tools().HsInput().LoadFromProgram();
  });
  ConnectDevicePanel();
  m_pTimers->SetTickHandler([this](int id) {
    m_pController->OnTimer(id);
    if (id == FbdFrameTimer::kKeepAlive && m_onCommandState) m_onCommandState();
  });
  setAttribute(Qt::WA_DeleteOnClose, false);
  m_pView->SetFrameHost(this);
  m_pInner->setCentralWidget(m_pView);
  setWidget(m_pInner);
  BuildFurniture();
  connect(m_pView, &CFBDView::documentModified, this, [this] {
    if (m_setModified) m_setModified();
  });
  connect(m_pView, &CFBDView::editStateChanged, this, [this] {
    UpdateToolButtons();
    if (m_onCommandState) m_onCommandState();
  });
  connect(m_pView, &CFBDView::frameCommand, this, [this](int id) { ExecuteCommand(id); });
}

void CFBDFrame::ConnectDevicePanel() {
  m_pPanelTimers->SetTickHandler([this](int id) { m_pDevicePanel->OnTimer(id); });
  m_pDevicePanel->SetRepaint([this] { m_pView->viewport()->update(); });
  m_pDevicePanel->SetCursorSetter([this](int id) { m_pView->ShowPanelCursor(id); });
  m_pView->SetPanelSide(m_pDevicePanel.get());
  // The scan's first step and the link tick renew the LCD's main screen.
  m_pSimulator->SetPanelRefresh([this] { m_pDevicePanel->OnSimulationTick(); });
  FbdFrameHooks& hooks = m_pController->Hooks();
  // While monitoring, the panel follows the relay's active HMI page as the scan does.
  hooks.panelLinkedTick = [this] {
    const CFBDProgram* p = m_pView->GetFbdProgram();
    if (p != nullptr && p->m_bMonitoring != 0) {
      m_pDevicePanel->OnSimulationTick();
    } else {
      m_pDevicePanel->RefreshMainScreen();
    }
  };
  hooks.panelNextHmiPage = [this] { m_pDevicePanel->ShowFirstHmiPage(); };
  hooks.panelEntered = [this] { ShowDevicePanel(true); };
  hooks.panelLeft = [this] { ShowDevicePanel(false); };
  hooks.runModeChanged = [this](bool) { OnRunModeChanged(); };
  // Linking ends an edit open on the panel first, as the ESC key would.
  hooks.panelKeyEsc = [this] { m_pDevicePanel->EscapeOpenEdit(); };
  m_pPanelJob = new DeviceJobRunner(this);
  // While a key waits for the relay the menus take no command (the shell asks AnyWaiting).
  connect(m_pPanelJob, &DeviceJobRunner::waitingChanged, this, [this] {
    if (m_onCommandState) m_onCommandState();
  });
  m_pPanelActions = std::make_unique<FbdPanelDeviceActions>(m_pController->DeviceCommands(),
                                                            static_cast<FbdPanelHost&>(*this));
}

void CFBDFrame::OnRunModeChanged() {
  // The one step every switch of the run mode passes through: the windows
  // bound to the program follow in the frame's table of participants.
  if (!StepRunMode(m_pView->GetFbdProgram())) FollowRunModeOnPanel();  // outside the shell: only its panel
  // The commands follow too.
  if (m_onCommandState) m_onCommandState();
}

void CFBDFrame::FollowRunModeOnPanel() {
  // An edit open on the panel's menu ends as ESC ends it, and the panel shows
  // what the new run mode's screens hold (its menu list differs from line 4 on).
  m_pDevicePanel->EscapeOpenEdit();
  m_pDevicePanel->Refresh();
}

// --- the device panel's keys -----------------------------------------------------------------

void CFBDFrame::ShowMessage(int textId) { ShowMessage(LoadString(textId)); }
void CFBDFrame::SetModified() { SetDocumentModified(); }
bool CFBDFrame::PanelHeldByTransfer() {
  if (!RelayHeldByTransfer(m_pView->GetFbdProgram())) return false;
  ShowMessage(TransferRunningText());
  return true;
}

void CFBDFrame::Run() {
  if (!PanelHeldByTransfer()) m_pController->StartRunOrMonitor();
}
void CFBDFrame::Stop() {
  if (!PanelHeldByTransfer()) m_pController->StopModule();
}
void CFBDFrame::Read() {
  if (!PanelHeldByTransfer()) m_pRead->StartRead();
}
void CFBDFrame::Write() {
  if (!PanelHeldByTransfer()) StartWrite();
}
void CFBDFrame::StopKeepAlive() { m_pTimers->StopTimer(FbdFrameTimer::kKeepAlive); }
void CFBDFrame::RestartKeepAlive() { m_pTimers->StartTimer(FbdFrameTimer::kKeepAlive, kPanelKeepAliveMs); }

void CFBDFrame::SelectAllAndDelete() {
  // The panel's own command: the editing commands are refused in panel mode.
  m_pView->Controller().DeleteAll();
}

bool CFBDFrame::ForceOperand(const std::string& name, int state) { return m_pController->ForceOperand(name, state != 0); }

bool CFBDFrame::WriteRelayClock() {
  const WriteReport report = RunSettings([](SettingsExchange& x) {
    WriteReport r;
    g_pLinkProgram = &x.Program();
    r.bOk = x.Program().WriteClock() != 0;
    if (!r.bOk) r.strFailedStep = "BWR";
    return r;
  });
  return report.bOk;
}

void CFBDFrame::EvaluateTimerInputs() {
  CFBDProgram* p = m_pView->GetFbdProgram();
  if (const FbdSimulator* sim = m_pSimulator->Simulator(); p != nullptr && sim != nullptr) p->EvaluateTimerInputs(*sim);
}

WriteReport CFBDFrame::RunSettings(const SettingsRun& run) {
  CFBDProgram* p = m_pView->GetFbdProgram();
  WriteReport report;
  if (p == nullptr || run == nullptr || PanelHeldByTransfer()) return report;
  // The link timer's clock reads and the panel's keys wait for the run.
  m_pTimers->StopTimer(FbdFrameTimer::kKeepAlive);
  m_pView->setEnabled(false);
  m_pPanelJob->RunAndWait([p, &run, &report](DeviceJob&) {
    SettingsExchange exchange(*p);
    report = run(exchange);
    return report.bOk ? 1 : 0;
  });
  m_pView->setEnabled(true);
  if (p->m_bLinked.load() != 0) m_pTimers->StartTimer(FbdFrameTimer::kKeepAlive, kPanelKeepAliveMs);
  return report;
}

void CFBDFrame::ShowText(const std::string& text) { ShowMessage(text); }
PanelDeviceActions* CFBDFrame::DeviceActions() { return m_pPanelActions.get(); }

void CFBDFrame::ShowDevicePanel(bool shown) {
  const QScreen* screen = m_pView->screen() != nullptr ? m_pView->screen() : QGuiApplication::primaryScreen();
  const QSize size = screen != nullptr ? screen->size() : QSize(1024, 768);
  m_pDevicePanel->SetScreenSize(size.width(), size.height());
  m_pDevicePanel->ShowPanel(shown);
  m_pView->PanelLaidOut();
  // The diagram's keys (undo, save, open) work at once, without a click on it first.
  if (!shown) m_pView->setFocus();
}

void CFBDFrame::LeavePanel() {
  m_pPanel->OnLeavePanelMode();
  GiveKeysBackIfFree(*m_pView);
}

void CFBDFrame::AttachTransfers(FbdEditController::ProgramSource source) {
  auto& host = static_cast<FbdFrameControllerHost&>(*this);
  m_pProgressDlg = std::make_unique<CProgressDlg>();
  // The end of a transfer leaves the keyboard with no window but this one's.
  KeysBackOnHide(*m_pProgressDlg, *m_pView);
  m_pMonitor = std::make_unique<FbdMonitorSwitch>(source, m_pController->Protocol(), *m_pTimers, host, m_clock);
  FbdReadWindow window;
  window.progress = m_pProgressDlg.get();
  window.isModified = [this] { return m_isModified && m_isModified(); };
  window.save = [this] { return m_save && m_save(); };
  window.toggleMonitor = [this] { return m_pMonitor->Toggle(); };
  window.leaving = [this] { LeaveProgram(ProgramLeaveReason::kRead); };
  window.adopted = [this] {
    m_pView->Controller().ForgetViewState();
    if (ProgramTransitions* table = Transitions()) table->ProgramShown();
  };
  window.transferRunning = [this](bool running) {
    if (m_pTransferWindow) m_pTransferWindow->SetTransferRunning(running);
    if (running) return;
    // A relay that fell silent unlinked the program: its message came first.
    m_pController->RefreshStatusBar();
    m_pController->OnTransferLostLink();
  };
  m_pRead = std::make_unique<FbdReadCommand>(std::move(source), m_pController->Protocol(), *m_pTimers, host,
                                             std::move(window));
  m_pMonitor->Attach(m_pController->Hooks());
  m_pMonitor->SetReadFirst([this] { return m_pRead->LeaveForReadFirst(); },
                           [this](int modelCode) { m_pRead->ArmReadFirst(modelCode); });
  m_pController->Hooks().quitMonitor = [this] { m_pMonitor->Quit(); };
  m_pController->Hooks().upload = [this] {
    m_pRead->OnUploadTimer();
    m_pView->update();
    if (m_onCommandState) m_onCommandState();
  };
}

CFBDFrame::~CFBDFrame() {
  // The simulator and the controller stop their timers and searches before
  // the windows go; the tools let the frame go first.
  m_pTools->Attach(nullptr);
  m_pWrite.reset();
  m_pRead.reset();
  m_pMonitor.reset();
  m_pPanel.reset();
  m_pSimCommands.reset();
  m_pEdit.reset();
  m_pAnalogValue.reset();
  m_pSimulator->SetRules(nullptr);
  m_pTools.reset();
  m_pToolAdapter.reset();
  m_pSimulator.reset();
  m_pController.reset();
  m_pView->SetPanelSide(nullptr);
  m_pDevicePanel.reset();
  m_pView->SetFrameHost(nullptr);
}

void CFBDFrame::BuildFurniture() {
  // The bars show and hide by the frame's own modes and palette commands
  // alone: no menu of the bars bypasses their shown flags.
  m_pInner->setContextMenuPolicy(Qt::PreventContextMenu);
  for (int bar = 0; bar < FbdFrameHost::kBarCount; ++bar) {
    auto* toolBar = new QToolBar(m_pInner);
    toolBar->setObjectName(QStringLiteral("fbdToolBar%1").arg(FbdCommandPolicy::ToolBarResource(bar)));
    toolBar->setMovable(false);
    toolBar->setIconSize(QSize(24, 24));
    m_pInner->addToolBar(Qt::TopToolBarArea, toolBar);
    m_toolBars[static_cast<std::size_t>(bar)] = toolBar;
    for (const int command : FbdCommandPolicy::ToolBarButtons(bar)) AddToolButton(*toolBar, command);
    // The palettes start hidden; the editing tools bar shows in diagram mode.
    toolBar->setVisible(bar == kEditBar);
  }
  // One height for every bar of the row: a palette shown or hidden beside the
  // editing tools leaves the diagram where it was under the pointer.
  int rowHeight = 0;
  for (const QToolBar* toolBar : m_toolBars) rowHeight = std::max(rowHeight, toolBar->sizeHint().height());
  for (QToolBar* toolBar : m_toolBars) toolBar->setFixedHeight(rowHeight);
  // The labels the panes keep in front of what they are given: a blank before
  // each but the capacity's (the page label's own text starts with it).
  m_paneLabels = {QStringLiteral(" Ver:"),   QStringLiteral(" Status:"), QStringLiteral(" "),
                  QStringLiteral(" Model:"), CFBDFrameTableText(kPagePaneLabel), CFBDFrameTableText(kCapacityPaneText)};
  const std::array<QString, kPaneCount> initial = {QStringLiteral("Ver: *.*"), QStringLiteral("Status: Stop"),
                                                   CFBDFrameTableText(61590),  QStringLiteral("Model: QM2-xxxx-x"),
                                                   CFBDFrameTableText(kPagePaneLabel) + QStringLiteral("1-A"),
                                                   CFBDFrameTableText(kCapacityPaneText)};
  QStatusBar* status = m_pInner->statusBar();
  for (std::size_t i = 0; i < m_panes.size(); ++i) {
    m_panes[i] = new QLabel(initial[i], status);
    m_panes[i]->setObjectName(QStringLiteral("fbdStatusPane%1").arg(i));
    status->addWidget(m_panes[i]);
  }
}

void CFBDFrame::AddToolButton(QToolBar& bar, int command) {
  if (command == 0) {
    bar.addSeparator();
    return;
  }
  QAction* action = nullptr;
  if (const FbdToolRule* rule = FbdCommandPolicy::ToolRule(command)) {
    // A block tool shows its block's picture.
    const FbdBlockType* type = FbdBlockTypes::Find(rule->type);
    const QString caption = type != nullptr ? QString::fromLatin1(type->caption.data(), static_cast<qsizetype>(type->caption.size()))
                                            : QString::number(rule->type);
    const int picture = FbdBlockStyles::For(rule->type).pictures[0][0];
    action = picture != 0 ? bar.addAction(QIcon(PictureFactory::FbdToolPicture(picture)), caption) : bar.addAction(caption);
  } else {
    action = bar.addAction(CFBDFrameTableText(SpecialCaption(command)));
  }
  action->setObjectName(QStringLiteral("cmd%1").arg(command));
  action->setCheckable(true);
  connect(action, &QAction::triggered, this, [this, command] {
    m_pView->OnCommand(command);
    UpdateToolButtons();
  });
  m_toolButtons.emplace_back(command, action);
}

QToolBar* CFBDFrame::ToolBar(int bar) const noexcept {
  return bar >= 0 && bar < kBarCount ? m_toolBars[static_cast<std::size_t>(bar)] : nullptr;
}

const TimerHost& CFBDFrame::FrameTimers() const noexcept { return *m_pTimers; }
const TimerHost& CFBDFrame::PanelTimers() const noexcept { return *m_pPanelTimers; }

QString CFBDFrame::StatusPaneText(int pane) const {
  return pane >= 0 && pane < kPaneCount ? m_panes[static_cast<std::size_t>(pane)]->text() : QString();
}

void CFBDFrame::UpdateToolButtons() {
  for (const auto& [command, action] : m_toolButtons) {
    const std::optional<FbdCommandUi> ui = m_pView->UpdateCommand(command);
    action->setEnabled(ui && ui->enabled);
    action->setChecked(ui && ui->checked);
  }
}

void CFBDFrame::OnActivateView() {
  m_pView->RefreshProgramPointer();
  CFBDProgram* program = m_pView->GetFbdProgram();
  if (program == nullptr) return;
  TakeRunModeOf(*program);
  // The indexes the view held belong to the lists shown before.
  m_pView->Controller().ForgetViewState();
  // A program shown for the first time starts its undo history here (one
  // shown before keeps it) and tells this frame its free capacity after
  // every recorded change. An imported program may sit where the one it
  // replaced was, so the program's address does not tell which is new.
  m_pView->OnInitialUpdate();
  QPointer<CFBDFrame> self(this);
  program->SetCapacityListener([self](const std::string& free) {
    if (self) self->SetStatusPane(kPaneCapacity, free);
  });
  // A linked relay's model taken by the program renumbers its blocks too.
  program->SetModelAppliedListener([self](std::unique_ptr<CModelType> previous) {
    if (self) self->ApplyModelChange(std::move(previous));
  });
  if (program->m_nPanelMode != 0) {
    m_pView->Controller().PutToolBarsAway(*this);
    ShowDevicePanel(true);  // laid out for this screen again, its extent with it
  } else if (program->m_bMonitoring == 0) {
    ShowBar(kEditBar, true);
  }
  m_pController->FollowProgramShown();
  m_pController->RefreshStatusBar();
  UpdateToolButtons();
}

// --- ProgramFrame ---------------------------------------------------------------

int CFBDFrame::ViewCommandOf(int id) noexcept {
  switch (id) {
    case cmd::kDelete: return fbdcmd::kDelete;
    case cmd::kFind: return fbdcmd::kFind;
    default: return id;
  }
}

std::optional<CommandUi> CFBDFrame::UpdateOwnCommand(int id) const {
  // Asked on the way out too, after the commands have gone. Read and Write
  // follow the shell's rules, the run mode's among them.
  if (!m_pEdit) return std::nullopt;
  if (const std::optional<FbdCommandUi> ui = m_pEdit->Update(id)) return CommandUi{ui->enabled, ui->checked};
  if (std::optional<CommandUi> ui = UpdateFrameCommand(id)) return ui;
  if (const std::optional<FbdCommandUi> ui = m_pView->UpdateCommand(ViewCommandOf(id))) {
    return CommandUi{ui->enabled, ui->checked};
  }
  return std::nullopt;
}

std::optional<CommandUi> CFBDFrame::UpdateFrameCommand(int id) const {
  const CFBDProgram* p = m_pView->GetFbdProgram();
  const bool panel = p != nullptr && p->m_nPanelMode != 0;
  switch (id) {
    // One button switches both ways, so that the diagram stays reachable.
    case fbdframecmd::kEnterPanel: return CommandUi{p != nullptr, panel};
    case fbdframecmd::kLeavePanel: return CommandUi{p != nullptr, !panel};
    default: return std::nullopt;
  }
}

bool CFBDFrame::ExecuteFrameCommand(int id) {
  FbdSimulatorCommands& sim = *m_pSimCommands;
  const CFBDProgram* p = m_pView->GetFbdProgram();
  switch (id) {
    case cmd::kSimulator: case fbdcmd::kSimulator: sim.ToggleSimulator(); return true;
    case cmd::kPause: case fbdcmd::kPause: sim.PauseSimulation(); return true;
    case cmd::kQuit: case fbdcmd::kQuit: sim.QuitMonitorSimulation(); return true;
    case fbdcmd::kStopSimulation: sim.StopSimulator(); return true;
    case fbdframecmd::kEnterPanel:
      if (p != nullptr && p->m_nPanelMode != 0) {
        LeavePanel();
      } else {
        m_pPanel->OnEnterPanelMode();
      }
      return true;
    case fbdframecmd::kLeavePanel: LeavePanel(); return true;
    case cmd::kHsInputTool:
      // A model without high-speed counters has no high-speed inputs to set.
      if (p != nullptr && (p->m_nModelCode & 8) != 0) return true;
      [[fallthrough]];
    case cmd::kInputStatusTool: case cmd::kAnalogTool: case cmd::kExtAnalogTool: case cmd::kAtTool:
    case cmd::kIoLinkTool:
      m_pTools->ToggleToolWindow(id);
      return true;
    default: return false;
  }
}

bool CFBDFrame::IsToolWindowVisible(int id) const { return m_pTools && m_pTools->IsToolWindowVisible(id); }

void CFBDFrame::ApplyModelChange(std::unique_ptr<CModelType> previous) {
  CFBDProgram* program = m_pView->GetFbdProgram();
  if (program == nullptr) return;
  // A link that finds the relay of the program's own model changes nothing.
  const CModelType* now = program->m_pCurrentModelType.get();
  const bool same = previous && now != nullptr && previous->m_strName == now->m_strName;
  FbdModelChange::Apply(*program, previous ? *previous : CModelType{});
  m_pController->RefreshStatusBar();
  // A panel shown takes the new model's relay: its picture, keys and LCD.
  m_pDevicePanel->Refresh();
  m_pView->viewport()->update();
  if (!same) SetDocumentModified();
}

void CFBDFrame::StartWrite() { m_pWrite->StartWrite(); }

void CFBDFrame::ReadModuleSystem() { m_pController->DeviceCommands().ReadModuleSystem(); }

void CFBDFrame::RefreshStatusBar() {
  m_pController->RefreshStatusBar();
  UpdateToolButtons();
}

void CFBDFrame::OnLinkStateNotice() { m_pController->OnLinkStateNotice(); }

bool CFBDFrame::ExecuteCommand(int id) {
  FbdFrameController& c = *m_pController;
  LadderDeviceCommands& d = c.DeviceCommands();
  if (m_pEdit->Execute(id) || ExecuteFrameCommand(id)) {
    UpdateToolButtons();
    return true;
  }
  switch (id) {
    case cmd::kLink: c.ConnectModule(); break;
    case cmd::kRead: m_pRead->StartRead(); break;
    case cmd::kRun: c.StartRunOrMonitor(); break;
    case cmd::kStop: c.StopModule(); break;
    case cmd::kWrite: StartWrite(); break;
    case cmd::kModuleToSd: d.OnWriteToSD(); break;
    case cmd::kSdToModule: d.OnReadFromSD(); break;
    case cmd::kSdFormat: d.OnFormatSD(); break;
    case cmd::kModuleReadSd: d.OnModuleReadSD(); break;
    case cmd::kPasswordSet: d.OnPasswordSet(); break;
    case cmd::kWebPassword: d.OnWebPassword(); break;
    case cmd::kIapEnter: d.OnApiEnter(); break;
    case cmd::kIapCancel: d.OnApiCancel(); break;
    default: return m_pView->OnCommand(ViewCommandOf(id));
  }
  // A relay that fell silent during the command unlinked the program.
  c.RefreshStatusBar();
  UpdateToolButtons();
  return true;
}

int CFBDFrame::FbdUndoPosition() const {
  const CFBDProgram* program = m_pView->GetFbdProgram();
  return program != nullptr && program->CanUndo() ? program->m_nBlockUndoPos : 0;
}

int CFBDFrame::FbdUndoSize() const {
  // Redo is offered while the position is below this.
  const CFBDProgram* program = m_pView->GetFbdProgram();
  return program != nullptr && program->CanRedo() ? program->m_nBlockUndoTop : FbdUndoPosition();
}

void CFBDFrame::SetStatusPane(int pane, const std::string& text) {
  if (pane < 0 || pane >= kPaneCount) return;
  m_panes[static_cast<std::size_t>(pane)]->setText(m_paneLabels[static_cast<std::size_t>(pane)] +
                                                   QString::fromStdString(text));
}

// --- FbdFrameHost ---------------------------------------------------------------

void CFBDFrame::ShowBar(int bar, bool shown) {
  if (QToolBar* toolBar = ToolBar(bar)) toolBar->setVisible(shown);
}

bool CFBDFrame::IsBarVisible(int bar) const {
  const QToolBar* toolBar = ToolBar(bar);
  return toolBar != nullptr && !toolBar->isHidden();
}

void CFBDFrame::RecalcLayout() {
  UpdateToolButtons();
  m_pInner->updateGeometry();
}

bool CFBDFrame::CanRun(int commandId) const {
  const CFBDProgram* p = m_pView->GetFbdProgram();
  if (p == nullptr || !RunModeRule::Allows(commandId, 1, RunModeOf(*p))) return false;
  const FbdFrameHooks& hooks = m_pController->Hooks();
  const bool linked = p->m_bLinked != 0;
  switch (commandId) {
    // Run starts the simulator or the monitor: only where the one it starts is
    // there. A running simulation keeps Run offered, checked, as in a ladder window.
    case fbdcmd::kRun:
      return (!linked && hooks.toggleSimulator) ||
             (linked && p->m_bMonitoring == 0 && hooks.toggleMonitor);
    case fbdcmd::kStop: return linked || p->m_bSimulating != 0;
    case fbdcmd::kSimulator: return static_cast<bool>(hooks.toggleSimulator) && p->m_bMonitoring == 0;
    case fbdcmd::kQuit: return p->m_bSimulating != 0 || p->m_bMonitoring != 0;
    case fbdcmd::kPause: case fbdcmd::kStopSimulation: return p->m_bSimulating != 0;
    case fbdcmd::kMonitor: return linked && hooks.toggleMonitor;
    default: return false;
  }
}

bool CFBDFrame::RunOperation(int commandId) {
  switch (commandId) {
    case fbdcmd::kRun: m_pController->StartRunOrMonitor(); return true;
    case fbdcmd::kStop: m_pController->StopModule(); return true;
    case fbdcmd::kSimulator: case fbdcmd::kQuit: case fbdcmd::kPause: case fbdcmd::kStopSimulation:
      return ExecuteFrameCommand(commandId);
    case fbdcmd::kMonitor: return m_pController->Hooks().toggleMonitor && m_pController->Hooks().toggleMonitor();
    default: return false;
  }
}

std::optional<bool> CFBDFrame::FrameCommandEnabled(int commandId) const {
  const std::optional<FbdCommandUi> ui = m_pEdit ? m_pEdit->Update(commandId) : std::nullopt;
  if (!ui) return std::nullopt;
  const CFBDProgram* p = m_pView->GetFbdProgram();
  return ui->enabled && (p == nullptr || RunModeRule::Allows(commandId, 1, RunModeOf(*p)));
}

void CFBDFrame::ShowAnalogValueWindow(int type, int blockIndex, float /*value*/) {
  CFBDProgram* program = m_pView->GetFbdProgram();
  // The window reads the block's value itself and opens where the click was.
  if (program != nullptr && type == 4) m_pAnalogValue->OpenOn(*program, blockIndex, QCursor::pos());
}

void CFBDFrame::CloseAnalogValueWindow() { m_pAnalogValue->CloseWindow(); }

// --- window --------------------------------------------------------------------------

void CFBDFrame::ReleaseProgram() {
  // The grid lists the blocks of the program that gives way (its own step
  // asked about what was typed).
  m_pSymbolGrid.reset();
  m_pView->Controller().ForgetViewState();
}

void CFBDFrame::ReleaseSymbolGrid(const std::function<bool(const std::string&)>& ask) {
  if (!m_pSymbolGrid) return;
  m_pSymbolGrid->Release(ask);
  m_pSymbolGrid.reset();
}

void CFBDFrame::OnTransitionsAttached() {
  m_transitionEntries.clear();
  ProgramTransitions* table = Transitions();
  if (table == nullptr) return;
  const auto add = [&](TransitionRole role, ProgramTransitions::Hooks hooks) {
    m_transitionEntries.push_back(table->Add(role, std::move(hooks)));
  };
  ProgramTransitions::Hooks grid;
  grid.apply = [this](ProgramLeaveReason why) {
    ReleaseSymbolGrid(TypedEditsQuestion(why, [this](const std::string& question) { return AskYesNo(question); }));
  };
  grid.close = [this] { m_pSymbolGrid.reset(); };
  add(TransitionRole::kFbdSymbolGrid, std::move(grid));
  ProgramTransitions::Hooks pageFormat;
  pageFormat.close = [this] { m_pView->ClosePageFormat(); };
  add(TransitionRole::kPageFormat, std::move(pageFormat));
  add(TransitionRole::kPasswordSet, FrameDeviceDialogs::ClosesPasswordDialog(m_pPasswordDlg));
  add(TransitionRole::kToolWindows, m_pTools->TransitionHooks());
  ProgramTransitions::Hooks view;
  // A search for the relay its station lost ends with the station.
  view.release = [this](ProgramLeaveReason why) {
    ReleaseProgram();
    if (StationLeaves(why)) m_pController->EndRelinkSearch();
  };
  // The program shown (a station, a Read, the panel left): the diagram's keys work at once.
  view.shown = [this] { FocusViewWhenSettled(*m_pView); };
  // A run that takes the diagram's clicks (the simulator, the monitor) ends
  // the edit the mouse began: no wire half drawn is left on the running diagram.
  view.runMode = [this](const RunModeChange& change) {
    const auto running = [](const RunModeState& s) { return s.simulating || s.monitoring; };
    if (running(change.after) == running(change.before)) return;
    m_pView->Controller().EndGestures();
    m_pView->viewport()->update();
  };
  add(TransitionRole::kViewState, std::move(view));
  // A program that goes for good takes its Write's read offer with it.
  ProgramTransitions::Hooks written;
  written.release = [this](ProgramLeaveReason why) {
    CFBDProgram* p = m_pView->GetFbdProgram();
    if (p != nullptr && why != ProgramLeaveReason::kStationSwitch) FbdMonitorSwitch::ForgetProgram(*p);
  };
  add(TransitionRole::kViewState, std::move(written));
  // The device panel shows the program shown; it follows each run mode.
  ProgramTransitions::Hooks panel;
  // A program that leaves ends its panel's visit: shown again it starts on the
  // main screen, and the screens, lists and walks of this window are another's.
  panel.release = [this](ProgramLeaveReason) {
    const CFBDProgram* p = m_pView->GetFbdProgram();
    if (p != nullptr && p->m_nPanelMode != 0) m_pDevicePanel->EndVisit();
  };
  panel.runMode = [this](const RunModeChange& change) {
    // An address block read from one relay is no other relay's.
    if (change.before.linked != change.after.linked && m_pPanelActions) m_pPanelActions->m_bNetBlockFromRelay = false;
    FollowRunModeOnPanel();
  };
  m_transitionEntries.push_back(table->Add(TransitionRole::kDevicePanel, std::move(panel)));
}

bool CFBDFrame::DestroyWindow() {
  // An upload under way ends with the window; the program is free again.
  m_pRead->Cancel();
  // The window goes: a monitor ends as Stop ends it and a simulation stops,
  // so that the program is at rest and holds its configured values.
  if (const CFBDProgram* p = m_pView->GetFbdProgram(); p != nullptr && !m_bForgotten) {
    // The program stays in the project: a symbol typed in the grid is offered to it.
    ReleaseSymbolGrid([this](const std::string& question) { return AskYesNo(question); });
    if (p->m_bSimulating != 0) m_pSimCommands->ToggleSimulator();
    if (p->m_bMonitoring != 0) m_pMonitor->Toggle();
  }
  // A window on its way out takes no part in the steps.
  m_transitionEntries.clear();
  if (!m_bForgotten) {
    m_bForgotten = true;
    if (m_forget) m_forget();
  }
  hide();
  deleteLater();
  return true;
}

void CFBDFrame::closeEvent(QCloseEvent* event) {
  event->accept();
  DestroyWindow();
}

// --- FbdFrameControllerHost ----------------------------------------------------

// The frame's questions and messages go where the device link's go.
bool CFBDFrame::AskYesNo(const std::string& text) { return GetDeviceUiHost().AskYesNo(text); }

void CFBDFrame::ShowMessage(const std::string& text) { GetDeviceUiHost().ShowMessage(text); }

void CFBDFrame::ShowNotice(const std::string& text) { GetDeviceUiHost().ShowNotice(text); }

std::optional<PortChoice> CFBDFrame::RunPortDialog() {
  CFBDProgram* program = m_pView->GetFbdProgram();
  return program != nullptr ? m_dialogs.RunPortDialog(*program) : std::nullopt;
}

std::optional<int> CFBDFrame::FindStation(int lowest, int highest) {
  CFBDProgram* program = m_pView->GetFbdProgram();
  return program != nullptr ? m_dialogs.FindStation(*program, lowest, highest) : std::nullopt;
}

std::optional<PasswordEntry> CFBDFrame::EnterPassword(bool writeMode) {
  CFBDProgram* program = m_pView->GetFbdProgram();
  return program != nullptr ? m_dialogs.EnterPassword(*program, writeMode) : std::nullopt;
}

void CFBDFrame::OpenPasswordDialog(bool relayHasPassword) {
  CFBDProgram* program = m_pView->GetFbdProgram();
  if (program == nullptr) return;
  m_pPasswordDlg.reset();
  m_pPasswordDlg = m_dialogs.OpenPasswordDialog(*program, relayHasPassword, [this] { SetDocumentModified(); });
}

void CFBDFrame::OpenWebPasswordDialog() {
  if (CFBDProgram* program = m_pView->GetFbdProgram()) m_dialogs.OpenWebPasswordDialog(*program);
}

void CFBDFrame::SetDocumentModified() {
  if (m_setModified) m_setModified();
}

void CFBDFrame::SetBusyCursor(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void CFBDFrame::Repaint() { m_pView->viewport()->update(); }

void CFBDFrame::KeepAwake() {
  if (!m_pSleepInhibitor) m_pSleepInhibitor = std::make_unique<SleepInhibitor>();
  m_pSleepInhibitor->Hold();
}

std::optional<bool> CFBDFrame::RunModalTool(int id) {
  CFBDProgram* program = m_pView->GetFbdProgram();
  if (id == fbdframecmd::kAnalogSet && program != nullptr) return CAnalogSetDlg::Run(*program, this);
  if (id != fbdframecmd::kHmiText || program == nullptr || program->m_pCurrentModelType == nullptr) return std::nullopt;
  // Built without a parent, as a window of its own.
  CFBDHmiTextDlg dialog(*m_pView, *program->m_pCurrentModelType);
  dialog.SetAnalogSetHandler([this, program, &dialog] {
    if (CAnalogSetDlg::Run(*program, &dialog)) SetDocumentModified();
  });
  return dialog.exec() == QDialog::Accepted;
}

bool CFBDFrame::OpenToolWindow(int id) {
  if (id == fbdframecmd::kParameterList) {
    m_pView->OpenBlockList(false);
    return true;
  }
  if (id != fbdframecmd::kSymbol) return false;
  // Made anew each time, so that it lists the blocks as they are now.
  m_pSymbolGrid = std::make_unique<CSymbolGridDlg>(this);
  m_pSymbolGrid->Load(m_pView);
  m_pSymbolGrid->SetModifiedHandler([this] { SetDocumentModified(); });
  // OK, Cancel, Esc and the close box: Del, Cut and Copy act on the diagram's selection at once.
  KeysBackOnHide(*m_pSymbolGrid, *m_pView);
  const QSize dialog = m_pSymbolGrid->size();
  m_pSymbolGrid->move(mapToGlobal(QPoint(width() / 2 - dialog.width() / 2, height() / 2 - dialog.height() / 3)));
  m_pSymbolGrid->show();
  return true;
}

}  // namespace qm::gui
