/*
 * Converts a ladder program between four cells a line (three contacts and a coil) and six cells a
 * line, and checks what moves, what is dropped and when the conversion refuses. The fixture builds
 * a program in the 3-contact layout with two comment rows, so that display rows and program lines
 * don't coincide. A conversion works on the program in place, and after a refusal the tests go on
 * with the same program. Each test runs for both generations and takes its line numbers from
 * m_lineCount.
 */
#include <core/model/ContactLayoutConversion.h>
#include <support/TestPaths.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qm::tests {
namespace {

const std::string kContactLayoutConversionCatalogue = ::qm::tests::ShippedCatalogueDir();

class ContactLayoutConversionTest : public ::testing::TestWithParam<int> {
protected:
  ContactLayoutConversionTest() {
    g_pFontFile = nullptr;
    p = std::make_unique<CLADProgram>(kContactLayoutConversionCatalogue);
    // The generation is set before SetupDimensions and m_lineCount is read after it, so that the
    // row count below fits the generation under test.
    p->m_nGeneration = GetParam();
    p->SetupDimensions();
    p->m_rowsInUse = p->m_lineCount + 2;  // two comment rows
    p->m_rowKind[0] = kRowComment;
    p->m_rowKind[3] = kRowComment;
  }
  // LineOffset is asked at each call and not remembered, because the same line starts at another
  // byte once the layout has changed.
  void Put(int line, int cell, const LadderCell& bytes) {
    std::copy(bytes.begin(), bytes.end(), p->m_grid.begin() + p->LineOffset(line) + cell * kCellBytes);
  }
  // Only three bytes are returned. For a contact that is the letter and both digits; for a coil it
  // is the prefix, the letter and the first digit, so the coil Q03 shows as its prefix followed by
  // Q0.
  std::string Cell(int line, int cell) const {
    const auto at = p->m_grid.begin() + p->LineOffset(line) + cell * kCellBytes;
    return std::string(at, at + 3);
  }
  std::unique_ptr<CLADProgram> p;
};

TEST_P(ContactLayoutConversionTest, testThreeToFiveAndBackKeepsEveryElement) {
  // Six cells need the room of one and a half four-cell lines, so two thirds of the lines remain:
  // 600 become 400.
  const int kept = p->m_lineCount * 4 / 6;
  // The first line, one in the middle and the last line that still fits. The remainder by 15 keeps
  // the contact numbers between 1 and 15.
  for (const int line : {0, 5, kept - 1}) {
    Put(line, 0, ContactCell('I', 1 + line % 15, false, kConnectorNext));
    Put(line, 2, ContactCell('m', 2, true, kConnectorNext));
    Put(line, 3, CoilCell(CoilPrefix::Set, 'Q', 3));
  }
  p->m_linkArea[static_cast<std::size_t>(p->LineOffset(6) + 4 + 2)] = 3;  // a link into column 2 of line 6
  // Copies from before the conversion, since it rewrites both arrays in place. They go on the heap
  // because of their size.
  const auto before = std::make_unique<std::array<std::uint8_t, kGridBytes>>(p->m_grid);
  const auto linkBefore = std::make_unique<std::array<std::uint8_t, kGridBytes>>(p->m_linkArea);
  // Any history will do here; it only has to differ from the values expected after the conversion.
  p->m_undoCount = 2;
  p->m_redoCount = 1;

  ASSERT_EQ(ContactLayoutConversion::ToFiveContact(*p), ContactLayoutConversion::Result::kConverted);
  EXPECT_EQ(p->m_bFiveContact, 1);
  EXPECT_EQ(p->m_lineCount, kept);
  EXPECT_EQ(p->m_rowsInUse, kept + 2);
  // The conversion drops the undo history: an undo count of -1 and a redo count of 0 stand for
  // none.
  EXPECT_EQ(p->m_undoCount, -1);
  EXPECT_EQ(p->m_redoCount, 0);
  EXPECT_EQ(Cell(kept - 1, 0).substr(0, 1), "I");
  // The coil moved from cell 3 to cell 5, the last of the six, while the contacts stayed in their
  // columns.
  EXPECT_EQ(Cell(kept - 1, 5).substr(1), "Q0");
  // The rung still reaches its coil through the two new cells.
  EXPECT_EQ(Cell(5, 3), "---");
  EXPECT_EQ(Cell(5, 4), "---");
  EXPECT_EQ(Cell(7, 3), "   ");  // no coil, no line
  EXPECT_EQ(p->m_linkArea[static_cast<std::size_t>(p->LineOffset(6) + 4 + 2)], 3);

  ASSERT_EQ(ContactLayoutConversion::ToThreeContact(*p), ContactLayoutConversion::Result::kConverted);
  EXPECT_EQ(p->m_bFiveContact, 0);
  // The line count grows back, 400 * 6 / 4 = 600, and the two comment rows are added again.
  EXPECT_EQ(p->m_rowsInUse, kept * 6 / 4 + 2);
  // Only the lines that took part in both conversions are compared, counted in bytes of the
  // 3-contact layout.
  const std::size_t bytes = static_cast<std::size_t>(kept * kBytesPerLine3);
  EXPECT_TRUE(std::equal(before->begin(), before->begin() + static_cast<std::ptrdiff_t>(bytes), p->m_grid.begin()));
  EXPECT_TRUE(std::equal(linkBefore->begin(), linkBefore->begin() + static_cast<std::ptrdiff_t>(bytes),
                         p->m_linkArea.begin()));
}

TEST_P(ContactLayoutConversionTest, testALineBeyondTheFiveContactCountRefusesWhateverTheCommentRows) {
  // The last line, 599 of 0 to 599 for instance, is beyond the two thirds that the 5-contact
  // layout holds.
  const int last = p->m_lineCount - 1;  // with comment rows above, the display row of this line differs
  Put(last, 0, ContactCell('I', 1, false));
  EXPECT_FALSE(ContactLayoutConversion::CanConvertToFive(*p));
  EXPECT_EQ(ContactLayoutConversion::ToFiveContact(*p), ContactLayoutConversion::Result::kRefused);
  EXPECT_EQ(p->m_bFiveContact, 0);
  EXPECT_EQ(Cell(last, 0).substr(0, 1), "I");
  EXPECT_EQ(ContactLayoutConversion::ToThreeContact(*p), ContactLayoutConversion::Result::kNotApplicable);
}

TEST_P(ContactLayoutConversionTest, testFiveToThreeNeedsEmptyOrLineCellsAndNoLinksInTheDroppedColumns) {
  ASSERT_EQ(ContactLayoutConversion::ToFiveContact(*p), ContactLayoutConversion::Result::kConverted);
  // Cells 3 and 4 are the ones that a line loses on the way back. A contact there would be lost,
  // so the conversion refuses, while a plain line can go.
  Put(2, 3, ContactCell('X', 1, false));
  EXPECT_EQ(ContactLayoutConversion::ToThreeContact(*p), ContactLayoutConversion::Result::kRefused);
  Put(2, 3, LadderCell{'-', '-', '-', '-'});
  p->m_linkArea[static_cast<std::size_t>(p->LineOffset(3) + 16 + 2)] = 3;  // a link into column 5
  EXPECT_EQ(ContactLayoutConversion::ToThreeContact(*p), ContactLayoutConversion::Result::kRefused);
  // The refusal left the link in place, so it has to be removed before the conversion can succeed.
  p->m_linkArea[static_cast<std::size_t>(p->LineOffset(3) + 16 + 2)] = 0;
  CursorMarks marks{};
  // The mark belongs to the coil's side of the line and has to follow it to the left: index 9
  // becomes 6, and the old place is cleared.
  marks[4][9] = 1;
  ASSERT_EQ(ContactLayoutConversion::ToThreeContact(*p, &marks), ContactLayoutConversion::Result::kConverted);
  EXPECT_EQ(marks[4][6], 1);
  EXPECT_EQ(marks[4][9], 0);
}

TEST_P(ContactLayoutConversionTest, testThreeContactsNeedRowsForTheLinesTheyGainBesideTheComments) {
  ASSERT_EQ(ContactLayoutConversion::ToFiveContact(*p), ContactLayoutConversion::Result::kConverted);
  // Comment rows after the lines up to the display row limit: the lines the
  // 3-contact layout gains have no rows left.
  while (p->m_rowsInUse < p->m_lineLimit) p->m_rowKind[static_cast<std::size_t>(p->m_rowsInUse++)] = kRowComment;
  const int rows = p->m_rowsInUse;
  EXPECT_EQ(ContactLayoutConversion::ToThreeContact(*p), ContactLayoutConversion::Result::kRefused);
  EXPECT_EQ(p->m_bFiveContact, 1);
  EXPECT_EQ(p->m_rowsInUse, rows);
  // With room for them, every comment row stays.
  const int gained = p->m_lineCount / 2;
  // The lines grow by half, for example from 400 to 600, so exactly that many rows are freed. The
  // rows given up also lose their comment kind, and the comments are counted only after that.
  p->m_rowsInUse -= gained;
  std::fill_n(p->m_rowKind.begin() + p->m_rowsInUse, gained, kRowProgram);
  const int comments = p->CommentRowCount();
  ASSERT_EQ(ContactLayoutConversion::ToThreeContact(*p), ContactLayoutConversion::Result::kConverted);
  EXPECT_EQ(p->CommentRowCount(), comments);
  EXPECT_EQ(p->m_rowsInUse, p->m_lineLimit);
}

// The parameter is the value put into m_nGeneration; the lambda turns it into the readable end of
// the test name.
INSTANTIATE_TEST_SUITE_P(Generations, ContactLayoutConversionTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Current" : "Previous"; });

}  // namespace
}  // namespace qm::tests
