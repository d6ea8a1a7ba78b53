/*
 * Takes a new password for the program and closes only when m_model has accepted it. Cancel goes
 * straight to reject() and submits nothing.
 */
#include "CPasswordInputDlg.h"

#include "PasswordEdit.h"
#include <gui/ui/UiText.h>

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace qm::gui {

CPasswordInputDlg::CPasswordInputDlg(qm::CProgramBase& program, QWidget* parent)
    : QDialog(parent), m_model(program) {
  setWindowTitle(LanguageText("Password Input", "密码输入"));
  setObjectName(QStringLiteral("CPasswordInputDlg"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(LanguageText("Set Password", "设置密码"), this);
  auto* inner = new QVBoxLayout(group);
  m_edtPassword = new PasswordEdit(group);
  m_edtPassword->setObjectName(QStringLiteral("edtPassword"));
  inner->addWidget(m_edtPassword);
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPasswordInputDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPasswordInputDlg::reject);
}

CPasswordInputDlg::~CPasswordInputDlg() = default;

void CPasswordInputDlg::accept() {
  // A false result ends the method here: the dialog stays open with the typed text, and no change
  // is announced.
  if (!m_model.Submit(m_edtPassword->text().toStdString())) return;
  // Emitted before the dialog closes, so a listener connected directly has marked the change by
  // the time the caller's exec() returns.
  emit programModified();
  QDialog::accept();
}

}  // namespace qm::gui
