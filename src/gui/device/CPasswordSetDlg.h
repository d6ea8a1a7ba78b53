#ifndef QM_GUI_DEVICE_CPASSWORDSETDLG_H
#define QM_GUI_DEVICE_CPASSWORDSETDLG_H

#include <core/device/PasswordSetModel.h>

#include <QDialog>

namespace qm::gui {

class PasswordEdit;

/**
 * @brief Changes the relay's password: asks the relay whether it has one when
 *        it opens (the old-password edit is enabled exactly then), checks the
 *        old one and sends the new one, which the program keeps.
 */
class CPasswordSetDlg final : public QDialog {
  Q_OBJECT

public:
  CPasswordSetDlg(qm::CProgramBase& program, QWidget* parent = nullptr);
  ~CPasswordSetDlg() override;

  PasswordSetModel m_model;
  PasswordEdit* m_edtOld;
  PasswordEdit* m_edtNew;

  void accept() override;

protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace qm::gui

#endif
