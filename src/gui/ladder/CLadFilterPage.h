#ifndef QM_GUI_LADDER_CLADFILTERPAGE_H
#define QM_GUI_LADDER_CLADFILTERPAGE_H

#include "CLadInstructionPage.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

namespace qm {
class FilterPageModel;
}

namespace qm::gui {

class CDecimalMaskEdit;
class CLadPresetRow;

/**
 * @brief The filter page over FilterPageModel: mode with its text, the time
 *        base or (mode 1) the sample frequency, the data source and Sn. Its
 *        picture area stays empty: the filter has no picture.
 */
class CLadFilterPage final : public CLadInstructionPage {
  Q_OBJECT

public:
  explicit CLadFilterPage(FilterPageModel& model, QWidget* parent = nullptr);
  ~CLadFilterPage() override;

  void Refresh() override;

  QComboBox* m_cbxMode;
  QLabel* m_lblModeText;
  QLabel* m_lblTimeBase;
  QComboBox* m_cbxTimeBase;
  QLabel* m_lblSampleRate;
  QComboBox* m_cbxSampleRate;
  QLineEdit* m_edtLive;
  /// By FilterPageModel::RowId: data source, Sn.
  std::array<CDecimalMaskEdit*, 2> m_edtValue{};
  std::array<CLadPresetRow*, 2> m_rows{};

protected:
  QString RangeText() const override { return DashedRangeText(); }
  void SetEditable(bool editable) override;

private:
  FilterPageModel& m_filter;
};

}  // namespace qm::gui

#endif
