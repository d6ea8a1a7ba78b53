/*
 * Adds three things to the form ParamDialog builds: an address picker, key handling for the two
 * register lists and a lock on one port option. The constructor hooks the widgets with event
 * filters, and eventFilter sends double-clicks and key presses to their handlers. Both handlers
 * change the model first and then call ShowFields, so the widgets follow the model.
 */
#include "CMUDlg.h"

#include <core/fbd/MuDialogModel.h>
#include <gui/ui/CLadNumberCombo.h>
#include <gui/ui/DialogFonts.h>
#include <gui/ui/CModbusDataDlg.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace qm::gui {

CMUDlg::CMUDlg(MuDialogModel& model, QWidget* parent) : ParamDialog(model, parent), m_mu(model) {
  setObjectName(QStringLiteral("CMUDlg"));
  setFont(DialogMonoFont());
  m_chooseAddress = [this](int mode, int address, const ModbusProgramKind& program) -> std::optional<int> {
    CModbusDataDlg dialog(mode, address, program, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.m_address;
  };
  FieldWidget(MuDialogModel::kAddress)->installEventFilter(this);
  for (const int list : {MuDialogModel::kAddressDr, MuDialogModel::kDataDr}) {
    auto* combo = static_cast<QComboBox*>(FieldWidget(list));
    combo->installEventFilter(this);
    // An open list receives the key presses in its view, not in the combo box, so both need the
    // filter.
    combo->view()->installEventFilter(this);
  }
  // Models without bit 0x20 have no RS485 port for MU requests.
  if (auto* rs485 = FieldWidget(MuDialogModel::kPort)->findChild<QAbstractButton*>(QStringLiteral("field%1_0").arg(MuDialogModel::kPort))) {
    // Show enables or disables the widget around the options, never a single option, so this
    // setting outlasts later refreshes.
    rs485->setEnabled(m_mu.m_rs485Allowed != 0);
  }
}

bool CMUDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FieldWidget(MuDialogModel::kAddress) && event->type() == QEvent::MouseButtonDblClick) {
    OnAddressDoubleClick();
    return true;
  }
  if (event->type() == QEvent::KeyPress && OnListKey(watched, CLadNumberCombo::VirtualKeyOf(*static_cast<QKeyEvent*>(event)))) {
    return true;
  }
  return ParamDialog::eventFilter(watched, event);
}

void CMUDlg::OnAddressDoubleClick() {
  auto* edit = static_cast<QLineEdit*>(FieldWidget(MuDialogModel::kAddress));
  if (!edit->isEnabled() || !m_chooseAddress) return;
  const std::optional<int> address = m_chooseAddress(m_mu.m_mode, m_mu.m_address, m_mu.ModbusProgram());
  if (!address) return;
  m_mu.TakeModbusAddress(*address);
  ShowFields();
}

bool CMUDlg::OnListKey(QObject* watched, int key) {
  if (key == 0) return false;
  for (const int list : {MuDialogModel::kAddressDr, MuDialogModel::kDataDr}) {
    auto* combo = static_cast<QComboBox*>(FieldWidget(list));
    // Keys from the combo box and from its open view count as the same list.
    if (watched != combo && watched != combo->view()) continue;
    const bool dropped = combo->view()->isVisible();
    const NumberListTyping::Outcome outcome = m_mu.TypeRegisterKey(list == MuDialogModel::kDataDr, key, dropped);
    // A key the model does not consume goes on to the normal handling of the widget.
    if (!outcome.consumed) return false;
    // The items are refreshed before the list opens, so that it opens on the current ones.
    ShowFields();
    if (outcome.dropDown) combo->showPopup();
    if (outcome.closeUp) combo->hidePopup();
    return true;
  }
  return false;
}

}  // namespace qm::gui
