#ifndef QM_GUI_UI_CATUNITHINTDLG_H
#define QM_GUI_UI_CATUNITHINTDLG_H

#include <core/ui/AtUnitHintModel.h>

#include <QDialog>

class QComboBox;
class QLabel;
class QRadioButton;

namespace qm::gui {

/**
 * @brief The popup beside an operand list for a temperature input AT (C or F)
 *        or an analog output AQ (10 or 12 bit), over AtUnitHintModel. It shows
 *        without taking the focus; each choice is posted to the page as
 *        notified(message), which then reads Model().
 */
class CAtUnitHintDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CAtUnitHintDlg(QWidget* owner = nullptr);
  ~CAtUnitHintDlg() override;

  AtUnitHintModel& Model() noexcept { return m_model; }
  /// Arms the popup for kind 1 (AT) or 2 (AQ) of a list slot and refreshes it.
  void Arm(int kind, int slot);
  void Refresh();

  QRadioButton* m_rbtnFirst;
  QRadioButton* m_rbtnSecond;
  QComboBox* m_cbxRegister;
  QLabel* m_lblChannel;

signals:
  void notified(int message);

private:
  AtUnitHintModel m_model;
};

}  // namespace qm::gui

#endif
