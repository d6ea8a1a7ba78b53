#ifndef QM_GUI_FBD_CPWMDLG_H
#define QM_GUI_FBD_CPWMDLG_H

#include "ReferenceRowsDlg.h"

#include <QWidget>

namespace qm {
class PwmDialogModel;
}

namespace qm::gui {

/// The picture of the PWM dialog's mode (PwmPicturePainter).
class CPwmModePicture final : public QWidget {
  Q_OBJECT

public:
  explicit CPwmModePicture(QWidget* parent = nullptr);
  void SetPicture(int picture);
  int Picture() const noexcept { return m_nPicture; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int m_nPicture = 0;
};

/**
 * @brief The PWM dialog (resource 229): the plain form of its model with the
 *        mode picture above it and the T (PN) and t (PF) rows as
 *        operand-reference rows after the row list.
 */
class CPWMDlg final : public ReferenceRowsDlg {
public:
  static constexpr int kResourceId = 229;
  explicit CPWMDlg(PwmDialogModel& model, QWidget* parent = nullptr);

  CPwmModePicture* Picture() const noexcept { return m_picture; }

protected:
  void OnFieldsShown() override;

private:
  PwmDialogModel& m_pwm;
  CPwmModePicture* m_picture = nullptr;
};

}  // namespace qm::gui

#endif
