#include "CListIpEdit.h"

#include "CEditableListCtrl.h"
#include "ListEditorGeometry.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>

namespace qm::gui {

CListIpEdit::CListIpEdit(CEditableListCtrl& list, int row, int column,
                         const QString& initialText)
    : QLineEdit(initialText, list.viewport()),
      mList(list),
      m_nRow(row),
      m_nColumn(column),
      m_strInitial(initialText) {
  setFont(list.font());
  setAlignment(cellAlignment(list, row, column));
  setAttribute(Qt::WA_DeleteOnClose);
  setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("\\d{0,3}(\\.\\d{0,3}){0,3}")), this));
}

void CListIpEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (mClosing || event->reason() == Qt::PopupFocusReason) return;
  mClosing = true;
  const auto bytes = qm::EditableListData::ipBytes(text().toStdString());
  const QString address = QString::fromStdString(qm::EditableListData::ipText(bytes));
  mList.OnEndLabelEdit(m_nRow, m_nColumn, address, true);
  mList.data().commitIpEdit(m_nRow, bytes, address.toStdString());
  mList.editorClosed(this);
  close();
}

}  // namespace qm::gui
