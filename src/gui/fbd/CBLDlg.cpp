/*
 * Shows a truth table as a grid whose last column can be edited. The constructor fills the cells;
 * a click goes to OnLeftButton, which opens a one-character edit on an output cell, and the end of
 * an edit goes to OnEditEnded, which stores the text in the model's table and reads the cell back
 * from it.
 */
#include "CBLDlg.h"

#include <core/fbd/BlDialogModel.h>
#include <core/platform/StringTable.h>
#include <gui/ui/CEditListCtrl.h>
#include <gui/ui/CListCellEdit.h>

#include <QHeaderView>

namespace qm::gui {

namespace {
constexpr int kInputWord = 61561;
constexpr int kOutputWord = 61563;
constexpr int kColumnWidth = 56;
}  // namespace

// The model is kept by reference, so it must outlive the dialog.
CBLDlg::CBLDlg(BlDialogModel& model, QWidget* parent) : ParamDialog(model, parent), m_bl(model) {
  setObjectName(QStringLiteral("CBLDlg"));
  m_list = new CEditListCtrl(QStringLiteral("BL"), this);
  m_list->setObjectName(QStringLiteral("lstTruthTable"));
  // Qt's own triggers are off, so that a click edits only through OnLeftButton, which checks
  // m_bEditable and the column.
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->verticalHeader()->hide();
  m_list->setShowGrid(true);
  m_list->setColumnCount(kOutputColumn + 1);
  m_list->setRowCount(TruthTable::kRows);
  QStringList headers{QString()};
  for (int k = 1; k <= TruthTable::kInputs; ++k) {
    headers << QString::fromStdString(LoadString(kInputWord)) + QString::number(k);
  }
  headers << QString::fromStdString(LoadString(kOutputWord));
  m_list->setHorizontalHeaderLabels(headers);
  // Column 0 is an empty column of no width, so input k sits in column k. The output header lands
  // on column 5 only while kInputs is 4.
  m_list->setColumnWidth(0, 0);
  for (int c = 1; c <= kOutputColumn; ++c) m_list->setColumnWidth(c, kColumnWidth);
  for (int r = 0; r < TruthTable::kRows; ++r) {
    m_list->setItem(r, 0, new QTableWidgetItem);
    for (int k = 1; k <= TruthTable::kInputs; ++k) {
      m_list->setItem(r, k, new QTableWidgetItem(QString::fromStdString(TruthTable::InputCell(r, k))));
    }
    m_list->setItem(r, kOutputColumn, new QTableWidgetItem(QString::fromStdString(m_bl.m_table.OutputCell(r))));
  }
  m_list->setMinimumSize(kColumnWidth * 6, 340);
  AddControl(m_list);
  connect(m_list, &CEditListCtrl::leftButtonPressed, this, &CBLDlg::OnLeftButton);
  connect(m_list, &CEditListCtrl::labelEditEnded, this, &CBLDlg::OnEditEnded);
}

void CBLDlg::OnLeftButton(const QPoint& point) {
  if (!m_bl.m_bEditable) return;
  int column = -1;
  const int row = m_list->HitTestSubItem(point, &column);
  if (row < 0 || column != kOutputColumn) return;
  if (CListCellEdit* edit = m_list->EditSubItem(row, column)) {
    edit->setMaxLength(1);
    // A cell takes only 0 and 1; anything else is taken back at once.
    connect(edit, &QLineEdit::textEdited, edit, [edit, previous = edit->text()](const QString& text) mutable {
      if (TruthTable::IsCellText(text.toStdString())) {
        previous = text;
      } else {
        // setText does not emit textEdited, so taking a character back does not run this handler
        // again. The copy in previous belongs to this one edit and starts as the cell's text.
        edit->setText(previous);
      }
    });
  }
}

void CBLDlg::OnEditEnded(int row, int column, const QString& text) {
  QTableWidgetItem* cell = m_list->item(row, column);
  if (cell == nullptr) return;
  if (column != kOutputColumn) {
    // The keys of a cell edit reach the input columns too; they are fixed.
    if (column >= 1 && column <= TruthTable::kInputs) {
      cell->setText(QString::fromStdString(TruthTable::InputCell(row, column)));
    }
    return;
  }
  // The row is the table's own index, as the list is filled in row order and not sorted here.
  m_bl.m_table.SetOutput(row, text.toStdString());
  // The cell shows what the table holds (an emptied or refused cell its old value).
  cell->setText(QString::fromStdString(m_bl.m_table.OutputCell(row)));
}

}  // namespace qm::gui
