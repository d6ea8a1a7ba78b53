/*
 * Paints wires between pins into a recording draw context and checks the lines, marks and colours
 * that come out. The painter finds the end points by looking up the wire's pin ids in the pin
 * list, and takes the corners from the wire's own path. Painting also writes to the wire: its page
 * cells and, when printing, a missing path. The tests therefore check the wire after the call as
 * well as the recorded entries.
 */
#include <core/fbd/FbdWirePainter.h>
#include <core/model/CItemList.h>
#include <core/model/CPinList.h>
#include <core/model/CWire.h>
#include <support/RecordingDrawContext.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using Kind = RecordingDrawContext::Kind;

class FbdWirePainterTest : public ::testing::Test {
protected:
  // The path has four corners, two of them doubled. With the two pins that makes six points and so
  // five lines, and the zero-length ones between equal corners count too.
  FbdWirePainterTest() {
    AddPin(1, {100, 100}, 1, "B001");
    AddPin(2, {300, 200}, 0, "B002");
    AddPin(3, {1200, 100}, 0, "B003");  // second page column
    input.pageRows = 2;
    wire.m_nSourcePinId = 1;
    wire.m_nTargetPinId = 2;
    wire.m_aPath = {{200, 100}, {200, 100}, {200, 200}, {200, 200}};
  }
  void AddPin(int id, Point pos, int output, const std::string& owner) {
    CPinRecord pin;
    pin.m_nId = id;
    pin.m_ptPos = pos;
    pin.m_bOutput = output;
    pin.m_strOwner = owner;
    pins.Append(pin);
  }
  std::vector<const RecordingDrawContext::Entry*> Lines() { return dc.ofKind(Kind::Line); }

  RecordingDrawContext dc;
  FbdPaintInput input;
  CPinList pins;
  CWire wire;
};

TEST_F(FbdWirePainterTest, testPathIsDrawnSegmentBySegmentInTheSignalColour) {
  struct Case {
    int signal, simulate, monitor;
    Color colour;
  };
  // The colour needs both a non-zero signal and its mode flag; with signal 0 the wire stays black
  // in either mode.
  for (const Case c : {Case{1, 1, 0, FbdWirePainter::kSimulateColour},
                       Case{5, 0, 1, FbdWirePainter::kMonitorColour},
                       Case{0, 1, 0, 0x000000}, Case{0, 0, 1, 0x000000}}) {
    // The recorder keeps entries across paints, so without this the second case would count ten
    // lines.
    dc.clear();
    wire.m_nSignal = c.signal;
    wire.m_bSimulate = c.simulate;
    wire.m_bMonitor = c.monitor;
    FbdWirePainter(dc, input, pins).Paint(wire);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.front()->points, (std::vector<Point>{{100, 100}, {200, 100}}));
    EXPECT_EQ(lines.back()->points, (std::vector<Point>{{200, 200}, {300, 200}}));
    for (const auto* line : lines) EXPECT_EQ(line->state.pen.color, c.colour);
  }
}

TEST_F(FbdWirePainterTest, testSelectionMarksEndsBlueAndCornersRed) {
  wire.m_bSelected = 1;
  input.zoom = 2.0f;
  input.scroll = {10, 0};
  FbdWirePainter(dc, input, pins).Paint(wire);
  const auto marks = dc.ofKind(Kind::Rect);
  // Two end marks come first, then one mark for each of the four stored corners, doubled ones
  // included.
  ASSERT_EQ(marks.size(), 6u);
  EXPECT_EQ(marks[0]->rect, Rect(182, 192, 198, 208));  // (96..104) x 2 - 10
  EXPECT_EQ(marks[0]->state.brush.color, FbdWirePainter::kEndColour);
  EXPECT_EQ(marks[1]->state.brush.color, FbdWirePainter::kEndColour);
  for (std::size_t i = 2; i < 6; ++i) EXPECT_EQ(marks[i]->state.brush.color, FbdWirePainter::kCornerColour);
}

TEST_F(FbdWirePainterTest, testEmptyPathOrMissingPinDrawsNothingOnScreen) {
  CWire bare;
  bare.m_nSourcePinId = 1;
  bare.m_nTargetPinId = 2;
  FbdWirePainter(dc, input, pins).Paint(bare);
  // No pin has id 77. Painting has to give up before it writes the page cells, so the 9 set below
  // must survive.
  wire.m_nTargetPinId = 77;
  wire.m_nSourcePage = 9;
  FbdWirePainter(dc, input, pins).Paint(wire);
  EXPECT_TRUE(dc.entries().empty());
  EXPECT_EQ(wire.m_nSourcePage, 9);
}

TEST_F(FbdWirePainterTest, testPageFilterReadsPagesFromThePinsNotTheLastPaint) {
  CWireList list;
  list.Append(wire);                      // page 1 to page 1
  CWire far = wire;
  far.m_nTargetPinId = 3;                 // page 1 to page 3 (column 1, rows 2)
  far.m_aPath.clear();
  far.m_aPath = {{650, 100}, {650, 100}, {650, 100}, {650, 100}};
  list.Append(far);
  list.m_aWires[0].m_nSourcePage = 3;     // stale cells of an earlier paint
  list.m_aWires[0].m_nTargetPage = 3;
  // One end on the page is enough: the second wire starts on page 1 and ends on page 3, so it is
  // drawn. The first has both pins on page 1 and is left out, whatever its cells said before.
  FbdWirePainter(dc, input, pins).PaintAll(list, 3);
  EXPECT_EQ(list.m_aWires[0].m_nPrintPage, 0);  // not drawn for page 3
  EXPECT_EQ(list.m_aWires[1].m_nPrintPage, 3);
  EXPECT_EQ(list.m_aWires[1].m_nTargetPage, 3);
  EXPECT_EQ(list.m_aWires[0].m_nSourcePage, 1);
  dc.clear();
  // Page -1 means no filter: both wires are drawn, 2 x 5 = 10 lines, and the print page goes back
  // to 0.
  FbdWirePainter(dc, input, pins).PaintAll(list, -1);
  EXPECT_EQ(Lines().size(), 10u);
  EXPECT_EQ(list.m_aWires[0].m_nPrintPage, 0);
}

TEST_F(FbdWirePainterTest, testPrintGivesABareWireFourCornersAndKeepsThem) {
  CWire bare;
  bare.m_nSourcePinId = 1;
  bare.m_nTargetPinId = 2;
  input.target = FbdPaintTarget::Print;
  pins.m_aPins[1].m_strPinNo = "1";
  FbdWirePainter(dc, input, pins).Paint(bare);
  // Counted from the input (300, 200): D < E is false, so the run sits midway.
  ASSERT_EQ(bare.m_aPath.size(), 4u);
  // Midway between the pins is x = (100 + 300) / 2 = 200; the outer corners take the y of their
  // own pin.
  EXPECT_EQ(bare.m_aPath[0], (Point{200, 100}));
  EXPECT_EQ(bare.m_aPath[3], (Point{200, 200}));
  EXPECT_EQ(Lines().size(), 5u);
}

}  // namespace
}  // namespace qm::tests
