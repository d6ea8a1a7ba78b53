/*
 * Turns mouse, wheel and scroll events of a table into signals for its owner and writes finished
 * edits back into cells. Qt's own editing and selection are switched off, so editors are opened by
 * the owner or a derived list. A finished editor reports through OnEndLabelEdit; focus moves to
 * the list before scrolling, which ends an open editor.
 */
#include "InPlaceEditList.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace qm::gui {

InPlaceEditList::InPlaceEditList(QWidget* parent) : QTableWidget(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  verticalHeader()->setVisible(false);
}

int InPlaceEditList::HitTestSubItem(const QPoint& point, int* column) const {
  return hitTestCell(*this, point, column);
}

void InPlaceEditList::OnEndLabelEdit(int row, int column, const QString& text, bool hasText) {
  if (!hasText) return;
  // The cell may have gone while the editor was open; the end is still reported below, but nothing
  // is written.
  if (row >= 0 && row < rowCount() && column >= 0 && column < columnCount()) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) setItem(row, column, cell = new QTableWidgetItem);
    cell->setText(text);
    // Sent before labelEditEnded, with the cell already empty.
    if (text.isEmpty()) emit cellEmptied(row, column);
  }
  emit labelEditEnded(row, column, text);
}

void InPlaceEditList::editorClosed(QWidget*) {}

bool InPlaceEditList::hasOpenEditor() const {
  return false;
}

void InPlaceEditList::mousePressEvent(QMouseEvent* event) {
  // The owner decides what a click means; the list neither selects nor focuses.
  if (event->button() == Qt::LeftButton) {
    // True only while the owner's directly connected slots run, so code they reach can tell a
    // forwarded click.
    m_bForwardingClick = true;
    emit leftButtonPressed(event->position().toPoint());
    m_bForwardingClick = false;
  }
}

// Qt delivers the second press of a quick pair as a double click; it counts as another press.
void InPlaceEditList::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

void InPlaceEditList::wheelEvent(QWheelEvent* event) {
  // Taking the focus closes an open editor before the rows move.
  if (!hasFocus()) setFocus();
  // The owner hears of the turn before the rows scroll.
  emit wheelTurned(event->angleDelta().y(), event->position().toPoint());
  QTableWidget::wheelEvent(event);
}

void InPlaceEditList::scrollContentsBy(int dx, int dy) {
  if (!hasFocus() && hasOpenEditor()) setFocus();
  QTableWidget::scrollContentsBy(dx, dy);
  if (dy != 0) emit verticallyScrolled(verticalScrollBar()->value());
}

}  // namespace qm::gui
