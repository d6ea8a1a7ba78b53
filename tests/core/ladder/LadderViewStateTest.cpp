#include <core/ladder/LadderViewState.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

TEST(LadderViewStateTest, StartsWithTheCursorAtTheFirstCell) {
  const LadderViewState v;
  EXPECT_EQ(v.CursorCell(10), (GridCell{0, 0}));
  EXPECT_EQ(v.m_bShowIO, 1);
  EXPECT_EQ(v.m_nMarkStart, -1);
}

TEST(LadderViewStateTest, CursorIsTheLastFlagInColumnOrder) {
  LadderViewState v;
  v.SetSingleMark({2, 9});
  EXPECT_EQ(v.CursorCell(20), (GridCell{2, 9}));
  v.m_Marks[5][3] = 1;  // a later column wins over a later row
  EXPECT_EQ(v.CursorCell(20), (GridCell{3, 5}));
  v.m_Marks[7][3] = 1;  // within a column the later row wins
  EXPECT_EQ(v.CursorCell(20), (GridCell{3, 7}));
  EXPECT_EQ(v.CursorCell(6), (GridCell{3, 5}));  // only rows in use count
  v.SetSingleMark({11, 0});                        // outside the flags: nothing set
  EXPECT_FALSE(v.CursorCell(20).has_value());
}

TEST(LadderViewStateTest, ViewRectangleOnlyWidens) {
  LadderViewState v;
  EXPECT_TRUE(v.WidenTo(Rect(0, 0, 1000, 600)));
  EXPECT_FALSE(v.WidenTo(Rect(0, 0, 800, 900)));
  EXPECT_EQ(v.m_rcView.width(), 1000);
  EXPECT_TRUE(v.WidenTo(Rect(0, 0, 1001, 600)));
}

TEST(LadderViewStateTest, ViewRectangleNarrowsOnlyWhereTheCoilColumnWouldLeaveTheClient) {
  struct Case {
    bool five;
    int widest;  ///< right rail: 3-contact W/3 + 414, 5-contact W/3 - W/12 + 662
    int client;
    int expected;
  };
  const Case cases[] = {
      {false, 1318, 1000, 1318},  // rail 853: in the client, nothing moves
      {false, 1318, 854, 1318},
      {false, 1318, 853, 853},  // the rail on the client's edge: the coils are cut
      {false, 1318, 618, 618},
      {true, 1600, 1100, 1600},  // rail 1062
      {true, 1600, 1000, 1000},
      {false, 1318, 0, 1318},  // a hidden view keeps what it had
  };
  for (const Case& c : cases) {
    LadderViewState v;
    ASSERT_TRUE(v.FitTo(Rect(0, 0, c.widest, 600), c.five));
    EXPECT_EQ(v.FitTo(Rect(0, 0, c.client, 500), c.five), c.expected != c.widest) << c.widest << ' ' << c.client;
    EXPECT_EQ(v.m_rcView.width(), c.expected) << c.widest << ' ' << c.client;
    EXPECT_FALSE(v.FitTo(Rect(0, 0, c.client, 500), c.five)) << "settled";
  }
}

TEST(LadderViewStateTest, ScrollSize) {
  EXPECT_EQ(LadderScrollSize(1000, 40), (Size{1150, 2500}));
  EXPECT_EQ(LadderScrollSize(1600, 0), (Size{1590, 20}));
  EXPECT_EQ(LadderScrollSize(1150, 1), (Size{1140, 82}));
}

}  // namespace
}  // namespace qm::tests
