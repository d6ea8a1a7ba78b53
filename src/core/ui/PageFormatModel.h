#ifndef QM_CORE_UI_PAGEFORMATMODEL_H
#define QM_CORE_UI_PAGEFORMATMODEL_H

namespace qm {

/**
 * @brief The logic of the page format dialog of an FBD diagram: page rows and
 *        columns (1..8 each), with a warning when a choice leaves fewer pages
 *        than the blocks use.
 *
 * Selections are list positions 0..7 (count - 1). A row choice s fits when
 * s + 1 >= largest page cell / columns at opening; a column choice likewise
 * with the rows. When a choice does not fit and the user declines it, the
 * list goes back to the Fallback position.
 */
class PageFormatModel final {
public:
  static constexpr int kMaxPages = 8;
  static constexpr int kSmallPagesText = 62551;

  PageFormatModel() = default;

  /// The program's page rows and columns and the largest page cell of its
  /// blocks (1 without blocks).
  void Load(int rows, int columns, int maxPageCell) noexcept;

  bool RowsFit(int selection) const noexcept;
  bool ColumnsFit(int selection) const noexcept;
  int RowsFallback() const noexcept;
  int ColumnsFallback() const noexcept;

  /// The counts of two selections; a selection outside 0..7 keeps the count.
  void Store(int rowSelection, int columnSelection, int& rows, int& columns) const noexcept;

  int m_nMaxPageCell = 1;
  int m_nRows = 1;
  int m_nColumns = 1;

private:
  static int Needed(int cells, int across) noexcept;
};

}  // namespace qm

#endif
