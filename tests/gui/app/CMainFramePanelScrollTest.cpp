// The ladder station's panel after the ladder was scrolled: the panel starts
// at its own origin, and its keys and switches are hit where they are drawn;
// both editors' panels open with the relay in view, and the diagram comes back
// where it was left.

#include "FbdStationWindow.h"

#include <core/fbd/FbdFrameEditCommands.h>
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/PanelGeometry.h>
#include <gui/ladder/CLADView.h>

#include <QImage>
#include <QPushButton>
#include <QWheelEvent>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class CMainFramePanelScrollTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// The whole relay is seen where it fits the viewport, else as much of it
  /// as the viewport holds from its corner.
  static void ExpectRelayInView(const QRect& shown, const QRect& relay) {
    const QRect seen = shown.intersected(relay);
    EXPECT_GE(seen.width(), std::min(relay.width(), shown.width()) - 1) << relay.x() << " in " << shown.width();
    EXPECT_GE(seen.height(), std::min(relay.height(), shown.height()) - 1) << relay.y() << " in " << shown.height();
  }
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

TEST_F(CMainFramePanelScrollTest, testOnALargeScreenThePanelOpensOnItsRelayKeepsItsStatusLineAndFollowsTheWheel) {
  if (!InASmallWindowOnALargeScreen({1})) return;
  RunCommand(LadderPanelSwitch::kShowPanel);
  ASSERT_EQ(program->m_nPanelMode, 1);
  QCoreApplication::processEvents();
  const PanelGeometry& g = view->Panel().m_geometry;
  const QRect shown = view->viewport()->rect();
  ASSERT_GT(g.origin.x + g.picture.width, shown.width()) << "the relay lies partly beyond the window's width";
  // The whole relay where it fits, or as much as the window holds from its corner.
  ExpectRelayInView(shown, QRect(view->ToViewport(QPoint(g.origin.x, g.origin.y)), QSize(g.picture.width, g.picture.height)));

  // The capacity and mode line stays at the window's top while the relay scrolls across.
  QScrollBar& across = *view->horizontalScrollBar();
  QScrollBar& down = *view->verticalScrollBar();
  ASSERT_GT(across.maximum(), 40);
  ASSERT_GT(down.maximum(), 0);
  down.setValue(0);
  const auto topRows = [this] { return view->viewport()->grab().toImage().copy(0, 0, view->viewport()->width(), 10); };
  across.setValue(0);
  const QImage atLeft = topRows();
  EXPECT_TRUE(std::any_of(atLeft.constBits(), atLeft.constBits() + atLeft.sizeInBytes(), [](uchar b) { return b != 0xFF; }))
      << "the status line is drawn";
  across.setValue(40);
  EXPECT_EQ(topRows(), atLeft);

  // The mouse wheel scrolls the panel down.
  const QPointF at(50, 50);
  QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view->viewport(), &wheel);
  const int scrolled = down.value();
  EXPECT_GT(scrolled, 0);
  // The relay laid out again for the simulation stays where the user scrolled it.
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  EXPECT_EQ(down.value(), scrolled);
  RunCommand(LadderCmd::Simulator);

  // The FBD station's panel opens with its relay in view too.
  ASSERT_NO_FATAL_FAILURE(OpenFbdProject(MakeEmptyFbdProgram));
  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  QCoreApplication::processEvents();
  const PanelGeometry& f = fbd->DevicePanel().Panel().m_geometry;
  ASSERT_GT(f.origin.x + f.picture.width, fbdView->viewport()->width()) << "the relay lies partly beyond the window's width";
  ExpectRelayInView(fbdView->viewport()->rect(),
                    QRect(fbdView->PanelToViewport(f.origin), QSize(f.picture.width, f.picture.height)));
}

TEST_F(CMainFramePanelScrollTest, testTheLadderComesBackWhereItWasLeftAndEachStationShownStartsAtItsTop) {
  const auto scrollDown = [this] {
    program->m_rowsInUse = 250;
    view->OnInitialUpdate();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
  };
  scrollDown();
  const int scrolled = view->verticalScrollBar()->value();
  ASSERT_GT(scrolled, 600);

  RunCommand(LadderPanelSwitch::kShowPanel);
  ASSERT_EQ(program->m_nPanelMode, 1);
  ASSERT_TRUE(ladder->ExecuteCommand(LadderPanelSwitch::kShowLadder));
  ASSERT_EQ(program->m_nPanelMode, 0);
  EXPECT_EQ(view->verticalScrollBar()->value(), scrolled);

  // A second station, scrolled too; the first one shown again starts at its top.
  prompts.dialogs.push_back([](QDialog& dialog) {
    return static_cast<gui::CNewStationDlg&>(dialog).findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
  });
  RunCommand(cmd::kNewStation);
  ASSERT_EQ(frame->GetDocument()->StationCount(), 2);
  Bind();
  scrollDown();
  ASSERT_TRUE(frame->SelectStation(0));
  Bind();
  ASSERT_EQ(program->m_rowsInUse, 250);
  EXPECT_EQ(view->verticalScrollBar()->value(), 0);
}

TEST_F(CMainFramePanelScrollTest, testAFastSecondClickOnAKeyIsAPressOfItsOwn) {
  RunCommand(LadderPanelSwitch::kShowPanel);
  ClickPanelKey(PanelKey::Esc);
  ASSERT_EQ(program->m_nPanelLevel, 2);
  ASSERT_EQ(program->m_nCursorCell, 0);
  const PanelGeometry& g = view->Panel().m_geometry;
  const Point centre = g.keyCentres[static_cast<std::size_t>(PanelGeometry::kSlotOfKey[static_cast<std::size_t>(PanelKey::Down)])];
  const QPoint at = view->ToViewport(QPoint(centre.x, centre.y));
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
  // The second press comes as the double click the window system makes of it.
  QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view->viewport(), &second);
  EXPECT_EQ(view->Panel().m_nPressedKey, static_cast<int>(PanelKey::Down));
  EXPECT_EQ(view->Panel().m_bKeyPressed, 1);  // drawn pressed
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(program->m_nCursorCell, 32);  // two lines down
}

}  // namespace qm::tests
