// The FBD view's right-click selection, its context menus' rules and the
// view's copy, cut and paste at the right-click point.
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdCopyBuffer.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CSymbolTable.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>

#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using P = FbdCommandPolicy;

// Keeps the messages in a list, so that a test can check both their text and how many there were.
class MessageHost final : public FbdEditHost {
public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

// Sets up one input, one timer and one output as blocks 0, 1 and 2, a link between the first two,
// and a note. The tests select blocks by these indexes and click at these positions, so the order
// and places of the blocks matter.
class FbdContextMenuTest : public ::testing::Test {
protected:
  FbdContextMenuTest() {
    g_pFontFile = nullptr;
    CModelType model;
    model.m_nInputs = 12;
    model.m_nOutputs = 8;
    model.m_nTimers = 8;
    prog.SetModelType(std::make_unique<CModelType>(model));
    AddFbdBlock(prog, 2, "I01", {100, 100});
    AddFbdBlock(prog, 20, "B001", {300, 100});
    AddFbdBlock(prog, 5, "Q01", {500, 100});
    prog.ConnectPins(FbdPin(prog, "I01", "0", 1), FbdPin(prog, "B001", "1", 0), 1);
    prog.m_Notes.Append(CFBDNote{});
    prog.m_Notes.m_aNotes.back().m_ptPos = {100, 400};
    prog.m_Notes.m_aNotes.back().m_strText = "note";
    prog.m_Notes.m_aNotes.back().m_fZoom = 1.0f;
    prog.m_Notes.m_aNotes.back().m_rcText = Rect(0, 0, 40, 16);
    // Brings the used numbers in line with the blocks added above; the paste test relies on this
    // when the copy of I01 becomes I02.
    prog.RebuildNumberPools();
    // Clears the history so that undo starts out disabled and the setup cannot be undone.
    prog.ResetUndoHistory();
    // The copy buffer is one instance for the whole process, so content from an earlier test would
    // otherwise enable paste here.
    FbdCopyBuffer::Instance().copyHasContent = 0;
  }
  // Zoom 1 and no scroll offset make view points equal to diagram points, on a single page of 1090
  // by 680.
  int RightClick(Point p, bool onlyRight = true) {
    return edit.OnDiagramContextMenu({p, FbdViewGeometry(1.0f, 1, 1, {1090, 680}, {0, 0}), false}, onlyRight);
  }

  CFBDProgram prog{ShippedCatalogueDir()};
  MessageHost host;
  // Declared last because it holds a callback to prog and a reference to host; members are
  // destroyed in reverse order, so both outlive it.
  FbdEditController edit{[this] { return &prog; }, host};
};

TEST_F(FbdContextMenuTest, testTheRightClickSelectsWhatItHitsAndPicksTheMenu) {
  edit.SelectBlock(0);
  edit.SelectBlock(1);
  EXPECT_EQ(RightClick({310, 110}), P::kSelectionMenu);  // on the selection: it stays
  EXPECT_EQ(edit.m_nSelBlocks, 2);
  EXPECT_EQ(RightClick({510, 110}), P::kSelectionMenu);  // an unselected block: only it
  EXPECT_EQ(std::vector<int>(edit.m_dqSelBlocks.begin(), edit.m_dqSelBlocks.end()), std::vector<int>{2});
  EXPECT_EQ(RightClick({105, 405}), P::kSelectionMenu);  // a note
  EXPECT_EQ(edit.m_nSelNotes, 1);
  // A link is not picked by the right button; empty space clears the selection.
  const Point onLink = prog.m_Wires.m_aWires[0].m_aPath.empty() ? Point{200, 130} : prog.m_Wires.m_aWires[0].m_aPath[0];
  // The click point is kept even when nothing is hit, because pasting from the menu uses it later.
  EXPECT_EQ(RightClick(onLink), P::kDiagramMenu);
  EXPECT_EQ(edit.m_bHasSelection, 0);
  EXPECT_EQ(edit.m_ptContext, onLink);
}

TEST_F(FbdContextMenuTest, testNoMenuWithOtherKeysWhileRunningOutsideThePagesOrWithATool) {
  edit.SelectBlock(0);
  EXPECT_EQ(RightClick({510, 110}, false), 0);
  prog.m_bMonitoring = 1;
  EXPECT_EQ(RightClick({510, 110}), 0);
  prog.m_bMonitoring = 0;
  prog.m_bSimulating = 1;
  EXPECT_EQ(RightClick({510, 110}), 0);
  prog.m_bSimulating = 0;
  // x is 1200 on a page 1090 wide. The check after it shows that none of the refused clicks
  // touched the selection.
  EXPECT_EQ(RightClick({1200, 110}), 0);
  EXPECT_EQ(std::vector<int>(edit.m_dqSelBlocks.begin(), edit.m_dqSelBlocks.end()), std::vector<int>{0});
  edit.OnBlockTool(24);
  // With a tool active the right click only drops the tool; a menu would need a second click.
  EXPECT_EQ(RightClick({700, 300}), 0);
  EXPECT_EQ(edit.m_nTool, 0);  // back to the arrow
}

TEST_F(FbdContextMenuTest, testTheDiagramMenusItemsFollowTheBufferHistoryAndSelection) {
  EXPECT_EQ(P::ContextMenu(P::kSelectionMenu).size(), 11u);
  EXPECT_EQ(P::ContextMenu(P::kDiagramMenu).size(), 14u);
  FbdCommandInputs in = edit.CommandInputs();
  for (const int command : {fbdcmd::kPasteHere, fbdcmd::kUndo, fbdcmd::kRedo, fbdcmd::kProperties}) {
    EXPECT_FALSE(P::ContextItemEnabled(P::kDiagramMenu, command, in)) << command;
  }
  EXPECT_TRUE(P::ContextItemEnabled(P::kDiagramMenu, fbdcmd::kSelectAll, in));
  // The same inputs give a different answer by menu: the selection menu offers properties without
  // asking for a selection, the diagram menu does not.
  EXPECT_TRUE(P::ContextItemEnabled(P::kSelectionMenu, fbdcmd::kProperties, in));
  edit.SelectBlock(0);
  edit.OnEditCopy();
  prog.PushUndo();
  in = edit.CommandInputs();
  EXPECT_TRUE(P::ContextItemEnabled(P::kDiagramMenu, fbdcmd::kPasteHere, in));
  EXPECT_TRUE(P::ContextItemEnabled(P::kDiagramMenu, fbdcmd::kUndo, in));
  EXPECT_TRUE(P::ContextItemEnabled(P::kDiagramMenu, fbdcmd::kProperties, in));
}

TEST_F(FbdContextMenuTest, testPasteGoesToTheRightClickAndARefusalPastesNothing) {
  edit.SelectBlock(0);
  edit.SelectBlock(1);
  edit.SelectLink(0);
  edit.OnEditCopy();
  // Has to come after the copy, since a click on empty space clears the selection.
  ASSERT_EQ(RightClick({600, 400}), P::kDiagramMenu);
  ASSERT_TRUE(edit.OnCommand(fbdcmd::kPasteHere));
  ASSERT_EQ(prog.m_Blocks.GetCount(), 5);
  EXPECT_EQ(prog.m_Blocks.At(3)->m_strName, "I02");
  EXPECT_EQ(prog.m_Blocks.At(3)->m_ptPos, (Point{600, 400}));
  // The group keeps its shape: its corner moves from 100, 100 to 600, 400, so the timer at 300,
  // 100 lands 500 to the right and 300 down.
  EXPECT_EQ(prog.m_Blocks.At(4)->m_ptPos, (Point{800, 400}));
  EXPECT_EQ(prog.m_Wires.m_nCount, 2);
  // The selection now holds the pasted items, not the originals.
  EXPECT_EQ(edit.m_nSelBlocks, 2);
  EXPECT_EQ(edit.m_nSelLinks, 1);

  // Three timers when the pool has two free numbers: nothing at all.
  edit.ClearSelection();
  AddFbdBlock(prog, 20, "B010", {100, 500});
  AddFbdBlock(prog, 20, "B011", {200, 500});
  prog.RebuildNumberPools();
  // Blocks 1, 4 and 5 are all timers: the first one, its pasted copy and B010.
  for (const int i : {1, 4, 5}) edit.SelectBlock(i);
  edit.OnEditCopy();
  CSymbolTable& table = *prog.m_pSymbolTable;
  // Takes free numbers until only two are left, one fewer than the paste needs.
  for (int n = 1; n <= table.Count(CSymbolTable::kTimers) && table.FreeCount(CSymbolTable::kTimers) > 2; ++n) {
    if (!table.IsUsed(CSymbolTable::kTimers, n)) table.Take(CSymbolTable::kTimers, n);
  }
  ASSERT_EQ(table.FreeCount(CSymbolTable::kTimers), 2);
  const int blocks = prog.m_Blocks.GetCount();
  RightClick({700, 500});
  edit.OnEditPaste();
  EXPECT_EQ(prog.m_Blocks.GetCount(), blocks);
  // Exactly one message in the whole test also shows that the first paste raised none.
  EXPECT_EQ(host.messages, std::vector<std::string>{LoadString(FbdCopyBuffer::kMsgOverRange)});
}

TEST_F(FbdContextMenuTest, testCutTakesTheSelectionAwayInOneUndoStep) {
  edit.SelectBlock(2);
  edit.OnEditCut();
  EXPECT_EQ(prog.m_Blocks.GetCount(), 2);
  // Cutting gives the output number back, so another block can take it.
  EXPECT_FALSE(prog.m_pSymbolTable->IsUsed(CSymbolTable::kOutputs, 1));
  EXPECT_EQ(FbdCopyBuffer::Instance().copyBlockCount, 1);
  // One call restores the block, so the copy and the removal together may leave only a single step
  // in the history.
  ASSERT_TRUE(prog.Undo());
  EXPECT_EQ(prog.m_Blocks.GetCount(), 3);
}

}  // namespace
}  // namespace qm::tests
