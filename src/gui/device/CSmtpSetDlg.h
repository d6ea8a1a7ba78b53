#ifndef QM_GUI_DEVICE_CSMTPSETDLG_H
#define QM_GUI_DEVICE_CSMTPSETDLG_H

#include <core/device/SmtpSettingsModel.h>

#include <QWidget>

#include <map>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm::gui {

class DeviceJobRunner;
class IpAddressEdit;

/**
 * @brief The e-mail page of the Network Set dialog: Default or a user-defined
 *        server (by address or by host name), port, sender, authorization
 *        code and receiver. The owner loads the model before the page is
 *        built and, on its OK, asks ValidateEmailAddresses.
 *
 * The host-name lookup runs as a device job through a resolver the owner may
 * replace (the tests do).
 */
class CSmtpSetDlg final : public QWidget {
  Q_OBJECT

public:
  explicit CSmtpSetDlg(const SmtpSettingsModel& model, QWidget* parent = nullptr);
  ~CSmtpSetDlg() override;

  SmtpSettingsModel& Model() noexcept { return m_model; }
  void SetResolver(SmtpSettingsModel::Resolver resolver) { m_resolver = std::move(resolver); }
  /// Reads the controls and checks both addresses (a message names the failing one).
  bool ValidateEmailAddresses();
  /// Looks the host name up (button "Resolve URL").
  void ResolveSmtpHost();
  QWidget* Control(int id) const;

private:
  void ReadControls();
  void WriteControls();
  void UpdateServerModeControls();

  SmtpSettingsModel m_model;
  SmtpSettingsModel::Resolver m_resolver = &SmtpSettingsModel::ResolveHost;
  DeviceJobRunner* m_pRunner;
  QButtonGroup* m_grpAccount;
  QButtonGroup* m_grpServer;
  IpAddressEdit* m_edtAddress;
  QLineEdit* m_edtHost;
  QPushButton* m_btnResolve;
  QComboBox* m_cbxAddresses;
  QLineEdit* m_edtPort;
  QLineEdit* m_edtSender;
  QLineEdit* m_edtAuthCode;
  QLineEdit* m_edtReceiver;
  QComboBox* m_cbxHmi;
  std::map<int, QWidget*> m_controls;
  bool m_bWriting = false;
};

}  // namespace qm::gui

#endif
