/*
 * Checks how the four-point route of a link follows a moved pin or a dragged segment. Both tests
 * walk a table: they copy the route a case starts with, let FbdLinkShapes change the copy in place
 * and compare all four points. Points 0 and 1 share one x and points 2 and 3 another in most of
 * these routes, so the line leaves the source sideways, goes up or down, crosses over and ends at
 * the height of the target. A forward route may fold both x values onto one lane; a backward one
 * runs around the pins on stubs.
 */
#include <core/fbd/FbdLinkShapes.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

// The drag limits. The cases try positions just inside the borders, such as x 1 or 1088 of 1090
// and y 1 or 679 of 680, and expect them to be refused.
constexpr Size kPages{1090, 680};

// A link from (100, 130) to (300, 115), forward, folded onto one lane at x 200.
constexpr FbdRoute kFolded{Point{200, 130}, {200, 130}, {200, 115}, {200, 115}};
// The same ends with a step in the middle.
constexpr FbdRoute kStepped{Point{150, 130}, {150, 120}, {250, 120}, {250, 115}};
// Backward: from (400, 130) to (300, 115) with stubs of 20.
constexpr FbdRoute kBackward{Point{420, 130}, {420, 123}, {280, 123}, {280, 115}};

// A pin that has moved, with the route before and after. In each case delta.x is moved.x less
// oldX, so the new position already contains the delta and must not be shifted again.
struct EndCase {
  const char* what;
  bool sourceEnd;
  FbdRoute before;
  int oldX;
  Point moved;
  Point delta;
  Point other;  // the pin at the far end
  // Widens the test for which side the source is on. In the case with 20, the source goes from 100
  // to 95 with the target at 110; adding the lane gives 120 and 115, both beyond 110, so the route
  // stays backward and its stub moves along from 120 to 115.
  int lane;
  FbdRoute after;
};

// clang-format off
const EndCase kEndCases[] = {
  {"source, target stays right", true, kFolded, 100, {120, 150}, {20, 20}, {300, 115}, 0,
   {Point{200, 150}, {200, 150}, {200, 115}, {200, 115}}},
  {"source passes the target: backward stubs", true, kFolded, 100, {400, 130}, {300, 0}, {300, 115}, 0,
   {Point{420, 130}, {420, 123}, {280, 123}, {280, 115}}},
  {"source back left of the target", true, kBackward, 400, {100, 130}, {-300, 0}, {300, 115}, 0,
   {Point{200, 130}, {200, 115}, {300, 115}, {300, 115}}},
  {"source stays right of the target", true, kBackward, 400, {420, 140}, {20, 10}, {300, 115}, 0,
   {Point{440, 140}, {440, 123}, {280, 123}, {280, 115}}},
  {"the lane counts: left before and after", true,
   {Point{120, 130}, {120, 122}, {90, 122}, {90, 115}}, 100, {95, 130}, {-5, 0}, {110, 115}, 20,
   {Point{115, 130}, {115, 122}, {90, 122}, {90, 115}}},
  {"target stays right, lane beyond it", false, kFolded, 300, {320, 135}, {20, 20}, {100, 130}, 0,
   {Point{200, 130}, {200, 130}, {200, 135}, {200, 135}}},
  {"target stays right, moves onto the lane", false, kFolded, 300, {150, 115}, {-150, 0}, {100, 130}, 0,
   {Point{150, 130}, {150, 130}, {150, 115}, {150, 115}}},
  {"target passes the source: backward stubs", false, kFolded, 300, {50, 200}, {-250, 85}, {100, 130}, 0,
   {Point{120, 130}, {120, 165}, {30, 165}, {30, 200}}},
  {"target back right of the source", false, {Point{120, 130}, {120, 165}, {30, 165}, {30, 200}}, 50,
   {300, 115}, {250, -85}, {100, 130}, 0,
   {Point{200, 130}, {200, 130}, {200, 115}, {200, 115}}},
  {"target further left", false, {Point{120, 130}, {120, 165}, {30, 165}, {30, 200}}, 50,
   {20, 210}, {-30, 10}, {100, 130}, 0,
   {Point{120, 130}, {120, 165}, {20, 165}, {20, 210}}},
  {"target left, right of its stub", false, {Point{120, 130}, {120, 165}, {30, 165}, {30, 200}}, 50,
   {60, 220}, {10, 20}, {100, 130}, 0,
   {Point{120, 130}, {120, 165}, {30, 165}, {30, 220}}},
};
// clang-format on

TEST(FbdLinkShapesTest, testAMovedEndReshapesTheRouteByItsCase) {
  for (const EndCase& c : kEndCases) {
    FbdRoute p = c.before;
    if (c.sourceEnd) {
      FbdLinkShapes::SourceMoved(p, c.oldX, c.moved, c.delta, c.other, c.lane);
    } else {
      FbdLinkShapes::TargetMoved(p, c.oldX, c.moved, c.delta, c.other, c.lane);
    }
    EXPECT_EQ(p, c.after) << c.what;
  }
}

// Segment k joins points k - 1 and k. The cursor is 255 for a segment dragged sideways, 256 for
// one dragged up or down, and 0 where nothing can be dragged.
struct SegmentCase {
  const char* what;
  FbdRoute before;
  Point source;
  Point target;
  int k;
  Point press;
  Point pointer;
  int cursor;
  FbdRoute after;
};

/// The offsets the press records: the two points of segment k minus the press.
FbdRoute OffsetsOf(const FbdRoute& p, int k, Point press) {
  // The other two points keep an offset of zero. For the first backward segment pressed at (420,
  // 127), the offsets are (0, 3) and (0, -4); with the pointer at (450, 127) both points land on x
  // 450 and keep their heights.
  FbdRoute o{};
  for (int i = k - 1; i <= k; ++i) {
    const auto j = static_cast<std::size_t>(i);
    o[j] = {p[j].x - press.x, p[j].y - press.y};
  }
  return o;
}

constexpr Point kS{100, 130};
constexpr Point kT{300, 115};
constexpr Point kBackS{400, 130};

// clang-format off
const SegmentCase kSegmentCases[] = {
  {"folded, first: the whole lane", kFolded, kS, kT, 1, {200, 130}, {250, 130}, 255,
   {Point{250, 130}, {250, 130}, {250, 115}, {250, 115}}},
  {"folded, middle", kFolded, kS, kT, 2, {200, 120}, {240, 120}, 255,
   {Point{240, 130}, {240, 130}, {240, 115}, {240, 115}}},
  {"folded, middle beyond the target", kFolded, kS, kT, 2, {200, 120}, {350, 120}, 255, kFolded},
  {"folded, middle left of the source", kFolded, kS, kT, 2, {200, 120}, {90, 120}, 255, kFolded},
  {"folded, last", kFolded, kS, kT, 3, {200, 115}, {150, 115}, 255,
   {Point{150, 130}, {150, 130}, {150, 115}, {150, 115}}},
  {"stepped, first", kStepped, kS, kT, 1, {150, 125}, {170, 125}, 255,
   {Point{170, 130}, {170, 120}, {250, 120}, {250, 115}}},
  {"stepped, horizontal middle: no case", kStepped, kS, kT, 2, {200, 120}, {200, 200}, 0, kStepped},
  {"stepped, last", kStepped, kS, kT, 3, {250, 118}, {280, 118}, 255,
   {Point{150, 130}, {150, 120}, {280, 120}, {280, 115}}},
  {"stepped, last off the left edge", kStepped, kS, kT, 3, {250, 118}, {1, 118}, 255, kStepped},
  {"backward, first", kBackward, kBackS, kT, 1, {420, 127}, {450, 127}, 255,
   {Point{450, 130}, {450, 123}, {280, 123}, {280, 115}}},
  {"backward, first left of its source", kBackward, kBackS, kT, 1, {420, 127}, {390, 127}, 255, kBackward},
  {"backward, first off the right edge", kBackward, kBackS, kT, 1, {420, 127}, {1088, 127}, 255, kBackward},
  {"backward, middle up or down", kBackward, kBackS, kT, 2, {350, 123}, {350, 200}, 256,
   {Point{420, 130}, {420, 200}, {280, 200}, {280, 115}}},
  {"backward, middle off the bottom", kBackward, kBackS, kT, 2, {350, 123}, {350, 679}, 256, kBackward},
  {"backward, middle off the top", kBackward, kBackS, kT, 2, {350, 123}, {350, 1}, 256, kBackward},
  {"backward, last", kBackward, kBackS, kT, 3, {280, 120}, {250, 120}, 255,
   {Point{420, 130}, {420, 123}, {250, 123}, {250, 115}}},
  {"backward, last right of the target", kBackward, kBackS, kT, 3, {280, 120}, {310, 120}, 255, kBackward},
};
// clang-format on

TEST(FbdLinkShapesTest, testADraggedSegmentMovesWithinItsRangeAndShowsItsDirection) {
  for (const SegmentCase& c : kSegmentCases) {
    FbdRoute p = c.before;
    const int cursor =
        FbdLinkShapes::DragSegment(p, c.source, c.target, c.k, OffsetsOf(c.before, c.k, c.press), c.pointer, kPages);
    // A refused drag still reports its cursor; only the route stays as it was.
    EXPECT_EQ(cursor, c.cursor) << c.what;
    EXPECT_EQ(p, c.after) << c.what;
  }
  // No segment outside 1..3.
  FbdRoute p = kFolded;
  // Segments 0 and 4 would need points outside the four, so the call must return 0 and leave the
  // route alone.
  EXPECT_EQ(FbdLinkShapes::DragSegment(p, kS, kT, 0, {}, {0, 0}, kPages), 0);
  EXPECT_EQ(FbdLinkShapes::DragSegment(p, kS, kT, 4, {}, {0, 0}, kPages), 0);
  EXPECT_EQ(p, kFolded);
}

}  // namespace
}  // namespace qm::tests
