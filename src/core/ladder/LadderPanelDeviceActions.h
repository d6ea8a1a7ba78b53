#ifndef QM_CORE_LADDER_LADDERPANELDEVICEACTIONS_H
#define QM_CORE_LADDER_LADDERPANELDEVICEACTIONS_H

#include <core/panel/PanelDeviceActions.h>

#include <functional>
#include <memory>

namespace qm {

class LadderDeviceCommands;
class LadderFrameHost;
class NetworkLink;

/// The ladder frame's answer to the simulated panel's device items: the card
/// and update-mode commands of the frame, the address and role writes over
/// the program's network link (the addresses and role read before the
/// network list opens), messages in the frame's message box.
class LadderPanelDeviceActions final : public DeviceCommandActions {
public:
  /// The network link of the current program; none without a program.
  using LinkSource = std::function<std::unique_ptr<NetworkLink>()>;

  /// The frame's Run, Stop, Write and Read commands.
  struct FrameCommands {
    std::function<void()> run;
    std::function<void()> stop;
    std::function<void()> write;
    std::function<void()> read;
    /// The frame's timer 7 that opens the HMI/Text display.
    std::function<void(bool monitoring)> startHmi;
  };

  LadderPanelDeviceActions(LadderDeviceCommands& commands, LinkSource link, LadderFrameHost& host) noexcept
      : DeviceCommandActions(commands), m_link(std::move(link)), m_host(host) {}

  void SetFrameCommands(FrameCommands commands) { m_frame = std::move(commands); }

  bool WriteNetAddress() override;
  bool WriteNetRole() override;
  bool ReadNetAddress() override;
  bool ReadNetRole() override;
  void ShowMessage(const std::string& text) override;
  void OnRun() override;
  void OnStop() override;
  void OnWrite() override;
  void OnRead() override;
  void ClearRelayProgram() override;
  bool WriteRelayClock() override;
  int RunKeyJob(const DeviceJob::Work& work) override;
  void StartHmiDisplay(bool monitoring) override;
  bool WriteCoil(const std::string& operand, bool on) override;

private:
  /// One exchange over the current program's network link; false without one.
  bool OverLink(bool (NetworkLink::*exchange)());

  LinkSource m_link;
  LadderFrameHost& m_host;
  FrameCommands m_frame;
};

}  // namespace qm

#endif
