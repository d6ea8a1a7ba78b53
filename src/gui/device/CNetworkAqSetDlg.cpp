/*
 * Builds one source row for each NQ output and lets the rows edit m_table in place. Each row gets
 * a span into that member, so the table must stay where it is while the rows exist. accept only
 * checks the constants, as there is nothing left to copy.
 */
#include "CNetworkAqSetDlg.h"

#include <gui/ui/SourceRowEdit.h>
#include <gui/ui/UiText.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qm::gui {

namespace {
constexpr int kLeftColumnRows = 8;  // NQ01..NQ08 left, NQ09..NQ0F right
}  // namespace

CNetworkAqSetDlg::CNetworkAqSetDlg(const Table& table, QWidget* parent) : QDialog(parent), m_table(table) {
  setObjectName(QStringLiteral("CNetworkAqSetDlg"));
  setWindowTitle(QStringLiteral("Network AQ Set"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  for (int r = 1; r <= kRows; ++r) {
    // Row 1 starts at byte 1, so byte 0 belongs to no row and keeps the value it came with.
    const std::span<std::uint8_t> bytes = std::span(m_table).subspan(1 + NqOutputRecord::kBytes * (r - 1), NqOutputRecord::kBytes);
    auto* row = new SourceRowEdit(
        bytes, [bytes](std::string_view t) { return NqOutputRecord(bytes).SetConstantText(t); },
        [bytes] { return NqOutputRecord(bytes).ConstantText(); }, this);
    m_rows.push_back(row);
    const int line = (r - 1) % kLeftColumnRows;
    const int column = (r - 1) / kLeftColumnRows * 3;
    grid->addWidget(new QLabel(QStringLiteral("NQ%1").arg(r, 2, 16, QLatin1Char('0')).toUpper(), this), line, column);
    row->AddTo(*grid, line, column + 1);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CNetworkAqSetDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CNetworkAqSetDlg::reject);
}

CNetworkAqSetDlg::~CNetworkAqSetDlg() = default;

void CNetworkAqSetDlg::accept() {
  for (SourceRowEdit* row : m_rows) {
    // The first refused row ends the check and keeps the dialog open.
    if (!row->CheckConstant(NqOutputRecord::kLargestConstant)) return;
  }
  QDialog::accept();
}

}  // namespace qm::gui
