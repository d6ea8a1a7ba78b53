/*
 * Wraps an FBD view in an MDI child window with tool bars and status panes, and passes commands
 * and states between them. Commands from the buttons and the main frame go to the view or its
 * controller, and the view's answers decide which buttons are enabled and ticked. Signals of the
 * view travel outwards to two hooks of the shell, which may be empty. OnActivateView ties the
 * frame to the view's current program and fills the panes, so it has to run when the view becomes
 * active.
 */
#include "FbdChildFrame.h"

#include "CFBDView.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdBlockStyles.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <core/model/FbdBlockTypes.h>
#include <core/platform/StringTable.h>
#include <gui/platform/PictureFactory.h>

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

namespace qm::gui {
namespace {

QString TableText(int id) { return QString::fromStdString(LoadString(id)); }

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

// Indexes into m_panes and m_paneLabels. Index 4 has no name here because this frame does not
// write that pane after BuildFurniture.
constexpr int kPaneVersion = 0;
constexpr int kPaneStatus = 1;
constexpr int kPaneOnline = 2;
constexpr int kPaneModel = 3;
constexpr int kPaneCapacity = 5;

}  // namespace

FbdChildFrame::FbdChildFrame(FbdEditController::ProgramSource source, QWidget* parent)
    : QMdiSubWindow(parent), m_pInner(new QMainWindow), m_pView(new CFBDView(std::move(source))) {
  // Closing the window leaves the frame and its view alive; deleting it is up to its owner.
  setAttribute(Qt::WA_DeleteOnClose, false);
  m_pView->SetFrameHost(this);
  // The inner window takes ownership of the view, and setWidget below makes the inner window a
  // child of this frame, so neither is deleted by hand.
  m_pInner->setCentralWidget(m_pView);
  setWidget(m_pInner);
  BuildFurniture();
  connect(m_pView, &CFBDView::documentModified, this, [this] {
    if (m_setModified) m_setModified();
  });
  // The frame's own buttons are brought up to date before the shell is told.
  connect(m_pView, &CFBDView::editStateChanged, this, [this] {
    UpdateToolButtons();
    if (m_onCommandState) m_onCommandState();
  });
}

// The view is deleted by the base class destructor, after this class's members are gone, so it
// must lose its pointer to the frame first.
FbdChildFrame::~FbdChildFrame() { m_pView->SetFrameHost(nullptr); }

void FbdChildFrame::BuildFurniture() {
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
  // SetStatusPane puts these prefixes before each new text. The initial texts below already
  // contain them, because they go straight into the labels; the third prefix is empty, so that
  // pane is replaced as a whole.
  m_paneLabels = {QStringLiteral("Ver:"),        QStringLiteral("Status:"), QString(),
                  QStringLiteral("Model:"),      TableText(64430),          TableText(64431)};
  const std::array<QString, kPaneCount> initial = {QStringLiteral("Ver: *.*"), QStringLiteral("Status: Stop"),
                                                   TableText(61590),          QStringLiteral("Model:"),
                                                   TableText(64430) + QStringLiteral("1"),
                                                   TableText(64431) + QStringLiteral("500")};
  QStatusBar* status = m_pInner->statusBar();
  for (std::size_t i = 0; i < m_panes.size(); ++i) {
    m_panes[i] = new QLabel(initial[i], status);
    m_panes[i]->setObjectName(QStringLiteral("fbdStatusPane%1").arg(i));
    status->addWidget(m_panes[i]);
  }
}

void FbdChildFrame::AddToolButton(QToolBar& bar, int command) {
  // Command 0 in a button list stands for a separator.
  if (command == 0) {
    bar.addSeparator();
    return;
  }
  QAction* action = nullptr;
  if (const FbdToolRule* rule = FbdCommandPolicy::ToolRule(command)) {
    // A block tool shows its block's picture.
    const FbdBlockType* type = FbdBlockTypes::Find(rule->type);
    // A type missing from the block table is captioned with its number. The length is passed
    // along, so the caption needs no terminating null.
    const QString caption = type != nullptr ? QString::fromLatin1(type->caption.data(), static_cast<qsizetype>(type->caption.size()))
                                            : QString::number(rule->type);
    const int picture = FbdBlockStyles::For(rule->type).pictures[0][0];
    // Picture 0 means there is none, and the button then shows its caption alone.
    action = picture != 0 ? bar.addAction(QIcon(PictureFactory::FbdPicture(picture)), caption) : bar.addAction(caption);
  } else {
    action = bar.addAction(TableText(SpecialCaption(command)));
  }
  action->setObjectName(QStringLiteral("cmd%1").arg(command));
  action->setCheckable(true);
  // A checkable action flips its own tick when clicked. The update after the command puts back the
  // state the view reports, for instance when the command did not select the tool.
  connect(action, &QAction::triggered, this, [this, command] {
    m_pView->OnCommand(command);
    UpdateToolButtons();
  });
  // A command may stand on several bars; each button gets its own entry and is updated separately.
  m_toolButtons.emplace_back(command, action);
}

QToolBar* FbdChildFrame::ToolBar(int bar) const noexcept {
  return bar >= 0 && bar < kBarCount ? m_toolBars[static_cast<std::size_t>(bar)] : nullptr;
}

QString FbdChildFrame::StatusPaneText(int pane) const {
  return pane >= 0 && pane < kPaneCount ? m_panes[static_cast<std::size_t>(pane)]->text() : QString();
}

void FbdChildFrame::UpdateToolButtons() {
  for (const auto& [command, action] : m_toolButtons) {
    // No answer from the view counts as disabled and not ticked.
    const std::optional<FbdCommandUi> ui = m_pView->UpdateCommand(command);
    action->setEnabled(ui && ui->enabled);
    action->setChecked(ui && ui->checked);
  }
}

void FbdChildFrame::OnActivateView() {
  // Has to come first, since everything below reads the program through the view.
  m_pView->RefreshProgramPointer();
  const CFBDProgram* program = m_pView->GetFbdProgram();
  // Without a program the bars and panes keep what they last showed.
  if (program == nullptr) return;
  // A program shown for the first time starts its undo history here and
  // tells this frame its free capacity after every recorded change.
  if (program != m_pOpened) {
    m_pView->OnInitialUpdate();
    m_pOpened = program;
    // The listener is handed to the program, so it holds a guarded pointer: once the frame is
    // destroyed the pointer is null and the call does nothing.
    QPointer<FbdChildFrame> self(this);
    m_pView->GetFbdProgram()->SetCapacityListener([self](const std::string& free) {
      if (self) self->SetStatusPane(kPaneCapacity, free);
    });
  }
  if (program->m_nPanelMode != 0) {
    for (int bar = 0; bar < kBarCount; ++bar) ShowBar(bar, false);
    // All bars are hidden now, so the record of shown palettes is cleared to agree with them.
    m_abPaletteShown = {};
  } else if (program->m_bMonitoring == 0) {
    // Only the editing bar comes back by itself; the palettes stay as they are. While monitoring
    // runs with panel mode 0, no bar is touched.
    ShowBar(kEditBar, true);
  }
  // The module version is shown only while linked; otherwise the pane reads as it does at the
  // start.
  SetStatusPane(kPaneVersion, program->m_bLinked != 0 ? program->m_strModuleVersion : std::string("*.*"));
  SetStatusPane(kPaneStatus, LoadString(program->m_bMonitoring != 0 || program->m_bSimulating != 0 ? 61697 : 61709));
  SetStatusPane(kPaneOnline, LoadString(program->m_bLinked != 0 ? 61592 : 61590));
  // Without a model type the pane keeps its previous text.
  if (program->m_pCurrentModelType) SetStatusPane(kPaneModel, program->m_pCurrentModelType->m_strName);
  // The listener reports only later changes, so the free capacity is worked out here on every
  // activation as the limit minus the blocks in use.
  SetStatusPane(kPaneCapacity,
                std::to_string(CFBDProgram::kFunctionBlockCapacity - program->CountFunctionBlocks()));
  UpdateToolButtons();
}

// --- ProgramFrame ---------------------------------------------------------------

int FbdChildFrame::ViewCommandOf(int id) noexcept {
  // Only these two ids differ between the main frame and the view; the others pass through
  // unchanged.
  switch (id) {
    case cmd::kDelete: return fbdcmd::kDelete;
    case cmd::kFind: return fbdcmd::kFind;
    default: return id;
  }
}

std::optional<CommandUi> FbdChildFrame::UpdateOwnCommand(int id) const {
  // The view is asked first, so the list below applies only to ids it does not answer for. An
  // empty result means this frame has no answer either.
  if (const std::optional<FbdCommandUi> ui = m_pView->UpdateCommand(ViewCommandOf(id))) {
    return CommandUi{ui->enabled, ui->checked};
  }
  // No transfer and no copy buffer yet: nothing for those to run.
  switch (id) {
    case cmd::kRead: case cmd::kWrite: case cmd::kCut: case cmd::kCopy: case cmd::kPaste:
      return CommandUi{false, false};
    default: return std::nullopt;
  }
}

bool FbdChildFrame::ExecuteCommand(int id) {
  switch (id) {
    // Undo and redo go straight to the controller instead of through OnCommand, so the buttons are
    // updated here afterwards.
    case cmd::kUndo: m_pView->Controller().OnUndo(); break;
    case cmd::kRedo: m_pView->Controller().OnRedo(); break;
    default: return m_pView->OnCommand(ViewCommandOf(id));
  }
  UpdateToolButtons();
  return true;
}

int FbdChildFrame::FbdUndoPosition() const {
  const CFBDProgram* program = m_pView->GetFbdProgram();
  // 0 tells the caller that there is nothing to undo, whatever the stored position is.
  return program != nullptr && program->CanUndo() ? program->m_nBlockUndoPos : 0;
}

int FbdChildFrame::FbdUndoSize() const {
  // Redo is offered while the position is below this.
  const CFBDProgram* program = m_pView->GetFbdProgram();
  // With position 3 and top 5 while both undo and redo are possible, the two getters give 3 and 5,
  // so redo is offered. When redo is not possible both give the same number, and it is not.
  return program != nullptr && program->CanRedo() ? program->m_nBlockUndoTop : FbdUndoPosition();
}

void FbdChildFrame::SetStatusPane(int pane, const std::string& text) {
  // A pane number out of range is ignored.
  if (pane < 0 || pane >= kPaneCount) return;
  m_panes[static_cast<std::size_t>(pane)]->setText(m_paneLabels[static_cast<std::size_t>(pane)] +
                                                   QString::fromStdString(text));
}

// --- FbdFrameHost ---------------------------------------------------------------

void FbdChildFrame::ShowBar(int bar, bool shown) {
  if (QToolBar* toolBar = ToolBar(bar)) toolBar->setVisible(shown);
}

bool FbdChildFrame::IsBarVisible(int bar) const {
  const QToolBar* toolBar = ToolBar(bar);
  // isHidden tests the bar's own state. isVisible would also be false while the frame around it is
  // not shown.
  return toolBar != nullptr && !toolBar->isHidden();
}

void FbdChildFrame::RecalcLayout() {
  UpdateToolButtons();
  m_pInner->updateGeometry();
}

}  // namespace qm::gui
