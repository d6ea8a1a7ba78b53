/*
 * Tests the edits of ladder rows and lines: vertical links, horizontal lines, inserting, deleting
 * and clearing comments. Two numberings run side by side: display rows count comment rows, while
 * program lines index the grid and skip them. Each edit changes the fixture's program and extras
 * in place, and the tests read the result back from there. Links tie neighbouring lines together,
 * so removing or moving a line must also put right the connectors next to it.
 */
#include "LadderEditFixture.h"

#include <core/ladder/LadderRowEdits.h>
#include <core/model/LinkDigits.h>

namespace qm::tests {
namespace {

class LadderRowEditsTest : public LadderEditFixture {
protected:
  // The editor works on the fixture's own program, so cells placed after it is made are seen by
  // its later calls.
  LadderRowEdits Edits() { return LadderRowEdits(*prog, &host.extras); }
  /// Connector byte offset of a link column (1, 3, 5 ..) of a program line.
  int LinkAt(int line, int column) const { return line * Bpl() + (column + 1) / 2 * 4 - 1; }
};

TEST_F(LadderRowEditsTest, VerticalLinkSequences) {
  struct Click {
    int line;
    int column;
  };
  // A click joins the clicked line to the one above. In the expected connectors 3 stands on a line
  // joined only downwards, 13 on one joined only upwards, and 5 on one joined both ways. The link
  // mark sits on the lower line of each join.
  const struct {
    const char* what;
    std::vector<Click> clicks;
    std::vector<int> connectors;  // column 1 of lines 2..6
    std::vector<int> linksUp;     // link marks of lines 2..6
  } cases[] = {
      {"one segment", {{4, 1}}, {0, 3, 13, 0, 0}, {0, 0, 3, 0, 0}},
      {"the same link twice", {{5, 1}, {5, 1}}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {"a chain of two", {{4, 1}, {5, 1}}, {0, 3, 5, 13, 0}, {0, 0, 3, 3, 0}},
      {"the chain built from below", {{5, 1}, {4, 1}}, {0, 3, 5, 13, 0}, {0, 0, 3, 3, 0}},
      {"the middle of a chain removed", {{4, 1}, {5, 1}, {6, 1}, {5, 1}}, {0, 3, 13, 3, 13},
       {0, 0, 3, 0, 3}},
  };
  for (const auto& c : cases) {
    // All cases share one grid, so links left by the case before must be wiped first.
    for (int line = 0; line < 8; ++line) BlankLine(line);
    LadderRowEdits edits = Edits();
    for (const Click& click : c.clicks) ASSERT_TRUE(edits.ToggleVerticalLink(LinkAt(click.line, click.column)));
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Connector(2 + i, 0), c.connectors[static_cast<std::size_t>(i)]) << c.what << " line " << 2 + i;
      EXPECT_EQ(LinkUp(2 + i, 0), c.linksUp[static_cast<std::size_t>(i)]) << c.what << " line " << 2 + i;
    }
  }
}

TEST_F(LadderRowEditsTest, ALinkNeedsALineAboveAndAConnector) {
  LadderRowEdits edits = Edits();
  // A refused toggle must leave the grid untouched as well as return false.
  const auto before = Grid();
  EXPECT_FALSE(edits.ToggleVerticalLink(LinkAt(0, 1))) << "first line";
  EXPECT_FALSE(edits.ToggleVerticalLink(2 * Bpl() + 12)) << "the coil has no link column";
  EXPECT_FALSE(edits.ToggleVerticalLink(-1));
  EXPECT_EQ(Grid(), before);
}

TEST_F(LadderRowEditsTest, ALinkKeepsTheJoinsOfOccupiedCells) {
  PutContact(3, 0, ContactCell('I', 1, false, '-'));
  PutContact(4, 0, ContactCell('I', 2, false, '-'));
  LadderRowEdits edits = Edits();
  edits.ToggleVerticalLink(LinkAt(4, 1));
  // The second toggle removes the link. Between blank cells the connectors then return to 0, but
  // here the cells are occupied and must get their '-' back.
  edits.ToggleVerticalLink(LinkAt(4, 1));
  EXPECT_EQ(Connector(3, 0), '-');
  EXPECT_EQ(Connector(4, 0), '-');
}

TEST_F(LadderRowEditsTest, HorizontalLineKeepsALinkConnector) {
  LadderRowEdits edits = Edits();
  ASSERT_TRUE(edits.PlaceHorizontalLine(3 * Bpl() + 4));
  EXPECT_EQ(Cell(3, 1), "----");
  // Line 0 with a link down to line 1 keeps it under a horizontal line.
  edits.ToggleVerticalLink(LinkAt(1, 1));
  ASSERT_TRUE(edits.PlaceHorizontalLine(0));
  EXPECT_EQ(Cell(0, 0), std::string("---\x03", 4));
  EXPECT_FALSE(edits.PlaceHorizontalLine(Bpl() - 4)) << "the coil cell";
}

TEST_F(LadderRowEditsTest, DeletingALineLeavesTheConnectorsOfOtherLinesAlone) {
  for (int line = 0; line < 8; ++line) BlankLine(line);
  PutContact(0, 0, ContactCell('I', 1, false, '-'));
  PutContact(0, 1, ContactCell('I', 2, false, '-'));
  LadderRowEdits edits = Edits();
  edits.ToggleVerticalLink(LinkAt(1, 3));  // line 0 joins line 1 at column 3
  PutContact(3, 0, ContactCell('X', 1, false, '-'));
  edits.ToggleVerticalLink(LinkAt(4, 1));  // line 3 joins line 4 at column 1
  edits.ToggleVerticalLink(LinkAt(6, 1));  // line 5 joins line 6 at column 1
  const std::string line0 = Cell(0, 0) + Cell(0, 1) + Cell(0, 2);

  ASSERT_TRUE(edits.DeleteProgramRow(4));
  EXPECT_EQ(Cell(0, 0) + Cell(0, 1) + Cell(0, 2), line0) << "line 0 keeps its joins and its link down";
  EXPECT_EQ(LinkUp(1, 1), kLinkUp);
  EXPECT_EQ(Connector(3, 0), '-') << "the link into the deleted line went with it";
  EXPECT_EQ(Connector(4, 0), kConnectorDown) << "old line 5 moved up with its link down";
  EXPECT_EQ(LinkUp(5, 0), kLinkUp);
  EXPECT_EQ(prog->m_rowsInUse, 600);

  ASSERT_TRUE(edits.DeleteProgramRow(0));
  EXPECT_EQ(Connector(0, 1), 0) << "the new first line has no link up";
  EXPECT_EQ(LinkUp(0, 1), 0);
}

TEST_F(LadderRowEditsTest, RowsMoveWithTheirCommentsAndFlags) {
  AddComment(2, "two");
  PutContact(5, 0, ContactCell('M', 5, false));  // display row 6
  host.extras.m_anPinned[6] = 1;
  LadderRowEdits edits = Edits();
  ASSERT_TRUE(edits.DeleteCommentRow(2));
  EXPECT_EQ(prog->m_rowsInUse, 600);
  EXPECT_EQ(prog->m_commentLineCount, 0);
  EXPECT_EQ(host.extras.m_anPinned[5], 1) << "the pin stays with its line";
  EXPECT_FALSE(edits.DeleteCommentRow(2)) << "no longer a comment row";

  CommentRow texts{};
  std::strcpy(texts[0].data(), "seven");
  const auto grid = Grid();
  ASSERT_TRUE(edits.InsertCommentRow(7, texts));
  EXPECT_EQ(Grid(), grid) << "a comment row takes no program line";
  EXPECT_EQ(prog->m_rowKind[7], kRowComment);
  EXPECT_STREQ(prog->m_commentText[7][0].data(), "seven");
  EXPECT_EQ(prog->m_rowsInUse, 601);
  EXPECT_EQ(prog->m_commentLineCount, 1);
  EXPECT_EQ(edits.ProgramLineOfRow(8), 7);
}

TEST_F(LadderRowEditsTest, InsertNeedsAFreeLastLine) {
  PutContact(2, 0, ContactCell('I', 1, false));
  LadderRowEdits edits = Edits();
  ASSERT_TRUE(edits.InsertLine(2));
  EXPECT_EQ(Cell(3, 0).substr(0, 3), "I01");
  EXPECT_EQ(Cell(2, 0).substr(0, 3), "   ");
  ASSERT_TRUE(edits.InsertLineAfter(3));
  EXPECT_EQ(Cell(3, 0).substr(0, 3), "I01");
  EXPECT_EQ(Cell(4, 0).substr(0, 3), "   ");

  // Inserting pushes the lines below down by one, so an occupied last line would be lost. Both
  // calls must refuse and change nothing.
  PutCoil(prog->m_lineCount - 1, CoilCell(CoilPrefix::Normal, 'Q', 1));
  const auto grid = Grid();
  EXPECT_FALSE(edits.InsertLine(0));
  EXPECT_FALSE(edits.InsertLineAfter(0));
  EXPECT_EQ(Grid(), grid);
}

TEST_F(LadderRowEditsTest, RemovingRowsCountsTheirLines) {
  UsePreviousGeneration();
  for (int line = 0; line < 300; ++line) PutContact(line, 0, ContactCell('M', line % 200, false));
  AddComment(4, "c");  // rows: 0..3 lines 0..3, 4 comment, 5.. lines 4..
  LadderRowEdits edits = Edits();
  const RemovedRows removed = edits.RemoveRows(3, 5);
  EXPECT_EQ(removed.rows, 3);
  EXPECT_EQ(removed.lines, 2);
  EXPECT_EQ(prog->m_rowsInUse, 300);
  EXPECT_EQ(Cell(3, 0).substr(0, 3), ContactCellText('M', 5));
  EXPECT_EQ(Cell(297, 0).substr(0, 3), ContactCellText('M', 299 % 200));
  // The two freed lines come back blank at the end, which keeps the line total at 300. The
  // explicit length 4 takes in the zero connector byte.
  EXPECT_EQ(Cell(298, 0), std::string("   \0", 4));
  EXPECT_EQ(Cell(299, 0), std::string("   \0", 4));
}

TEST_F(LadderRowEditsTest, ClearingCommentsClosesTheProgramRowsUp) {
  AddComment(2, "two");
  AddComment(5, "five");  // rows: 0, 1 lines, 2 comment, 3, 4 lines 2, 3, 5 comment, 6.. lines 4..
  host.extras.m_anPinned[6] = 1;  // line 4
  const auto grid = Grid();
  LadderRowEdits edits = Edits();
  ASSERT_TRUE(edits.ClearComments());
  EXPECT_EQ(prog->m_rowsInUse, prog->m_lineCount);
  EXPECT_EQ(prog->m_commentLineCount, 0);
  EXPECT_EQ(Grid(), grid) << "no program line changes";
  // These eight rows take in both former comment rows, 2 and 5, whose kind and text must be reset.
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(prog->m_rowKind[static_cast<std::size_t>(row)], kRowProgram) << row;
    EXPECT_EQ(prog->m_commentText[static_cast<std::size_t>(row)][0][0], '\0') << row;
  }
  EXPECT_EQ(host.extras.m_anPinned[4], 1) << "the pin stays with its line";
  EXPECT_EQ(host.extras.m_anPinned[6], 0);
  EXPECT_FALSE(edits.ClearComments()) << "nothing left to clear";
}

}  // namespace
}  // namespace qm::tests
