/*
 * Asks for the number of page rows and columns through two lists and checks a choice as soon as it
 * is made. The caller runs Load() before showing the dialog, which gives the model the values that
 * later choices are tested against. OnSelChange() keeps or reverts a choice, and accept() passes
 * the final indexes to the model, then publishes the counts.
 */
#include "CPageFormatDlg.h"

#include <core/device/DeviceUiHost.h>
#include <core/platform/StringTable.h>
#include <gui/ui/UiText.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace qm::gui {

namespace {
// Texts of the string table: the caption, the group and the two fields.
constexpr int kCaptionText = 64991;
constexpr int kGroupText = 64992;
constexpr int kColumnsText = 64993;
constexpr int kRowsText = 64994;

// Entry i reads i + 1, so indexes and page counts differ by one: index 0 is one page.
QComboBox* Pages(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  for (int n = 1; n <= PageFormatModel::kMaxPages; ++n) combo->addItem(QString::number(n));
  return combo;
}
}  // namespace

CPageFormatDlg::CPageFormatDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(TableText(kCaptionText));
  setObjectName(QStringLiteral("CPageFormatDlg"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(TableText(kGroupText), this);
  auto* form = new QFormLayout(group);
  m_cbxColumns = Pages(group, "cbxColumns");
  m_cbxRows = Pages(group, "cbxRows");
  form->addRow(TableText(kColumnsText), m_cbxColumns);
  form->addRow(TableText(kRowsText), m_cbxRows);
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPageFormatDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPageFormatDlg::reject);
  // The flag says which pair of model rules applies: true for rows, false for columns.
  connect(m_cbxRows, &QComboBox::activated, this, [this] { OnSelChange(m_cbxRows, true); });
  connect(m_cbxColumns, &QComboBox::activated, this, [this] { OnSelChange(m_cbxColumns, false); });
}

CPageFormatDlg::~CPageFormatDlg() = default;

// The selection comes from the model's counts after loading, not from the arguments. Three rows
// select index 2, the entry "3".
void CPageFormatDlg::Load(int rows, int columns, int maxPageCell) {
  m_model.Load(rows, columns, maxPageCell);
  m_cbxRows->setCurrentIndex(m_model.m_nRows - 1);
  m_cbxColumns->setCurrentIndex(m_model.m_nColumns - 1);
}

void CPageFormatDlg::OnSelChange(QComboBox* combo, bool rows) {
  const int s = combo->currentIndex();
  if (rows ? m_model.RowsFit(s) : m_model.ColumnsFit(s)) return;
  // Yes keeps the smaller choice; the question comes only when the model says that the choice does
  // not fit.
  if (GetDeviceUiHost().AskYesNo(LoadString(PageFormatModel::kSmallPagesText))) return;
  // Setting the index in code does not emit activated, so the fallback is not itself checked or
  // asked about.
  combo->setCurrentIndex(rows ? m_model.RowsFallback() : m_model.ColumnsFallback());
}

void CPageFormatDlg::accept() {
  m_model.Store(m_cbxRows->currentIndex(), m_cbxColumns->currentIndex(), m_nPageRows, m_nPageColumns);
  // Sent before the dialog closes, so directly connected receivers run while it is still open.
  emit pageFormatChosen(m_nPageRows, m_nPageColumns);
  QDialog::accept();
}

}  // namespace qm::gui
