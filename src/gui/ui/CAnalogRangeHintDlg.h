#ifndef QM_GUI_UI_CANALOGRANGEHINTDLG_H
#define QM_GUI_UI_CANALOGRANGEHINTDLG_H

#include <core/ui/AnalogRangeHintModel.h>

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QRadioButton;

namespace qm::gui {

/**
 * @brief The popup beside an operand list for an analog input A: 10 bit, 12
 *        bit or the current input of A5..A8, over AnalogRangeHintModel. Each
 *        choice is posted to the page as notified(message).
 */
class CAnalogRangeHintDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CAnalogRangeHintDlg(QWidget* owner = nullptr);
  ~CAnalogRangeHintDlg() override;

  AnalogRangeHintModel& Model() noexcept { return m_model; }
  void Arm(int slot);
  void Refresh();

  std::array<QRadioButton*, 3> m_rbtnChoice{};
  QComboBox* m_cbxRegister;
  QLabel* m_lblChannel;

signals:
  void notified(int message);

private:
  AnalogRangeHintModel m_model;
};

}  // namespace qm::gui

#endif
