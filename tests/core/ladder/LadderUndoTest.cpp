/*
 * Checks LadderUndo as a history of states that belongs to one program. Push is called after an
 * edit and records the result, so the first Push is only the base that later steps return to. Undo
 * and Redo then move through the recorded states, returning false when there is nowhere left to
 * go. The view's cursor marks are passed to these calls and travel with the program's state.
 */
#include "LadderEditFixture.h"
#include <support/TestPaths.h>

#include <core/ladder/LadderUndo.h>

namespace qm::tests {
namespace {

class LadderUndoTest : public LadderEditFixture {
protected:
  CursorMarks& Marks() { return view.m_Marks.array(); }
};

TEST_F(LadderUndoTest, DepthAfterOneTwoAndFiveEdits) {
  const struct {
    int edits;
    int undoSteps;
  } cases[] = {{1, 0}, {2, 1}, {3, 2}, {5, 3}};
  for (const auto& c : cases) {
    // A new program for each case starts with a blank grid and an empty history, so steps from the
    // previous case cannot be counted.
    auto p = std::make_unique<CLADProgram>(::qm::tests::ShippedCatalogueDir());
    // Edit i writes the letter of line i.
    const auto letter = [&](int i) { return p->m_grid[static_cast<std::size_t>(16 * i)]; };
    for (int i = 0; i < c.edits; ++i) {
      p->m_grid[static_cast<std::size_t>(16 * i)] = 'A';
      LadderUndo::Push(*p, Marks());
    }
    int steps = 0;
    while (LadderUndo::Undo(*p, Marks())) ++steps;
    // With 5 edits, 3 steps lead back to the state after edit 2: the cell of index 1 still holds
    // its letter and that of index 2 is blank again.
    EXPECT_EQ(steps, c.undoSteps) << c.edits << " edits";
    // Undo reaches back to the state after edit (edits - steps), no further.
    EXPECT_EQ(letter(c.edits - 1 - steps), 'A') << c.edits << " edits";
    EXPECT_EQ(letter(c.edits - steps), ' ') << c.edits << " edits";
    int redone = 0;
    while (LadderUndo::Redo(*p, Marks())) ++redone;
    EXPECT_EQ(redone, c.undoSteps);
    EXPECT_EQ(letter(c.edits - 1), 'A');
  }
}

TEST_F(LadderUndoTest, AnEditAfterUndoEndsRedo) {
  // Nothing is edited between these calls, yet Undo must succeed below: Push records a step even
  // when the program is unchanged.
  for (int i = 0; i < 3; ++i) LadderUndo::Push(*prog, Marks());
  ASSERT_TRUE(LadderUndo::Undo(*prog, Marks()));
  EXPECT_TRUE(LadderUndo::CanRedo(*prog));
  LadderUndo::Push(*prog, Marks());
  EXPECT_FALSE(LadderUndo::CanRedo(*prog));
  EXPECT_FALSE(LadderUndo::Redo(*prog, Marks()));
}

TEST_F(LadderUndoTest, UndoRestoresEverythingAnEditChanges) {
  LadderUndo::Push(*prog, Marks());
  const auto tablesOf = [](CLADProgram& p) {
    return std::vector<std::span<std::uint8_t>>{
        p.m_timerParams.bytes, p.m_counterParams.bytes, p.m_compareParams.bytes, p.m_filterParams.bytes,
        p.m_rtcParams.bytes,   p.m_hmiParams.bytes,     p.m_linkParams.bytes,    p.m_nqParams.bytes,
        p.m_pwmParams.bytes,   p.m_asParams.bytes,      p.m_mdParams.bytes,      p.m_mxParams.bytes,
        p.m_mvParams.bytes,    p.m_cvParams.bytes,      p.m_arParams.bytes,      p.m_pidParams.bytes,
        p.m_shiftParams.bytes, p.m_drParams.bytes,      p.m_muParams.bytes,      p.m_lgParams.bytes};
  };
  std::vector<std::vector<std::uint8_t>> before;
  // The spans look into the live program, so the bytes are copied here before the edit overwrites
  // them.
  for (const auto table : tablesOf(*prog)) before.emplace_back(table.begin(), table.end());
  const auto grid = Grid();
  const auto links = prog->m_linkArea;
  const auto kinds = prog->m_rowKind;

  // One edit that changes all of it: the last byte of every table (beyond
  // what a partial snapshot would keep), the grid, links, kinds, comments.
  for (const auto table : tablesOf(*prog)) table.back() ^= 0x5A;
  PutContact(0, 0, ContactCell('I', 1, false, '-'));
  prog->m_linkArea[Bpl() + 2] = 3;
  AddComment(3, "new");
  prog->m_nZSet = 1;
  view.SetSingleMark({4, 9});
  LadderUndo::Push(*prog, Marks());

  // Moves the mark away from the recorded cell, so that finding {4, 9} at the end proves Redo
  // brought it back.
  view.SetSingleMark({0, 0});
  ASSERT_TRUE(LadderUndo::Undo(*prog, Marks()));
  const auto after = tablesOf(*prog);
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_TRUE(std::equal(after[i].begin(), after[i].end(), before[i].begin())) << "table " << i;
  }
  EXPECT_EQ(Grid(), grid);
  EXPECT_EQ(prog->m_linkArea, links);
  EXPECT_EQ(prog->m_rowKind, kinds);
  // These three are compared with fixed numbers instead of saved values, so they depend on the
  // program the fixture sets up.
  EXPECT_EQ(prog->m_rowsInUse, 600);
  EXPECT_EQ(prog->m_commentLineCount, 0);
  EXPECT_EQ(prog->m_nZSet, 0);

  ASSERT_TRUE(LadderUndo::Redo(*prog, Marks()));
  EXPECT_EQ(prog->m_commentLineCount, 1);
  EXPECT_STREQ(prog->m_commentText[3][0].data(), "new");
  EXPECT_EQ(view.CursorCell(prog->m_rowsInUse), (GridCell{4, 9})) << "the marks of the redone step";
}

}  // namespace
}  // namespace qm::tests
