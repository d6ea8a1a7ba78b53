/*
 * Records which display cells are powered, as a line and cell count while one rectangle at the top
 * left describes them, and as a full table after that. PowerAll chooses between the two forms, Own
 * moves the counted area into the table, and the read operator answers from whichever form is in
 * use.
 */
#include "CellPowerTable.h"

#include <algorithm>
#include <span>
#include <utility>

namespace qm {

namespace {

using PowerRow = CellPowerTable::Row;

/// Row n of the table: its first n cells powered, the others not.
const std::array<PowerRow, kMaxCellsPerRow + 1>& PoweredRows() noexcept {
  // One row more than the cell limit, since n runs from 0 to the limit inclusive; built once and
  // shared by all tables.
  static const std::array<PowerRow, kMaxCellsPerRow + 1> rows = [] {
    std::array<PowerRow, kMaxCellsPerRow + 1> made{};
    for (std::size_t n = 0; n < made.size(); ++n) std::fill_n(made[n].begin(), n, CellPowerTable::Pair{1, 1});
    return made;
  }();
  return rows;
}

void PowerRows(std::span<PowerRow> rows, std::size_t lines, std::size_t cells) noexcept {
  for (std::size_t line = 0; line < std::min(lines, rows.size()); ++line) {
    // Copies just the powered cells, so cells further right keep their state. The cell count must
    // not exceed kMaxCellsPerRow, which PowerAll ensures.
    std::copy_n(PoweredRows()[cells].begin(), cells, rows[line].begin());
  }
}

}  // namespace

void CellPowerTable::PowerAll(std::size_t lines, std::size_t cells) {
  lines = std::min(lines, size());
  cells = std::min(cells, static_cast<std::size_t>(kMaxCellsPerRow));
  if (lines == 0 || cells == 0) return;
  if (!IsMade()) {
    // Two powered areas where neither holds the other need the table.
    if (lines <= m_poweredLines && cells <= m_poweredCells) return;
    // The new area covers the old one, so the counts can simply be replaced: 2 x 5 then 3 x 7
    // gives 3 x 7. A following 4 x 3 fits neither test and goes to the table.
    if (lines >= m_poweredLines && cells >= m_poweredCells) {
      m_poweredLines = lines;
      m_poweredCells = cells;
      return;
    }
  }
  PowerRows(Own(), lines, cells);
}

const CellPowerTable::Row& CellPowerTable::operator[](std::size_t row) const noexcept {
  if (IsMade()) return std::as_const(m_rows)[row];
  // Lines below the powered area share row 0, which has no powered cell.
  return PoweredRows()[row < m_poweredLines ? m_poweredCells : 0];
}

HeapArray<CellPowerTable::Row, kMaxDisplayRows>::Storage& CellPowerTable::Own() {
  // Fills the table with the counted area first, so power recorded before the change of form is
  // not lost.
  return m_rows.MakeWith([this](auto& rows) noexcept { PowerRows(rows, m_poweredLines, m_poweredCells); });
}

}  // namespace qm
