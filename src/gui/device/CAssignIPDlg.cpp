/*
 * Takes a MAC address and an IPv4 address as text and leaves the judgement to the model. The
 * fields start from the model's texts, and OK passes both back through its Accept, closing the
 * dialog only when that succeeds. The caller then reads the result from m_model, not from the
 * fields.
 */
#include "CAssignIPDlg.h"

#include <core/device/DeviceUiHost.h>
#include <gui/ui/UiText.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qm::gui {

CAssignIPDlg::CAssignIPDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Assign IP"));
  setObjectName(QStringLiteral("CAssignIPDlg"));
  QFont courier(QStringLiteral("Courier New"));
  courier.setStyleHint(QFont::Monospace);
  setFont(courier);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  m_edtMac = new QLineEdit(QString::fromLatin1(m_model.m_strMac.c_str()), this);
  m_edtMac->setObjectName(QStringLiteral("edtMac"));
  m_edtMac->setMaxLength(static_cast<int>(AssignIpModel::kMaxMacLength));
  form->addRow(QStringLiteral("MAC:"), m_edtMac);
  form->addRow(QString(), new QLabel(QStringLiteral("(e.g. 00-20-4a-14-01-18)"), this));
  m_edtIp = new QLineEdit(this);
  m_edtIp->setObjectName(QStringLiteral("edtIp"));
  m_edtIp->setInputMask(QStringLiteral("000.000.000.000;_"));
  m_edtIp->setText(QString::fromLatin1(m_model.m_strIp.c_str()));
  form->addRow(QStringLiteral("IP:"), m_edtIp);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CAssignIPDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CAssignIPDlg::reject);
}

CAssignIPDlg::~CAssignIPDlg() = default;

void CAssignIPDlg::accept() {
  // The mask shows blanks for missing digits; the address is read without them.
  const QString ip = m_edtIp->text().remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
  // An untouched IP field arrives here as "...", because the mask's dots are part of the text;
  // Accept has to judge that too.
  if (!m_model.Accept(m_edtMac->text().toStdString(), ip.toStdString())) {
    GetDeviceUiHost().ShowMessage(m_model.m_strError);
    return;
  }
  // Accept may have rewritten the MAC, so the field is brought in line with what the caller will
  // read.
  m_edtMac->setText(QString::fromStdString(m_model.m_strMac));
  QDialog::accept();
}

}  // namespace qm::gui
