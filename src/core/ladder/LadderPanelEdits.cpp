/*
 * Applies the panel's line edits to the ladder program: the line number is turned into a display
 * row, the row edit runs, and the cursor marks shift only if it succeeded, so marks and rows stay
 * aligned.
 */
#include "LadderPanelEdits.h"

#include "LadderRowEdits.h"
#include "LadderRows.h"
#include "LadderUndo.h"

#include <core/model/CLADProgram.h>

#include <algorithm>

namespace qm {

int LadderPanelEdits::RowOfLine(const CLADProgram& program, int line) noexcept {
  if (line < 0) return -1;
  int count = -1;
  const int rows = RowsInUse(program);
  for (int row = 0; row < rows; ++row) {
    if (!IsCommentRow(program, row) && ++count == line) return row;
  }
  return -1;
}

bool LadderPanelEdits::InsertLine(CLADProgram& program, int line) {
  const int row = RowOfLine(program, line);
  LadderRowEdits edits(program, Extras());
  if (row < 0 || !edits.InsertLine(row)) return false;
  // Moved from the end backwards because the ranges overlap; the last row's marks drop out.
  std::move_backward(m_marks.begin() + row, m_marks.end() - 1, m_marks.end());
  m_marks[static_cast<std::size_t>(row)].fill(0);
  return true;
}

bool LadderPanelEdits::DeleteLine(CLADProgram& program, int line) {
  const int row = RowOfLine(program, line);
  LadderRowEdits edits(program, Extras());
  if (row < 0 || !edits.DeleteProgramRow(row)) return false;
  // Closes the gap over the deleted row; the last row is then cleared, as it would otherwise
  // repeat the marks of the one before.
  std::move(m_marks.begin() + row + 1, m_marks.end(), m_marks.begin() + row);
  m_marks.back().fill(0);
  return true;
}

bool LadderPanelEdits::ToggleLink(CLADProgram& program, int connector) {
  return LadderRowEdits(program, Extras()).ToggleVerticalLink(connector);
}

void LadderPanelEdits::PushUndo(CLADProgram& program) { LadderUndo::Push(program, m_marks); }

}  // namespace qm
