/*
 * Checks hit testing of wires, from a single segment up to a list of wires. HitSegment decides for
 * two points, a wire's path strings such segments together between its two pins, and
 * CWireList::HitTest gives the index of the wire that was hit, or -1. A wire stores only pin ids,
 * so the list tests share a fixture whose pins supply the end positions.
 */
#include <core/model/CPinList.h>
#include <core/model/CWire.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

// The segment runs from (0, 0) to (100, 0) in each case. A point has to lie in the box grown by 3
// on each side, and its distance from the first end has to agree closely with its projection on
// the segment: (50, -3) gives 50.09 against 50 and is a hit.
struct SegmentCase {
  Point pt;
  bool hit;
};

class CWireSegmentTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(CWireSegmentTest, testHitSegmentAlongAHorizontalSegment) {
  EXPECT_EQ(CWire::HitSegment(GetParam().pt, {0, 0}, {100, 0}), GetParam().hit);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, CWireSegmentTest, ::testing::Values(
  SegmentCase{{50, -3}, true},
  SegmentCase{{50, 3}, false},    // the box leaves out its bottom edge
  SegmentCase{{2, -3}, false},    // distance 3.61 against projection 2
  SegmentCase{{102, 0}, true},    // on the line, inside the grown box
  SegmentCase{{103, 0}, false},
  SegmentCase{{-3, 0}, false}));  // behind p1: projection -3 against distance 3
// clang-format on

TEST(CWireTest, testZeroLengthSegmentIsHitInItsWholeBox) {
  // Without a length there is no direction to project on, so the box alone decides. It runs from 7
  // up to, but not including, 13 both ways.
  EXPECT_TRUE(CWire::HitSegment({7, 7}, {10, 10}, {10, 10}));
  EXPECT_TRUE(CWire::HitSegment({12, 7}, {10, 10}, {10, 10}));
  EXPECT_FALSE(CWire::HitSegment({13, 10}, {10, 10}, {10, 10}));
  EXPECT_FALSE(CWire::HitSegment({6, 10}, {10, 10}, {10, 10}));
}

class CWireListTest : public ::testing::Test {
protected:
  CWireListTest() {
    // Pin 1 is the output that the wires start from; pins 2 and 3 are inputs at different heights,
    // which keeps a routed wire and a straight one apart.
    AddPin(1, {0, 0}, 1);
    AddPin(2, {100, 40}, 0);
    AddPin(3, {100, 0}, 0);
  }
  void AddPin(int id, Point pos, int output) {
    CPinRecord pin;
    pin.m_nId = id;
    pin.m_ptPos = pos;
    pin.m_bOutput = output;
    pin.m_strOwner = "B00" + std::to_string(id);
    pins.Append(pin);
  }
  static CWire Wire(int source, int target) {
    CWire wire;
    wire.m_nSourcePinId = source;
    wire.m_nTargetPinId = target;
    return wire;
  }
  CPinList pins;
};

TEST_F(CWireListTest, testHitTestFollowsThePathAndTheLaterWireWins) {
  CWireList list;
  EXPECT_EQ(list.HitTest({0, 0}, pins), -1);
  CWire routed = Wire(1, 2);
  // The repeated points make segments of length zero. With the pins added, the wire runs (0, 0),
  // (50, 0), (50, 40), (100, 40).
  routed.m_aPath = {{50, 0}, {50, 0}, {50, 40}, {50, 40}};
  list.Append(routed);
  list.Append(Wire(1, 3));  // no path: the straight line between its pins
  EXPECT_EQ(list.m_nCount, 2);
  EXPECT_EQ(list.HitTest({50, 20}, pins), 0);
  EXPECT_EQ(list.HitTest({80, 40}, pins), 0);
  EXPECT_EQ(list.HitTest({20, 0}, pins), 1);  // both wires: the later one
  EXPECT_EQ(list.HitTest({80, 20}, pins), -1);
  list.Append(Wire(1, 99));  // a wire whose pin is gone is never hit
  EXPECT_EQ(list.HitTest({100, 50}, pins), -1);
}

TEST_F(CWireListTest, testHitRectNeedsTheWholeBoxAndBothPins) {
  CWire wire = Wire(1, 2);
  wire.m_aPath = {{-10, 0}, {-10, 40}};
  // The right and bottom edges of a Rect are outside it, so 101 and 41 are the smallest values
  // that take in pin 2 at (100, 40). The path reaches left to -10, further than either pin.
  EXPECT_TRUE(wire.HitRect(Rect(-10, 0, 101, 41), pins));
  EXPECT_FALSE(wire.HitRect(Rect(-9, 0, 101, 41), pins));
  EXPECT_FALSE(wire.HitRect(Rect(-10, 0, 100, 41), pins));  // right edge outside
  EXPECT_FALSE(Wire(1, 42).HitRect(Rect(-100, -100, 100, 100), pins));
}

TEST_F(CWireListTest, testNewWireFieldsStartAtZero) {
  const CWire wire;
  EXPECT_EQ(wire.m_nSourcePinId, 0);
  EXPECT_EQ(wire.m_nPrintPage, 0);
  EXPECT_EQ(wire.m_nSourcePage, 0);
  EXPECT_EQ(wire.m_ptSavedSource, Point{});
  EXPECT_EQ(wire.m_nReserved, 0);
}

}  // namespace
}  // namespace qm::tests
