/*
 * Drives FbdEditController without a window: the fixture places blocks and links straight into a
 * CFBDProgram, calls the controller's commands and editing methods, and reads the outcome back
 * from the program's blocks, pins, links, undo state and number pools. What the controller tells
 * its surroundings is caught by FakeHost and FakeFrame. Since the blocks are placed past the
 * controller, tests that look at numbers in use call RebuildNumberPools() first, and a selection
 * made by hand needs m_bHasSelection set before DeleteSelection(). FbdHmiFixTest adds a CHMI block
 * and checks how its text is repaired when the blocks it refers to change or go.
 */
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/fbd/FbdFrameHost.h>
#include <core/hmi/HmiReferenceRepair.h>
#include <core/model/CAR.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CKOutput.h>
#include <core/model/CPWM.h>
#include <core/model/CTimer.h>
#include <core/model/CZ.h>
#include <core/platform/AppGlobals.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <cstring>

namespace qm::tests {
namespace {

class FakeFrame final : public FbdFrameHost {
public:
  void ShowBar(int bar, bool shown) override { visible[static_cast<std::size_t>(bar)] = shown; }
  bool IsBarVisible(int bar) const override { return visible[static_cast<std::size_t>(bar)]; }
  void SetStatusPane(int pane, const std::string& text) override { panes[static_cast<std::size_t>(pane)] = text; }
  // Bar 0 starts shown; 1, 2 and 3 are the I/O, logic and function palettes and start hidden, so
  // the first palette command opens one.
  std::array<bool, kBarCount> visible{true, false, false, false};
  std::array<std::string, kPaneCount> panes;
};

class FakeHost final : public FbdEditHost {
public:
  FbdFrameHost* Frame() override { return &frame; }
  void MarkModified() override { ++modified; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  FakeFrame frame;
  int modified = 0;
  std::vector<std::string> messages;
};

class FbdEditControllerTest : public ::testing::Test {
protected:
  FbdEditControllerTest() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    prog->LoadModelCatalogue();
    // The lambda reads prog at each call rather than keeping a pointer, so a test can reset prog
    // and the controller then gets null.
    edit = std::make_unique<FbdEditController>([this] { return prog.get(); }, host);
  }
  CItemBase& Add(int type, const std::string& name, Point pos) { return AddFbdBlock(*prog, type, name, pos); }
  void Wire(const std::string& from, const std::string& to, const std::string& no, const std::string& out = "0") {
    prog->ConnectPins(FbdPin(*prog, from, out, 1), FbdPin(*prog, to, no, 0), 1);
  }
  // Gives the index of the first link that ends at the block, or -1. Further links to the same
  // block are not seen, and an edit may shift the indexes, so look the link up again after one.
  int LinkTo(const std::string& target) const {
    for (int i = 0; i < prog->m_Wires.m_nCount; ++i) {
      if (prog->m_Wires.m_aWires[static_cast<std::size_t>(i)].m_strTarget == target) return i;
    }
    return -1;
  }
  bool Has(const std::string& name) const { return prog->BlockNamed(name) != nullptr; }
  int IndexOf(const std::string& name) const {
    for (int i = 0; i < prog->m_Blocks.GetCount(); ++i) {
      if (prog->m_Blocks.At(i)->m_strName == name) return i;
    }
    return -1;
  }
  // Selects by index, so the names must exist: IndexOf() gives -1 for an absent one, which must
  // not reach SelectBlock(). An older selection is dropped first, or its blocks would be deleted
  // too.
  void DeleteBlocks(std::initializer_list<const char*> names) {
    edit->ClearSelection();
    for (const char* name : names) edit->SelectBlock(IndexOf(name));
    edit->m_bHasSelection = 1;
    edit->DeleteSelection();
  }

  std::unique_ptr<CFBDProgram> prog;
  FakeHost host;
  std::unique_ptr<FbdEditController> edit;
};

// --- factory and helpers ----------------------------------------------------------

TEST_F(FbdEditControllerTest, testTheFactoryMakesTheToolsClassWithItsPinCount) {
  edit->NewBlockForTool(66);
  ASSERT_NE(dynamic_cast<CCV*>(edit->m_pNewBlock.get()), nullptr);
  EXPECT_EQ(edit->m_pNewBlock->m_nPinCount, 8);
  EXPECT_EQ(edit->m_pNewBlock->m_nType, 66);
  edit->NewBlockForTool(54);
  ASSERT_NE(dynamic_cast<CAR*>(edit->m_pNewBlock.get()), nullptr);
  EXPECT_EQ(edit->m_pNewBlock->m_nPinCount, 12);
  edit->NewBlockForTool(61);
  ASSERT_NE(dynamic_cast<CKOutput*>(edit->m_pNewBlock.get()), nullptr);
  EXPECT_EQ(edit->m_pNewBlock->m_nPinCount, 1);
  const CItemBase* kept = edit->m_pNewBlock.get();
  for (const int code : {36, 35, 40}) {
    edit->NewBlockForTool(code);
    EXPECT_EQ(edit->m_pNewBlock.get(), kept) << code;
  }
}

TEST_F(FbdEditControllerTest, testTheHexDigitAndNearPointHelpers) {
  EXPECT_EQ(HmiReferenceRepair::HexCharToNibble('0'), 0);
  // Lower case is not taken as a hex digit: 'a' gives 0, the same as '0', so the result alone does
  // not tell a bad character from a zero.
  EXPECT_EQ(HmiReferenceRepair::HexCharToNibble('a'), 0);
  EXPECT_EQ(HmiReferenceRepair::HexCharToNibble('F'), 15);
  EXPECT_EQ(HmiReferenceRepair::HexCharToNibble('9'), 9);
  // The reach is not symmetric: 4 more on one axis is already out, 4 less on both axes is still
  // in.
  EXPECT_FALSE(FbdEditController::IsNearPoint(104, 100, 100, 100));
  EXPECT_TRUE(FbdEditController::IsNearPoint(96, 96, 100, 100));
}

// --- palettes, zoom, keys -------------------------------------------------------

TEST_F(FbdEditControllerTest, testPalettesShowOneAtATimeOrAllThree) {
  FakeFrame& frame = host.frame;
  edit->OnCommand(fbdcmd::kIoPalette);
  EXPECT_TRUE(frame.visible[1]);
  EXPECT_EQ(edit->m_nTool, 2);
  edit->OnCommand(fbdcmd::kLogicPalette);
  EXPECT_FALSE(frame.visible[1]);
  EXPECT_TRUE(frame.visible[2]);
  EXPECT_EQ(edit->m_nTool, 24);
  edit->OnCommand(fbdcmd::kLogicPalette);
  EXPECT_FALSE(frame.visible[2]);
  EXPECT_EQ(edit->m_nTool, 0);
  edit->OnCommand(fbdcmd::kAllPalettes);
  EXPECT_TRUE(frame.visible[1] && frame.visible[2] && frame.visible[3]);
  EXPECT_EQ(edit->m_nTool, 2);
  EXPECT_TRUE(edit->UpdateCommand(fbdcmd::kFunctionPalette)->checked);
  // With all three open the logic command does not toggle its palette off; it leaves that one open
  // alone and ends the all-palettes state.
  edit->OnCommand(fbdcmd::kLogicPalette);
  EXPECT_FALSE(frame.visible[1]);
  EXPECT_TRUE(frame.visible[2]);
  EXPECT_FALSE(frame.visible[3]);
  EXPECT_EQ(edit->m_nTool, 24);
  EXPECT_EQ(edit->m_bAllPalettes, 0);
}

TEST_F(FbdEditControllerTest, testZoomStepsStopAtTheirLimits) {
  // A step up is a factor of 1.25: 3.814697 x 1.25 = 4.768372, the top, where the command is
  // disabled and OnCommand() ignores it as well. A step down is 0.8: 0.262144 x 0.8 = 0.209715.
  prog->m_fViewZoom = 3.814697f;
  edit->OnCommand(fbdcmd::kZoomIn);
  EXPECT_NEAR(prog->m_fViewZoom, 4.768372f, 1e-5);
  EXPECT_FALSE(edit->UpdateCommand(fbdcmd::kZoomIn)->enabled);
  edit->OnCommand(fbdcmd::kZoomIn);
  EXPECT_NEAR(prog->m_fViewZoom, 4.768372f, 1e-5);
  prog->m_fViewZoom = 0.262144f;
  edit->OnCommand(fbdcmd::kZoomOut);
  EXPECT_NEAR(prog->m_fViewZoom, 0.209715f, 1e-6);
  EXPECT_FALSE(edit->UpdateCommand(fbdcmd::kZoomOut)->enabled);
  // From 0.8 every reachable factor in turn.
  edit->OnCommand(fbdcmd::kZoomBack);
  for (const float expected : {1.0f, 1.25f, 1.5625f, 1.953125f, 2.441406f, 3.051758f, 3.814697f, 4.768372f}) {
    edit->OnCommand(fbdcmd::kZoomIn);
    EXPECT_NEAR(prog->m_fViewZoom, expected, 1e-5);
  }
}

TEST_F(FbdEditControllerTest, testReleasingCtrlInPanelModeTurnsTheZKeysOff) {
  prog->m_nPanelMode = 1;
  prog->m_nZSet = 1;
  for (int i = 1; i <= 4; ++i) Add(32, "Z0" + std::to_string(i), {0, 100 * i}).m_nState = 1;
  prog->BlockNamed("Z04")->m_bHeld = 1;  // driven by a link: keeps its state
  edit->OnKeyDown(true);
  EXPECT_EQ(prog->m_bPanelKeyDown, 1);
  // Release clears the latch and switches Z01 to Z03 from 1 to 0, with the old 1 kept in
  // m_nPrevState; Z04 is passed over because m_bHeld is set.
  edit->OnKeyUp(true);
  EXPECT_EQ(prog->m_bPanelKeyDown, 0);
  for (const char* name : {"Z01", "Z02", "Z03"}) {
    EXPECT_EQ(prog->BlockNamed(name)->m_nState, 0) << name;
    EXPECT_EQ(prog->BlockNamed(name)->m_nPrevState, 1) << name;
    EXPECT_EQ(dynamic_cast<CZ*>(prog->BlockNamed(name))->m_bForced, 1) << name;
  }
  EXPECT_EQ(prog->BlockNamed("Z04")->m_nState, 1);
  // A Z key already on keeps Ctrl from latching.
  prog->m_elemStates.anZ[0] = 1;
  edit->OnKeyDown(true);
  EXPECT_EQ(prog->m_bPanelKeyDown, 0);
}

TEST_F(FbdEditControllerTest, testWithoutAProgramEveryEntryReturns) {
  prog.reset();
  edit->OnCommand(fbdcmd::kSelectAll);
  edit->OnCommand(fbdcmd::kZoomIn);
  edit->DeleteSelection();
  edit->SplitWire(0, 0, 0);
  edit->OnHover({10, 10});
  EXPECT_FALSE(edit->UpdateCommand(fbdcmd::kArrow)->enabled);
  EXPECT_EQ(host.modified, 0);
}

// --- link editing ---------------------------------------------------------------

TEST_F(FbdEditControllerTest, testSplittingPlacesAPairOfBranchPointsJoinedByTheStubs) {
  Add(2, "I01", {0, 100});
  Add(24, "B001", {400, 100});
  Add(24, "B002", {400, 300});
  Wire("I01", "B001", "1");
  Wire("I01", "B002", "2");
  // A copy, not a reference: SplitWire() adds pins to the table, and the comparisons after it need
  // the source pin's position and id from before.
  const CPinRecord source = FbdPin(*prog, "I01", "0", 1);
  edit->SplitWire(LinkTo("B001"), 0, 0);
  ASSERT_TRUE(Has("1001"));
  ASSERT_TRUE(Has("1002"));
  // The first point lands 12 right of the source pin and 48 above it. m_strLabel2 names the far
  // end of each point: target block and pin on 1001, source block on 1002.
  EXPECT_EQ(prog->BlockNamed("1001")->m_ptPos, (Point{source.m_ptPos.x + 12, source.m_ptPos.y - 48}));
  EXPECT_EQ(prog->BlockNamed("1001")->m_strLabel2, "B001/1");
  EXPECT_EQ(prog->BlockNamed("1002")->m_strLabel2, "I01");
  // The old link is now two: I01 feeds 1001, and 1002 feeds B001. Source name and source pin id
  // have to change together, or a pin would name one block and point at another.
  const CPinRecord& aIn = FbdPin(*prog, "1001", "1", 0);
  EXPECT_EQ(aIn.m_bConnected, 1);
  EXPECT_EQ(aIn.m_strSource, "I01");
  EXPECT_EQ(aIn.m_nSourceId, source.m_nId);
  const CPinRecord& target = FbdPin(*prog, "B001", "1", 0);
  EXPECT_EQ(target.m_strSource, "1002");
  EXPECT_EQ(target.m_nSourceId, FbdPin(*prog, "1002", "0", 1).m_nId);
  for (const CWire& w : prog->m_Wires.m_aWires) EXPECT_FALSE(w.m_strSource == "1002" && w.m_strTarget == "1001");
  // The second split of the same block sits at the pin's own height.
  edit->SplitWire(LinkTo("B002"), 0, 0);
  ASSERT_TRUE(Has("1003"));
  EXPECT_EQ(prog->BlockNamed("1003")->m_ptPos.y, source.m_ptPos.y);
  EXPECT_TRUE(Has("1004"));
}

TEST_F(FbdEditControllerTest, testReattachingALinkEndMovesItsFlagsOrChangesNothing) {
  Add(2, "I01", {0, 100});
  Add(2, "I02", {0, 300});
  Add(24, "B001", {400, 100});
  Wire("I01", "B001", "1");
  Wire("I02", "B001", "3");
  // In the second argument true moves the target end and false the source end. The move must empty
  // input 1 as well as fill input 2, or the old pin would still count as taken.
  edit->RelinkWireEnd(LinkTo("B001"), true, prog->m_Pins.FindPin("B001", "2", 0), false);
  EXPECT_EQ(FbdPin(*prog, "B001", "1", 0).m_bConnected, 0);
  EXPECT_EQ(FbdPin(*prog, "B001", "1", 0).m_strSource, "");
  EXPECT_EQ(FbdPin(*prog, "B001", "2", 0).m_strSource, "I01");
  // Onto an input that already has a source: refused.
  const int link = LinkTo("B001");
  const int before = prog->m_Wires.m_aWires[static_cast<std::size_t>(link)].m_nTargetPinId;
  edit->RelinkWireEnd(link, true, prog->m_Pins.FindPin("B001", "3", 0), false);
  EXPECT_EQ(prog->m_Wires.m_aWires[static_cast<std::size_t>(link)].m_nTargetPinId, before);
  // The source end: one link moves from I01's count to I02's.
  edit->RelinkWireEnd(link, false, prog->m_Pins.FindPin("I02", "0", 1), false);
  EXPECT_EQ(FbdPin(*prog, "I01", "0", 1).m_nLinkCount, 0);
  EXPECT_EQ(FbdPin(*prog, "I02", "0", 1).m_nLinkCount, 2);
  EXPECT_EQ(FbdPin(*prog, "B001", "2", 0).m_strSource, "I02");
}

// --- deleting -------------------------------------------------------------------

TEST_F(FbdEditControllerTest, testDeletingASplitSourceTakesEveryPairAndStubAlong) {
  Add(2, "I01", {0, 100});
  Add(24, "B001", {400, 100});
  Add(24, "B002", {400, 300});
  Wire("I01", "B001", "1");
  Wire("I01", "B002", "1");
  edit->SplitWire(LinkTo("B001"), 0, 0);
  edit->SplitWire(LinkTo("B002"), 0, 0);
  // Only I01 is selected. Its links were split into the pairs 1001/1002 and 1003/1004, and the
  // deletion follows them to the far side, where B001's input is freed.
  DeleteBlocks({"I01"});
  for (const char* name : {"I01", "1001", "1002", "1003", "1004"}) EXPECT_FALSE(Has(name)) << name;
  EXPECT_EQ(prog->m_Wires.m_nCount, 0);
  EXPECT_EQ(FbdPin(*prog, "B001", "1", 0).m_bConnected, 0);
  EXPECT_EQ(prog->m_Pins.IndexesOfOwner("1001").size(), 0u);
  EXPECT_EQ(edit->m_bHasSelection, 0);
}

TEST_F(FbdEditControllerTest, testDeletingALinkAtABranchPointTakesThePairOnlyWhenItLeavesIt) {
  Add(2, "I01", {0, 100});
  Add(24, "B001", {400, 100});
  Wire("I01", "B001", "1");
  // The only link has index 0. The split leaves I01 to 1001 and 1002 to B001, the two links
  // deleted in turn below.
  edit->SplitWire(0, 0, 0);
  // The link entering the first branch point goes alone.
  edit->SelectLink(LinkTo("1001"));
  edit->m_bHasSelection = 1;
  edit->DeleteSelection();
  EXPECT_TRUE(Has("1001"));
  EXPECT_TRUE(Has("1002"));
  EXPECT_EQ(LinkTo("1001"), -1);
  // The link leaving the second takes the pair.
  edit->SelectLink(LinkTo("B001"));
  edit->m_bHasSelection = 1;
  edit->DeleteSelection();
  EXPECT_FALSE(Has("1001"));
  EXPECT_FALSE(Has("1002"));
  EXPECT_TRUE(Has("B001"));
}

TEST_F(FbdEditControllerTest, testSelectedLinksGoFromTheHighestIndexDown) {
  Add(2, "I01", {0, 0});
  for (int i = 1; i <= 10; ++i) {
    const std::string name = "B0" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    Add(31, name, {400, 80 * i});
    Wire("I01", name, "1");
  }
  // Link i ends at block i + 1, so 5, 2 and 9 go to B006, B003 and B010. Taking out index 2 first
  // would shift the later links down, and 5 would then hit B007; the selection is unsorted to
  // bring that out.
  for (const int i : {5, 2, 9}) edit->SelectLink(i);
  edit->m_bHasSelection = 1;
  edit->DeleteSelection();
  EXPECT_EQ(prog->m_Wires.m_nCount, 7);
  for (const char* gone : {"B003", "B006", "B010"}) EXPECT_EQ(LinkTo(gone), -1) << gone;
  EXPECT_EQ(FbdPin(*prog, "I01", "0", 1).m_nLinkCount, 7);
}

TEST_F(FbdEditControllerTest, testSelectAllThenDeleteIsOneUndoStepThatUndoTakesBack) {
  Add(2, "I01", {0, 0});
  Add(24, "B001", {400, 0});
  Wire("I01", "B001", "1");
  prog->m_Notes.Append(CFBDNote{});
  // The blocks did not come through the controller, so the pools are rebuilt from them; otherwise
  // finding input 1 free after the deletion would prove little.
  prog->RebuildNumberPools();
  edit->OnInitialUpdate();
  std::string capacity;
  prog->SetCapacityListener([&capacity](const std::string& free) { capacity = free; });
  edit->OnCommand(fbdcmd::kSelectAll);
  EXPECT_EQ(edit->m_nSelBlocks, 2);
  EXPECT_EQ(edit->m_nSelLinks, 1);
  EXPECT_EQ(edit->m_nSelNotes, 1);
  edit->OnCommand(fbdcmd::kDelete);
  EXPECT_EQ(prog->m_Blocks.GetCount(), 0);
  EXPECT_EQ(prog->m_Pins.m_nCount, 0);
  EXPECT_EQ(prog->m_Wires.m_nCount, 0);
  EXPECT_EQ(prog->m_Notes.m_nCount, 0);
  EXPECT_FALSE(prog->m_pSymbolTable->IsUsed(CSymbolTable::kInputs, 1));
  EXPECT_EQ(capacity, "500");
  // Blocks, pins, links and notes go in one edit: one report to the host, and one undo step, which
  // is why the second OnUndo() below returns false.
  EXPECT_EQ(host.modified, 1);
  ASSERT_TRUE(prog->CanUndo());
  // Undo brings the diagram back with its numbers taken, nothing selected.
  EXPECT_TRUE(edit->OnUndo());
  EXPECT_EQ(prog->m_Blocks.GetCount(), 2);
  EXPECT_EQ(prog->m_Wires.m_nCount, 1);
  EXPECT_TRUE(prog->m_pSymbolTable->IsUsed(CSymbolTable::kInputs, 1));
  EXPECT_EQ(edit->m_bHasSelection, 0);
  // The empty diagram had 500 free; the two restored blocks together use one of them.
  EXPECT_EQ(host.frame.panes[5], "499");
  EXPECT_FALSE(edit->OnUndo());
  EXPECT_TRUE(edit->OnRedo());
  EXPECT_EQ(prog->m_Blocks.GetCount(), 0);
}

TEST_F(FbdEditControllerTest, testDeletingGivesBackTheBlocksOwnNumbers) {
  using F = CSymbolTable;
  // In mode 6 a timer holds two numbers, so deleting B001 must free both 3 and 4.
  auto& timer = dynamic_cast<CTimer&>(Add(20, "B001", {0, 0}));
  timer.m_nMode = 6;
  timer.m_nTimerNo = 3;
  timer.m_nTimerNo2 = 4;
  auto& lost = dynamic_cast<CTimer&>(Add(20, "B002", {0, 100}));
  lost.m_nMode = 6;
  lost.m_nTimerNo = 5;
  lost.m_nTimerNo2 = -1;  // released: nothing of the table is freed for it
  Add(12, "S01", {0, 200});
  Add(12, "S02", {0, 300});
  // Two PWMs in single modes (a paired mode leaves no second PWM: ModeDialogsTest).
  dynamic_cast<CPWM&>(Add(11, "P01", {0, 400})).m_nMode = 2;
  dynamic_cast<CPWM&>(Add(11, "P02", {0, 500})).m_nMode = 1;
  // Set before the rebuild, so that the pools are made for this model; the ASSERT_GE lines below
  // stop the test if a pool is too small for the numbers used.
  prog->m_pCurrentModelType->m_nShift = 2;  // a model with two shift registers and two PWMs
  prog->m_pCurrentModelType->m_nPwm = 2;
  prog->RebuildNumberPools();
  CSymbolTable& pools = *prog->m_pSymbolTable;
  const int timers = pools.Count(F::kTimers);
  ASSERT_GE(timers, 5);
  ASSERT_GE(pools.Count(F::kShift), 2);
  DeleteBlocks({"B001"});
  EXPECT_FALSE(pools.IsUsed(F::kTimers, 3));
  EXPECT_FALSE(pools.IsUsed(F::kTimers, 4));
  EXPECT_TRUE(pools.IsUsed(F::kTimers, 5));
  DeleteBlocks({"B002"});
  // Numbers 3, 4 and 5 are back and the -1 added nothing, so the free count equals the pool's
  // size.
  EXPECT_EQ(pools.FreeCount(F::kTimers), timers);
  // A shift block frees its own number, not the pool's first.
  DeleteBlocks({"S02"});
  EXPECT_TRUE(pools.IsUsed(F::kShift, 1));
  EXPECT_FALSE(pools.IsUsed(F::kShift, 2));
  // A PWM in mode 2 gives back its one number; the other PWM keeps its own.
  const int pwmFree = pools.FreeCount(F::kPwm);
  DeleteBlocks({"P01"});
  EXPECT_EQ(pools.FreeCount(F::kPwm), pwmFree + 1);
  EXPECT_TRUE(pools.IsUsed(F::kPwm, 2));
  // What is left matches a rebuild from the blocks.
  const CSymbolTable after = pools;
  // The copy had to be taken before this call, which renews the program's own table. A number lost
  // while deleting shows up as a difference in the free counts.
  prog->RebuildNumberPools();
  for (const int family : {F::kTimers, F::kShift, F::kPwm}) {
    EXPECT_EQ(after.FreeCount(family), prog->m_pSymbolTable->FreeCount(family)) << family;
  }
}

TEST_F(FbdEditControllerTest, testDeletingAHighSpeedCounterGivesBackItsOwnUnits) {
  dynamic_cast<CCounter&>(Add(21, "B001", {0, 0})).m_nMode = 9;
  dynamic_cast<CCounter&>(Add(21, "B002", {0, 200})).m_nMode = 6;
  dynamic_cast<CCounter&>(Add(21, "B003", {0, 400})).m_nMode = 0;
  prog->RebuildNumberPools();
  // Mode 9 takes two units, mode 6 one and mode 0 none: 2 + 1 + 0 = 3. Deleting B001 therefore
  // leaves 1, and deleting B003 changes nothing.
  ASSERT_EQ(prog->m_nHighSpeedCounters, 3);  // the model's measure: one per 1 kHz input a counter takes
  DeleteBlocks({"B001"});
  EXPECT_EQ(prog->m_nHighSpeedCounters, 1);  // not zeroed: the mode-6 counter keeps its unit
  DeleteBlocks({"B003"});
  EXPECT_EQ(prog->m_nHighSpeedCounters, 1);
  DeleteBlocks({"B002"});
  EXPECT_EQ(prog->m_nHighSpeedCounters, 0);
}

// --- HMI references -------------------------------------------------------------

class FbdHmiFixTest : public FbdEditControllerTest {
protected:
  // The text is four lines of 16 bytes without terminators, blank to begin with. The reference is
  // to a block in the program, so a test must not delete H01 and then use it.
  FbdHmiFixTest() : hmi(dynamic_cast<CHMI&>(Add(10, "H01", {0, 600}))) { hmi.m_szText.fill(' '); }
  void Line(int line, std::initializer_list<int> bytes, int at = 0) {
    int k = line * 16 + at;
    for (const int b : bytes) hmi.m_szText[static_cast<std::size_t>(k++)] = static_cast<char>(b);
  }
  std::string Text(int line) const { return std::string(hmi.m_szText.data() + line * 16, 16); }
  CTimer& Timer(const std::string& name, int number, int mode) {
    auto& t = dynamic_cast<CTimer&>(Add(20, name, {200, 0}));
    t.m_nTimerNo = number;
    t.m_nMode = mode;
    return t;
  }
  CHMI& hmi;
};

TEST_F(FbdHmiFixTest, testAWholeLineTimerItemLivesWhileItsTimerDoes) {
  Timer("B001", 3, 7);  // mode 7 never matches, even placed first
  Timer("B002", 3, 0);
  Line(0, {240, 'T', '0', '3', ' ', '0'});
  Line(1, {'x', 242, 'T', '0', '3', ' ', 'y'});
  edit->FixHmiReferences(1);
  EXPECT_EQ(static_cast<unsigned char>(Text(0)[0]), 240);
  EXPECT_EQ(static_cast<unsigned char>(Text(1)[1]), 242);
  // Deleting repairs the text without a call to FixHmiReferences(). B001 has number 3 too, but in
  // mode 7 it does not count, so both items lose their timer. The 240 item blanks its whole line;
  // the 242 field blanks bytes 1 to 5 and keeps the x and y around it.
  DeleteBlocks({"B002"});
  EXPECT_EQ(Text(0), std::string(16, ' '));
  EXPECT_EQ(Text(1), "x     y" + std::string(9, ' '));
}

TEST_F(FbdHmiFixTest, testComparatorFieldsAndOperandItems) {
  auto& g = dynamic_cast<CAnalogCompare&>(Add(23, "B001", {200, 0}));
  g.m_nCompareNo = 2;
  g.m_nMode = 7;
  Add(2, "I05", {0, 0});
  Line(0, {242, 'G', '0', '2', 'a', 'b'});
  Line(1, {241, 'I', '0', '5'});
  Line(2, {241, 'X', '0', '5'});  // no X05: blanked
  edit->FixHmiReferences(1);
  EXPECT_EQ(Text(0).substr(0, 6), std::string("\xF2G02ab"));
  EXPECT_EQ(static_cast<unsigned char>(Text(1)[0]), 241);
  EXPECT_EQ(Text(2), std::string(16, ' '));
  // B001 still exists with number 2, but in mode 5 it no longer matches, so the field's six bytes
  // go: the marker, G02 and the two after it.
  g.m_nMode = 5;
  edit->FixHmiReferences(1);
  EXPECT_EQ(Text(0).substr(0, 6), std::string(6, ' '));
}

TEST_F(FbdHmiFixTest, testAFieldAtThePagesEndIsBlankedInsideThePage) {
  Line(3, {242, 'T', '0'}, 13);  // the field runs past byte 63
  const CItemBase& next = *prog->m_Blocks.At(0);
  edit->FixHmiReferences(1);
  EXPECT_EQ(Text(3), std::string(16, ' '));
  EXPECT_EQ(&next, &hmi);  // nothing beyond the page was touched
  // An RTC item on line 2 that lost its clock blanks line 3 and stops at the page end.
  Line(2, {240, 'R', '0', '1'});
  // No reference names this z, so it disappears only if the item above blanks its second line as
  // well.
  Line(3, {'z'});
  edit->FixHmiReferences(1);
  EXPECT_EQ(Text(2), std::string(16, ' '));
  EXPECT_EQ(Text(3), std::string(16, ' '));
}

}  // namespace
}  // namespace qm::tests
