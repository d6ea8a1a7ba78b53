/*
 * Checks how a ladder program is divided into print pages: ladder pages, then table pages, then
 * four HMI pages. The plan is built from the program, its print options and the block texts
 * collected beforehand, so texts that should count must be built first. It also marks the printed
 * rows that carry a vertical link, and can store its figures in the program's own print fields.
 */
#include <core/print/LadderPrintPlan.h>

#include <support/PrintLadderProgram.h>

#include <core/print/LadderPrintTexts.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using LadderPrintPlanKind = LadderPrintPlan::PageKind;

// With the default texts no table page is counted, and the empty renderer leaves the HMI grid
// blank.
LadderPrintPlan PlanOf(const CLADProgram& p, const LadderPrintTexts& texts = {}) {
  return LadderPrintPlan::Build(p, texts, {});
}

/// Rows in use, each a program line holding a contact.
void UseLines(CLADProgram& p, int rows, int filled) {
  p.m_rowsInUse = rows;
  // Rows from filled up to rows stay empty, which gives a program that ends in blank lines.
  for (int line = 0; line < filled; ++line) PutCell(p, line, 0, ContactCell('I', 1, false));
}

TEST(LadderPrintPlanTest, testRowsAndPages) {
  // A commentRow of -1 means that the program has no comment row. The expected lastRow is the
  // count of rows to print, not an index.
  struct Case {
    const char* name;
    int rows, filled, commentRow;
    bool title;
    int lastRow, ladderPages;
  };
  // clang-format off
  const Case cases[] = {
      {"empty program",              0,  0, -1, true,   0, 0},
      {"50 empty lines at the end", 60, 10, -1, true,  10, 1},
      {"comment row at the end",    11, 10, 10, true,  11, 1},
      {"12 rows",                   12, 12, -1, true,  12, 1},
      {"13 rows",                   13, 13, -1, true,  13, 2},
      {"16 rows without title",     16, 16, -1, false, 16, 1},
      {"17 rows without title",     17, 17, -1, false, 17, 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = MakePrintProgram();
    UseLines(*p, c.rows, c.filled);
    if (c.commentRow >= 0) MakeCommentRow(*p, c.commentRow, "end");
    p->m_anPrintOptions[0] = c.title ? 1 : 0;
    const LadderPrintPlan plan = PlanOf(*p);
    // Empty rows at the end are dropped, so 60 rows with 10 filled print 10, but a comment row
    // counts as content and is kept.
    EXPECT_EQ(plan.lastRow, c.lastRow);
    EXPECT_EQ(plan.linesPerPage, c.title ? 12 : 16);
    EXPECT_EQ(plan.ladderPages, c.ladderPages);
    EXPECT_EQ(plan.hmiPages, 4);
    EXPECT_EQ(plan.PageCount(), c.ladderPages + 4);
  }
}

TEST(LadderPrintPlanTest, testTablePagesFollowTheLaidOutLines) {
  EXPECT_EQ(LadderPrintPlan::TablePagesFor(0), 0);
  EXPECT_EQ(LadderPrintPlan::TablePagesFor(46), 1);
  EXPECT_EQ(LadderPrintPlan::TablePagesFor(47), 2);
  EXPECT_EQ(LadderPrintPlan::TablePagesFor(93), 2);
  EXPECT_EQ(LadderPrintPlan::TablePagesFor(94), 3);
  // 15 ramps and 3 timers count 18 blocks but take 48 lines: two pages.
  auto p = MakePrintProgram();
  p->m_rowsInUse = 0;
  for (int n = 1; n <= 15; ++n) PutCoil(*p, n, TwoLetterCoilCell("AR", n));
  for (int n = 1; n <= 3; ++n) {
    PutCoil(*p, 15 + n, CoilCell(CoilPrefix::Normal, 'T', n));
    PutRecord(p->m_timerParams, n, {0x13, 0, 0});
  }
  LadderPrintTexts texts;
  // The build returns the number of blocks, while paging goes by the lines: 15 * 3 + 3 = 48 is
  // more than the 46 of the first page, although 18 blocks would fit.
  EXPECT_EQ(texts.BuildBlockPrintTexts(*p), 18);
  EXPECT_EQ(texts.LineCount(), 48);
  const LadderPrintPlan plan = PlanOf(*p, texts);
  EXPECT_EQ(plan.tablePages, 2);
  EXPECT_EQ(plan.KindOf(1), LadderPrintPlanKind::Table);
  EXPECT_EQ(plan.KindOf(2), LadderPrintPlanKind::Table);
  EXPECT_EQ(plan.KindOf(3), LadderPrintPlanKind::Hmi);
  EXPECT_EQ(plan.KindOf(6), LadderPrintPlanKind::Hmi);
  EXPECT_EQ(plan.KindOf(7), LadderPrintPlanKind::None);
  EXPECT_EQ(plan.KindOf(0), LadderPrintPlanKind::None);
  // Without the tables switch no table page is counted.
  p->m_anPrintOptions[3] = 0;
  // The texts still hold their 48 lines; the option alone removes the pages.
  EXPECT_EQ(PlanOf(*p, texts).tablePages, 0);
}

TEST(LadderPrintPlanTest, testLinkUnderTwoCommentRowsIsFlaggedThroughThem) {
  auto p = MakePrintProgram();
  p->m_rowsInUse = 4;
  MakeCommentRow(*p, 0, "one");
  MakeCommentRow(*p, 1, "two");
  PutCell(*p, 0, 1, ContactCell('I', 1, false));
  PutLink(*p, 0, 1);
  const LadderPrintPlan plan = PlanOf(*p);
  for (int row = 0; row <= 2; ++row) {
    EXPECT_TRUE(plan.HasLink(row, 1)) << row;
    EXPECT_FALSE(plan.HasLink(row, 0)) << row;
  }
  EXPECT_FALSE(plan.HasLink(3, 1));
  // Without comment rows the line's own row is flagged.
  p->m_anPrintOptions[2] = 0;
  // Row numbers now equal program lines, so the mark moves to row 0 and row 2 loses it.
  const LadderPrintPlan plain = PlanOf(*p);
  EXPECT_TRUE(plain.HasLink(0, 1));
  EXPECT_FALSE(plain.HasLink(2, 1));
}

TEST(LadderPrintPlanTest, testFiveContactColumnsThreeAndFour) {
  for (const bool five : {true, false}) {
    SCOPED_TRACE(five ? "5-contact" : "3-contact");
    auto p = MakePrintProgram(five);
    UseLines(*p, 2, 2);
    PutLink(*p, 1, 3);
    if (five) PutLink(*p, 1, 4);
    const LadderPrintPlan plan = PlanOf(*p);
    // In the 3-contact layout a link stored in column 3 is not marked, though the cell is set.
    EXPECT_EQ(plan.HasLink(1, 3), five);
    EXPECT_EQ(plan.HasLink(1, 4), five);
  }
}

TEST(LadderPrintPlanTest, testStoreFillsTheProgramsPrintFieldsAndTheGridStartsBlank) {
  auto p = MakePrintProgram();
  UseLines(*p, 3, 3);
  PutLink(*p, 2, 2);
  p->m_printLinkMarks[500][0] = 1;  // left from an earlier job
  int calls = 0;
  const LadderPrintPlan plan = LadderPrintPlan::Build(*p, {}, [&calls](const CLADProgram&, HmiGlyphGrid& grid) {
    ++calls;
    // The renderer receives a grid already filled with the blank glyph, tested here at the last
    // cell of the last screen, and so needs to write only the cells it uses.
    EXPECT_EQ(grid.pages[30][63], 279);
    grid.pages[0][0] = 312;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(plan.hmiGlyphs.pages[0][0], 312);
  // Storing copies the figures and replaces the whole table of marks, so the old mark in row 500
  // is cleared along with setting the new one.
  plan.Store(*p);
  EXPECT_EQ(p->m_nPrintLastLine, 3);
  EXPECT_EQ(p->m_nPrintLinesPerPage, 12);
  EXPECT_EQ(p->m_printLinkMarks[2][2], 1);
  EXPECT_EQ(p->m_printLinkMarks[500][0], 0);
}

}  // namespace
}  // namespace qm::tests
