#ifndef QM_GUI_FBD_CMUDLG_H
#define QM_GUI_FBD_CMUDLG_H

#include "ParamDialog.h"

#include <core/device/ModbusAddressMap.h>

#include <functional>
#include <optional>

namespace qm {
class MuDialogModel;
}

namespace qm::gui {

/**
 * @brief The MU block's dialog over MuDialogModel: a double-click on the
 *        address opens the Modbus data dialog, and the two DR lists take two
 *        hex keys (DR1A from 1 and A). The RS485 port is closed on models
 *        without it.
 */
class CMUDlg final : public ParamDialog {
  Q_OBJECT

public:
  static constexpr int kResourceId = 5784;
  /// The Modbus data dialog: the address chosen for a mode and an address; none on Cancel.
  using ChooseAddress = std::function<std::optional<int>(int mode, int address, const ModbusProgramKind& program)>;

  explicit CMUDlg(MuDialogModel& model, QWidget* parent = nullptr);

  /// How the Modbus data dialog runs (modally over this dialog by default).
  ChooseAddress m_chooseAddress;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void OnAddressDoubleClick();
  bool OnListKey(QObject* watched, int key);

  MuDialogModel& m_mu;
};

}  // namespace qm::gui

#endif
