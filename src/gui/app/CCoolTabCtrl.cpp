#include "CCoolTabCtrl.h"

#include <QTabBar>

namespace qm::gui {

CCoolTabCtrl::CCoolTabCtrl(int style, QWidget* parent) : QTabWidget(parent) {
  setDocumentMode(false);
  tabBar()->setElideMode(Qt::ElideRight);
  SetTabPosition((style & kTabsTop) ? kTabsTop : kTabsBottom);
}

void CCoolTabCtrl::AddPage(QWidget* page, const QString& title) {
  addTab(page, title);
}

void CCoolTabCtrl::SetTabPosition(int position) {
  setTabPosition(position == kTabsBottom ? QTabWidget::South : QTabWidget::North);
}

void CCoolTabCtrl::SetCurSel(int n) {
  if (n >= 0 && n < count()) setCurrentIndex(n);
}

}  // namespace qm::gui
