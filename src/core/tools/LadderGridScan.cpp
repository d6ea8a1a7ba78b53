/*
 * Maps the display rows of a ladder program to program lines and walks their cells up or down. The
 * constructor fixes the bytes per line and the row-to-line table, and the scans, positions and
 * cursor methods work from these. ScanUpFrom and ScanDownFrom turn a cursor mark into a starting
 * row and cell, then hand over to ScanUp or ScanDown, which call the visitor cell by cell until it
 * returns true. The table is not updated later, so a changed row layout needs a new object.
 */
#include "LadderGridScan.h"

#include <core/model/CLADProgram.h>

#include <algorithm>

namespace qm {

LadderGridScan::LadderGridScan(const CLADProgram& program)
    : m_nBytesPerLine(program.m_bytesPerLine == kBytesPerLine5 ? kBytesPerLine5 : kBytesPerLine3),
      m_nCells(m_nBytesPerLine / kCellBytes) {
  const int rows = std::clamp(program.m_lineLimit, 0, kMaxDisplayRows);
  const int lines = std::clamp(program.m_lineCount, 0, static_cast<int>(kGridBytes) / m_nBytesPerLine);
  m_lineOfRow.assign(static_cast<std::size_t>(rows), -1);
  int line = 0;
  for (int row = 0; row < rows && line < lines; ++row) {
    // A comment row takes no line number, so rows of element, comment, element map to 0, -1, 1.
    if (program.m_rowKind[static_cast<std::size_t>(row)] == kRowComment) continue;
    m_lineOfRow[static_cast<std::size_t>(row)] = line++;
  }
}

int LadderGridScan::LineOfRow(int row) const noexcept {
  return row >= 0 && row < Rows() ? m_lineOfRow[static_cast<std::size_t>(row)] : -1;
}

int LadderGridScan::ComparePosition(int line, int cell) const noexcept {
  return line * m_nBytesPerLine + kCellBytes * cell + (cell == CoilCell() ? 1 : 0);
}

bool LadderGridScan::IsCoilPosition(int position) const noexcept {
  return position >= 0 && position % m_nBytesPerLine == m_nBytesPerLine - 3;
}

std::optional<MarkPlace> LadderGridScan::Cursor(const CursorMarks& marks) const noexcept {
  for (int row = 0; row < Rows(); ++row) {
    const auto& columns = marks[static_cast<std::size_t>(row)];
    for (int column = 0; column < kCursorColumns; ++column) {
      if (columns[static_cast<std::size_t>(column)] != 0) return MarkPlace{row, column};
    }
  }
  return std::nullopt;
}

void LadderGridScan::SetCursor(CursorMarks& marks, const GridPlace& place) const noexcept {
  // Rows past Rows() are cleared too; a place out of range then leaves no mark at all.
  for (auto& row : marks) row.fill(0);
  if (place.row >= 0 && place.row < Rows() && place.cell >= 0 && place.cell < m_nCells) {
    marks[static_cast<std::size_t>(place.row)][static_cast<std::size_t>(2 * place.cell)] = 1;
  }
}

std::optional<GridPlace> LadderGridScan::ScanDown(int row, int cell, const Visitor& visit, int lastRow) const {
  if (row < 0) row = 0, cell = 0;
  for (int r = row; r < Rows() && r <= lastRow; ++r) {
    const int line = LineOfRow(r);
    if (line < 0) continue;
    for (int c = r == row ? std::max(cell, 0) : 0; c < m_nCells; ++c) {
      const GridPlace place{r, c, line};
      if (visit(place)) return place;
    }
  }
  return std::nullopt;
}

std::optional<GridPlace> LadderGridScan::ScanUp(int row, int cell, const Visitor& visit) const {
  // With no rows this makes row -1, and the loop does not run.
  if (row >= Rows()) row = Rows() - 1, cell = CoilCell();
  for (int r = row; r >= 0; --r) {
    const int line = LineOfRow(r);
    if (line < 0) continue;
    for (int c = r == row ? std::min(cell, CoilCell()) : CoilCell(); c >= 0; --c) {
      const GridPlace place{r, c, line};
      if (visit(place)) return place;
    }
  }
  return std::nullopt;
}

std::optional<GridPlace> LadderGridScan::ScanUpFrom(const std::optional<MarkPlace>& cursor,
                                                    const Visitor& visit) const {
  if (!cursor) return ScanUp(Rows() - 1, CoilCell(), visit);
  // From the link column 2m + 1 this is cell m.
  const int cell = (cursor->column + 1) / 2 - 1;
  return cell < 0 ? ScanUp(cursor->row - 1, CoilCell(), visit) : ScanUp(cursor->row, cell, visit);
}

std::optional<GridPlace> LadderGridScan::ScanDownFrom(const std::optional<MarkPlace>& cursor, bool cursorCell,
                                                      const Visitor& visit) const {
  if (!cursor) return ScanDown(0, 0, visit);
  // From the link column 2m + 1 both start at cell m + 1.
  const int cell = cursorCell ? (cursor->column + 1) / 2 : cursor->column / 2 + 1;
  return cell > CoilCell() ? ScanDown(cursor->row + 1, 0, visit) : ScanDown(cursor->row, cell, visit);
}

}  // namespace qm
