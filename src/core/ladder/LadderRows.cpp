/*
 * Reads a program's display rows without changing them, clamping stored counts and row arguments
 * to the row table.
 */
#include "LadderRows.h"

#include <core/model/CLADProgram.h>
#include <core/model/LadOperandNotes.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace qm {

int RowsInUse(const CLADProgram& program) noexcept {
  return std::clamp(program.m_rowsInUse, 0, kMaxDisplayRows);
}

bool IsCommentRow(const CLADProgram& program, int row) noexcept {
  return row >= 0 && row < kMaxDisplayRows &&
         program.m_rowKind[static_cast<std::size_t>(row)] == kRowComment;
}

// A row past the table counts all comments in it; a negative one gives 0.
int CommentRowsAbove(const CLADProgram& program, int row) noexcept {
  const auto end = program.m_rowKind.begin() + std::clamp(row, 0, kMaxDisplayRows);
  return static_cast<int>(std::count(program.m_rowKind.begin(), end, kRowComment));
}

// Trims from the end only: with 10 rows in use and 8 and 9 empty, 8 is returned, even if row 3 is
// empty.
int RowsShown(const CLADProgram& program) {
  int rows = RowsInUse(program);
  while (rows > 0 && LadOperandNotes::IsLineEmpty(program, rows - 1) == 1) --rows;
  return rows;
}

}  // namespace qm
