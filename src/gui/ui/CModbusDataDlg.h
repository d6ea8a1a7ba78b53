#ifndef QM_GUI_UI_CMODBUSDATADLG_H
#define QM_GUI_UI_CMODBUSDATADLG_H

#include <core/ui/ModbusDataModel.h>

#include <QDialog>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;

namespace qm::gui {

/**
 * @brief The Modbus data dialog of both program kinds' MU requests: the
 *        communication address of a remote relay's value, chosen by value
 *        kind, operand type, number and parameter (ModbusDataModel). The
 *        caller sets the mode and the address; after OK m_address holds the
 *        last address computed.
 */
class CModbusDataDlg final : public QDialog {
  Q_OBJECT

public:
  static constexpr int kResourceId = 170;
  CModbusDataDlg(int mode, int address, const ModbusProgramKind& program, QWidget* parent = nullptr);
  ~CModbusDataDlg() override;

  ModbusDataModel& Model() noexcept { return m_model; }
  int m_address = 0;

  QLabel* m_functionText;
  QButtonGroup* m_kinds;
  QComboBox* m_comboType;
  QLineEdit* m_numberEdit;
  QComboBox* m_comboParam;
  QLabel* m_addressText;
  /// Shows OK's refusal (a message box by default; tests answer it).
  std::function<void(const QString&)> m_showMessage;

public slots:
  void accept() override;

private:
  /// Shows the model again: lists, number, switches, address.
  void ShowModel();
  void OnChangeNumber(const QString& text);

  ModbusDataModel m_model;
  bool m_bShowing = false;
};

}  // namespace qm::gui

#endif
