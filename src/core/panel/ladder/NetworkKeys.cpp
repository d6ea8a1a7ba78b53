/*
 * Hands Up and Down on the network items to the shared network key rules, together with the ladder
 * panel's own cells, cursor glyph and list top line.
 */
#include "NetworkKeys.h"

#include "LadderPanel.h"

#include <core/model/CLADProgram.h>
#include <core/panel/NetworkPanelKeys.h>

namespace qm {

namespace {

/// The shared rules on the ladder panel's cells, cursor glyph and list window.
void UpDown(PanelKeyContext& c, NetworkItem item) {
  NetworkKeyPress press{c.panel.m_lcdCells, c.program, c.panel.m_nCursorGlyph, c.panel.m_nPageTopLine, c.up};
  NetworkPanelKeys::UpDown(item, press);
}

}  // namespace

bool NetworkKeys::NetConfigUpDown(PanelKeyContext& c) {
  // In the alternate key mode nothing steps and false is returned; the other three items have no
  // such test.
  if (c.keypad.m_bAltKeyMode != 0) return false;
  UpDown(c, NetworkItem::NetConfig);
  return true;
}

bool NetworkKeys::NetIoUpDown(PanelKeyContext& c) {
  UpDown(c, NetworkItem::NetIo);
  return true;
}

bool NetworkKeys::ModbusUpDown(PanelKeyContext& c) {
  UpDown(c, NetworkItem::Modbus);
  return true;
}

bool NetworkKeys::SmtpUpDown(PanelKeyContext& c) {
  UpDown(c, NetworkItem::Smtp);
  return true;
}

}  // namespace qm
