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
  };
  const Case cases[] = {
      {1200, false, 400, 814}, {1000, false, 333, 747},
      {1200, true, 300, 962},  {1000, true, 250, 912},  // at 800 and wider: W/3 - W/12
      {799, true, 266, 928},                            // narrower: W/3 as in the 3-contact layout
      // Never left of 248: the line numbers (X0 - 60) clear the I/O side table (to 180).
      {800, true, 248, 910},   {600, false, 248, 662},
  };
  for (const Case& c : cases) {
    const LadderGeometry g(0, c.width, c.five);
    EXPECT_EQ(g.originX(), c.x0) << c.width;
    EXPECT_EQ(g.leftRailX(), c.x0 - 20);
    EXPECT_EQ(g.rightRailX(), c.rightRail);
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
