/*
 * Edits the title block as a column of text fields plus a fixed page line. The model holds its
 * texts in GBK and the widgets hold Unicode, so showEvent() converts one way and accept() the
 * other. The model therefore has to be loaded before the dialog is shown, and read back after
 * Accepted.
 */
#include "CPrintTitleDlg.h"

#include "UiText.h"

#include <core/device/DeviceUiHost.h>
#include <core/platform/TextCodec.h>
#include <core/ui/EntryMessages.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qm::gui {

namespace {
// Labels, object names, limits and model fields share one index, so a reordered or added field has
// to change in all of them.
constexpr std::array<const char*, PrintTitleModel::kFieldCount> kLabels = {
    "Title:", "Version:", "Company name:", "Date:", "Programmer:", "Remark:", "", ""};
constexpr std::array<const char*, PrintTitleModel::kFieldCount> kNames = {
    "edtTitle", "edtVersion", "edtCompany", "edtDate", "edtProgrammer", "edtRemark1", "edtRemark2", "edtRemark3"};
}  // namespace

CPrintTitleDlg::CPrintTitleDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Print Title"));
  setObjectName(QStringLiteral("CPrintTitleDlg"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  for (std::size_t f = 0; f < m_edtField.size(); ++f) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(kNames[f]));
    // This limit counts UTF-16 units, while a Chinese character takes two bytes in GBK. Ten such
    // characters count as 10 here but fill 20 bytes in the model, so accept() checks again after
    // the conversion.
    edit->setMaxLength(static_cast<int>(PrintTitleModel::kLimits[f]));
    form->addRow(QString::fromLatin1(kLabels[f]), edit);
    m_edtField[f] = edit;
  }
  m_edtPage = new QLineEdit(QString::fromLatin1(PrintTitleModel::kPageText), this);
  m_edtPage->setObjectName(QStringLiteral("edtPage"));
  // Shown for information only: it is not part of m_edtField, so it is neither loaded nor stored.
  m_edtPage->setEnabled(false);
  form->addRow(QStringLiteral("Page:"), m_edtPage);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPrintTitleDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPrintTitleDlg::reject);
}

CPrintTitleDlg::~CPrintTitleDlg() = default;

// Each show event refills the fields from the model, replacing text not yet taken over by
// accept().
void CPrintTitleDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  for (std::size_t f = 0; f < m_edtField.size(); ++f)
    m_edtField[f]->setText(QString::fromStdString(GbkToUtf8(m_model.m_strField[f])));
}

// The fields are written to the model before the check, because the check works on the converted
// texts. After a refusal followed by Cancel the model therefore holds the edited texts.
void CPrintTitleDlg::accept() {
  for (std::size_t f = 0; f < m_edtField.size(); ++f)
    m_model.m_strField[f] = Utf8ToGbk(m_edtField[f]->text().toStdString());
  const int tooLong = m_model.FirstTooLong();
  // Field 0 is a valid answer; a negative one means that all texts fit.
  if (tooLong >= 0) {
    GetDeviceUiHost().ShowMessage(
        EntryMessages::TextLength(PrintTitleModel::kLimits[static_cast<std::size_t>(tooLong)]));
    m_edtField[static_cast<std::size_t>(tooLong)]->setFocus();
    return;
  }
  QDialog::accept();
}

}  // namespace qm::gui
