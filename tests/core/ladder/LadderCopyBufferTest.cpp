/*
 * Exercises the copy buffer without the controller: Fill copies a range of display rows out of a
 * program, and Paste writes them through LadderRowEdits, possibly into the other contact layout.
 * Lines are widened from three contacts to five and narrowed back, and narrowing succeeds only
 * when the last two contact cells of a line can be dropped. A buffer is filled before its program
 * changes layout, because the change blanks the grid it was copied from.
 */
#include "LadderEditFixture.h"
#include <support/TestPaths.h>

#include <core/ladder/LadderCopyBuffer.h>
#include <core/ladder/LadderRowEdits.h>

namespace qm::tests {
namespace {

class LadderCopyBufferTest : public LadderEditFixture {
protected:
  LadderCopyBuffer buffer;
};

TEST_F(LadderCopyBufferTest, HoldsRowsWithTheirCommentsAndLineWidth) {
  PutContact(2, 0, ContactCell('I', 1, false, '-'));
  PutCoil(3, CoilCell(CoilPrefix::Normal, 'Q', 2));
  AddComment(3, "between");  // rows 2 line 2, 3 comment, 4 line 3
  buffer.Fill(*prog, 2, 4);
  EXPECT_EQ(buffer.Rows(), 3);
  EXPECT_EQ(buffer.Lines(), 2);
  EXPECT_EQ(buffer.BytesPerLine(), 16);
  // Kinds and comments are indexed by copied row, so the comment from row 3 has index 1. The
  // copied grid holds program lines only.
  EXPECT_EQ(buffer.m_CopyLineKinds, (std::vector<std::uint8_t>{kRowProgram, kRowComment, kRowProgram}));
  EXPECT_STREQ(buffer.m_CopyComments[1][0].data(), "between");
  EXPECT_EQ(std::string(buffer.m_CopyGrid.begin(), buffer.m_CopyGrid.begin() + 4), "I01-");
  // The second copied line starts at byte 16 and its coil at byte 28. Byte 28 is the coil's
  // prefix, so the letter is at 29.
  EXPECT_EQ(std::string(buffer.m_CopyGrid.begin() + 29, buffer.m_CopyGrid.begin() + 30), "Q");
}

TEST_F(LadderCopyBufferTest, PastesIntoTheOtherLayoutByConvertingTheLines) {
  // A rung I01 - X02 - M03 -> Q01 and a branch with a link up at column 5.
  PutContact(0, 0, ContactCell('I', 1, false, '-'));
  PutContact(0, 1, ContactCell('X', 2, false, '-'));
  PutContact(0, 2, ContactCell('M', 3, false, 3));
  PutCoil(0, CoilCell(CoilPrefix::Normal, 'Q', 1));
  PutContact(1, 0, ContactCell('I', 4, false, '-'));
  PutContact(1, 1, LadderCell{'-', '-', '-', '-'});
  PutContact(1, 2, LadderCell{'-', '-', '-', 13});
  prog->m_linkArea[16 + 8 + 2] = 3;
  buffer.Fill(*prog, 0, 1);

  UseFiveContact();
  LadderRowEdits edits(*prog, &host.extras);
  ASSERT_EQ(buffer.Paste(edits, 0), PasteStatus::Pasted);
  EXPECT_EQ(Cell(0, 0) + Cell(0, 1) + Cell(0, 2), std::string("I01-X02-M03\x03", 12));
  EXPECT_EQ(Cell(0, 3) + Cell(0, 4), "--------") << "the rung still reaches its coil";
  EXPECT_EQ(CoilText(0), CoilText(0).substr(0, 1) + "Q01");
  EXPECT_EQ(Cell(1, 2), std::string("---\x0d", 4)) << "the link column between cell 2 and 3 is kept";
  EXPECT_EQ(LinkUp(1, 2), 3);
  EXPECT_EQ(Cell(1, 3).substr(0, 3), "   ") << "no coil: the branch ends at its link";
  // The pasted lines take the place of blank ones, so the row total does not grow.
  EXPECT_EQ(prog->m_rowsInUse, 400);

  // And back: the 5-contact lines narrow again to what was copied.
  LadderCopyBuffer wide;
  wide.Fill(*prog, 0, 1);
  // The buffer keeps its own copy, so the grid can be blanked now. SetupDimensions has to run
  // first, because BlankLine works with the new line width.
  prog->m_bFiveContact = 0;
  prog->SetupDimensions();
  for (int line = 0; line < prog->m_lineCount; ++line) BlankLine(line);
  prog->m_rowsInUse = prog->m_lineCount;
  LadderRowEdits narrow(*prog, &host.extras);
  ASSERT_EQ(wide.Paste(narrow, 0), PasteStatus::Pasted);
  EXPECT_EQ(Cell(0, 0) + Cell(0, 1) + Cell(0, 2) + CoilText(0).substr(1),
            std::string("I01-X02-M03\x03Q01", 15));
  EXPECT_EQ(LinkUp(1, 2), 3);
}

TEST_F(LadderCopyBufferTest, RefusesALineThatCannotLoseItsLastCells) {
  UseFiveContact();
  const struct {
    const char* what;
    LadderCell cell3;
    LadderCell cell4;
    bool coil;
    PasteStatus status;
  } cases[] = {
      {"an element in cell 3", ContactCell('T', 1, false, '-'), {'-', '-', '-', '-'}, true, PasteStatus::OtherLayout},
      {"a link at column 7", {'-', '-', '-', 3}, {'-', '-', '-', '-'}, true, PasteStatus::OtherLayout},
      {"a gap before the coil", {' ', ' ', ' ', 0}, {'-', '-', '-', '-'}, true, PasteStatus::OtherLayout},
      {"lines before the coil", {'-', '-', '-', '-'}, {'-', '-', '-', '-'}, true, PasteStatus::Pasted},
      {"an open end without coil", {' ', ' ', ' ', 0}, {' ', ' ', ' ', 0}, false, PasteStatus::Pasted},
  };
  for (const auto& c : cases) {
    UseFiveContact();
    PutContact(5, 0, ContactCell('I', 1, false, '-'));
    PutContact(5, 3, c.cell3);
    PutContact(5, 4, c.cell4);
    if (c.coil) PutCoil(5, CoilCell(CoilPrefix::Normal, 'Q', 1));
    LadderCopyBuffer wide;
    wide.Fill(*prog, 5, 5);

    auto narrow = std::make_unique<CLADProgram>(::qm::tests::ShippedCatalogueDir());
    const auto before = narrow->m_grid;
    LadderRowEdits edits(*narrow, nullptr);
    EXPECT_EQ(wide.Paste(edits, 0), c.status) << c.what;
    // A refused paste must leave the target grid exactly as it was, with no part of the line
    // written.
    if (c.status != PasteStatus::Pasted) {
      EXPECT_EQ(narrow->m_grid, before) << c.what;
    }
  }
}

}  // namespace
}  // namespace qm::tests
