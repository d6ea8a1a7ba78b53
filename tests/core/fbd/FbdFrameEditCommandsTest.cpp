// The FBD frame's edit commands: undo, copy and paste, alignment, notes.
#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdCopyBuffer.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <core/platform/StringTable.h>

#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class FbdFrameEditCommandsRecordingHost final : public FbdFrameCommandHost {
public:
  void SetDocumentModified() override { ++modified; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  // Counts the calls, so a test can show that a command without effect leaves the document
  // unmodified.
  int modified = 0;
  std::vector<std::string> messages;
};

// The commands work on the view, the buffer and the host declared above them, so they must remain
// the last member. The view fetches the program through a lambda, so tests may change the program
// directly between two commands.
class FbdFrameEditCommandsTest : public ::testing::Test {
protected:
  CItemBase& Add(int type, const std::string& name, Point at) { return AddFbdBlock(program, type, name, at); }
  // Place and size are kept apart: the position goes into m_ptPos, while the text rectangle starts
  // at 0, 0 and carries just the width and height.
  void AddNote(Point at, int width, int height) {
    CFBDNote note;
    note.m_ptPos = at;
    note.m_rcText = Rect(0, 0, width, height);
    program.m_Notes.Append(note);
  }
  // Writes the view's selection directly. The list, its count and the general flag belong
  // together; setting only one of them would leave the view in a state that contradicts itself.
  void SelectNote(int i) {
    view.m_dqSelNotes.push_back(i);
    ++view.m_nSelNotes;
    view.m_bHasSelection = 1;
  }
  // An id that Update doesn't answer for falls back to a default FbdCommandUi.
  bool Enabled(int id) { return commands.Update(id).value_or(FbdCommandUi{}).enabled; }
  int UndoDepth() { return FbdUndoDepth(program); }

  CFBDProgram program{ShippedCatalogueDir()};
  FbdEditHost viewHost;
  FbdEditController view{[this] { return &program; }, viewHost};
  FbdCopyBuffer buffer;
  FbdFrameEditCommandsRecordingHost host;
  FbdFrameEditCommands commands{view, buffer, host};
};

// One block is not enough, but a block and a note together make two, so the kinds are counted as
// one selection. A running simulation then disables the command although the selection is
// unchanged.
TEST_F(FbdFrameEditCommandsTest, testAlignmentNeedsTwoSelectedItemsOutsideTheRun) {
  Add(16, "B001", {100, 100});
  AddNote({300, 300}, 40, 20);
  view.SelectBlock(0);
  EXPECT_FALSE(Enabled(fbdframecmd::kAlignTop));
  SelectNote(0);
  EXPECT_TRUE(Enabled(fbdframecmd::kAlignTop));
  program.m_bSimulating = 1;
  EXPECT_FALSE(Enabled(fbdframecmd::kAlignRight));
  EXPECT_FALSE(Enabled(cmd::kPaste));
}

// Bottom and right take the larger coordinate, top and left the smaller one. The result is also
// kept 52 inside the end of the pages: on one page an x of width - 20 becomes width - 52, while
// with two columns the limit lies a page further right and width - 20 stays.
TEST_F(FbdFrameEditCommandsTest, testAlignmentArithmetic) {
  const int width = FbdFrameEditCommands::PageWidth();
  const int height = FbdFrameEditCommands::PageHeight();
  struct Case {
    const char* what;
    int command;
    Point a, b;
    int columns, rows;
    Point expectA, expectB;
  };
  // clang-format off
  const Case cases[] = {
      {"bottom",           fbdframecmd::kAlignBottom, {100, 100}, {300, 400}, 1, 1, {100, 400}, {300, 400}},
      {"top",              fbdframecmd::kAlignTop,    {100, 100}, {300, 400}, 1, 1, {100, 100}, {300, 100}},
      {"left",             fbdframecmd::kAlignLeft,   {500, 100}, {300, 400}, 1, 1, {300, 100}, {300, 400}},
      {"right, one page",  fbdframecmd::kAlignRight,  {100, 100}, {width - 20, 400}, 1, 1, {width - 52, 100}, {width - 52, 400}},
      {"right, two pages", fbdframecmd::kAlignRight,  {100, 100}, {width - 20, 400}, 2, 1, {width - 20, 100}, {width - 20, 400}},
      {"bottom, page end", fbdframecmd::kAlignBottom, {100, 100}, {300, height - 10}, 1, 1, {100, height - 52}, {300, height - 52}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The cases use the same block names, so blocks and pins of the previous case must both be
    // gone before the new ones are added.
    program.m_Blocks = CItemList();
    program.m_Pins.Clear();
    Add(16, "B001", c.a);
    Add(16, "B002", c.b);
    program.m_nPageColumns = c.columns;
    program.m_nPageRows = c.rows;
    view.ClearSelection();
    view.SelectBlock(0);
    view.SelectBlock(1);
    // Comes after the set-up, so the depth of 1 checked below belongs to the alignment alone: two
    // moved blocks make one undo step.
    program.ResetUndoHistory();
    ASSERT_TRUE(commands.Execute(c.command)) << c.what;
    EXPECT_EQ(program.m_Blocks.At(0)->m_ptPos, c.expectA) << c.what;
    EXPECT_EQ(program.m_Blocks.At(1)->m_ptPos, c.expectB) << c.what;
    EXPECT_EQ(UndoDepth(), 1) << c.what;
  }
  // Both already share their top: nothing moves and no undo entry comes.
  program.ResetUndoHistory();
  // The last case has left both blocks at height - 52.
  commands.OnAlignTop();
  EXPECT_EQ(UndoDepth(), 0);
}

// The first round selects notes only, the second a block as well. Clearing removes both notes and
// empties their selection, but the flag has to stay 1 while the block is still selected.
TEST_F(FbdFrameEditCommandsTest, testClearCommentsKeepsTheSelectionFlagOnlyForOtherItems) {
  for (const bool withBlock : {false, true}) {
    program.m_Notes = CFBDNoteList();
    AddNote({10, 10}, 10, 10);
    AddNote({50, 50}, 10, 10);
    view.ClearSelection();
    SelectNote(0);
    SelectNote(1);
    if (withBlock) {
      Add(16, "B001", {100, 100});
      view.SelectBlock(0);
    }
    ASSERT_TRUE(Enabled(fbdframecmd::kClearComments));
    commands.OnClearComments();
    EXPECT_EQ(program.m_Notes.m_nCount, 0);
    EXPECT_TRUE(view.m_dqSelNotes.empty());
    EXPECT_EQ(view.m_bHasSelection, withBlock ? 1 : 0);
  }
  // The block of the second round is still selected here, so a selection without notes does not
  // enable the command.
  EXPECT_FALSE(Enabled(fbdframecmd::kClearComments));
}

// Resetting the history after adding the block leaves nothing to undo or redo, so both ends are
// met at once. The refused calls must neither remove the block nor mark the document as modified.
TEST_F(FbdFrameEditCommandsTest, testUndoAndRedoDoNothingAtTheEndsOfTheHistory) {
  Add(16, "B001", {100, 100});
  program.ResetUndoHistory();
  EXPECT_FALSE(Enabled(cmd::kUndo));
  EXPECT_FALSE(commands.Undo());
  EXPECT_FALSE(commands.Redo());
  EXPECT_EQ(host.modified, 0);
  EXPECT_EQ(program.m_Blocks.GetCount(), 1);
}

TEST_F(FbdFrameEditCommandsTest, testCutCopyAndPasteGoThroughTheBufferAndSelectWhatCame) {
  Add(2, "I01", {100, 100});
  CModelType fourInputs;
  fourInputs.m_nInputs = 4;
  program.SetModelType(std::make_unique<CModelType>(fourInputs));
  // Has to follow both the added block and the new model type, so that the pools fit four inputs
  // and the number already in use.
  program.RebuildNumberPools();
  program.ResetUndoHistory();
  EXPECT_FALSE(Enabled(cmd::kPaste));
  view.SelectBlock(0);
  // The cut fills the buffer and makes one undo step.
  commands.OnEditCut();
  EXPECT_EQ(program.m_Blocks.GetCount(), 0);
  EXPECT_EQ(UndoDepth(), 1);
  ASSERT_TRUE(Enabled(cmd::kPaste));
  commands.OnEditPaste();
  ASSERT_EQ(program.m_Blocks.GetCount(), 1);
  EXPECT_EQ(program.m_Blocks.At(0)->m_strName, "I01");  // the number came back with the cut
  // Pasted 50 to the right of and 50 below the place it was cut from.
  EXPECT_EQ(program.m_Blocks.At(0)->m_ptPos, (Point{150, 150}));
  EXPECT_EQ(view.m_dqSelBlocks, (std::deque<int>{0}));
  // A full pool refuses the paste with its message.
  program.m_pSymbolTable = std::make_unique<CSymbolTable>(CSymbolTable::Counts{});
  // The buffer still holds the block after the first paste, so the same command can be repeated.
  // With no input number left it must add nothing and show one message.
  commands.OnEditPaste();
  EXPECT_EQ(program.m_Blocks.GetCount(), 1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], LoadString(FbdCopyBuffer::kMsgOverRange));
}

}  // namespace
}  // namespace qm::tests
