#include "CListEdit.h"

#include "CEditableListCtrl.h"

#include <QApplication>
#include <QClipboard>
#include <QValidator>

namespace qm::gui {

namespace {

/// Holds the edit to the list's rule for its row, whatever puts the text in
/// (a paste from the menu or the middle button as well as the keys).
class ListEditValidator final : public QValidator {
public:
  ListEditValidator(const CEditableListCtrl& list, int row, QObject* parent)
      : QValidator(parent), mList(list), mRow(row) {}

  State validate(QString& input, int&) const override {
    return mList.data().acceptsText(mRow, input.toStdString()) ? Acceptable : Invalid;
  }

private:
  const CEditableListCtrl& mList;
  int mRow;
};

}  // namespace

// Tab belongs to the edit (the filter drops it), not to the dialog's focus chain.
CListEdit::CListEdit(CEditableListCtrl& list, int row, int column, const QString& initialText)
    : InPlaceEditor(list, row, column, initialText, TabKeys::ToEditor) {
  setValidator(new ListEditValidator(list, row, this));
  selectAll();
}

void CListEdit::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (ctrl && (event->key() == Qt::Key_C || event->key() == Qt::Key_V)) {
    emit mList.keyForwarded(event->key());
  }
  if (event->matches(QKeySequence::Paste) && !acceptsPaste()) {
    // Refused as a typed character is.
    QApplication::beep();
    return;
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

bool CListEdit::acceptsPaste() const {
  QString prospective = text();
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
  prospective.replace(start, length, QApplication::clipboard()->text());
  return mList.data().acceptsText(m_nRow, prospective.toStdString());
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
      // The cell takes the text only together with the tables: an Esc after
      // Enter must not leave the cell showing a value that OK would not store.
      if (StoreText() != Store::Stored) QApplication::beep();
      break;
    case qm::ListCharAction::Cancel:
      cancelEdit();
      break;
  }
}

CListEdit::Store CListEdit::StoreText() {
  const qm::ListEditCommit commit = mList.data().commitEdit(m_nRow, text().toStdString());
  if (commit.keepOpen) return Store::KeepOpen;
  if (mList.data().mode == qm::ListMode::DataRegister && !commit.stored) return Store::Refused;
  for (const qm::CellText& cell : commit.cells) {
    const QString shown = QString::fromStdString(cell.text);
    if (QTableWidgetItem* item = mList.item(m_nRow, cell.column)) item->setText(shown);
    if (cell.column == m_nColumn) setText(shown);
  }
  NotifyEndEdit(text());
  return Store::Stored;
}

void CListEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The edit's own context menu takes the focus only for a moment.
  if (!focusLossEnds(*event)) return;
  if (!m_bCancelled) {
    const Store store = StoreText();
    if (store == Store::KeepOpen) return;
    // A text that the tables refused does not reach the cell.
    if (store == Store::Refused) m_bCancelled = true;
  }
  mClosing = true;
  if (m_bCancelled) NotifyEndEdit(text());
  closeEditor();
}

}  // namespace qm::gui
