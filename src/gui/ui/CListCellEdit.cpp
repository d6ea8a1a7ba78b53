/*
 * Moves an open cell edit around the list from the keyboard and hands its text back when the edit
 * ends. A key becomes a navigation key, a target cell is computed from it, and the list is asked
 * to open an edit there; reporting and closing on a lost focus happen in the focus-out handler.
 */
#include "CListCellEdit.h"

#include "CEditListCtrl.h"

#include <QFontMetrics>

namespace qm::gui {

CListCellEdit::CListCellEdit(CEditListCtrl& list, int row, int column,
                             const QString& initialText)
    : InPlaceEditor(list, row, column, initialText, TabKeys::ToEditor) {
  if (list.mode() == CEditListCtrl::kFixedFontMode) setFont(list.fixedFont());
  selectAll();
  connect(this, &QLineEdit::textEdited, this, &CListCellEdit::widenToText);
}

void CListCellEdit::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  // The list is only told of these keys; they carry on to QLineEdit, which does the copying or
  // pasting.
  if (ctrl && (event->key() == Qt::Key_C || event->key() == Qt::Key_V)) {
    emit mList.keyForwarded(event->key());
    if (event->key() == Qt::Key_V) emit mList.pasteForwarded();
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter reports the text before asking for the next row's first column: from row 4, column 2
    // to row 5, column 0.
    NotifyEndEdit(text());
    mList.EditSubItem(m_nRow + 1, 0);
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    cancelEdit();
    return;
  }
  if (const auto nav = cellNavKey(*event, true)) {
    moveTo(*nav);
    return;
  }
  if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) return;
  QLineEdit::keyPressEvent(event);
}

void CListCellEdit::keyReleaseEvent(QKeyEvent* event) {
  // The page keys act when they are released.
  const bool up = event->key() == Qt::Key_PageUp;
  if (up || event->key() == Qt::Key_PageDown) {
    moveTo(up ? qm::ListNavKey::PageUp : qm::ListNavKey::PageDown);
    return;
  }
  QLineEdit::keyReleaseEvent(event);
}

void CListCellEdit::moveTo(qm::ListNavKey key) {
  const auto target = qm::ListCellNavigation::cellEditTarget(
      key, {m_nRow, m_nColumn}, mList.rowCount(), mList.rowsPerPage());
  // Without a target the edit stays open where it is.
  if (target) mList.EditSubItem(target->row, target->column);
}

void CListCellEdit::widenToText() {
  // The edit only grows. At x 40, with 120 needed and a viewport 150 wide, the right edge stops at
  // 150 and the width becomes 110.
  const int needed = QFontMetrics(font()).horizontalAdvance(text()) + 5;
  if (needed <= width()) return;
  const int right = std::min(x() + needed, mList.viewport()->width());
  resize(right - x(), height());
}

void CListCellEdit::focusOutEvent(QFocusEvent* event) {
  if (!focusLossEnds(*event)) {
    QLineEdit::focusOutEvent(event);
    return;
  }
  // Set first, so the edit already counts as closing while the handlers below run.
  mClosing = true;
  emit mList.editFocusLost();
  QLineEdit::focusOutEvent(event);
  NotifyEndEdit(text());
  closeEditor();
}

}  // namespace qm::gui
