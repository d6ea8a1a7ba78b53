#ifndef QM_GUI_DEVICE_CPASSWORDENTRYDLG_H
#define QM_GUI_DEVICE_CPASSWORDENTRYDLG_H

#include <core/device/PasswordEntryModel.h>

#include <QDialog>

class QCheckBox;

namespace qm::gui {

class PasswordEdit;

/**
 * @brief Asks for the relay's password before a command that needs an
 *        unlocked relay, or lets the user go on with "clear everything". The
 *        caller sets the model's flags, runs the dialog and reads the model's
 *        outputs; a transport failure keeps the dialog open.
 */
class CPasswordEntryDlg final : public QDialog {
  Q_OBJECT

public:
  CPasswordEntryDlg(qm::CProgramBase& program, QWidget* parent = nullptr);
  ~CPasswordEntryDlg() override;

  PasswordEntryModel m_model;
  PasswordEdit* m_edtPassword;
  QCheckBox* m_chkClearAll;

  void accept() override;

protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace qm::gui

#endif
