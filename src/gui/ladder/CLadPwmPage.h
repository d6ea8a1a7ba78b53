#ifndef QM_GUI_LADDER_CLADPWMPAGE_H
#define QM_GUI_LADDER_CLADPWMPAGE_H

#include "CLadInstructionPage.h"

#include <core/ladder/PwmPageModel.h>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace qm::gui {

class CLadPresetRow;
class CMaskEdit;

/**
 * @brief The PWM page over PwmPageModel: the output the element drives, the
 *        mode, and either the stage shown with its period and width and the
 *        three stage-select inputs, or the frequency and pulse number of a
 *        pulse train.
 */
class CLadPwmPage final : public CLadInstructionPage {
  Q_OBJECT

public:
  explicit CLadPwmPage(PwmPageModel& model, QWidget* parent = nullptr);
  ~CLadPwmPage() override;

  void Refresh() override;

  QComboBox* m_cbxOutput;
  QComboBox* m_cbxMode;
  QLabel* m_lblModeRange;
  QLabel* m_lblModeText;
  QComboBox* m_cbxStage;
  QLineEdit* m_edtStage;
  std::array<QLabel*, 2> m_lblHead{};
  std::array<QLineEdit*, 2> m_edtCurrent{};
  std::array<QLabel*, 2> m_lblCurrentUnit{};
  std::array<CMaskEdit*, 2> m_edtPreset{};
  std::array<QLabel*, 2> m_lblPresetUnit{};
  std::array<CLadPresetRow*, 2> m_rows{};
  QGroupBox* m_grpInputs;
  /// Stage-select inputs by weight 1, 2 and 4.
  std::array<QComboBox*, PwmPageModel::kInputs> m_cbxInput{};
  std::array<QLineEdit*, PwmPageModel::kInputs> m_edtInput{};

protected:
  void SetEditable(bool editable) override;

private:
  void BuildValues();
  void BuildInputs();
  void RefreshLayoutTexts();

  PwmPageModel& m_pwm;
};

}  // namespace qm::gui

#endif
