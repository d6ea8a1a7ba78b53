// A block edited with the panel's keys stays the block it was: a mode or kind
// change keeps its number, parameters and the wires of every pin the new mode
// has; a block the keys make is numbered and placed as the editor places one;
// outputs the keys leave unfed go.

#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CTimer.h>
#include <core/panel/fbd/FbdFieldForms.h>

#include <support/FbdPanelScript.h>
#include <support/FbdProgramChecks.h>
#include <support/FbdTestDiagram.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

class FbdPanelBlockEditTest : public ::testing::Test {
protected:
  FbdPanelBlockEditTest() {
    s.p().m_pCurrentModelType->m_nTimers = 16;
    s.p().m_pCurrentModelType->m_nComparators = 16;
    s.p().m_pCurrentModelType->m_nOutputs = 12;
    s.p().RebuildNumberPools();
  }
  /// A block placed as the editor places it: its dialog's parameters, the
  /// editor's pins for its mode (value outputs and wired-parameter inputs).
  CItemBase& Place(int type, Point at, const std::function<void(CItemBase&)>& dialog) {
    return PlaceFbdBlock(s.p(), type, at, dialog);
  }
  CItemBase& Add(int type, const std::string& name, Point at = {100, 100}) {
    return AddFbdBlock(s.p(), type, name, at);
  }
  /// Blocks of (type, name), all at the default place.
  void Add(std::initializer_list<std::pair<int, const char*>> blocks) {
    for (const auto& [type, name] : blocks) Add(type, name);
  }
  void Wire(const std::string& from, const std::string& out, const std::string& to, const std::string& in) {
    s.p().ConnectPins(FbdPin(s.p(), from, out, 1), FbdPin(s.p(), to, in, 0), 1);
  }
  /// Whether a wire runs from the output to the input, and the input names it.
  static bool Wired(CFBDProgram& p, const std::string& from, const std::string& out, const std::string& to,
                    const std::string& in) {
    const CPinRecord& source = FbdPin(p, from, out, 1);
    const CPinRecord& target = FbdPin(p, to, in, 0);
    if (target.m_strSource != from || target.m_nSourceId != source.m_nId || target.m_bConnected != 1) return false;
    for (const CWire& wire : p.m_Wires.m_aWires) {
      if (wire.m_nSourcePinId == source.m_nId && wire.m_nTargetPinId == target.m_nId) return true;
    }
    return false;
  }
  /// Item 1 showing the block's link screen, the cursor on its type field.
  void ShowTypeField(CItemBase& block) {
    s.p().m_pPanelBlock = &block;
    s.panel.RenderBlockLinkScreen(s.p(), block);
    s.State(2, 1, 1, 9);
  }
  /// Item 1 showing the block's link screen, the cursor on its type field
  /// and the keys moving it between the lines.
  void ShowLinkLines(CItemBase& block) {
    ShowTypeField(block);
    s.State(2, 1, 0, 9);
  }
  /// Item 1 on an output block: the link screen of Q01, the ones digit
  /// stepped up, the cursor back on the kind letter.
  void OpenOutput(int steps) {
    s.State(2, 1, 0, 0);
    s.keys.OpenFbdLinkItem(s.p());
    PutCursor(40);
    for (int i = 0; i < steps; ++i) s.Press("Up");
    PutCursor(38);
  }
  void PutCursor(int cell) {
    s.p().m_nCursorCell = cell;
    s.panel.m_nGlyphUnderCursor = s.panel.m_lcdCells.Get(cell);
  }
  /// The edited program's checks hold for the program and again for it saved and reopened.
  void ExpectEditedAndReopened(const std::function<void(CFBDProgram&)>& edited) {
    edited(s.p());
    const std::unique_ptr<CFBDProgram> reopened = ReopenFbdProgram(s.p());
    SCOPED_TRACE("saved and reopened");
    edited(*reopened);
  }
  /// Timer numbers taken (a reopened program counts its model's timers again).
  static int TakenTimers(const CFBDProgram& p) {
    return p.m_pSymbolTable->Count(CSymbolTable::kTimers) - p.m_pSymbolTable->FreeCount(CSymbolTable::kTimers);
  }

  FbdPanelScript s;
};

TEST_F(FbdPanelBlockEditTest, testAModeChangeKeepsTheTimersNumberParametersAndWires) {
  Add({{2, "I01"}, {33, "V01"}, {3, "Ai01"}, {5, "Q01"}, {5, "Q02"}});
  auto& timer = static_cast<CTimer&>(Place(CTimer::kType, {200, 100}, SetUpPumpDelay));
  const std::string name = timer.m_strName;
  const std::string compare = Place(CAnalogCompare::kType, {400, 100}, [](CItemBase&) {}).m_strName;
  Wire("I01", "0", name, "1");
  Wire("V01", "0", name, "2");  // the preset from a value
  Wire(name, "0", "Q01", "1");
  Wire(name, "1", compare, "2");  // the running value compared
  Wire("Ai01", "0", compare, "3");
  Wire(compare, "0", "Q02", "1");
  s.p().RebuildNumberPools();
  const int takenTimers = TakenTimers(s.p());
  const int valueId = FbdPin(s.p(), name, "1", 1).m_nId;

  ShowTypeField(timer);
  s.Press("Up OK");

  ExpectEditedAndReopened([&](CFBDProgram& p) {
    const auto* changed = dynamic_cast<const CTimer*>(p.BlockNamed(name));
    ASSERT_NE(changed, nullptr);
    ExpectPumpDelay(*changed, 1);
    EXPECT_EQ(changed->m_ptPos, (Point{200, 100}));
    EXPECT_TRUE(p.m_pSymbolTable->IsUsed(CSymbolTable::kTimers, 5));
    EXPECT_EQ(TakenTimers(p), takenTimers);
    EXPECT_EQ(FbdPin(p, name, "1", 1).m_nId, valueId);
    EXPECT_TRUE(Wired(p, name, "1", compare, "2")) << "the value output keeps its wire";
    // Mode 1 reads its preset on input 3: the preset wire goes there, as the
    // editor's mode change moves it, and its source stays.
    EXPECT_TRUE(Wired(p, "V01", "0", name, "3")) << "the preset wire stays";
    EXPECT_EQ(FbdPin(p, name, "2", 0).m_strSource, "");
    EXPECT_TRUE(Wired(p, "I01", "0", name, "1"));
    EXPECT_TRUE(Wired(p, name, "0", "Q01", "1"));
    EXPECT_EQ(p.m_Wires.m_nCount, 6);
    EXPECT_EQ(p.CheckCompleteness(), 1);
  });
}

TEST_F(FbdPanelBlockEditTest, testOnlyThePinsTheNewModeLacksLoseTheirWires) {
  Add({{2, "I01"}, {2, "I02"}, {5, "Q01"}, {5, "Q02"}});
  const std::string pair = Place(CTimer::kType, {200, 100}, [](CItemBase& b) {
    static_cast<CTimer&>(b).m_nMode = 6;  // a pair: a third output
  }).m_strName;
  Add(24, "B050");
  Wire("I01", "0", pair, "1");
  Wire(pair, "0", "Q01", "1");
  Wire("I02", "0", "B050", "1");
  Wire(pair, "2", "B050", "2");
  Wire("B050", "0", "Q02", "1");
  s.p().RebuildNumberPools();
  const int takenTimers = TakenTimers(s.p());

  ShowTypeField(*s.p().BlockNamed(pair));
  s.Press("Up OK");  // mode 6 to 0: two outputs

  ExpectEditedAndReopened([&](CFBDProgram& p) {
    ASSERT_NE(p.BlockNamed(pair), nullptr);
    EXPECT_EQ(CFBDProgram::RuleMode(p.BlockNamed(pair)), 0);
    EXPECT_EQ(p.m_Pins.FindPin(pair, "2", 1), -1);
    const CPinRecord& fed = FbdPin(p, "B050", "2", 0);
    EXPECT_EQ(fed.m_strSource, "") << "no dead source";
    EXPECT_EQ(fed.m_bConnected, 0) << "shown unconnected";
    EXPECT_EQ(p.m_Wires.m_nCount, 4);
    EXPECT_TRUE(Wired(p, "I02", "0", "B050", "1"));
    EXPECT_TRUE(Wired(p, pair, "0", "Q01", "1"));
    EXPECT_EQ(TakenTimers(p), takenTimers - 1) << "the pair's second number is free again";
  });
}

TEST_F(FbdPanelBlockEditTest, testAPresetWireMovesToWhereTheNewModeReadsItsPreset) {
  Add({{2, "I01"}, {2, "I02"}, {33, "V01"}, {5, "Q01"}});
  const std::string timer = Place(CTimer::kType, {200, 100}, [](CItemBase& b) {
    static_cast<CTimer&>(b).m_nMode = 1;  // the preset on input 3
  }).m_strName;
  Wire("I01", "0", timer, "1");
  Wire("I02", "0", timer, "2");
  Wire("V01", "0", timer, "3");
  Wire(timer, "0", "Q01", "1");
  const int presetId = FbdPin(s.p(), timer, "3", 0).m_nId;

  ShowTypeField(*s.p().BlockNamed(timer));
  s.Press("Down OK");  // mode 0: the preset on input 2

  ExpectEditedAndReopened([&](CFBDProgram& p) {
    EXPECT_EQ(CFBDProgram::RuleMode(p.BlockNamed(timer)), 0);
    EXPECT_TRUE(Wired(p, "V01", "0", timer, "2")) << "the preset wire is never dropped";
    EXPECT_EQ(FbdPin(p, timer, "2", 0).m_nId, presetId);
    EXPECT_EQ(p.m_Pins.FindPin(timer, "3", 0), -1);
    EXPECT_EQ(p.BlockNamed("I02"), nullptr) << "its input went with the mode, and it fed nothing else";
    EXPECT_TRUE(Wired(p, "I01", "0", timer, "1"));
    EXPECT_EQ(p.m_Wires.m_nCount, 3);
  });
}

TEST_F(FbdPanelBlockEditTest, testAGatesKindChangeKeepsItsSymbolAndItsInputAndOutputWires) {
  Add({{2, "I01"}, {2, "I02"}, {24, "B001"}, {5, "Q01"}});
  s.p().BlockNamed("B001")->SetLabel2("pump on");
  Wire("I01", "0", "B001", "1");
  Wire("I02", "0", "B001", "2");
  Wire("B001", "0", "Q01", "1");

  ShowTypeField(*s.p().BlockNamed("B001"));
  s.Press("Up OK");

  ExpectEditedAndReopened([&](CFBDProgram& p) {
    ASSERT_NE(p.BlockNamed("B001"), nullptr);
    EXPECT_EQ(p.BlockNamed("B001")->m_nType, 25);
    EXPECT_EQ(p.BlockNamed("B001")->m_strLabel2, "pump on");
    EXPECT_TRUE(Wired(p, "I01", "0", "B001", "1"));
    EXPECT_TRUE(Wired(p, "I02", "0", "B001", "2"));
    EXPECT_TRUE(Wired(p, "B001", "0", "Q01", "1"));
    EXPECT_EQ(p.m_Wires.m_nCount, 3);
  });
}

TEST_F(FbdPanelBlockEditTest, testAnInputTurningBetweenSignalAndValueLosesItsWire) {
  s.p().m_pCurrentModelType->m_nCounters = 16;
  s.p().RebuildNumberPools();
  struct Case {
    int type, mode;
    const char* keys;
    const char* turned;  ///< the input that turns, fed by `source`
    const char* source;
    const char* kept;  ///< a value input that stays one, fed by `value`
    const char* value;
    const char* output;
  };
  // clang-format off
  const Case cases[] = {
    {CTimer::kType, 5, "Up",   "2", "I02", "3", "V05", "Q01"},  // a reset input becomes the first preset
    {CTimer::kType, 6, "Down", "2", "V01", "3", "V06", "Q02"},  // and back
    {21,            6, "Up",   "3", "I03", "4", "V07", "Q03"},  // a reset input becomes the fixed time
    {21,            7, "Down", "3", "V02", "4", "V08", "Q04"},
  };
  // clang-format on
  for (const Case& c : cases) {
    Add(c.source[0] == 'I' ? 2 : 33, c.source);
    Add(33, c.value);
    Add(5, c.output);
    const std::string name = Place(c.type, {300, 300}, [&c](CItemBase& b) {
      if (auto* timer = dynamic_cast<CTimer*>(&b)) timer->m_nMode = c.mode;
      if (auto* counter = dynamic_cast<CCounter*>(&b)) counter->m_nMode = c.mode;
    }).m_strName;
    Wire(c.source, "0", name, c.turned);
    Wire(c.value, "0", name, c.kept);
    Wire(name, "0", c.output, "1");
    const std::string label = std::to_string(c.type) + " from mode " + std::to_string(c.mode);

    ShowTypeField(*s.p().BlockNamed(name));
    s.Press(std::string(c.keys) + " OK");

    const CPinRecord& turned = FbdPin(s.p(), name, c.turned, 0);
    EXPECT_NE(CFBDProgram::RuleMode(s.p().BlockNamed(name)), c.mode) << label;
    EXPECT_EQ(turned.m_strSource, "") << label;
    EXPECT_EQ(turned.m_bConnected, 0) << label;
    EXPECT_EQ(s.p().m_Wires.FirstAtPin(turned.m_nId), -1) << label << ": no wire ends there";
    EXPECT_TRUE(Wired(s.p(), c.value, "0", name, c.kept)) << label;
    EXPECT_EQ(FbdDeadSourceIds(s.p()), "") << label;
  }
}

TEST_F(FbdPanelBlockEditTest, testTwoStepsOnTheTypeFieldKeepTheSourcesAndReshapeTheWires) {
  Add({{2, "I01"}, {33, "V01"}, {5, "Q01"}});
  const std::string name = Place(CTimer::kType, {300, 200}, [](CItemBase&) {}).m_strName;
  Wire("I01", "0", name, "1");
  Wire("V01", "0", name, "2");
  Wire(name, "0", "Q01", "1");
  s.p().BlockNamed("I01")->m_ptPos = {40, 40};  // wires with corners into the timer
  s.p().BlockNamed("Q01")->m_ptPos = {600, 400};
  for (const char* block : {"I01", "Q01"}) s.p().UpdatePinPositions(s.p().BlockNamed(block));
  for (int w = 0; w < s.p().m_Wires.m_nCount; ++w) {
    s.p().m_Wires.m_aWires[static_cast<std::size_t>(w)].m_aPath.clear();
    s.p().RerouteLink(w);
  }
  ASSERT_EQ(FbdSlantedWire(s.p()), "");

  ShowTypeField(*s.p().BlockNamed(name));
  s.Press("Up Up OK");  // mode 0 to 2: three inputs, the preset on input 3

  ExpectEditedAndReopened([&](CFBDProgram& p) {
    ASSERT_EQ(CFBDProgram::RuleMode(p.BlockNamed(name)), 2);
    EXPECT_TRUE(Wired(p, "I01", "0", name, "1"));
    EXPECT_TRUE(Wired(p, "V01", "0", name, "3"));
    EXPECT_TRUE(Wired(p, name, "0", "Q01", "1"));
    EXPECT_EQ(FbdDeadSourceIds(p), "");
    EXPECT_EQ(FbdSlantedWire(p), "") << "every wire meets its moved pin square";
  });
}

TEST_F(FbdPanelBlockEditTest, testAModeOrANewBlockPastTheProgramsLimitsIsRefused) {
  std::vector<int> told;
  s.host.showMessage = [&told](int id) { told.push_back(id); };
  Add({{2, "I01"}, {5, "Q01"}});
  const std::string timer = Place(CTimer::kType, {200, 100}, [](CItemBase&) {}).m_strName;
  Wire("I01", "0", timer, "1");
  Wire(timer, "0", "Q01", "1");
  // 497 blocks of 12 bytes, a CV of 17 and a gate of 8: with the timer's 10, 5999 bytes.
  for (int i = 0; i < 497; ++i) Add(58, "B" + std::to_string(600 + i), {100 + i % 20 * 80, 600 + i / 20 * 80});
  Add(66, "B590");
  Add(24, "B591");
  Add(64, "LG01");  // counted, no memory: 500 function blocks
  ASSERT_EQ(s.p().GetMemoryUse(), 5999);

  ShowTypeField(*s.p().BlockNamed(timer));
  s.Press("Down OK");  // mode 6, the pair, takes 12 bytes
  EXPECT_EQ(told, std::vector<int>{62449});
  EXPECT_EQ(CFBDProgram::RuleMode(s.p().BlockNamed(timer)), 0);
  EXPECT_LE(s.p().GetMemoryUse(), CFBDProgram::kMemoryCapacity);

  // 500 function blocks: Fn on the gate's second input makes no 501st.
  ASSERT_EQ(s.p().CountFunctionBlocks(), 500);
  told.clear();
  const int blocks = s.p().m_Blocks.GetCount();
  ShowLinkLines(*s.p().BlockNamed("B591"));
  s.Press("Down Down SEL Up Up OK");
  EXPECT_EQ(told, std::vector<int>{62449});
  EXPECT_EQ(s.p().m_pPanelEditBlock, nullptr) << "no timer waits for its mode";
  EXPECT_EQ(s.p().m_Blocks.GetCount(), blocks);
  EXPECT_EQ(s.p().CountFunctionBlocks(), 500);
}

TEST_F(FbdPanelBlockEditTest, testABlockTheKeysMakeStandsClearLeftOfTheBlockItFeeds) {
  // Two chains across the top of the page: the corner is full of blocks and wires.
  Add(2, "I01", {80, 40});
  Add(24, "B001", {400, 40});
  Add(5, "Q01", {700, 40});
  Add(2, "I02", {80, 160});
  Add(5, "Q02", {700, 160});
  Wire("I01", "0", "B001", "1");
  Wire("B001", "0", "Q01", "1");
  Wire("I02", "0", "Q02", "1");

  // Fn on the gate's second input makes a timer; Up and OK give it mode 1.
  ShowLinkLines(*s.p().BlockNamed("B001"));
  s.Press("Down Down SEL Up Up OK Up OK");

  const std::string made = s.p().InputSourceOfPin(s.p().BlockNamed("B001"), 2);
  const CItemBase* timer = s.p().BlockNamed(made);
  ASSERT_NE(timer, nullptr) << made;
  ASSERT_EQ(timer->m_nType, CTimer::kType);
  EXPECT_EQ(FbdOverlappingBlocks(s.p()), "");
  EXPECT_LT(timer->m_ptPos.x + timer->Footprint().width, s.p().BlockNamed("B001")->m_ptPos.x) << "left of the gate";
  EXPECT_EQ(FbdWireThroughBlock(s.p()), "") << "no wire runs through a block, the new one's neither";
  EXPECT_EQ(FbdSlantedWire(s.p()), "");
  EXPECT_EQ(FbdDeadSourceIds(s.p()), "");
}

TEST_F(FbdPanelBlockEditTest, testAnAnalogSourceAParameterRowMakesStandsClear) {
  Add(2, "I01", {80, 40});
  Add(5, "Q01", {700, 40});
  Wire("I01", "0", "Q01", "1");
  CItemBase& timer = Place(CTimer::kType, {400, 200}, [](CItemBase&) {});
  FbdFieldForm::OperandRef ref;
  ref.kind = FbdFieldForm::OperandRef::Kind::Short;
  for (const int type : {33, 3, 37}) {
    ref.type = type;
    ref.number = 1;
    ASSERT_TRUE(FbdFieldForm::WireOperand(s.p(), timer, 2, ref)) << type;
    EXPECT_EQ(FbdOverlappingBlocks(s.p()), "") << type;
    EXPECT_EQ(FbdWireThroughBlock(s.p()), "") << type;
    EXPECT_EQ(FbdDeadSourceIds(s.p()), "") << type;
  }
}

TEST_F(FbdPanelBlockEditTest, testOutputsTheKeysLeaveUnfedGoAndTheRestStays) {
  Add({{2, "I01"}, {2, "I02"}, {5, "Q01"}, {5, "Q02"}, {38, "AQ01"}});
  Wire("I01", "0", "Q01", "1");
  Wire("I02", "0", "Q02", "1");

  OpenOutput(1);  // Q02
  ASSERT_EQ(s.p().m_pPanelBlock->m_strName, "Q02");
  s.Press("Left SEL OK Down OK");  // connect, the source down to "Nop", confirmed
  s.Press("ESC");
  EXPECT_EQ(s.p().BlockNamed("Q02"), nullptr);
  EXPECT_EQ(s.p().BlockNamed("I02"), nullptr) << "it fed only Q02";
  OpenOutput(2);  // Q03, not in the program: its input opened and left
  s.Press("Left SEL OK ESC");
  EXPECT_EQ(s.p().BlockNamed("Q03"), nullptr);

  EXPECT_NE(s.p().BlockNamed("Q01"), nullptr) << "a fed output stays";
  EXPECT_NE(s.p().BlockNamed("AQ01"), nullptr) << "an analog output stays as it is";
  EXPECT_EQ(s.p().CompletenessRefusal(), "") << "Write is not refused";
  s.p().DisconnectPin(s.p().BlockNamed("Q01"), 1, 0);
  EXPECT_EQ(s.p().FirstIncompleteBlock(), "I01") << "the refusal names the first block that fails";
  EXPECT_NE(s.p().CompletenessRefusal().find("I01"), std::string::npos);
}

TEST_F(FbdPanelBlockEditTest, testTheQ01TheItemMadeGoesWhenLeftUnfed) {
  Add(2, "I01");
  Add(8, "M01");
  Wire("I01", "0", "M01", "1");
  s.State(2, 0, 0, 0);
  s.Press("OK");  // item 1: Q01, made for the walk
  ASSERT_NE(s.p().BlockNamed("Q01"), nullptr);
  s.Press("ESC");
  EXPECT_EQ(s.p().BlockNamed("Q01"), nullptr);
  EXPECT_EQ(s.p().CompletenessRefusal(), "");
}

TEST_F(FbdPanelBlockEditTest, testANewBlockIsNumberedFromItsPoolAndPlacedClear) {
  Add(8, "M01", {300, 20});
  Add(2, "I01", {10, 100});
  Add(2, "I02", {10, 20});
  Add(5, "Q01", {300, 100});
  const std::string first = Place(CTimer::kType, {120, 20}, [](CItemBase&) {}).m_strName;  // timer 1
  Wire("I01", "0", "Q01", "1");
  Wire("I02", "0", first, "1");
  Wire(first, "0", "M01", "1");
  s.p().RebuildNumberPools();
  const std::size_t before = s.p().m_Blocks.m_aItems.size();

  OpenOutput(0);
  s.Press("Left SEL Up Up OK");  // "Fn": a new block for Q01's input
  s.Press("OK");

  ExpectEditedAndReopened([&](CFBDProgram& p) {
    ASSERT_EQ(p.m_Blocks.m_aItems.size(), before + 1);
    const auto* made = dynamic_cast<const CTimer*>(p.m_Blocks.m_aItems.back().get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_nTimerNo, 2) << "the pool's next free number";
    EXPECT_TRUE(p.m_pSymbolTable->IsUsed(CSymbolTable::kTimers, 2));
    EXPECT_EQ(p.InputSourceOfPin(p.BlockNamed("Q01"), 1), made->m_strName);
    EXPECT_EQ(p.InputSourceOfPin(made, 1), "I01") << "the new block takes the input's old source";
    EXPECT_EQ(p.m_Pins.FindPin(made->m_strName, "1", 1) >= 0, true) << "the editor's value output";
    // Clear of every block, with room for the labels beside them.
    constexpr int kLabel = 30;
    const Point at = made->m_ptPos;
    const Rect own{at.x - kLabel, at.y - kLabel, at.x + made->Footprint().width + kLabel,
                   at.y + made->Footprint().height + kLabel};
    for (const auto& block : p.m_Blocks.m_aItems) {
      if (block.get() != made) {
        EXPECT_FALSE(block->HitRect(own)) << made->m_strName << " placed over " << block->m_strName;
      }
    }
  });
}

}  // namespace
}  // namespace qm::tests
