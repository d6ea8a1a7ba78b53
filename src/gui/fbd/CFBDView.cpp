#include "CFBDView.h"

#include <core/app/RunModeRule.h>
#include <core/fbd/FbdPanelSide.h>
#include <core/fbd/FbdViewGeometry.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/StringTable.h>
#include <core/platform/SystemClock.h>
#include <core/platform/TextCodec.h>
#include <gui/platform/PictureFactory.h>
#include <gui/platform/QtDrawContext.h>
#include <gui/tools/CBlockListDlg.h>
#include <gui/tools/CFbdFindDlg.h>
#include <gui/ui/ViewFocus.h>
#include <gui/ui/CPageFormatDlg.h>
#include <gui/ui/UiText.h>
#include "CCommentDlg.h"
#include "ParamDialog.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace qm::gui {
namespace {

Size SizeOf(const QSize& s) { return {s.width(), s.height()}; }

}  // namespace

CFBDView::CFBDView(ProgramSource source, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_pController(std::make_unique<FbdEditController>(std::move(source), static_cast<FbdEditHost&>(*this))) {
  setObjectName(QStringLiteral("fbdView"));
  viewport()->setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // The view's tips (the wiring's "Circle Line", "Incompatible Connectors")
  // are yellow whatever the style's tooltip colours.
  setStyleSheet(QStringLiteral("QToolTip { background-color: rgb(255, 255, 0); color: black; border: 1px solid black; }"));
  CreateAccelerators();
}

CFBDView::~CFBDView() = default;

CFBDProgram* CFBDView::GetFbdProgram() const { return m_pController->GetFbdProgram(); }

bool CFBDView::InPanelMode() const { return m_pProgram != nullptr && m_pProgram->m_nPanelMode != 0; }

void CFBDView::OnInitialUpdate() {
  RefreshProgramPointer();
  UpdateScrollBars();
  m_pController->OnInitialUpdate();
}

bool CFBDView::OnCommand(int id) {
  RefreshProgramPointer();
  if (id == kPrintCommand) {
    OnFilePrint();
    return true;
  }
  // A command the run mode refuses does nothing, as its disabled button shows.
  if (!RunModeAllows(id)) return m_pController->UpdateCommand(id).has_value();
  const bool handled = m_pController->OnCommand(id);
  if (handled) emit editStateChanged();
  return handled;
}

std::optional<FbdCommandUi> CFBDView::UpdateCommand(int id) const {
  std::optional<FbdCommandUi> ui = m_pController->UpdateCommand(id);
  if (ui && !RunModeAllows(id)) ui->enabled = false;
  return ui;
}

bool CFBDView::RunModeAllows(int id) const {
  const CFBDProgram* program = GetFbdProgram();
  return program == nullptr || RunModeRule::AllowsInFbdView(id, RunModeOf(*program));
}

QPoint CFBDView::ScrollPosition() const { return {horizontalScrollBar()->value(), verticalScrollBar()->value()}; }

void CFBDView::ScrollTo(const QPoint& position) {
  UpdateScrollBars();  // the ranges of the current zoom
  horizontalScrollBar()->setValue(position.x());
  verticalScrollBar()->setValue(position.y());
  viewport()->update();
}

Point CFBDView::ToPage(const QPoint& p) const {
  const CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return {};
  const QPoint scroll = ScrollPosition();
  return FbdViewGeometry::ForProgram(*program, SizeOf(viewport()->size()), {scroll.x(), scroll.y()})
      .ToPage({p.x(), p.y()});
}

QPoint CFBDView::ToViewport(Point page) const {
  const CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return {};
  const QPoint scroll = ScrollPosition();
  const Point p =
      FbdViewGeometry::ForProgram(*program, SizeOf(viewport()->size()), {scroll.x(), scroll.y()}).ToClient(page);
  return {p.x, p.y};
}

void CFBDView::UpdateScrollBars() {
  const CFBDProgram* program = GetFbdProgram();
  const bool panel = program != nullptr && program->m_nPanelMode != 0;
  // The panel scrolls over its own extent, the diagram over its pages at the zoom.
  Size whole;
  if (panel) {
    whole = m_pPanel != nullptr ? m_pPanel->PanelExtent() : Size{};
  } else if (program != nullptr) {
    whole = FbdViewGeometry::ScrollSizeOf(program->m_fViewZoom, program->m_nPageColumns, program->m_nPageRows);
  }
  const QSize client = viewport()->size();
  const QPoint current = ScrollPosition();  // before the new ranges clamp it
  horizontalScrollBar()->setRange(0, std::max(0, whole.width - client.width()));
  verticalScrollBar()->setRange(0, std::max(0, whole.height - client.height()));
  horizontalScrollBar()->setPageStep(std::max(1, client.width()));
  verticalScrollBar()->setPageStep(std::max(1, client.height()));
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  if (const std::optional<Point> origin = m_origin.Follow(program, panel, {current.x(), current.y()})) {
    horizontalScrollBar()->setValue(origin->x);
    verticalScrollBar()->setValue(origin->y);
  }
}

void CFBDView::PanelLaidOut() {
  UpdateScrollBars();  // over the panel's extent, or the diagram's again
  // A panel just shown starts with its relay in view.
  if (m_pPanel == nullptr) return;
  if (const std::optional<Point> start = m_origin.PanelLaidOut(m_pPanel->Geometry(), SizeOf(viewport()->size())))
    ScrollTo(QPoint(start->x, start->y));
}

QPoint CFBDView::PanelToViewport(Point panel) const { return QPoint(panel.x, panel.y) - ScrollPosition(); }

std::vector<QRect> CFBDView::ProgramAreas() const {
  const CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return {};
  std::vector<QRect> shown;
  if (program->m_nPanelMode != 0) {
    // On a panel the relay is what the tools serve, not the empty canvas round it.
    if (m_pPanel == nullptr) return shown;
    for (const Rect& r : m_pPanel->Geometry().RelayAreas()) {
      shown.emplace_back(viewport()->mapToGlobal(PanelToViewport({r.left, r.top})), QSize(r.width(), r.height()));
    }
    return shown;
  }
  // Each block with its name, its values and its parameters: the empty canvas
  // between them is room for the tools, the blocks (the outputs among them) are not.
  const QRect visible = viewport()->rect();
  for (const auto& block : program->m_Blocks.m_aItems) {
    const Rect r = block->DrawnRect();
    const QRect area = QRect(ToViewport({r.left, r.top}), ToViewport({r.right, r.bottom})).intersected(visible);
    if (!area.isEmpty()) shown.emplace_back(viewport()->mapToGlobal(area.topLeft()), area.size());
  }
  return shown;
}

std::vector<QRect> CFBDView::ProgramStart() const {
  std::vector<QRect> areas = ProgramAreas();
  const CFBDProgram* program = GetFbdProgram();
  if (program == nullptr || program->m_nPanelMode != 0 || areas.empty()) return areas;
  // About four inputs down and two block columns across from the diagram's top left.
  constexpr QSize kStart(480, 360);
  QRect all;
  for (const QRect& area : areas) all |= area;
  all.setSize(all.size().boundedTo(kStart));
  return {all};
}

Point CFBDView::PanelPoint(const QMouseEvent& event) const {
  const QPoint at = event.position().toPoint() + ScrollPosition();
  return {at.x(), at.y()};
}

void CFBDView::scrollContentsBy(int /*dx*/, int /*dy*/) {
  // The diagram and the panel are painted anew around the new origin.
  viewport()->update();
}

// --- painting -------------------------------------------------------------------

void CFBDView::paintEvent(QPaintEvent* event) {
  RefreshProgramPointer();
  QPainter painter(viewport());
  if (m_pProgram == nullptr) {
    painter.fillRect(event->rect(), palette().window());
    return;
  }
  const Size client = SizeOf(viewport()->size());
  if (InPanelMode()) {
    // The relay, its keys and the LCD glyphs are the panel's pictures, painted
    // through the origin its clicks are hit through.
    UpdateScrollBars();
    painter.fillRect(event->rect(), Qt::white);
    const QPoint scroll = ScrollPosition();
    painter.translate(-scroll.x(), -scroll.y());
    QtDrawContext panelDc(painter, [](int id) { return PictureFactory::PanelPicture(id); });
    if (m_pPanel != nullptr) m_pPanel->DrawSimulatorView(panelDc, client);
    return;
  }
  QtDrawContext dc(painter, PictureFactory::FbdPictures());
  UpdateScrollBars();  // the scroll sizes follow the zoom and the page settings
  const QPoint scroll = ScrollPosition();
  const FbdViewGeometry geometry = FbdViewGeometry::ForProgram(*m_pProgram, client, {scroll.x(), scroll.y()});
  FbdDiagramPainter diagram(dc, *m_pProgram, geometry);
  const QRect r = event->rect();
  const FbdRouteTip tip = diagram.Paint(m_pController->PaintState(), Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1),
                                        m_pController->m_bRouteTipShown != 0);
  m_junctions = diagram.JunctionDots();
  ApplyRouteTip(tip);
}

void CFBDView::ApplyRouteTip(const FbdRouteTip& tip) {
  switch (tip.action) {
    case FbdRouteTip::Action::Show:
      m_strRouteTip = QString::fromStdString(LoadString(tip.textId));
      if (m_pController->m_bRouteTipShown == 0) QToolTip::showText(QCursor::pos(), m_strRouteTip, this);
      m_pController->m_bRouteTipShown = 1;
      break;
    case FbdRouteTip::Action::Remove:
      m_pController->m_bRouteTipShown = 0;
      m_strRouteTip.clear();
      QToolTip::hideText();
      break;
    case FbdRouteTip::Action::Keep: break;
  }
}

void CFBDView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

// --- mouse and keys -------------------------------------------------------------

void CFBDView::mouseMoveEvent(QMouseEvent* event) {
  RefreshProgramPointer();
  if (m_pProgram == nullptr) return;
  const QPoint at = event->position().toPoint();
  if (InPanelMode()) {
    if (m_pPanel != nullptr) m_pPanel->OnPanelMouseMove(PanelPoint(*event), event->buttons() == Qt::LeftButton);
    return;
  }
  // The release went elsewhere (the grab was taken away): the gesture ends first.
  if (m_bLeftDown && (event->buttons() & Qt::LeftButton) == 0) EndLostGesture(at);
  const QPoint scroll = ScrollPosition();
  m_pController->m_ptCursor = {at.x() + scroll.x(), at.y() + scroll.y()};
  Apply(m_pController->OnMouseMove(PointerOf(*event)));
}

void CFBDView::mousePressEvent(QMouseEvent* event) {
  RefreshProgramPointer();
  if (m_pProgram == nullptr) return;
  if (!InPanelMode()) {
    if (event->button() == Qt::RightButton) OnDiagramContextMenu(*event);
    if (event->button() != Qt::LeftButton) return;
    m_bLeftDown = true;
    Apply(m_pController->OnLButtonDown(PointerOf(*event)));
    // A click selects or clears: Delete and the other selection commands follow.
    emit editStateChanged();
    return;
  }
  if (m_pPanel == nullptr) return;
  if (event->button() == Qt::LeftButton) {
    // Shift- or Ctrl-click on SEL selects HMI fields without stepping the pages.
    const bool modifier = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
    m_pPanel->OnPanelButtonDown(PanelPoint(*event), event->buttons() == Qt::LeftButton && !modifier);
  }
  if (event->button() == Qt::RightButton) m_pPanel->OnPanelRButtonDown(PanelPoint(*event));
}

void CFBDView::mouseReleaseEvent(QMouseEvent* event) {
  RefreshProgramPointer();
  if (m_pProgram == nullptr || event->button() != Qt::LeftButton) return;
  if (!InPanelMode()) {
    m_bLeftDown = false;
    GrabPointer(false);
    Apply(m_pController->OnLButtonUp(PointerOf(*event)));
    emit editStateChanged();  // a band selects on the release
    return;
  }
  if (m_pPanel != nullptr) m_pPanel->OnPanelButtonUp(PanelPoint(*event));
}

void CFBDView::mouseDoubleClickEvent(QMouseEvent* event) {
  RefreshProgramPointer();
  // A fast second click on the panel is a press of its own.
  if (m_pProgram != nullptr && InPanelMode()) return mousePressEvent(event);
  if (m_pProgram == nullptr || event->button() != Qt::LeftButton) return;
  m_pController->OnLButtonDblClk(PointerOf(*event));
}

FbdPointer CFBDView::PointerOf(const QMouseEvent& event) const {
  const QPoint at = event.position().toPoint();
  const QPoint scroll = ScrollPosition();
  const QSize client = viewport()->size();
  FbdPointer pointer;
  pointer.client = {at.x(), at.y()};
  pointer.geometry = FbdViewGeometry::ForProgram(*m_pProgram, {client.width(), client.height()}, {scroll.x(), scroll.y()});
  pointer.leftDown = event.buttons() == Qt::LeftButton;
  return pointer;
}

void CFBDView::OnDiagramContextMenu(const QMouseEvent& event) {
  const bool onlyRight =
      event.buttons() == Qt::RightButton && (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == 0;
  const int menuId = m_pController->OnDiagramContextMenu(PointerOf(event), onlyRight);
  emit editStateChanged();
  if (menuId == 0) return;
  const std::unique_ptr<QMenu> menu = MakeContextMenu(menuId);
  const QPoint screen = QCursor::pos();
  QAction* chosen = m_trackMenu ? m_trackMenu(*menu, screen) : menu->exec(screen);
  if (chosen != nullptr) RunContextCommand(chosen->data().toInt());
}

std::unique_ptr<QMenu> CFBDView::MakeContextMenu(int menuId) {
  auto menu = std::make_unique<QMenu>(this);
  menu->setObjectName(QStringLiteral("menu%1").arg(menuId));
  for (const FbdMenuItem& item : FbdCommandPolicy::ContextMenu(menuId)) {
    if (item.command == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(LanguageText(item.english, item.chinese));
    action->setObjectName(QStringLiteral("ctx%1").arg(item.command));
    action->setData(item.command);
    action->setEnabled(m_pController->ContextItemEnabled(menuId, item.command));
  }
  return menu;
}

void CFBDView::RunContextCommand(int id) {
  RefreshProgramPointer();
  switch (id) {
    case fbdcmd::kCut: m_pController->OnEditCut(); break;
    case fbdcmd::kCopy: m_pController->OnEditCopy(); break;
    default:
      if (!OnCommand(id)) emit frameCommand(id);
      break;
  }
  emit editStateChanged();
}

void CFBDView::EndLostGesture(const QPoint& at) {
  m_bLeftDown = false;
  GrabPointer(false);
  RefreshProgramPointer();
  if (m_pProgram == nullptr || InPanelMode()) return;
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  m_pController->OnGrabLost(PointerOf(release));
  SetCursor(0);
}

bool CFBDView::viewportEvent(QEvent* event) {
  // Another window took the mouse in the middle of a drag.
  if (event->type() == QEvent::UngrabMouse && m_bLeftDown)
    EndLostGesture(viewport()->mapFromGlobal(QCursor::pos()));
  return QAbstractScrollArea::viewportEvent(event);
}

void CFBDView::Apply(const FbdMouseEffect& effect) {
  SetCursor(effect.cursor);
  if (effect.grab) GrabPointer(true);
}

void CFBDView::SetCursor(int id) {
  if (id == 0) {
    viewport()->unsetCursor();
  } else {
    viewport()->setCursor(QCursor(PictureFactory::Cursor(id)));
  }
}

void CFBDView::GrabPointer(bool grab) {
  // The grab keeps the drag's events here; the controller clamps the positions.
  if (grab && QWidget::mouseGrabber() != viewport()) viewport()->grabMouse();
  if (!grab && QWidget::mouseGrabber() == viewport()) viewport()->releaseMouse();
}

bool CFBDView::RunBlockDialog(BlockDialogModel& model, int form) {
  const std::unique_ptr<ParamDialog> dialog = ParamDialog::Create(model, form, this);
  return dialog->exec() == QDialog::Accepted;
}

bool CFBDView::EditNoteText(std::string& text) {
  CCommentDlg dialog(this);
  dialog.SetPosition(QCursor::pos());
  // Notes keep the relay's bytes and the CR LF line breaks of the project
  // file; the dialog shows UTF-8 lines.
  dialog.SetText(QString::fromStdString(GbkToUtf8(text)));
  const QString shown = dialog.Text();
  if (dialog.exec() != QDialog::Accepted) return false;
  QString typed = dialog.Text();
  // Lines left as they were keep the note's own bytes: OK changes nothing.
  if (typed == shown) return true;
  typed.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  text = Utf8ToGbk(typed.toStdString());
  return true;
}

void CFBDView::wheelEvent(QWheelEvent* event) {
  viewport()->update();
  QAbstractScrollArea::wheelEvent(event);
}

void CFBDView::CreateAccelerators() {
  const std::pair<int, QKeySequence> keys[] = {
      {fbdcmd::kArrow, QKeySequence(Qt::Key_Escape)},      {fbdcmd::kZoomIn, QKeySequence(Qt::Key_PageUp)},
      {fbdcmd::kZoomOut, QKeySequence(Qt::Key_PageDown)},  {fbdcmd::kProperties, QKeySequence(Qt::Key_Space)},
      {fbdcmd::kSelectAll, QKeySequence(QStringLiteral("Ctrl+A"))},
      {fbdcmd::kMoveTool, QKeySequence(QStringLiteral("Ctrl+L"))}};
  for (const auto& [command, key] : keys) {
    auto* action = new QAction(this);
    action->setObjectName(QStringLiteral("accel%1").arg(command));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, [this, id = command] { OnCommand(id); });
    addAction(action);
    m_accelerators.push_back(action);
  }
}

QAction* CFBDView::AcceleratorOf(const QKeyEvent& event) const {
  const QKeySequence pressed(event.keyCombination());
  for (QAction* action : m_accelerators) {
    if (action->shortcut() == pressed) return action;
  }
  return nullptr;
}

bool CFBDView::event(QEvent* event) {
  // The view's accelerators go before the main window's shortcuts (Ctrl+L is
  // the Move tool here, not Link); the key press then triggers the action.
  if (event->type() == QEvent::ShortcutOverride && AcceleratorOf(*static_cast<QKeyEvent*>(event)) != nullptr) {
    event->accept();
    return true;
  }
  return QAbstractScrollArea::event(event);
}

void CFBDView::keyPressEvent(QKeyEvent* event) {
  RefreshProgramPointer();
  if (m_pProgram == nullptr) return;
  if (event->key() == Qt::Key_Control) m_pController->OnKeyDown(true);
  if (event->key() == Qt::Key_Control && m_pPanel != nullptr && m_pProgram->m_nPanelMode != 0) m_pPanel->OnPanelControlKey(true);
  if (QAction* action = AcceleratorOf(*event)) {
    action->trigger();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void CFBDView::keyReleaseEvent(QKeyEvent* event) {
  RefreshProgramPointer();
  if (m_pProgram != nullptr && event->key() == Qt::Key_Control) m_pController->OnKeyUp(true);
  if (m_pProgram != nullptr && event->key() == Qt::Key_Control && m_pPanel != nullptr && m_pProgram->m_nPanelMode != 0) {
    m_pPanel->OnPanelControlKey(false);
  }
  QAbstractScrollArea::keyReleaseEvent(event);
}

// --- host -----------------------------------------------------------------------

void CFBDView::Invalidate() { viewport()->update(); }

void CFBDView::Relayout() {
  UpdateScrollBars();
  viewport()->update();
}

void CFBDView::MarkModified() { emit documentModified(); }

void CFBDView::ShowMessage(const std::string& text) {
  const QString message = QString::fromStdString(text);
  if (m_showMessage) {
    m_showMessage(message);
  } else {
    RunMessageBox(this, QMessageBox::Information, QString(), message, QMessageBox::Ok);
  }
}

void CFBDView::OpenPageFormat() {
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return;
  // A dialog already open goes; a new one opens over the view.
  m_pPageFormat = std::make_unique<CPageFormatDlg>();
  int maxCell = 1;
  for (const auto& block : program->m_Blocks.m_aItems) maxCell = std::max(maxCell, block->m_nPage);
  m_pPageFormat->Load(program->m_nPageRows, program->m_nPageColumns, maxCell);
  connect(m_pPageFormat.get(), &CPageFormatDlg::pageFormatChosen, this, [this](int rows, int columns) {
    if (CFBDProgram* p = GetFbdProgram()) {
      if (p->m_nPageRows == rows && p->m_nPageColumns == columns) return;
      p->m_nPageRows = rows;
      p->m_nPageColumns = columns;
      // The page grid is part of every undo entry: unrecorded, the next
      // Undo would take it back with an older edit and Redo never return it.
      p->PushUndo();
      MarkModified();
      Relayout();
    }
  });
  const QPoint centre = mapToGlobal(QPoint(width() / 2, height() / 2));
  const QSize size = m_pPageFormat->sizeHint();
  m_pPageFormat->move(centre.x() - size.width() / 2, centre.y() - size.height() / 3);
  m_pPageFormat->show();
}

void CFBDView::ClosePageFormat() { m_pPageFormat.reset(); }

// --- printing -------------------------------------------------------------------

int CFBDView::OnPreparePrinting() {
  if (m_pProgram == nullptr) return 0;
  static const SystemClock systemClock;
  return m_printJob.Prepare(*m_pProgram, m_pPrintClock != nullptr ? *m_pPrintClock : systemClock);
}

void CFBDView::OnPrint(DrawContext& dc, const PrintPageInfo& page) {
  // Printing reads the program the view remembers; it does not fetch again.
  if (m_pProgram != nullptr) m_printJob.PaintPage(dc, *m_pProgram, page);
}

bool CFBDView::OnFilePrint() {
  const int pages = OnPreparePrinting();
  if (m_pProgram == nullptr) return false;
  PrintJobSetup setup;
  setup.orientation = QPageLayout::Landscape;
  setup.pictures = PictureFactory::FbdPictures();
  QString message;
  const auto result = m_printing.Run(
      pages, [this](DrawContext& dc, const PrintPageInfo& page) { OnPrint(dc, page); }, this, &message, setup);
  if (m_onPrintCancel) m_onPrintCancel(result == PrintLoop::Result::Cancelled);
  if (result == PrintLoop::Result::Failed) ShowMessage(message.toStdString());
  return result == PrintLoop::Result::Printed;
}

void CFBDView::OpenFind() {
  CFbdFindDlg dialog(this);
  dialog.SetView(this);
  KeysBackOnHide(dialog, *this);
  dialog.exec();
}

void CFBDView::OpenBlockList(bool selectedOnly) {
  const CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return;
  CBlockListDlg dialog(this);
  dialog.m_selectedOnly = selectedOnly ? 1 : 0;
  dialog.m_modelType = program->m_pCurrentModelType.get();
  // The window of this view is the FBD window the list edits in, while it lives.
  dialog.SetViewSource([view = QPointer<CFBDView>(this)] { return view.data(); });
  dialog.exec();
}

}  // namespace qm::gui
