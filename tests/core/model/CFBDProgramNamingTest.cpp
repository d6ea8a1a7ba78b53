/*
 * Covers how blocks get their names and numbers, how names and letters are turned back into types,
 * and how the program adds the source blocks that inputs need. The conversion tests call static
 * functions or an almost empty program. The others build a diagram and run
 * CreateMissingSourceBlocks or SetInputSource, then compare pins, wires and the symbol table's
 * number pools. CreateMissingSourceBlocks also removes blocks that lead to no output or other
 * sink, so a test that wants a block to survive has to wire it onwards.
 */
#include <core/model/CAinput.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CTimer.h>
#include <core/platform/AppGlobals.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <set>

namespace qm::tests {
namespace {

class CFBDProgramNamingTest : public ::testing::Test {
protected:
  CFBDProgramNamingTest() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    prog->m_nModelNumber = 7;  // a model with analog outputs and 1 kHz inputs
    prog->LoadModelCatalogue();
    // The listener captures the fixture, which owns the program and so lives as long as the calls
    // can come.
    prog->SetModifiedListener([this] { ++modified; });
  }
  CPinRecord& P(const std::string& owner, const std::string& no, int output) {
    return FbdPin(*prog, owner, no, output);
  }
  void Wire(const std::string& from, const std::string& to, const std::string& no) {
    prog->ConnectPins(P(from, "0", 1), P(to, no, 0), 1);
  }
  // A set makes the comparison independent of block order, but two blocks with the same name would
  // count as one.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& b : prog->m_Blocks.m_aItems) names.insert(b->m_strName);
    return names;
  }
  std::unique_ptr<CFBDProgram> prog;
  int modified = 0;
};

TEST_F(CFBDProgramNamingTest, testNextFreeBlockNameTakesTheSmallestGap) {
  AddFbdBlock(*prog, 24, "B001", {0, 0});
  AddFbdBlock(*prog, 24, "B002", {0, 0});
  AddFbdBlock(*prog, 24, "B004", {0, 0});
  // Numbers 1, 2 and 4 are taken, so 3 is next. Another prefix has its own count, which is why "Q"
  // starts at 001.
  EXPECT_EQ(prog->NextFreeBlockName("B"), "B003");
  EXPECT_EQ(prog->NextFreeBlockName("Q"), "Q001");
}

TEST_F(CFBDProgramNamingTest, testSplitPointNamesStayInOddEvenPairs) {
  // With 1001 to 1096 taken, the next pair is 1097 and 1098. Number 1099 is then passed over and
  // the count goes on at 201, so each pair still starts on an odd number.
  for (int n = 1001; n <= 1096; ++n) AddFbdBlock(*prog, 36, std::to_string(n), {0, 0});
  std::vector<std::string> made;
  for (int i = 0; i < 6; ++i) {
    made.push_back(prog->NextFreeBlockName("1"));
    // The block has to be added before the next request, or the same free name would be given
    // again.
    AddFbdBlock(*prog, 36, made.back(), {0, 0});
  }
  EXPECT_EQ(made, (std::vector<std::string>{"1097", "1098", "201", "202", "203", "204"}));
  // Each odd name's partner is the even name made right after it.
  for (std::size_t i = 0; i < made.size(); i += 2) EXPECT_EQ(SplitPartnerName(made[i]), made[i + 1]);
}

TEST_F(CFBDProgramNamingTest, testOperandAndInputNames) {
  // The first argument is a code of this function and not the block type: 0 gives Q, although Q
  // blocks are type 5. InputOperandName has its own codes, where 0 gives I. Operand numbers are
  // written as two hexadecimal digits, so 10 becomes 0A and 255 becomes FF.
  EXPECT_EQ(CFBDProgram::BlockNameFor(0, 10), "Q0A");
  EXPECT_EQ(CFBDProgram::BlockNameFor(2, 255), "MFF");
  // Function blocks are numbered in decimal, as NextFreeBlockName makes them.
  EXPECT_EQ(CFBDProgram::BlockNameFor(20, 10), "B010");
  EXPECT_EQ(CFBDProgram::InputOperandName(6, 1), "High01");
  EXPECT_EQ(CFBDProgram::InputOperandName(0, 31), "I1F");
  // A code without a name gives an empty string, while TypePrefix falls back to "B" for an unknown
  // type.
  EXPECT_EQ(CFBDProgram::InputOperandName(9, 1), "");
  EXPECT_EQ(CFBDProgram::TypePrefix(36), "B");
  EXPECT_EQ(CFBDProgram::TypePrefix(99), "B");
}

TEST_F(CFBDProgramNamingTest, testBlockTypeFromName) {
  // This is the one block in the diagram. The other names below are judged by their letters alone,
  // so AQ01 comes out as 3 even though an AQ block itself has type 38.
  AddFbdBlock(*prog, 37, "AT01", {0, 0});
  // clang-format off
  const std::vector<std::pair<std::string, int>> cases{
    {"HS-I01", 4}, {"High01", 14}, {"", 0}, {"AT01", 37}, {"AQ01", 3}, {"L01", 15},
    {"Q01", 5}, {"Z01", 32}, {"B001", 0}, {"7", 0}, {"V03", 33}, {"N0A", 9},
  };
  // clang-format on
  for (const auto& [name, type] : cases) EXPECT_EQ(prog->BlockTypeFromName(name), type) << name;
}

TEST_F(CFBDProgramNamingTest, testLettersAndSourceKinds) {
  // Kinds with one letter are passed with a space in front. For two letters the first one matters
  // too: D and R give 31, X and R give 7.
  EXPECT_EQ(CFBDProgram::OperandKindFromLetters(' ', 'N'), 26);
  EXPECT_EQ(CFBDProgram::OperandKindFromLetters(' ', 'Z'), 6);
  EXPECT_EQ(CFBDProgram::OperandKindFromLetters('D', 'R'), 31);
  EXPECT_EQ(CFBDProgram::OperandKindFromLetters('X', 'R'), 7);
  // Every kind a network entry is written with reads back as itself.
  EXPECT_EQ(CFBDProgram::OperandKindFromLetters(' ', 'X'), 2);
  EXPECT_EQ(CFBDProgram::OperandKindFromLetters(' ', 'Y'), 5);
  EXPECT_EQ(CFBDProgram::OperandKindFromLetters('A', 'T'), 29);
  EXPECT_EQ(CFBDProgram::OperandKindFromLetters('L', 'G'), 40);
  // Source letters are stored with 247 added, so 'b' (98) arrives as 345 and 'T' (84) as 331. A
  // plain letter without the offset is not recognised and gives -1.
  EXPECT_EQ(CFBDProgram::TypeFromSourceLetter('b' + 247), 56);
  EXPECT_EQ(CFBDProgram::TypeFromSourceLetter('T' + 247), 37);
  EXPECT_EQ(CFBDProgram::IsSourceLetter('Q' + 247), 1);
  EXPECT_EQ(CFBDProgram::IsSourceLetter('C' + 247), 0);
  EXPECT_EQ(CFBDProgram::TypeFromSourceLetter('V'), -1);
}

TEST_F(CFBDProgramNamingTest, testBlockNumbersInUse) {
  // The unchecked cast relies on the type number matching the class: 20 makes a CTimer and 21 a
  // CCounter.
  auto& timer = static_cast<CTimer&>(AddFbdBlock(*prog, 20, "B001", {0, 0}));
  timer.m_nTimerNo = 3;
  timer.m_nMode = 6;
  // In mode 6 the timer holds a second number, so both 3 and 4 count as used.
  timer.m_nTimerNo2 = 4;
  static_cast<CCounter&>(AddFbdBlock(*prog, 21, "B002", {0, 0})).m_nCounterNo = 5;
  EXPECT_EQ(prog->IsBlockNumberUsed(20, 4), 1);
  // Number 5 is held by the counter, which does not take it away from the timers; numbers are kept
  // apart by block type.
  EXPECT_EQ(prog->IsBlockNumberUsed(20, 5), 0);
  EXPECT_EQ(prog->IsBlockNumberUsed(21, 5), 1);
  EXPECT_EQ(prog->IsBlockNumberUsed(33, 99), 1);
  EXPECT_EQ(prog->IsBlockNumberUsed(22, 1), 0);
}

TEST_F(CFBDProgramNamingTest, testFastCounterAndComparatorGetTheirFixedSources) {
  auto& counter = static_cast<CCounter&>(AddFbdBlock(*prog, 21, "B001", {0, 0}));
  counter.m_nMode = 6;
  AddFbdBlock(*prog, 23, "B002", {0, 0});
  // The outputs give the counter and the comparator somewhere to lead. Without them both would be
  // removed as blocks that feed nothing.
  AddFbdBlock(*prog, 5, "Q01", {0, 0});
  AddFbdBlock(*prog, 5, "Q02", {0, 0});
  Wire("B001", "Q01", "1");
  Wire("B002", "Q02", "1");
  prog->CreateMissingSourceBlocks();
  EXPECT_EQ(P("B001", "1", 0).m_strSource, "HS-I01");
  EXPECT_EQ(P("B001", "1", 0).m_bConnected, 1);
  // The fixed source goes to the counter's first input only; the second stays open for the user.
  EXPECT_EQ(P("B001", "2", 0).m_strSource, "");
  EXPECT_EQ(P("B002", "2", 0).m_strSource, "Ai01");
  EXPECT_EQ(P("B002", "3", 0).m_strSource, "Ai01");
  ASSERT_NE(prog->BlockNamed("HS-I01"), nullptr);
  EXPECT_EQ(prog->BlockNamed("HS-I01")->m_nType, 4);
  EXPECT_EQ(prog->BlockNamed("Ai01")->m_nType, 3);
  EXPECT_GE(prog->m_Pins.FindPin("HS-I01", "0", 1), 0);
  // Each fixed source is wired like any other connection.
  const auto wiredFrom = [this](const std::string& target, const std::string& pin) {
    // The wire is found by the target's pin id, so this checks the wire list itself and not the
    // source name stored in the pin.
    const int id = P(target, pin, 0).m_nId;
    for (const CWire& wire : prog->m_Wires.m_aWires) {
      if (wire.m_nTargetPinId == id) return wire.m_strSource;
    }
    return std::string();
  };
  EXPECT_EQ(wiredFrom("B001", "1"), "HS-I01");
  EXPECT_EQ(wiredFrom("B002", "2"), "Ai01");
  EXPECT_EQ(wiredFrom("B002", "3"), "Ai01");
  EXPECT_EQ(P("B002", "2", 0).m_nSourceId, P("Ai01", "0", 1).m_nId);
  // Both comparator inputs share one Ai01 block, whose output therefore counts two links.
  EXPECT_EQ(P("Ai01", "0", 1).m_nLinkCount, 2);
  EXPECT_GT(modified, 0);
  // A second pass finds everything in place and adds nothing.
  const int wires = prog->m_Wires.m_nCount;
  prog->CreateMissingSourceBlocks();
  EXPECT_EQ(prog->m_Wires.m_nCount, wires);
}

TEST_F(CFBDProgramNamingTest, testAFastCounterCountsOnTheSecondInputWhenTheFirstIsTaken) {
  AddFbdBlock(*prog, 4, "HS-I01", {0, 0});
  AddFbdBlock(*prog, 5, "Q01", {0, 0});
  AddFbdBlock(*prog, 5, "Q02", {0, 0});
  // Leads the existing input to an output, so that it stays in the diagram and its number stays
  // taken.
  Wire("HS-I01", "Q01", "1");
  static_cast<CCounter&>(AddFbdBlock(*prog, 21, "B001", {0, 0})).m_nMode = 7;
  Wire("B001", "Q02", "1");
  // The blocks came in through the test helper, so the pools are rebuilt for number 1 of the fast
  // inputs to count as taken before a source is chosen.
  prog->RebuildNumberPools();
  prog->CreateMissingSourceBlocks();
  EXPECT_EQ(P("B001", "1", 0).m_strSource, "HS-I02");
  ASSERT_NE(prog->BlockNamed("HS-I02"), nullptr);
  EXPECT_TRUE(prog->m_pSymbolTable->IsUsed(CSymbolTable::kFastInputs, 2));
}

TEST_F(CFBDProgramNamingTest, testAnalogSourceTakesItsChannelValueOnlyForTheEightChannels) {
  // Channel numbers start at 1 and the array at 0, so Ai08 reads entry 7, which is 8.25. Ai09 and
  // AiFF (255) lie past the eight entries and get 0 instead of a read beyond the array.
  prog->m_afSimAnalog = {1.5f, 2.5f, 0, 0, 0, 0, 0, 8.25f};
  AddFbdBlock(*prog, 5, "Q01", {0, 0});
  AddFbdBlock(*prog, 5, "Q02", {0, 0});
  AddFbdBlock(*prog, 5, "Q03", {0, 0});
  // Only the source name is filled in, with no id, wire or block behind it. The name alone is
  // enough for the block to be created.
  P("Q01", "1", 0).m_strSource = "Ai08";
  P("Q02", "1", 0).m_strSource = "Ai09";
  P("Q03", "1", 0).m_strSource = "AiFF";
  prog->CreateMissingSourceBlocks();
  EXPECT_FLOAT_EQ(static_cast<CAinput*>(prog->BlockNamed("Ai08"))->m_fValue, 8.25f);
  EXPECT_FLOAT_EQ(static_cast<CAinput*>(prog->BlockNamed("Ai09"))->m_fValue, 0.0f);
  EXPECT_FLOAT_EQ(static_cast<CAinput*>(prog->BlockNamed("AiFF"))->m_fValue, 0.0f);
}

TEST_F(CFBDProgramNamingTest, testOrphansGoWithTheirPinsAndWiresWhileOutputsStay) {
  AddFbdBlock(*prog, 2, "I01", {0, 0});
  AddFbdBlock(*prog, 2, "I02", {0, 0});
  AddFbdBlock(*prog, 20, "B001", {0, 0});
  AddFbdBlock(*prog, 5, "Q01", {0, 0});
  AddFbdBlock(*prog, 8, "M01", {0, 0});
  AddFbdBlock(*prog, 8, "M02", {0, 0});
  Wire("I01", "Q01", "1");
  Wire("I01", "M01", "1");
  Wire("I02", "B001", "1");  // the timer feeds nothing: it goes, and then I02
  // Removal has to repeat until nothing more falls away: I02 feeds the timer and becomes an orphan
  // only once the timer is gone. I01 stays because it still feeds Q01 and M01.
  prog->CreateMissingSourceBlocks();
  EXPECT_EQ(Names(), (std::set<std::string>{"I01", "Q01", "M01"})) << "a fed marker stays, an unfed one goes";
  EXPECT_EQ(prog->m_Pins.IndexesOfOwner("B001").size(), 0u);
  EXPECT_EQ(prog->m_Pins.IndexesOfOwner("I02").size(), 0u);
  ASSERT_EQ(prog->m_Wires.m_nCount, 2);
  EXPECT_EQ(P("I01", "0", 1).m_nLinkCount, 2);
  // The pools follow: the removed blocks' numbers are free again.
  EXPECT_TRUE(prog->m_pSymbolTable->IsUsed(CSymbolTable::kOutputs, 1));
  EXPECT_TRUE(prog->m_pSymbolTable->IsUsed(CSymbolTable::kInputs, 1));
  EXPECT_FALSE(prog->m_pSymbolTable->IsUsed(CSymbolTable::kInputs, 2));
  EXPECT_TRUE(prog->m_pSymbolTable->IsUsed(CSymbolTable::kMarkers, 1));
  EXPECT_FALSE(prog->m_pSymbolTable->IsUsed(CSymbolTable::kMarkers, 2));
}

TEST_F(CFBDProgramNamingTest, testEverySinkStaysWithTheBlocksThatFeedIt) {
  // type, name: every output or sink kind, one fed through a gate, one left unwired
  const std::vector<std::pair<int, std::string>> sinks{
      {5, "Q01"}, {7, "Y01"}, {8, "M01"}, {9, "N01"}, {10, "H01"}, {11, "P01"}, {12, "S01"},
      {13, "L01"}, {38, "AQ01"}, {61, "K01"}, {63, "NQ01"}, {64, "LG01"}, {65, "MV01"}};
  std::set<std::string> expected;
  int n = 0;
  for (const auto& [type, name] : sinks) {
    ++n;
    AddFbdBlock(*prog, type, name, {0, 0});
    expected.insert(name);
    // The sink's name is already in the expected set, so skipping here leaves out just the gate
    // and input that would feed it.
    if (prog->m_Pins.FindPin(name, "1", 0) < 0) continue;  // a sink without an input stays
    // The gate number is decimal and the input number hexadecimal, following the two naming rules:
    // the 13th sink gets gate B113 and input I0D.
    const std::string gate = "B" + std::to_string(100 + n);
    const std::string input = "I" + FormatHex2(n);
    AddFbdBlock(*prog, 24, gate, {0, 0});
    AddFbdBlock(*prog, 2, input, {0, 0});
    Wire(input, gate, "1");
    Wire(gate, name, "1");
    expected.insert(gate);
    expected.insert(input);
  }
  // An unwired analog output is kept, unlike the unwired marker in the orphan test.
  AddFbdBlock(*prog, 38, "AQ02", {0, 0});  // unwired
  expected.insert("AQ02");
  const int wires = prog->m_Wires.m_nCount;
  const int pins = prog->m_Pins.m_nCount;
  prog->CreateMissingSourceBlocks();
  EXPECT_EQ(Names(), expected);
  // With the names unchanged, equal counts show that no wire or pin was dropped, made twice or
  // added on the way.
  EXPECT_EQ(prog->m_Wires.m_nCount, wires);
  EXPECT_EQ(prog->m_Pins.m_nCount, pins);
}

TEST_F(CFBDProgramNamingTest, testAnOrphanFedThroughASplitPairTakesThePairAlong) {
  AddFbdBlock(*prog, 2, "I01", {0, 0});
  AddFbdBlock(*prog, 24, "B001", {0, 0});
  // Builds the pair by hand: 1001 gets input 1 and loses its output, 1002 keeps its output. B001
  // feeds nothing, so it goes first, then the pair that fed it, and last I01, which is reached
  // only through the pair.
  AddFbdBlock(*prog, 36, "1001", {0, 0});
  AddFbdPin(*prog, "1001", "1", 0);
  prog->m_Pins.EraseAt(prog->m_Pins.FindPin("1001", "0", 1));
  AddFbdBlock(*prog, 36, "1002", {0, 0});
  AddFbdBlock(*prog, 36, "1003", {0, 0});  // a split point left alone stays
  Wire("I01", "1001", "1");
  Wire("1002", "B001", "1");
  prog->CreateMissingSourceBlocks();
  EXPECT_EQ(Names(), (std::set<std::string>{"1003"}));
  EXPECT_EQ(prog->m_Wires.m_nCount, 0);
  // The one pin left is the output of split point 1003.
  EXPECT_EQ(prog->m_Pins.m_nCount, 1);
}

TEST_F(CFBDProgramNamingTest, testASplitPointThatStillFeedsAnotherBlockStays) {
  AddFbdBlock(*prog, 24, "B001", {0, 0});
  AddFbdBlock(*prog, 5, "Q01", {0, 0});
  AddFbdBlock(*prog, 36, "1002", {0, 0});
  // The split output serves two blocks. Removing the orphan B001 may take one wire only, so the
  // link count falls from 2 to 1 and Q01 keeps its source.
  Wire("1002", "B001", "1");
  Wire("1002", "Q01", "1");
  prog->CreateMissingSourceBlocks();
  EXPECT_EQ(Names(), (std::set<std::string>{"Q01", "1002"}));
  EXPECT_EQ(P("1002", "0", 1).m_nLinkCount, 1);
}

TEST_F(CFBDProgramNamingTest, testSetInputSourceWiresBlockTimerAndAnalogSources) {
  AddFbdBlock(*prog, 24, "B007", {0, 0});
  // The block now has an input 1 and an output 1; the direction flag keeps the two apart in every
  // lookup.
  AddFbdPin(*prog, "B007", "1", 1);  // a value output
  auto& timer = static_cast<CTimer&>(AddFbdBlock(*prog, 20, "B002", {0, 0}));
  timer.m_nMode = 6;
  timer.m_nTimerNo = 1;
  timer.m_nTimerNo2 = 2;
  AddFbdPin(*prog, "B002", "2", 1);
  AddFbdBlock(*prog, 23, "B003", {0, 0});
  CItemBase* gate = prog->BlockNamed("B007");
  CItemBase* compare = prog->BlockNamed("B003");

  // Asks for timer number 2. That is the second number of B002, so the input must be joined to the
  // timer's output 2 and not to its output 0.
  prog->SetInputSource(gate, 1, 20, 2, {800, 600});
  EXPECT_EQ(P("B007", "1", 0).m_strSource, "B002");
  EXPECT_EQ(P("B007", "1", 0).m_nSourceId, P("B002", "2", 1).m_nId);
  EXPECT_EQ(P("B007", "1", 0).m_bConnected, 1);

  // No Ai04 exists yet; choosing an analog source creates the block and wires it in one call.
  prog->SetInputSource(compare, 2, 3, 4, {800, 600});
  ASSERT_NE(prog->BlockNamed("Ai04"), nullptr);
  EXPECT_EQ(P("B003", "2", 0).m_strSource, "Ai04");
  EXPECT_EQ(P("B003", "2", 0).m_nSourceId, P("Ai04", "0", 1).m_nId);

  // A number no block carries leaves the input open.
  prog->SetInputSource(compare, 1, 55, 9, {800, 600});
  EXPECT_EQ(P("B003", "1", 0).m_strSource, "");
  // For type 55 the number is that of the block itself, so 7 finds B007.
  prog->SetInputSource(compare, 1, 55, 7, {800, 600});
  EXPECT_EQ(P("B003", "1", 0).m_strSource, "B007");
}

TEST_F(CFBDProgramNamingTest, testAnAqSourceAddsItsBlockWithTwoPinsOnceClearOfTheOtherBlocks) {
  CItemBase& gate = AddFbdBlock(*prog, 24, "B001", {0, 0});
  const int base = prog->m_Pins.GetMaxPinId();
  CSymbolTable& table = *prog->m_pSymbolTable;
  // The test uses AQ number 2, so the chosen model must offer at least two of them.
  ASSERT_GE(table.Count(CSymbolTable::kAq), 2);
  const int free = table.FreeCount(CSymbolTable::kAq);
  // A zoom other than 1 takes part in the placing, so the checks below measure from where the
  // block ended up and not from the requested point.
  prog->m_fViewZoom = 0.5f;
  prog->SetInputSource(&gate, 1, 38, 2, {1000, 200});
  EXPECT_EQ(table.FreeCount(CSymbolTable::kAq), free - 1);
  EXPECT_TRUE(table.IsUsed(CSymbolTable::kAq, 2));
  // The names are stored from index 0, so number 2 is entry 1.
  EXPECT_EQ(table.Names(CSymbolTable::kAq)[1], "AQ02");
  CItemBase* aq = prog->BlockNamed("AQ02");
  ASSERT_NE(aq, nullptr);
  EXPECT_EQ(aq->m_nType, 38);
  // Clear of B001 and of the wire to it.
  EXPECT_EQ(FbdOverlappingBlocks(*prog), "");
  const CPinRecord& out = P("AQ02", "0", 1);
  const CPinRecord& in = P("AQ02", "1", 0);
  // The output is created before the input, and new pins take the next ids in that order.
  EXPECT_EQ(out.m_nId, base + 1);
  EXPECT_EQ(in.m_nId, base + 2);
  // The output sits 60 to the right of the block's corner and the input on its left edge, both 30
  // below the top.
  EXPECT_EQ(out.m_ptPos, (Point{aq->m_ptPos.x + 60, aq->m_ptPos.y + 30}));
  EXPECT_EQ(in.m_ptPos, (Point{aq->m_ptPos.x, aq->m_ptPos.y + 30}));
  EXPECT_EQ(P("B001", "1", 0).m_strSource, "AQ02");
  EXPECT_GE(modified, 1);
  // Chosen again, the block is not made twice.
  prog->SetInputSource(&gate, 1, 38, 2, {1000, 200});
  // The two blocks are B001 and the AQ02 made by the first call. The second call has to find that
  // one by name and take no further number from the pool.
  EXPECT_EQ(prog->m_Blocks.GetCount(), 2);
  EXPECT_EQ(table.FreeCount(CSymbolTable::kAq), free - 1);
}

}  // namespace
}  // namespace qm::tests
