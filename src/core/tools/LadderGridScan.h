#ifndef QM_CORE_TOOLS_LADDERGRIDSCAN_H
#define QM_CORE_TOOLS_LADDERGRIDSCAN_H

#include <core/model/LadderLayout.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qm {

class CLADProgram;

/// A cell of the view: display row, cell index in the line (the coil last)
/// and the program line the row shows.
struct GridPlace {
  int row = 0;
  int cell = 0;
  int line = 0;
  bool operator==(const GridPlace&) const = default;
};

/// A cursor mark: display row and mark column (cell n is column 2n).
struct MarkPlace {
  int row = 0;
  int column = 0;
  bool operator==(const MarkPlace&) const = default;
};

/**
 * @brief The ladder grid as find and replace walk it: display rows with their
 *        program lines, the cells of a line, compare positions and the cursor
 *        marks. Rows are bounded by the row count and the table, lines by the
 *        line count and the grid, so a scan never leaves the program.
 */
class LadderGridScan final {
public:
  /// A cell visitor: true ends the scan at that cell.
  using Visitor = std::function<bool(const GridPlace&)>;

  explicit LadderGridScan(const CLADProgram& program);

  int Rows() const noexcept { return static_cast<int>(m_lineOfRow.size()); }
  int Cells() const noexcept { return m_nCells; }
  int CoilCell() const noexcept { return m_nCells - 1; }
  int BytesPerLine() const noexcept { return m_nBytesPerLine; }
  /// Mark columns of the layout: 7 in the 3-contact, 11 in the 5-contact layout.
  int MarkColumns() const noexcept { return 2 * m_nCells - 1; }
  /// The program line a row shows; -1 for a comment row or a row past the lines.
  int LineOfRow(int row) const noexcept;
  /// Grid byte of the element letter of a cell (the second byte of the coil).
  int ComparePosition(int line, int cell) const noexcept;
  bool IsCoilPosition(int position) const noexcept;

  /// The cursor: the first mark set, row by row, columns 0 to 10 in a row.
  std::optional<MarkPlace> Cursor(const CursorMarks& marks) const noexcept;
  /// Clears every mark and sets the one of a cell.
  void SetCursor(CursorMarks& marks, const GridPlace& place) const noexcept;

  /// Visits the cells from (row, cell) on to the last program line (or to the
  /// end of lastRow), cell 0 first in every further row; the place where the
  /// visitor stopped.
  std::optional<GridPlace> ScanDown(int row, int cell, const Visitor& visit, int lastRow = kMaxDisplayRows) const;
  /// Visits the cells from (row, cell) back to cell 0 of row 0, the coil first
  /// in every earlier row.
  std::optional<GridPlace> ScanUp(int row, int cell, const Visitor& visit) const;

  /// Up from the first cell left of the cursor; from the bottom without one.
  std::optional<GridPlace> ScanUpFrom(const std::optional<MarkPlace>& cursor, const Visitor& visit) const;
  /// Down from the first cell right of the cursor, or from the cursor's own
  /// cell with cursorCell; from the top without a cursor.
  std::optional<GridPlace> ScanDownFrom(const std::optional<MarkPlace>& cursor, bool cursorCell,
                                        const Visitor& visit) const;

private:
  int m_nBytesPerLine;
  int m_nCells;
  std::vector<int> m_lineOfRow;
};

}  // namespace qm

#endif
