/*
 * Drives a tab widget through its style bits and setters, then measures the outcome on the
 * underlying Qt tab bar and pages. Each test that measures adds its pages, then sizes and shows
 * the widget, because tab widths and page positions depend on that layout. The last test also
 * needs a running event loop.
 */
#include <gui/app/CCoolTabCtrl.h>

#include <QLabel>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using gui::CCoolTabCtrl;

TEST(CCoolTabCtrlTest, testStylesPlaceTheTabsAndShareTheirWidths) {
  CCoolTabCtrl tabs(CCoolTabCtrl::kTabsBottom | CCoolTabCtrl::kEqualWidths);
  tabs.AddPage(new QLabel(QStringLiteral("a")), QStringLiteral("Project"));
  tabs.AddPage(new QLabel(QStringLiteral("b")), QStringLiteral("Symbols of the program"));
  tabs.resize(300, 200);
  tabs.show();
  EXPECT_EQ(tabs.tabPosition(), QTabWidget::South);
  EXPECT_EQ(tabs.GetStyle(), CCoolTabCtrl::kTabsBottom | CCoolTabCtrl::kEqualWidths);
  // The titles differ in length, so equal widths can come only from the sharing style.
  EXPECT_EQ(tabs.tabBar()->tabRect(0).width(), tabs.tabBar()->tabRect(1).width());
  tabs.SetEqualWidths(false);
  EXPECT_LT(tabs.tabBar()->tabRect(0).width(), tabs.tabBar()->tabRect(1).width());
  tabs.SetTabPosition(7);  // anything but 2 puts them on top
  EXPECT_EQ(tabs.tabPosition(), QTabWidget::North);
  tabs.SetTabPosition(CCoolTabCtrl::kTabsBottom);
  EXPECT_EQ(tabs.tabPosition(), QTabWidget::South);
  // A page that does not exist changes nothing.
  tabs.SetCurSel(1);
  // Valid indexes are 0 and 1; starting from 1 exposes a fall back to the first page.
  tabs.SetCurSel(5);
  EXPECT_EQ(tabs.currentIndex(), 1);
  EXPECT_EQ(CCoolTabCtrl(0).GetStyle(), CCoolTabCtrl::kTabsTop);
}

TEST(CCoolTabCtrlTest, testTabsThatDoNotFitGetNarrowerAndCutTheirTitles) {
  CCoolTabCtrl tabs;
  for (int i = 0; i < 4; ++i) tabs.AddPage(new QLabel, QStringLiteral("A very long page title %1").arg(i));
  tabs.resize(240, 150);
  tabs.show();
  int total = 0;
  for (int i = 0; i < tabs.count(); ++i) total += tabs.tabBar()->tabRect(i).width();
  // Four tabs in 240 pixels leave about 60 each, too little for these titles.
  EXPECT_LE(total, tabs.width());
  EXPECT_EQ(tabs.tabBar()->elideMode(), Qt::ElideRight);
}

TEST(CCoolTabCtrlTest, testASlidingPageComesInFromTheLeft) {
  CCoolTabCtrl tabs(CCoolTabCtrl::kTabsBottom);
  auto* second = new QLabel(QStringLiteral("second"));
  tabs.AddPage(new QLabel(QStringLiteral("first")), QStringLiteral("One"));
  tabs.AddPage(second, QStringLiteral("Two"));
  tabs.resize(300, 200);
  tabs.show();
  tabs.SetAnimation(true);
  tabs.SetCurSel(1);
  // Read before any event is processed, while the slide is still at its start.
  EXPECT_LT(second->x(), 0);  // starts left of its place
  // Waiting processes events, which lets the page move; it gives up after 2000 ms.
  EXPECT_TRUE(QTest::qWaitFor([&] { return second->x() == 0; }, 2000));
  EXPECT_EQ(second->geometry(), second->parentWidget()->rect());
}

}  // namespace
}  // namespace qm::tests
