#include <core/fbd/BlockPropertiesDispatcher.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdBlockPlacer.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/fbd/LogicDialogModel.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CSymbolTable.h>
#include <core/platform/AppGlobals.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <span>

namespace qm::tests {
namespace {

class DialogHost final : public FbdEditHost {
public:
  void MarkModified() override { ++modified; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool RunBlockDialog(BlockDialogModel& model, int form) override {
    forms.push_back(form);
    if (const int symbol = model.SymbolField(); symbol >= 0 && ok) model.Fields()[static_cast<std::size_t>(symbol)].value = symbolText;
    return ok;
  }
  bool EditNoteText(std::string& text) override {
    text = noteText;
    return ok;
  }
  bool ok = true;
  std::string symbolText = "pump";
  std::string noteText = "note";
  std::vector<int> forms;
  int modified = 0;
  std::vector<std::string> messages;
};

class FbdMouseEditingTest : public ::testing::Test {
protected:
  FbdMouseEditingTest() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    prog->LoadModelCatalogue();
    prog->RebuildNumberPools();
    prog->ResetUndoHistory();
    edit = std::make_unique<FbdEditController>([this] { return prog.get(); }, host);
  }
  FbdPointer At(Point p, bool left = false) const {
    return {p, FbdViewGeometry(1.0f, 1, 1, {1090, 680}, {0, 0}), left};
  }
  /// A press of a block tool at a page point, with the pointer moved there first.
  void Place(int tool, Point p) {
    edit->OnBlockTool(tool);
    edit->OnMouseMove(At(p));
    edit->OnLButtonDown(At(p));
  }
  void Drag(Point from, Point to) {
    edit->OnToolArrow();
    edit->OnLButtonDown(At(from, true));
    edit->OnMouseMove(At(to, true));
    edit->OnLButtonUp(At(to));
  }
  int UndoDepth() {
    int depth = 0;
    while (prog->Undo()) ++depth;
    for (int i = 0; i < depth; ++i) prog->Redo();
    return depth;
  }
  DialogHost host;
  std::unique_ptr<CFBDProgram> prog;
  std::unique_ptr<FbdEditController> edit;
};

struct PinCase {
  int type;
  std::vector<int> outputs;  // y offsets
  std::vector<int> inputs;   // y offsets, numbered from "1"
};

// clang-format off
const PinCase kPinCases[] = {
  {24, {30},     {15, 30, 45}},       // AND: one output, three inputs
  {50, {20, 40}, {12, 24, 36, 48}},   // AS: two outputs, inputs over 60
  {21, {20, 40}, {20, 40}},           // counter
  {11, {},       {12, 24, 36, 48}},   // PWM: inputs only
  {10, {},       {30}},               // HMI: one input
  {52, {45, 75}, {15, 30, 45, 60, 75, 90, 105}},  // PID: tall, inputs over 120
};
// clang-format on

TEST_F(FbdMouseEditingTest, testNewBlocksGetTheirPinLayouts) {
  for (const PinCase& c : kPinCases) {
    auto block = CFBDProgram::CreateBlock(c.type);
    ASSERT_NE(block, nullptr) << c.type;
    block->m_strName = "B001";
    block->m_ptPos = {100, 200};
    const auto pins = FbdBlockPlacer::NewPins(*block, 40);
    std::vector<int> outs, ins;
    for (std::size_t k = 0; k < pins.size(); ++k) {
      EXPECT_EQ(pins[k].m_nId, 41 + static_cast<int>(k));
      EXPECT_EQ(pins[k].m_ptPos.x, pins[k].m_bOutput ? 160 : 100);
      (pins[k].m_bOutput ? outs : ins).push_back(pins[k].m_ptPos.y - 200);
      if (!pins[k].m_bOutput) EXPECT_EQ(pins[k].m_strPinNo, std::to_string(ins.size())) << c.type;
    }
    EXPECT_EQ(outs, c.outputs) << c.type;
    EXPECT_EQ(ins, c.inputs) << c.type;
  }
}

TEST_F(FbdMouseEditingTest, testPlacingNamesNumbersAndRecordsOneUndoEntryEach) {
  Place(2, {100, 100});
  Place(2, {100, 200});
  ASSERT_EQ(prog->m_Blocks.GetCount(), 2);
  const auto& inputs = prog->m_pSymbolTable->Names(CSymbolTable::kInputs);
  EXPECT_EQ(prog->m_Blocks.At(0)->m_strName, inputs[0]);
  EXPECT_EQ(prog->m_Blocks.At(1)->m_strName, inputs[1]);
  EXPECT_EQ(prog->m_Blocks.At(1)->m_ptPos, (Point{100, 200}));
  EXPECT_EQ(UndoDepth(), 2);
  EXPECT_EQ(host.modified, 2);
  // New pin ids follow the highest even when lower ones are free.
  prog->m_Pins.m_aPins[0].m_nId = 90;
  Place(24, {300, 100});
  EXPECT_EQ(prog->m_Pins.m_aPins.back().m_nId, 94);
  EXPECT_EQ(prog->m_Blocks.At(2)->m_strName, "B001");
}

TEST_F(FbdMouseEditingTest, testAFullProgramRefusesFunctionBlocksButNotOperands) {
  for (int i = 0; i < FbdBlockPlacer::kMaxFunctionBlocks; ++i) {
    auto gate = CFBDProgram::CreateBlock(31);
    gate->m_strName = "N" + std::to_string(i);
    prog->m_Blocks.Add(std::move(gate));
  }
  const int before = prog->m_Blocks.GetCount();
  Place(24, {100, 100});
  EXPECT_EQ(prog->m_Blocks.GetCount(), before);
  Place(2, {100, 100});
  EXPECT_EQ(prog->m_Blocks.GetCount(), before + 1);
  // An operand kind without a free number places nothing.
  const int inputs = prog->m_pSymbolTable->Count(CSymbolTable::kInputs);
  for (int i = 1; i < inputs; ++i) Place(2, {100, 100});
  const int full = prog->m_Blocks.GetCount();
  Place(2, {100, 100});
  EXPECT_EQ(prog->m_Blocks.GetCount(), full);
}

TEST_F(FbdMouseEditingTest, testDragMovesBlocksWithTheirPinsAndStaysOnThePages) {
  Place(24, {100, 100});
  edit->OnToolArrow();
  const int pinY = prog->m_Pins.m_aPins[0].m_ptPos.y;
  Drag({120, 120}, {220, 150});
  EXPECT_EQ(prog->m_Blocks.At(0)->m_ptPos, (Point{200, 130}));
  EXPECT_EQ(prog->m_Pins.m_aPins[0].m_ptPos.y, pinY + 30);
  EXPECT_EQ(UndoDepth(), 2);
  // Along the left edge the block stops at 0; across a corner it does not move.
  Drag({220, 150}, {10, 150});
  EXPECT_EQ(prog->m_Blocks.At(0)->m_ptPos, (Point{0, 130}));
  Drag({20, 150}, {-50, -200});
  EXPECT_EQ(prog->m_Blocks.At(0)->m_ptPos, (Point{0, 130}));
  // A press released where it was adds nothing.
  const int depth = UndoDepth();
  Drag({20, 150}, {20, 150});
  EXPECT_EQ(UndoDepth(), depth);
}

TEST_F(FbdMouseEditingTest, testTheBandSelectsWhatItMeetsAndAPressElsewhereClears) {
  Place(24, {100, 100});
  Place(24, {300, 100});
  Place(24, {600, 400});
  edit->OnToolArrow();
  edit->OnLButtonDown(At({50, 50}, true));
  edit->OnMouseMove(At({400, 200}, true));
  edit->OnLButtonUp(At({400, 200}));
  EXPECT_EQ(edit->m_nSelBlocks, 2);
  edit->OnLButtonDown(At({1000, 600}, true));
  edit->OnLButtonUp(At({1000, 600}));
  EXPECT_EQ(edit->m_bHasSelection, 0);
}

TEST_F(FbdMouseEditingTest, testTheWireToolJoinsTwoPinsAndARefusalAddsNoEntry) {
  Place(2, {100, 100});
  Place(5, {400, 100});
  const CPinRecord out = prog->m_Pins.m_aPins[0];
  const CPinRecord in = prog->m_Pins.m_aPins[2];  // the output's input
  ASSERT_EQ(in.m_bOutput, 0);
  ASSERT_EQ(out.m_bOutput, 1);
  // Over a pin the block tool turns into the wire tool.
  edit->OnMouseMove(At(out.m_ptPos));
  EXPECT_EQ(edit->m_nTool, 35);
  edit->OnLButtonDown(At(out.m_ptPos));
  edit->OnMouseMove(At(in.m_ptPos));
  edit->OnLButtonDown(At(in.m_ptPos));
  EXPECT_EQ(prog->m_Wires.m_nCount, 1);
  const int depth = UndoDepth();
  EXPECT_EQ(depth, 3);
  // Output to output is refused: no link, no entry.
  edit->OnToolWire();
  edit->OnMouseMove(At(out.m_ptPos));
  edit->OnLButtonDown(At(out.m_ptPos));
  edit->OnMouseMove(At(out.m_ptPos));
  edit->OnLButtonDown(At(out.m_ptPos));
  EXPECT_EQ(prog->m_Wires.m_nCount, 1);
  EXPECT_EQ(UndoDepth(), depth);
}

TEST_F(FbdMouseEditingTest, testBranchPointsSplitAndRejoinALink) {
  Place(2, {100, 100});
  Place(5, {600, 300});
  prog->ConnectPins(prog->m_Pins.m_aPins[0], prog->m_Pins.m_aPins[2], 1);
  ASSERT_EQ(prog->m_Wires.m_nCount, 1);
  const CWire link = prog->m_Wires.m_aWires[0];
  const std::vector<Point> path = link.m_aPath;
  ASSERT_GE(path.size(), 2u);
  edit->OnToolBranchPoint();
  const Point on{(path[1].x + path[2].x) / 2, (path[1].y + path[2].y) / 2};
  edit->OnLButtonDown(At(on));
  EXPECT_EQ(prog->m_Blocks.GetCount(), 4);
  EXPECT_EQ(prog->m_Wires.m_nCount, 2);
  // A press on the first branch point takes the pair away and joins the pins again.
  const CItemBase& split = *prog->m_Blocks.At(2);
  edit->OnLButtonDown(At({split.m_ptPos.x + 10, split.m_ptPos.y + 10}));
  EXPECT_EQ(prog->m_Blocks.GetCount(), 2);
  ASSERT_EQ(prog->m_Wires.m_nCount, 1);
  EXPECT_EQ(prog->m_Wires.m_aWires[0].m_nSourcePinId, link.m_nSourcePinId);
  EXPECT_EQ(prog->m_Wires.m_aWires[0].m_nTargetPinId, link.m_nTargetPinId);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(FbdMouseEditingTest, testDoubleClickEditsTheSymbolAndCancelChangesNothing) {
  Place(30, {100, 100});
  edit->OnToolArrow();
  const int depth = UndoDepth();
  host.ok = false;
  ASSERT_EQ(prog->m_Blocks.GetCount(), 1);
  EXPECT_EQ(prog->m_nPanelMode, 0);
  edit->OnLButtonDblClk(At({130, 130}));
  EXPECT_EQ(host.forms, std::vector<int>{250});
  EXPECT_EQ(prog->m_Blocks.At(0)->m_bSelected, 1);
  EXPECT_EQ(UndoDepth(), depth);
  host.ok = true;
  edit->OnLButtonDblClk(At({130, 130}));
  EXPECT_EQ(prog->m_Blocks.At(0)->m_strLabel2, "pump");
  EXPECT_EQ(UndoDepth(), depth + 1);
  // OK with nothing changed adds nothing either.
  edit->OnLButtonDblClk(At({130, 130}));
  EXPECT_EQ(UndoDepth(), depth + 1);
  EXPECT_EQ(LogicDialogModel::FunctionText(*prog->m_Blocks.At(0)), "B001 XOR");
  // Properties opens the selected block's dialog; with nothing selected it is off.
  edit->SelectBlock(0);
  ASSERT_TRUE(edit->UpdateCommand(fbdcmd::kProperties)->enabled);
  edit->OnCommand(fbdcmd::kProperties);
  EXPECT_EQ(host.forms.size(), 4u);
  edit->ClearSelection();
  EXPECT_FALSE(edit->UpdateCommand(fbdcmd::kProperties)->enabled);
}

TEST_F(FbdMouseEditingTest, testSimulatorClicksToggleOperandsInsideTheirArrays) {
  struct Case {
    int type;
    const char* name;
    int index;  // into the kind's array; -1 for none
  };
  // clang-format off
  const Case cases[] = {
    {2, "I03", 2},   {8, "M7F", 126}, {9, "N01", 0},
    {2, "I0F", -1},  // beyond the twelve inputs: the block toggles, no array entry
    {6, "XZZ", -1},  // no number in the name
  };
  // clang-format on
  prog->m_bSimulating = 1;
  for (const Case& c : cases) {
    prog->m_Blocks.m_aItems.clear();
    prog->m_elemStates = {};
    auto block = CFBDProgram::CreateBlock(c.type);
    block->m_strName = c.name;
    block->m_ptPos = {100, 100};
    prog->m_Blocks.Add(std::move(block));
    const FbdMouseEffect effect = edit->OnLButtonUp(At({130, 130}));
    EXPECT_EQ(effect.cursor, 221) << c.name;
    EXPECT_EQ(prog->m_Blocks.At(0)->m_nState, 1) << c.name;
    std::span<const int> states = c.type == 2 ? std::span<const int>(prog->m_elemStates.anI)
                                  : c.type == 8 ? std::span<const int>(prog->m_elemStates.anM)
                                  : c.type == 9 ? std::span<const int>(prog->m_elemStates.anN)
                                                : std::span<const int>(prog->m_elemStates.anX);
    for (int i = 0; i < static_cast<int>(states.size()); ++i) EXPECT_EQ(states[static_cast<std::size_t>(i)], i == c.index ? 1 : 0) << c.name;
  }
  // The simulator edits nothing: a press of a block tool places nothing.
  Place(24, {400, 400});
  EXPECT_EQ(prog->m_Blocks.GetCount(), 1);
}

}  // namespace
}  // namespace qm::tests
