/*
 * Tests how a CFBDProgram judges, records and draws a connection between two pins. CheckConnection
 * decides whether a pair may be joined and flags a refusal caused by a loop; ConnectPins writes
 * the wire, the input's source and the output's link count, and lays the path. A path is four
 * corners between the pins, worked out from the pin positions, the input's lane and an earlier
 * wire from the same output. The last part tests ShareOutputRun on bare corners, with no program.
 */
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CTimer.h>
#include <core/platform/AppGlobals.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qm::tests {
namespace {

class CFBDProgramConnectTest : public ::testing::Test {
protected:
  CFBDProgramConnectTest() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    AddFbdBlock(*prog, 2, "I01", {0, 0});
    AddFbdBlock(*prog, 3, "Ai01", {0, 100});
    AddFbdBlock(*prog, 4, "HS-I01", {0, 200});
    AddFbdBlock(*prog, 5, "Q01", {600, 0});
    AddFbdBlock(*prog, 24, "B001", {200, 0});
    AddFbdBlock(*prog, 24, "B002", {400, 0});
    // B003 and B004 are timers with the same two extra pins, a value output 1 and an input 2, and
    // differ in mode. A pair refused for B004 but allowed for B003 is thus refused for the mode,
    // not for want of a pin.
    SetTimerMode(AddFbdBlock(*prog, 20, "B003", {200, 200}), 0);
    AddFbdPin(*prog, "B003", "1", 1);
    AddFbdPin(*prog, "B003", "2", 0);
    SetTimerMode(AddFbdBlock(*prog, 20, "B004", {200, 300}), 7);
    AddFbdPin(*prog, "B004", "1", 1);
    AddFbdPin(*prog, "B004", "2", 0);
    AddFbdBlock(*prog, 52, "B005", {400, 200});
    dynamic_cast<CCounter&>(AddFbdBlock(*prog, 21, "B006", {400, 400})).m_nMode = 6;
    AddFbdBlock(*prog, 59, "B007", {600, 200});
    AddFbdBlock(*prog, 66, "B008", {600, 400});
  }
  // The cast to a reference throws std::bad_cast if the block is not a timer, so a wrong type
  // number stops the test at once.
  static void SetTimerMode(CItemBase& block, int mode) { dynamic_cast<CTimer&>(block).m_nMode = mode; }
  CPinRecord& P(const std::string& owner, const std::string& no, int output) {
    return FbdPin(*prog, owner, no, output);
  }
  CPinRecord& Out(const std::string& owner, const std::string& no = "0") { return P(owner, no, 1); }
  CPinRecord& In(const std::string& owner, const std::string& no) { return P(owner, no, 0); }
  // With 1 as the last argument the rules are not asked, so tests can also build diagrams that
  // CheckConnection would refuse, such as a loop.
  void Wire(const std::string& from, const std::string& to, const std::string& no) {
    prog->ConnectPins(Out(from), In(to, no), 1);
  }
  std::unique_ptr<CFBDProgram> prog;
};

// One pair of pins, each named by owner, pin number and direction (1 for an output, 0 for an
// input), with the answer expected of CheckConnection. Either end may come first.
struct RuleCase {
  const char* what;
  const char* aOwner;
  const char* aNo;
  int aOut;
  const char* bOwner;
  const char* bNo;
  int bOut;
  int allowed;
};

class CFBDProgramRuleTest : public CFBDProgramConnectTest,
                            public ::testing::WithParamInterface<RuleCase> {};

TEST_P(CFBDProgramRuleTest, testConnectionRules) {
  const RuleCase& c = GetParam();
  const CPinRecord a = P(c.aOwner, c.aNo, c.aOut);
  const CPinRecord b = P(c.bOwner, c.bNo, c.bOut);
  EXPECT_EQ(prog->CheckConnection(a, b, 0, 0), c.allowed) << c.what;
  // Even a block's own output on its own input is refused without the flag, which is kept for
  // loops through other blocks.
  EXPECT_EQ(prog->m_bLoopRefused, 0) << c.what;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pairs, CFBDProgramRuleTest, ::testing::Values(
  RuleCase{"signal to gate",            "I01",    "0", 1, "B001", "1", 0, 1},
  RuleCase{"either order",              "B001",   "1", 0, "I01",  "0", 1, 1},
  RuleCase{"output to output",          "I01",    "0", 1, "B001", "0", 1, 0},
  RuleCase{"input to input",            "B001",   "1", 0, "B002", "1", 0, 0},
  RuleCase{"own output to own input",   "B001",   "0", 1, "B001", "2", 0, 0},
  RuleCase{"analog to timer preset",    "Ai01",   "0", 1, "B003", "2", 0, 1},
  RuleCase{"analog to timer trigger",   "Ai01",   "0", 1, "B003", "1", 0, 0},
  RuleCase{"analog to timer mode 7",    "Ai01",   "0", 1, "B004", "2", 0, 0},
  RuleCase{"1 kHz to fast counter",     "HS-I01", "0", 1, "B006", "1", 0, 1},
  RuleCase{"1 kHz to a gate",           "HS-I01", "0", 1, "B001", "1", 0, 0},
  RuleCase{"signal to fast counter 1",  "I01",    "0", 1, "B006", "1", 0, 0},
  RuleCase{"timer value to PID",        "B003",   "1", 1, "B005", "2", 0, 1},
  RuleCase{"timer value to a gate",     "B003",   "1", 1, "B001", "1", 0, 0},
  RuleCase{"mode 7 has no value out",   "B004",   "1", 1, "B005", "2", 0, 0},
  RuleCase{"CV 2 takes analog",         "B008",   "2", 0, "Ai01", "0", 1, 1},
  RuleCase{"CV 6 takes analog",         "B008",   "6", 0, "Ai01", "0", 1, 1},
  RuleCase{"CV 7 refuses analog",       "B008",   "7", 0, "Ai01", "0", 1, 0},
  RuleCase{"signal to a PID's signal",  "I01",    "0", 1, "B005", "1", 0, 1},
  RuleCase{"signal to a PID's value",   "I01",    "0", 1, "B005", "2", 0, 0}));
// clang-format on

TEST_F(CFBDProgramConnectTest, testSecondWireIntoAnInputIsRefused) {
  Wire("I01", "B001", "1");
  EXPECT_EQ(prog->CheckConnection(Out("Ai01"), In("B001", "1"), 0, 0), 0);
  EXPECT_EQ(prog->CheckConnection(Out("HS-I01"), In("B006", "1"), 0, 0), 1);
  Wire("HS-I01", "B006", "1");
  dynamic_cast<CCounter&>(AddFbdBlock(*prog, 21, "B009", {800, 400})).m_nMode = 7;
  EXPECT_EQ(prog->CheckConnection(Out("HS-I01"), In("B009", "1"), 0, 0), 0);  // only once
}

// The flag speaks for the latest check alone: the refused loop sets it, and the allowed pair after
// it clears it again.
TEST_F(CFBDProgramConnectTest, testLoopIsRefusedWithItsFlag) {
  Wire("B001", "B002", "1");
  EXPECT_EQ(prog->CheckConnection(Out("B002"), In("B001", "2"), 0, 0), 0);
  EXPECT_EQ(prog->m_bLoopRefused, 1);
  EXPECT_EQ(prog->CheckConnection(Out("I01"), In("B001", "2"), 0, 0), 1);
  EXPECT_EQ(prog->m_bLoopRefused, 0);
}

// The walk has to follow the inputs of types 59 and 66 as it does a gate's. If it stopped at B007,
// the ring B001, B007, B001 would pass as allowed.
TEST_F(CFBDProgramConnectTest, testLoopThroughFilterAndConversionInputsIsFound) {
  Wire("B001", "B007", "1");
  EXPECT_EQ(prog->CheckConnection(Out("B007"), In("B001", "1"), 0, 0), 0);
  EXPECT_EQ(prog->m_bLoopRefused, 1);
  Wire("B002", "B008", "1");
  EXPECT_EQ(prog->CheckConnection(Out("B008"), In("B002", "2"), 0, 0), 0);
  EXPECT_EQ(prog->m_bLoopRefused, 1);
}

TEST_F(CFBDProgramConnectTest, testSplitPointsAreNeverConnectedByTheRules) {
  AddFbdBlock(*prog, 36, "1003", {300, 300});
  AddFbdPin(*prog, "1003", "1", 0);
  EXPECT_EQ(prog->CheckConnection(Out("I01"), In("1003", "1"), 0, 0), 0);
}

// No wire is made here. The split point names what feeds it in m_strLabel2 as block/pin, and
// B002's input names the split point in m_strSource. Walking back from B002 through 1001 reaches
// B001, so B002 into B001 would close the ring; a walk over the wire list would find nothing.
TEST_F(CFBDProgramConnectTest, testLoopThroughASplitPointIsFound) {
  CItemBase& split = AddFbdBlock(*prog, 36, "1001", {300, 100});
  split.m_strLabel2 = "B001/0";
  CPinRecord& in = In("B002", "1");
  in.m_strSource = "1001";
  in.m_bConnected = 1;
  EXPECT_EQ(prog->CheckConnection(Out("B002"), In("B001", "1"), 0, 0), 0);
  EXPECT_EQ(prog->m_bLoopRefused, 1);
}

TEST_F(CFBDProgramConnectTest, testLoopCheckEndsOnADiagramThatHoldsALoop) {
  // B001 and B002 feed each other (as a file may hold them); the walk from B002
  // must end without finding the new target.
  Wire("B001", "B002", "1");
  Wire("B002", "B001", "1");
  // B010 lies outside the ring, so 0 is right although the diagram holds a loop. A walk that kept
  // no account of blocks already seen would go B002, B001, B002 without end.
  AddFbdBlock(*prog, 24, "B010", {800, 0});
  EXPECT_EQ(prog->FindFeedbackLoop(Out("B002"), In("B010", "1"), "B010"), 0);
  EXPECT_EQ(prog->CheckConnection(Out("B002"), In("B010", "1"), 0, 0), 1);
}

// Whether a pin carries a value depends on its number together with the block's type and mode: pin
// 4 of type 23 does in mode 1 and does not in mode 3. The functions are static, so a bare
// CPinRecord is enough to ask.
TEST_F(CFBDProgramConnectTest, testValuePinTables) {
  EXPECT_EQ(CFBDProgram::IsValuePin(In("B005", "7"), 52, 0), 1);
  EXPECT_EQ(CFBDProgram::IsValuePin(In("B005", "8"), 52, 0), 0);
  EXPECT_EQ(CFBDProgram::IsValuePin(Out("B003", "1"), 20, 0), 1);
  CPinRecord cmp;
  cmp.m_strPinNo = "4";
  EXPECT_EQ(CFBDProgram::IsValuePin(cmp, 23, 1), 1);
  EXPECT_EQ(CFBDProgram::IsValuePin(cmp, 23, 3), 0);
  EXPECT_EQ(CFBDProgram::IsFreeValuePin(cmp, 23, 5), 0);
  EXPECT_EQ(CFBDProgram::IsFreeValuePin(cmp, 23, 8), 1);
  cmp.m_bConnected = 1;
  EXPECT_EQ(CFBDProgram::IsFreeValuePin(cmp, 23, 8), 0);
  CPinRecord ai;
  ai.m_nLinkCount = 1;
  EXPECT_EQ(CFBDProgram::IsValuePin(ai, 3, 0), 0);
}

TEST_F(CFBDProgramConnectTest, testAStopwatchTakesItsPresetAtFourAndAnABCounterAtThree) {
  // The preset moves with the mode: it is input 4 for a timer in mode 8 and input 3 for a counter
  // in mode 9.
  AddFbdBlockSetUp(*prog, 20, "B020", {800, 200}, [](CItemBase& b) { SetTimerMode(b, 8); });
  AddFbdBlockSetUp(*prog, 21, "B021", {800, 400}, [](CItemBase& b) { dynamic_cast<CCounter&>(b).m_nMode = 9; });
  struct Case {
    const char* what;
    CPinRecord a, b;
    int allowed;
  };
  const Case cases[] = {
      {"signal into the stopwatch's input 3", Out("B003"), In("B020", "3"), 1},
      {"signal into the stopwatch's preset", Out("B003"), In("B020", "4"), 0},
      {"value into the stopwatch's preset", Out("B003", "1"), In("B020", "4"), 1},
      {"value into the stopwatch's input 3", Out("B003", "1"), In("B020", "3"), 0},
      {"analog into the stopwatch's input 1, wired from the input", In("B020", "1"), Out("Ai01"), 0},
      {"value into the A/B counter's preset", Out("B003", "1"), In("B021", "3"), 1},
      {"signal into the A/B counter's preset", Out("B003"), In("B021", "3"), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(prog->CheckConnection(c.a, c.b, 0, 0), c.allowed) << c.what;
    EXPECT_EQ(prog->CheckConnection(c.b, c.a, 0, 0), c.allowed) << c.what << ", the other way";
  }
}

TEST_F(CFBDProgramConnectTest, testAPairIsJudgedAlikeWhicheverEndComesFirst) {
  // The editor asks with the pin under the pointer first while a wire is
  // drawn, and with the pin it started from first when the wire is made.
  AddFbdPin(*prog, "B007", "1", 1);
  struct Case {
    const char* what;
    CPinRecord a, b;
    int allowed;
  };
  const Case cases[] = {
      {"the filter's value into a gate", Out("B007", "1"), In("B001", "1"), 0},
      {"the filter's signal into a gate", Out("B007"), In("B001", "1"), 1},
      {"the filter's value into a PID's value input", Out("B007", "1"), In("B005", "2"), 1},
      {"a counter into a coil-mode timer", Out("B006"), In("B004", "1"), 0},
      {"a gate into a coil-mode timer", Out("B002"), In("B004", "1"), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(prog->CheckConnection(c.a, c.b, 0, 0), c.allowed) << c.what;
    EXPECT_EQ(prog->CheckConnection(c.b, c.a, 0, 0), c.allowed) << c.what << ", the other way";
  }
}

// Routing ------------------------------------------------------------------------

TEST(CFBDProgramLaneTest, testInputLaneCount) {
  // The mode changes the count for some types: type 20 has 2 lanes in mode 1, 3 in mode 0 and 4 in
  // mode 8.
  struct Case {
    int type, mode, lanes;
  };
  for (const Case c : {Case{11, 0, 4}, Case{12, 0, 2}, Case{20, 1, 2}, Case{20, 8, 4}, Case{20, 0, 3},
                       Case{21, 7, 5}, Case{21, 0, 4}, Case{23, 6, 3}, Case{23, 5, 4}, Case{24, 0, 3},
                       Case{39, 0, 2}, Case{51, 0, 4}, Case{53, 0, 7}, Case{54, 0, 10}, Case{59, 0, 2},
                       Case{59, 2, 3}, Case{66, 0, 6}, Case{2, 0, 1}}) {
    EXPECT_EQ(CFBDProgram::InputLaneCount(c.type, c.mode), c.lanes) << c.type << "/" << c.mode;
  }
}

class CFBDProgramRouteTest : public CFBDProgramConnectTest {
protected:
  /// Connects with the pins moved to the given points and returns the path.
  std::vector<Point> Route(const std::string& from, Point s, const std::string& to,
                          const std::string& no, Point t) {
    // Both pins move before ConnectPins, which lays the path from where they stand at that moment.
    P(from, "0", 1).m_ptPos = s;
    P(to, no, 0).m_ptPos = t;
    prog->ConnectPins(Out(from), In(to, no), 1);
    return prog->m_Wires.m_aWires.back().m_aPath;
  }
  // A braced list of points cannot stand bare in EXPECT_EQ, since the macro would split it at its
  // commas; this call keeps them inside parentheses.
  static std::vector<Point> Four(Point a, Point b, Point c, Point d) { return {a, b, c, d}; }
};

// Ahead of the output, the vertical run stands midway, less half the lane offset: 100 to 200 gives
// 150, and 145 with offset 10. For a level target behind, the path ends 5 left of the pin, at 95.
// Otherwise a wire going back leaves at xS + 20 = 220 and comes in at xT - 20 less the offset, 100
// - 20 - 20 = 60, joined at the middle height (50 + 90) / 2 = 70.
TEST_F(CFBDProgramRouteTest, testForwardRules) {
  EXPECT_EQ(Route("I01", {100, 50}, "Q01", "1", {200, 50}), Four({150, 50}, {150, 50}, {150, 50}, {150, 50}));
  EXPECT_EQ(Route("Ai01", {100, 50}, "B001", "1", {100, 90}),
            Four({100, 50}, {100, 50}, {100, 90}, {100, 90}));
  EXPECT_EQ(Route("B003", {200, 50}, "B002", "1", {100, 50}),
            Four({200, 50}, {200, 50}, {95, 50}, {95, 50}));
  EXPECT_EQ(Route("B005", {200, 50}, "B002", "3", {100, 90}),  // behind, lane 3: off 20
            Four({220, 50}, {220, 70}, {60, 70}, {60, 90}));
  EXPECT_EQ(Route("B004", {100, 50}, "B001", "2", {200, 90}),  // lane 2: off 10
            Four({145, 50}, {145, 50}, {145, 90}, {145, 90}));
}

// Both runs stand at the plain midway, (100 + 300) / 2 = 200: neither pin number earns a lane
// offset.
TEST_F(CFBDProgramRouteTest, testLanesEndAtTheLaneCount) {
  AddFbdBlock(*prog, 54, "B011", {0, 500});
  AddFbdPin(*prog, "B011", "10", 0);
  // Below the blocks, where nothing else lies in the way.
  EXPECT_EQ(Route("I01", {100, 700}, "B011", "10", {300, 740}),  // "10" counts as 1
            Four({200, 700}, {200, 700}, {200, 740}, {200, 740}));
  AddFbdBlock(*prog, 24, "B012", {0, 600});
  AddFbdPin(*prog, "B012", "4", 0);
  // Well below the first: two nets on one line with a short gap would read as one wire.
  EXPECT_EQ(Route("Ai01", {100, 900}, "B012", "4", {300, 940}),  // beyond three lanes
            Four({200, 900}, {200, 900}, {200, 940}, {200, 940}));
}

TEST_F(CFBDProgramRouteTest, testSecondWireFromAnOutputSharesTheFirstRun) {
  // 5.2: both plain forward wires: midway between the output and the first target.
  Route("I01", {100, 100}, "Q01", "1", {300, 200});
  // On its own this wire would turn at (100 + 250) / 2 = 175. It turns at 200, the first wire's
  // (100 + 300) / 2, so both leave the output as one line.
  EXPECT_EQ(Route("I01", {100, 100}, "B002", "1", {250, 300}),
            Four({200, 100}, {200, 100}, {200, 300}, {200, 300}));
  // ... and at its own target's x when both targets lie at one height.
  EXPECT_EQ(Route("I01", {100, 100}, "B008", "1", {250, 200}),
            Four({250, 100}, {250, 100}, {250, 200}, {250, 200}));
}

TEST_F(CFBDProgramRouteTest, testSecondWireSharesABackwardFirstWiresRun) {
  // 5.4: the first wire loops backward; the second takes its run at xS + 20.
  EXPECT_EQ(Route("B001", {300, 100}, "Q01", "1", {200, 200}),
            Four({320, 100}, {320, 150}, {180, 150}, {180, 200}));
  // A lone forward wire to 500 would turn midway at 400; 320 is the first wire's run.
  EXPECT_EQ(Route("B001", {300, 100}, "B002", "1", {500, 350}),  // between B005 and B006
            Four({320, 100}, {320, 100}, {320, 350}, {320, 350}));
  EXPECT_EQ(Out("B001").m_nLinkCount, 2);
}

// The wire's source pin is the input here, so its path starts there: x 200 less lane offset 10 is
// 190. To I01 on the left it runs at the middle height (60 + 100) / 2 = 80. To Ai01 on the right
// it turns midway, (200 + 300) / 2 = 250.
TEST_F(CFBDProgramRouteTest, testReverseWireRunsFromItsInputEnd) {
  In("B001", "2").m_ptPos = {200, 60};  // lane 2: off 10
  Out("I01").m_ptPos = {100, 100};
  Out("Ai01").m_ptPos = {300, 100};
  // One at a time: two nets into one input would run on one another.
  std::vector<std::vector<Point>> paths;
  for (const char* source : {"I01", "Ai01"}) {
    CWire wire;
    wire.m_nSourcePinId = In("B001", "2").m_nId;
    wire.m_nTargetPinId = Out(source).m_nId;
    prog->m_Wires.Append(wire);
    prog->RerouteLink(prog->m_Wires.m_nCount - 1);
    paths.push_back(prog->m_Wires.m_aWires.back().m_aPath);
    if (paths.size() == 1) {
      prog->m_Wires.m_aWires.pop_back();
      // The count is kept apart from the vector, so taking a wire off by hand has to lower both,
      // or m_nCount - 1 would not be the index of the wire appended next.
      --prog->m_Wires.m_nCount;
    }
  }
  EXPECT_EQ(paths[0], Four({190, 60}, {190, 80}, {100, 80}, {100, 80}));
  EXPECT_EQ(paths[1], Four({190, 60}, {250, 60}, {250, 100}, {250, 100}));
  CWire again = prog->m_Wires.m_aWires.back();
  prog->m_Wires.Append(std::move(again));
  prog->m_Wires.m_aWires[1].m_aPath = {{1, 1}};
  prog->RerouteLink(1);  // a routed wire keeps its path
  EXPECT_EQ(prog->m_Wires.m_aWires[1].m_aPath.size(), 1u);
}

TEST_F(CFBDProgramConnectTest, testConnectRecordsTheOutputAsSourceAndRefusesQuietly) {
  prog->ConnectPins(In("B001", "1"), Out("I01"), 0);
  ASSERT_EQ(prog->m_Wires.m_nCount, 1);
  const CWire& wire = prog->m_Wires.m_aWires[0];
  EXPECT_EQ(wire.m_strSource, "I01");
  EXPECT_EQ(wire.m_strTarget, "B001");
  EXPECT_EQ(wire.m_aPath.size(), 4u);
  EXPECT_EQ(Out("I01").m_nLinkCount, 1);
  EXPECT_EQ(In("B001", "1").m_strSource, "I01");
  EXPECT_EQ(In("B001", "1").m_nSourceId, Out("I01").m_nId);
  EXPECT_EQ(In("B001", "1").m_bConnected, 1);
  prog->ConnectPins(Out("Ai01"), In("B001", "1"), 0);  // occupied
  EXPECT_EQ(prog->m_Wires.m_nCount, 1);
}

TEST_F(CFBDProgramConnectTest, testConnectAndRerouteChangeNothingWithoutTheirPins) {
  // Pins are looked up by id, so a record with an unknown id is no pin, whatever its other fields
  // say. Each call has one real end, which must not be left half connected.
  CPinRecord ghost = Out("I01");  // a copy
  ghost.m_nId = 999;
  prog->ConnectPins(ghost, In("B001", "1"), 1);
  prog->ConnectPins(Out("I01"), ghost, 1);
  EXPECT_EQ(prog->m_Wires.m_nCount, 0);
  EXPECT_EQ(In("B001", "1").m_bConnected, 0);
  EXPECT_EQ(Out("I01").m_nLinkCount, 0);
  CWire wire;
  wire.m_nSourcePinId = Out("I01").m_nId;
  wire.m_nTargetPinId = 999;
  prog->m_Wires.Append(wire);
  prog->RerouteLink(0);
  prog->RerouteLink(5);
  EXPECT_TRUE(prog->m_Wires.m_aWires[0].m_aPath.empty());
}

}  // namespace
}  // namespace qm::tests

namespace qm::tests {
namespace {

using Corners = std::array<Point, 4>;

// p goes in as the new wire's corners and is compared after the call. s and t are the new wire's
// output and target, fs and ft those of the first wire.
struct ShareCase {
  const char* rule;
  Corners p;  ///< the new wire's own corners
  Corners f;  ///< the first wire's corners
  Point s, t, fs, ft;
  Corners expected;
};

class CFBDProgramShareTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(CFBDProgramShareTest, testSharedOutputRules) {
  ShareCase c = GetParam();
  // The call changes p in place. Against kForwardF, 320 becomes 350 in the first two corners.
  // Against kBackwardF, a target at the height of the first run, 200, gets its own run at (100 +
  // 200) / 2 = 150; lower targets use the run at 200 and come down at 180 or, further left, at
  // their own 80. A first wire with both ends at one x changes nothing.
  CFBDProgram::ShareOutputRun(c.p, c.f, c.s, c.t, c.fs, c.ft);
  EXPECT_EQ(c.p, c.expected) << c.rule;
}

// The corners of a forward wire from (300, 100) to (400, 200), turning midway at 350.
const Corners kForwardF{Point{350, 100}, {350, 100}, {350, 200}, {350, 200}};
// The corners of a wire going back from (300, 100) to (200, 300): out to 300 + 20, along at the
// middle height 200, in at 200 - 20.
const Corners kBackwardF{Point{320, 100}, {320, 200}, {180, 200}, {180, 300}};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rules, CFBDProgramShareTest, ::testing::Values(
  ShareCase{"5.1 first wire straight",
            {Point{1, 1}, {2, 2}, {3, 3}, {4, 4}}, kForwardF, {300, 100}, {200, 300}, {300, 100}, {300, 200},
            {Point{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
  ShareCase{"5.3 same side",
            {Point{320, 100}, {320, 200}, {180, 200}, {180, 300}}, kForwardF, {300, 100}, {200, 300}, {300, 100}, {400, 200},
            {Point{350, 100}, {350, 200}, {180, 200}, {180, 300}}},
  ShareCase{"5.3 other side",
            {Point{320, 100}, {320, 50}, {180, 50}, {180, 0}}, kForwardF, {300, 100}, {200, 0}, {300, 100}, {400, 200},
            {Point{350, 100}, {350, 50}, {200, 50}, {200, 0}}},
  ShareCase{"5.5 target midway",
            {Point{0, 0}, {0, 0}, {0, 0}, {0, 0}}, kBackwardF, {300, 100}, {100, 200}, {300, 100}, {200, 300},
            {Point{320, 100}, {320, 150}, {100, 150}, {100, 200}}},
  ShareCase{"5.5 beyond the first run",
            {Point{0, 0}, {0, 0}, {0, 0}, {0, 0}}, kBackwardF, {300, 100}, {250, 400}, {300, 100}, {200, 300},
            {Point{320, 100}, {320, 200}, {180, 200}, {180, 400}}},
  ShareCase{"5.5 before the first run",
            {Point{320, 100}, {320, 250}, {80, 250}, {80, 400}}, kBackwardF, {300, 100}, {100, 400}, {300, 100}, {200, 300},
            {Point{320, 100}, {320, 200}, {80, 200}, {80, 400}}}));
// clang-format on

}  // namespace
}  // namespace qm::tests
