#ifndef QM_GUI_DEVICE_CPASSWORDINPUTDLG_H
#define QM_GUI_DEVICE_CPASSWORDINPUTDLG_H

#include <core/device/PasswordInputModel.h>

#include <QDialog>

namespace qm::gui {

class PasswordEdit;

/**
 * @brief Sets the program's password and sends it to the relay; FFFF means no
 *        password. A failed exchange keeps the dialog open.
 */
class CPasswordInputDlg final : public QDialog {
  Q_OBJECT

public:
  CPasswordInputDlg(qm::CProgramBase& program, QWidget* parent = nullptr);
  ~CPasswordInputDlg() override;

  PasswordInputModel m_model;
  PasswordEdit* m_edtPassword;

  void accept() override;

signals:
  /// The program changed (the document is to be marked modified).
  void programModified();
};

}  // namespace qm::gui

#endif
