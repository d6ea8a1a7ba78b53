// The ladder station's panel after the ladder was scrolled: the panel starts
// at its own origin, and its keys and switches are hit where they are drawn.

#include "LadderStationWindow.h"

#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/PanelGeometry.h>
#include <gui/ladder/CLADView.h>

#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class CMainFramePanelScrollTest : public ::testing::Test, public LadderStationWindow {
protected:
  /// A press and a release at a viewport point, as the user clicks what is drawn there.
  void ClickAt(Point at, const std::function<void()>& whilePressed = {}) {
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(at.x, at.y));
    if (whilePressed) whilePressed();
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(at.x, at.y));
  }
  static Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  bool AnySideButtonShown() const {
    bool shown = view->SideButton(gui::CLADView::kMoreButtonId)->isVisibleTo(view->viewport());
    for (const int id : gui::CLADView::kBrowseButtonIds) shown = shown || view->SideButton(id)->isVisibleTo(view->viewport());
    return shown;
  }

  MessageBoxAnswerer boxes;
};

}  // namespace

TEST_F(CMainFramePanelScrollTest, testAfterTheLadderScrolledEveryKeyAndSwitchIsHitWhereItIsDrawn) {
  // A long ladder with its side table, scrolled down before the Panel command.
  program->m_rowsInUse = 250;
  view->SetShowIO(true);
  view->OnInitialUpdate();
  view->viewport()->grab();
  ASSERT_TRUE(AnySideButtonShown());
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
  ASSERT_GT(view->verticalScrollBar()->value(), 600);

  RunCommand(LadderPanelSwitch::kShowPanel);
  ASSERT_EQ(program->m_nPanelMode, 1);
  QCoreApplication::processEvents();  // the bars follow their ranges
  view->viewport()->grab();
  // The panel fits this window: no offset, no bars, no side table over the relay.
  EXPECT_EQ(view->verticalScrollBar()->value(), 0);
  EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
  EXPECT_FALSE(view->verticalScrollBar()->isVisible());
  EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(AnySideButtonShown());
  EXPECT_EQ(view->ToViewport(QPoint(120, 340)), QPoint(120, 340));  // the keypad's pointer lands on the key

  const PanelGeometry& g = view->Panel().m_geometry;
  for (int key = 0; key < 8; ++key) {
    const Point centre = g.keyCentres[static_cast<std::size_t>(PanelGeometry::kSlotOfKey[static_cast<std::size_t>(key)])];
    ClickAt(centre, [&] {
      EXPECT_EQ(view->Panel().m_nPressedKey, key);
      EXPECT_EQ(view->Panel().m_bKeyPressed, 1) << key;
    });
    view->viewport()->grab();
    EXPECT_FALSE(AnySideButtonShown()) << key;
  }

  // The simulation's switches on the picture are hit where they are drawn too.
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  view->viewport()->grab();
  ASSERT_FALSE(g.switchRects.empty());
  EXPECT_EQ(view->verticalScrollBar()->value(), 0);
  const int before = program->m_elemStates.anI[0];
  ClickAt(Centre(g.switchRects[0]));
  EXPECT_NE(program->m_elemStates.anI[0], before);

  // Back on the ladder the side table returns.
  RunCommand(LadderCmd::Simulator);
  ASSERT_TRUE(ladder->ExecuteCommand(LadderPanelSwitch::kShowLadder));
  ASSERT_EQ(program->m_nPanelMode, 0);
  view->viewport()->grab();
  EXPECT_TRUE(AnySideButtonShown());
}

}  // namespace qm::tests
