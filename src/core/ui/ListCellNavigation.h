#ifndef QM_CORE_UI_LISTCELLNAVIGATION_H
#define QM_CORE_UI_LISTCELLNAVIGATION_H

#include <cstdint>
#include <optional>

namespace qm {

/// A cell of a report list.
struct ListCell {
  int row = 0;
  int column = 0;
  friend bool operator==(const ListCell&, const ListCell&) = default;
};

/// The keys that move an in-place cell edit to another cell.
enum class ListNavKey : std::uint8_t {
  Tab, BackTab, Enter, Up, Down, FirstRow, LastRow, PageUp, PageDown
};

/**
 * @brief Where the in-place edits of the report lists move on a key: the cell on
 * which a new edit is asked for (which the list may still refuse), or nothing.
 */
struct ListCellNavigation {
  /// The cell edit of `CEditListCtrl`: Tab walks columns 0..2 and then asks for the
  /// next row's column 0, Enter asks for the next row's column 0, pages move by
  /// rowsPerPage and stop at the first and the last row.
  static std::optional<ListCell> cellEditTarget(ListNavKey key, ListCell at, int rowCount,
                                                int rowsPerPage) noexcept;
  /// The text edit of `CEditableListCtrl`: up, down, first and last row, same column.
  static std::optional<ListCell> listEditTarget(ListNavKey key, ListCell at,
                                                int rowCount) noexcept;
};

}  // namespace qm

#endif
