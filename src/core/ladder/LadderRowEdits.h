#ifndef QM_CORE_LADDER_LADDERROWEDITS_H
#define QM_CORE_LADDER_LADDERROWEDITS_H

#include <core/model/LadderLayout.h>

#include <cstdint>
#include <span>

namespace qm {

class CLADProgram;
struct LadderProgramExtras;

/// Rows and program lines taken out of a program by a range removal.
struct RemovedRows {
  int rows = 0;
  int lines = 0;
};

/**
 * @brief The edits of a ladder program's cells, lines and rows that the tools,
 *        the row commands and the copy buffer make: horizontal lines, vertical
 *        links, clearing a cell, deleting, inserting and moving lines and rows.
 *
 * Display rows carry the row kind, the comment texts and the function-box
 * flags (when the view's flags are given): all three move together, so a pinned
 * box stays with its line. Program lines carry the grid and link bytes. Every
 * index is bounded by the program's limits; an edit outside them changes
 * nothing.
 *
 * Vertical links: byte 2 of a contact cell in the link area is 3 when the link
 * column right of the cell joins the line above; the cell's connector mirrors
 * the links (3 down, 13 up, 5 both, else 0 or '-'). When lines are removed or
 * put between two lines, the links that reached across the seam are cut on
 * both sides, so no connector keeps a link to a line that is no longer there,
 * and nothing else of the neighbouring lines changes.
 */
class LadderRowEdits final {
public:
  // Constructors
  LadderRowEdits(CLADProgram& program, LadderProgramExtras* extras) noexcept;

  // Getters
  int BytesPerLine() const noexcept { return mBytes; }
  int ContactCells() const noexcept { return mBytes / kCellBytes - 1; }
  /// Program lines of the grid (the program line limit).
  int ProgramLines() const noexcept { return mLines; }
  /// Display rows of both kinds the program may hold.
  int LineLimit() const noexcept { return mRowLimit; }
  int RowsInUse() const noexcept;
  bool IsComment(int row) const noexcept;
  /// Program line of a display row (program rows above it); -1 outside the rows.
  int ProgramLineOfRow(int row) const noexcept;
  int CommentRows() const noexcept;
  /// The last row in use is an empty program line, so a line can be inserted.
  bool IsLastRowFree() const noexcept;
  /// Grid offset of a program line; -1 outside the lines.
  int LineBase(int line) const noexcept;

  // Cells
  /// Writes a horizontal line into the contact cell at a grid offset; its
  /// connector becomes '-' unless it holds a vertical link.
  bool PlaceHorizontalLine(int cell) noexcept;
  /// Adds or removes the link from the connector at a grid offset (byte 3 of a
  /// contact cell, not in line 0) up to the same column of the line above.
  bool ToggleVerticalLink(int connector) noexcept;
  /// Removes the link from that connector up to the line above.
  bool RemoveLinkUp(int connector) noexcept;
  /// Clears the element of a contact or coil cell; vertical links stay.
  bool ClearCell(int cell) noexcept;

  // Lines and rows
  /// Removes a program row and its line; a blank line enters at the end.
  bool DeleteProgramRow(int row) noexcept;
  bool DeleteCommentRow(int row) noexcept;
  /// Removes the rows lo..hi (in use) and their program lines.
  RemovedRows RemoveRows(int lo, int hi) noexcept;
  /// A blank program line at a row, the rows from there moving down; only
  /// while the last row in use is free.
  bool InsertLine(int row) noexcept;
  /// A blank program line right after a row.
  bool InsertLineAfter(int row) noexcept;
  /// Removes every comment row, the program rows closing up; false, and
  /// nothing changed, when the program has no comment row.
  bool ClearComments() noexcept;
  /// A comment row at a row, the rows from there moving down; false when the
  /// rows in use have reached the line limit.
  bool InsertCommentRow(int row, const CommentRow& texts) noexcept;
  /// Whether rows with the given number of program lines and comment rows fit
  /// in at a row: enough free lines at the end, and room for the comments.
  bool CanInsertRows(int row, int lines, int comments) const noexcept;
  /// Puts rows in at a row: their kinds and comments, and the grid and link
  /// bytes of their program lines (packed at this program's width). The
  /// caller has checked CanInsertRows.
  void InsertRows(int row, std::span<const std::uint8_t> kinds, std::span<const CommentRow> comments,
                  std::span<const std::uint8_t> grid, std::span<const std::uint8_t> links) noexcept;
  /// The comment counter of the program becomes the number of comment rows.
  void SyncCommentCount() noexcept;

  /// A blank line: blanks, connectors 0, link bytes 0.
  static void BlankLine(std::span<std::uint8_t> grid, std::span<std::uint8_t> links, int bytesPerLine) noexcept;
  /// Cuts the links between two program lines (upper -1: the lower line is
  /// the first and loses every link up).
  void CutLinksBetween(int upper, int lower) noexcept;

private:
  // Methods
  std::uint8_t PlainConnector(int cell) const noexcept;
  void MoveLine(int to, int from) noexcept;
  void BlankLine(int line) noexcept;
  void ShiftLinesUp(int from, int count) noexcept;
  void ShiftLinesDown(int at, int count) noexcept;
  /// A blank program line at `line`, the lines from there moving down.
  void OpenBlankLine(int line) noexcept;
  void MoveRow(int to, int from) noexcept;
  void ClearRow(int row) noexcept;
  void ShiftRowsUp(int from, int count) noexcept;
  void ShiftRowsDown(int at, int count) noexcept;
  /// Cuts one link column between a line and the line above.
  void CutLinkUp(int lower, int contactCell) noexcept;
  bool IsConnectorOf(int offset) const noexcept;

  // Data
  CLADProgram& mProgram;
  LadderProgramExtras* mExtras;
  int mBytes;
  int mLines;
  int mRowLimit;
};

}  // namespace qm

#endif
