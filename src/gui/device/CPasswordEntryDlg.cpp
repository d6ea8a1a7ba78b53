/*
 * Collects a password or the choice to clear everything and hands it to m_model, which decides
 * whether the dialog may close. The caller sets the model's flags before showing the dialog,
 * because showEvent turns them into the state of the check box.
 */
#include "CPasswordEntryDlg.h"

#include "PasswordEdit.h"

#include <gui/ui/UiText.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm::gui {

CPasswordEntryDlg::CPasswordEntryDlg(qm::CProgramBase& program, QWidget* parent)
    : QDialog(parent), m_model(program) {
  setWindowTitle(LanguageText("Password Entry", "密码输入"));
  setObjectName(QStringLiteral("CPasswordEntryDlg"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(this);
  auto* inner = new QVBoxLayout(group);
  m_edtPassword = new PasswordEdit(group);
  m_edtPassword->setObjectName(QStringLiteral("edtPassword"));
  m_chkClearAll = new QCheckBox(LanguageText("Clear all", "清除所有"), group);
  m_chkClearAll->setObjectName(QStringLiteral("chkClearAll"));
  inner->addWidget(m_edtPassword);
  inner->addWidget(m_chkClearAll);
  layout->addWidget(group);
  auto* ok = new QPushButton(OkText(), this);
  ok->setObjectName(QStringLiteral("btnOk"));
  ok->setDefault(true);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  connect(ok, &QPushButton::clicked, this, &CPasswordEntryDlg::accept);
  // A password is not needed for clearing all, so ticking the box locks the edit, and unticking it
  // frees it again.
  connect(m_chkClearAll, &QCheckBox::toggled, this, [this](bool on) { m_edtPassword->setEnabled(!on); });
}

CPasswordEntryDlg::~CPasswordEntryDlg() = default;

void CPasswordEntryDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_chkClearAll->setEnabled(m_model.m_bPasswordOnly == 0);
  m_chkClearAll->setVisible(m_model.m_bShowClearAll != 0);
}

void CPasswordEntryDlg::accept() {
  // Set before Submit, so the model knows the choice when it handles the password. A false result
  // leaves the dialog open for another try.
  m_model.m_bClearAll = m_chkClearAll->isChecked() ? 1 : 0;
  if (m_model.Submit(m_edtPassword->text().toStdString())) QDialog::accept();
}

}  // namespace qm::gui
