#include "CListCellEdit.h"

#include "CEditListCtrl.h"
#include "ListEditorGeometry.h"

#include <core/ui/ListCellNavigation.h>

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>

namespace qm::gui {

namespace {
std::optional<qm::ListNavKey> navKey(const QKeyEvent& event) {
  const bool ctrl = event.modifiers() & Qt::ControlModifier;
  switch (event.key()) {
    case Qt::Key_Tab:
      return event.modifiers() & Qt::ShiftModifier ? qm::ListNavKey::BackTab
                                                   : qm::ListNavKey::Tab;
    case Qt::Key_Backtab:
      return qm::ListNavKey::BackTab;
    case Qt::Key_Up:
      return qm::ListNavKey::Up;
    case Qt::Key_Down:
      return qm::ListNavKey::Down;
    case Qt::Key_Home:
      return ctrl ? std::optional(qm::ListNavKey::FirstRow) : std::nullopt;
    case Qt::Key_End:
      return ctrl ? std::optional(qm::ListNavKey::LastRow) : std::nullopt;
    default:
      return std::nullopt;
  }
}
}  // namespace

CListCellEdit::CListCellEdit(CEditListCtrl& list, int row, int column,
                             const QString& initialText)
    : QLineEdit(initialText, list.viewport()),
      mList(list),
      m_nRow(row),
      m_nColumn(column),
      m_strInitial(initialText) {
  setFont(list.font());
  setAlignment(cellAlignment(list, row, column));
  setAttribute(Qt::WA_DeleteOnClose);
  selectAll();
  connect(this, &QLineEdit::textEdited, this, &CListCellEdit::widenToText);
}

bool CListCellEdit::event(QEvent* event) {
  // Tab and Shift+Tab move the edit, not the dialog's focus.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QLineEdit::event(event);
}

void CListCellEdit::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (ctrl && (event->key() == Qt::Key_C || event->key() == Qt::Key_V)) {
    emit mList.keyForwarded(event->key());
    if (event->key() == Qt::Key_V) emit mList.pasteForwarded();
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    NotifyEndEdit();
    mList.EditSubItem(m_nRow + 1, 0);
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    m_bCancelled = true;
    mList.setFocus();
    return;
  }
  if (const auto nav = navKey(*event)) {
    const auto target = qm::ListCellNavigation::cellEditTarget(
        *nav, {m_nRow, m_nColumn}, mList.rowCount(), mList.rowsPerPage());
    if (target) mList.EditSubItem(target->row, target->column);
    return;
  }
  if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) return;
  QLineEdit::keyPressEvent(event);
}

void CListCellEdit::keyReleaseEvent(QKeyEvent* event) {
  // The page keys act when they are released.
  const bool up = event->key() == Qt::Key_PageUp;
  if (up || event->key() == Qt::Key_PageDown) {
    const auto target = qm::ListCellNavigation::cellEditTarget(
        up ? qm::ListNavKey::PageUp : qm::ListNavKey::PageDown, {m_nRow, m_nColumn},
        mList.rowCount(), mList.rowsPerPage());
    if (target) mList.EditSubItem(target->row, target->column);
    return;
  }
  QLineEdit::keyReleaseEvent(event);
}

void CListCellEdit::widenToText() {
  const int needed = QFontMetrics(font()).horizontalAdvance(text()) + 5;
  if (needed <= width()) return;
  const int right = std::min(x() + needed, mList.viewport()->width());
  resize(right - x(), height());
}

void CListCellEdit::NotifyEndEdit() {
  mList.OnEndLabelEdit(m_nRow, m_nColumn, text(), !m_bCancelled);
}

void CListCellEdit::focusOutEvent(QFocusEvent* event) {
  if (mClosing || event->reason() == Qt::PopupFocusReason) {
    QLineEdit::focusOutEvent(event);
    return;
  }
  mClosing = true;
  emit mList.editFocusLost();
  QLineEdit::focusOutEvent(event);
  NotifyEndEdit();
  close();
}

}  // namespace qm::gui
