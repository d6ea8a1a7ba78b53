// The order in which a simulation tool window gives up what it keeps clear
// when the screen has no room for it beside everything.

#include <core/sim/ToolWindowPlacement.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

bool Meets(const Rect& a, const Rect& b) { return !a.intersected(b).isEmpty(); }

bool MeetsAny(const Rect& place, const std::vector<Rect>& areas) {
  for (const Rect& area : areas) {
    if (Meets(place, area)) return true;
  }
  return false;
}

/// A maximized main window: menus on top, the station's palette row below
/// them, the tree down the left, the view beside it showing the program in
/// its upper part, whose whole top row is its start.
ToolWindowPlacement MaximizedWindow() {
  ToolWindowPlacement p;
  p.screen = Rect(0, 0, 1000, 800);
  p.mainWindow = p.screen;
  p.menus = Rect(0, 0, 1000, 60);
  p.bars = {Rect(200, 60, 1000, 90)};
  p.panes = {Rect(0, 60, 200, 800)};
  p.view = Rect(200, 90, 1000, 800);
  p.program = {Rect(200, 90, 1000, 500)};
  p.programStart = {Rect(200, 90, 1000, 300)};
  return p;
}

TEST(ToolWindowPlacementTest, GivesUpTheRestOfTheProgramThenTheTreeThenTheProgramsStartButNeverTheMenusOrTheBars) {
  struct Case {
    Size size;
    bool overProgram;
    bool overTree;
    bool overStart;
  };
  const Case cases[] = {
      {{300, 200}, false, false, false},  // below the program
      {{300, 400}, true, false, false},   // over its lower part, beside the view's bottom right
      {{190, 700}, false, true, false},   // the tree's column is the only one that spares the start
      {{990, 700}, true, true, true},     // over everything but the menus and the bars
  };
  const ToolWindowPlacement placement = MaximizedWindow();
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.size.width) + 'x' + std::to_string(c.size.height);
    const Point at = placement.Place(c.size);
    const Rect place = Rect::fromSize(at.x, at.y, c.size.width, c.size.height);
    EXPECT_TRUE(placement.screen.intersected(place) == place) << size << " on the screen";
    EXPECT_FALSE(Meets(place, placement.menus)) << size;
    EXPECT_FALSE(MeetsAny(place, placement.bars)) << size;
    EXPECT_EQ(MeetsAny(place, placement.program), c.overProgram) << size;
    EXPECT_EQ(MeetsAny(place, placement.panes), c.overTree) << size;
    EXPECT_EQ(MeetsAny(place, placement.programStart), c.overStart) << size;
  }
}

TEST(ToolWindowPlacementTest, ADiagramsBlocksAndOutputsStayInSightWhereItsViewLeavesRoom) {
  ToolWindowPlacement placement = MaximizedWindow();
  // Inputs down the left, blocks with their values in the middle, outputs
  // Q01..Q05 down the right edge; between them and below them the canvas is empty.
  placement.program = {Rect(210, 100, 300, 600), Rect(420, 120, 620, 260), Rect(420, 400, 620, 560)};
  for (int q = 0; q < 5; ++q) placement.program.push_back(Rect(900, 100 + 110 * q, 990, 180 + 110 * q));
  placement.programStart = {Rect(210, 100, 620, 300)};
  struct Case {
    Size size;
    bool coversProgram;
  };
  const Case cases[] = {
      {{250, 150}, false},  // in a gap of the diagram
      {{250, 400}, false},  // between the blocks and the outputs
      {{500, 400}, true},   // no gap that large: over as little of the diagram as it can
  };
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.size.width) + 'x' + std::to_string(c.size.height);
    const Point at = placement.Place(c.size);
    const Rect place = Rect::fromSize(at.x, at.y, c.size.width, c.size.height);
    EXPECT_EQ(MeetsAny(place, placement.program), c.coversProgram) << size;
    EXPECT_FALSE(MeetsAny(place, placement.programStart)) << size;
    // Never over the outputs while it can spare them.
    for (int q = 0; q < 5; ++q) {
      EXPECT_FALSE(Meets(place, placement.program[static_cast<std::size_t>(3 + q)])) << size << " over Q0" << q + 1;
    }
  }
}

TEST(ToolWindowPlacementTest, WithoutAFreePlaceAToolHidesNoOtherWholeAndStaysOffTheMenus) {
  ToolWindowPlacement placement = MaximizedWindow();
  // Two tools fill the room below the menus but for a strip too narrow.
  placement.tools = {Rect(0, 60, 600, 800), Rect(600, 60, 950, 800)};
  const Size size{300, 300};
  const Point at = placement.Place(size);
  const Rect place = Rect::fromSize(at.x, at.y, size.width, size.height);
  EXPECT_FALSE(Meets(place, placement.menus));
  for (const Rect& other : placement.tools) {
    const Rect common = place.intersected(other);
    EXPECT_FALSE(common.left == place.left && common.right == place.right && common.top == place.top &&
                 common.bottom == place.bottom)
        << "inside another";
  }
}

TEST(ToolWindowPlacementTest, WhatIsWatchedIsGivenUpAfterTheTreeAndBeforeTheProgramsStart) {
  ToolWindowPlacement placement = MaximizedWindow();
  // The view's lower part is watched (a timer's box, the outputs), its upper part is the start.
  placement.served = {Rect(200, 300, 1000, 800)};
  struct Case {
    Size size;
    bool overTree;
    bool overWatched;
  };
  const Case cases[] = {
      {{190, 450}, true, false},  // the tree's column spares both, the watched part comes first
      {{400, 450}, false, true},  // wider than the tree: over the watched part, never the start
  };
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.size.width) + 'x' + std::to_string(c.size.height);
    const Point at = placement.Place(c.size);
    const Rect place = Rect::fromSize(at.x, at.y, c.size.width, c.size.height);
    EXPECT_EQ(MeetsAny(place, placement.panes), c.overTree) << size;
    EXPECT_EQ(MeetsAny(place, placement.served), c.overWatched) << size;
    EXPECT_FALSE(MeetsAny(place, placement.programStart)) << size;
    EXPECT_FALSE(MeetsAny(place, placement.bars)) << size;
  }
  // A remembered place over what is watched is not taken again.
  EXPECT_FALSE(placement.Accepts(Rect(700, 600, 900, 700)));
}

TEST(ToolWindowPlacementTest, TheRoomForASmallerToolIsTheLargestClearOfTheMenusTheBarsAndTheOtherTools) {
  ToolWindowPlacement placement = MaximizedWindow();
  // Tools fill the screen below the bars but for a column at the right.
  placement.tools = {Rect(0, 60, 600, 800), Rect(600, 90, 850, 800)};
  Rect room;
  ASSERT_TRUE(placement.RoomFor({300, 300}, &room));
  const int m = ToolWindowPlacement::kMargin;
  EXPECT_EQ(room.left, 850 + m);
  EXPECT_EQ(room.right, 1000);
  EXPECT_EQ(room.top, 90 + m);  // below the bar, never on it
  EXPECT_EQ(room.bottom, 800);
  EXPECT_FALSE(MeetsAny(room, placement.tools));
  // A column narrower than a tool can serve in is no room.
  placement.tools.back().right = 1000 - ToolWindowPlacement::kLeastRoom.width;
  EXPECT_FALSE(placement.RoomFor({300, 300}, &room));
}

}  // namespace
}  // namespace qm
