#ifndef QM_CORE_LADDER_LADDERROWS_H
#define QM_CORE_LADDER_LADDERROWS_H

// Reading a ladder program by display row: comment rows, program lines and the
// operand note of a cell. Everything is bounded by the program's tables.

#include <string>

namespace qm {

class CLADProgram;
struct LadderProgramExtras;

/// Display rows in use, limited to the program's tables.
int RowsInUse(const CLADProgram& program) noexcept;

/// True for a comment row; false for a program row or a row outside the table.
bool IsCommentRow(const CLADProgram& program, int row) noexcept;

/// Comment rows among the display rows 0..row - 1.
int CommentRowsAbove(const CLADProgram& program, int row) noexcept;

/// Pins the box of every program row whose coil is a function element (one
/// that has parameters to show: not Q, Y, M, N, K or blank).
void PinFunctionBoxes(const CLADProgram& program, LadderProgramExtras& extras) noexcept;
/// The coil of program line `line` was placed or edited: its box is pinned
/// when it is a function element, so its parameters show at once.
void PinFunctionBoxOfLine(const CLADProgram& program, LadderProgramExtras& extras, int line) noexcept;

}  // namespace qm

#endif
