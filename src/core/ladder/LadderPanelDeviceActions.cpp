#include "LadderPanelDeviceActions.h"

#include <core/device/LadderDeviceCommands.h>
#include "LadderFrameHost.h"

#include <core/app/NetworkSetCommand.h>

namespace qm {

void LadderPanelDeviceActions::OnWriteToSD() { m_commands.OnWriteToSD(); }
void LadderPanelDeviceActions::OnReadFromSD() { m_commands.OnReadFromSD(); }
void LadderPanelDeviceActions::SendSDCommand(char command) { m_commands.SendSDCommand(command); }
void LadderPanelDeviceActions::OnFormatSD() { m_commands.OnFormatSD(); }
void LadderPanelDeviceActions::OnApiEnter() { m_commands.OnApiEnter(); }
bool LadderPanelDeviceActions::WriteNetAddress() {
  const std::unique_ptr<NetworkLink> link = m_link ? m_link() : nullptr;
  return link != nullptr && link->WriteAddresses();
}

bool LadderPanelDeviceActions::WriteNetRole() {
  const std::unique_ptr<NetworkLink> link = m_link ? m_link() : nullptr;
  return link != nullptr && link->WriteRole();
}
void LadderPanelDeviceActions::ShowMessage(const std::string& text) { m_host.ShowMessage(text); }

}  // namespace qm
