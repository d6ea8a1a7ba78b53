#ifndef QM_GUI_LADDER_CLADTIMERPAGE_H
#define QM_GUI_LADDER_CLADTIMERPAGE_H

#include "CLadInstructionPage.h"

#include <core/ladder/InstructionPageModel.h>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

namespace qm {
class TimerPageModel;
}

namespace qm::gui {

class CDecimalMaskEdit;
class CLadModePicture;
class CLadPresetRow;

/**
 * @brief The timer page over TimerPageModel: mode with its text and picture,
 *        time base and preset of the timer and, in a pair, of its partner,
 *        and the reset and pause inputs.
 */
class CLadTimerPage final : public CLadInstructionPage {
  Q_OBJECT

public:
  explicit CLadTimerPage(TimerPageModel& model, QWidget* parent = nullptr);
  ~CLadTimerPage() override;

  void Refresh() override;

  QComboBox* m_cbxMode;
  QLabel* m_lblModeText;
  CLadModePicture* m_picture;
  std::array<QLabel*, 2> m_lblTimer{};
  std::array<QComboBox*, 2> m_cbxBase{};
  std::array<QLineEdit*, 2> m_edtCurrent{};
  std::array<CDecimalMaskEdit*, 2> m_edtPreset{};
  std::array<QLabel*, 2> m_lblUnit{};
  std::array<CLadPresetRow*, 2> m_rows{};
  QComboBox* m_cbxReset;
  QLineEdit* m_edtReset;
  QComboBox* m_cbxPause;
  QLineEdit* m_edtPause;

protected:
  QString RangeText() const override { return DashedRangeText(); }
  void SetEditable(bool editable) override;

private:
  void Show(const std::optional<EditRefusal>& refusal);
  void RefreshInput(QComboBox& letters, QLineEdit& number, int input);

  TimerPageModel& m_timer;
};

}  // namespace qm::gui

#endif
