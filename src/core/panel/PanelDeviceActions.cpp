/*
 * Forwards card, update-mode, relay clock, notice and contact layout requests unchanged to the
 * frame's LadderDeviceCommands. The object is held by reference and must outlive this one; network
 * writes and ShowMessage are left to a derived class.
 */
#include "PanelDeviceActions.h"

#include <core/device/LadderDeviceCommands.h>

namespace qm {

void DeviceCommandActions::OnWriteToSD() { m_commands.OnWriteToSD(); }
void DeviceCommandActions::OnReadFromSD() { m_commands.OnReadFromSD(); }
void DeviceCommandActions::SendSDCommand(char command) { m_commands.SendSDCommand(command); }
void DeviceCommandActions::OnFormatSD() { m_commands.OnFormatSD(); }
void DeviceCommandActions::OnApiEnter() { m_commands.OnApiEnter(); }
bool DeviceCommandActions::ReadRelayClock() { return m_commands.ReadRelayClock(); }
void DeviceCommandActions::ShowNotice(const std::string& text) { m_commands.ShowNotice(text); }
void DeviceCommandActions::TakeContactLayout(CProgramBase& program, bool fiveContact) {
  m_commands.TakeContactLayout(program, fiveContact);
}

}  // namespace qm
