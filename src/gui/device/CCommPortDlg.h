#ifndef QM_GUI_DEVICE_CCOMMPORTDLG_H
#define QM_GUI_DEVICE_CCOMMPORTDLG_H

#include <core/device/CommPortModel.h>

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm::gui {

class DeviceJobRunner;

/**
 * @brief The communication-port dialog: a serial port, or TCP/IP through a
 *        network adapter to a relay found by a LAN search; one station or a
 *        range to scan; Connect and Disconnect; the IP assignment.
 *
 * Connect closes the dialog with Accepted (also when the port did not open;
 * the caller links only when m_model.m_bConnected is set); Disconnect and
 * Cancel close it with Rejected. The LAN search and the IP assignment run as
 * device jobs; the window stays painted meanwhile. Serial ports come from Qt
 * Serial Port and adapters from the system unless a caller sets its own lists.
 */
class CCommPortDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CCommPortDlg(QWidget* parent = nullptr);
  ~CCommPortDlg() override;

  /// Lists to show in place of the PC's serial ports and adapters.
  void SetPortSources(std::vector<std::string> serialNames, std::vector<std::string> adapters);
  /// How a nested dialog runs (modal by default; tests answer it).
  void SetDialogRunner(std::function<bool(QDialog&)> runner) { m_runDialog = std::move(runner); }

  CommPortModel m_model;

  // Controls
  QComboBox* m_cbxPort;
  QComboBox* m_cbxDevice;
  QLabel* m_lblDevice;
  QPushButton* m_btnIpSet;
  QPushButton* m_btnRefresh;
  QPushButton* m_btnAssignIp;
  QRadioButton* m_rbtnSingle;
  QRadioButton* m_rbtnScan;
  QLineEdit* m_edtFirstId;
  QLineEdit* m_edtLastId;
  QPushButton* m_btnConnect;
  QPushButton* m_btnDisconnect;

  // Commands
  void OnRefresh();
  void OnAssignIp();
  void OnDisconnect();
  void accept() override;
  bool IsTcpLayout() const noexcept { return m_bTcpLayout; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void OnInitDialog();
  /// Searches through the current entry's adapter and fills the device list.
  void Search();
  /// "communicate failed!" when the last search could not send its request.
  void TellFailedSend();
  void FillDeviceList(int select);
  void SetTip(const QString& text);
  void ApplyLayout(bool tcp);
  void OnPortChanged(int index);
  void OnModeChanged();
  void OnIdEdited(QLineEdit* edit, bool first);

  DeviceJobRunner* m_pRunner;
  std::function<bool(QDialog&)> m_runDialog;
  std::optional<std::pair<std::vector<std::string>, std::vector<std::string>>> m_sources;
  bool m_bInitialised = false;
  bool m_bTcpLayout = false;
  bool m_bFilling = false;
};

}  // namespace qm::gui

#endif
