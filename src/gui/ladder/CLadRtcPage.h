#ifndef QM_GUI_LADDER_CLADRTCPAGE_H
#define QM_GUI_LADDER_CLADRTCPAGE_H

#include "CLadInstructionPage.h"

#include <core/ladder/RtcPageModel.h>
#include <core/platform/Clock.h>

#include <array>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;

namespace qm::gui {

class CLadModePicture;
class CMaskEdit;

/**
 * @brief The real-time clock page over RtcPageModel: mode with its text and
 *        picture, the current date or time, the weekday lists and the value
 *        fields of the mode, and the place of the sunrise/sunset mode.
 *
 * Every field writes the record at once; ranges are tested only when the
 * host's OK asks the model, and the page then puts the focus on the field
 * that failed, its text selected.
 */
class CLadRtcPage final : public CLadInstructionPage {
  Q_OBJECT

public:
  using Field = RtcPageModel::Field;
  static constexpr int kFields = static_cast<int>(Field::None);

  explicit CLadRtcPage(RtcPageModel& model, QWidget* parent = nullptr);
  ~CLadRtcPage() override;

  void Refresh() override;
  void FocusAfterRefusal() override;

  CMaskEdit* FieldEdit(Field field) const { return m_edtField[static_cast<std::size_t>(field)]; }

  QComboBox* m_cbxMode;
  QLabel* m_lblModeHint;
  QLabel* m_lblModeText;
  CLadModePicture* m_picture;
  QLabel* m_lblCurrent;
  QLineEdit* m_edtCurrent;
  QLabel* m_lblRow;
  QLabel* m_lblPreset;
  QLabel* m_lblUnitHint;
  QLabel* m_lblArrow;
  /// Weekday lists On (0) and Off (1), Sunday first.
  std::array<QComboBox*, 2> m_cbxWeekday{};
  /// Separators after hour On, hour Off and minute On (the second's).
  std::array<QLabel*, 3> m_lblSeparator{};
  QWidget* m_sun;
  /// Radio pairs by RtcPageModel::Choice.
  std::array<QButtonGroup*, 3> m_grpChoice{};
  /// The PC's clock for the current value (tests set their own).
  std::function<LocalDateTime()> m_localNow;

protected:
  QString RangeText() const override { return DashedRangeText(); }
  bool eventFilter(QObject* watched, QEvent* event) override;
  void SetEditable(bool editable) override;

private:
  void BuildValueRows();
  void BuildSunPlace();
  CMaskEdit* MakeField(Field field, const char* mask);
  void OnFieldEdited(Field field);
  void RefreshVisibility();

  RtcPageModel& m_rtc;
  std::array<CMaskEdit*, kFields> m_edtField{};
};

}  // namespace qm::gui

#endif
