#ifndef QM_GUI_DEVICE_CASSIGNIPDLG_H
#define QM_GUI_DEVICE_CASSIGNIPDLG_H

#include <core/device/AssignIpModel.h>

#include <QDialog>

class QLineEdit;

namespace qm::gui {

/**
 * @brief The Assign IP dialog: a relay's MAC address and the IPv4 address it
 *        shall take. OK refuses a bad MAC with "Illegal characters for MAC!"
 *        and keeps the dialog open; after OK the caller reads the model's
 *        normalised texts.
 */
class CAssignIPDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CAssignIPDlg(QWidget* parent = nullptr);
  ~CAssignIPDlg() override;

  AssignIpModel m_model;
  QLineEdit* m_edtMac;
  QLineEdit* m_edtIp;

  void accept() override;
};

}  // namespace qm::gui

#endif
