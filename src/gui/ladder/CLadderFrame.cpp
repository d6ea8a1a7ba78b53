#include "CLadderFrame.h"

#include "QtLadderElementEditor.h"

#include "CLADView.h"
#include "CCompareResultDlg.h"

#include <core/app/FrameCommandRules.h>
#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderEditController.h>
#include <core/ladder/LadderRowEdits.h>
#include <core/ladder/LadderUndo.h>
#include <core/ladder/LadderFrameTimers.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/ladder/HmiPageModel.h>
#include <core/platform/StringTable.h>
#include <core/device/DeviceUiHost.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <gui/device/CProgressDlg.h>
#include <gui/device/DeviceJobRunner.h>
#include <core/device/SinkTransferProgress.h>
#include <gui/device/FrameDeviceDialogs.h>
#include <gui/hmi/CLADHmiTextDlg.h>
#include <gui/platform/QtTimerHost.h>
#include <gui/platform/SleepInhibitor.h>
#include <gui/sim/CSimToolSet.h>
#include <gui/sim/CSimToolWindow.h>
#include <gui/tools/CContactSymbolDlg.h>
#include <gui/tools/CLadFindDlg.h>
#include <gui/tools/CReplaceDlg.h>
#include <gui/ui/CToolBarEx.h>
#include <gui/ui/StatusPane.h>
#include <gui/ui/UiText.h>
#include <gui/ui/ViewFocus.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace qm::gui {

namespace {

constexpr int kMsgOffline = 61590;
constexpr int kCursorToolText = 64308;

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CLadderFrame::CLadderFrame(LadderProgramSource source, QWidget* parent)
    : QMdiSubWindow(parent),
      m_pInner(new QMainWindow),
      m_pView(new CLADView(source)),
      m_pElementEditor(std::make_unique<QtLadderElementEditor>(m_pView)),
      m_pProgressDlg(std::make_unique<CProgressDlg>()),
      m_pTimers(new QtTimerHost(this)),
      m_dialogs(*this, nullptr) {
  m_pProgress = std::make_unique<SinkTransferProgress>(*m_pProgressDlg);
  // The end of a transfer leaves the keyboard with no window but this one's.
  KeysBackOnHide(*m_pProgressDlg, *m_pView);
  m_pController = std::make_unique<LadderFrameController>(source, *m_pTimers, static_cast<LadderFrameHost&>(*this));
  m_pTimers->SetTickHandler([this](int id) { m_pController->OnTimer(id); });
  m_pView->SetPanelDeviceActions(&m_pController->PanelActions());
  m_pTools = std::make_unique<CSimToolSet>(this);
  m_pTools->Attach(this);
  m_pTools->SetAnchor(
      m_pView, [view = m_pView] { return view->ProgramAreas(); }, [view = m_pView] { return view->ProgramStart(); },
      [view = m_pView] { return view->ServedAreas(); });
  m_pTools->SetRuleTimerArm([this](int id, int periodMs) {
    if (periodMs > 0) {
      m_pTimers->StartTimer(id, periodMs);
    } else {
      m_pTimers->StopTimer(id);
    }
  });
  setAttribute(Qt::WA_DeleteOnClose, false);
  m_pView->SetElementEditor(m_pElementEditor.get());
  CoilPageDialogs coilDialogs;
  coilDialogs.hmiTextEditor = [this](CLADProgram& program, const HmiEditorRequest& request) {
    LadHmiOpenRequest open;
    std::copy(request.display.begin(), request.display.end(), open.shown.begin());
    open.firstPage = request.firstPage;
    return RunHmiTextEditor(program, open);
  };
  coilDialogs.hmiTextEditorOpen = [this](const CLADProgram& program) { return HmiTextEditorOpens(program); };
  m_pElementEditor->SetCoilPageDialogs(std::move(coilDialogs));
  connect(m_pView, &CLADView::frameCommandRequested, this, &CLadderFrame::OnViewCommand);
  connect(m_pView, &CLADView::mainCommandRequested, this, &CLadderFrame::mainCommandRequested);
  connect(m_pView, &CLADView::documentModified, this, [this] {
    SetDocumentModified();
    OnEditStateChanged();
  });
  connect(m_pView, &CLADView::editStateChanged, this, &CLadderFrame::OnEditStateChanged);
  // The panel's temporary screens stop the blink and restart it afterwards.
  connect(m_pView, &CLADView::panelBlinkWanted, this, [this](int periodMs) {
    if (periodMs > 0) {
      m_pTimers->StartTimer(FrameTimer::kBlink, periodMs);
    } else {
      m_pTimers->StopTimer(FrameTimer::kBlink);
    }
  });
  m_pInner->setCentralWidget(m_pView);
  setWidget(m_pInner);
  BuildFurniture();
}

CLadderFrame::~CLadderFrame() {
  // The controller ends a running monitor and simulation before the timers
  // and windows go.
  m_pView->SetPanelDeviceActions(nullptr);
  m_pController.reset();
  m_pTools->Attach(nullptr);
  m_pTools.reset();
  m_pView->SetElementEditor(nullptr);
}

void CLadderFrame::BuildFurniture() {
  auto* tools = new QActionGroup(this);
  tools->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  for (std::size_t i = 0; i < m_toolBars.size(); ++i) {
    // The user may tear a bar off into a palette that cannot be closed by accident.
    auto* bar = new CToolBarEx(QString(), m_pInner);
    bar->setObjectName(QStringLiteral("ladderToolBar%1").arg(i));
    bar->setMovable(true);
    bar->setFloatable(true);
    m_pInner->addToolBar(Qt::BottomToolBarArea, bar);
    m_toolBars[i] = bar;
    if (i == 0) {
      m_pCursorTool = bar->addAction(TableText(kCursorToolText));
      m_pCursorTool->setObjectName(QStringLiteral("cursorTool"));
      m_pCursorTool->setCheckable(true);
      m_pCursorTool->setChecked(true);
      m_pCursorTool->setActionGroup(tools);
      connect(m_pCursorTool, &QAction::triggered, this, [this] {
        m_pView->Controller().Disarm();
        OnEditStateChanged();
      });
    }
    for (const ToolBarButton& button : ToolBarButtons(static_cast<int>(i))) AddToolButton(*bar, button);
  }
  // The view switch leads the bar: the element tools that the panel hides
  // would move it, and a second click would land on one of them.
  m_pShowPanel = new QAction(QStringLiteral("Panel"), m_toolBars[0]);
  m_pShowLadder = new QAction(QStringLiteral("Ladder"), m_toolBars[0]);
  m_toolBars[0]->insertActions(m_pCursorTool, {m_pShowPanel, m_pShowLadder});
  m_toolBars[0]->insertSeparator(m_pCursorTool);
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
    // Each pane keeps the room of its initial text with a space either side.
    m_panes[i] = StatusPane::AddTo(*bar, initial[i], QStringLiteral(" %1 ").arg(initial[i]));
    m_panes[i]->setObjectName(QStringLiteral("statusPane%1").arg(i));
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

void CLadderFrame::SetDialogRunner(DialogRunner runner) {
  // The view's element, comment and title dialogs run the same way.
  m_pElementEditor->SetDialogRunner(runner);
  m_dialogs.SetDialogRunner(std::move(runner));
}

void CLadderFrame::SetDocumentHooks(std::function<bool()> isModified, std::function<bool()> save,
                                    std::function<void()> setModified) {
  m_isModified = std::move(isModified);
  m_save = std::move(save);
  m_setModified = std::move(setModified);
}

bool CLadderFrame::ExecuteCommand(int id) {
  LadderFrameController& c = *m_pController;
  LadderDeviceCommands& d = c.DeviceCommands();
  if (FrameCommandRules::IsToolWindow(id)) {
    m_pTools->ToggleToolWindow(id);
    return true;
  }
  switch (id) {
    case cmd::kUndo: m_pView->OnUndo(); return true;
    case cmd::kCut: m_pView->OnCommand(LadderCmd::Cut); return true;
    case cmd::kCopy: m_pView->OnCommand(LadderCmd::Copy); return true;
    case cmd::kPaste: m_pView->OnCommand(LadderCmd::Paste); return true;
    case cmd::kDelete:
      // Only a marked range: without one the view's command would arm the delete tool.
      if (m_pView->UpdateCommand(LadderCmd::Cut).enabled) m_pView->OnCommand(LadderCmd::DeleteRows);
      return true;
    case cmd::kRedo: m_pView->OnRedo(); return true;
    case cmd::kClearComments: OnClearComments(); return true;
    case cmd::kFind: OnFind(); return true;
    case cmd::kReplace: OnReplace(); return true;
    case cmd::kSymbol: OnSymbol(); return true;
    case cmd::kHmiText:
      if (CLADProgram* program = m_pView->GetLadderProgram()) RunHmiTextEditor(*program, LadHmiOpenRequest::OfProgram(*program));
      return true;
    case LadderPanelSwitch::kShowPanel: c.PanelSwitch().ShowPanel(); OnEditStateChanged(); return true;
    case LadderPanelSwitch::kShowLadder: c.PanelSwitch().ShowLadder(); OnEditStateChanged(); return true;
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
    case cmd::kIapEnter: d.OnApiEnter(); return true;
    case cmd::kIapCancel: d.OnApiCancel(); return true;
    case kWebPassword: d.OnWebPassword(); return true;
    case cmd::kSaveKeepModified: return true;  // Save does nothing while a ladder window is active
    case LadderCmd::PrintTitle:
    case LadderCmd::NqOutputSet:
    case LadderCmd::AnalogOutputSet:
    case LadderCmd::DataRegisterSet:
    case LadderCmd::Simulator:
    case LadderCmd::Quit:
    case LadderCmd::Pause:
    case LadderCmd::Power: m_pView->OnCommand(id); return true;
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
  if (ToolOfCommand(button.command)) {
    // The armed tool shows pressed; the cursor button shares its group.
    action->setCheckable(true);
    action->setActionGroup(m_pCursorTool->actionGroup());
  }
  connect(action, &QAction::triggered, this, [this, id = button.command] {
    m_pView->OnCommand(id);
    UpdateToolButtons();
  });
  m_toolButtons.emplace_back(button.command, action);
}

void CLadderFrame::UpdateToolButtons() {
  const int armed = m_pView->Controller().Tool();
  for (const auto& [id, action] : m_toolButtons) {
    action->setEnabled(m_pView->UpdateCommand(id).enabled);
    if (action->isCheckable()) action->setChecked(ToolOfCommand(id) == armed);
  }
  if (armed <= 0) m_pCursorTool->setChecked(true);
}

void CLadderFrame::OnEditStateChanged() {
  // The main window's commands follow too, whichever button made the change.
  if (m_pController) UpdatePanelActions();
  UpdateToolButtons();
  if (m_onCommandState) m_onCommandState();
}

void CLadderFrame::SetLadderToolBarsShown(bool shown) {
  m_bToolBarsShown = shown;
  const bool panel = m_pController->PanelSwitch().IsPanelShown();
  for (QToolBar* bar : m_toolBars) bar->setVisible(shown && !panel);
  // The switch back from the panel stays reachable.
  if (panel) m_toolBars[0]->setVisible(true);
}

CursorMarks* CLadderFrame::ViewCursorMarks() { return &m_pView->ViewState().m_Marks.array(); }

void CLadderFrame::AfterLayoutChange() {
  // The places Find All listed and the last compare's differences name cells
  // of the layout before: another layout has its coils in another column.
  if (m_pFindDlg) m_pFindDlg->ForgetPlaces();
  if (m_pCompareDlg != nullptr) m_pCompareDlg->hide();
  LadderEditController& edit = m_pView->Controller();
  edit.KeepCursorShown();
  edit.RecountUsedElements();
  edit.PushLadderUndo();
  m_pView->viewport()->update();
  OnEditStateChanged();
}

std::optional<CommandUi> CLadderFrame::UpdateOwnCommand(int id) const {
  switch (id) {
    case cmd::kFind:
    case cmd::kReplace:
    case cmd::kSymbol:
      // The shell's rules hold while a ladder program is shown.
      if (ActiveLadderView() == nullptr) return CommandUi{false, false};
      return std::nullopt;
    case cmd::kCut:
    case cmd::kCopy:
    case cmd::kDelete: return CommandUi{m_pView->UpdateCommand(LadderCmd::Cut).enabled, false};
    case cmd::kPaste: return CommandUi{m_pView->UpdateCommand(LadderCmd::Paste).enabled, false};
    case LadderCmd::NqOutputSet:
    case LadderCmd::AnalogOutputSet:
    case LadderCmd::DataRegisterSet: return CommandUi{m_pView->UpdateCommand(id).enabled, false};
    // The view's commands that the main window's menus and program bar carry.
    case LadderCmd::PrintTitle:
    case LadderCmd::Simulator:
    case LadderCmd::Pause:
    case LadderCmd::Power: {
      const LadderCommandState state = m_pView->UpdateCommand(id);
      return CommandUi{state.enabled, state.checked};
    }
    case LadderCmd::Quit: {
      // On the program bar it follows the menu's Quit: only something running can be quit.
      const CLADProgram* program = m_pView->GetLadderProgram();
      return CommandUi{program != nullptr && (program->m_bSimulating != 0 || program->m_bMonitoring != 0), false};
    }
    case LadderPanelSwitch::kShowPanel: {
      // Asked on the way out too, after the controller has gone.
      if (!m_pController) return CommandUi{false, false};
      const CLADProgram* program = m_pView->GetLadderProgram();
      return CommandUi{program != nullptr, m_pController->PanelSwitch().IsPanelShown()};
    }
    default: return std::nullopt;
  }
}

bool CLadderFrame::ViewSwitch(int id) const {
  switch (id) {
    case cmd::kViewIo: return m_pView->IsShowingIO();
    case cmd::kViewFunction: return m_pView->IsShowingFunction();
    case cmd::kViewCapacity: return m_pView->IsShowingCapacity();
    default: return true;
  }
}

void CLadderFrame::SetViewSwitch(int id, bool on) {
  switch (id) {
    case cmd::kViewIo: m_pView->SetShowIO(on); break;
    case cmd::kViewFunction: m_pView->SetShowFunction(on); break;
    case cmd::kViewCapacity: m_pView->SetShowCapacity(on); break;
    default: break;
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

void CLadderFrame::KeysBackOnClose(QDialog& window) { KeysBackOnHide(window, *m_pView); }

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
    KeysBackOnClose(*m_pFindDlg);
  }
  ShowCentred(*m_pFindDlg);
}

void CLadderFrame::OnReplace() {
  if (!m_pReplaceDlg) {
    m_pReplaceDlg = std::make_unique<CReplaceDlg>([this] { return ActiveLadderView(); }, this);
    m_pReplaceDlg->SetDialogRunner([this](QDialog& dialog) { return RunDialog(dialog); });
    m_pReplaceDlg->SetModifiedHandler([this] { OnAidModified(); });
    KeysBackOnClose(*m_pReplaceDlg);
  }
  ShowCentred(*m_pReplaceDlg);
}

void CLadderFrame::ReleaseProgram() {
  // The symbol tables hold the program and its note table: they close.
  for (CContactSymbolDlg* table : {m_pSymbolDlg.get(), m_pView->SymbolDialog()}) {
    if (table != nullptr) table->Release();
  }
  // Rows marked there would be cut or deleted in the program shown next.
  m_pView->Controller().ForgetMarks();
}

void CLadderFrame::ProgramLeaving() { LeaveProgram(ProgramLeaveReason::kRead); }

void CLadderFrame::OnTransitionsAttached() {
  m_transitionEntries.clear();
  ProgramTransitions* table = Transitions();
  if (table == nullptr) return;
  ProgramTransitions::Hooks symbols;
  // What was typed in a table is offered to its program before it goes.
  symbols.apply = [this](ProgramLeaveReason why) {
    const auto ask = TypedEditsQuestion(why, [this](const std::string& question) { return AskYesNo(question); });
    for (CContactSymbolDlg* dialog : {m_pSymbolDlg.get(), m_pView->SymbolDialog()}) {
      if (dialog != nullptr) dialog->Release(ask);
    }
  };
  symbols.close = [this] { ReleaseProgram(); };
  m_transitionEntries.push_back(table->Add(TransitionRole::kLadderSymbolTable, std::move(symbols)));
  // Find and Replace act on the view shown whenever they run; only the
  // places Find All listed belong to the program that goes.
  ProgramTransitions::Hooks find;
  find.release = [this](ProgramLeaveReason) {
    if (m_pFindDlg) m_pFindDlg->ForgetPlaces();
  };
  // An open Replace window acts only while the program takes edits.
  find.runMode = [this](const RunModeChange&) {
    if (m_pReplaceDlg) m_pReplaceDlg->UpdateButtons();
  };
  m_transitionEntries.push_back(table->Add(TransitionRole::kFindReplace, std::move(find)));
  m_transitionEntries.push_back(table->Add(TransitionRole::kToolWindows, m_pTools->TransitionHooks()));
  // The panel shows the program shown; it follows each run mode with the
  // frame's timers (its cursor's blink among them).
  ProgramTransitions::Hooks panel;
  panel.runMode = [this, timers = m_pTimers](const RunModeChange& change) {
    // An address block read from one relay is no other relay's.
    if (m_pController && change.before.linked != change.after.linked) {
      m_pController->PanelActions().m_bNetBlockFromRelay = false;
    }
    FollowRunModeOnPanel(*timers);
  };
  m_transitionEntries.push_back(table->Add(TransitionRole::kDevicePanel, std::move(panel)));
  m_transitionEntries.push_back(
      table->Add(TransitionRole::kPasswordSet, FrameDeviceDialogs::ClosesPasswordDialog(m_pPasswordDlg)));
  // Its lines and marks are those of the compare just made, of this program only.
  ProgramTransitions::Hooks compare;
  compare.close = [this] {
    if (m_pCompareDlg != nullptr) m_pCompareDlg->hide();
  };
  m_transitionEntries.push_back(table->Add(TransitionRole::kCompareResult, std::move(compare)));
  // Last: whatever still holds the program lets go of it; a search for the
  // relay its station lost ends with the station.
  ProgramTransitions::Hooks view;
  view.release = [this](ProgramLeaveReason why) {
    ReleaseProgram();
    if (StationLeaves(why)) m_pController->EndRelinkSearch();
  };
  // The program shown (a station, a Read, the panel left): the ladder's keys work at once.
  view.shown = [this] { FocusViewWhenSettled(*m_pView); };
  // A running program takes no edits: the tool armed before goes with the
  // edit begun, and its button shows the cursor again.
  view.runMode = [this](const RunModeChange&) {
    m_pView->Controller().FollowRunMode();
    UpdateToolButtons();
  };
  m_transitionEntries.push_back(table->Add(TransitionRole::kViewState, std::move(view)));
}

void CLadderFrame::OnSymbol() {
  if (!m_pSymbolDlg) {
    m_pSymbolDlg = std::make_unique<CContactSymbolDlg>(this);
    m_pSymbolDlg->SetLadderActiveTest([this] { return ActiveLadderView() != nullptr; });
    m_pSymbolDlg->SetModifiedHandler([this] { OnAidModified(); });
    KeysBackOnClose(*m_pSymbolDlg);
  }
  // Program and view are taken at every opening: the station may have changed.
  m_pSymbolDlg->Open(m_pView->GetLadderProgram(), m_pView, NoteKind::I);
}

bool CLadderFrame::HmiTextEditorOpens(const CLADProgram& program) {
  const CommandState state = CommandState::Of(&program, true, true);
  return FrameCommandRules::Update(cmd::kHmiText, state).enabled.value_or(true);
}

bool CLadderFrame::RunHmiTextEditor(CLADProgram& program, const LadHmiOpenRequest& request) {
  // The menu's rule on every way in: an H element's page opens it too, and
  // a monitored program takes no edits of its pages.
  if (!HmiTextEditorOpens(program)) return false;
  // Built without a parent, as a window of its own.
  CLADHmiTextDlg dialog(program, LoadString(StringTable::kEditionWordId), request);
  dialog.SetAnalogSetHandler([this] { emit mainCommandRequested(cmd::kAnalogSet); });
  dialog.SetAppliedHandler([this] {
    m_pView->Controller().PushLadderUndo();
    SetDocumentModified();
    m_pView->viewport()->update();
    OnEditStateChanged();
  });
  return RunDialog(dialog);
}

void CLadderFrame::OnViewCommand(int id) {
  switch (id) {
    case LadderCmd::Simulator: ExecuteCommand(cmd::kSimulator); break;
    case LadderCmd::Run: ExecuteCommand(cmd::kRun); break;
    case LadderCmd::Stop: ExecuteCommand(cmd::kStop); break;
    case LadderCmd::Quit: ExecuteCommand(cmd::kQuit); break;
    case LadderCmd::Pause: ExecuteCommand(cmd::kPause); break;
    case LadderCmd::Monitor: ExecuteCommand(cmd::kMonitor); break;
    case LadderCmd::Power:
      // Power off ends the simulation.
      if (const CLADProgram* program = m_pView->GetLadderProgram(); program != nullptr && program->m_bSimulating != 0)
        ExecuteCommand(cmd::kSimulator);
      break;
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

void CLadderFrame::OnProgramShown() {
  CLADProgram* program = m_pView->GetLadderProgram();
  if (program != nullptr) {
    LadderUndo::PushFirst(*program, *ViewCursorMarks());
    TakeRunModeOf(*program);
  }
  // The view's extent, origin and tool bars follow the program shown: a
  // station left in panel mode shows its relay again, on the main screen.
  const bool panel = program != nullptr && program->m_nPanelMode != 0;
  if (panel) {
    LadderPanelSwitch::EndVisit(*program);  // a new visit of the station's panel
    LayoutPanel();
    RenderPanelMainScreen();
    m_pTimers->StartTimer(FrameTimer::kBlink, FrameTimer::kBlinkFastMs);
  } else {
    m_pTimers->StopTimer(FrameTimer::kBlink);
  }
  ShowPanelView(panel);
  UpdatePanelActions();
  m_pController->FollowProgramShown();
  RefreshStatusBar();
}

// --- LadderFrameHost -----------------------------------------------------------------

// The frame's questions and messages go where the device link's go: the
// application's yes/no dialog and message box.
bool CLadderFrame::AskYesNo(const std::string& text) { return GetDeviceUiHost().AskYesNo(text); }

void CLadderFrame::ShowMessage(const std::string& text) { GetDeviceUiHost().ShowMessage(text); }

void CLadderFrame::ShowNotice(const std::string& text) { GetDeviceUiHost().ShowNotice(text); }

bool CLadderFrame::RunDialog(QDialog& dialog) { return m_dialogs.Run(dialog); }

void CLadderFrame::OpenWebPasswordDialog() {
  if (CLADProgram* program = m_pView->GetLadderProgram()) m_dialogs.OpenWebPasswordDialog(*program);
}

std::optional<PortChoice> CLadderFrame::RunPortDialog() {
  CLADProgram* program = m_pView->GetLadderProgram();
  return program != nullptr ? m_dialogs.RunPortDialog(*program) : std::nullopt;
}

std::optional<int> CLadderFrame::FindStation(int lowest, int highest) {
  CLADProgram* program = m_pView->GetLadderProgram();
  return program != nullptr ? m_dialogs.FindStation(*program, lowest, highest) : std::nullopt;
}

std::optional<PasswordEntry> CLadderFrame::EnterPassword(bool writeMode) {
  CLADProgram* program = m_pView->GetLadderProgram();
  return program != nullptr ? m_dialogs.EnterPassword(*program, writeMode) : std::nullopt;
}

void CLadderFrame::ShowCompareResult(const std::vector<CompareDifference>& differences) {
  if (m_pCompareDlg == nullptr) {
    m_pCompareDlg = new CCompareResultDlg(this);
    m_pCompareDlg->SetMarkHandler(
        [this](const CompareResultModel::Mark& mark) { ShowCompareMark(mark.line, mark.markColumn); });
  }
  m_pCompareDlg->SetDifferences(differences);
  // Centred over the main window.
  const QRect main = window()->frameGeometry();
  m_pCompareDlg->move(main.center() - m_pCompareDlg->rect().center());
  m_pCompareDlg->show();
  m_pCompareDlg->raise();
}

void CLadderFrame::ShowCompareMark(int line, int markColumn) {
  if (m_pView->GetLadderProgram() == nullptr) return;
  m_pView->ViewState().SetSingleMark({markColumn, line});
  m_pView->Controller().ScrollLineIntoView(line);
  m_pView->viewport()->update();
}

void CLadderFrame::OpenPasswordDialog(bool relayHasPassword) {
  CLADProgram* program = m_pView->GetLadderProgram();
  if (program == nullptr) return;
  m_pPasswordDlg.reset();
  m_pPasswordDlg = m_dialogs.OpenPasswordDialog(*program, relayHasPassword, [this] { SetDocumentModified(); });
}

void CLadderFrame::Repaint() { m_pView->viewport()->update(); }

bool CLadderFrame::IsDocumentModified() { return m_isModified && m_isModified(); }

bool CLadderFrame::SaveDocument() { return m_save && m_save(); }

void CLadderFrame::SetDocumentModified() {
  // Every edit of the program passes here: the places Find All listed may
  // name cells that moved or changed, so they go as with a new layout.
  if (m_pFindDlg) m_pFindDlg->ForgetPlaces();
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

int CLadderFrame::RunDeviceJob(const DeviceJob::Work& work) {
  DeviceJobRunner runner;
  CProgressDlg& dialog = *m_pProgressDlg;
  connect(&runner, &DeviceJobRunner::progressed, &dialog, [&dialog](int position, int range) {
    if (range <= 0) return;
    if (!dialog.IsShown()) dialog.BeginStep(std::string(), range);
    dialog.SetPosition(position);
  });
  // The key that asked goes on with the program and its window once the
  // relay answered: the menus take no command meanwhile (the shell asks AnyWaiting).
  connect(&runner, &DeviceJobRunner::waitingChanged, this, [this] {
    if (m_onCommandState) m_onCommandState();
  });
  const int result = runner.RunAndWait(work);
  dialog.Hide();
  return result;
}

// --- tool windows ---------------------------------------------------------------------

bool CLadderFrame::HasToolWindow(int toolId) const { return m_pTools->HasToolWindow(toolId); }

bool CLadderFrame::IsToolWindowVisible(int toolId) const { return m_pTools->IsToolWindowVisible(toolId); }

void CLadderFrame::ShowToolWindow(int toolId) { m_pTools->ShowToolWindow(toolId); }

void CLadderFrame::HideToolWindow(int toolId) { m_pTools->HideToolWindow(toolId); }

void CLadderFrame::CloseToolWindow(int toolId) { m_pTools->CloseToolWindow(toolId); }

void CLadderFrame::FocusFrame() { m_pView->setFocus(); }

void CLadderFrame::ShowPanelView(bool panel) {
  for (QToolBar* bar : m_toolBars) bar->setVisible(!panel && m_bToolBarsShown);
  for (const auto& [id, action] : m_toolButtons) action->setVisible(!panel);
  m_pCursorTool->setVisible(!panel);
  // The switch back stays reachable while the panel is shown.
  if (panel) m_toolBars[0]->setVisible(true);
  // The clock shortcut and the alternate key mode belong to the visit that
  // set them, and to its station: kept, the next visit's first ESC would do
  // nothing visible.
  m_pView->Keypad().m_bClockShortcut = 0;
  m_pView->Keypad().m_bAltKeyMode = 0;
  // So does Ctrl's hold of the key inputs, which lets them go as Ctrl's release does.
  m_pView->Keypad().OnPanelControlKey(false);
  m_pView->OnInitialUpdate();
}

void CLadderFrame::LayoutPanel() { m_pView->LayoutSimulatorPanel(); }

void CLadderFrame::RenderPanelMainScreen() { m_pView->RenderLcdMainScreen(); }

void CLadderFrame::ShowPanelMainMenu() { m_pView->ShowMainMenu(); }

void CLadderFrame::PressPanelEsc() { m_pView->Keypad().OnPanelKeyEsc(); }

void CLadderFrame::RunModeChanged() {
  // The one step every switch of the run mode passes through: the windows
  // bound to the program and the panel follow in the frame's table of participants.
  if (!StepRunMode(m_pView->GetLadderProgram())) FollowRunModeOnPanel(*m_pTimers);  // outside the shell: only its panel
}

void CLadderFrame::FollowRunModeOnPanel(TimerHost& timers) {
  if (CLADProgram* p = m_pView->GetLadderProgram(); p != nullptr) {
    LadderPanelSwitch::FollowRunMode(*p, timers, *this);
  }
}

void CLadderFrame::TogglePanelBlink() { m_pView->Panel().ToggleBlink(); }

void CLadderFrame::UpdateLcdLadder() { m_pView->UpdateLcdLadder(); }

void CLadderFrame::FollowHmiCoils() {
  if (CLADProgram* p = m_pView->GetLadderProgram(); p != nullptr) m_pView->Panel().FollowHmiCoils(*p);
}

void CLadderFrame::ShowNextHmiPage(int from, int direction) {
  CLADProgram* p = m_pView->GetLadderProgram();
  // Only over the main screen: a menu or a password prompt stays.
  if (p == nullptr || p->m_nPanelMode == 0 || p->m_nPanelLevel != 1 || p->m_nPasswordEntry != 0) return;
  m_pView->Panel().ShowNextHmiPage(*p, from, direction);
  m_pView->viewport()->update();
}

void CLadderFrame::AfterProgramRead(bool layoutChanged) {
  // Another layout has another grid origin and extent.
  if (layoutChanged) m_pView->OnInitialUpdate();
  AfterLayoutChange();
}

void CLadderFrame::ReopenLcdLadder() { m_pView->ReopenLcdLadder(); }

void CLadderFrame::RefreshTools() { m_pTools->RefreshTools(); }

void CLadderFrame::KeepAwake() {
  if (!m_pSleepInhibitor) m_pSleepInhibitor = std::make_unique<SleepInhibitor>();
  m_pSleepInhibitor->Hold();
}

void CLadderFrame::EvaluateRules(const ScanInputs& before) { m_pTools->EvaluateRules(before); }

bool CLadderFrame::OnRuleTimer(int id) { return m_pTools->OnRuleTimer(id); }

// --- SimToolTarget ---------------------------------------------------------------------

CLADProgram* CLadderFrame::ActiveProgram() { return m_pView->GetLadderProgram(); }

bool CLadderFrame::ForceOperand(std::string_view operand, bool on) {
  return m_pController->DeviceCommands().WriteCoil(operand, on);
}

void CLadderFrame::AwaitMonitorStates() { m_pController->AwaitMonitorStates(); }

void CLadderFrame::OnStatesChanged() {
  m_pController->OnStatesChanged();
  m_pView->viewport()->update();
}

}  // namespace qm::gui
