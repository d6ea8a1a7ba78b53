#ifndef QM_GUI_UI_CYESNODLG_H
#define QM_GUI_UI_CYESNODLG_H

#include "CTextFitDialog.h"

namespace qm::gui {

/**
 * @brief The Yes/No question: exec() gives Accepted for Yes and Rejected for
 *        No or for closing the window. The caller sets m_strText first.
 */
class CYesNoDlg final : public CTextFitDialog {
  Q_OBJECT

public:
  CYesNoDlg();
  ~CYesNoDlg() override;

  QPushButton* m_btnYes;
  QPushButton* m_btnNo;
};

}  // namespace qm::gui

#endif
