#ifndef QM_GUI_UI_LISTEDITORGEOMETRY_H
#define QM_GUI_UI_LISTEDITORGEOMETRY_H

#include <QRect>

#include <optional>

class QPoint;
class QTableView;
class QTableWidget;

namespace qm::gui {

/**
 * Where an in-place editor of the cell goes, in viewport coordinates, after the
 * list has scrolled the cell into view; nothing for a column before
 * firstColumn, a row or column the list does not have, or a column 4 pixels wide
 * or less. The rectangle's right edge is clipped to the viewport.
 */
std::optional<QRect> placeCellEditor(QTableWidget& list, int row, int column, int firstColumn);

/// The alignment of a cell's text, for the editor that replaces it.
Qt::Alignment cellAlignment(const QTableWidget& list, int row, int column);

/// The row of the cell under a point of the viewport (-1 for none); column, when
/// given, gets the cell's column (-1 for none).
int hitTestCell(const QTableView& list, const QPoint& point, int* column);

}  // namespace qm::gui

#endif
