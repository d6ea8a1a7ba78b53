/*
 * Asks a three-way question and leaves the answer in m_nResult. Yes accepts, while No and Cancel
 * both end rejected, so the dialog's own result cannot tell those two apart.
 */
#include "CYesNoCancelDlg.h"

#include <QPushButton>

namespace qm::gui {

CYesNoCancelDlg::CYesNoCancelDlg() : CTextFitDialog(129, 48, QStringLiteral("System")) {
  m_btnYes = AddButton(QStringLiteral("btnYes"), Caption("Yes", "是"), 19, 30);
  m_btnNo = AddButton(QStringLiteral("btnNo"), Caption("No", "否"), 53, 30);
  m_btnCancel = AddButton(QStringLiteral("btnCancel"), Caption("Cancel", "取消"), 87, 30);
  SetFitButtons(0, 2);
  m_btnYes->setDefault(true);
  connect(m_btnYes, &QPushButton::clicked, this, [this] {
    m_nResult = kYes;
    accept();
  });
  connect(m_btnNo, &QPushButton::clicked, this, &CYesNoCancelDlg::OnNo);
  connect(m_btnCancel, &QPushButton::clicked, this, &CYesNoCancelDlg::reject);
}

CYesNoCancelDlg::~CYesNoCancelDlg() = default;

void CYesNoCancelDlg::OnNo() {
  m_nResult = kNo;
  // Goes straight to the base class: this class's reject() would replace kNo with kCancel.
  QDialog::reject();
}

void CYesNoCancelDlg::reject() {
  // Cancel, Escape and the close box all end here.
  m_nResult = kCancel;
  QDialog::reject();
}

}  // namespace qm::gui
