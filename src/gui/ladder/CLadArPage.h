#ifndef QM_GUI_LADDER_CLADARPAGE_H
#define QM_GUI_LADDER_CLADARPAGE_H

#include "CLadOperandPage.h"

#include <core/ladder/ArPageModel.h>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace qm::gui {

/**
 * @brief The ramp page (AR01..AR0F): the operand page of the ramp's seven
 *        operands with the mode (ramp or multi-speed output), which relabels,
 *        re-ranges and resets them and hides the offset row in mode 2; the
 *        gain or Ta field of row 6; the two inputs; the error coil.
 */
class CLadArPage final : public CLadOperandPage {
  Q_OBJECT

public:
  explicit CLadArPage(ArPageModel& model, QWidget* parent = nullptr);
  ~CLadArPage() override;

  void Refresh() override;

  QComboBox* m_cbxMode = nullptr;
  QLabel* m_lblModeText = nullptr;
  std::array<QGroupBox*, ArPageModel::kInputs> m_grpInput{};
  std::array<QComboBox*, ArPageModel::kInputs> m_cbxInput{};
  std::array<QLineEdit*, ArPageModel::kInputs> m_edtInput{};

protected:
  void SetEditable(bool editable) override;

private:
  void BuildInputs();
  void OnInputEdited(int input, const QString& text);

  ArPageModel& m_ar;
  std::array<QString, ArPageModel::kInputs> m_strInputShown;
};

}  // namespace qm::gui

#endif
