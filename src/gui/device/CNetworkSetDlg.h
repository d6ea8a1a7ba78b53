#ifndef QM_GUI_DEVICE_CNETWORKSETDLG_H
#define QM_GUI_DEVICE_CNETWORKSETDLG_H

#include <core/app/NetworkSetModel.h>

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QTabWidget;

namespace qm::gui {

class CEditableListCtrl;
class CSmtpSetDlg;
class IpAddressEdit;

/**
 * @brief The Network Set dialog, the main frame's network editor: the
 *        relay's addresses and role (tab 0), the network I/O tables and their
 *        remote addresses (tab 1), the Modbus servers (tab 2) and the e-mail
 *        page (tab 3), edited on a copy of the form that OK hands back.
 *
 * The e-mail page is built on the first visit of its tab; its settings are
 * taken only then, and a malformed address keeps the dialog open on it.
 */
class CNetworkSetDlg final : public QDialog {
  Q_OBJECT

public:
  enum Tab : int { kLocalTab = 0, kNetIoTab = 1, kModbusTab = 2, kSmtpTab = 3 };
  using DialogRunner = std::function<bool(QDialog&)>;

  CNetworkSetDlg(const NetworkSettingsForm& form, const NetworkSwitches& switches, QWidget* parent = nullptr);
  ~CNetworkSetDlg() override;

  /// Runs the dialog on the form through the runner; the form takes the
  /// entries after OK.
  static bool Edit(NetworkSettingsForm& form, const NetworkSwitches& switches, const DialogRunner& run,
                   QWidget* parent = nullptr);

  /// How the dialog runs the IP Set dialog (modal by default).
  void SetDialogRunner(DialogRunner run) { m_runDialog = std::move(run); }

  const NetworkSettingsForm& Form() const noexcept { return m_form; }
  NetworkSetModel& Model() noexcept { return m_model; }

  // Controls (for the owner's tests)
  QTabWidget* Tabs() const { return m_tabs; }
  IpAddressEdit* AddressEdit(int i) const { return m_address[static_cast<std::size_t>(i)]; }
  QCheckBox* WriteBox() const { return m_chkWrite; }
  QGroupBox* RoleGroup() const { return m_grpRole; }
  QButtonGroup* RoleButtons() const { return m_role; }
  QButtonGroup* ModbusModeButtons() const { return m_modbusMode; }
  QComboBox* TableCombo() const { return m_cbxTable; }
  CEditableListCtrl* NetIoList() const { return m_lstNetIo; }
  CEditableListCtrl* ModbusList() const { return m_lstModbus; }
  CSmtpSetDlg* SmtpPage() const { return m_pSmtp; }

  /// A press on a cell, as a click on it does.
  void EditNetIoCell(int row, int column);
  void EditModbusCell(int row, int column);
  /// Button "NI/O IP Set".
  void OnNetIoIpSet();

  void accept() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* BuildLocalTab();
  QWidget* BuildNetIoTab();
  QWidget* BuildModbusTab();
  void OnTabChanged(int tab);
  void OnTableChanged(int table);
  void FillNetIoList();
  void SaveNetIoList();
  void FillModbusServerList();
  void SaveModbusServerList();
  void CloseEditors();

  NetworkSettingsForm m_form;
  NetworkSetModel m_model{m_form};
  NetworkSwitches m_switches;
  int m_nTableIndex = 0;
  int m_nShownTab = kLocalTab;
  DialogRunner m_runDialog;
  QTabWidget* m_tabs;
  std::array<IpAddressEdit*, 4> m_address{};
  QGroupBox* m_grpRole = nullptr;
  QButtonGroup* m_role = nullptr;
  QCheckBox* m_chkWrite = nullptr;
  QComboBox* m_cbxTable = nullptr;
  CEditableListCtrl* m_lstNetIo = nullptr;
  CEditableListCtrl* m_lstModbus = nullptr;
  QButtonGroup* m_modbusMode = nullptr;
  QWidget* m_smtpTab = nullptr;
  CSmtpSetDlg* m_pSmtp = nullptr;
};

}  // namespace qm::gui

#endif
