/*
 * Asks a two-way question whose answer is the dialog's own accepted or rejected result, so the
 * buttons go straight to QDialog and no separate result is kept.
 */
#include "CYesNoDlg.h"

#include <QPushButton>

namespace qm::gui {

CYesNoDlg::CYesNoDlg() : CTextFitDialog(88, 42, QStringLiteral("System")) {
  m_btnYes = AddButton(QStringLiteral("btnYes"), Caption("Yes", "是"), 14, 25);
  m_btnNo = AddButton(QStringLiteral("btnNo"), Caption("No", "否"), 50, 25);
  SetFitButtons(1, 0);
  m_btnYes->setDefault(true);
  connect(m_btnYes, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_btnNo, &QPushButton::clicked, this, &QDialog::reject);
}

CYesNoDlg::~CYesNoDlg() = default;

}  // namespace qm::gui
