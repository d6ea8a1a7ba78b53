/*
 * Works out what a ladder print job covers: the row range, the runs of ladder, table and HMI
 * pages, and the vertical-link flags. Build reads the program and the finished block texts, Store
 * copies the results other code reads back into the program, and KindOf and HasLink answer from
 * the plan alone.
 */
#include "LadderPrintPlan.h"

#include "LadderPrintTexts.h"

#include <core/ladder/LadderRows.h>
#include <core/model/CLADProgram.h>
#include <core/model/LadOperandNotes.h>

#include <algorithm>

namespace qm {

namespace {

constexpr std::uint8_t kLinkByte = 3;

int ContactColumns(const CLADProgram& program) noexcept { return program.m_bFiveContact != 0 ? 5 : 3; }

// Comment rows use up no program line, so line advances only on the other rows. With comments
// printed, a link also marks the comment rows directly above its line: comments in rows 2 and 3
// and a linked line in row 4 set rows 2 to 4, which keeps the drawn link unbroken.
std::vector<std::array<int, LadderPrintPlan::kLinkColumns>> LinkFlags(const CLADProgram& program, bool comments) {
  const int rows = std::min(RowsInUse(program), kPrintLinkRows);
  std::vector<std::array<int, LadderPrintPlan::kLinkColumns>> flags(static_cast<std::size_t>(rows));
  const int columns = ContactColumns(program);
  int line = 0;
  for (int row = 0; row < rows; ++row) {
    if (IsCommentRow(program, row)) continue;
    const int base = program.LineOffset(line);
    // Without comment rows a program line is printed as the line'th row.
    const int target = comments ? row : line;
    ++line;
    if (base < 0) break;
    int top = target;
    if (comments) {
      while (top > 0 && IsCommentRow(program, top - 1)) --top;
    }
    for (int c = 0; c < columns; ++c) {
      const std::size_t at = static_cast<std::size_t>(base + c * kCellBytes + 2);
      if (at >= program.m_linkArea.size() || program.m_linkArea[at] != kLinkByte) continue;
      for (int r = top; r <= target; ++r) flags[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 1;
    }
  }
  return flags;
}

}  // namespace

// Searches upwards from the last row in use; the 0-based row plus one is the 1-based result.
int LadderPrintPlan::LastPrintedRow(const CLADProgram& program, bool comments) {
  for (int row = RowsInUse(program) - 1; row >= 0; --row) {
    if (IsCommentRow(program, row)) {
      // Without comment rows the search looks further up for a program line.
      if (comments) return row + 1;
      continue;
    }
    if (LadOperandNotes::IsLineEmpty(program, row) == 0) return row + 1;
  }
  return 0;
}

int LadderPrintPlan::TablePagesFor(int lines) noexcept {
  if (lines <= 0) return 0;
  // Rounds up after the first page: 46 lines give 1 page, 47 give 2, 93 still 2 and 94 give 3.
  return 1 + (std::max(0, lines - kFirstTableLines) + kTableLines - 1) / kTableLines;
}

LadderPrintPlan LadderPrintPlan::Build(const CLADProgram& program, const LadderPrintTexts& texts,
                                       const HmiGridRenderer& renderHmi) {
  LadderPrintPlan plan;
  const auto& options = program.m_anPrintOptions;
  plan.title = options[0] != 0;
  plan.symbols = options[1] != 0;
  plan.comments = options[2] != 0;
  plan.tables = options[3] != 0;
  plan.hmi = options[4] != 0;
  plan.firstRow = std::max(1, program.m_nPrintFirstLine);
  plan.lastRow = LastPrintedRow(program, plan.comments);
  plan.linesPerPage = plan.title ? kTitleLines : kPlainLines;
  // Rounds up, so 13 rows at 12 per page take 2 pages; RowCount needs firstRow and lastRow set
  // before this.
  plan.ladderPages = (plan.RowCount() + plan.linesPerPage - 1) / plan.linesPerPage;
  // Table pages follow the laid-out lines, not the block count.
  if (plan.tables) plan.tablePages = TablePagesFor(texts.LineCount());
  plan.hmiPages = plan.hmi ? kHmiPages : 0;
  plan.linkFlags = LinkFlags(program, plan.comments);
  if (plan.hmi && renderHmi) renderHmi(program, plan.hmiGlyphs);
  return plan;
}

void LadderPrintPlan::Store(CLADProgram& program) const {
  program.m_nPrintLastLine = lastRow;
  program.m_nPrintLinesPerPage = linesPerPage;
  // Goes through the whole mark table and zeroes the rows past linkFlags, or marks of a longer
  // earlier job would stay.
  for (std::size_t row = 0; row < static_cast<std::size_t>(kPrintLinkRows); ++row) {
    program.m_printLinkMarks[row] = row < linkFlags.size() ? linkFlags[row] : std::array<int, kLinkColumns>{};
  }
}

// With 3 ladder, 2 table and 4 HMI pages, pages 1 to 3 are Ladder, 4 and 5 Table, 6 to 9 Hmi, and
// 0 or 10 None.
LadderPrintPlan::PageKind LadderPrintPlan::KindOf(int page) const noexcept {
  if (page < 1) return PageKind::None;
  if (page <= ladderPages) return PageKind::Ladder;
  if (page <= ladderPages + tablePages) return PageKind::Table;
  if (page <= PageCount()) return PageKind::Hmi;
  return PageKind::None;
}

bool LadderPrintPlan::HasLink(int row, int column) const noexcept {
  if (row < 0 || static_cast<std::size_t>(row) >= linkFlags.size() || column < 0 || column >= kLinkColumns) return false;
  return linkFlags[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] != 0;
}

}  // namespace qm
