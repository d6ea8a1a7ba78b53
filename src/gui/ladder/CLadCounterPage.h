#ifndef QM_GUI_LADDER_CLADCOUNTERPAGE_H
#define QM_GUI_LADDER_CLADCOUNTERPAGE_H

#include "CLadInstructionPage.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace qm {
class CounterPageModel;
}

namespace qm::gui {

class CDecimalMaskEdit;
class CLadModePicture;
class CLadPresetRow;
class CMaskEdit;

/**
 * @brief The counter page over CounterPageModel: mode with its text and
 *        picture, the preset and, in mode 8, the second preset and the
 *        interval time, and the direction and reset inputs.
 */
class CLadCounterPage final : public CLadInstructionPage {
  Q_OBJECT

public:
  explicit CLadCounterPage(CounterPageModel& model, QWidget* parent = nullptr);
  ~CLadCounterPage() override;

  void Refresh() override;

  QComboBox* m_cbxMode;
  QLabel* m_lblModeRange;
  QLabel* m_lblModeText;
  CLadModePicture* m_picture;
  QLabel* m_lblInterval;
  CDecimalMaskEdit* m_edtInterval;
  QLabel* m_lblSec;
  QLineEdit* m_edtCurrent;
  QLineEdit* m_edtCurrent2;
  CMaskEdit* m_edtPreset;
  CMaskEdit* m_edtPreset2;
  QLabel* m_lblOff;
  /// The rows by CounterPageModel::RowId: preset, second preset, interval.
  std::array<CLadPresetRow*, 3> m_rows{};
  QGroupBox* m_grpDirection;
  QComboBox* m_cbxDirection;
  QLineEdit* m_edtDirection;
  QComboBox* m_cbxReset;
  QLineEdit* m_edtReset;

protected:
  QString RangeText() const override { return DashedRangeText(); }
  void SetEditable(bool editable) override;

private:
  void BuildValues();
  void BuildInputs();
  void ConnectInput(QComboBox* letters, QLineEdit* number, int input);
  void RefreshInput(QComboBox& letters, QLineEdit& number, int input);

  CounterPageModel& m_counter;
};

}  // namespace qm::gui

#endif
