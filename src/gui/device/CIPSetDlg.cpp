/*
 * Edits a fixed set of addresses in the last column of a three-column list. Showing the dialog
 * copies m_entries into the list's own data and fills the rows from them. A press in the list goes
 * through OnListClick to EditRow, which opens the editor on that row. Only accept copies the
 * list's cells back, and only once the address check has passed.
 */
#include "CIPSetDlg.h"

#include <gui/ui/CEditableListCtrl.h>
#include <gui/ui/CListIpEdit.h>
#include <gui/ui/NumberFieldCheck.h>
#include <gui/ui/UiText.h>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QVBoxLayout>

namespace qm::gui {

CIPSetDlg::CIPSetDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("IP Set"));
  setObjectName(QStringLiteral("CIPSetDlg"));
  auto* layout = new QVBoxLayout(this);
  m_list = new CEditableListCtrl(this);
  m_list->setObjectName(QStringLiteral("lstIp"));
  m_list->data().mode = ListMode::IpList;
  m_list->setColumnCount(3);
  m_list->setHorizontalHeaderLabels({QString(), QStringLiteral("Index"), QStringLiteral("IP")});
  m_list->horizontalHeader()->setSectionsClickable(false);
  m_list->verticalHeader()->hide();
  m_list->setShowGrid(true);
  m_list->setMinimumSize(260, 230);
  layout->addWidget(m_list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CIPSetDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CIPSetDlg::reject);
  connect(m_list, &CEditableListCtrl::leftButtonPressed, this, &CIPSetDlg::OnListClick);
}

CIPSetDlg::~CIPSetDlg() = default;

void CIPSetDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_list->data().ipCells = m_entries;
  m_list->setRowCount(EditableListData::kIpCells);
  const int width = m_list->viewport()->width();
  m_list->setColumnWidth(0, 0);
  // Column 0 has no width, so the other two share the viewport. Taking the rest by subtraction
  // leaves no gap from the integer division: 258 pixels give 51 and 207.
  m_list->setColumnWidth(1, width / 5);
  m_list->setColumnWidth(kIpColumn, width - width / 5);
  for (int row = 0; row < EditableListData::kIpCells; ++row) {
    m_list->setItem(row, 1, new QTableWidgetItem(QString::number(row + 1)));
    m_list->setItem(row, kIpColumn,
                    new QTableWidgetItem(QString::fromStdString(m_entries[static_cast<std::size_t>(row)].text)));
  }
}

void CIPSetDlg::OnListClick(const QPoint& point) {
  int column = -1;
  const int row = m_list->HitTestSubItem(point, &column);
  if (row >= 0 && row < EditableListData::kIpCells && column == kIpColumn) EditRow(row);
}

void CIPSetDlg::EditRow(int row) {
  setFocus();  // ends an open editor, which stores its address
  m_list->setCurrentRow(row);
  m_list->EditIpSubItem(row, kIpColumn);
}

void CIPSetDlg::accept() {
  setFocus();
  m_list->EndOpenEditors();
  // A refused check leaves the dialog open and m_entries untouched; the lambda lets the check open
  // the editor on the row it passes.
  if (!CheckAddressCells(*m_list, kIpColumn, EditableListData::kIpCells, [this](int row) { EditRow(row); })) return;
  m_entries = m_list->data().ipCells;
  QDialog::accept();
}

}  // namespace qm::gui
