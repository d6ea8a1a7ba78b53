/*
 * Edits one phone number, keeping the last permitted text in m_phoneNumber so that an overlong
 * edit can be undone. SetNumber() cleans a number coming in, the validator and OnChange() guard
 * typing, and accept() takes the final text from the field.
 */
#include "CPhoneNumberDlg.h"

#include "UiText.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qm::gui {

namespace {
constexpr int kPhoneNumberCaption = 64958;
}

CPhoneNumberDlg::CPhoneNumberDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CPhoneNumberDlg"));
  setWindowTitle(TableText(kPhoneNumberCaption));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(this);
  auto* inner = new QVBoxLayout(group);
  m_edit = new QLineEdit(group);
  m_edit->setObjectName(QStringLiteral("edtPhone"));
  // Digits only; the length rule takes back a 16th.
  m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
  inner->addWidget(m_edit);
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPhoneNumberDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPhoneNumberDlg::reject);
  connect(m_edit, &QLineEdit::textEdited, this, &CPhoneNumberDlg::OnChange);
}

// Drops whatever is not a digit and stops adding after kMostDigits: "+49 (0)30-12" becomes
// "4903012". The test against 0x80 is needed because isDigit() also accepts the digits of other
// scripts.
void CPhoneNumberDlg::SetNumber(const QString& number) {
  QString digits;
  for (const QChar c : number) {
    if (c.isDigit() && c.unicode() < 0x80 && digits.size() < kMostDigits) digits += c;
  }
  m_phoneNumber = digits;
  m_edit->setText(digits);
}

void CPhoneNumberDlg::OnChange(const QString& text) {
  if (text.size() > kMostDigits) {
    // The caret has already moved past the rejected digit: typed at position 5, it stands at 6 and
    // goes back to 5. A paste that makes the text too long is dropped whole, and the bounds keep
    // the caret inside the restored text.
    const int caret = std::min(m_edit->cursorPosition() - 1, static_cast<int>(m_phoneNumber.size()));
    m_edit->setText(m_phoneNumber);
    m_edit->setCursorPosition(std::max(caret, 0));
    return;
  }
  m_phoneNumber = text;
}

void CPhoneNumberDlg::accept() {
  m_phoneNumber = m_edit->text();
  QDialog::accept();
}

}  // namespace qm::gui
