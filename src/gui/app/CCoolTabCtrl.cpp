#include "CCoolTabCtrl.h"

#include <QResizeEvent>
#include <QTabBar>

namespace qm::gui {

namespace {
constexpr int kStyleBits = 0x0F;
/// The tab titles' font: 12-pixel SimSun where it is installed.
QFont TabFont() {
  QFont font(QStringLiteral("SimSun"));
  font.setPixelSize(12);
  return font;
}
}  // namespace

CCoolTabCtrl::CCoolTabCtrl(int style, QWidget* parent) : QTabWidget(parent) {
  setDocumentMode(false);
  tabBar()->setFont(TabFont());
  // Tabs that do not fit get narrower and cut their titles with "...".
  tabBar()->setElideMode(Qt::ElideRight);
  tabBar()->setUsesScrollButtons(false);
  m_slideTimer.setInterval(kSlideTickMs);
  connect(&m_slideTimer, &QTimer::timeout, this, &CCoolTabCtrl::OnSlideTick);
  connect(this, &QTabWidget::currentChanged, this, &CCoolTabCtrl::OnCurrentChanged);
  SetStyle(style);
}

void CCoolTabCtrl::AddPage(QWidget* page, const QString& title) {
  addTab(page, title);
  UpdateLayout();
}

void CCoolTabCtrl::SetTabPosition(int position) {
  m_nStyle &= ~(kTabsTop | kTabsBottom);
  m_nStyle |= position == kTabsBottom ? kTabsBottom : kTabsTop;
  UpdateLayout();
}

void CCoolTabCtrl::SetCurSel(int n) {
  if (n >= 0 && n < count()) setCurrentIndex(n);
}

void CCoolTabCtrl::SetStyle(int style) {
  m_nStyle = style & kStyleBits;
  if (m_nStyle == 0) m_nStyle = kTabsTop;
  UpdateLayout();
}

void CCoolTabCtrl::SetAnimation(bool on) { SetStyle(on ? m_nStyle | kSlide : m_nStyle & ~kSlide); }

void CCoolTabCtrl::SetEqualWidths(bool on) { SetStyle(on ? m_nStyle | kEqualWidths : m_nStyle & ~kEqualWidths); }

void CCoolTabCtrl::UpdateLayout() {
  setTabPosition((m_nStyle & kTabsBottom) != 0 ? QTabWidget::South : QTabWidget::North);
  QString sheet;
  if ((m_nStyle & kEqualWidths) != 0 && count() > 0) {
    // The band is the strip's width less the margins of its ends.
    const int share = std::max(1, (width() - 12) / count());
    sheet = QStringLiteral("QTabBar::tab { width: %1px; }").arg(share);
  }
  if (tabBar()->styleSheet() != sheet) tabBar()->setStyleSheet(sheet);
  tabBar()->update();
}

void CCoolTabCtrl::resizeEvent(QResizeEvent* event) {
  QTabWidget::resizeEvent(event);
  UpdateLayout();
}

void CCoolTabCtrl::OnCurrentChanged(int /*index*/) {
  if ((m_nStyle & kSlide) == 0 || currentWidget() == nullptr) return;
  m_nSlideStep = kSlideSteps;
  OnSlideTick();
  m_slideTimer.start();
}

void CCoolTabCtrl::OnSlideTick() {
  QWidget* page = currentWidget();
  if (page == nullptr || page->parentWidget() == nullptr) {
    m_slideTimer.stop();
    return;
  }
  // The page comes in from the left in ten steps and ends where its stack puts it.
  const QRect area = page->parentWidget()->rect();
  const int step = area.width() / kSlideSteps;
  if (m_nSlideStep <= 0) {
    m_slideTimer.stop();
    page->setGeometry(area);
    return;
  }
  page->setGeometry(area.translated(-m_nSlideStep * step, 0));
  --m_nSlideStep;
}

}  // namespace qm::gui
