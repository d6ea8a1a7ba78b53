#include <core/model/CFBDProgram.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/Archive.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace qm::tests {
namespace {

/// The grid place of (row, column): five rows a page cell, each block inside its cell.
Point Grid(int row, int column) { return {65 + 128 * column, row / 5 * 680 + 40 + 124 * (row % 5)}; }
/// The place of grid (row, column) once the columns from `leftmost` on are
/// spread over the page's width.
Point Spread(int row, int column, int leftmost) {
  return {65 + (column - leftmost) * 896 / (7 - leftmost), Grid(row, column).y};
}

class CFBDProgramArrangeTest : public ::testing::Test {
protected:
  /// Q1 fed by B001 of the type given, whose inputs 1, 2, ... the inputs named
  /// feed, and Q2 fed by I3 alone.
  void ArrangeTwoOutputs(int type, std::initializer_list<const char*> inputs) {
    Add(5, "Q1");
    Add(5, "Q2");
    Add(type, "B001");
    for (const char* input : inputs) Add(2, input);
    Add(2, "I3");
    int pin = 1;
    for (const char* input : inputs) Wire(input, "B001", std::to_string(pin++));
    Wire("B001", "Q1", "1");
    Wire("I3", "Q2", "1");
  }
  CFBDProgramArrangeTest() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
  }
  /// Blocks start at scattered places, as a program read from a relay has them.
  void Add(int type, const std::string& name) {
    const int n = prog->m_Blocks.GetCount();
    AddFbdBlock(*prog, type, name, {3000 - 37 * n, 2000 + 53 * n});
  }
  /// Blocks of (type, name) all on one spot.
  void AddOnOneSpot(std::initializer_list<std::pair<int, const char*>> blocks) {
    for (const auto& [type, name] : blocks) AddFbdBlock(*prog, type, name, {10, 10});
  }
  CPinRecord& P(const std::string& owner, const std::string& no, int output) {
    return FbdPin(*prog, owner, no, output);
  }
  void Wire(const std::string& from, const std::string& to, const std::string& no) {
    prog->ConnectPins(P(from, "0", 1), P(to, no, 0), 1);
  }
  Point Pos(const std::string& name) { return prog->BlockNamed(name)->m_ptPos; }
  /// Each block named stands at the place given.
  void ExpectPlaces(std::initializer_list<std::pair<const char*, Point>> places) {
    for (const auto& [name, at] : places) EXPECT_EQ(Pos(name), at) << name;
  }
  /// Every wire as (source, target, input pin number).
  std::set<std::tuple<std::string, std::string, std::string>> Wires() {
    std::set<std::tuple<std::string, std::string, std::string>> wires;
    for (const CWire& w : prog->m_Wires.m_aWires) {
      wires.emplace(w.m_strSource, w.m_strTarget, prog->m_Pins.PinById(w.m_nTargetPinId)->m_strPinNo);
    }
    return wires;
  }
  std::vector<std::uint8_t> Body() {
    Archive::Writer w;
    prog->SaveToFile(w);
    return w.bytes();
  }
  /// No block's picture crosses the edge of its page cell (a read program
  /// of two page rows once had blocks on the border).
  void ExpectEveryBlockInsideOnePageCell() {
    for (const auto& block : prog->m_Blocks.m_aItems) {
      const Point at = block->m_ptPos;
      const Size size = block->Footprint();
      EXPECT_EQ(at.x / g_nPageCellWidth, (at.x + size.width - 1) / g_nPageCellWidth) << block->m_strName;
      EXPECT_EQ(at.y / g_nPageCellHeight, (at.y + size.height - 1) / g_nPageCellHeight) << block->m_strName;
    }
  }
  void ExpectRefusedUnchanged() {
    const std::vector<std::uint8_t> before = Body();
    const auto wires = Wires();
    EXPECT_EQ(prog->AutoArrange(), 0);
    EXPECT_EQ(prog->m_nErrorMessage, CFBDProgram::kMsgArrangeRefused);
    EXPECT_EQ(Body(), before);
    EXPECT_EQ(Wires(), wires);
  }
  std::unique_ptr<CFBDProgram> prog;
};

TEST_F(CFBDProgramArrangeTest, testAChainRunsLeftToRightOnOneRow) {
  Add(5, "Q01");
  Add(24, "B001");
  Add(2, "I01");
  Wire("I01", "B001", "1");
  Wire("B001", "Q01", "1");
  prog->m_nPageRows = 3;
  ASSERT_EQ(prog->AutoArrange(), 1);
  ExpectPlaces({{"Q01", {961, 40}}, {"B001", {513, 40}}, {"I01", {65, 40}}});
  EXPECT_EQ(prog->m_nPageRows, 1);
  EXPECT_EQ(prog->m_nPageColumns, 1);
  EXPECT_EQ(prog->m_nErrorMessage, 0);
  // The wires are made again from the moved pins.
  ASSERT_EQ(prog->m_Wires.m_nCount, 2);
  EXPECT_EQ(P("I01", "0", 1).m_ptPos, (Point{125, 70}));
  EXPECT_EQ(prog->m_Wires.m_aWires[0].m_aPath.size(), 4u);
  EXPECT_EQ(P("B001", "0", 1).m_nLinkCount, 1);
}

TEST_F(CFBDProgramArrangeTest, testOutputsStandLevelWithTheTimersFeedingThemAndInputsJoinTheInputs) {
  // Q02..Q07 fed by B002..B005, I05 and B006; the timers' texts take two rows.
  const char* feeders[] = {"B002", "B003", "B004", "B005", "I05", "B006"};
  for (int i = 0; i < 6; ++i) Add(5, "Q0" + std::to_string(i + 2));
  for (int i = 0; i < 6; ++i) {
    const std::string feeder = feeders[i];
    Add(feeder[0] == 'B' ? 20 : 2, feeder);
    if (feeder[0] == 'B') {
      Add(2, "I1" + std::to_string(i));
      Wire("I1" + std::to_string(i), feeder, "1");
    }
    Wire(feeder, "Q0" + std::to_string(i + 2), "1");
  }
  ASSERT_EQ(prog->AutoArrange(), 1);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Pos(feeders[i]).y, Pos("Q0" + std::to_string(i + 2)).y) << feeders[i] << ": its wire runs straight";
  }
  EXPECT_EQ(Pos("I05").x, 65) << "with the inputs";
  EXPECT_EQ(Pos("I10").x, 65);
  EXPECT_EQ(Pos("B002").x, 513) << "the columns spread over the page";
  EXPECT_EQ(FbdWireThroughBlock(*prog), "");
  EXPECT_EQ(FbdOverlappingBlocks(*prog), "");
  ExpectEveryBlockInsideOnePageCell();
}

TEST_F(CFBDProgramArrangeTest, testTheCallersUndoStepGoesBackToTheDiagramBeforeTheArrangement) {
  Add(5, "Q01");
  Add(2, "I01");
  Wire("I01", "Q01", "1");
  prog->PushUndo();
  const std::vector<std::uint8_t> before = Body();
  ASSERT_EQ(prog->AutoArrange(), 1);
  prog->PushUndo();  // as the command does after arranging
  ASSERT_TRUE(prog->Undo());
  EXPECT_EQ(Body(), before);
  ASSERT_TRUE(prog->Redo());
  EXPECT_EQ(Pos("Q01"), Grid(0, 7));
}

TEST_F(CFBDProgramArrangeTest, testSourcesStartLevelWithTheBlockTheyFeed) {
  ArrangeTwoOutputs(24, {"I1", "I2"});
  ASSERT_EQ(prog->AutoArrange(), 1);
  ExpectPlaces({
      {"Q1", Spread(0, 7, 5)},
      {"Q2", Spread(1, 7, 5)},
      {"B001", Spread(0, 6, 5)},
      {"I3", Spread(2, 5, 5)},  // an input joins the inputs
      {"I1", Spread(0, 5, 5)},
      {"I2", Spread(1, 5, 5)}});
}

TEST_F(CFBDProgramArrangeTest, testABlockWithParameterTextsKeepsTheRowsItsTextNeeds) {
  // As above, with a timer (four to seven lines of text under it) in place of the AND.
  ArrangeTwoOutputs(20, {"I1"});
  ASSERT_EQ(prog->AutoArrange(), 1);
  // The timer's text reaches 60 + 7 x 16 units below its top: Q2 and I3 go
  // below it, clear of it, and Q2 level with its input.
  ExpectPlaces({{"Q1", Spread(0, 7, 5)}, {"Q2", Spread(2, 7, 5)}, {"B001", Spread(0, 6, 5)}});
  EXPECT_EQ(Pos("I3"), Spread(2, 5, 5));
  EXPECT_GE(Pos("I3").y - 32, Pos("B001").y + 60 + 7 * 16);
  EXPECT_EQ(Pos("I1"), Spread(0, 5, 5));
}

TEST_F(CFBDProgramArrangeTest, testADiagramTooTallWithTextRowsIsArrangedWithOneRowABlock) {
  // 30 timers each fed by a timer: two columns of 30, whose text rows would
  // need 60 grid rows, past eight pages; one row a block fits.
  for (int i = 0; i < 30; ++i) {
    Add(20, "T" + std::to_string(i));
    Add(20, "S" + std::to_string(i));
    Wire("S" + std::to_string(i), "T" + std::to_string(i), "1");
  }
  ASSERT_EQ(prog->AutoArrange(), 1);
  EXPECT_EQ(prog->m_nErrorMessage, 0);
  EXPECT_EQ(Pos("T29"), Spread(29, 7, 6));
  EXPECT_EQ(Pos("S29"), Spread(29, 6, 6));
  EXPECT_EQ(FbdOverlappingBlocks(*prog), "");
  ExpectEveryBlockInsideOnePageCell();
  EXPECT_EQ(prog->m_nPageRows, 6);
  EXPECT_EQ(prog->m_Wires.m_nCount, 30);
  // A diagram that fits with text rows keeps them.
  prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
  ArrangeTwoOutputs(20, {"I1"});
  ASSERT_EQ(prog->AutoArrange(), 1);
  EXPECT_EQ(Pos("I3"), Spread(2, 5, 5));
}

TEST_F(CFBDProgramArrangeTest, testALoopWithoutAnOutputToCutIsPlacedBelowTheRest) {
  // Two timers feeding each other: no start block leads to them.
  AddOnOneSpot({{2, "I01"}, {5, "Q01"}, {20, "T1"}, {20, "T2"}});
  Wire("I01", "Q01", "1");
  Wire("T1", "T2", "1");
  Wire("T2", "T1", "1");
  ASSERT_EQ(prog->AutoArrange(), 1);
  ExpectPlaces({{"Q01", Spread(0, 7, 6)}, {"T1", Spread(1, 7, 6)}, {"T2", Spread(1, 6, 6)}});
  EXPECT_EQ(FbdOverlappingBlocks(*prog), "");
  EXPECT_EQ(prog->m_Wires.m_nCount, 3);
}

TEST_F(CFBDProgramArrangeTest, testPackBlocksSpreadsBlocksOnOneSpotOverThePagesAndWiresThemAgain) {
  // Sixty timers and a chain of three, all on one spot as a read program has them.
  for (int i = 0; i < 60; ++i) AddFbdBlock(*prog, 20, "T" + std::to_string(i), {10, 10});
  AddOnOneSpot({{2, "I01"}, {5, "Q01"}});
  Wire("I01", "T0", "1");
  Wire("T0", "Q01", "1");
  ASSERT_EQ(prog->AutoArrange(), 0);  // a column of 59 start blocks
  EXPECT_EQ(Pos("T5"), (Point{10, 10}));
  prog->PackBlocks();
  EXPECT_EQ(FbdOverlappingBlocks(*prog), "");
  EXPECT_EQ(Pos("T0"), Grid(0, 0));
  EXPECT_EQ(Pos("T9"), Grid(1, 1));
  EXPECT_EQ(prog->m_nPageRows, 2);
  EXPECT_EQ(prog->m_nPageColumns, 1);
  EXPECT_EQ(Wires(), (std::set<std::tuple<std::string, std::string, std::string>>{
                         {"I01", "T0", "1"}, {"T0", "Q01", "1"}}));
  for (const CWire& w : prog->m_Wires.m_aWires) EXPECT_EQ(w.m_aPath.size(), 4u);
  // More than a page column of places goes on in the next page column.
  for (int i = 62; i < 400; ++i) AddFbdBlock(*prog, 2, "X" + std::to_string(i), {10, 10});
  AddFbdBlock(*prog, 52, "B001", {10, 10});  // a tall block among them
  prog->PackBlocks();
  EXPECT_EQ(FbdOverlappingBlocks(*prog), "");
  ExpectEveryBlockInsideOnePageCell();
  EXPECT_EQ(prog->m_nPageRows, 8);
  EXPECT_EQ(prog->m_nPageColumns, 2);
}

TEST_F(CFBDProgramArrangeTest, testAChainLongerThanEightWrapsBelowIntoTheRightmostColumn) {
  Add(5, "Q01");
  std::string next = "Q01";
  for (int i = 8; i >= 1; --i) {
    const std::string name = "B00" + std::to_string(i);
    Add(31, name);
    Wire(name, next, "1");
    next = name;
  }
  Add(2, "I01");
  Wire("I01", "B001", "1");
  ASSERT_EQ(prog->AutoArrange(), 1);
  ExpectPlaces({
      {"Q01", Grid(0, 7)},
      {"B008", Grid(0, 6)},
      {"B002", Grid(0, 0)},
      {"B001", Grid(1, 7)},
      {"I01", Grid(1, 0)}});  // with the inputs
}

TEST_F(CFBDProgramArrangeTest, testLoopsThroughAnOutputKeepEveryWire) {
  // Q01 feeds both gates, which feed each other and Q01: every block feeds
  // another, so two of Q01's wires are cut for the layout.
  Add(24, "B001");
  Add(24, "B002");
  Add(5, "Q01");
  Wire("Q01", "B001", "1");
  Wire("Q01", "B002", "1");
  Wire("B001", "B002", "2");
  Wire("B002", "Q01", "1");
  const auto wires = Wires();
  ASSERT_EQ(prog->AutoArrange(), 1);
  EXPECT_EQ(Wires(), wires);
  EXPECT_EQ(P("B001", "1", 0).m_strSource, "Q01");
  EXPECT_EQ(P("B001", "1", 0).m_bConnected, 1);
  EXPECT_EQ(P("Q01", "0", 1).m_nLinkCount, 2);
  ExpectPlaces({{"Q01", Spread(0, 7, 5)}, {"B002", Spread(0, 6, 5)}, {"B001", Spread(0, 5, 5)}});
}

TEST_F(CFBDProgramArrangeTest, testALoopRecordedWithoutWiresIsCutAtItsInputAndWired) {
  Add(24, "B001");
  Add(5, "Q01");
  const auto record = [this](const std::string& from, const std::string& to) {
    CPinRecord& input = P(to, "1", 0);
    input.m_strSource = from;
    input.m_nSourceId = P(from, "0", 1).m_nId;
    input.m_bConnected = 1;
  };
  record("Q01", "B001");
  record("B001", "Q01");
  ASSERT_EQ(prog->AutoArrange(), 1);
  EXPECT_EQ(Pos("Q01"), Spread(0, 7, 6));
  EXPECT_EQ(Pos("B001"), Spread(0, 6, 6));
  EXPECT_EQ(Wires(), (std::set<std::tuple<std::string, std::string, std::string>>{
                         {"Q01", "B001", "1"}, {"B001", "Q01", "1"}}));
}

TEST_F(CFBDProgramArrangeTest, testFortyBlocksFillEightPageRowsEachInsideItsPageCell) {
  for (int i = 0; i < 40; ++i) Add(2, "I" + std::to_string(i));
  ASSERT_EQ(prog->AutoArrange(), 1);
  EXPECT_EQ(Pos("I39"), (Point{961, 7 * 680 + 536}));
  EXPECT_EQ(prog->m_nPageRows, 8);
  ExpectEveryBlockInsideOnePageCell();
}

TEST_F(CFBDProgramArrangeTest, testFortyOneBlocksAreRefusedAndTheDiagramStaysAsItWas) {
  for (int i = 0; i < 41; ++i) Add(2, "I" + std::to_string(i));
  Add(5, "Q01");
  Wire("I0", "Q01", "1");
  prog->m_nPageRows = 2;
  ExpectRefusedUnchanged();
  EXPECT_EQ(prog->m_nPageRows, 2);
}

TEST_F(CFBDProgramArrangeTest, testAColumnOfFiftyOneStartBlocksIsRefused) {
  for (int i = 0; i < 51; ++i) Add(2, "I" + std::to_string(i));
  ExpectRefusedUnchanged();
}

TEST_F(CFBDProgramArrangeTest, testBandsThatRunPastTheLastGridRowAreRefused) {
  // 50 chains of 17: the third band would start at grid row 100.
  for (int c = 0; c < 50; ++c) {
    std::string next = "Q" + std::to_string(c);
    Add(5, next);
    for (int k = 0; k < 16; ++k) {
      const std::string name = "B" + std::to_string(c) + "_" + std::to_string(k);
      Add(31, name);
      Wire(name, next, "1");
      next = name;
    }
  }
  ExpectRefusedUnchanged();
}

TEST_F(CFBDProgramArrangeTest, testAnEvenSplitPointPullsItsOddPartnerAlong) {
  Add(5, "Q01");
  Add(36, "1002");
  Add(36, "1001");
  AddFbdPin(*prog, "1001", "1", 0);
  prog->m_Pins.EraseAt(prog->m_Pins.FindPin("1001", "0", 1));
  Add(2, "I01");
  Wire("1002", "Q01", "1");
  Wire("I01", "1001", "1");
  ASSERT_EQ(prog->AutoArrange(), 1);
  ExpectPlaces({{"Q01", Spread(0, 7, 4)}, {"1002", Spread(0, 6, 4)}, {"1001", Spread(0, 5, 4)}, {"I01", Spread(0, 4, 4)}});
  EXPECT_EQ(prog->m_Wires.m_nCount, 2);
}

TEST_F(CFBDProgramArrangeTest, testIsOutputLinkedCountsUsedOutputsButNotSelfFeedingValueOutputs) {
  Add(39, "B001");
  Add(24, "B002");
  AddFbdPin(*prog, "B001", "1", 1);
  prog->ConnectPins(P("B001", "1", 1), P("B002", "1", 0), 1);
  EXPECT_EQ(prog->IsOutputLinked("B001", 1), 1);
  EXPECT_EQ(prog->IsOutputLinked("B001", 0), 0);
  Wire("B001", "B001", "1");
  EXPECT_EQ(prog->IsOutputLinked("B001", 0), 1);
  EXPECT_EQ(prog->IsOutputLinked("B001", 1), 0);
}

}  // namespace
}  // namespace qm::tests

