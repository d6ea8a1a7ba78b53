#ifndef QM_GUI_LADDER_CLADSHIFTPAGE_H
#define QM_GUI_LADDER_CLADSHIFTPAGE_H

#include "CLadInstructionPage.h"

class QComboBox;
class QLineEdit;

namespace qm {
class ShiftPageModel;
}

namespace qm::gui {

/**
 * @brief The page of the shift register S01: bit count, start coil and its
 *        number, pulse coil and its number, over ShiftPageModel. A refused
 *        keystroke in a number edit is undone silently.
 */
class CLadShiftPage final : public CLadInstructionPage {
  Q_OBJECT

public:
  explicit CLadShiftPage(ShiftPageModel& model, QWidget* parent = nullptr);
  ~CLadShiftPage() override;

  void Refresh() override;
  QWidget* FocusTarget() const override;

  QComboBox* m_cbxCount;
  QComboBox* m_cbxStart;
  QLineEdit* m_edtStart;
  QComboBox* m_cbxPulse;
  QLineEdit* m_edtPulse;

protected:
  QString RangeText() const override { return QStringLiteral("(01)"); }
  void SetEditable(bool editable) override;

private:
  void OnStartEdited(const QString& text);
  void OnPulseEdited(const QString& text);

  ShiftPageModel& m_shift;
  QString m_strStartShown;
  QString m_strPulseShown;
};

}  // namespace qm::gui

#endif
