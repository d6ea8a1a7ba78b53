/*
 * Works out where a cell editor goes, how its text is aligned and which cell lies under a point.
 */
#include "ListEditorGeometry.h"

#include <QHeaderView>
#include <QTableWidget>

namespace qm::gui {

std::optional<QRect> placeCellEditor(QTableWidget& list, int row, int column, int firstColumn) {
  if (column < firstColumn || row < 0 || row >= list.rowCount() || column >= list.columnCount() ||
      list.columnWidth(column) <= 4) {
    return std::nullopt;
  }
  const QModelIndex index = list.model()->index(row, column);
  // Scrolling comes first, as visualRect depends on the scroll position.
  list.scrollTo(index);
  QRect rect = list.visualRect(index);
  // A column running past the right edge gets an editor only as wide as its visible part.
  rect.setRight(std::min(rect.right(), list.viewport()->rect().right()));
  return rect;
}

int hitTestCell(const QTableView& list, const QPoint& point, int* column) {
  const QModelIndex index = list.indexAt(point);
  if (column) *column = index.isValid() ? index.column() : -1;
  return index.isValid() ? index.row() : -1;
}

Qt::Alignment cellAlignment(const QTableWidget& list, int row, int column) {
  const QTableWidgetItem* item = list.item(row, column);
  const auto alignment = item ? Qt::Alignment(item->textAlignment()) : Qt::Alignment();
  // Only the horizontal part is taken from the cell; the editor is always centred vertically. A
  // cell without an item adds no horizontal flag.
  return (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
}

}  // namespace qm::gui
