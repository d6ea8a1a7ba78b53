/*
 * Reads a relay's web login when the dialog is first shown and writes a changed one at OK. Both
 * transfers run as jobs of m_pRunner on m_model, with the dialog disabled until they return.
 * ReadLogin has to succeed before accept does anything, and its result also decides which rows are
 * offered. The outcome of a write tells accept whether to close or to stay open.
 */
#include "CNetPasswordDlg.h"

#include "DeviceJobRunner.h"

#include <core/device/DeviceUiHost.h>
#include <core/platform/WebLoginSettings.h>
#include <core/platform/StringTable.h>
#include <gui/ui/UiText.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qm::gui {

namespace {

/// An edit of at most 8 characters of a set; a paste with anything else is refused whole.
QLineEdit* LoginEdit(const QString& characters, bool secret, const QString& name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(static_cast<int>(NetPasswordModel::kFieldBytes));
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(characters + QStringLiteral("{0,8}")), edit));
  if (secret) edit->setEchoMode(QLineEdit::Password);
  return edit;
}

}  // namespace

CNetPasswordDlg::CNetPasswordDlg(CProgramBase& program, QWidget* parent)
    : QDialog(parent), m_model(program), m_pRunner(new DeviceJobRunner(this)) {
  setObjectName(QStringLiteral("CNetPasswordDlg"));
  setWindowTitle(QStringLiteral("Net Password"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  const QString user = QStringLiteral("[A-Za-z0-9]");
  // Printable ASCII without the space, from ! (0x21) to ~ (0x7E).
  const QString secret = QStringLiteral("[\\x21-\\x7E]");
  m_edtUser = LoginEdit(user, false, QStringLiteral("edtUser"), this);
  m_edtPassword = LoginEdit(secret, true, QStringLiteral("edtPassword"), this);
  m_edtNewPassword = LoginEdit(secret, true, QStringLiteral("edtNewPassword"), this);
  m_lblNewPassword = new QLabel(QStringLiteral("New Password"), this);
  form->addRow(QString::fromStdString(g_webLogin.strUser), m_edtUser);
  form->addRow(QStringLiteral("Password"), m_edtPassword);
  form->addRow(m_lblNewPassword, m_edtNewPassword);
  m_chkClear = new QCheckBox(QStringLiteral("Clear"), this);
  layout->addWidget(m_chkClear);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  m_btnOk = buttons->button(QDialogButtonBox::Ok);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CNetPasswordDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CNetPasswordDlg::reject);
}

CNetPasswordDlg::~CNetPasswordDlg() {
  // Done here because the runner, a child object, would otherwise outlive m_model, which is
  // destroyed before the QObject base.
  m_pRunner->Stop();  // the work uses the model
}

void CNetPasswordDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!m_bReadDone) ReadLogin();
}

void CNetPasswordDlg::ReadLogin() {
  // Set before the job starts, so a further show event cannot begin a second read, not even after
  // a failed one.
  m_bReadDone = true;
  setEnabled(false);
  const int read = m_pRunner->RunAndWait([this](DeviceJob&) { return m_model.ReadLogin() ? 1 : 0; });
  setEnabled(true);
  if (read == 0) {
    // Without the relay's login nothing may be written over it.
    m_btnOk->setEnabled(false);
    GetDeviceUiHost().ShowMessage(LoadString(NetPasswordModel::kReadFailedText));
    return;
  }
  m_edtUser->setText(QString::fromStdString(m_model.ModuleUser()));
  // Without a password on the relay there is nothing to replace or clear, so the new-password row
  // is hidden and Clear is disabled.
  m_lblNewPassword->setVisible(m_model.HasPassword());
  m_edtNewPassword->setVisible(m_model.HasPassword());
  m_chkClear->setEnabled(m_model.HasPassword());
}

void CNetPasswordDlg::accept() {
  // The disabled OK button does not cover a direct call of accept, so the condition is tested here
  // too.
  if (!m_model.IsRead()) return;
  NetPasswordModel::Outcome outcome;
  // The fields are copied first, so the job works on plain strings and touches no widget.
  const std::string user = m_edtUser->text().toStdString();
  const std::string password = m_edtPassword->text().toStdString();
  const std::string newPassword = m_edtNewPassword->text().toStdString();
  const bool clear = m_chkClear->isChecked();
  setEnabled(false);
  m_pRunner->RunAndWait([&](DeviceJob&) {
    outcome = m_model.Write(clear, user, password, newPassword);
    return outcome.closes ? 1 : 0;
  });
  setEnabled(true);
  // On failure the typed texts stay in the fields for another try.
  if (outcome.closes) {
    GetDeviceUiHost().ShowNotice(outcome.message);
    QDialog::accept();
  } else {
    GetDeviceUiHost().ShowMessage(outcome.message);
  }
}

}  // namespace qm::gui
