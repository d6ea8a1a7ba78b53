/*
 * Shows the differences of a program compare in a read-only, modeless table: a new result goes
 * into the model, the table is rebuilt from it, and a clicked row goes back through the model to
 * become a mark for the listener.
 */
#include "CompareResultList.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qm::gui {

CompareResultList::CompareResultList(QWidget* parent) : QDialog(parent), m_pTable(new QTableWidget(this)) {
  setWindowTitle(QStringLiteral("程序对比"));
  setModal(false);
  m_pTable->setObjectName(QStringLiteral("tblDifferences"));
  m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_pTable->verticalHeader()->hide();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  // OK only hides the dialog, so it keeps its rows and can be shown again.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::hide);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pTable);
  layout->addWidget(buttons);
  // The table row serves as the model's row index, so the table must keep the model's order;
  // sorting it would report the wrong mark.
  connect(m_pTable, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (const auto mark = m_model.MarkOf(row); mark && m_onMark) m_onMark(*mark);
  });
  Fill();
}

CompareResultList::~CompareResultList() = default;

void CompareResultList::SetDifferences(std::vector<CompareDifference> differences) {
  m_model.SetDifferences(std::move(differences));
  Fill();
}

void CompareResultList::Fill() {
  const auto titles = CompareResultModel::Titles();
  const auto rows = m_model.Rows();
  // clear() deletes the header items too but keeps the dimensions, hence the new counts and titles
  // on each fill.
  m_pTable->clear();
  m_pTable->setColumnCount(static_cast<int>(titles.size()));
  m_pTable->setRowCount(static_cast<int>(rows.size()));
  for (int c = 0; c < static_cast<int>(titles.size()); ++c) {
    m_pTable->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromStdString(titles[static_cast<std::size_t>(c)])));
  }
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < static_cast<int>(titles.size()); ++c) {
      // Each model row must hold at least as many texts as there are titles.
      const std::string& text = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      m_pTable->setItem(r, c, new QTableWidgetItem(QString::fromStdString(text)));
    }
  }
}

}  // namespace qm::gui
