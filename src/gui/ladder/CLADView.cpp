#include "CLADView.h"

#include <core/ladder/LadderGridPainter.h>
#include <core/model/CLADProgram.h>
#include <core/platform/StringTable.h>
#include <gui/platform/QtDrawContext.h>

#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <ctime>

namespace qm::gui {

namespace {

constexpr int kMoreTextId = 61463;
/// Scroll steps outside panel mode: a row vertically, 966 pixels across.
constexpr int kRowStep = 62;
constexpr int kColumnStep = 966;

}  // namespace

CLADView::CLADView(LadderProgramSource source, QWidget* parent)
  : QAbstractScrollArea(parent), m_programSource(std::move(source)) {
  m_pProgram = GetLadderProgram();
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  setFocusPolicy(Qt::StrongFocus);
}

CLADView::~CLADView() = default;

void CLADView::SetProgramSource(LadderProgramSource source) {
  m_programSource = std::move(source);
  ComputeVisibleRect();
  viewport()->update();
}

CLADProgram* CLADView::GetLadderProgram() const { return m_programSource ? m_programSource() : nullptr; }

void CLADView::ComputeVisibleRect() { m_pProgram = GetLadderProgram(); }

bool CLADView::IsThreeContactMode() const noexcept {
  return m_pProgram != nullptr && m_pProgram->m_bFiveContact == 0;
}

LadderProgramExtras& CLADView::ProgramExtras() {
  const CLADProgram* program = GetLadderProgram();
  if (program != m_pExtrasProgram) {
    m_extras = LadderProgramExtras{};
    m_pExtrasProgram = program;
  }
  return m_extras;
}

QPushButton* CLADView::SideButton(int id) const {
  if (id == kMoreButtonId) return m_pMoreButton;
  for (std::size_t i = 0; i < kBrowseButtonIds.size(); ++i) {
    if (kBrowseButtonIds[i] == id) return m_pBrowseButtons[i];
  }
  return nullptr;
}

void CLADView::OnInitialUpdate() {
  m_bInitialUpdateDone = true;
  m_pProgram = GetLadderProgram();
  CreateSideButtons();
  m_state.WidenTo(Rect(0, 0, viewport()->width(), viewport()->height()));
  UpdateScrollBars();
  const bool panel = m_pProgram != nullptr && m_pProgram->m_nPanelMode != 0;
  emit ladderToolBarsWanted(!panel);
}

void CLADView::CreateSideButtons() {
  for (std::size_t i = 0; i < m_pBrowseButtons.size(); ++i) {
    if (m_pBrowseButtons[i] != nullptr) continue;
    auto* button = new QPushButton(QStringLiteral("..."), viewport());
    button->setGeometry(100, 100, 25, 25);
    button->setVisible(false);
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

void CLADView::UpdateScrollBars() {
  const CLADProgram* program = m_pProgram;
  const int rows = program != nullptr ? program->m_rowsInUse : 0;
  const Size extent = LadderScrollSize(m_state.m_rcView.width(), rows);
  const QSize page = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, extent.width - page.width()));
  verticalScrollBar()->setRange(0, std::max(0, extent.height - page.height()));
  const bool panel = program != nullptr && program->m_nPanelMode != 0;
  horizontalScrollBar()->setSingleStep(panel ? extent.width / 100 + 1 : kColumnStep);
  horizontalScrollBar()->setPageStep(panel ? page.width() : kColumnStep);
  verticalScrollBar()->setSingleStep(panel ? extent.height / 100 + 1 : kRowStep);
  verticalScrollBar()->setPageStep(panel ? page.height() : kRowStep);
}

void CLADView::SetSwitch(int& flag, bool on) {
  flag = on ? 1 : 0;
  viewport()->update();
}

void CLADView::SetShowIO(bool show) { SetSwitch(m_state.m_bShowIO, show); }
void CLADView::SetShowFunction(bool show) { SetSwitch(m_state.m_bShowFunction, show); }
void CLADView::SetShowCapacity(bool show) { SetSwitch(m_state.m_bShowCapacity, show); }

void CLADView::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  if (!m_bInitialUpdateDone) OnInitialUpdate();
}

void CLADView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void CLADView::scrollContentsBy(int /*dx*/, int /*dy*/) {
  // The header rows stay put while the grid scrolls: everything is painted anew.
  viewport()->update();
}

void CLADView::paintEvent(QPaintEvent* event) {
  m_pProgram = GetLadderProgram();
  QPainter painter(viewport());
  if (m_pProgram == nullptr) return;
  if (m_pProgram->m_bOpenClockDialog != 0) {
    m_pProgram->m_bOpenClockDialog = 0;
    emit mainCommandRequested(kClockDialogCommand);
  }
  if (m_pProgram->m_nPanelMode != 0) {
    // The device panel replaces the grid; its painter comes with the panel emulation.
    painter.fillRect(event->rect(), Qt::white);
    return;
  }
  DrawLadder(painter, event->rect());
  if (m_state.WidenTo(Rect(0, 0, viewport()->width(), viewport()->height()))) {
    UpdateScrollBars();
    viewport()->update();  // once more around the new origin
  }
}

void CLADView::DrawLadder(QPainter& painter, const QRect& clip) {
  const Point scroll{horizontalScrollBar()->value(), verticalScrollBar()->value()};
  painter.translate(-scroll.x, -scroll.y);
  QtDrawContext dc(painter);
  const QRect area = clip.translated(scroll.x, scroll.y);
  const Rect visible(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
  const LadderPaintInput input{*m_pProgram, m_state, ProgramExtras(), scroll, visible, g_ModuleClock, PcClock()};
  ApplySideButtons(LadderGridPainter(dc, input).Paint());
}

void CLADView::ApplySideButtons(const LadderPaintResult& result) {
  for (const SideButtonPlacement& placement : result.buttons) {
    QPushButton* button = SideButton(placement.id);
    if (button == nullptr) continue;
    if (placement.visible) {
      const Rect& r = placement.rect;
      const QRect target(r.left, r.top, r.width(), r.height());
      if (button->geometry() != target) button->setGeometry(target);
    }
    if (button->isVisibleTo(viewport()) != placement.visible) button->setVisible(placement.visible);
  }
}

ClockReading CLADView::PcClock() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year % 100, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

}  // namespace qm::gui
