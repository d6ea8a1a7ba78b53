// Mouse gestures on the FBD diagram through the main window: the selection
// band as the user sees it, dragged in any direction on a scrolled diagram
// too; a wire drawn while Delete or Undo changes the diagram under it; a wire
// made or refused from either end as the pointer's hover says.

#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CTimer.h>
#include <core/platform/StringTable.h>

#include <QImage>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

bool IsBandInk(QRgb pixel) { return qGray(pixel) < 96; }

/// The points of a horizontal or vertical run of the image, its ends left out,
/// that are dark or have a dark neighbour across the run (a frame's far edges
/// stand a pixel inside its corner points).
int InkAlong(const QImage& image, QPoint from, QPoint to) {
  const bool across = from.y() == to.y();
  const QPoint side = across ? QPoint(0, 1) : QPoint(1, 0);
  const QPoint step = across ? QPoint(to.x() > from.x() ? 1 : -1, 0) : QPoint(0, to.y() > from.y() ? 1 : -1);
  const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
  int dark = 0;
  for (int i = 3; i < steps - 3; ++i) {
    const QPoint p = from + step * i;
    for (const QPoint q : {p - side, p, p + side}) {
      if (image.rect().contains(q) && IsBandInk(image.pixel(q))) {
        ++dark;
        break;
      }
    }
  }
  return dark;
}

class FbdViewGesturesTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override {
    OpenEmptyFbdStation(TwelveInEightOutModel());
    fbdProgram->m_fViewZoom = 1.0f;
    fbdProgram->m_nPageRows = 3;
    frame->resize(1300, 1000);
    QCoreApplication::processEvents();
  }
  QImage Painted() {
    fbdView->viewport()->update();
    QCoreApplication::processEvents();
    return fbdView->viewport()->grab().toImage();
  }
  /// An empty diagram, nothing selected, the view at its top.
  void StartAfresh() {
    ClearDiagram();
    fbdView->Controller().ClearSelection();
    fbdView->ScrollTo({0, 0});
  }
  /// Edit > Delete on the selection, then a paint.
  void DeleteSelection() {
    frame->UpdateCommandUi();
    frame->Action(cmd::kDelete)->trigger();
    Painted();
  }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), fbdView->viewport()->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(fbdView->viewport(), &event);
  }
};

TEST_F(FbdViewGesturesTest, TheBandIsShownWhereverItIsDraggedAndSelectsWhatItFrames) {
  struct Case {
    const char* name;
    int scroll;
    QPoint from;
    QPoint to;
  };
  const std::vector<Case> cases{{"down and right", 0, {200, 150}, {420, 330}},
                                {"up and left", 0, {420, 330}, {200, 150}},
                                {"down and right on a scrolled diagram", 400, {200, 150}, {420, 330}},
                                {"up and right on a scrolled diagram", 400, {200, 330}, {420, 150}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDiagram();
    fbdProgram->m_Notes = {};
    fbdView->Controller().ClearSelection();
    fbdView->ScrollTo({0, c.scroll});
    ASSERT_EQ(fbdView->ScrollPosition().y(), c.scroll);
    const QRect band = QRect(c.from, c.to).normalized();
    ASSERT_TRUE(fbdView->viewport()->rect().contains(band)) << fbdView->viewport()->width() << "x"
                                                            << fbdView->viewport()->height();
    // A block well inside the band, another well outside it.
    const Point inside = fbdView->ToPage(band.center() - QPoint(30, 30));
    const Point outside = fbdView->ToPage(band.bottomRight() + QPoint(150, 0));
    Add(2, "I01", inside);
    Add(2, "I02", outside);
    const QImage before = Painted();
    const int bandLeft = InkAlong(before, band.topLeft(), band.bottomLeft());
    const int bandTop = InkAlong(before, band.topLeft(), band.topRight());

    Send(QEvent::MouseMove, c.from, Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, c.from, Qt::LeftButton, Qt::LeftButton);
    // Moved in steps, the window painting between them, as a hand drags.
    const QPoint half = (c.from + c.to) / 2;
    Send(QEvent::MouseMove, half, Qt::NoButton, Qt::LeftButton);
    Painted();
    Send(QEvent::MouseMove, c.to, Qt::NoButton, Qt::LeftButton);
    const QImage dragged = Painted();
    EXPECT_GT(InkAlong(dragged, band.topLeft(), band.bottomLeft()) - bandLeft, band.height() / 4)
        << "no band along its left edge";
    EXPECT_GT(InkAlong(dragged, band.topRight(), band.bottomRight()), band.height() / 4)
        << "no band along its right edge";
    EXPECT_GT(InkAlong(dragged, band.topLeft(), band.topRight()) - bandTop, band.width() / 4)
        << "no band along its top edge";
    EXPECT_GT(InkAlong(dragged, band.bottomLeft(), band.bottomRight()), band.width() / 4)
        << "no band along its bottom edge";

    Send(QEvent::MouseButtonRelease, c.to, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(fbdView->Controller().m_nSelBlocks, 1);
    EXPECT_NE(fbdProgram->m_Blocks.At(0)->m_bSelected, 0) << "the framed block is not selected";
    EXPECT_EQ(fbdProgram->m_Blocks.At(1)->m_bSelected, 0);
    // Released, the band is gone from the screen.
    const QImage released = Painted();
    EXPECT_LE(InkAlong(released, band.topRight(), band.bottomRight()), 4) << "the band stays after the release";
  }
}

TEST_F(FbdViewGesturesTest, TheBandKeepsItsAnchorOnTheDiagramWhenTheViewScrollsDuringTheDrag) {
  struct Case {
    const char* name;
    QPoint scroll;  ///< where the view scrolls to in the middle of the drag
  };
  const std::vector<Case> cases{{"down", {0, 150}}, {"sideways", {150, 0}}};
  fbdProgram->m_nPageColumns = 2;
  const QPoint from(400, 300);
  const QPoint to(600, 450);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAfresh();
    const Point pressed = fbdView->ToPage(from);
    // Framed once the view has scrolled: between the press and the release.
    Add(2, "I01", {pressed.x + 100 + c.scroll.x() / 2, pressed.y + 20 + c.scroll.y() / 2});
    Send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    Painted();
    fbdView->ScrollTo(c.scroll);
    ASSERT_EQ(fbdView->ScrollPosition(), c.scroll);
    Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    const QImage dragged = Painted();
    // The anchor went with the diagram under it.
    const QRect band = QRect(from - c.scroll, to).normalized();
    EXPECT_GT(InkAlong(dragged, band.topLeft(), band.bottomLeft()), band.height() / 4) << "no band at its anchor";
    EXPECT_GT(InkAlong(dragged, band.topLeft(), band.topRight()), band.width() / 4) << "no band at its anchor";
    Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_NE(fbdProgram->m_Blocks.At(0)->m_bSelected, 0) << "the framed block is not selected";
  }
}

TEST_F(FbdViewGesturesTest, AWireEndsOnThePinItStartedAtWhenDeleteOrUndoChangesTheDiagramMeanwhile) {
  struct Case {
    const char* name;
    Point selected;       ///< the block the arrow selects first
    bool undo;            ///< that block goes before the wire and Undo brings it back; else Delete takes it
    const char* wire;     ///< the wire the second press leaves, "" none
  };
  const std::vector<Case> cases{{"another block deleted", {120, 420}, false, "I01>Q01"},
                                {"another block brought back by Undo", {120, 420}, true, "I01>Q01"},
                                {"the wire's own block deleted", {120, 120}, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAfresh();
    // I03 stands first in the lists: its going or coming moves the others' places.
    Add(2, "I03", {100, 400});
    Add(2, "I01", {100, 100});
    Add(5, "Q01", {400, 100});
    fbdProgram->ResetUndoHistory();
    ToolAction(fbdcmd::kArrow)->trigger();
    PressAt(c.selected);
    ASSERT_EQ(fbdView->Controller().m_nSelBlocks, 1);
    if (c.undo) DeleteSelection();
    ToolAction(fbdcmd::kWire)->trigger();
    PressAt(FbdPin(*fbdProgram, "I01", "0", 1).m_ptPos);
    ASSERT_NE(fbdView->Controller().m_bDrawingWire, 0);
    Painted();
    const int blocks = fbdProgram->m_Blocks.GetCount();
    if (c.undo) {
      frame->UpdateCommandUi();
      frame->Action(cmd::kUndo)->trigger();
    } else {
      DeleteSelection();
    }
    ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), blocks + (c.undo ? 1 : -1));
    QTest::mouseMove(fbdView->viewport(), fbdView->ToViewport({300, 200}));
    Painted();
    PressAt(FbdPin(*fbdProgram, "Q01", "1", 0).m_ptPos);
    Painted();
    std::string wires;
    for (const CWire& wire : fbdProgram->m_Wires.m_aWires) wires += wire.m_strSource + ">" + wire.m_strTarget;
    EXPECT_EQ(wires, c.wire) << "the wire joins other pins than the user's";
    EXPECT_EQ(FbdPin(*fbdProgram, "Q01", "1", 0).m_strSource, std::string(c.wire).substr(0, 3));
  }
}

TEST_F(FbdViewGesturesTest, ALinkEndDraggedWhileDeleteOrUndoChangesTheLinksMovesOnlyThatLink) {
  struct Case {
    const char* name;
    bool undo;  ///< the other link is deleted first and Undo brings it back mid-drag; else Delete takes the dragged one
    const char* grabbedAt;  ///< the block whose input end of the first link is dragged to Q03
    const char* links;      ///< the links after the drop, in list order
  };
  const std::vector<Case> cases{{"Undo brings another link back", true, "Q01", "I03>Q02 I01>Q03 "},
                                {"Delete takes the dragged link", false, "Q02", "I01>Q01 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAfresh();
    Add(2, "I03", {100, 400});
    Add(2, "I01", {100, 100});
    Add(5, "Q02", {500, 400});
    Add(5, "Q01", {500, 200});
    Add(5, "Q03", {500, 600});
    // I03's link stands first in the list.
    Wire("I03", "Q02", "1");
    Wire("I01", "Q01", "1");
    fbdProgram->ResetUndoHistory();
    ToolAction(fbdcmd::kArrow)->trigger();
    const auto selectLink = [this](int index) {
      fbdView->Controller().ClearSelection();
      fbdView->Controller().SelectLink(index);
      Painted();
    };
    if (c.undo) {
      selectLink(0);
      DeleteSelection();
    }
    // The first link alone selected; its end taken and dragged towards Q03.
    selectLink(0);
    const QPoint grab = fbdView->ToViewport(FbdPin(*fbdProgram, c.grabbedAt, "1", 0).m_ptPos);
    const QPoint drop = fbdView->ToViewport(FbdPin(*fbdProgram, "Q03", "1", 0).m_ptPos);
    Send(QEvent::MouseMove, grab, Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    ASSERT_NE(fbdView->Controller().m_bMovingLinkEnd, 0);
    Send(QEvent::MouseMove, (grab + drop) / 2, Qt::NoButton, Qt::LeftButton);
    Painted();
    if (c.undo) {
      frame->UpdateCommandUi();
      frame->Action(cmd::kUndo)->trigger();
    } else {
      DeleteSelection();
    }
    Painted();
    Send(QEvent::MouseMove, drop, Qt::NoButton, Qt::LeftButton);
    Painted();
    Send(QEvent::MouseButtonRelease, drop, Qt::LeftButton, Qt::NoButton);
    Painted();
    std::string links;
    for (const CWire& wire : fbdProgram->m_Wires.m_aWires) links += wire.m_strSource + ">" + wire.m_strTarget + " ";
    EXPECT_EQ(links, c.links) << "another link than the dragged one moved";
  }
}

TEST_F(FbdViewGesturesTest, AWireIsMadeOrRefusedAsTheHoverSaysFromEitherEnd) {
  // A filter (its value output "1" added), a gate, a counter and a coil-mode timer.
  Add(59, "B001", {300, 150});
  AddFbdPin(*fbdProgram, "B001", "1", 1);
  Add(24, "B002", {700, 150});
  Add(21, "B003", {300, 450});
  AddFbdBlockSetUp(*fbdProgram, 20, "B004", {700, 450}, [](CItemBase& b) { dynamic_cast<CTimer&>(b).m_nMode = 7; });
  fbdProgram->RebuildNumberPools();
  const QString refusal = QString::fromStdString(LoadString(61465));
  struct End {
    const char* owner;
    const char* pin;
    int output;
  };
  struct Case {
    const char* name;
    End out;
    End in;
    bool made;
  };
  const std::vector<Case> cases{{"the filter's value into a gate", {"B001", "1", 1}, {"B002", "1", 0}, false},
                                {"the filter's signal into a gate", {"B001", "0", 1}, {"B002", "1", 0}, true},
                                {"a counter into a coil-mode timer", {"B003", "0", 1}, {"B004", "1", 0}, false}};
  for (const Case& c : cases) {
    for (const bool fromOutput : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (fromOutput ? ", drawn from the output" : ", drawn from the input"));
      fbdProgram->m_Wires = {};
      for (CPinRecord& pin : fbdProgram->m_Pins.m_aPins) pin.m_bConnected = 0, pin.m_strSource.clear(), pin.m_nLinkCount = 0;
      fbdProgram->ResetUndoHistory();
      QToolTip::hideText();
      const End& first = fromOutput ? c.out : c.in;
      const End& second = fromOutput ? c.in : c.out;
      ToolAction(fbdcmd::kWire)->trigger();
      QTest::mouseMove(fbdView->viewport(), fbdView->ToViewport({500, 700}));  // away from every pin
      PressAt(FbdPin(*fbdProgram, first.owner, first.pin, first.output).m_ptPos);
      Painted();
      // The pointer rests on the other pin, the window painting, before the click.
      const QPoint over = fbdView->ToViewport(FbdPin(*fbdProgram, second.owner, second.pin, second.output).m_ptPos);
      QTest::mouseMove(fbdView->viewport(), over);
      Painted();
      const bool refusalShown = QToolTip::isVisible() && QToolTip::text() == refusal;
      PressAt(FbdPin(*fbdProgram, second.owner, second.pin, second.output).m_ptPos);
      Painted();
      EXPECT_EQ(fbdProgram->m_Wires.m_nCount, c.made ? 1 : 0);
      EXPECT_EQ(refusalShown, !c.made) << "the hover's answer is not the click's";
      ToolAction(fbdcmd::kArrow)->trigger();
      Painted();
    }
  }
}

}  // namespace
}  // namespace qm::tests
