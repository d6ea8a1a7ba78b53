#ifndef QM_GUI_LADDER_CLADMUPAGE_H
#define QM_GUI_LADDER_CLADMUPAGE_H

#include "CLadInstructionPage.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QRadioButton;

namespace qm {
class MuPageModel;
}

namespace qm::gui {

class CHexMaskEdit;
class CLadNumberCombo;

/**
 * @brief The Modbus page (MU01..MU0F): port, function, slave ID, the
 *        communication address (a constant typed in hexadecimal or a data
 *        register) and the data register, with hints on what each register
 *        holds. A double-click on the address asks the communication-data
 *        dialog for an address of a remote element.
 */
class CLadMuPage final : public CLadInstructionPage {
  Q_OBJECT

public:
  /// The communication-data dialog: the address chosen for a function and a
  /// current address; none when cancelled.
  using ModbusDataDialog = std::function<std::optional<int>(int function, int address)>;

  explicit CLadMuPage(MuPageModel& model, QWidget* parent = nullptr);
  ~CLadMuPage() override;

  void Refresh() override;

  QRadioButton* m_rbtnRs485;
  QRadioButton* m_rbtnTcpIp;
  QComboBox* m_cbxFunction;
  QLabel* m_lblFunction;
  CHexMaskEdit* m_edtSlave;
  QRadioButton* m_rbtnConstant;
  CHexMaskEdit* m_edtAddress;
  QRadioButton* m_rbtnRegister;
  CLadNumberCombo* m_cbxAddressRegister;
  QLabel* m_lblAddressHint;
  QLabel* m_lblDataLabel;
  CLadNumberCombo* m_cbxDataRegister;
  QLabel* m_lblDataHint;
  ModbusDataDialog m_chooseAddress;

protected:
  QString RangeText() const override { return QStringLiteral("(01~0F)"); }
  void SetEditable(bool editable) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildPort();
  void BuildRequest();
  CLadNumberCombo* RegisterList(QWidget* parent, const char* name, int count, int list);
  void OnAddressEdited(const QString& text);
  void OnSlaveEdited(const QString& text);
  void OnAddressDoubleClick();

  MuPageModel& m_mu;
};

}  // namespace qm::gui

#endif
