/*
 * Shows a read-only table that handles mouse and key input itself instead of leaving it to
 * QTableWidget. Presses, double clicks and keys become signals, and a left press also sets the
 * selection once its signal has been handled. Painting runs in two passes: the table draws itself,
 * then paintEvent covers the selected row with its own version.
 */
#include "CHoverEditListCtrl.h"

#include "ListEditorGeometry.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace qm::gui {

CHoverEditListCtrl::CHoverEditListCtrl(const QString& name, QWidget* parent)
    : QTableWidget(parent), m_strName(name) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  verticalHeader()->setVisible(false);
}

int CHoverEditListCtrl::HitTestSubItem(const QPoint& point, int* column) const {
  return hitTestCell(*this, point, column);
}

int CHoverEditListCtrl::selectedRow() const {
  const auto rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.front().row();
}

void CHoverEditListCtrl::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // A right press leaves the selection unchanged, so a handler that needs the row must hit-test
  // the point.
  if (event->button() == Qt::RightButton) {
    emit rightButtonPressed(point);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // The flag is up only while directly connected slots run. They still see the old selection,
  // because the row is selected after the signal.
  m_bForwardingClick = true;
  emit leftButtonPressed(point);
  m_bForwardingClick = false;
  // The hit test comes after the signal, so it uses the table as the handlers left it. A press
  // outside the rows clears the selection.
  const int row = HitTestSubItem(point, nullptr);
  if (row < 0) {
    clearSelection();
  } else {
    selectRow(row);
  }
  viewport()->update();
}

void CHoverEditListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  // The dialog acts on double clicks; the list itself never sees them.
  emit rowDoubleClicked(event->position().toPoint());
}

bool CHoverEditListCtrl::event(QEvent* event) {
  // Tab has to be caught here, since QWidget::event would use it to move the focus before
  // keyPressEvent. Returning true also means that keyForwarded is not emitted for it.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return true;
  }
  return QTableWidget::event(event);
}

void CHoverEditListCtrl::keyPressEvent(QKeyEvent* event) {
  // Keys are the dialog's; the list's own key handling is empty.
  emit keyForwarded(event->key(), event->modifiers());
}

void CHoverEditListCtrl::paintEvent(QPaintEvent* event) {
  QTableWidget::paintEvent(event);
  const int row = selectedRow();
  if (row < 0 || columnCount() == 0) return;
  QRect rowRect;
  // Joins the cell rectangles, which are in viewport coordinates; a row scrolled above the edge
  // gets a negative top.
  for (int c = 0; c < columnCount(); ++c) {
    rowRect = rowRect.united(visualRect(model()->index(row, c)));
  }
  // A row scrolled partly out of view at the top keeps the plain look.
  if (rowRect.top() < 0) return;
  QPainter painter(viewport());
  painter.fillRect(rowRect, Qt::white);
  QFont normal = font();
  normal.setWeight(QFont::Normal);
  painter.setFont(normal);
  painter.setPen(palette().color(QPalette::Text));
  for (int c = 0; c < columnCount(); ++c) {
    const QRect cell = visualRect(model()->index(row, c));
    const QTableWidgetItem* it = item(row, c);
    const QString text = it ? it->text() : QString();
    painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, cell.width()));
  }
  painter.setPen(QColor(kOutline));
  painter.setBrush(Qt::NoBrush);
  // A one-pixel pen draws one pixel beyond the rectangle's width and height, so the reduction
  // keeps the outline inside the row.
  painter.drawRect(rowRect.adjusted(0, 0, -1, -1));
}

}  // namespace qm::gui
