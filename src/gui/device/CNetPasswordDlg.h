#ifndef QM_GUI_DEVICE_CNETPASSWORDDLG_H
#define QM_GUI_DEVICE_CNETPASSWORDDLG_H

#include <core/device/NetPasswordModel.h>

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm::gui {

class DeviceJobRunner;

/**
 * @brief The Net Password dialog: the linked relay's web login, read when the
 *        dialog opens and written at OK (or reset to the factory login with
 *        Clear). Failures keep the dialog open with a message naming them.
 */
class CNetPasswordDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CNetPasswordDlg(CProgramBase& program, QWidget* parent = nullptr);
  ~CNetPasswordDlg() override;

  /// Reads the login from the relay and sets the rows up (done once, when shown).
  void ReadLogin();
  void accept() override;

  QLineEdit* m_edtUser;
  QLineEdit* m_edtPassword;
  QLabel* m_lblNewPassword;
  QLineEdit* m_edtNewPassword;
  QCheckBox* m_chkClear;
  QPushButton* m_btnOk;

protected:
  void showEvent(QShowEvent* event) override;

private:
  NetPasswordModel m_model;
  DeviceJobRunner* m_pRunner;
  bool m_bReadDone = false;
};

}  // namespace qm::gui

#endif
