/*
 * Tests a new row or column count against the layout that Load took in, which must therefore come
 * first. Each test uses the loaded count of the other direction, not a choice made since.
 */
#include "PageFormatModel.h"

#include <algorithm>

namespace qm {

// Load keeps the counts at 1 or more, but the fields are public, so a zero divisor is caught here.
int PageFormatModel::Needed(int cells, int across) noexcept { return across > 0 ? cells / across : cells; }

void PageFormatModel::Load(int rows, int columns, int maxPageCell) noexcept {
  m_nRows = std::clamp(rows, 1, kMaxPages);
  m_nColumns = std::clamp(columns, 1, kMaxPages);
  m_nMaxPageCell = std::max(maxPageCell, 1);
}

bool PageFormatModel::RowsFit(int selection) const noexcept {
  return selection + 1 >= Needed(m_nMaxPageCell, m_nColumns);
}

bool PageFormatModel::ColumnsFit(int selection) const noexcept {
  return selection + 1 >= Needed(m_nMaxPageCell, m_nRows);
}

int PageFormatModel::RowsFallback() const noexcept {
  const int needed = Needed(m_nMaxPageCell, m_nColumns);
  // With 8 cells, 2 columns and 3 rows, 4 rows are needed, so position 3 is returned; with 5 rows
  // loaded it is position 4, the loaded count.
  return std::clamp(needed < m_nRows ? m_nRows - 1 : needed - 1, 0, kMaxPages - 1);
}

int PageFormatModel::ColumnsFallback() const noexcept {
  const int needed = Needed(m_nMaxPageCell, m_nRows);
  return std::clamp(needed < m_nColumns ? m_nColumns - 1 : needed - 1, 0, kMaxPages - 1);
}

void PageFormatModel::Store(int rowSelection, int columnSelection, int& rows, int& columns) const noexcept {
  if (rowSelection >= 0 && rowSelection < kMaxPages) rows = rowSelection + 1;
  if (columnSelection >= 0 && columnSelection < kMaxPages) columns = columnSelection + 1;
}

}  // namespace qm
