#include "CCompareResultDlg.h"

#include <gui/ui/CHoverEditListCtrl.h>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm::gui {

CCompareResultDlg::CCompareResultDlg(QWidget* parent)
    : QDialog(parent), m_List(new CHoverEditListCtrl(QStringLiteral("m_List"), this)) {
  setObjectName(QStringLiteral("CCompareResultDlg"));
  setWindowTitle(QStringLiteral("程序对比"));
  setModal(false);
  m_List->setObjectName(QStringLiteral("m_List"));
  m_List->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_List);
  layout->addWidget(buttons, 0, Qt::AlignHCenter);
  connect(m_List, &CHoverEditListCtrl::leftButtonPressed, this, &CCompareResultDlg::OnLButtonDown);
  resize(374, 250);
  OnInitDialog();
}

CCompareResultDlg::~CCompareResultDlg() = default;

void CCompareResultDlg::SetDifferences(std::vector<CompareDifference> differences) {
  m_model.SetDifferences(std::move(differences));
  OnInitDialog();
}

void CCompareResultDlg::OnInitDialog() {
  const auto titles = CompareResultModel::Titles();
  const auto rows = m_model.Rows();
  m_List->clear();
  // Column 0 stays empty and zero wide, as in the list this one follows.
  const int columns = static_cast<int>(titles.size()) + 1;
  m_List->setColumnCount(columns);
  m_List->setRowCount(static_cast<int>(rows.size()));
  m_List->setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
  for (int c = 1; c < columns; ++c) {
    m_List->setHorizontalHeaderItem(
        c, new QTableWidgetItem(QString::fromStdString(titles[static_cast<std::size_t>(c - 1)])));
  }
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 1; c < columns; ++c) {
      auto* item =
          new QTableWidgetItem(QString::fromStdString(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c - 1)]));
      item->setTextAlignment(Qt::AlignCenter);
      m_List->setItem(r, c, item);
    }
  }
  SizeColumns();
}

void CCompareResultDlg::SizeColumns() {
  const int width = m_List->viewport()->width();
  m_List->setColumnWidth(0, 0);
  m_List->setColumnWidth(1, width / 4);
  m_List->setColumnWidth(2, width / 4);
  m_List->setColumnWidth(3, width / 2);
}

void CCompareResultDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  SizeColumns();
}

void CCompareResultDlg::OnLButtonDown(const QPoint& listPoint) {
  if (m_model.Differences().empty()) return;
  const int row = m_List->HitTestSubItem(listPoint, nullptr);
  const std::optional<CompareResultModel::Mark> mark = m_model.MarkOf(row);
  if (!mark) return;
  m_List->selectRow(row);
  m_List->viewport()->update();
  if (m_onMark) m_onMark(*mark);
}

}  // namespace qm::gui
