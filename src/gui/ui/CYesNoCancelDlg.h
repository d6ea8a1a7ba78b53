#ifndef QM_GUI_UI_CYESNOCANCELDLG_H
#define QM_GUI_UI_CYESNOCANCELDLG_H

#include "CTextFitDialog.h"

namespace qm::gui {

/**
 * @brief The Yes/No/Cancel question. The answer is m_nResult: kYes (the dialog
 *        ends accepted), kNo or kCancel (it ends rejected); closing the window
 *        is Cancel. The caller sets m_strText first.
 */
class CYesNoCancelDlg final : public CTextFitDialog {
  Q_OBJECT

public:
  static constexpr int kCancel = 0;
  static constexpr int kNo = 1;
  static constexpr int kYes = 2;

  CYesNoCancelDlg();
  ~CYesNoCancelDlg() override;

  /// Answers No (command 1323).
  void OnNo();
  void reject() override;

  QPushButton* m_btnYes;
  QPushButton* m_btnNo;
  QPushButton* m_btnCancel;
  int m_nResult = kCancel;
};

}  // namespace qm::gui

#endif
