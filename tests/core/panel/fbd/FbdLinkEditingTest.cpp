// Editing the diagram's links from the FBD panel's link screens: the modes
// Co, Nr, Fn and Bn, the special sources of fast counters and comparators,
// ESC on a new block, and a block removed under the panel.

#include "../LcdText.h"

#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CTimer.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/panel/fbd/FbdPanelHost.h>
#include <core/panel/fbd/FbdPanelKeys.h>

#include <support/FbdTestDiagram.h>
#include <support/ManualClock.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <memory>

namespace qm::tests {
namespace {

constexpr int kOutputField = 32;  ///< an output block's input, line 2
constexpr int kTypeField = 9;
constexpr int kOutputName = 38;  ///< an output block's name, where its kind and number step

class FbdLinkEditingTest : public ::testing::Test {
protected:
  void SetUp() override {
    program = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    p().m_pCurrentModelType->m_nTimers = 16;  // room for the timers "Fn" makes
    p().RebuildNumberPools();
    host.setModified = [this] { ++modified; };
    AddFbdBlock(p(), 5, "Q01", {300, 100});
    AddFbdBlock(p(), 2, "I01", {100, 100});
    Wire("I01", "Q01", "1");
    p().m_nPanelLevel = 2;
    p().m_nCursorCell = 0;
    keys.OnPanelKeyOk(p());  // line 0: the link screen of Q01
  }
  CFBDProgram& p() { return *program; }
  void Wire(const std::string& from, const std::string& to, const std::string& pin) {
    p().ConnectPins(FbdPin(p(), from, "0", 1), FbdPin(p(), to, pin, 0), 1);
  }
  /// SEL's state 1 on a field, the mode the Up and Down keys left, then OK.
  void OkOnField(int cell, int mode, int screen = 1) {
    p().m_nPanelSubState = screen;
    p().m_nCursorCell = cell;
    keys.m_link.nMode = mode;
    keys.OnPanelKeyOk(p());
  }
  std::string SourceOf(const std::string& block, const std::string& pin) {
    return FbdPin(p(), block, pin, 0).m_strSource;
  }
  /// A wire of the diagram runs from the block to the input.
  bool Wired(const std::string& from, const std::string& to, const std::string& pin) {
    const int target = FbdPin(p(), to, pin, 0).m_nId;
    for (const CWire& w : p().m_Wires.m_aWires) {
      if (w.m_strSource == from && w.m_nTargetPinId == target) return true;
    }
    return false;
  }
  std::string Line(int line) { return LcdLines(panel.m_lcdCells)[static_cast<std::size_t>(line)]; }
  const CItemBase* Shown() const { return program->m_pPanelBlock; }

  ManualClock clock;
  FbdPanel panel{clock};
  FbdPanelCallbacks host;
  FbdPanelKeys keys{panel, host};
  std::unique_ptr<CFBDProgram> program;
  int modified = 0;
};

TEST_F(FbdLinkEditingTest, testConnectEditsTheSourceAndEscKeepsTheDiagram) {
  ASSERT_EQ(Shown()->m_strName, "Q01");
  OkOnField(kOutputField, 0);
  EXPECT_EQ(p().m_nPanelSubState, 2);
  EXPECT_EQ(Line(2).substr(0, 3), "I01");  // the edit form of the wired source
  EXPECT_EQ(keys.m_link.nSourceKind, 0);
  EXPECT_EQ(keys.m_link.nSourceNumber, 1);

  keys.m_link.nSourceNumber = 2;  // Up picked I02; ESC drops it
  keys.OnPanelKeyEsc(p());
  EXPECT_EQ(p().m_nPanelSubState, 0);
  EXPECT_EQ(SourceOf("Q01", "1"), "I01");
  EXPECT_EQ(p().m_nCursorCell, kOutputName);

  OkOnField(kOutputField, 0);
  keys.m_link.nSourceNumber = 2;
  OkOnField(kOutputField + 2, 0, 2);  // OK anywhere in the field commits to its line's input
  EXPECT_EQ(p().m_nPanelSubState, 0);
  EXPECT_EQ(SourceOf("Q01", "1"), "I02");
  EXPECT_TRUE(Wired("I02", "Q01", "1"));          // the operand block was made and wired
  EXPECT_EQ(p().BlockNamed("I01"), nullptr);      // feeding nothing, the old source went
  EXPECT_EQ(Line(2).substr(1, 3), "I02");
  EXPECT_EQ(p().m_bPanelChanged, 1);
}

TEST_F(FbdLinkEditingTest, testNrPutsAnAndInFrontOfTheInputWithBothWires) {
  OkOnField(kOutputField, 1);
  const CItemBase* gate = Shown();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->m_nType, 24);
  ASSERT_EQ(p().BlockNamed(gate->m_strName), gate);  // in the diagram
  EXPECT_TRUE(Wired("I01", gate->m_strName, "1"));
  EXPECT_TRUE(Wired(gate->m_strName, "Q01", "1"));
  EXPECT_FALSE(Wired("I01", "Q01", "1"));
  EXPECT_EQ(panel.m_blockPath, std::vector<std::string>{"Q01"});
  EXPECT_EQ(p().m_nCursorCell, kTypeField);
  EXPECT_EQ(Line(0).substr(12, 4), gate->m_strName);
  EXPECT_EQ(Line(2).substr(12, 3), "Q01");  // the block it feeds
  EXPECT_EQ(Line(1).substr(1, 3), "I01");
}

TEST_F(FbdLinkEditingTest, testFnMakesATimerTheInputTakesOnOk) {
  const std::size_t blocks = p().m_Blocks.m_aItems.size();
  OkOnField(kOutputField, 2);
  const CItemBase* made = Shown();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->m_nType, 20);
  EXPECT_EQ(p().BlockNamed(made->m_strName), nullptr);  // pending until OK on its type
  EXPECT_EQ(p().m_nPanelSubState, 1);
  EXPECT_EQ(p().m_nCursorCell, kTypeField);
  EXPECT_EQ(Line(1).substr(1, 3), "I01");  // it takes the input's old source
  const std::string name = made->m_strName;

  keys.OnPanelKeyOk(p());  // OK on the type field
  EXPECT_EQ(p().m_Blocks.m_aItems.size(), blocks + 1);
  EXPECT_TRUE(Wired(name, "Q01", "1"));
  EXPECT_TRUE(Wired("I01", name, "1"));
  EXPECT_EQ(p().m_nPanelSubState, 0);
}

TEST_F(FbdLinkEditingTest, testEscOnANewBlockGoesBackAndLeavesNothing) {
  const std::size_t blocks = p().m_Blocks.m_aItems.size();
  OkOnField(kOutputField, 2);
  keys.OnPanelKeyEsc(p());
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->m_strName, "Q01");
  EXPECT_EQ(p().m_pPanelEditBlock, nullptr);
  EXPECT_TRUE(panel.m_blockPath.empty());
  EXPECT_EQ(p().m_Blocks.m_aItems.size(), blocks);
  EXPECT_TRUE(Wired("I01", "Q01", "1"));
  EXPECT_EQ(p().m_nCursorCell, kOutputName);
}

TEST_F(FbdLinkEditingTest, testABlockRemovedUnderThePanelSendsItBackToItsLine) {
  p().ResetUndoHistory();
  OkOnField(kOutputField, 1);  // an AND in front, shown
  p().PushUndo();
  for (const int screen : {2, 1}) {
    ASSERT_TRUE(p().Undo());  // the AND is deleted with the step
    p().m_nPanelLevel = 2;
    p().m_nMenuItem = 1;
    p().m_nPanelSubState = screen;
    p().m_nCursorCell = kTypeField;
    keys.OnPanelKeyEsc(p());
    EXPECT_EQ(p().m_nMenuItem, 0) << screen;
    EXPECT_EQ(p().m_nCursorCell, 0) << screen;
    EXPECT_EQ(p().m_pPanelBlock, nullptr) << screen;
    ASSERT_TRUE(p().Redo());
    p().m_pPanelBlock = p().m_Blocks.m_aItems.back().get();
  }
}

TEST_F(FbdLinkEditingTest, testSpecialSourcesOfFastCountersAndComparators) {
  auto& counter = static_cast<CCounter&>(AddFbdBlock(p(), CCounter::kType, "B005", {200, 300}));
  counter.m_nMode = 6;
  auto& compare = static_cast<CAnalogCompare&>(AddFbdBlock(p(), CAnalogCompare::kType, "B006", {200, 400}));
  Wire("B005", "Q01", "1");
  AddFbdBlock(p(), 5, "Q02", {300, 400});
  Wire("B006", "Q02", "1");
  struct Case {
    CItemBase* block;
    int field;
    int number;
    const char* pin;
    const char* source;
  };
  for (const Case& c : {Case{&counter, 0, 2, "1", "HS-I02"}, Case{&compare, 16, 3, "2", "Ai03"},
                        Case{&compare, 32, 4, "3", "Ai04"}}) {
    p().m_pPanelBlock = c.block;
    keys.m_link.nSourceKind = 0;
    keys.m_link.nSourceNumber = c.number;
    OkOnField(c.field, 0, 2);
    EXPECT_EQ(SourceOf(c.block->m_strName, c.pin), c.source);
    EXPECT_TRUE(Wired(c.source, c.block->m_strName, c.pin)) << c.source;
  }
}

TEST_F(FbdLinkEditingTest, testBeginSourceEditForms) {
  auto& gate = AddFbdBlock(p(), 24, "B001", {200, 100});
  Wire("B001", "Q01", "1");
  AddFbdBlock(p(), 24, "B002", {150, 100});
  Wire("B002", "B001", "1");
  Wire("I01", "B001", "2");
  struct Case {
    int mode;
    int field;
    std::vector<std::string> candidates;
    int listIndex;
    const char* shown;
    int kind;
  };
  for (const Case& c : {Case{0, 16, {}, 0, "Nop", 8},                 // a block source: none in Co
                        Case{0, 32, {}, 0, "I01", 0},                 // an operand
                        Case{3, 16, {"B003", "B002"}, 0, "B0", 100},  // Bn finds the wired block ...
                        Case{3, 32, {"B003"}, 5, "B0", 100},          // ... else the first one
                        Case{3, 16, {}, 7, "Nop", 8}}) {              // an empty list offers nothing
    keys.m_link.nMode = c.mode;
    keys.m_link.candidates = c.candidates;
    keys.m_link.nListIndex = c.listIndex;
    keys.BeginSourceEdit(p(), gate, c.field);
    EXPECT_EQ(Line(c.field / 16).substr(0, 3), std::string(c.shown) + std::string(3 - std::string(c.shown).size(), ' '));
    EXPECT_EQ(keys.m_link.nSourceKind, c.kind);
    EXPECT_LT(keys.m_link.nListIndex, std::max<int>(1, static_cast<int>(c.candidates.size())));
  }
  keys.m_link.candidates = {"B003", "B002"};
  keys.m_link.nMode = 3;
  keys.BeginSourceEdit(p(), gate, 16);
  EXPECT_EQ(keys.m_link.nListIndex, 1);
}

TEST_F(FbdLinkEditingTest, testSettoItemlabelChecksTheBlockFirst) {
  EXPECT_FALSE(keys.SettoItemlabel(p(), "B099", "1", "I03"));
  EXPECT_EQ(p().BlockNamed("I03"), nullptr);
  EXPECT_FALSE(keys.SettoItemlabel(p(), "Q01", "7", "I03"));  // no such input
  EXPECT_EQ(SourceOf("Q01", "1"), "I01");
  EXPECT_TRUE(keys.SettoItemlabel(p(), "Q01", "1", ""));
  EXPECT_EQ(SourceOf("Q01", "1"), "");
  EXPECT_FALSE(Wired("I01", "Q01", "1"));
}

TEST_F(FbdLinkEditingTest, testTheLinkPageShowsEachSourceWhereTheFieldTableHasIt) {
  // The page's names and the model's field table agree, line by line.
  AddFbdBlock(p(), 2, "I02", {100, 200});
  AddFbdBlock(p(), 2, "I03", {100, 300});
  struct Case {
    int type;
    int mode;
    const char* name;
  };
  int row = 1;
  for (const Case& c : {Case{24, 0, "B010"}, Case{20, 1, "B011"}, Case{20, 0, "B012"}, Case{21, 0, "B013"},
                        Case{21, 7, "B014"}, Case{39, 0, "B015"}, Case{53, 0, "B016"}, Case{17, 0, "B017"},
                        Case{12, 0, "S01"}, Case{5, 0, "Q05"}}) {
    CItemBase& block = AddFbdBlock(p(), c.type, c.name, {200, 100 * ++row});
    if (c.type == 20) static_cast<CTimer&>(block).m_nMode = c.mode;
    if (c.type == 21) static_cast<CCounter&>(block).m_nMode = c.mode;
    for (int pin = 1; pin <= 3; ++pin) {
      if (p().m_Pins.FindPin(c.name, std::to_string(pin), 0) >= 0) Wire("I0" + std::to_string(pin), c.name, std::to_string(pin));
    }
    panel.m_blockPath = {"Q01"};
    panel.RenderBlockLinkScreen(p(), block);
    int shown = 0;
    for (int line = 0; line < 4; ++line) {
      const std::string source = p().InputSourceForField(&block, 16 * line);
      if (source.empty()) continue;
      ++shown;
      EXPECT_NE(Line(line).substr(0, 4).find(source), std::string::npos) << c.name << " line " << line;
    }
    EXPECT_GT(shown, 0) << c.name;
  }
}

}  // namespace
}  // namespace qm::tests
