/*
 * Computes the next cell to edit from a key, the current cell and the size of the list, without
 * touching a list. cellEditTarget handles Tab, Enter and paging itself and hands the other keys to
 * listEditTarget, so both kinds of edit share the plain row moves.
 */
#include "ListCellNavigation.h"

namespace qm {

std::optional<ListCell> ListCellNavigation::listEditTarget(ListNavKey key, ListCell at,
                                                           int rowCount) noexcept {
  switch (key) {
    case ListNavKey::Up:
      if (at.row > 0) return ListCell{at.row - 1, at.column};
      return std::nullopt;
    case ListNavKey::Down:
      // Not checked against rowCount: from the last row this names the row after it, so the caller
      // must test the result.
      return ListCell{at.row + 1, at.column};
    case ListNavKey::FirstRow:
      return ListCell{0, at.column};
    case ListNavKey::LastRow:
      return ListCell{rowCount - 1, at.column};
    default:
      return std::nullopt;
  }
}

std::optional<ListCell> ListCellNavigation::cellEditTarget(ListNavKey key, ListCell at,
                                                           int rowCount,
                                                           int rowsPerPage) noexcept {
  switch (key) {
    case ListNavKey::Tab:
      if (at.column < 2) return ListCell{at.row, at.column + 1};
      return ListCell{at.row + 1, 0};
    case ListNavKey::BackTab:
      if (at.column > 0) return ListCell{at.row, at.column - 1};
      if (at.row > 0) return ListCell{at.row - 1, 2};
      return std::nullopt;
    case ListNavKey::Enter:
      return ListCell{at.row + 1, 0};
    case ListNavKey::PageUp:
      return ListCell{at.row - rowsPerPage > 0 ? at.row - rowsPerPage : 0, at.column};
    case ListNavKey::PageDown:
      // With 10 rows and 4 per page, row 3 goes to 7, but row 7 stops at 9.
      return ListCell{at.row + rowsPerPage < rowCount ? at.row + rowsPerPage : rowCount - 1,
                      at.column};
    default:
      return listEditTarget(key, at, rowCount);
  }
}

}  // namespace qm
