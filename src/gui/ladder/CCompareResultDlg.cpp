/*
 * Shows the differences of a compare as a table and reports the one the user clicks.
 * SetDifferences stores them in the model and rebuilds the whole table from the model's titles and
 * rows. A click travels from the list through the hit test to the model's mark for that row, and
 * on to the handler if one is set. Table row r stands for model row r, so the rows must not be
 * sorted or filtered in the list alone.
 */
#include "CCompareResultDlg.h"

#include <core/platform/StringTable.h>
#include <gui/ui/CHoverEditListCtrl.h>
#include <gui/ui/UiText.h>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qm::gui {

namespace {
constexpr int kCompareTitleText = 65138;
}  // namespace

CCompareResultDlg::CCompareResultDlg(QWidget* parent)
    : QDialog(parent), m_List(new CHoverEditListCtrl(QStringLiteral("m_List"), this)) {
  setObjectName(QStringLiteral("CCompareResultDlg"));
  setWindowTitle(QString::fromStdString(LoadString(kCompareTitleText)));
  setModal(false);
  m_List->setObjectName(QStringLiteral("m_List"));
  m_List->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  LanguageButtons(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_List);
  layout->addWidget(buttons, 0, Qt::AlignHCenter);
  connect(m_List, &CHoverEditListCtrl::leftButtonPressed, this, &CCompareResultDlg::OnLButtonDown);
  resize(374, 250);
  // Filled once with the still empty model, so the titles are there before the first compare.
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
  // Titles and texts count from 0 but their columns from 1, hence c - 1: three titles give four
  // columns, and column 1 shows titles[0].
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
  // Shares of the list's width, never narrower than a column's title and texts.
  const int width = m_List->viewport()->width();
  m_List->setColumnWidth(0, 0);
  // A viewport 360 wide gives 90, 90 and 180. If the first column needs 120 for its title or
  // texts, it gets 120 and the columns together become wider than the viewport.
  const int shares[] = {width / 4, width / 4, width / 2};
  for (int c = 1; c < m_List->columnCount() && c <= 3; ++c) {
    // Fits the column first, because columnWidth on the next line is read as the width its
    // contents need.
    m_List->resizeColumnToContents(c);
    const int needed = std::max(m_List->horizontalHeader()->sectionSizeHint(c), m_List->columnWidth(c));
    m_List->setColumnWidth(c, std::max(shares[c - 1], needed));
  }
}

void CCompareResultDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  SizeColumns();  // the list has its width once laid out
}

void CCompareResultDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  SizeColumns();
}

void CCompareResultDlg::OnLButtonDown(const QPoint& listPoint) {
  if (m_model.Differences().empty()) return;
  const int row = m_List->HitTestSubItem(listPoint, nullptr);
  // The row goes to the model unchecked; a point that belongs to no difference ends here through
  // the empty mark, leaving the selection as it was.
  const std::optional<CompareResultModel::Mark> mark = m_model.MarkOf(row);
  if (!mark) return;
  m_List->selectRow(row);
  m_List->viewport()->update();
  if (m_onMark) m_onMark(*mark);
}

}  // namespace qm::gui
