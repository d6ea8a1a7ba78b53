/*
 * Drives FbdEditController with the mouse events a window would send, and checks the diagram, the
 * selection and the undo history that result. The fixture owns the program and the controller,
 * which fetches the program through a callback; DialogHost stands in for the dialogs and records
 * what the controller asks for. Most tests place blocks with a tool, switch to the arrow tool,
 * press, move and release, then compare positions and undo depth. The later tests also cover
 * simulator clicks, notes and the texts of the logic dialog.
 */
#include <core/fbd/BlockPropertiesDispatcher.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdBlockPlacer.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/fbd/FbdFrameHost.h>
#include <core/fbd/LogicDialogModel.h>
#include <core/model/CAT.h>
#include <core/model/CAinput.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHSInput.h>
#include <core/model/CNAinput.h>
#include <core/model/CPWM.h>
#include <core/model/CV.h>
#include <core/model/CSymbolTable.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <span>

namespace qm::tests {
namespace {

/// Records what the frame's status panes show.
class PaneFrame final : public FbdFrameHost {
public:
  void SetStatusPane(int pane, const std::string& text) override { panes[pane] = text; }
  std::map<int, std::string> panes;
};

// Answers dialogs without showing them: `ok` decides between OK and Cancel, and the text members
// supply what the user would have typed. Calls are recorded so that tests can count them.
class DialogHost final : public FbdEditHost {
public:
  FbdFrameHost* Frame() override { return &frame; }
  PaneFrame frame;
  void MarkModified() override { ++modified; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool RunBlockDialog(BlockDialogModel& model, int form) override {
    forms.push_back(form);
    // A negative SymbolField means the dialog has no symbol to fill in. On Cancel the model is
    // left untouched.
    if (const int symbol = model.SymbolField(); symbol >= 0 && ok) model.Fields()[static_cast<std::size_t>(symbol)].value = symbolText;
    return ok;
  }
  bool EditNoteText(std::string& text) override {
    // The text is overwritten even when the answer is Cancel, so a caller that ignores the result
    // would be caught storing it.
    text = noteText;
    return ok;
  }
  void OpenBlockList(bool selectedOnly) override { blockLists.push_back(selectedOnly); }
  std::vector<bool> blockLists;
  bool ok = true;
  std::string symbolText = "pump";
  std::string noteText = "note";
  std::vector<int> forms;
  int modified = 0;
  std::vector<std::string> messages;
};

class FbdMouseEditingTest : public ::testing::Test {
protected:
  FbdMouseEditingTest() { Fresh(); }
  /// An empty diagram on the default model, its history started.
  void Fresh() {
    g_pFontFile = nullptr;
    // The old controller goes before its program is replaced. The host is kept, so its answers and
    // counters carry over from one Fresh to the next.
    edit.reset();
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    // The pools are built after the catalogue is loaded, and the history is reset last, so the
    // empty diagram is the baseline and UndoDepth starts at 0.
    prog->LoadModelCatalogue();
    prog->RebuildNumberPools();
    prog->ResetUndoHistory();
    edit = std::make_unique<FbdEditController>([this] { return prog.get(); }, host);
  }
  /// Makes the first model that `fits` the program's model; false when none does.
  bool UseModel(const std::function<bool(const CFBDProgram&)>& fits) {
    // Tries the catalogue in order until ModelTypeAt returns null. The pools are rebuilt before
    // `fits` is asked, so a condition may count numbers. When no model fits, the last one tried
    // stays set.
    for (int i = 0; prog->ModelTypeAt(i) != nullptr; ++i) {
      prog->SetModel(i, prog->m_nStationNo);
      // The program takes ownership of the record it is given, so it gets a clone and the
      // catalogue keeps its own.
      auto record = prog->ModelTypeAt(i)->Clone();
      record->m_nCatalogueIndex = i;
      prog->SetModelType(std::move(record));
      prog->RebuildNumberPools();
      if (fits(*prog)) return true;
    }
    return false;
  }
  std::vector<int> Selected() const {
    // Sorted copy, so that comparisons do not depend on the order in which blocks were selected.
    std::vector<int> blocks(edit->m_dqSelBlocks.begin(), edit->m_dqSelBlocks.end());
    std::sort(blocks.begin(), blocks.end());
    return blocks;
  }
  FbdPointer At(Point p, bool left = false) const {
    // At zoom 1, with a single page exactly as large as the 1090 by 680 client area, client pixels
    // and page points are the same numbers.
    return {p, FbdViewGeometry(1.0f, 1, 1, {1090, 680}, {0, 0}), left};
  }
  /// A press of a block tool at a page point, with the pointer moved there first.
  void Place(int tool, Point p) {
    edit->OnBlockTool(tool);
    // Moving onto a pin would switch to the wire tool, so the point must lie clear of the pins
    // already placed. The block tool stays active afterwards; tests that go on to select or drag
    // change to the arrow first.
    edit->OnMouseMove(At(p));
    edit->OnLButtonDown(At(p));
  }
  void Drag(Point from, Point to) {
    edit->OnToolArrow();
    edit->OnLButtonDown(At(from, true));
    edit->OnMouseMove(At(to, true));
    // The release is sent with the left button no longer held, unlike the press and the move.
    edit->OnLButtonUp(At(to));
  }
  // Counts by undoing everything and then redoes the same number of steps, so the diagram ends as
  // it began.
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

// Inputs are spaced at the height divided by one more than their number: three over 60 give steps
// of 15, four give 12, and the PID's seven over 120 give 15 again. Its outputs at 45 and 75 do not
// follow that division.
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
    // The 40 is the highest pin id in use, so new ids start at 41. The block stands at (100, 200):
    // inputs sit on its left edge at x 100, outputs 60 further right, and 200 is subtracted to get
    // the y offsets.
    const auto pins = FbdBlockPlacer::NewPins(*block, 40);
    std::vector<int> outs, ins;
    for (std::size_t k = 0; k < pins.size(); ++k) {
      EXPECT_EQ(pins[k].m_nId, 41 + static_cast<int>(k));
      EXPECT_EQ(pins[k].m_ptPos.x, pins[k].m_bOutput ? 160 : 100);
      (pins[k].m_bOutput ? outs : ins).push_back(pins[k].m_ptPos.y - 200);
      if (!pins[k].m_bOutput) {
        // The pin was added to `ins` just above, so its size is already the 1-based number
        // expected for this input.
        EXPECT_EQ(pins[k].m_strPinNo, std::to_string(ins.size())) << c.type;
      }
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
  // The first pin was just renumbered to 90, so the gate's one output and three inputs take 91 to
  // 94.
  Place(24, {300, 100});
  EXPECT_EQ(prog->m_Pins.m_aPins.back().m_nId, 94);
  EXPECT_EQ(prog->m_Blocks.At(2)->m_strName, "B001");
}

TEST_F(FbdMouseEditingTest, testAFullProgramRefusesFunctionBlocksButNotOperands) {
  // The gates are added straight to the block list, bypassing the placer whose limit is being
  // tested.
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
  // Starts at 1 because one input is already placed; after the loop each input number is taken and
  // the next press must add nothing.
  for (int i = 1; i < inputs; ++i) Place(2, {100, 100});
  const int full = prog->m_Blocks.GetCount();
  Place(2, {100, 100});
  EXPECT_EQ(prog->m_Blocks.GetCount(), full);
}

TEST_F(FbdMouseEditingTest, testDragMovesBlocksWithTheirPinsAndStaysOnThePages) {
  Place(24, {100, 100});
  edit->OnToolArrow();
  const int pinY = prog->m_Pins.m_aPins[0].m_ptPos.y;
  // The block moves by the pointer's travel, (100, 30), from (100, 100) to (200, 130), and its
  // pins travel with it. The undo depth of 2 is the placing plus the move.
  Drag({120, 120}, {220, 150});
  EXPECT_EQ(prog->m_Blocks.At(0)->m_ptPos, (Point{200, 130}));
  EXPECT_EQ(prog->m_Pins.m_aPins[0].m_ptPos.y, pinY + 30);
  EXPECT_EQ(UndoDepth(), 2);
  // Along the left edge the block stops at 0; across a corner it does not move.
  Drag({220, 150}, {10, 150});
  EXPECT_EQ(prog->m_Blocks.At(0)->m_ptPos, (Point{0, 130}));
  // Both axes would leave the page here, and then the whole move is dropped. In the drag before,
  // only x went out (200 - 210 = -10), so x was held at 0.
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
  // The band from (50, 50) to (400, 200) meets the first two gates; the third, at (600, 400), lies
  // outside it.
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
  // A wire is drawn with two separate presses, one on each pin, without holding the button between
  // them.
  edit->OnLButtonDown(At(out.m_ptPos));
  edit->OnMouseMove(At(in.m_ptPos));
  edit->OnLButtonDown(At(in.m_ptPos));
  EXPECT_EQ(prog->m_Wires.m_nCount, 1);
  const int depth = UndoDepth();
  // Two placings and one link make three entries.
  EXPECT_EQ(depth, 3);
  // Output to output is refused: no link, no entry.
  edit->OnToolWire();
  edit->OnMouseMove(At(out.m_ptPos));
  // Both presses land on the same output pin.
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
  // The link and its path are copied, because splitting and rejoining change the wire array.
  const CWire link = prog->m_Wires.m_aWires[0];
  const std::vector<Point> path = link.m_aPath;
  ASSERT_GE(path.size(), 2u);
  edit->OnToolBranchPoint();
  // The middle of the segment between the second and third path points, so the press falls on the
  // line itself.
  const Point on{(path[1].x + path[2].x) / 2, (path[1].y + path[2].y) / 2};
  edit->OnLButtonDown(At(on));
  // The press adds two blocks, a pair of branch points, and replaces the one link with two.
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
  // Cancel comes first: the dialog opens and the block becomes selected, but nothing is recorded.
  // The same double-click with OK then stores the symbol as one undo entry.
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
  // Properties lists the selected blocks; with nothing selected it is off.
  edit->SelectBlock(0);
  ASSERT_TRUE(edit->UpdateCommand(fbdcmd::kProperties)->enabled);
  edit->OnCommand(fbdcmd::kProperties);
  EXPECT_EQ(host.blockLists, std::vector<bool>{true});
  // The three forms come from the three double-clicks; Properties opens the block list instead of
  // a form.
  EXPECT_EQ(host.forms.size(), 3u);
  edit->ClearSelection();
  EXPECT_FALSE(edit->UpdateCommand(fbdcmd::kProperties)->enabled);
}

// The digits in a name are hexadecimal and the arrays start at 0, so M7F is number 127 and toggles
// entry 126. The block itself toggles even when its name leads to no entry.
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
    // Each case starts with no blocks and all states at 0, so a changed entry can only come from
    // its own click.
    prog->m_Blocks.m_aItems.clear();
    prog->m_elemStates = {};
    auto block = CFBDProgram::CreateBlock(c.type);
    block->m_strName = c.name;
    block->m_ptPos = {100, 100};
    prog->m_Blocks.Add(std::move(block));
    // Only the release is sent, because the simulator toggles on button up.
    const FbdMouseEffect effect = edit->OnLButtonUp(At({130, 130}));
    EXPECT_EQ(effect.cursor, 221) << c.name;
    EXPECT_EQ(prog->m_Blocks.At(0)->m_nState, 1) << c.name;
    std::span<const int> states = c.type == 2 ? std::span<const int>(prog->m_elemStates.anI)
                                  : c.type == 8 ? std::span<const int>(prog->m_elemStates.anM)
                                  : c.type == 9 ? std::span<const int>(prog->m_elemStates.anN)
                                                : std::span<const int>(prog->m_elemStates.anX);
    // The whole array is compared, so a toggle that lands in the wrong entry fails as well; with
    // index -1 each entry must stay 0.
    for (int i = 0; i < static_cast<int>(states.size()); ++i) EXPECT_EQ(states[static_cast<std::size_t>(i)], i == c.index ? 1 : 0) << c.name;
  }
  // The simulator edits nothing: a press of a block tool places nothing.
  Place(24, {400, 400});
  EXPECT_EQ(prog->m_Blocks.GetCount(), 1);
}

// The gates are 60 by 60, so (145, 120) lies in both the first and the second, while (110, 105)
// lies only in the first and (180, 165) only in the second.
TEST_F(FbdMouseEditingTest, testAPressSelectsByWhatItHits) {
  struct Case {
    const char* what;
    std::vector<int> selected;  // before the press
    Point press;
    std::vector<int> after;
  };
  // Gates at (100, 100), (130, 110) overlapping the first, and (400, 100).
  // clang-format off
  const Case cases[] = {
    {"two overlapping blocks: the later one",        {},        {145, 120}, {1}},
    {"on the selection: all of it stays",            {0, 2},    {420, 120}, {0, 2}},
    {"on a selected block among three",              {0, 1, 2}, {110, 105}, {0, 1, 2}},
    {"beside the selection: the block there alone",  {0, 2},    {180, 165}, {1}},
    {"on empty space: nothing",                      {0, 2},    {700, 500}, {}},
  };
  // clang-format on
  Place(24, {100, 100});
  Place(24, {130, 110});
  Place(24, {400, 100});
  edit->OnToolArrow();
  const int depth = UndoDepth();
  for (const Case& c : cases) {
    edit->ClearSelection();
    for (const int i : c.selected) edit->SelectBlock(i);
    edit->OnLButtonDown(At(c.press, true));
    edit->OnLButtonUp(At(c.press));
    EXPECT_EQ(Selected(), c.after) << c.what;
    for (int i = 0; i < prog->m_Blocks.GetCount(); ++i) {
      const bool listed = std::find(c.after.begin(), c.after.end(), i) != c.after.end();
      // The flag on each block and the controller's selection list are kept separately, so both
      // are checked.
      EXPECT_EQ(prog->m_Blocks.At(i)->m_bSelected != 0, listed) << c.what << " block " << i;
    }
  }
  // Presses released where they were change nothing.
  EXPECT_EQ(UndoDepth(), depth);
}

// The number is the page's row and the letter its column. At zoom 0.5 the three by two pages take
// 1635 by 680 pixels, so the press at (1300, 420) is page point ((1300 - 182) * 2, (420 - 60) * 2)
// = (2236, 720), past 2180 and 680 and therefore on 2-C.
TEST_F(FbdMouseEditingTest, testAPressShowsThePageItIsOn) {
  struct Case {
    float zoom;
    Size client;
    Point press;       // client pixels
    const char* page;  // nullptr: the pane keeps what it showed
  };
  // Three columns and two rows of pages; at zoom 0.5 the pages sit centred.
  // clang-format off
  const Case cases[] = {
    {1.0f, {3270, 1360}, {100, 100},   "1-A"},
    {1.0f, {3270, 1360}, {1590, 100},  "1-B"},
    {1.0f, {3270, 1360}, {2500, 700},  "2-C"},
    {1.0f, {3270, 1360}, {1090, 100},  nullptr},  // on a boundary
    {1.0f, {3270, 1360}, {500, 680},   nullptr},
    {0.5f, {2000, 800},  {1300, 420},  "2-C"},    // centred: offsets 182 and 60
    {0.5f, {2000, 800},  {100, 100},   nullptr},  // beside the pages
  };
  // clang-format on
  edit->OnToolArrow();
  for (const Case& c : cases) {
    // Refilled for each case, so a press that should leave the pane alone can be told from one
    // that writes to it.
    host.frame.panes[4] = "before";
    edit->OnLButtonDown({c.press, FbdViewGeometry(c.zoom, 3, 2, c.client, {0, 0}), true});
    edit->OnLButtonUp({c.press, FbdViewGeometry(c.zoom, 3, 2, c.client, {0, 0}), false});
    EXPECT_EQ(host.frame.panes[4], c.page != nullptr ? c.page : "before") << c.press.x << "," << c.press.y;
  }
}

TEST_F(FbdMouseEditingTest, testNewOperandsTakeTheirChannelsValuesAndNumbers) {
  // Two blocks of each kind are placed below, so the model must offer at least two numbers for
  // each of these pools.
  ASSERT_TRUE(UseModel([](const CFBDProgram& p) {
    const CSymbolTable& t = *p.m_pSymbolTable;
    return t.Count(CSymbolTable::kAnalogInputs) >= 2 && t.Count(CSymbolTable::kFastInputs) >= 2 &&
           t.Count(CSymbolTable::kPwm) >= 2 && t.Count(CSymbolTable::kAt) >= 2 && t.Count(CSymbolTable::kNi) >= 2;
  }));
  // Entry 0 belongs to the first channel and entry 1 to the second. The values are chosen to
  // differ, so a block that took the wrong channel would show it.
  prog->m_afSimAnalog = {1.5f, 2.25f};
  prog->m_anSimHsInput = {250, 700};
  prog->m_afVValue = {3.25f, 4.75f};
  prog->m_anAtValue = {215, -40};
  prog->m_anNetAiValue = {77, 88};
  struct Case {
    int type;
    // Captureless lambdas convert to this plain function pointer. Each one casts to the class that
    // belongs to the row's type, so type and lambda must be changed together.
    double (*value)(const CItemBase&);
    double first;
    double second;
  };
  // clang-format off
  const Case cases[] = {
    {CAinput::kType,  [](const CItemBase& b) -> double { return static_cast<const CAinput&>(b).m_fValue; },    1.5,  2.25},
    {CHSInput::kType, [](const CItemBase& b) -> double { return static_cast<const CHSInput&>(b).m_nSetValue; }, 250, 700},
    {CV::kType,       [](const CItemBase& b) -> double { return static_cast<const CV&>(b).m_fValue; },         3.25, 4.75},
    {CAT::kType,      [](const CItemBase& b) -> double { return static_cast<const CAT&>(b).m_nValue; },        215,  -40},
    {CNAinput::kType, [](const CItemBase& b) -> double { return static_cast<const CNAinput&>(b).m_nValue; },   77,   88},
    // The PWM block's channel and output: P01 drives Q1, P02 Q2.
    {CPWM::kType,     [](const CItemBase& b) -> double {
       const auto& pwm = static_cast<const CPWM&>(b);
       // Packs three fields into one number. 101 is mode 1, channel 0, output 1, and 112 is mode
       // 1, channel 1, output 2: the channel counts from 0, the output from 1.
       return pwm.m_nMode * 100 + pwm.m_nPwmNo * 10 + pwm.m_nOutput; },                                          101,  112},
  };
  // clang-format on
  int row = 0;
  for (const Case& c : cases) {
    const int first = prog->m_Blocks.GetCount();
    // Rows 90 apart and columns at 50 and 200 keep the 60-pixel blocks from overlapping.
    Place(c.type, {50, 50 + 90 * row});
    Place(c.type, {200, 50 + 90 * row});
    ++row;
    ASSERT_EQ(prog->m_Blocks.GetCount(), first + 2) << c.type;
    EXPECT_DOUBLE_EQ(c.value(*prog->m_Blocks.At(first)), c.first) << c.type;
    EXPECT_DOUBLE_EQ(c.value(*prog->m_Blocks.At(first + 1)), c.second) << c.type;
  }
}

TEST_F(FbdMouseEditingTest, testADeletedOperandsNameIsTakenAgain) {
  Place(2, {100, 100});
  Place(2, {100, 200});
  const std::string first = prog->m_Blocks.At(0)->m_strName;
  edit->OnToolArrow();
  edit->SelectBlock(0);
  edit->DeleteSelection();
  ASSERT_EQ(prog->m_Blocks.GetCount(), 1);
  Place(2, {300, 100});
  // After the deletion the second input has moved down to index 0, so the new block is at index 1.
  EXPECT_EQ(prog->m_Blocks.At(1)->m_strName, first);
  // And the next one the third name, the second being in use.
  Place(2, {300, 200});
  EXPECT_EQ(prog->m_Blocks.At(2)->m_strName, prog->m_pSymbolTable->Names(CSymbolTable::kInputs)[2]);
}

// The block goes to (500, 300) plus the pointer's travel, held so that it stays on the 1090 by 680
// page: at most 1030 across and 620 down for a 60 by 60 block. The tall PID stops at 680 - 120 =
// 560. When both axes would go out, the block does not move.
TEST_F(FbdMouseEditingTest, testADraggedBlockKeepsToThePagesByItsCase) {
  struct Case {
    const char* what;
    int type;
    Point to;    // pressed at (530, 330) on a block at (500, 300)
    Point where;
  };
  // clang-format off
  const Case cases[] = {
    {"inside",                        24, {600, 400},   {570, 370}},
    {"down past the bottom",          24, {530, 700},   {500, 620}},
    {"along the bottom edge",         24, {600, 700},   {570, 620}},
    {"right past the edge",           24, {1100, 330},  {1030, 300}},
    {"up past the top",               24, {530, 10},    {500, 0}},
    {"left past the edge",            24, {10, 330},    {0, 300}},
    {"into the top-left corner",      24, {10, 10},     {500, 300}},
    {"into the bottom-right corner",  24, {1100, 700},  {500, 300}},
    {"a tall block reaches 120 down", 52, {530, 700},   {500, 560}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A new diagram for each case, so pin 0 belongs to the dragged block and the undo depth counts
    // this case alone.
    Fresh();
    Place(c.type, {500, 300});
    ASSERT_EQ(prog->m_Blocks.GetCount(), 1) << c.what;
    const Point pin = prog->m_Pins.m_aPins[0].m_ptPos;
    Drag({530, 330}, c.to);
    const Point at = prog->m_Blocks.At(0)->m_ptPos;
    EXPECT_EQ(at, c.where) << c.what;
    // The pin must have shifted by exactly as much as the block, including when the block was held
    // at an edge.
    EXPECT_EQ(prog->m_Pins.m_aPins[0].m_ptPos, (Point{pin.x + at.x - 500, pin.y + at.y - 300})) << c.what;
    // A move is one entry; none where the block stayed.
    EXPECT_EQ(UndoDepth(), (c.where == Point{500, 300}) ? 1 : 2) << c.what;
  }
}

TEST_F(FbdMouseEditingTest, testABandSelectsTheSameEitherWay) {
  Place(24, {100, 100});
  Place(24, {300, 100});
  Place(24, {600, 400});
  // Pins 0 to 3 belong to the first gate and 4 to 7 to the second, output first, so this joins the
  // first gate's output to the second's first input.
  prog->ConnectPins(prog->m_Pins.m_aPins[0], prog->m_Pins.m_aPins[5], 1);
  std::vector<std::vector<int>> picked;
  // The same rectangle is dragged from top left to bottom right and then the other way round; both
  // must pick the two gates and the link between them.
  for (const auto& [from, to] : {std::pair{Point{50, 50}, Point{400, 200}}, std::pair{Point{400, 200}, Point{50, 50}}}) {
    edit->OnToolArrow();
    edit->ClearSelection();
    Drag(from, to);
    picked.push_back(Selected());
    EXPECT_EQ(edit->m_nSelLinks, 1);
  }
  EXPECT_EQ(picked[0], (std::vector<int>{0, 1}));
  EXPECT_EQ(picked[1], picked[0]);
}

TEST_F(FbdMouseEditingTest, testMovingASourcePastItsTargetTurnsTheLinkBackward) {
  Place(2, {100, 100});
  Place(5, {400, 100});
  prog->ConnectPins(prog->m_Pins.m_aPins[0], prog->m_Pins.m_aPins[2], 1);
  // Looks the pins up by id on each call and returns copies, so it has to be called again after a
  // drag to see the new positions.
  const auto ends = [this] {
    const CWire& w = prog->m_Wires.m_aWires[0];
    return std::pair{prog->m_Pins.PinById(w.m_nSourcePinId)->m_ptPos, prog->m_Pins.PinById(w.m_nTargetPinId)->m_ptPos};
  };
  // The source moves 500 to the right, so its pin goes from (160, 130) to (660, 130), beyond the
  // target's x of 400.
  Drag({130, 110}, {630, 110});
  auto [s, t] = ends();
  ASSERT_EQ(s, (Point{660, 130}));
  // The backward shape of the drag rules would run back along the output's row
  // through the input block itself: the router takes a clear one, which still
  // comes back round and enters the target from its left.
  const std::vector<Point> backward = prog->m_Wires.m_aWires[0].m_aPath;
  ASSERT_EQ(backward.size(), 4u);
  EXPECT_NE(backward[1].y, s.y);
  EXPECT_LT(backward[3].x, t.x);
  EXPECT_EQ(backward[3].y, t.y);
  // Back to the left: forward again, turning halfway.
  Drag({630, 110}, {130, 150});
  std::tie(s, t) = ends();
  // With the source pin back at x 160 and the target at 400, the turn lies at 160 + 240 / 2 = 280.
  // The path begins at that turn and ends with the target point twice.
  const int half = s.x + (t.x - s.x) / 2;
  const std::vector<Point> forward{{half, s.y}, {half, t.y}, t, t};
  EXPECT_EQ(prog->m_Wires.m_aWires[0].m_aPath, forward);
  // The target moved down along: its end follows.
  Drag({430, 110}, {430, 210});
  std::tie(s, t) = ends();
  EXPECT_EQ(prog->m_Wires.m_aWires[0].m_aPath.back(), t);
}

TEST_F(FbdMouseEditingTest, testALinksSegmentIsDraggedAndRecordedOnlyWhenItMoved) {
  Place(2, {100, 100});
  Place(5, {400, 300});
  prog->ConnectPins(prog->m_Pins.m_aPins[0], prog->m_Pins.m_aPins[2], 1);
  const std::vector<Point> folded = prog->m_Wires.m_aWires[0].m_aPath;
  ASSERT_EQ(folded.size(), 4u);
  ASSERT_EQ(folded[1].x, folded[2].x);  // the middle lane is vertical
  // Drops the entries of the setup, so the depths below count segment drags alone. The host's
  // modified counter is not reset, which is why it still includes the two placings.
  prog->ResetUndoHistory();
  edit->OnToolArrow();
  const int x = folded[1].x;
  const int y = (folded[1].y + folded[2].y) / 2;
  // A press on the middle lane selects the link and grabs that segment.
  edit->OnLButtonDown(At({x, y}, true));
  EXPECT_EQ(edit->m_nSelLinks, 1);
  EXPECT_EQ(edit->m_bLinkSegmentDrag, 1);
  EXPECT_EQ(edit->m_nDragSegment, 2);
  EXPECT_EQ(edit->OnMouseMove(At({x + 50, y}, true)).cursor, 255);
  edit->OnLButtonUp(At({x + 50, y}));
  // After the drag each point left in the path lies on the moved lane.
  for (const Point& p : prog->m_Wires.m_aWires[0].m_aPath) EXPECT_EQ(p.x, x + 50);
  EXPECT_EQ(UndoDepth(), 1);
  EXPECT_EQ(edit->m_bLinkSegmentDrag, 0);
  // Over the selected link's lane the pointer shows its direction.
  EXPECT_EQ(edit->OnMouseMove(At({x + 50, y + 20})).cursor, 255);
  EXPECT_EQ(edit->OnMouseMove(At({x + 200, y})).cursor, 0);
  // Grabbed again and let go where it was: no change, no entry.
  edit->OnLButtonDown(At({x + 50, y}, true));
  EXPECT_EQ(edit->m_bLinkSegmentDrag, 1);
  edit->OnMouseMove(At({x + 50, y}, true));
  edit->OnLButtonUp(At({x + 50, y}));
  EXPECT_EQ(UndoDepth(), 1);
  EXPECT_EQ(host.modified, 3);  // the two placings and the one drag
  // Beyond the target the lane stays put.
  edit->OnLButtonDown(At({x + 50, y}, true));
  // The target pin is at x 400, so x 500 lies past it; the drag is refused, and neither the path
  // nor the history changes.
  edit->OnMouseMove(At({500, y}, true));
  edit->OnLButtonUp(At({500, y}));
  EXPECT_EQ(prog->m_Wires.m_aWires[0].m_aPath[1].x, x + 50);
  EXPECT_EQ(UndoDepth(), 1);
}

TEST_F(FbdMouseEditingTest, testALostGrabEndsTheGestureAsARelease) {
  Place(24, {100, 100});
  edit->OnToolArrow();
  edit->OnLButtonDown(At({130, 130}, true));
  edit->OnMouseMove(At({230, 130}, true));
  // The gesture finishes where the grab was lost, so the move is kept and recorded: one entry for
  // the placing and one for the move.
  edit->OnGrabLost(At({230, 130}));
  EXPECT_EQ(edit->m_bMovingSelection, 0);
  EXPECT_EQ(UndoDepth(), 2);
  // In the simulator a lost click toggles nothing.
  prog->m_bSimulating = 1;
  prog->m_Blocks.m_aItems.clear();
  auto input = CFBDProgram::CreateBlock(2);
  input->m_strName = "I01";
  input->m_ptPos = {400, 400};
  prog->m_Blocks.Add(std::move(input));
  // The pointer is over the input, where a normal release would toggle it; losing the grab must
  // not count as a click.
  edit->OnGrabLost(At({430, 430}));
  EXPECT_EQ(prog->m_Blocks.At(0)->m_nState, 0);
  EXPECT_EQ(prog->m_elemStates.anI[0], 0);
}

TEST_F(FbdMouseEditingTest, testTheAutomaticWireToolEndsWhenThePointerLeavesThePin) {
  Place(2, {100, 100});
  edit->OnBlockTool(24);
  const Point out = prog->m_Pins.m_aPins[0].m_ptPos;
  edit->OnMouseMove(At(out));
  EXPECT_EQ(edit->m_nTool, 35);
  edit->OnMouseMove(At({out.x + 100, out.y + 100}));
  EXPECT_EQ(edit->m_nTool, 24);
  // While a wire is being drawn the tool stays the wire tool.
  edit->OnMouseMove(At(out));
  // The first press on the pin starts the wire. From then on, leaving the pin no longer brings
  // back the tool chosen before, because the second press still has to be made with the wire tool.
  edit->OnLButtonDown(At(out));
  EXPECT_EQ(edit->m_bDrawingWire, 1);
  edit->OnMouseMove(At({out.x + 100, out.y + 100}));
  EXPECT_EQ(edit->m_nTool, 35);
}

// The names are hexadecimal, so I0C is input 12. Inputs 7, 8, 11 and 12 toggle in the simulator
// only when the device code has the 16 bit set; I06 toggles on either kind of model.
TEST_F(FbdMouseEditingTest, testInputsSevenEightElevenTwelveSwitchOnlyWhereTheModelAllowsIt) {
  struct Case {
    bool allSwitch;  // bit 4 of the device model code
    const char* name;
    int toggled;
  };
  // clang-format off
  const Case cases[] = {
    {false, "I08", 0}, {false, "I07", 0}, {false, "I06", 1}, {false, "I0C", 0},
    {true,  "I08", 1}, {true,  "I06", 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    ASSERT_TRUE(UseModel([&c](const CFBDProgram& p) {
      return ((p.DeviceCodeOfModel(p.m_nModelNumber) & 16) != 0) == c.allSwitch;
    })) << c.allSwitch;
    prog->m_bSimulating = 1;
    prog->m_Blocks.m_aItems.clear();
    prog->m_elemStates = {};
    auto block = CFBDProgram::CreateBlock(2);
    block->m_strName = c.name;
    block->m_ptPos = {100, 100};
    prog->m_Blocks.Add(std::move(block));
    // The cursor is the same whether or not the input toggles, so it cannot tell a refused click
    // from an accepted one.
    EXPECT_EQ(edit->OnLButtonUp(At({130, 130})).cursor, 221) << c.name;
    EXPECT_EQ(prog->m_Blocks.At(0)->m_nState, c.toggled) << c.name << " " << c.allSwitch;
  }
  // The monitor forces every input.
  prog->m_bSimulating = 0;
  prog->m_bMonitoring = 1;
  // A model without the bit is chosen on purpose: the simulator would refuse I08 on it, so a
  // toggle here is due to monitoring.
  ASSERT_TRUE(UseModel([](const CFBDProgram& p) { return (p.DeviceCodeOfModel(p.m_nModelNumber) & 16) == 0; }));
  prog->m_Blocks.At(0)->m_strName = "I08";
  prog->m_Blocks.At(0)->m_nState = 0;
  edit->OnLButtonUp(At({130, 130}));
  EXPECT_EQ(prog->m_Blocks.At(0)->m_nState, 1);
}

TEST_F(FbdMouseEditingTest, testTheNoteToolPlacesANoteOnlyWithText) {
  struct Case {
    bool ok;
    const char* text;
    int notes;
  };
  // clang-format off
  const Case cases[] = {{true, "pump", 1}, {true, "", 0}, {false, "pump", 0}};
  // clang-format on
  for (const Case& c : cases) {
    Fresh();
    host.ok = c.ok;
    host.noteText = c.text;
    edit->OnToolNote();
    edit->OnMouseMove(At({500, 400}));
    edit->OnLButtonDown(At({500, 400}));
    ASSERT_EQ(prog->m_Notes.m_nCount, c.notes) << c.text;
    // A placed note is one undo entry; an empty text or a Cancel leaves no entry at all.
    EXPECT_EQ(UndoDepth(), c.notes) << c.text;
    if (c.notes == 0) continue;
    EXPECT_EQ(prog->m_Notes.m_aNotes[0].m_ptPos, (Point{500, 400}));
    EXPECT_EQ(prog->m_Notes.m_aNotes[0].m_strText, c.text);
  }
  // Outside the pages the tool does nothing.
  Fresh();
  edit->OnToolNote();
  edit->OnMouseMove(At({1085, 400}));
  edit->OnLButtonDown(At({1085, 400}));
  EXPECT_EQ(prog->m_Notes.m_nCount, 0);
}

// The cases build on each other and their order matters: the note keeps the text of the case
// before, and the depths add up. "pump" typed over "pump" records nothing, "valve" makes the first
// entry and the empty text the second.
TEST_F(FbdMouseEditingTest, testANotesTextChangesOnlyWhenEdited) {
  CFBDNote note;
  note.m_strText = "pump";
  prog->m_Notes.Append(note);
  // The note was appended directly, so the history is restarted with it in place; undoing cannot
  // take the note away.
  prog->ResetUndoHistory();
  struct Case {
    bool ok;
    const char* typed;
    const char* text;
    int depth;
  };
  // clang-format off
  const Case cases[] = {
    {false, "valve", "pump",  0},
    {true,  "pump",  "pump",  0},
    {true,  "valve", "valve", 1},
    {true,  "",      "",      2},  // an empty text stays on the diagram
  };
  // clang-format on
  for (const Case& c : cases) {
    host.ok = c.ok;
    host.noteText = c.typed;
    edit->EditNoteText(0);
    // Emptying an existing note does not remove it, whereas the note tool places no new note for
    // an empty text.
    ASSERT_EQ(prog->m_Notes.m_nCount, 1);
    EXPECT_EQ(prog->m_Notes.m_aNotes[0].m_strText, c.text) << c.typed;
    EXPECT_EQ(UndoDepth(), c.depth) << c.typed;
  }
}

// The text is the name, a space and the function word. Types 18 and 19 have no word, so their text
// ends in the space. High and Low differ in form and have their own captions, while the other
// types share 64461.
TEST_F(FbdMouseEditingTest, testLogicTextsNameTheBlockAndItsFunction) {
  struct Case {
    int type;
    const char* name;
    const char* text;  // the English function text
    int caption;
  };
  // clang-format off
  const Case cases[] = {
    {24, "B007", "B007 And", 64461},  {25, "B007", "B007 AndE", 64461}, {26, "B007", "B007 Nand", 64461},
    {27, "B007", "B007 NandE", 64461}, {28, "B007", "B007 OR", 64461},  {29, "B007", "B007 NOR", 64461},
    {30, "B012", "B012 XOR", 64461},  {31, "B007", "B007 NOT", 64461},  {16, "B007", "B007 Pulse", 64461},
    {17, "B007", "B007 RS", 64461},   {18, "B007", "B007 ", 64461},     {19, "B007", "B007 ", 64461},
    // High and Low: the word, the name's last three, " 1 " and the state word.
    {14, "High003", "High003 1 State", 62145}, {15, "Low004", "Low004 1 State", 62146},
  };
  // clang-format on
  for (const Case& c : cases) {
    auto block = CFBDProgram::CreateBlock(c.type);
    ASSERT_NE(block, nullptr) << c.type;
    block->m_strName = c.name;
    EXPECT_EQ(LogicDialogModel::FunctionText(*block), c.text) << c.type;
    EXPECT_EQ(LogicDialogModel::CaptionOf(c.type), c.caption) << c.type;
  }
}

}  // namespace
}  // namespace qm::tests
