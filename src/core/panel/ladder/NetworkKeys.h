#ifndef QM_CORE_PANEL_LADDER_NETWORKKEYS_H
#define QM_CORE_PANEL_LADDER_NETWORKKEYS_H

#include "LadderPanelKeypad.h"

namespace qm {

/**
 * @brief Up and Down on the simulated relay's network items: the network
 *        configuration list and its address and role pages (item 17), the
 *        network I/O entry numbers and slave pages (18), the Modbus pages
 *        (19) and the e-mail pages (20). Rows of the Up/Down table.
 *
 * Values change in the edit digits only; the items' OK takes them.
 */
namespace NetworkKeys {

bool NetConfigUpDown(PanelKeyContext& c);
bool NetIoUpDown(PanelKeyContext& c);
bool ModbusUpDown(PanelKeyContext& c);
bool SmtpUpDown(PanelKeyContext& c);

}  // namespace NetworkKeys

}  // namespace qm

#endif
