#include <gui/ui/CToolBarEx.h>

#include <QMainWindow>

#include <gtest/gtest.h>

namespace qm::gui::tests {
namespace {

TEST(CToolBarExTest, floatingWindowLosesItsCloseButtonEachTimeItFloats) {
  QMainWindow frame;
  auto* bar = new CToolBarEx("Tools", &frame);
  frame.addToolBar(bar);
  frame.show();
  EXPECT_FALSE(bar->isFloating());

  for (int round = 0; round < 2; ++round) {
    // Torn off into a window that a window manager would give a close box.
    bar->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
    bar->show();
    ASSERT_TRUE(bar->isFloating());
    bar->OnWindowPosChanged();
    EXPECT_TRUE(bar->sysMenuRemoved());
    EXPECT_FALSE(bar->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(bar->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(bar->isVisible());

    // Docked again, it is a plain tool bar and the next float is checked anew.
    bar->setWindowFlags(Qt::Widget);
    bar->OnWindowPosChanged();
    EXPECT_FALSE(bar->sysMenuRemoved());
  }
}

}  // namespace
}  // namespace qm::gui::tests
