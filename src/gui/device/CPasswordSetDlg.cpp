/*
 * Replaces the relay's password using an old and a new entry. Showing the dialog refreshes the
 * password state in m_model, which decides whether the old one is asked for; OK submits both
 * texts, and the model's outcome decides between staying open and closing.
 */
#include "CPasswordSetDlg.h"

#include "PasswordEdit.h"

#include <core/device/DeviceUiHost.h>
#include <core/device/PasswordText.h>
#include <core/platform/StringTable.h>
#include <gui/ui/UiText.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm::gui {

CPasswordSetDlg::CPasswordSetDlg(qm::CProgramBase& program, QWidget* parent) : QDialog(parent), m_model(program) {
  setWindowTitle(LanguageText("Enter Password", "输入密码"));
  setObjectName(QStringLiteral("CPasswordSetDlg"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(LanguageText("Reset Password", "重置密码"), this);
  auto* form = new QFormLayout(group);
  m_edtOld = new PasswordEdit(group);
  m_edtOld->setObjectName(QStringLiteral("edtOld"));
  m_edtNew = new PasswordEdit(group);
  m_edtNew->setObjectName(QStringLiteral("edtNew"));
  form->addRow(LanguageText("Old password:", "旧密码:"), m_edtOld);
  form->addRow(LanguageText("New password:", "新密码:"), m_edtNew);
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(OkText(), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnOk"));
  buttons->addButton(CancelText(), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPasswordSetDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPasswordSetDlg::reject);
}

CPasswordSetDlg::~CPasswordSetDlg() = default;

// Runs on each showing, so a reused dialog starts with empty edits. The state has to be read
// before IsOldPasswordEnabled() is asked, or the edit would follow an earlier reading.
void CPasswordSetDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_edtOld->clear();
  m_edtNew->clear();
  m_model.ReadPasswordState();
  m_edtOld->setEnabled(m_model.IsOldPasswordEnabled());
}

// The new password is the first argument of Submit and the old one the second. Only kStay keeps
// the dialog open; a wrong password shows its message and then closes the dialog as accepted, just
// like kClose.
void CPasswordSetDlg::accept() {
  switch (m_model.Submit(m_edtNew->text().toStdString(), m_edtOld->text().toStdString())) {
    case PasswordSetModel::Outcome::kStay:
      return;
    case PasswordSetModel::Outcome::kWrongPassword:
      GetDeviceUiHost().ShowMessage(LoadString(PasswordText::kWrongPasswordText));
      break;
    case PasswordSetModel::Outcome::kClose:
      break;
  }
  QDialog::accept();
}

}  // namespace qm::gui
