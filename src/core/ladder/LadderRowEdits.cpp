/*
 * Edits a ladder program in place across two parallel structures: display rows (kind, comment
 * text, box flags) and program lines (grid and link bytes). A row maps to its line by leaving out
 * the comment rows above it, so the line is worked out before any rows shift. Lines move as raw
 * bytes, and CutLinksBetween then repairs the connectors at the seam through CutLinkUp. The row
 * total is the grid's program lines plus the comment rows, so inserting or deleting a program line
 * leaves it alone, while comment edits change it together with the comment counter.
 */
#include "LadderRowEdits.h"

#include <core/model/LadderProgramExtras.h>
#include "LadderRows.h"

#include <core/model/CLADProgram.h>
#include <core/model/LadOperandNotes.h>
#include <core/model/LinkDigits.h>

#include <algorithm>
#include <cstring>

namespace qm {

namespace {

constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kJoined = '-';

bool IsEmptyByte(std::uint8_t b) noexcept { return b == kBlank || b == 0; }

bool IsLinkState(std::uint8_t b) noexcept {
  return b == kConnectorDown || b == kConnectorThrough || b == kConnectorEnd;
}

std::size_t At(int i) noexcept { return static_cast<std::size_t>(i); }

}  // namespace

// Program limits are clamped once here, so the edits can index the tables from mLines and
// mRowLimit. A width other than kBytesPerLine5 is taken as kBytesPerLine3. mLines divides by
// mBytes, so mBytes must stay declared before it.
LadderRowEdits::LadderRowEdits(CLADProgram& program, LadderProgramExtras* extras) noexcept
  : mProgram(program),
    mExtras(extras),
    mBytes(program.m_bytesPerLine == kBytesPerLine5 ? kBytesPerLine5 : kBytesPerLine3),
    mLines(std::clamp(program.m_lineCount, 0, static_cast<int>(kGridBytes) / mBytes)),
    mRowLimit(std::clamp(program.m_lineLimit, 0, kMaxDisplayRows)) {}

// --- reading -----------------------------------------------------------------

int LadderRowEdits::RowsInUse() const noexcept { return std::min(qm::RowsInUse(mProgram), mRowLimit); }

bool LadderRowEdits::IsComment(int row) const noexcept { return IsCommentRow(mProgram, row); }

int LadderRowEdits::ProgramLineOfRow(int row) const noexcept {
  if (row < 0 || row >= mRowLimit) return -1;
  return row - CommentRowsAbove(mProgram, row);
}

int LadderRowEdits::CommentRows() const noexcept { return CommentRowsAbove(mProgram, RowsInUse()); }

bool LadderRowEdits::IsLastRowFree() const noexcept {
  return LadOperandNotes::IsLineEmpty(mProgram, RowsInUse() - 1) == 1;
}

int LadderRowEdits::LineBase(int line) const noexcept { return line >= 0 && line < mLines ? line * mBytes : -1; }

// The coil cell ends the line and has no connector. With 4-byte cells in a 16-byte line, offsets
// 3, 7 and 11 pass and 15 does not.
bool LadderRowEdits::IsConnectorOf(int offset) const noexcept {
  if (offset < 0 || offset >= mLines * mBytes) return false;
  const int inLine = offset % mBytes;
  return inLine % kCellBytes == kCellBytes - 1 && inLine / kCellBytes < ContactCells();
}

// State of a connector once it holds no vertical link: '-' while the first byte of its cell is in
// use, else 0.
std::uint8_t LadderRowEdits::PlainConnector(int cell) const noexcept {
  return IsEmptyByte(mProgram.m_grid[At(cell)]) ? 0 : kJoined;
}

// --- cells -------------------------------------------------------------------

bool LadderRowEdits::PlaceHorizontalLine(int cell) noexcept {
  if (!IsConnectorOf(cell + 3)) return false;
  std::fill_n(mProgram.m_grid.begin() + cell, 3, kJoined);
  std::uint8_t& connector = mProgram.m_grid[At(cell + 3)];
  if (!IsLinkState(connector)) connector = kJoined;
  return true;
}

// The lower connector decides: 13 or 5 means a link up exists and is removed, otherwise one is
// added. A link leaving the other way survives, so a lower 3 becomes 5, and so does an upper 13.
bool LadderRowEdits::ToggleVerticalLink(int connector) noexcept {
  if (!IsConnectorOf(connector) || connector < mBytes) return false;
  const int cell = connector - 3;
  std::uint8_t& lower = mProgram.m_grid[At(connector)];
  if (lower == kConnectorEnd || lower == kConnectorThrough) return RemoveLinkUp(connector);

  std::uint8_t& upper = mProgram.m_grid[At(connector - mBytes)];
  lower = lower == kConnectorDown ? kConnectorThrough : kConnectorEnd;
  if (upper == kConnectorEnd) {
    upper = kConnectorThrough;
  } else if (upper != kConnectorThrough) {
    upper = kConnectorDown;
  }
  mProgram.m_linkArea[At(cell + 2)] = kLinkUp;
  mProgram.m_linkArea[At(cell)] = 0;
  mProgram.m_linkArea[At(cell + 1)] = 0;
  return true;
}

bool LadderRowEdits::RemoveLinkUp(int connector) noexcept {
  if (!IsConnectorOf(connector) || connector < mBytes) return false;
  CutLinkUp(connector / mBytes, (connector % mBytes) / kCellBytes);
  return true;
}

// Only the half of each connector that faces the seam goes: 5 above 13 becomes 13 above '-' or 0.
// A lower 5 becomes 3, keeping its link down.
void LadderRowEdits::CutLinkUp(int lower, int contactCell) noexcept {
  const int cell = lower * mBytes + contactCell * kCellBytes;
  std::fill_n(mProgram.m_linkArea.begin() + cell, 3, std::uint8_t{0});
  std::uint8_t& down = mProgram.m_grid[At(cell + 3)];
  if (down == kConnectorEnd) down = PlainConnector(cell);
  if (down == kConnectorThrough) down = kConnectorDown;
  if (lower == 0) return;
  const int above = cell - mBytes;
  std::uint8_t& up = mProgram.m_grid[At(above + 3)];
  if (up == kConnectorDown) up = PlainConnector(above);
  if (up == kConnectorThrough) up = kConnectorEnd;
}

// Away from the grid's edges the cut pairs `lower` with the line directly above it and does not
// use `upper`, so the two must be adjacent.
void LadderRowEdits::CutLinksBetween(int upper, int lower) noexcept {
  if (lower < 0 || lower >= mLines) {
    // Only the upper line is left: its links down lead nowhere.
    if (upper < 0 || upper >= mLines) return;
    for (int j = 0; j < ContactCells(); ++j) {
      const int cell = upper * mBytes + j * kCellBytes;
      std::uint8_t& up = mProgram.m_grid[At(cell + 3)];
      if (up == kConnectorDown) up = PlainConnector(cell);
      if (up == kConnectorThrough) up = kConnectorEnd;
    }
    return;
  }
  // Zeroes the whole link row, including the coil cell, which the loop over contact cells does not
  // reach.
  if (upper < 0) {
    std::fill_n(mProgram.m_linkArea.begin() + lower * mBytes, mBytes, std::uint8_t{0});
  }
  for (int j = 0; j < ContactCells(); ++j) CutLinkUp(lower, j);
}

bool LadderRowEdits::ClearCell(int cell) noexcept {
  if (cell < 0 || cell >= mLines * mBytes || cell % kCellBytes != 0) return false;
  const bool coil = cell % mBytes == mBytes - kCellBytes;
  // Only byte 3 of the cell to the left and byte 0 of this cell are zeroed; byte 2, which records
  // the link up, is left alone.
  if (cell % mBytes != 0) mProgram.m_linkArea[At(cell - 1)] = 0;
  mProgram.m_linkArea[At(cell)] = 0;
  if (coil) {
    std::fill_n(mProgram.m_grid.begin() + cell, kCellBytes, kBlank);
    return true;
  }
  std::fill_n(mProgram.m_grid.begin() + cell, 3, kBlank);
  // A connector of 3, 5 or 13 belongs to a link with a neighbouring line and must keep matching
  // it, so only a plain '-' goes with the element.
  std::uint8_t& connector = mProgram.m_grid[At(cell + 3)];
  if (connector == kJoined) connector = 0;
  return true;
}

// --- lines -------------------------------------------------------------------

void LadderRowEdits::BlankLine(std::span<std::uint8_t> grid, std::span<std::uint8_t> links,
                               int bytesPerLine) noexcept {
  std::fill(grid.begin(), grid.end(), kBlank);
  std::fill(links.begin(), links.end(), std::uint8_t{0});
  // The bound leaves out the coil cell, whose last byte stays blank: 4-byte cells in a 16-byte
  // line get 0 at 3, 7 and 11, not at 15.
  for (std::size_t i = 3; i + kCellBytes < static_cast<std::size_t>(bytesPerLine) && i < grid.size();
       i += kCellBytes) {
    grid[i] = 0;
  }
}

void LadderRowEdits::BlankLine(int line) noexcept {
  const int base = LineBase(line);
  if (base < 0) return;
  const std::size_t n = At(mBytes);
  BlankLine(std::span<std::uint8_t>(mProgram.m_grid).subspan(At(base), n),
            std::span<std::uint8_t>(mProgram.m_linkArea).subspan(At(base), n), mBytes);
}

// Connector and link bytes are copied unchanged, so they may refer to the wrong neighbour until
// the caller cuts the seam.
void LadderRowEdits::MoveLine(int to, int from) noexcept {
  std::memmove(mProgram.m_grid.data() + to * mBytes, mProgram.m_grid.data() + from * mBytes, At(mBytes));
  std::memmove(mProgram.m_linkArea.data() + to * mBytes, mProgram.m_linkArea.data() + from * mBytes,
               At(mBytes));
}

void LadderRowEdits::ShiftLinesUp(int from, int count) noexcept {
  for (int i = from; i < mLines; ++i) {
    if (i + count < mLines) {
      MoveLine(i, i + count);
    } else {
      BlankLine(i);
    }
  }
}

void LadderRowEdits::ShiftLinesDown(int at, int count) noexcept {
  for (int i = mLines - 1; i >= at; --i) {
    if (i - count >= at) {
      MoveLine(i, i - count);
    } else {
      BlankLine(i);
    }
  }
}

// --- rows --------------------------------------------------------------------

bool LadderRowEdits::ClearComments() noexcept {
  const int rows = RowsInUse();
  // Program lines take mLines rows, so a total no higher than that leaves no room for comment
  // rows.
  if (rows <= mLines) return false;
  // `to` never passes `from`, so rows close up in place without a copy. The grid needs no change,
  // since comment rows own no line.
  int to = 0;
  for (int from = 0; from < rows; ++from) {
    if (IsComment(from)) continue;
    if (to != from) MoveRow(to, from);
    ++to;
  }
  for (int row = to; row < mRowLimit; ++row) ClearRow(row);
  mProgram.m_rowsInUse = mLines;
  mProgram.m_commentLineCount = 0;
  return true;
}

void LadderRowEdits::MoveRow(int to, int from) noexcept {
  mProgram.m_rowKind[At(to)] = mProgram.m_rowKind[At(from)];
  mProgram.m_commentText[At(to)] = mProgram.m_commentText[At(from)];
  if (mExtras == nullptr) return;
  mExtras->m_anHover[At(to)] = mExtras->m_anHover[At(from)];
  mExtras->m_anPinned[At(to)] = mExtras->m_anPinned[At(from)];
  mExtras->m_anSuppressed[At(to)] = mExtras->m_anSuppressed[At(from)];
}

void LadderRowEdits::ClearRow(int row) noexcept {
  mProgram.m_rowKind[At(row)] = kRowProgram;
  mProgram.m_commentText[At(row)] = CommentRow{};
  if (mExtras == nullptr) return;
  mExtras->m_anHover[At(row)] = 0;
  mExtras->m_anPinned[At(row)] = 0;
  mExtras->m_anSuppressed[At(row)] = 0;
}

// Works up to mRowLimit, not just the rows in use, so a program row from below the used range
// fills the gap at its end.
void LadderRowEdits::ShiftRowsUp(int from, int count) noexcept {
  for (int i = from; i < mRowLimit; ++i) {
    if (i + count < mRowLimit) {
      MoveRow(i, i + count);
    } else {
      ClearRow(i);
    }
  }
}

void LadderRowEdits::ShiftRowsDown(int at, int count) noexcept {
  for (int i = mRowLimit - 1; i >= at; --i) {
    if (i - count >= at) {
      MoveRow(i, i - count);
    } else {
      ClearRow(i);
    }
  }
}

void LadderRowEdits::SyncCommentCount() noexcept { mProgram.m_commentLineCount = CommentRows(); }

bool LadderRowEdits::DeleteProgramRow(int row) noexcept {
  // Must come before the rows shift, because it counts the row kinds above `row`.
  const int line = ProgramLineOfRow(row);
  if (row >= RowsInUse() || IsComment(row) || line < 0 || line >= mLines) return false;
  ShiftRowsUp(row, 1);
  ShiftLinesUp(line, 1);
  // `line` now holds the former next line, whose links up led to the deleted one, as did the links
  // down of the line above.
  CutLinksBetween(line - 1, line);
  return true;
}

bool LadderRowEdits::DeleteCommentRow(int row) noexcept {
  if (row < 0 || row >= RowsInUse() || !IsComment(row)) return false;
  ShiftRowsUp(row, 1);
  --mProgram.m_rowsInUse;
  SyncCommentCount();
  return true;
}

RemovedRows LadderRowEdits::RemoveRows(int lo, int hi) noexcept {
  hi = std::min(hi, RowsInUse() - 1);
  if (lo < 0 || hi < lo) return {};
  const int rows = hi - lo + 1;
  const int firstLine = ProgramLineOfRow(lo);
  // Counted before the shift: for rows 2..5 with one comment among them, rows is 4 and lines is 3,
  // so the row total drops by 1.
  const int lines = rows - (CommentRowsAbove(mProgram, hi + 1) - CommentRowsAbove(mProgram, lo));
  ShiftRowsUp(lo, rows);
  if (lines > 0) {
    ShiftLinesUp(firstLine, lines);
    CutLinksBetween(firstLine - 1, firstLine);
  }
  mProgram.m_rowsInUse -= rows - lines;
  SyncCommentCount();
  return {rows, lines};
}

void LadderRowEdits::OpenBlankLine(int line) noexcept {
  ShiftLinesDown(line, 1);
  // The links that joined the two lines now either side of the blank one
  // would run across it: they are cut on both sides.
  CutLinksBetween(line - 1, line);
  CutLinksBetween(line, line + 1);
}

// The last line drops off the grid to make room, which is why it has to be empty; the row total
// stays the same.
bool LadderRowEdits::InsertLine(int row) noexcept {
  const int line = ProgramLineOfRow(row);
  if (row >= RowsInUse() || line < 0 || line >= mLines || !IsLastRowFree()) return false;
  OpenBlankLine(line);
  ShiftRowsDown(row, 1);
  return true;
}

bool LadderRowEdits::InsertLineAfter(int row) noexcept {
  const int line = ProgramLineOfRow(row);
  if (row >= RowsInUse() || line < 0 || !IsLastRowFree()) return false;
  // A comment row already maps to the line below it, so that line is the place; after a program
  // row it is one further.
  const int newLine = IsComment(row) ? line : line + 1;
  if (newLine >= mLines || row + 1 >= RowsInUse()) return false;
  OpenBlankLine(newLine);
  ShiftRowsDown(row + 1, 1);
  return true;
}

bool LadderRowEdits::InsertCommentRow(int row, const CommentRow& texts) noexcept {
  if (row < 0 || row >= RowsInUse() || RowsInUse() >= mRowLimit) return false;
  ShiftRowsDown(row, 1);
  mProgram.m_rowKind[At(row)] = kRowComment;
  mProgram.m_commentText[At(row)] = texts;
  ++mProgram.m_rowsInUse;
  SyncCommentCount();
  return true;
}

bool LadderRowEdits::CanInsertRows(int row, int lines, int comments) const noexcept {
  if (row < 0 || row >= RowsInUse() || lines < 0 || comments < 0) return false;
  int free = 0;
  // Counts empty lines from the end up to `row`, stopping at the first row that is not one. With
  // 10 rows in use and only 8 and 9 empty, two lines fit.
  for (int r = RowsInUse() - 1; r >= row && LadOperandNotes::IsLineEmpty(mProgram, r) == 1; --r) ++free;
  // The program lines claim mLines of the row limit, so comments can only share the remainder.
  return free >= lines && CommentRows() + comments <= mRowLimit - mLines;
}

// The non-comment kinds must match the number of packed lines, or rows and lines would no longer
// correspond. Spans of unequal length are cut to the shorter one.
void LadderRowEdits::InsertRows(int row, std::span<const std::uint8_t> kinds, std::span<const CommentRow> comments,
                                std::span<const std::uint8_t> grid, std::span<const std::uint8_t> links) noexcept {
  const int rows = static_cast<int>(std::min(kinds.size(), comments.size()));
  const int lines = static_cast<int>(std::min(grid.size(), links.size()) / At(mBytes));
  const int firstLine = ProgramLineOfRow(row);
  if (rows == 0 || firstLine < 0 || firstLine + lines > mLines || row + rows > mRowLimit) return;

  if (lines > 0) {
    ShiftLinesDown(firstLine, lines);
    const std::size_t n = At(lines * mBytes);
    std::memcpy(mProgram.m_grid.data() + firstLine * mBytes, grid.data(), n);
    std::memcpy(mProgram.m_linkArea.data() + firstLine * mBytes, links.data(), n);
    // The block's own links stay; links that reached out of it, or into the
    // gap it was put in, are cut.
    CutLinksBetween(firstLine - 1, firstLine);
    CutLinksBetween(firstLine + lines - 1, firstLine + lines);
  }
  // The shift also resets the opened rows, so program rows need no text or flags written below.
  ShiftRowsDown(row, rows);
  int added = 0;
  for (int i = 0; i < rows; ++i) {
    const bool comment = kinds[At(i)] == kRowComment;
    mProgram.m_rowKind[At(row + i)] = comment ? kRowComment : kRowProgram;
    if (comment) {
      mProgram.m_commentText[At(row + i)] = comments[At(i)];
      ++added;
    }
  }
  // Only comments raise the total; the inserted lines replace empty ones pushed off the end.
  mProgram.m_rowsInUse += added;
  SyncCommentCount();
}

}  // namespace qm
