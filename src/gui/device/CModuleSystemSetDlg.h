#ifndef QM_GUI_DEVICE_CMODULESYSTEMSETDLG_H
#define QM_GUI_DEVICE_CMODULESYSTEMSETDLG_H

#include <core/device/ModuleSystemModel.h>

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace qm::gui {

class DeviceJobRunner;

/**
 * @brief The "模块系统设置" window: the relay's system settings held in the
 *        current program.
 *
 * A modeless window the main frame keeps; Open loads it for a program and
 * shows it. OK stores every setting into the program and, for a linked relay,
 * writes them (asking first to stop a running relay) as a device job; a
 * failed frame is named in a message and the window stays open. The
 * watchdog, interface-speed and scan-time groups stay hidden: their values
 * pass through unchanged.
 */
class CModuleSystemSetDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CModuleSystemSetDlg(QWidget* parent = nullptr);
  ~CModuleSystemSetDlg() override;

  void Open(qm::CProgramBase* program);

  ModuleSystemModel m_model;

  QLineEdit* m_edtCurrentId;
  QLineEdit* m_edtNewId;
  QButtonGroup* m_grpRemote;
  QComboBox* m_cbxIoCount;
  QCheckBox* m_chkIoAlarm;
  QCheckBox* m_chkMKeep;
  QCheckBox* m_chkCKeep;
  QCheckBox* m_chkBacklight;
  QCheckBox* m_chkZSet;
  QComboBox* m_cbxRs485;
  QComboBox* m_cbxBaud;
  QButtonGroup* m_grpDrSign;
  QButtonGroup* m_grpKeep;
  QComboBox* m_cbxKeepRange;
  QLabel* m_lblSum;
  QGroupBox* m_grpHidden;
  QButtonGroup* m_grpWatchdog;
  QButtonGroup* m_grpInterface;
  QButtonGroup* m_grpScan;
  QLineEdit* m_edtScanTime;

  void accept() override;

signals:
  /// The simulated front panel shows these settings: its view repaints.
  void panelChanged();
  /// The program holds the settings of the form, whether or not the relay took them.
  void settingsStored();

private:
  void ShowMembers();
  /// False (with the message shown) when a typed number is missing or out of range.
  bool TakeControls();
  void ShowKeep();

  DeviceJobRunner* m_pRunner;
};

}  // namespace qm::gui

#endif
