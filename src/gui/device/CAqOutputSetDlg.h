#ifndef QM_GUI_DEVICE_CAQOUTPUTSETDLG_H
#define QM_GUI_DEVICE_CAQOUTPUTSETDLG_H

#include <core/device/AqOutputModel.h>

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;

namespace qm::gui {

class SourceRowEdit;

/**
 * @brief The AQ output settings dialog: mode, source and preset of AQ1..AQ4
 *        of a ladder program, on a model the opener loads and takes back
 *        after OK.
 */
class CAqOutputSetDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CAqOutputSetDlg(const AqOutputModel& model, QWidget* parent = nullptr);
  ~CAqOutputSetDlg() override;

  AqOutputModel& Model() noexcept { return m_model; }
  QComboBox* ModeList(int channel) const { return m_modes[static_cast<std::size_t>(channel - 1)]; }
  SourceRowEdit& Row(int channel) const { return *m_rows[static_cast<std::size_t>(channel - 1)]; }
  QLabel* Description(int channel) const { return m_texts[static_cast<std::size_t>(channel - 1)]; }

  /// Refuses an emptied preset with its range; closes otherwise.
  void accept() override;

private:
  void ShowDescriptions();

  AqOutputModel m_model;
  std::array<QComboBox*, AqOutputModel::kChannels> m_modes{};
  std::array<SourceRowEdit*, AqOutputModel::kChannels> m_rows{};
  std::array<QLabel*, AqOutputModel::kChannels> m_texts{};
};

}  // namespace qm::gui

#endif
