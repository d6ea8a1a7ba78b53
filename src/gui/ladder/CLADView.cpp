/*
 * Shows a ladder program, or its simulator panel when m_nPanelMode is set, in one scrolled
 * viewport, and passes input on to the edit controller. The program is not owned: FetchProgram()
 * asks the source for it again and caches the pointer in m_pProgram, which const methods then read
 * without asking. Mouse points are turned into document coordinates before the controller sees
 * them, and painting shifts its origin by the same scroll values. The controller and the keypad
 * call back through the host methods near the end for repaints, messages, scrolling and the
 * pointer. Fitting, scroll ranges and scroll position depend on each other in that order.
 */
#include "CLADView.h"

#include "LadderCursors.h"

#include <core/ladder/LadderAnnotationPainter.h>
#include <core/ladder/LadderEditController.h>
#include <core/ladder/LadderGeometry.h>
#include <core/ladder/LadderGridPainter.h>
#include <core/ladder/LadderKeys.h>
#include <core/ladder/LadderPanelEdits.h>
#include <core/ladder/LadderRows.h>
#include <core/model/ParamText.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <core/platform/StringTable.h>
#include <core/platform/SystemClock.h>
#include <gui/platform/PictureFactory.h>
#include <gui/platform/QtDrawContext.h>
#include <gui/platform/QtTimerHost.h>
#include <gui/tools/CContactSymbolDlg.h>
#include <gui/ui/ViewFocus.h>
#include <gui/ui/UiText.h>

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <optional>
#include <ctime>

namespace qm::gui {

namespace {

constexpr int kMoreTextId = 61463;
/// Scroll steps outside panel mode: a row vertically, 966 pixels across.
constexpr int kRowStep = 62;
constexpr int kColumnStep = 966;
/// A step of the arrows over the panel.
constexpr int kPanelStep = 20;

/// Keys Ctrl goes with while the view edits.
bool IsCtrlEditingKey(const LadderKeyEvent& key) noexcept {
  // Letters are compared as capitals, which is how ToLadderKey() delivers them whether or not
  // Shift is held. Ctrl+S, for example, is not in the list and stays with the application.
  if (key.key == LadderKey::Home || key.key == LadderKey::End) return true;
  return key.key == LadderKey::Letter &&
         (key.letter == 'C' || key.letter == 'X' || key.letter == 'V' || key.letter == 'Z' || key.letter == 'Y');
}

QString FromBytes(const std::string& text) { return QString::fromStdString(text); }

/// The side table's buttons go while the panel shows the relay over them;
/// the next ladder paint places them again.
void HideSideButtons(const std::array<QPushButton*, 7>& browse, QPushButton* more) {
  // The pointers are null until CreateSideButtons() has run, and a resize can bring
  // UpdateScrollBars() here before that.
  for (QPushButton* button : browse) {
    if (button != nullptr) button->setVisible(false);
  }
  if (more != nullptr) more->setVisible(false);
}

}  // namespace

// The panel is built on *m_pClock and the keypad on *m_pPanel, so the members have to be declared
// in that order. The controller and the keypad receive callbacks instead of a program pointer, so
// they follow a change of program.
CLADView::CLADView(LadderProgramSource source, QWidget* parent)
  : QAbstractScrollArea(parent),
    m_programSource(std::move(source)),
    m_pController(std::make_unique<LadderEditController>([this] { return GetLadderProgram(); }, m_state,
                                                        static_cast<LadderEditHost&>(*this))),
    m_pClock(std::make_unique<SystemClock>()),
    m_pPanel(std::make_unique<LadderPanel>(*m_pClock)),
    m_pKeypad(std::make_unique<LadderPanelKeypad>([this] { return FetchProgram(); }, *m_pPanel,
                                                  static_cast<PanelKeyHost&>(*this))),
    m_pPanelEdits(std::make_unique<LadderPanelEdits>(m_state.m_Marks.array(), [this] { return &ProgramExtras(); })) {
  m_pPanel->SetParamTextFormatter([](ParamBytes value) { return FormatParamText(value, 6, 2); });
  m_pController->SetPanelInput(m_pKeypad.get());
  // Set directly and not through FetchProgram(), which would stop panel timers and notify the
  // controller while the view is still being built.
  m_pProgram = GetLadderProgram();
  SetUpPanelTimers();
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  // Tracking delivers mouse moves with no button held, which the controller needs to follow the
  // pointer.
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Dragging the thumb moves the grid by whole rows.
  connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int value) {
    const bool panel = m_pProgram != nullptr && m_pProgram->m_nPanelMode != 0;
    // Rounds down to a row boundary: a thumb at 150 gives 150 % 62 = 26 and moves to 124, the top
    // of the third row step. The panel scrolls freely.
    if (!panel && value % kRowStep != 0) verticalScrollBar()->setValue(value - value % kRowStep);
  });
  connect(this, &CLADView::sideButtonClicked, this, &CLADView::OnShowSymbolTable);
}

CLADView::~CLADView() = default;

// Opens the symbol table for the kind that belongs to the button; an id missing from the table is
// ignored. The dialog is created on first use and kept, and each call opens it on the program
// current at that moment.
void CLADView::OnShowSymbolTable(int buttonId) {
  // The buttons beside M, N, T, C, R, G and H (and More... of N).
  static constexpr std::array<std::pair<int, int>, 8> kKinds = {{{32873, NoteKind::M},
                                                                 {32874, NoteKind::N},
                                                                 {kMoreButtonId, NoteKind::N},
                                                                 {32875, NoteKind::T},
                                                                 {32876, NoteKind::C},
                                                                 {32877, NoteKind::R},
                                                                 {32878, NoteKind::G},
                                                                 {32879, NoteKind::H}}};
  const auto it = std::find_if(kKinds.begin(), kKinds.end(), [buttonId](const auto& k) { return k.first == buttonId; });
  if (it == kKinds.end()) return;
  if (!m_pSymbolDlg) {
    m_pSymbolDlg = std::make_unique<CContactSymbolDlg>(this);
    m_pSymbolDlg->SetLadderActiveTest([this] { return GetLadderProgram() != nullptr; });
    m_pSymbolDlg->SetModifiedHandler([this] { emit documentModified(); });
    // OK and the close box: the ladder's keys work at once.
    KeysBackOnHide(*m_pSymbolDlg, *this);
  }
  m_pSymbolDlg->Open(GetLadderProgram(), this, it->second);
}

// Fetching at once makes the view notice the new program, and stop notices of the old one, before
// the next paint.
void CLADView::SetProgramSource(LadderProgramSource source) {
  m_programSource = std::move(source);
  ComputeVisibleRect();
  viewport()->update();
}

CLADProgram* CLADView::GetLadderProgram() const { return m_programSource ? m_programSource() : nullptr; }

void CLADView::ComputeVisibleRect() { FetchProgram(); }

// Refreshes the cached pointer and returns it, possibly null. Programs are told apart by address.
// Call this before using m_pProgram in an event handler, because the source may have switched or
// dropped the program since the last event.
CLADProgram* CLADView::FetchProgram() {
  CLADProgram* program = GetLadderProgram();
  // The panel's notices belong to the program they were started on (which
  // may be gone): another program stops them.
  const bool another = program != m_pProgram;
  // Null is passed, not the old pointer, because the old program may already have been destroyed.
  if (another) m_pPanel->StopPanelTimers(nullptr);
  m_pProgram = program;
  // Notified after m_pProgram is replaced, so a call back into the view during the notification
  // finds the new program.
  if (another) m_pController->OnViewportChanged();
  return program;
}

// False without a program, so it is not simply the opposite of five-contact mode. It reads the
// cached pointer and does not fetch.
bool CLADView::IsThreeContactMode() const noexcept {
  return m_pProgram != nullptr && m_pProgram->m_bFiveContact == 0;
}

// Gives a usable reference even without a program, by falling back to the view's own m_extras. Do
// not keep the reference across a change of program: the extras live inside the program.
LadderProgramExtras& CLADView::ProgramExtras() {
  CLADProgram* program = GetLadderProgram();
  if (program == nullptr) return m_extras;
  return program->m_viewExtras;
}

// Null for an unknown id, and also for a known one whose button has not been created yet.
QPushButton* CLADView::SideButton(int id) const {
  if (id == kMoreButtonId) return m_pMoreButton;
  for (std::size_t i = 0; i < kBrowseButtonIds.size(); ++i) {
    if (kBrowseButtonIds[i] == id) return m_pBrowseButtons[i];
  }
  return nullptr;
}

// Fits the view before setting the scroll bars, because the ladder's extent is computed from the
// width of m_rcView. Relayout() runs this again, so each step has to bear repetition.
void CLADView::OnInitialUpdate() {
  m_bInitialUpdateDone = true;
  FetchProgram();
  CreateSideButtons();
  FitViewToClient();
  UpdateScrollBars();
  const bool panel = m_pProgram != nullptr && m_pProgram->m_nPanelMode != 0;
  emit ladderToolBarsWanted(!panel);
}

// Buttons that already exist are skipped, so repeated calls neither duplicate them nor connect
// them twice. They start hidden at placeholder positions; ApplySideButtons() places them after a
// ladder paint.
void CLADView::CreateSideButtons() {
  for (std::size_t i = 0; i < m_pBrowseButtons.size(); ++i) {
    if (m_pBrowseButtons[i] != nullptr) continue;
    auto* button = new QPushButton(QStringLiteral("..."), viewport());
    button->setGeometry(100, 100, 25, 25);
    button->setVisible(false);
    // Without this a click would take the keyboard focus from the ladder, and its editing keys
    // would stop working.
    button->setFocusPolicy(Qt::NoFocus);
    const int id = kBrowseButtonIds[i];
    connect(button, &QPushButton::clicked, this, [this, id] { emit sideButtonClicked(id); });
    m_pBrowseButtons[i] = button;
  }
  if (m_pMoreButton == nullptr) {
    m_pMoreButton = new QPushButton(QString::fromStdString(LoadString(kMoreTextId)), viewport());
    m_pMoreButton->setGeometry(0, 100, 300, 300);
    QFont font = m_pMoreButton->font();
    font.setPointSize(9);
    m_pMoreButton->setFont(font);
    m_pMoreButton->setVisible(false);
    m_pMoreButton->setFocusPolicy(Qt::NoFocus);
    connect(m_pMoreButton, &QPushButton::clicked, this, [this] { emit sideButtonClicked(kMoreButtonId); });
  }
}

// Returns what FitTo() reports; paintEvent() takes true to mean that the scroll ranges must be
// redone and the ladder painted again. Without a program the view is fitted as for three contacts.
bool CLADView::FitViewToClient() {
  const bool five = m_pProgram != nullptr && m_pProgram->m_bFiveContact != 0;
  return m_state.FitTo(Rect(0, 0, viewport()->width(), viewport()->height()), five);
}

// Recomputes ranges and steps for the ladder or the panel, whichever is shown. It has to run after
// a change of window size, row count, mode or panel layout, since each of them changes the extent
// or the page.
void CLADView::UpdateScrollBars() {
  const CLADProgram* program = m_pProgram;
  const QSize page = viewport()->size();
  const bool panel = program != nullptr && program->m_nPanelMode != 0;
  // The panel scrolls over its own extent, painted and hit through the same
  // origin as the ladder: every key stays reachable in a small window.
  if (panel) HideSideButtons(m_pBrowseButtons, m_pMoreButton);
  const Size extent = panel ? m_pPanel->m_geometry.extent
                            : LadderScrollSize(m_state.m_rcView.width(), program != nullptr ? program->m_rowsInUse : 0);
  const Point current{horizontalScrollBar()->value(), verticalScrollBar()->value()};  // before the ranges clamp it
  // The range is the part that does not fit: an extent of 2000 in a 600 pixel viewport scrolls
  // from 0 to 1400, and an extent smaller than the viewport gives 0, so the bar cannot move.
  horizontalScrollBar()->setRange(0, std::max(0, extent.width - page.width()));
  verticalScrollBar()->setRange(0, std::max(0, extent.height - page.height()));
  horizontalScrollBar()->setSingleStep(panel ? kPanelStep : kColumnStep);
  horizontalScrollBar()->setPageStep(panel ? std::max(1, page.width()) : kColumnStep);
  verticalScrollBar()->setSingleStep(panel ? kPanelStep : kRowStep);
  verticalScrollBar()->setPageStep(panel ? std::max(1, page.height()) : kRowStep);
  // Comes last because setValue() clamps to the range: with the old ranges a valid origin could be
  // cut short.
  if (const std::optional<Point> origin = m_origin.Follow(program, panel, current)) ScrollTo(*origin);
}

void CLADView::ScrollTo(Point origin) {
  horizontalScrollBar()->setValue(origin.x);
  verticalScrollBar()->setValue(origin.y);
}

void CLADView::SetSwitch(int& flag, bool on) {
  flag = on ? 1 : 0;
  viewport()->update();
}

void CLADView::SetShowIO(bool show) { SetSwitch(m_state.m_bShowIO, show); }
void CLADView::SetShowFunction(bool show) { SetSwitch(m_state.m_bShowFunction, show); }
void CLADView::SetShowCapacity(bool show) { SetSwitch(m_state.m_bShowCapacity, show); }

// The first show runs the initial update, because only then does the viewport have its real size.
// Later shows just tell the controller that the view is visible again.
void CLADView::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  if (!m_bInitialUpdateDone) OnInitialUpdate();
  m_pController->OnViewportChanged();
}

void CLADView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
  // A taller window shows more rows: the monitor reads them from now on.
  m_pController->OnViewportChanged();
}

void CLADView::scrollContentsBy(int /*dx*/, int /*dy*/) {
  // The header rows stay put while the grid scrolls: everything is painted anew.
  viewport()->update();
  m_pController->OnViewportChanged();
}

// Fetches first, so a paint never draws a program the source has already replaced. It also carries
// out a pending request for the clock dialog, and picks the panel or the ladder by the program's
// mode.
void CLADView::paintEvent(QPaintEvent* event) {
  FetchProgram();
  QPainter painter(viewport());
  if (m_pProgram == nullptr) return;
  if (m_pProgram->m_bOpenClockDialog != 0) {
    // Cleared before the signal: a dialog opened by it may cause further paints, and they would
    // request the clock dialog again.
    m_pProgram->m_bOpenClockDialog = 0;
    emit mainCommandRequested(kClockDialogCommand);
  }
  if (m_pProgram->m_nPanelMode != 0) {
    DrawSimulatorView(painter);
    return;
  }
  DrawLadder(painter, event->rect());
  // A changed fit shows up after the ladder was drawn with the old one, so a second paint is
  // scheduled. It ends there once FitTo() reports no further change.
  if (FitViewToClient()) {
    UpdateScrollBars();
    viewport()->update();  // once more around the new origin
  }
}

// Draws in document coordinates by shifting the painter against the scroll position. With a
// vertical scroll of 124, a clip starting at viewport row 0 becomes an area starting at document
// row 124.
void CLADView::DrawLadder(QPainter& painter, const QRect& clip) {
  const Point scroll{horizontalScrollBar()->value(), verticalScrollBar()->value()};
  painter.translate(-scroll.x, -scroll.y);
  QtDrawContext dc(painter);
  const QRect area = clip.translated(scroll.x, scroll.y);
  // QRect's right() and bottom() name the last pixel inside, while Rect takes the edge just past
  // it: a clip of width 100 at 0 has right() 99 and gives 100.
  const Rect visible(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
  const LadderPaintInput input{*m_pProgram, m_state, ProgramExtras(), scroll, visible, g_ModuleClock, PcClock()};
  ApplySideButtons(LadderGridPainter(dc, input).Paint());
}

// The white fill is needed because WA_OpaquePaintEvent tells Qt not to clear the viewport. The
// relay is drawn under a shifted painter, and restore() removes the shift before the status line
// is drawn at a fixed place.
void CLADView::DrawSimulatorView(QPainter& painter) {
  // Qt paints the viewport double-buffered: the panel reaches the screen in one piece.
  painter.fillRect(viewport()->rect(), Qt::white);
  HideSideButtons(m_pBrowseButtons, m_pMoreButton);
  FitViewToClient();
  m_pPanel->PrepareFrame(*m_pProgram);
  painter.save();
  painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  {
    QtDrawContext dc(painter, [](int id) { return PictureFactory::PanelPicture(id); });
    m_pPanel->DrawSimulatorView(dc, *m_pProgram, m_state.m_rcView);
  }
  painter.restore();
  // The capacity and mode line belongs to the window, not to the scrolled relay.
  QtDrawContext dc(painter);
  m_pPanel->DrawStatusLine(dc, *m_pProgram, m_state.m_rcView, 0, m_state.m_bShowCapacity != 0);
}

// Lays the panel out for the screen's size, not the window's, with 1024 by 768 when no screen is
// known. The order matters: the layout yields the extent, the extent sets the scroll ranges, and
// only then can the start position be applied without being clamped to the old ranges.
void CLADView::LayoutSimulatorPanel() {
  FetchProgram();
  if (m_pProgram == nullptr) return;
  const QScreen* shown = screen();
  const QSize size = shown != nullptr ? shown->size() : QSize(1024, 768);
  m_pPanel->SetScreenSize(size.width(), size.height());
  m_pPanel->LayoutSimulatorPanel(*m_pProgram);
  UpdateScrollBars();  // the panel's extent
  const QSize page = viewport()->size();
  if (const std::optional<Point> start = m_origin.PanelLaidOut(m_pPanel->m_geometry, {page.width(), page.height()}))
    ScrollTo(*start);
}

void CLADView::RenderLcdMainScreen() {
  FetchProgram();
  if (m_pProgram != nullptr) m_pPanel->RenderLcdMainScreen(*m_pProgram);
}

// Not const, because it fetches: asking may replace m_pProgram and stop the panel's timers. When
// it returns true, m_pProgram is not null.
bool CLADView::IsPanelShown() {
  FetchProgram();
  return m_pProgram != nullptr && m_pProgram->m_nPanelMode != 0;
}

void CLADView::SetUpPanelTimers() {
  m_pPanelTimers = new QtTimerHost(this);
  m_pPanelTimers->SetTickHandler([this](int id) {
    // The fetch comes before the tick is used, so a timer started for an earlier program is
    // stopped and its pointer is not touched. With no program the tick is dropped.
    if (FetchProgram() == nullptr) return;
    m_pPanel->OnTimer(*m_pProgram, id);
    viewport()->update();
  });
  m_pPanel->SetTimerHost(m_pPanelTimers);
  m_pPanel->SetBlinkControl([this](int periodMs) { emit panelBlinkWanted(periodMs); });
}

TimerHost& CLADView::PanelTimers() noexcept { return *m_pPanelTimers; }

// Does nothing unless the panel's LCD is showing the ladder and no sub-state covers it.
void CLADView::UpdateLcdLadder() {
  if (FetchProgram() == nullptr || !LadderPanel::ShowsLcdLadder(*m_pProgram)) return;
  // A cell edit or a block screen over the ladder keeps its own glyphs: the
  // power flow is drawn into the ladder's wires only (simulated or monitored).
  if (m_pProgram->m_nPanelSubState != 0) return;
  m_pPanel->UpdateLcdLadderStatus(*m_pProgram);
  viewport()->update();
}

void CLADView::ReopenLcdLadder() {
  if (FetchProgram() == nullptr || !LadderPanel::ShowsLcdLadder(*m_pProgram)) return;
  // Zero is the sub-state in which UpdateLcdLadder() draws the power flow, so the reopened screen
  // is updated again from here on.
  m_pProgram->m_nPanelSubState = 0;
  m_pPanel->OpenLcdLadderScreen(*m_pProgram, 0);
  viewport()->update();
}

void CLADView::ShowMainMenu() {
  FetchProgram();
  if (m_pProgram == nullptr) return;
  // An open PID or ramp block screen stays on its page and follows the new mode.
  if (!m_pPanel->RefreshTwoPageBlock(*m_pProgram)) m_pPanel->ShowMainMenu(*m_pProgram);
  update();
}

// Runs inside a paint, so geometry and visibility are set only where they differ; needless changes
// could ask for another paint each time. The rectangles are used as viewport coordinates, with no
// scroll offset added. Buttons that the result does not mention keep their state.
void CLADView::ApplySideButtons(const LadderPaintResult& result) {
  // The buttons open the view's operand symbol table.
  for (const SideButtonPlacement& placement : result.buttons) {
    QPushButton* button = SideButton(placement.id);
    if (button == nullptr) continue;
    if (placement.visible) {
      const Rect& r = placement.rect;
      const QRect target(r.left, r.top, r.width(), r.height());
      if (button->geometry() != target) button->setGeometry(target);
    }
    // isVisibleTo() ignores whether the window itself is on screen. isVisible() would be false in
    // a hidden window and make a button that is already placed look as if it still had to be
    // shown.
    if (button->isVisibleTo(viewport()) != placement.visible) button->setVisible(placement.visible);
  }
}

// --- editing -----------------------------------------------------------------

void CLADView::SetElementEditor(LadderElementEditor* editor) { m_pController->SetElementEditor(editor); }

// Replaces the view's own keypad, which the constructor had given to the controller.
void CLADView::SetPanelInput(LadderPanelInput* panel) { m_pController->SetPanelInput(panel); }

void CLADView::SetPanelDeviceActions(PanelDeviceActions* actions) { m_pPanel->SetDeviceActions(actions); }

// Printing is handled here; other commands go to the controller first. One that it does not handle
// is passed to the frame, provided UpdateCommand() reports it enabled, so a disabled command goes
// no further. Repaint and state signal follow in either case.
void CLADView::OnCommand(int commandId) {
  if (commandId == LadderCmd::Print) {
    OnFilePrint();
    return;
  }
  if (!m_pController->OnCommand(commandId) && UpdateCommand(commandId).enabled) {
    emit frameCommandRequested(commandId);
  }
  viewport()->update();
  emit editStateChanged();
}

LadderCommandState CLADView::UpdateCommand(int commandId) const { return m_pController->UpdateCommand(commandId); }

// The repaint and the signal go out even when there was nothing to undo; the return value tells
// the two cases apart.
bool CLADView::OnUndo() {
  const bool done = m_pController->OnUndo();
  viewport()->update();
  emit editStateChanged();
  return done;
}

bool CLADView::OnRedo() {
  const bool done = m_pController->OnRedo();
  viewport()->update();
  emit editStateChanged();
  return done;
}

// Adds the scroll position: viewport point (10, 20) with the grid scrolled down by 124 is document
// point (10, 144). ToViewport() is the exact inverse.
QPoint CLADView::ToDocument(const QPoint& viewportPoint) const {
  return viewportPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint CLADView::ToViewport(const QPoint& documentPoint) const {
  return documentPoint - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// The screen area of the cursor's row, from the cursor cell to the right edge of the function
// boxes, or to the cell's own edge if that lies further right. There is none in panel mode,
// without a program, or when no cursor cell is in use.
std::optional<QRect> CLADView::CursorLineArea() const {
  if (m_pProgram == nullptr || m_pProgram->m_nPanelMode != 0) return std::nullopt;
  const std::optional<GridCell> cursor = m_state.CursorCell(m_pProgram->m_rowsInUse);
  if (!cursor) return std::nullopt;
  const LadderGeometry geometry = LadderGeometry::ForProgram(*m_pProgram, m_state.m_rcView);
  const Rect cell = geometry.cellRect(*cursor);
  const QPoint topLeft = ToViewport(QPoint(cell.left, cell.top));
  const QPoint bottomRight = ToViewport(QPoint(std::max(cell.right, geometry.functionBoxRight()), cell.bottom));
  return QRect(viewport()->mapToGlobal(topLeft), viewport()->mapToGlobal(bottomRight));
}

// Turns document rectangles into global screen coordinates. Only the corner is mapped, since
// scrolling and the window's position move an area without changing its size.
std::vector<QRect> CLADView::OnScreen(const std::vector<Rect>& areas) const {
  std::vector<QRect> shown;
  for (const Rect& r : areas) {
    const QPoint topLeft = viewport()->mapToGlobal(ToViewport(QPoint(r.left, r.top)));
    shown.emplace_back(topLeft, QSize(r.width(), r.height()));
  }
  return shown;
}

// In panel mode the areas come from the relay's geometry, otherwise from the rows shown. Reads the
// program last fetched, as the method is const.
std::vector<QRect> CLADView::ProgramAreas() const {
  if (m_pProgram == nullptr) return {};
  if (m_pProgram->m_nPanelMode != 0) return OnScreen(m_pPanel->m_geometry.RelayAreas());
  return OnScreen(LadderGeometry::ForProgram(*m_pProgram, m_state.m_rcView).programAreas(RowsShown(*m_pProgram)));
}

std::vector<QRect> CLADView::ServedAreas() const {
  if (m_pProgram == nullptr) return {};
  if (m_pProgram->m_nPanelMode != 0) return ProgramAreas();
  const int rows = RowsShown(*m_pProgram);
  std::vector<int> boxRows;
  for (int row = 0; row < rows; ++row) {
    // Only rows whose annotation box is showing are collected, so the geometry can add areas for
    // those boxes and not for rows without one.
    if (LadderAnnotationPainter::ShowsBox(*m_pProgram, m_pProgram->m_viewExtras, row)) boxRows.push_back(row);
  }
  return OnScreen(LadderGeometry::ForProgram(*m_pProgram, m_state.m_rcView)
                      .servedAreas(rows, verticalScrollBar()->value(), boxRows));
}

std::vector<QRect> CLADView::ProgramStart() const {
  if (m_pProgram == nullptr) return {};
  if (m_pProgram->m_nPanelMode != 0) return ProgramAreas();
  constexpr int kStartRows = 4;
  constexpr int kStartContacts = 2;
  const LadderGeometry geometry = LadderGeometry::ForProgram(*m_pProgram, m_state.m_rcView);
  // At least one row, because rowBottom(rows - 1) needs a valid row, and at most four: 0 rows
  // shown give 1, 3 stay 3, and 10 give 4.
  const int rows = std::clamp(RowsShown(*m_pProgram), 1, kStartRows);
  const QPoint topLeft = viewport()->mapToGlobal(ToViewport(QPoint(geometry.leftRailX(), 0)));
  const QPoint end(geometry.originX() + geometry.cellSymbolOffset(kStartContacts), LadderGeometry::rowBottom(rows - 1));
  return {QRect(topLeft, viewport()->mapToGlobal(ToViewport(end)))};
}

Point CLADView::DocumentPoint(const QPointF& viewportPoint) const {
  const QPoint p = ToDocument(viewportPoint.toPoint());
  return {p.x(), p.y()};
}

namespace {
/// The buttons held and the modifiers of a mouse event as panel flags.
int PanelFlags(const QMouseEvent& event) {
  // buttons() holds the buttons down during the event, unlike button(), which names the one that
  // caused it. A drag therefore keeps its flag, where button() would report none for a move.
  int flags = 0;
  if ((event.buttons() & Qt::LeftButton) != 0) flags |= PanelInputFlag::kLeftButton;
  if ((event.buttons() & Qt::RightButton) != 0) flags |= PanelInputFlag::kRightButton;
  if ((event.modifiers() & Qt::ShiftModifier) != 0) flags |= PanelInputFlag::kShift;
  if ((event.modifiers() & Qt::ControlModifier) != 0) flags |= PanelInputFlag::kControl;
  return flags;
}
}  // namespace

void CLADView::mouseMoveEvent(QMouseEvent* event) {
  m_pController->OnMouseMove(DocumentPoint(event->position()), (event->buttons() & Qt::LeftButton) != 0,
                             PanelFlags(*event));
}

// The context menu opens only if the controller accepts the right click. It runs until it is
// closed, so the repaint below already shows the result of the chosen command.
void CLADView::mousePressEvent(QMouseEvent* event) {
  const Point point = DocumentPoint(event->position());
  if (event->button() == Qt::LeftButton) {
    m_pController->OnLButtonDown(point, PanelFlags(*event));
  } else if (event->button() == Qt::RightButton && m_pController->OnRButtonDown(point)) {
    ShowContextMenu(event->globalPosition().toPoint());
  }
  viewport()->update();
  emit editStateChanged();
}

void CLADView::mouseReleaseEvent(QMouseEvent* event) {
  const Point point = DocumentPoint(event->position());
  if (event->button() == Qt::LeftButton) {
    m_pController->OnLButtonUp(point);
  } else if (event->button() == Qt::RightButton) {
    m_pController->OnRButtonUp(point);
  }
}

void CLADView::mouseDoubleClickEvent(QMouseEvent* event) {
  // A fast second click on the panel is a press of its own: a key, an input switch.
  if (IsPanelShown()) return mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  m_pController->OnLButtonDblClk(DocumentPoint(event->position()));
  viewport()->update();
  emit editStateChanged();
}

// Ignoring the event lets Qt offer it to the parent. That happens when the controller declines it,
// and for a purely horizontal wheel, whose vertical delta is 0.
void CLADView::wheelEvent(QWheelEvent* event) {
  // The panel scrolls over its extent as any scrolled area does.
  if (IsPanelShown()) return QAbstractScrollArea::wheelEvent(event);
  const bool modifier = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
  const int delta = event->angleDelta().y();
  if (delta != 0 && m_pController->OnMouseWheel(delta, modifier, DocumentPoint(event->position()))) {
    event->accept();
  } else {
    event->ignore();
  }
}

// Translates a Qt key into the controller's own form. Letters become capitals, so Key_C gives 'C'
// with or without Shift. A key with no case here keeps the default key of LadderKeyEvent, with
// just the modifiers filled in.
LadderKeyEvent CLADView::ToLadderKey(const QKeyEvent& event) {
  LadderKeyEvent key;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  key.ctrl = (modifiers & Qt::ControlModifier) != 0;
  key.shift = (modifiers & Qt::ShiftModifier) != 0;
  const int code = event.key();
  switch (code) {
    case Qt::Key_Left: key.key = LadderKey::Left; break;
    case Qt::Key_Right: key.key = LadderKey::Right; break;
    case Qt::Key_Up: key.key = LadderKey::Up; break;
    case Qt::Key_Down: key.key = LadderKey::Down; break;
    case Qt::Key_PageUp: key.key = LadderKey::PageUp; break;
    case Qt::Key_PageDown: key.key = LadderKey::PageDown; break;
    case Qt::Key_Home: key.key = LadderKey::Home; break;
    case Qt::Key_End: key.key = LadderKey::End; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: key.key = LadderKey::Enter; break;
    case Qt::Key_Space: key.key = LadderKey::Space; break;
    case Qt::Key_Insert: key.key = LadderKey::Insert; break;
    case Qt::Key_Delete: key.key = LadderKey::Delete; break;
    case Qt::Key_Escape: key.key = LadderKey::Escape; break;
    case Qt::Key_Control: key.key = LadderKey::Control; break;
    case Qt::Key_Shift: key.key = LadderKey::Shift; break;
    default:
      if (code >= Qt::Key_A && code <= Qt::Key_Z) {
        key.key = LadderKey::Letter;
        key.letter = static_cast<char>('A' + (code - Qt::Key_A));
      } else if (code >= Qt::Key_0 && code <= Qt::Key_9 && (modifiers & Qt::KeypadModifier) != 0) {
        // Digits count only from the numeric keypad: 5 there becomes digit 5, while the 5 of the
        // top row falls through untranslated.
        key.key = LadderKey::Numpad;
        key.digit = code - Qt::Key_0;
      }
      break;
  }
  return key;
}

// Decides which keys the view claims ahead of shortcuts. Alt and Meta combinations are never
// claimed, Ctrl combinations only from the short list, so Ctrl+C is taken and Ctrl+S is not.
bool CLADView::IsEditingKey(const QKeyEvent& event) const {
  if ((event.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) != 0) return false;
  const LadderKeyEvent key = ToLadderKey(event);
  if (key.ctrl) return IsCtrlEditingKey(key);
  switch (key.key) {
    case LadderKey::Other:
    case LadderKey::Control:
    case LadderKey::Shift: return false;
    // Claimed only while a tool is chosen; otherwise Esc remains available as a shortcut of the
    // windows.
    case LadderKey::Escape: return m_pController->Tool() > 0;
    default: return true;
  }
}

// Control is tested before the modifiers, because its own key press may carry ControlModifier and
// would be turned away by the next test. Digits with no key on the panel give a negative
// KeyOfDigit() and are not claimed.
bool CLADView::IsPanelKey(const QKeyEvent& event) {
  const LadderKeyEvent key = ToLadderKey(event);
  if (key.key == LadderKey::Control) return true;  // the latch of Z01..Z04
  if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) return false;
  return key.key == LadderKey::Numpad && LadderPanelKeypad::KeyOfDigit(key.digit) >= 0;
}

bool CLADView::event(QEvent* event) {
  // Keys the view edits with, or in panel mode the keys the panel maps, go
  // before the shortcuts of the windows; every other key (Ctrl+S, F1, Alt and
  // a menu's letter) stays the application's.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (!(IsPanelShown() ? IsPanelKey(key) : IsEditingKey(key))) return QAbstractScrollArea::event(event);
    // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary press to
    // keyPressEvent() and not trigger a matching shortcut.
    event->accept();
    return true;
  }
  return QAbstractScrollArea::event(event);
}

void CLADView::keyPressEvent(QKeyEvent* event) {
  // Any other key ends a timed notice of the panel at once; a panel key ends
  // it when it is released, as its press would.
  const LadderKeyEvent key = ToLadderKey(*event);
  const bool panelKey = key.key == LadderKey::Numpad && LadderPanelKeypad::KeyOfDigit(key.digit) >= 0;
  // IsPanelShown() must be tested before the call: it refreshes m_pProgram and guarantees that the
  // pointer is not null here.
  if (IsPanelShown() && !panelKey) m_pPanel->CancelTimedNotice(*m_pProgram);
  if (m_pController->OnKeyDown(key)) {
    event->accept();
    ScrollCursorColumnIntoView();
    viewport()->update();
    emit editStateChanged();
  } else {
    event->ignore();
  }
}

// Moves the grid sideways by as little as brings the cursor's column in, except that a column
// fitting on the first page returns to 0. Nothing happens in panel mode, without a program or
// without a cursor.
void CLADView::ScrollCursorColumnIntoView() {
  const CLADProgram* program = FetchProgram();
  if (program == nullptr || program->m_nPanelMode != 0) return;
  const std::optional<GridCell> cursor = m_state.CursorCell(program->m_rowsInUse);
  if (!cursor) return;
  // In a narrow window the side table leaves the last columns out: the keys
  // bring the cursor's column in, and the first page back with its table.
  const Rect cell = LadderGeometry::ForProgram(*program, m_state.m_rcView).cellRect(*cursor);
  QScrollBar& across = *horizontalScrollBar();
  const int width = viewport()->width();
  const int shown = across.value();
  if (cell.left >= shown && cell.right <= shown + width) return;
  // With a width of 800 and the view at 500, a cell from 300 to 400 fits on the first page, so the
  // view returns to 0.
  if (cell.right <= width) {
    across.setValue(0);
  } else if (cell.right > shown + width) {
    // Aligns the cell's right edge with the window's: a cell ending at 900 in a window 800 wide,
    // seen from 0, scrolls to 100.
    across.setValue(cell.right - width);
  } else {
    // The column lies to the left, beyond the first page: from 1000, a cell from 850 to 950 in a
    // window 800 wide scrolls to 850.
    across.setValue(cell.left);
  }
}

// The event stays ignored even after the controller has had it, so parent widgets see key releases
// too.
void CLADView::keyReleaseEvent(QKeyEvent* event) {
  // X11 repeats a held key as release and press pairs: a held panel key must
  // not press the key again.
  if (event->isAutoRepeat() && IsPanelShown()) {
    event->ignore();
    return;
  }
  m_pController->OnKeyUp(ToLadderKey(*event));
  event->ignore();
}

// Builds the menu from the controller's state at this moment. Each action carries its command id
// as data, and the choice goes through OnCommand() like any other command. The key names after the
// tab are display text; the keys themselves arrive through keyPressEvent().
void CLADView::ShowContextMenu(const QPoint& globalPoint) {
  const LadderContextMenu state = m_pController->ContextMenu();
  QMenu menu(this);
  const auto add = [&](const QString& text, int id, bool enabled) {
    QAction* action = menu.addAction(text);
    action->setData(id);
    action->setEnabled(enabled);
    return action;
  };
  add(LanguageText("Mark &Start", "标志起始(&S)"), LadderCmd::MarkStart, state.marksEnabled);
  add(LanguageText("Mark &End", "标志结束(&E)"), LadderCmd::MarkEnd, state.marksEnabled);
  menu.addSeparator();
  add(LanguageText("Cu&t\tCtrl+X", "剪切(&T)\tCtrl+X"), LadderCmd::Cut, state.cutCopyEnabled);
  add(LanguageText("&Copy\tCtrl+C", "复制(&C)\tCtrl+C"), LadderCmd::Copy, state.cutCopyEnabled);
  add(LanguageText("&Paste\tCtrl+V", "粘贴(&P)\tCtrl+V"), LadderCmd::Paste, state.pasteEnabled);
  menu.addSeparator();
  QAction* hex = add(QStringLiteral("HEX"), LadderCmd::Hex, true);
  hex->setCheckable(true);
  hex->setChecked(state.hexChecked);
  // exec() returns null when the menu is dismissed, and then no command runs.
  if (const QAction* chosen = menu.exec(globalPoint)) OnCommand(chosen->data().toInt());
}

// --- printing ------------------------------------------------------------------

int CLADView::OnPreparePrinting() {
  // Fetches so that the page count and the pages painted later come from the same program; without
  // one there are 0 pages.
  CLADProgram* program = FetchProgram();
  if (program == nullptr) return 0;
  return m_printJob.Prepare(*program, LadderHmiPrintRenderer());
}

void CLADView::OnPrint(DrawContext& dc, const PrintPageInfo& page) const {
  // Printing reads the program the view last fetched; it does not fetch again.
  if (m_pProgram == nullptr) return;
  // A print clock, when set, takes the place of the view's own clock for the page.
  m_printJob.PaintPage(dc, *m_pProgram, page, m_pPrintClock != nullptr ? *m_pPrintClock : *m_pClock);
}

// Preparation comes first because it refreshes m_pProgram, which the test below and OnPrint() rely
// on. Only a failure shows a message; any other result that is not Printed just returns false.
bool CLADView::OnFilePrint() {
  const int pages = OnPreparePrinting();
  if (m_pProgram == nullptr) return false;
  QString message;
  const auto result = m_printing.Run(
      pages, [this](DrawContext& dc, const PrintPageInfo& page) { OnPrint(dc, page); }, this, &message);
  if (result == PrintLoop::Result::Failed) ShowMessage(message.toStdString(), "Print");
  return result == PrintLoop::Result::Printed;
}

// --- edit host -----------------------------------------------------------------

bool CLADView::AskYesNo(const std::string& text, const std::string& caption) {
  // A handler that has been set answers in place of the message box, so no modal window opens.
  if (m_askYesNo) return m_askYesNo(FromBytes(text), FromBytes(caption));
  return RunMessageBox(this, QMessageBox::Question, FromBytes(caption), FromBytes(text),
                       QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void CLADView::ShowMessage(const std::string& text, const std::string& caption) {
  if (m_showMessage) {
    m_showMessage(FromBytes(text), FromBytes(caption));
    return;
  }
  RunMessageBox(this, QMessageBox::Warning, FromBytes(caption), FromBytes(text), QMessageBox::Ok);
}

void CLADView::SetCursor(int cursorId) {
  // The controller may ask for the same cursor on many mouse moves; the stored id avoids setting
  // it again.
  if (cursorId == m_nCursorId) return;
  m_nCursorId = cursorId;
  viewport()->setCursor(LadderCursors::Cursor(cursorId));
}

Point CLADView::PointerPosition() const { return DocumentPoint(viewport()->mapFromGlobal(QCursor::pos())); }

void CLADView::InvalidateLadder() { viewport()->update(); }

void CLADView::InvalidateAnnotations() { viewport()->update(); }

// Repeats the whole initial update, including the toolbar signal, so the toolbars follow a change
// between ladder and panel mode.
void CLADView::Relayout() { OnInitialUpdate(); }

int CLADView::ScrollY() const { return verticalScrollBar()->value(); }

// Qt clamps the value to the current range, so the position reached can differ from y; ScrollY()
// tells the actual one.
void CLADView::SetScrollY(int y) { verticalScrollBar()->setValue(y); }

int CLADView::ClientHeight() const { return viewport()->height(); }

void CLADView::MarkModified() { emit documentModified(); }

LadderProgramExtras& CLADView::Extras() { return ProgramExtras(); }

// --- panel key host ---------------------------------------------------------------

void CLADView::Repaint() { viewport()->update(); }

// The reverse of PointerPosition(): document to viewport to screen. Document row 500 with a scroll
// of 124 lies at viewport row 376.
void CLADView::MovePointerTo(Point documentPoint) {
  QCursor::setPos(viewport()->mapToGlobal(ToViewport(QPoint(documentPoint.x, documentPoint.y))));
}

void CLADView::ShowMessage(int textId) { ShowMessage(LoadString(textId), "QM Studio"); }

void CLADView::SetModified() { emit documentModified(); }

// Empties the copy buffer and the marks kept for annotations. The three tables are filled with
// zeros and keep their size, while the list of hidden boxes is emptied.
void CLADView::ClearEditorBuffers() {
  m_pController->ClearCopyBuffer();
  LadderProgramExtras& extras = ProgramExtras();
  for (auto* table : {&extras.m_anHover, &extras.m_anPinned, &extras.m_anSuppressed}) {
    std::fill(table->begin(), table->end(), 0);
  }
  extras.m_hiddenBoxes.clear();
}

void CLADView::RecountUsedElements() { m_pController->RecountUsedElements(); }

// The view keeps ownership of the object; the caller must not delete it.
PanelLadderEdits* CLADView::LadderEdits() { return m_pPanelEdits.get(); }

// Local time in the form of ClockReading. tm_year counts from 1900 and tm_mon from 0, so for May
// 2031 the values 131 and 4 become year 31 and month 5. localtime_r() fills the caller's own
// structure and shares no static buffer.
ClockReading CLADView::PcClock() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year % 100, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

}  // namespace qm::gui
