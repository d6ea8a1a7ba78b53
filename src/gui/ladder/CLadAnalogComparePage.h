#ifndef QM_GUI_LADDER_CLADANALOGCOMPAREPAGE_H
#define QM_GUI_LADDER_CLADANALOGCOMPAREPAGE_H

#include "CLadInstructionPage.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qm {
class AnalogComparePageModel;
}

namespace qm::gui {

class CDecimalMaskEdit;
class CLadModePicture;
class CLadPresetRow;

/**
 * @brief The analog comparator page over AnalogComparePageModel: mode with
 *        its text, the comparator's picture, Ax, Ay and Ref. with their
 *        types, and in mode 10 the set-type radios.
 */
class CLadAnalogComparePage final : public CLadInstructionPage {
  Q_OBJECT

public:
  explicit CLadAnalogComparePage(AnalogComparePageModel& model, QWidget* parent = nullptr);
  ~CLadAnalogComparePage() override;

  void Refresh() override;

  QComboBox* m_cbxMode;
  QLabel* m_lblModeRange;
  QLabel* m_lblModeText;
  CLadModePicture* m_picture;
  /// By AnalogComparePageModel::RowId: Ax, Ay, Ref.
  std::array<CDecimalMaskEdit*, 3> m_edtValue{};
  std::array<CLadPresetRow*, 3> m_rows{};
  std::array<QLineEdit*, 2> m_edtLive{};
  QLabel* m_lblRef;
  QLabel* m_lblRefUnit;
  /// "Max", "Min", "Current" (set types 0..2).
  std::array<QRadioButton*, 3> m_rbtnSetType{};

protected:
  QString RangeText() const override { return DashedRangeText(); }
  void SetEditable(bool editable) override;

private:
  AnalogComparePageModel& m_compare;
};

}  // namespace qm::gui

#endif
