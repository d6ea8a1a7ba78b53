/*
 * Forwards the simulated panel's device items to what carries them out: the frame's command
 * callbacks, the device commands, the frame host, or a network link fetched for a single exchange.
 */
#include "LadderPanelDeviceActions.h"

#include <core/device/LadderDeviceCommands.h>
#include "LadderFrameHost.h"

#include <core/app/NetworkSetCommand.h>

namespace qm {

// The member pointer picks the exchange. The link is fetched anew for each call and owned here, so
// it is destroyed on return; a missing source or a null link gives false.
bool LadderPanelDeviceActions::OverLink(bool (NetworkLink::*exchange)()) {
  const std::unique_ptr<NetworkLink> link = m_link ? m_link() : nullptr;
  return link != nullptr && ((*link).*exchange)();
}

bool LadderPanelDeviceActions::WriteNetAddress() { return OverLink(&NetworkLink::WriteAddresses); }
bool LadderPanelDeviceActions::WriteNetRole() { return OverLink(&NetworkLink::WriteRole); }
bool LadderPanelDeviceActions::ReadNetAddress() { return OverLink(&NetworkLink::ReadAddresses); }
bool LadderPanelDeviceActions::ReadNetRole() { return OverLink(&NetworkLink::ReadRole); }
void LadderPanelDeviceActions::ShowMessage(const std::string& text) { m_host.ShowMessage(text); }

namespace {
// Calling an empty std::function throws, so a command that has not been set does nothing instead.
void Call(const std::function<void()>& command) {
  if (command) command();
}
}  // namespace

void LadderPanelDeviceActions::OnRun() { Call(m_frame.run); }
void LadderPanelDeviceActions::OnStop() { Call(m_frame.stop); }
void LadderPanelDeviceActions::OnWrite() { Call(m_frame.write); }
void LadderPanelDeviceActions::OnRead() { Call(m_frame.read); }
void LadderPanelDeviceActions::ClearRelayProgram() { Commands().SendClearProgram(); }
bool LadderPanelDeviceActions::WriteRelayClock() { return Commands().WriteRelayClock(); }
int LadderPanelDeviceActions::RunKeyJob(const DeviceJob::Work& work) { return m_host.RunDeviceJob(work); }
void LadderPanelDeviceActions::StartHmiDisplay(bool monitoring) {
  // Tested here because Call takes only commands without an argument.
  if (m_frame.startHmi) m_frame.startHmi(monitoring);
}
bool LadderPanelDeviceActions::WriteCoil(const std::string& operand, bool on) { return Commands().WriteCoil(operand, on); }

}  // namespace qm
