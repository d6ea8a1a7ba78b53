#ifndef QM_CORE_LADDER_LADDERROWS_H
#define QM_CORE_LADDER_LADDERROWS_H

// Reading a ladder program by display row: comment rows, program lines and the
// operand note of a cell. Everything is bounded by the program's tables.

#include <string>

namespace qm {

class CLADProgram;

/// Display rows in use, limited to the program's tables.
int RowsInUse(const CLADProgram& program) noexcept;

/// True for a comment row; false for a program row or a row outside the table.
bool IsCommentRow(const CLADProgram& program, int row) noexcept;

/// Comment rows among the display rows 0..row - 1.
int CommentRowsAbove(const CLADProgram& program, int row) noexcept;

/// Display rows down to the last one that shows anything (a comment or a
/// line holding an element); the empty lines below it do not count.
int RowsShown(const CLADProgram& program);


}  // namespace qm

#endif
