#include <core/ladder/LadderGeometry.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

TEST(LadderGeometryTest, OriginAndRailsOfBothLayouts) {
  struct Case {
    int width;
    bool five;
    int x0;
    int rightRail;
    bool sideTable;
  };
  const Case cases[] = {
      {1200, false, 400, 814, true}, {1000, false, 333, 747, true},
      {1200, true, 300, 962, true},  {1000, true, 250, 912, true},  // at 800 and wider: W/3 - W/12
      // Never left of 248 while the I/O side table (to 180) stands left of the
      // line numbers (X0 - 60)...
      {700, false, 248, 662, true},
      // ...but a view too narrow for the table and the coil column gives the
      // table up and keeps the right rail 30 pixels inside (room for a scroll bar).
      {600, false, 156, 570, false}, {799, true, 107, 769, false}, {800, true, 108, 770, false},
      // The line numbers keep their room whatever the width.
      {300, false, 68, 482, false},
  };
  for (const Case& c : cases) {
    const LadderGeometry g(0, c.width, c.five);
    EXPECT_EQ(g.originX(), c.x0) << c.width;
    EXPECT_EQ(g.leftRailX(), c.x0 - 20);
    EXPECT_EQ(g.rightRailX(), c.rightRail) << c.width;
    EXPECT_EQ(g.sideTableShown(), c.sideTable) << c.width;
  }
  const LadderGeometry shifted(10, 1200, false);
  EXPECT_EQ(shifted.originX(), 410);
}

TEST(LadderGeometryTest, LayoutConstants) {
  const LadderGeometry three(0, 1200, false);
  const LadderGeometry five(0, 1200, true);
  EXPECT_EQ(three.displayColumns(), 7);
  EXPECT_EQ(three.coilColumn(), 6);
  EXPECT_EQ(three.coilSymbolOffset(), 372);
  EXPECT_EQ(three.annotationShift(), 0);
  EXPECT_EQ(five.displayColumns(), 11);
  EXPECT_EQ(five.coilColumn(), 10);
  EXPECT_EQ(five.coilSymbolOffset(), 620);
  EXPECT_EQ(five.annotationShift(), 248);
  EXPECT_EQ(LadderGeometry::rowTop(3), 206);
}

TEST(LadderGeometryTest, HitCells) {
  const LadderGeometry g(0, 1200, false);  // X0 = 400, columns from 380
  struct Case {
    Point point;
    std::optional<GridCell> cell;
  };
  const Case cases[] = {
      {{380, 20}, GridCell{0, 0}},
      {{441, 81}, GridCell{0, 0}},
      {{442, 82}, GridCell{1, 1}},
      {{380 + 62 * 6 + 61, 20 + 62 * 9}, GridCell{6, 9}},
      {{379, 50}, std::nullopt},              // left of the rail
      {{380 + 62 * 7, 50}, std::nullopt},     // right of the coil column
      {{400, 19}, std::nullopt},              // above the grid
      {{400, 20 + 62 * 10}, std::nullopt},    // below the rows in use
      {{-500, -500}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(g.cellAt(c.point, 10), c.cell) << c.point.x << "," << c.point.y;
  EXPECT_EQ(g.cellRect({2, 1}), (Rect{382 + 124, 82, 442 + 124, 144}));
}

TEST(LadderGeometryTest, RowsMeetingABand) {
  EXPECT_EQ(LadderGeometry::rowsMeeting(0, 800, 1500), (RowRange{0, 13}));  // 62 x 12 + 20 < 800
  EXPECT_EQ(LadderGeometry::rowsMeeting(82, 144, 1500), (RowRange{1, 2}));
  EXPECT_EQ(LadderGeometry::rowsMeeting(81, 145, 1500), (RowRange{0, 3}));
  EXPECT_EQ(LadderGeometry::rowsMeeting(0, 800, 5), (RowRange{0, 5}));
  EXPECT_TRUE(LadderGeometry::rowsMeeting(5000, 5800, 5).isEmpty());
  EXPECT_TRUE(LadderGeometry::rowsMeeting(0, 20, 5).isEmpty());
}

}  // namespace
}  // namespace qm::tests
