/*
 * Applies a drop-down choice to the list's data at once and copies the cells the data hands back
 * into the table; losing the focus only reports the text and closes the combo.
 */
#include "CListCombo.h"

#include "CEditableListCtrl.h"

#include <QAbstractItemView>

namespace qm::gui {

CListCombo::CListCombo(CEditableListCtrl& list, int row, int column, const QString& initialText)
    : InPlaceEditor(list, row, column, initialText) {
  connect(this, &QComboBox::activated, this, &CListCombo::OnSelChange);
}

void CListCombo::OnSelChange(int position) {
  const int row = mList.currentRow();
  const auto cells = mList.data().chooseInCombo(row, m_nColumn, position,
                                                currentText().toStdString());
  for (const qm::CellText& cell : cells) {
    QTableWidgetItem* item = mList.item(row, cell.column);
    // One choice can change several cells. A missing item is created only inside the table's
    // bounds, as currentRow() is -1 without a current row; the table then owns it.
    if (!item && row >= 0 && row < mList.rowCount() && cell.column < mList.columnCount()) {
      mList.setItem(row, cell.column, item = new QTableWidgetItem);
    }
    if (item) item->setText(QString::fromStdString(cell.text));
  }
}

void CListCombo::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // Its own drop-down takes the focus while it is open.
  if (!focusLossEnds(*event) || view()->isVisible()) return;
  mClosing = true;
  NotifyEndEdit(currentText());
  closeEditor();
}

}  // namespace qm::gui
