#include "CListCombo.h"

#include "CEditableListCtrl.h"

#include <QFocusEvent>

namespace qm::gui {

CListCombo::CListCombo(CEditableListCtrl& list, int row, int column, const QString& initialText)
    : QComboBox(list.viewport()),
      mList(list),
      m_nRow(row),
      m_nColumn(column),
      m_strInitial(initialText) {
  setFont(list.font());
  setAttribute(Qt::WA_DeleteOnClose);
  connect(this, &QComboBox::activated, this, &CListCombo::OnSelChange);
}

void CListCombo::OnSelChange(int position) {
  const int row = mList.currentRow();
  const auto cells = mList.data().chooseInCombo(row, m_nColumn, position,
                                                currentText().toStdString());
  for (const qm::CellText& cell : cells) {
    QTableWidgetItem* item = mList.item(row, cell.column);
    if (!item && row >= 0 && row < mList.rowCount() && cell.column < mList.columnCount()) {
      mList.setItem(row, cell.column, item = new QTableWidgetItem);
    }
    if (item) item->setText(QString::fromStdString(cell.text));
  }
}

void CListCombo::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // Its own drop-down takes the focus while it is open.
  if (mClosing || event->reason() == Qt::PopupFocusReason || view()->isVisible()) return;
  mClosing = true;
  mList.OnEndLabelEdit(m_nRow, m_nColumn, currentText(), true);
  mList.editorClosed(this);
  close();
}

}  // namespace qm::gui
