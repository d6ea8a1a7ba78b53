#include "CListIpEdit.h"

#include "CEditableListCtrl.h"

#include <QRegularExpressionValidator>

namespace qm::gui {

CListIpEdit::CListIpEdit(CEditableListCtrl& list, int row, int column,
                         const QString& initialText)
    : InPlaceEditor(list, row, column, initialText) {
  setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("\\d{0,3}(\\.\\d{0,3}){0,3}")), this));
}

void CListIpEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (!focusLossEnds(*event)) return;
  mClosing = true;
  // A text that is no whole address stays in the cell as typed, the address
  // as it was: the dialog's OK names the range.
  if (!text().isEmpty() && !qm::EditableListData::isIpText(text().toStdString())) {
    NotifyEndEdit(text());
    closeEditor();
    return;
  }
  const auto bytes = qm::EditableListData::ipBytes(text().toStdString());
  const QString address = QString::fromStdString(qm::EditableListData::ipText(bytes));
  NotifyEndEdit(address);
  mList.data().commitIpEdit(m_nRow, bytes, address.toStdString());
  closeEditor();
}

}  // namespace qm::gui
