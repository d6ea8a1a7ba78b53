/*
 * Checks how zoom, page counts, window size and scroll position become a diagram size and an
 * offset, and how points map between page and client coordinates.
 */
#include <core/fbd/FbdViewGeometry.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

TEST(FbdViewGeometryTest, testScrollSizesAreTheTruncatedProducts) {
  struct Case {
    float zoom;
    int columns, rows;
    Size size;
  };
  // One page is 1090 x 680 at zoom 1. The fraction is dropped: 1090 x 1.25 x 7 = 9537.5 gives
  // 9537.
  for (const Case c : {Case{1.0f, 1, 1, {1090, 680}}, Case{1.25f, 7, 7, {9537, 5950}},
                       Case{0.8f, 2, 1, {1744, 544}}, Case{0.209715f, 1, 1, {228, 142}}}) {
    EXPECT_EQ(FbdViewGeometry::ScrollSizeOf(c.zoom, c.columns, c.rows), c.size) << c.zoom;
  }
}

TEST(FbdViewGeometryTest, testAWideWindowCentresTheDiagramAndPointsGoBothWays) {
  // 2 x 1 pages at zoom 0.5: 1090 x 340 in a 1290 x 540 window.
  const FbdViewGeometry g(0.5f, 2, 1, {1290, 540}, {0, 0});
  EXPECT_EQ(g.Offset(), (Point{100, 100}));
  EXPECT_FALSE(g.IsSmallWindow());
  // Scale first, then add the centring offset: 200 x 0.5 + 100 = 200 and 100 x 0.5 + 100 = 150.
  EXPECT_EQ(g.ToClient(Point{200, 100}), (Point{200, 150}));
  EXPECT_EQ(g.ToPage(Point{200, 150}), (Point{200, 100}));
}

TEST(FbdViewGeometryTest, testANarrowWindowScrollsWithoutCentring) {
  const FbdViewGeometry g(1.0f, 1, 1, {500, 400}, {30, 40});
  EXPECT_EQ(g.Offset(), (Point{0, 0}));
  EXPECT_TRUE(g.IsSmallWindow());
  // The scroll position is subtracted: 100 - 30 = 70 and 100 - 40 = 60.
  EXPECT_EQ(g.ToClient(Point{100, 100}), (Point{70, 60}));
  EXPECT_EQ(g.ToPage(Point{70, 60}), (Point{100, 100}));
}

}  // namespace
}  // namespace qm::tests
