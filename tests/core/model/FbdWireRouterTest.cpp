#include <core/model/CFBDProgram.h>
#include <core/model/FbdWireRouter.h>
#include <core/platform/AppGlobals.h>
#include <support/FbdTestDiagram.h>
#include <support/FbdWireGeometry.h>
#include <support/PrintFbdProgram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

struct Stretch {
  Point a, b;
};

/// A wire's segments from its source pin over its corners to its target pin.
std::vector<Stretch> StretchesOf(const CFBDProgram& p, const CWire& w) {
  std::vector<Point> points{p.m_Pins.PinById(w.m_nSourcePinId)->m_ptPos};
  points.insert(points.end(), w.m_aPath.begin(), w.m_aPath.end());
  points.push_back(p.m_Pins.PinById(w.m_nTargetPinId)->m_ptPos);
  std::vector<Stretch> runs;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (points[i] != points[i - 1]) runs.push_back({points[i - 1], points[i]});
  }
  return runs;
}

/// Whether two runs lie on one line and share more than a point.
bool Shared(const Stretch& r, const Stretch& s) {
  const auto overlap = [](int a0, int a1, int b0, int b1) {
    return std::min(std::max(a0, a1), std::max(b0, b1)) - std::max(std::min(a0, a1), std::min(b0, b1)) > 0;
  };
  if (r.a.y == r.b.y && s.a.y == s.b.y && r.a.y == s.a.y) return overlap(r.a.x, r.b.x, s.a.x, s.b.x);
  if (r.a.x == r.b.x && s.a.x == s.b.x && r.a.x == s.a.x) return overlap(r.a.y, r.b.y, s.a.y, s.b.y);
  return false;
}

/// The blocks a wire's runs cross, other than the two it joins.
std::vector<std::string> BlocksCrossed(const CFBDProgram& p, const CWire& w) {
  std::vector<std::string> crossed;
  for (const auto& block : p.m_Blocks.m_aItems) {
    if (block->m_strName == w.m_strSource || block->m_strName == w.m_strTarget) continue;
    for (const Stretch& r : StretchesOf(p, w)) {
      Point a = r.a, b = r.b;
      if (FbdWireRouter::ClipSegment(a, b, block->DrawnRect())) {
        crossed.push_back(block->m_strName);
        break;
      }
    }
  }
  return crossed;
}

TEST(FbdWireRouterTest, testTwoNetsNeverShareARunAndKeepOffTheBlockBetweenThem) {
  g_pFontFile = nullptr;
  const auto p = MakeCrossingFbdProgram(ShippedCatalogueDir());
  ASSERT_EQ(p->m_Wires.m_nCount, 2);
  const CWire& first = p->m_Wires.m_aWires[0];
  const CWire& second = p->m_Wires.m_aWires[1];
  // The rules alone give both the same vertical run through H01's name, and I06's row through H01.
  for (const CWire* w : {&first, &second}) {
    ASSERT_EQ(w->m_aPath.size(), 4u);
    EXPECT_EQ(BlocksCrossed(*p, *w), std::vector<std::string>{}) << w->m_strSource;
    // Still out along the output's row and into the input along its own.
    EXPECT_EQ(w->m_aPath[0].y, p->m_Pins.PinById(w->m_nSourcePinId)->m_ptPos.y);
    EXPECT_EQ(w->m_aPath[3].y, p->m_Pins.PinById(w->m_nTargetPinId)->m_ptPos.y);
  }
  for (const Stretch& r : StretchesOf(*p, first)) {
    for (const Stretch& s : StretchesOf(*p, second)) {
      EXPECT_FALSE(Shared(r, s)) << r.a.x << "," << r.a.y << "-" << r.b.x << "," << r.b.y;
    }
  }
}

TEST(FbdWireRouterTest, testWiresOfOneOutputMayShareTheirRun) {
  g_pFontFile = nullptr;
  CFBDProgram p(ShippedCatalogueDir());
  AddFbdBlock(p, 2, "I01", {100, 100});
  AddFbdBlock(p, 5, "Q01", {600, 300});
  AddFbdBlock(p, 5, "Q02", {600, 400});
  p.ConnectPins(FbdPin(p, "I01", "0", 1), FbdPin(p, "Q01", "1", 0), 1);
  p.ConnectPins(FbdPin(p, "I01", "0", 1), FbdPin(p, "Q02", "1", 0), 1);
  // The second wire takes the first one's vertical run, as the rules give it.
  EXPECT_EQ(p.m_Wires.m_aWires[1].m_aPath[0].x, p.m_Wires.m_aWires[0].m_aPath[0].x);
}

TEST(FbdWireRouterTest, testAWireOnOneRowGoesRoundTheBlockOrTheParameterTextBetweenItsPins) {
  g_pFontFile = nullptr;
  struct Case {
    const char* what;
    int type;
    Point at;
  };
  // Pins far apart on one row: the straight runs tried first must leave the
  // search room to go round what lies between.
  for (const Case& k : {Case{"an AND on the row", 24, {600, 100}}, Case{"a counter's text on the row", 21, {600, 60}}}) {
    SCOPED_TRACE(k.what);
    CFBDProgram p(ShippedCatalogueDir());
    AddFbdBlock(p, 2, "I01", {100, 100});
    CItemBase& middle = AddFbdBlock(p, k.type, "B001", k.at);
    AddFbdBlock(p, 5, "Q01", {1100, 100});
    const int row = FbdPin(p, "I01", "0", 1).m_ptPos.y;
    ASSERT_EQ(FbdPin(p, "Q01", "1", 0).m_ptPos.y, row);
    // The row runs through the AND's picture, or below the counter's through "Pre Value: 0".
    const Rect drawn = middle.DrawnRect();
    ASSERT_TRUE(row > drawn.top && row < drawn.bottom) << drawn.top << ".." << drawn.bottom;
    p.ConnectPins(FbdPin(p, "I01", "0", 1), FbdPin(p, "Q01", "1", 0), 1);
    ASSERT_EQ(p.m_Wires.m_nCount, 1);
    EXPECT_EQ(BlocksCrossed(p, p.m_Wires.m_aWires[0]), std::vector<std::string>{});
  }
}

/// I01 to Q01 and I02 to Q02: two nets whose upright runs cross the same rows.
void WireTwoCrossingNets(CFBDProgram& p) {
  g_pFontFile = nullptr;
  AddFbdBlock(p, 2, "I01", {65, 40});
  AddFbdBlock(p, 5, "Q01", {961, 300});
  AddFbdBlock(p, 2, "I02", {65, 540});
  AddFbdBlock(p, 5, "Q02", {961, 140});
  p.ConnectPins(FbdPin(p, "I01", "0", 1), FbdPin(p, "Q01", "1", 0), 1);
  p.ConnectPins(FbdPin(p, "I02", "0", 1), FbdPin(p, "Q02", "1", 0), 1);
}

TEST(FbdWireRouterTest, testARunKeepsAwayFromAnotherNetsRun) {
  CFBDProgram p(ShippedCatalogueDir());
  WireTwoCrossingNets(p);
  const CWire& first = p.m_Wires.m_aWires[0];
  ASSERT_EQ(first.m_aPath.size(), 4u);
  const Point bend = first.m_aPath[1];
  const FbdWireRouter router(p, 1);
  const Point out = FbdPin(p, "I02", "0", 1).m_ptPos;
  const Point in = FbdPin(p, "Q02", "1", 0).m_ptPos;
  const auto upAt = [&](int x) {
    return FbdWireRouter::Corners{Point{x, out.y}, {x, out.y}, {x, in.y}, {x, in.y}};
  };
  // Parallel to the first net's upright run, 4 units off: it reads as one line.
  EXPECT_FALSE(router.IsClear(upAt(bend.x + 4)));
  EXPECT_TRUE(router.IsClear(upAt(bend.x + 20)));
}

TEST(FbdWireRouterTest, testARunKeepsAwayFromAnotherNetsBend) {
  CFBDProgram p(ShippedCatalogueDir());
  WireTwoCrossingNets(p);
  p.m_Wires.m_aWires[0].m_aPath = {{500, 70}, {500, 70}, {500, 330}, {500, 330}};
  const FbdWireRouter router(p, 1);
  // Up beside the first net's lower bend, 4 units off it, then round to the input's row.
  const auto past = [](int x, int row) {
    return FbdWireRouter::Corners{Point{x, 570}, {x, row}, {300, row}, {300, 170}};
  };
  EXPECT_FALSE(router.IsClear(past(496, 334))) << "reads as joined at the bend";
  // 20 units off, and on a row of its own: the first net's last run goes on
  // along y 330 from x 500, and a run on 330 would read as the same wire.
  EXPECT_FALSE(router.IsClear(past(480, 330))) << "on the first net's line";
  EXPECT_TRUE(router.IsClear(past(480, 345)));
}

/// A diagram whose last wire the rules alone draw where it reads as joined to
/// what it is not joined to: the scene, the wire's Part-rule shape typed by
/// hand (out along its output's row to x, along x and into its input) and what
/// a reader would take it for.
struct JoinedScene {
  const char* what;
  void (*build)(CFBDProgram&);
  int ruleX;
};

void WireForward(CFBDProgram& p, const std::string& from, const std::string& to, const char* pin = "1") {
  p.ConnectPins(FbdPin(p, from, "0", 1), FbdPin(p, to, pin, 0), 1);
}

// I01 to Q01 runs down x 362, three units left of the tips of a foreign AND's inputs.
void PinTipsScene(CFBDProgram& p) {
  AddFbdBlock(p, 2, "I01", {65, 40});
  AddFbdBlock(p, 24, "B001", {365, 200});
  AddFbdBlock(p, 5, "Q01", {600, 400});
  WireForward(p, "I01", "Q01");
}

// I01 feeds Q01 and Q02 and parts at (362, 330); I02's wire to Q03 runs down
// x 353, nine units from the dot and beside I01's run.
void JunctionScene(CFBDProgram& p) {
  AddFbdBlock(p, 2, "I01", {65, 40});
  AddFbdBlock(p, 5, "Q01", {600, 300});
  AddFbdBlock(p, 5, "Q02", {600, 500});
  AddFbdBlock(p, 2, "I02", {65, 190});
  AddFbdBlock(p, 5, "Q03", {581, 560});
  WireForward(p, "I01", "Q01");
  WireForward(p, "I01", "Q02");
  WireForward(p, "I02", "Q03");
}

// I01's wire leaves along y 70 and turns down at x 362; I02's comes up x 462
// and goes on along y 70: one line with an empty gap.
void OneLineScene(CFBDProgram& p) {
  AddFbdBlock(p, 2, "I01", {65, 40});
  AddFbdBlock(p, 5, "Q01", {600, 400});
  AddFbdBlock(p, 2, "I02", {65, 300});
  AddFbdBlock(p, 5, "Q02", {800, 40});
  WireForward(p, "I01", "Q01");
  WireForward(p, "I02", "Q02");
}

// The counter's output goes down x 180, through its own "Pre Value" text.
void OwnTextScene(CFBDProgram& p) {
  AddFbdBlock(p, 21, "B001", {100, 100});
  AddFbdBlock(p, 5, "Q01", {200, 300});
  WireForward(p, "B001", "Q01");
}

TEST(FbdWireRouterTest, testNoWireReadsAsJoinedToAPinAJunctionATextOrAnotherNetsLine) {
  g_pFontFile = nullptr;
  for (const JoinedScene& scene : {JoinedScene{"over a foreign block's pin tips", PinTipsScene, 362},
                                   JoinedScene{"beside another net's junction dot", JunctionScene, 353},
                                   JoinedScene{"on the line of another net", OneLineScene, 462},
                                   JoinedScene{"through its own block's parameter text", OwnTextScene, 180}}) {
    SCOPED_TRACE(scene.what);
    CFBDProgram p(ShippedCatalogueDir());
    scene.build(p);
    CWire& last = p.m_Wires.m_aWires.back();
    const Point out = p.m_Pins.PinById(last.m_nSourcePinId)->m_ptPos;
    const Point in = p.m_Pins.PinById(last.m_nTargetPinId)->m_ptPos;
    ASSERT_EQ((out.x + in.x) / 2, scene.ruleX) << "the rules' own run";
    const std::vector<Point> routed = last.m_aPath;
    // The shape the rules give reads as joined...
    last.m_aPath = {{scene.ruleX, out.y}, {scene.ruleX, out.y}, {scene.ruleX, in.y}, {scene.ruleX, in.y}};
    EXPECT_NE(FbdWiresReadAsJoined(p), "");
    // ...the routed one does not, and still leaves and enters along the pins' rows.
    last.m_aPath = routed;
    EXPECT_EQ(FbdWiresReadAsJoined(p), "");
    ASSERT_EQ(routed.size(), 4u);
    EXPECT_EQ(routed[0].y, out.y);
    EXPECT_EQ(routed[3].y, in.y);
  }
}

TEST(FbdWireRouterTest, testClipSegment) {
  const Rect r(0, 0, 100, 50);
  struct Case {
    Point a, b;
    bool inside;
    Point ca, cb;
  };
  for (const Case& c : {Case{{10, 10}, {90, 10}, true, {10, 10}, {90, 10}},
                        Case{{-50, 20}, {150, 20}, true, {0, 20}, {100, 20}},
                        Case{{50, -10}, {50, 60}, true, {50, 0}, {50, 50}},
                        Case{{100, 60}, {100, 80}, false, {}, {}},
                        Case{{-10, 50}, {0, 50}, true, {0, 50}, {0, 50}},  // touches a corner
                        Case{{-20, -10}, {180, 90}, true, {0, 0}, {100, 50}}}) {
    Point a = c.a, b = c.b;
    ASSERT_EQ(FbdWireRouter::ClipSegment(a, b, r), c.inside) << c.a.x << "," << c.a.y;
    if (!c.inside) continue;
    EXPECT_EQ(a, c.ca);
    EXPECT_EQ(b, c.cb);
  }
}

}  // namespace
}  // namespace qm::tests
