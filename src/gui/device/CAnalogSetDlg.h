#ifndef QM_GUI_DEVICE_CANALOGSETDLG_H
#define QM_GUI_DEVICE_CANALOGSETDLG_H

#include <core/device/AnalogSetModel.h>

#include <QDialog>

#include <array>

namespace qm::gui {

class DeviceJobRunner;
class RuleFieldEdit;

/**
 * @brief The Analog Set dialog: gain and offset of A1..A8 of a ladder or FBD
 *        program. OK stores them into the program and, when it is linked,
 *        sends them to the relay ("AW", a device job); a failed channel is
 *        named. The opener marks the document modified after OK.
 */
class CAnalogSetDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CAnalogSetDlg(CProgramBase& program, QWidget* parent = nullptr);
  ~CAnalogSetDlg() override;

  /// Runs the dialog modally on a program; true after OK. The openers of both
  /// HMI/Text editors and the frames use it.
  static bool Run(CProgramBase& program, QWidget* parent = nullptr);

  AnalogSetModel& Model() noexcept { return m_model; }
  RuleFieldEdit* GainEdit(int channel) const { return m_gain[static_cast<std::size_t>(channel - 1)]; }
  RuleFieldEdit* OffsetEdit(int channel) const { return m_offset[static_cast<std::size_t>(channel - 1)]; }
  /// The report of the last OK's send (Write OK when nothing was sent).
  const WriteReport& LastReport() const noexcept { return m_report; }

  void accept() override;

private:
  void ShowChannels();

  AnalogSetModel m_model;
  DeviceJobRunner* m_pRunner;
  std::array<RuleFieldEdit*, AnalogSetModel::kChannels> m_gain{};
  std::array<RuleFieldEdit*, AnalogSetModel::kChannels> m_offset{};
  WriteReport m_report;
};

}  // namespace qm::gui

#endif
