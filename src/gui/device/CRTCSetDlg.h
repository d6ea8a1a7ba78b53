#ifndef QM_GUI_DEVICE_CRTCSETDLG_H
#define QM_GUI_DEVICE_CRTCSETDLG_H

#include <core/device/ClockDialogModel.h>

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace qm::gui {

class DeviceJobRunner;

/**
 * @brief The "RTC Set" window: the relay's clock, the daylight-saving rule and
 *        the UTC zone of the current program.
 *
 * A modeless window the main frame keeps; Open loads it for a program (reading
 * a linked relay as a device job while the window shows) and shows it. OK
 * stores into the program and the program-wide clock and writes a linked relay
 * (a device job, the wait before the zone included); a failed frame is named
 * in a message and the window stays open. Cancel hides it.
 */
class CRTCSetDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CRTCSetDlg(QWidget* parent = nullptr);
  ~CRTCSetDlg() override;

  /// Loads the window for a program and shows it.
  void Open(qm::CProgramBase* program);
  /// Where "PC Clock" and an unlinked opening take the time from.
  void SetPcClock(std::function<ClockDialogModel::PcTime()> source) { m_pcTime = std::move(source); }

  ClockDialogModel m_model;
  int m_nSettleMs = ClockDialogModel::kSettleMs;

  // Controls
  QComboBox* m_cbxWeekday;
  QLineEdit* m_edtHour;
  QLineEdit* m_edtMinute;
  QLineEdit* m_edtYear;
  QLineEdit* m_edtMonth;
  QLineEdit* m_edtDay;
  QPushButton* m_btnPcClock;
  QComboBox* m_cbxMode;
  QComboBox* m_cbxSummerMonth;
  QComboBox* m_cbxSummerWeek;
  QComboBox* m_cbxSummerHour;
  QComboBox* m_cbxWinterMonth;
  QComboBox* m_cbxWinterWeek;
  QCheckBox* m_chkUtc;
  QComboBox* m_cbxZone;
  QPushButton* m_btnOk;

  void accept() override;

signals:
  /// The program holds the settings of the form, whether or not the relay took them.
  void settingsStored();

private:
  /// Shows the members in the controls and the enabled states.
  void ShowMembers();
  /// Takes the lists and the check box into the members.
  void TakeLists();
  /// A typed field: its edit, range, setter and member.
  struct TypedEdit {
    QLineEdit* edit;
    ClockDialogModel::TypedField field;
    void (ClockDialogModel::*setter)(int);
    int ClockDialogModel::*member;
  };
  std::array<TypedEdit, 5> TypedEdits() const;
  void OnEdited(const TypedEdit& typed);
  /// False, after a message naming the range, when a typed field is out of it.
  bool TypedValuesInRange();

  DeviceJobRunner* m_pRunner;
  std::function<ClockDialogModel::PcTime()> m_pcTime;
  bool m_bShowing = false;
};

}  // namespace qm::gui

#endif
