#ifndef QM_GUI_SIM_CSIMRULEDLG_H
#define QM_GUI_SIM_CSIMRULEDLG_H

#include <core/sim/SimulateControlModel.h>

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace qm::gui {

/**
 * @brief The rule editor page of the Simulate Control dialog: one rule as a
 *        condition (one or two outputs and their states) and an action (an
 *        input, its state and the delay). Every change is reported at once.
 */
class CSimRuleDlg final : public QWidget {
  Q_OBJECT
public:
  using Field = SimulateControlModel::Field;

  explicit CSimRuleDlg(QWidget* parent = nullptr);

  /// Shows rule number k.
  void ShowRule(const SimRule& rule, int k);
  /// The delay field holds a whole number 0..3600000.
  bool DelayValid() const;

  QCheckBox* m_chkAnd;
  QComboBox* m_cbxOutput1;
  QComboBox* m_cbxStatus1;
  QComboBox* m_cbxOutput2;
  QComboBox* m_cbxStatus2;
  QComboBox* m_cbxInput;
  QComboBox* m_cbxStatus;
  QLineEdit* m_edtDelay;
  QGroupBox* m_grpCondition;

signals:
  void fieldChanged(qm::SimulateControlModel::Field field, int value);

protected:
  /// Enter and Escape typed inside the page do nothing: neither closes the
  /// dialog it sits in, which only its own buttons do.
  void keyPressEvent(QKeyEvent* event) override;

private:
  QComboBox* AddList(Field field, int count, std::string (*name)(int));
  void EnableSecondOutput(bool enabled);
  bool m_showing = false;
};

}  // namespace qm::gui

#endif
