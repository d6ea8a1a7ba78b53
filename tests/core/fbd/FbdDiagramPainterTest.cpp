/*
 * Paints small FBD programs into a RecordingDrawContext and checks the recorded entries by kind,
 * colour, pen, rectangle and text, so no window is needed. The fixture's Paint() clears the
 * recording, builds the view geometry for the given client size, runs a fresh FbdDiagramPainter
 * and keeps its tip answer and junction dots. Where() and the filters built on it return pointers
 * into that recording, which have to be read before the next Paint(). Pin labels and the choice of
 * a junction dot are checked directly, without a program or a recording.
 */
#include <core/fbd/FbdDiagramPainter.h>
#include <core/fbd/FbdPinLabels.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CTimer.h>
#include <core/model/FbdJunctions.h>
#include <core/platform/AppGlobals.h>
#include <support/RecordingDrawContext.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace qm::tests {
namespace {

using Kind = RecordingDrawContext::Kind;
using Entry = RecordingDrawContext::Entry;

class FbdDiagramPainterTest : public ::testing::Test {
protected:
  FbdDiagramPainterTest() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    // At zoom 1 a page coordinate equals a client pixel apart from centring, so a block placed at
    // x 100 is expected at rect.left 100.
    prog->m_fViewZoom = 1.0f;
  }
  /// Paints the whole client area of a window of that size.
  FbdRouteTip Paint(Size client, const FbdDiagramState& state = {}, bool tipShown = false) {
    // A test may paint several times; without this, entries of earlier calls would spoil the
    // counts and front().
    dc.clear();
    const FbdViewGeometry geometry = FbdViewGeometry::ForProgram(*prog, client, {0, 0});
    FbdDiagramPainter painter(dc, *prog, geometry);
    const FbdRouteTip tip = painter.Paint(state, Rect(0, 0, client.width, client.height), tipShown);
    junctions = painter.JunctionDots();
    return tip;
  }
  // Returns the matches in drawing order. The pointers refer to the entries held by dc, so they
  // end with its next clear().
  std::vector<const Entry*> Where(const std::function<bool(const Entry&)>& take) const {
    std::vector<const Entry*> found;
    for (const Entry& e : dc.entries()) {
      if (take(e)) found.push_back(&e);
    }
    return found;
  }
  // Page boundaries are told from other lines by their pen width of 2 alone; painting another line
  // with that width would change the counts.
  std::vector<const Entry*> GridLines() const {
    return Where([](const Entry& e) { return e.kind == Kind::Line && e.state.pen.width == 2; });
  }
  std::vector<const Entry*> Markers() const {
    return Where([](const Entry& e) { return e.kind == Kind::Rect && e.state.pen.color == FbdDiagramPainter::kMarkerBlue; });
  }
  int PinId(const std::string& owner, const std::string& no, int output) { return FbdPin(*prog, owner, no, output).m_nId; }
  void Wire(const std::string& from, const std::string& to, const std::string& no) {
    prog->ConnectPins(FbdPin(*prog, from, "0", 1), FbdPin(*prog, to, no, 0), 1);
  }

  std::unique_ptr<CFBDProgram> prog;
  RecordingDrawContext dc;
  FbdDiagramPainter::JunctionLists junctions;
};

TEST_F(FbdDiagramPainterTest, testASmallWindowIsWhiteWithoutBoundariesMarginsOrCentring) {
  AddFbdBlock(*prog, 24, "B001", {100, 100});
  Paint({800, 500});
  const auto& first = dc.entries().front();
  EXPECT_EQ(first.kind, Kind::FillRect);
  EXPECT_EQ(first.color, 0xFFFFFFu);
  EXPECT_EQ(first.rect, Rect(-1, -1, 802, 502));
  EXPECT_TRUE(GridLines().empty());
  EXPECT_TRUE(Where([](const Entry& e) {
                return (e.kind == Kind::FillRect && e.color == FbdDiagramPainter::kGrey) ||
                       (e.kind == Kind::Rect && e.state.brush.color == FbdDiagramPainter::kGrey &&
                        e.state.brush.style == BrushStyle::Solid);
              }).empty());
  // The block is drawn where the page point lies, not centred.
  const auto pictures = dc.ofKind(Kind::ScaledPicture);
  ASSERT_FALSE(pictures.empty());
  EXPECT_EQ(pictures.front()->rect.left, 100);
}

TEST_F(FbdDiagramPainterTest, testAWideWindowCentresTwoColumnsOnGreyWithTheirBoundaries) {
  prog->m_nPageColumns = 2;
  Paint({3000, 1000});  // diagram 2180 x 680: offsets 410 and 160
  EXPECT_EQ(dc.entries().front().color, FbdDiagramPainter::kGrey);
  const auto pages = Where([](const Entry& e) {
    return e.kind == Kind::Rect && e.state.brush.color == 0xFFFFFF && e.state.brush.style == BrushStyle::Solid;
  });
  ASSERT_EQ(pages.size(), 1u);
  // Half the spare space goes to each side: (3000 - 2180) / 2 = 410 and (1000 - 680) / 2 = 160.
  // The page starts one pixel before that and ends at 410 + 2180 = 2590 and 160 + 680 = 840.
  EXPECT_EQ(pages.front()->rect, Rect(409, 159, 2590, 840));
  const auto lines = GridLines();
  ASSERT_EQ(lines.size(), 2u);  // vertical only: one row of pages
  // A column is 2180 / 2 = 1090 wide, so the boundaries stand at 410 + 1090 = 1500 and 410 + 2180
  // = 2590, the second being the diagram's right edge.
  EXPECT_EQ(lines[0]->points, (std::vector<Point>{{1500, 160}, {1500, 840}}));
  EXPECT_EQ(lines[1]->points, (std::vector<Point>{{2590, 160}, {2590, 840}}));
  // Grey margins left and right of the diagram, above and below it.
  EXPECT_EQ(Where([](const Entry& e) {
              return e.kind == Kind::Rect && e.state.brush.color == FbdDiagramPainter::kGrey;
            }).size(),
            4u);
}

TEST_F(FbdDiagramPainterTest, testOnlyWhatMeetsTheExposedRectangleIsPainted) {
  AddFbdBlock(*prog, 24, "B001", {100, 100});
  AddFbdBlock(*prog, 24, "B002", {900, 100});
  const FbdViewGeometry geometry = FbdViewGeometry::ForProgram(*prog, {1000, 600}, {0, 0});
  FbdDiagramPainter painter(dc, *prog, geometry);
  // The window is 1000 wide but only 400 of it is exposed, so B002 at x 900 lies inside the view
  // and outside the part to paint. The fixture's Paint() does not fit here, as it exposes the
  // whole client area.
  painter.Paint({}, Rect(0, 0, 400, 600), false);
  const auto pictures = dc.ofKind(Kind::ScaledPicture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures.front()->rect.left, 100);
}

TEST_F(FbdDiagramPainterTest, testTheHoveredBlockShowsItsCaptionBelowItInTheDefaultFace) {
  AddFbdBlock(*prog, 52, "B001", {100, 100});
  AddFbdBlock(*prog, 20, "B002", {300, 100});
  AddFbdBlock(*prog, 36, "1001", {500, 100});
  struct Case {
    int block;
    const char* caption;
    Point at;
  };
  // The first number is the block's index in the order of adding. The y value is a lower bound:
  // 210 is 110 below the first block's top, 150 is 50 below the second's.
  for (const Case c : {Case{0, "PID", {100, 210}}, Case{1, "Timer", {300, 150}}}) {
    FbdDiagramState state;
    state.hotBlock = c.block;
    Paint({800, 500}, state);
    const Entry* text = dc.findText(c.caption);
    ASSERT_NE(text, nullptr) << c.caption;
    // Under the block at its left edge, moved down below the block's own
    // parameter text where that reaches further than the usual place.
    EXPECT_EQ(text->rect.left, c.at.x) << c.caption;
    EXPECT_GE(text->rect.top, c.at.y) << c.caption;
    for (const Entry* other : Where([&](const Entry& e) { return e.kind == Kind::Text && &e != text; })) {
      EXPECT_TRUE(other->rect.intersected(text->rect).isEmpty()) << c.caption << " over " << other->text;
    }
    EXPECT_EQ(text->state.font.face, "");
    const auto boxes = Where([](const Entry& e) {
      return e.kind == Kind::Rect && e.state.brush.color == FbdDiagramPainter::kCaptionGreen;
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front()->rect, text->rect);
  }
  FbdDiagramState branch;
  // Index 2 is the type 36 block, a branch point, which gets no caption when hovered.
  branch.hotBlock = 2;
  Paint({800, 500}, branch);
  EXPECT_TRUE(Where([](const Entry& e) { return e.state.brush.color == FbdDiagramPainter::kCaptionGreen; }).empty());
  EXPECT_EQ(FbdDiagramPainter::CaptionOf(40), "New");
}

TEST(FbdPinLabelsTest, testInputAndOutputLabelsFollowTypeModeAndPin) {
  struct Case {
    int type, mode, pin;
    const char* label;
  };
  // The same pin changes its label with the mode: pin 2 of type 20 reads Pre1 in mode 6 and Res in
  // mode 1, pin 3 of type 23 reads Pre in mode 6 and Ay in mode 0.
  for (const Case c : {Case{20, 6, 2, "Pre1"}, Case{20, 6, 1, "Trig"}, Case{20, 8, 3, "Pau"}, Case{20, 1, 2, "Res"},
                       Case{21, 8, 2, " "}, Case{21, 7, 5, "Low"}, Case{21, 0, 2, "Dir"}, Case{59, 1, 1, "En"},
                       Case{59, 1, 4, ""}, Case{17, 0, 2, "Reset"}, Case{52, 0, 3, "Test Value"},
                       Case{54, 2, 9, "Ta"}, Case{54, 1, 5, "Level2"}, Case{23, 6, 3, "Pre"}, Case{23, 0, 3, "Ay"},
                       Case{11, 0, 4, "Sw3"}, Case{24, 0, 3, "3"}, Case{66, 0, 6, "Max2"}, Case{2, 0, 1, ""}}) {
    EXPECT_EQ(FbdPinLabels::InputLabel(c.type, c.mode, c.pin), c.label) << c.type << "/" << c.mode << "/" << c.pin;
  }
  EXPECT_EQ(FbdPinLabels::OutputLabel(20, 6, 1), "On Time");
  EXPECT_EQ(FbdPinLabels::OutputLabel(20, 6, 2), "Off Time");
  // An output without a label answers nullopt rather than a text, so a caller has to test the
  // result before drawing it.
  EXPECT_EQ(FbdPinLabels::OutputLabel(20, 0, 1), std::nullopt);
  EXPECT_EQ(FbdPinLabels::OutputLabel(24, 0, 0), std::nullopt);
}

TEST_F(FbdDiagramPainterTest, testTheWireToolMarksTheHoveredPinWithItsLabel) {
  dynamic_cast<CTimer&>(AddFbdBlock(*prog, 20, "B001", {200, 200})).m_nMode = 6;
  AddFbdPin(*prog, "B001", "2", 0);
  const CPinRecord& pin = FbdPin(*prog, "B001", "2", 0);
  FbdDiagramState state;
  state.tool = 35;
  state.hotPin = pin.m_nId;
  Paint({800, 500}, state);
  const Entry* label = dc.findText("Pre1");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ((Point{label->rect.left, label->rect.top}), (Point{pin.m_ptPos.x - 40, pin.m_ptPos.y + 20}));
  const auto markers = Markers();
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers.front()->rect, Rect(pin.m_ptPos.x - 8, pin.m_ptPos.y - 8, pin.m_ptPos.x + 8, pin.m_ptPos.y + 8));
  // A pin id that no pin has: neither marker nor label.
  state.hotPin = 9999;
  Paint({800, 500}, state);
  EXPECT_TRUE(Markers().empty());
  EXPECT_EQ(dc.findText("Pre1"), nullptr);
}

TEST_F(FbdDiagramPainterTest, testAWireThatWouldCloseALoopAsksForTheCircleLineTip) {
  AddFbdBlock(*prog, 24, "B001", {100, 100});
  AddFbdBlock(*prog, 24, "B002", {300, 100});
  Wire("B001", "B002", "1");
  FbdDiagramState state;
  state.tool = 35;
  state.drawingWire = true;
  // The start pin is given as FindPin() returns it, the hovered pin by its m_nId; the two must not
  // be mixed. B001 already feeds B002, so a wire from B002's output to B001's input 2 would close
  // the loop.
  state.wireStartPin = prog->m_Pins.FindPin("B002", "0", 1);
  state.hotPin = PinId("B001", "2", 0);
  FbdRouteTip tip = Paint({800, 500}, state);
  EXPECT_EQ(tip.action, FbdRouteTip::Action::Show);
  EXPECT_EQ(tip.textId, FbdDiagramPainter::kCircleLineText);
  // Over the start pin itself nothing is asked; off every pin a shown tip goes.
  state.hotPin = PinId("B002", "0", 1);
  EXPECT_EQ(Paint({800, 500}, state, true).action, FbdRouteTip::Action::Keep);
  // 0 stands for no pin under the pointer.
  state.hotPin = 0;
  EXPECT_EQ(Paint({800, 500}, state, true).action, FbdRouteTip::Action::Remove);
  // Two outputs cannot be joined: the other text.
  state.hotPin = PinId("B001", "0", 1);
  state.wireStartPin = prog->m_Pins.FindPin("B002", "0", 1);
  tip = Paint({800, 500}, state);
  EXPECT_EQ(tip.textId, FbdDiagramPainter::kIncompatibleText);
}

TEST_F(FbdDiagramPainterTest, testThreeLinksFromOneOutputGiveThreeDotsListedByPageRow) {
  prog->m_nPageRows = 9;
  // The source sits on the ninth page row (y 5440 and below).
  AddFbdBlock(*prog, 2, "I01", {100, 5500});
  // The last digit of the name becomes 1 to 3, giving y 5540, 5640 and 5740, all on the same page
  // row as the source.
  for (const char* name : {"B001", "B002", "B003"}) AddFbdBlock(*prog, 24, name, {400, 5440 + 100 * (name[3] - '0')});
  for (const char* name : {"B001", "B002", "B003"}) Wire("I01", name, "1");
  Paint({1200, 6200});
  EXPECT_EQ(dc.count(Kind::Ellipse), 3u);
  // Out of the exposed rectangle the dots are not drawn, but still listed.
  Paint({800, 500});
  EXPECT_EQ(dc.count(Kind::Ellipse), 0u);
  // Index 8 is the ninth row, which begins at 8 x 680 = 5440.
  EXPECT_EQ(junctions[8].size(), 3u);
  for (std::size_t row = 0; row < 8; ++row) EXPECT_TRUE(junctions[row].empty());
}

TEST(FbdJunctionDotTest, testTheRulesPickTheDot) {
  // DotOf() takes the output, then for each of two routes its four corners and its end; a route
  // with fewer bends repeats a corner to fill the four. In the rule 1 case A's corner (200, 300)
  // lies on B's vertical from (200, 100) to (200, 400).
  const Point s{100, 100};
  // Rule 9: the two routes share no point, the dot sits on the output.
  EXPECT_EQ(FbdJunctions::DotOf(s, {{{100, 200}, {300, 200}, {300, 200}, {300, 200}}}, {400, 200},
                                {{{100, 0}, {300, 0}, {300, 0}, {300, 0}}}, {400, 0}),
            s);
  // Rule 1: the last corner of A lies on B's path.
  EXPECT_EQ(FbdJunctions::DotOf(s, {{{200, 100}, {200, 100}, {200, 300}, {200, 300}}}, {400, 300},
                                {{{200, 100}, {200, 100}, {200, 400}, {200, 400}}}, {400, 400}),
            (Point{200, 300}));
  EXPECT_TRUE(FbdJunctions::PointOnSegment({150, 100}, {100, 100}, {200, 100}));
  EXPECT_FALSE(FbdJunctions::PointOnSegment({150, 102}, {100, 100}, {200, 100}));
  // A segment of no length holds no point, not even its own end, so the repeated corners of a
  // route do not match by themselves.
  EXPECT_FALSE(FbdJunctions::PointOnSegment({100, 100}, {100, 100}, {100, 100}));
}

}  // namespace
}  // namespace qm::tests
