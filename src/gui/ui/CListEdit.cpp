#include "CListEdit.h"

#include "CEditableListCtrl.h"

#include <QApplication>

namespace qm::gui {

// Tab belongs to the edit (the filter drops it), not to the dialog's focus chain.
CListEdit::CListEdit(CEditableListCtrl& list, int row, int column, const QString& initialText)
    : InPlaceEditor(list, row, column, initialText, TabKeys::ToEditor) {
  selectAll();
}

void CListEdit::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (ctrl && (event->key() == Qt::Key_C || event->key() == Qt::Key_V)) {
    emit mList.keyForwarded(event->key());
  }
  if (const auto nav = cellNavKey(*event, false)) {
    const auto target = qm::ListCellNavigation::listEditTarget(
        *nav, {m_nRow, m_nColumn}, mList.rowCount());
    // Opening the edit there takes the focus, which commits this one.
    if (target) mList.EditSubItem(target->row, target->column);
    return;
  }
  typeCharacter(event);
}

void CListEdit::typeCharacter(QKeyEvent* event) {
  char ch = 0;
  switch (event->key()) {
    case Qt::Key_Backspace:
      ch = '\b';
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      ch = '\t';
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      ch = '\r';
      break;
    case Qt::Key_Escape:
      ch = 27;
      break;
    default: {
      const QString text = event->text();
      if (text.size() == 1 && text[0].isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        ch = text[0].unicode() < 0x80 ? static_cast<char>(text[0].unicode()) : '\x7f';
      }
      break;
    }
  }
  if (ch == 0) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int end = hasSelectedText() ? start + static_cast<int>(selectedText().size()) : start;
  switch (mList.data().editChar(m_nRow, text().toStdString(), start, end, ch)) {
    case qm::ListCharAction::Insert:
      QLineEdit::keyPressEvent(event);
      break;
    case qm::ListCharAction::Refuse:
      QApplication::beep();
      break;
    case qm::ListCharAction::Drop:
      break;
    case qm::ListCharAction::Commit:
      NotifyEndEdit(text());
      break;
    case qm::ListCharAction::Cancel:
      cancelEdit();
      break;
  }
}

void CListEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The edit's own context menu takes the focus only for a moment.
  if (!focusLossEnds(*event)) return;
  if (!m_bCancelled) {
    const qm::ListEditCommit commit = mList.data().commitEdit(m_nRow, text().toStdString());
    if (commit.keepOpen) return;
    for (const qm::CellText& cell : commit.cells) {
      const QString shown = QString::fromStdString(cell.text);
      if (QTableWidgetItem* item = mList.item(m_nRow, cell.column)) item->setText(shown);
      if (cell.column == m_nColumn) setText(shown);
    }
    // A text that the tables refused (a paste, say) does not reach the cell.
    if (mList.data().mode == qm::ListMode::DataRegister && !commit.stored) m_bCancelled = true;
  }
  mClosing = true;
  NotifyEndEdit(text());
  closeEditor();
}

}  // namespace qm::gui
