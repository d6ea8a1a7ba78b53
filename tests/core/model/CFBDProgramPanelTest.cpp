/*
 * Checks how a function block program serves a block panel: sorted name lists, the link between
 * display cells and input pins, wired presets, and the creation and replacement of blocks. The
 * fixture builds one empty program for each test, fills it through Add and Wire, then calls the
 * program and reads its public fields. A block made by the panel first waits beside the program
 * with its pins in m_NewBlockPins; AddOrReplaceBlock then moves it into the block list.
 * AdoptBlockPlace has to run before that step, and PurgeBrokenLinks after it when the wires are to
 * be counted.
 */
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/model/FbdPinSignalSource.h>
#include <core/platform/AppGlobals.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

/// Values wired to inputs, by (block, input).
class FakeSignals final : public FbdPinSignalSource {
public:
  // A pin without an entry counts as having no signal, which differs from an entry of 0.
  std::map<std::pair<std::string, int>, int> values;
  bool GetPinSignal(const std::string& block, int n, int digits, int* value) const override {
    const auto it = values.find({block, n});
    // On false the output value is left untouched, so a caller has to test the result before
    // reading it. On success it is capped to the digits asked for: 1234567 becomes 999999 at six
    // digits and 9999 at four.
    if (it == values.end()) return false;
    *value = std::min(it->second, digits == 4 ? 9999 : 999999);
    return true;
  }
};

// The modified counter starts at 0 with each test and covers the whole test, the building of the
// diagram included.
class CFBDProgramPanelTest : public ::testing::Test {
protected:
  CFBDProgramPanelTest() {
    // This is a process-wide pointer, so it is reset before the program is constructed and no
    // value from an earlier test carries over.
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    // The listener captures the fixture itself, which owns the program and so outlives the
    // callback.
    prog->SetModifiedListener([this] { ++modified; });
  }
  CItemBase& Add(int type, const std::string& name) { return AddFbdBlock(*prog, type, name, {100, 100}); }
  CPinRecord& P(const std::string& owner, const std::string& no, int output) {
    return FbdPin(*prog, owner, no, output);
  }
  // The source end is fixed to output "0"; only the target's input can be chosen.
  void Wire(const std::string& from, const std::string& to, const std::string& no) {
    prog->ConnectPins(P(from, "0", 1), P(to, no, 0), 1);
  }
  std::unique_ptr<CFBDProgram> prog;
  int modified = 0;
};

// Names are ordered by their number and not by insertion: Low has no digits and comes first, then
// 2, 5 and 10. I01 is an operand and stays out, B007 is left out as the selected block, and only
// the type 20 block reaches the timer list.
TEST_F(CFBDProgramPanelTest, testBlockListsAreSortedByNumberWithoutTheSelectedBlock) {
  Add(24, "B010");
  Add(2, "I01");
  static_cast<CTimer&>(Add(20, "B002")).m_nMode = 6;
  Add(28, "B005");
  Add(15, "Low");
  Add(31, "B007");
  prog->m_pPanelBlock = prog->BlockNamed("B007");
  prog->BuildPanelBlockLists();
  EXPECT_EQ(prog->m_aPanelBlockNames, (std::deque<std::string>{"Low", "B002", "B005", "B010"}));
  EXPECT_EQ(prog->m_aPanelTimerNames, (std::deque<std::string>{"B002"}));
}

TEST_F(CFBDProgramPanelTest, testFieldMaps) {
  struct Case {
    int type;
    int mode;  ///< timer or counter mode; -1 none
    std::array<const char*, 4> pins;  ///< the input on link page lines 0..3
  };
  // clang-format off
  const std::vector<Case> cases{
    {11, -1, {"1", "2", "3", "4"}}, {21, -1, {"1", "2", "3", ""}}, {21, 8, {"1", "", "", ""}},
    {23, -1, {"1", "2", "3", ""}}, {12, -1, {"", "1", "2", ""}}, {24, -1, {"", "1", "2", "3"}},
    {5, -1, {"", "", "1", ""}}, {39, -1, {"", "1", "", ""}}, {20, 1, {"", "1", "2", ""}}, {20, 0, {"", "1", "", ""}},
  };
  // clang-format on
  for (const Case& c : cases) {
    auto block = CFBDProgram::CreateBlock(c.type);
    // The mode has to be set before the lookup, which reads it from the block. Rows with -1 keep
    // the mode the constructor gave.
    if (c.mode >= 0 && c.type == 20) static_cast<CTimer&>(*block).m_nMode = c.mode;
    if (c.mode >= 0 && c.type == 21) static_cast<CCounter&>(*block).m_nMode = c.mode;
    for (int line = 0; line < 4; ++line) {
      EXPECT_EQ(CFBDProgram::PinNumberForField(block.get(), line * 16), c.pins[line]) << c.type << " line " << line;
    }
    // Only a line's first cell is a field (the old cells 12, 24, 36 are none).
    for (const int cell : {6, 12, 24, 36, 64}) EXPECT_EQ(CFBDProgram::PinNumberForField(block.get(), cell), "") << cell;
  }
  Add(2, "I01");
  Add(2, "I02");
  Add(24, "B001");
  Add(39, "B002");
  Wire("I01", "B001", "1");
  Wire("I02", "B002", "1");
  const CItemBase* gate = prog->BlockNamed("B001");
  const CItemBase* reg = prog->BlockNamed("B002");
  EXPECT_EQ(prog->InputSourceForField(gate, 0), "");
  EXPECT_EQ(prog->InputSourceForField(gate, 16), "I01");
  EXPECT_EQ(prog->InputSourceForField(gate, 32), "");
  EXPECT_EQ(prog->InputSourceForField(reg, 16), "I02");  // the register's input stands on line 1
  EXPECT_EQ(prog->InputSourceForField(reg, 48), "");     // line 3 is its parameter
}

// The type 36 block's own name, 1002, would tell the user nothing about the signal, so its second
// label is returned in place of the pin's source name.
TEST_F(CFBDProgramPanelTest, testAnInputFedThroughASplitPointShowsItsLabel) {
  Add(24, "B001");
  CItemBase& split = Add(36, "1002");
  split.m_strLabel2 = "I03/0";
  Wire("1002", "B001", "2");
  EXPECT_EQ(prog->InputSourceForField(prog->BlockNamed("B001"), 32), "I03/0");
}

// K01 does not exist yet, so the call makes a block whose pins are still pending.
// InputSourceForField has to look among those pending pins, as the source is set there and nowhere
// else.
TEST_F(CFBDProgramPanelTest, testAPanelBlockShowsTheSourcesOfItsPendingPins) {
  CItemBase* k = prog->FindOrCreateBlock(61, "K01");
  ASSERT_NE(k, nullptr);
  // K outputs, Log and Move blocks take the editor's input "1".
  ASSERT_EQ(prog->m_NewBlockPins.m_nCount, 1);
  EXPECT_EQ(prog->m_NewBlockPins.m_aPins[0].m_strPinNo, "1");
  EXPECT_EQ(prog->m_NewBlockPins.m_aPins[0].m_bOutput, 0);
  prog->m_NewBlockPins.m_aPins[0].m_strSource = "M03";
  EXPECT_EQ(prog->InputSourceForField(k, 32), "M03");  // an output's input stands on line 2
  EXPECT_EQ(prog->InputSourceForField(k, 0), "");
}

// The first argument selects outputs (1) or inputs (0), the second the kind. Kind -1 means analog
// inputs on the input side but is invalid for outputs. An unknown pair gives -1, which keeps it
// apart from a model that has zero operands of a kind.
TEST_F(CFBDProgramPanelTest, testModelOperandCounts) {
  const CModelType& model = *prog->m_pCurrentModelType;
  EXPECT_EQ(prog->ModelOperandCount(1, 9), model.m_nK);
  EXPECT_EQ(prog->ModelOperandCount(1, 0), model.m_nOutputs);
  EXPECT_EQ(prog->ModelOperandCount(0, 0), model.m_nInputs);
  EXPECT_EQ(prog->ModelOperandCount(0, -1), model.m_nAnalogInputs);
  EXPECT_EQ(prog->ModelOperandCount(0, 6), -1);
  EXPECT_EQ(prog->ModelOperandCount(1, -1), -1);
  EXPECT_EQ(prog->ModelOperandCount(1, 11), -1);
}

// Source name, source id and connected flag describe one link and have to be cleared together. The
// id goes to -1, not 0, to mean no source.
TEST_F(CFBDProgramPanelTest, testClearInputSourceTakesTheConnectedFlagToo) {
  Add(2, "I01");
  Add(24, "B001");
  Wire("I01", "B001", "2");
  prog->ClearInputSource("B001", 2);
  EXPECT_EQ(P("B001", "2", 0).m_strSource, "");
  EXPECT_EQ(P("B001", "2", 0).m_nSourceId, -1);
  EXPECT_EQ(P("B001", "2", 0).m_bConnected, 0);
  EXPECT_EQ(prog->CheckCompleteness(), 0);
}

// Each wired integer is scaled by the block's time base or decimals. With the default base 1234
// becomes 12.34, base 1 turns 50 into 5.0, and base 2 leaves 7 as 7.0. A timer's pin 2 feeds the
// first preset and pin 3 the second.
TEST_F(CFBDProgramPanelTest, testWiredValuesBecomePresetsAndWorkingCopies) {
  auto& timer = static_cast<CTimer&>(Add(20, "B001"));
  auto& twin = static_cast<CTimer&>(Add(20, "B002"));
  twin.m_nMode = 6;
  twin.m_nTimeBase = 1;
  twin.m_nTimeBase2 = 2;
  auto& counter = static_cast<CCounter&>(Add(21, "B003"));
  counter.m_nMode = 7;
  auto& compare = static_cast<CAnalogCompare&>(Add(23, "B004"));
  auto& rtc = static_cast<CRTC&>(Add(22, "B005"));
  rtc.m_nMode = 2;
  rtc.m_strOnYear = "26";
  rtc.m_nOffDay = 9;
  FakeSignals signals;
  // B005 has no entry, so its working copies can only come from the block's own settings. The
  // 1234567 at B003 tests the six-digit cap.
  signals.values = {{{"B001", 2}, 1234}, {{"B002", 2}, 50},     {{"B002", 3}, 7},
                    {{"B003", 3}, 250},  {{"B003", 4}, 1234567}, {{"B004", 4}, 375}};
  prog->EvaluateTimerInputs(signals);
  EXPECT_FLOAT_EQ(timer.m_fPreset, 12.34f);
  EXPECT_FLOAT_EQ(timer.m_fRunPreset, 12.34f);
  EXPECT_FLOAT_EQ(twin.m_fPreset, 5.0f);
  EXPECT_FLOAT_EQ(twin.m_fRunPreset2, 7.0f);
  EXPECT_FLOAT_EQ(counter.m_fRunFixedTime, 2.5f);
  // The result 999999 also shows that the call asked for more than four digits; with four the
  // source would have given 9999.
  EXPECT_EQ(counter.m_nRunUpper, 999999);
  EXPECT_EQ(counter.m_nRunLower, 0);
  EXPECT_FLOAT_EQ(compare.m_fRunRef, 3.75f);
  EXPECT_EQ(rtc.m_strRunOnYear, "26");
  EXPECT_EQ(rtc.m_nRunOffDay, 9);
}

// The block name and the timer number are two separate series. Either can be the next free one
// without the other, and a pool with no number left makes the call return null.
TEST_F(CFBDProgramPanelTest, testFindOrCreateNamesTheFirstFreeNumber) {
  prog->m_pCurrentModelType->m_nTimers = 0;
  prog->RebuildNumberPools();
  EXPECT_EQ(prog->FindOrCreateBlock(20, ""), nullptr) << "no timer number left";
  prog->m_pCurrentModelType->m_nTimers = 16;
  // The pools are derived from the model's count and the numbers in use, so they are rebuilt after
  // each change to either.
  prog->RebuildNumberPools();
  static_cast<CTimer&>(Add(20, "B010")).m_nTimerNo = 1;
  prog->RebuildNumberPools();
  Add(24, "B002");
  // B002 and B010 are taken, so the name is B001. Timer number 1 belongs to B010, so the number is
  // 2.
  CItemBase* first = prog->FindOrCreateBlock(20, "");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_strName, "B001");
  EXPECT_EQ(static_cast<CTimer*>(first)->m_nTimerNo, 2) << "the pool's first free number, as the editor gives";
  // The block just created is still pending and does not occupy its name in the program. Once this
  // gate takes B001, the next free name is B003, as B002 is a gate too.
  Add(24, "B001");
  EXPECT_EQ(prog->FindOrCreateBlock(20, "")->m_strName, "B003");
  // A name that exists wins over the type asked for: B002 is a type 24 block, yet it is returned
  // as it is.
  EXPECT_EQ(prog->FindOrCreateBlock(20, "B002"), prog->BlockNamed("B002"));
  EXPECT_EQ(prog->FindOrCreateBlock(57, ""), nullptr);
}

// A mode change works on a new block that copies name, counter number and preset from the old one.
// The old block keeps mode 0 until the new one is committed.
TEST_F(CFBDProgramPanelTest, testNewBlockWithModeLaysOutTheModesPins) {
  auto& old = static_cast<CCounter&>(Add(21, "B001"));
  old.m_nCounterNo = 3;
  old.m_nPreset = 250;
  CItemBase* counter = prog->NewBlockWithMode(&old, 7);
  ASSERT_NE(counter, nullptr);
  EXPECT_NE(counter, &old);
  EXPECT_EQ(counter->m_strName, "B001");
  EXPECT_EQ(static_cast<CCounter*>(counter)->m_nMode, 7);
  EXPECT_EQ(static_cast<CCounter*>(counter)->m_nCounterNo, 3);
  EXPECT_EQ(static_cast<CCounter*>(counter)->m_nPreset, 250);
  EXPECT_EQ(old.m_nMode, 0) << "the program's block waits for the commit";
  // The editor's pins of the mode: output and value output, then five inputs.
  std::vector<std::string> pins;
  for (const CPinRecord& pin : prog->m_NewBlockPins.m_aPins) pins.push_back((pin.m_bOutput != 0 ? "o" : "i") + pin.m_strPinNo);
  EXPECT_EQ(pins, (std::vector<std::string>{"o0", "o1", "i1", "i2", "i3", "i4", "i5"}));
  Add(24, "B002");
  // A type 24 block has no modes, so there is nothing to create.
  EXPECT_EQ(prog->NewBlockWithMode(prog->BlockNamed("B002"), 1), nullptr);
}

// Covers the whole replacement: the new block takes over position, incoming source, outgoing links
// and panel selection.
TEST_F(CFBDProgramPanelTest, testAReplaceTakesThePlaceSourcesAndSelectionOfTheOldBlock) {
  Add(2, "I01");
  Add(2, "I02");
  CItemBase& old = Add(20, "B001");
  old.m_ptPos = {300, 400};
  Add(5, "Q01");
  Wire("I01", "B001", "1");
  Wire("B001", "Q01", "1");
  prog->m_pPanelBlock = &old;
  CItemBase* made = prog->NewBlockWithMode(&old, 1);
  // The old block and its pins have to be in the program still, as position and sources are read
  // from them. After the next call the old reference must not be used.
  prog->AdoptBlockPlace(made, &old);
  prog->AddOrReplaceBlock(made, 1);

  int named = 0;
  for (const auto& b : prog->m_Blocks.m_aItems) named += b->m_strName == "B001" ? 1 : 0;
  EXPECT_EQ(named, 1);
  EXPECT_EQ(prog->m_Blocks.m_aItems.back().get(), made);
  EXPECT_EQ(prog->m_pPanelBlock, made);
  EXPECT_EQ(made->m_ptPos, (Point{300, 400}));
  EXPECT_EQ(prog->m_Pins.IndexesOfOwner("B001").size(), 5u) << "the editor's pins of mode 1";
  const CPinRecord& input = P("B001", "1", 0);
  EXPECT_EQ(input.m_strSource, "I01");
  // The input carries the source pin's id besides its name, and both have to agree for the wire to
  // be found again.
  EXPECT_EQ(input.m_nSourceId, P("I01", "0", 1).m_nId);
  EXPECT_EQ(input.m_bConnected, 1);
  EXPECT_EQ(input.m_ptPos.x, 300);
  EXPECT_EQ(modified, 1);
  // The wire cleaning makes both wires again: into the new input, and from the
  // new block's output "0" to the Q01 it fed.
  const CPinRecord& fed = P("Q01", "1", 0);
  EXPECT_EQ(fed.m_strSource, "B001");
  EXPECT_EQ(fed.m_nSourceId, P("B001", "0", 1).m_nId);
  prog->PurgeBrokenLinks();
  ASSERT_EQ(prog->m_Wires.m_nCount, 2);
  std::map<int, int> sourceOfTarget;
  // Keyed by target pin because an input has one source; the check then does not depend on the
  // order of the wires.
  for (const CWire& wire : prog->m_Wires.m_aWires) sourceOfTarget[wire.m_nTargetPinId] = wire.m_nSourcePinId;
  EXPECT_EQ(sourceOfTarget[input.m_nId], P("I01", "0", 1).m_nId);
  EXPECT_EQ(sourceOfTarget[fed.m_nId], P("B001", "0", 1).m_nId);
  EXPECT_EQ(fed.m_bConnected, 1);
  EXPECT_EQ(P("B001", "0", 1).m_nLinkCount, 1);
}

// The purge drops the wire whose source pin cannot be found but leaves the input's source name and
// connected flag alone.
TEST_F(CFBDProgramPanelTest, testAnInputWhoseSourceOutputIsGoneKeepsItsSource) {
  Add(2, "I01");
  Add(5, "Q01");
  Wire("I01", "Q01", "1");
  // The output pin goes with no pin of its number in its place.
  prog->m_Pins.EraseAt(prog->m_Pins.FindPin("I01", "0", 1));
  prog->PurgeBrokenLinks();
  EXPECT_EQ(prog->m_Wires.m_nCount, 0);
  EXPECT_EQ(P("Q01", "1", 0).m_strSource, "I01");
  EXPECT_EQ(P("Q01", "1", 0).m_bConnected, 1);
}

// With 0 as second argument a name clash rejects the block and changes neither blocks nor pins.
// The panel keeps ownership of it, so the caller can rename it and try again.
TEST_F(CFBDProgramPanelTest, testATakenNameWithoutReplaceAddsNothing) {
  Add(20, "B001");
  CItemBase* made = prog->NewBlockWithMode(prog->BlockNamed("B001"), 0);
  made->m_strName = "B001";
  const int pins = prog->m_Pins.m_nCount;
  prog->AddOrReplaceBlock(made, 0);
  EXPECT_EQ(prog->m_Blocks.GetCount(), 1);
  EXPECT_EQ(prog->m_Pins.m_nCount, pins);
  EXPECT_EQ(prog->m_pPanelEditBlock.get(), made);
  made->m_strName = "B002";
  // Now the name is free: ownership passes to the block list and the panel's pointer becomes null.
  prog->AddOrReplaceBlock(made, 0);
  EXPECT_EQ(prog->m_Blocks.GetCount(), 2);
  EXPECT_EQ(prog->m_pPanelEditBlock, nullptr);
}

}  // namespace
}  // namespace qm::tests
