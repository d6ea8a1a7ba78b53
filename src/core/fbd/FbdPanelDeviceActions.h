#ifndef QM_CORE_FBD_FBDPANELDEVICEACTIONS_H
#define QM_CORE_FBD_FBDPANELDEVICEACTIONS_H

#include <core/panel/PanelDeviceActions.h>

#include <functional>

namespace qm {

class FbdPanelHost;
class NetworkLink;
class SettingsExchange;

/**
 * @brief The FBD frame's answer to its panel's device items: the update-mode
 *        and card commands of the frame's device commands, and the network
 *        address and role exchanges over the program's own station, each run
 *        as a device job through the panel host (the keys and the link timer
 *        wait for it). Messages go to the frame's message box.
 */
class FbdPanelDeviceActions final : public DeviceCommandActions {
public:
  FbdPanelDeviceActions(LadderDeviceCommands& commands, FbdPanelHost& host) noexcept
      : DeviceCommandActions(commands), m_host(host) {}

  bool WriteNetAddress() override;
  bool WriteNetRole() override;
  bool ReadNetAddress() override;
  bool ReadNetRole() override;
  bool ReadRelayClock() override;
  void ShowMessage(const std::string& text) override;

private:
  /// One network exchange as a job; false when it failed or nothing ran it.
  bool Exchange(bool (NetworkLink::*exchange)(), const char* step);
  /// One step with the relay as a job, `step` named when it failed; false then
  /// or when nothing ran it.
  bool RunStep(const std::function<bool(SettingsExchange&)>& work, const char* step);

  FbdPanelHost& m_host;
};

}  // namespace qm

#endif
