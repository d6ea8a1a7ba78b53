#ifndef QM_CORE_PANEL_PANELDEVICEACTIONS_H
#define QM_CORE_PANEL_PANELDEVICEACTIONS_H

#include <core/device/DeviceJob.h>

#include <functional>
#include <string>

namespace qm {

class CProgramBase;

/// What the simulated panel's card, update-mode and network items ask of the
/// frame that holds the view: the frame talks to the relay and reports.
class PanelDeviceActions {
public:
  virtual ~PanelDeviceActions() = default;
  /// The program to the card and back, the output record, formatting the
  /// card, the relay's update mode: each reports its result itself.
  virtual void OnWriteToSD() = 0;
  virtual void OnReadFromSD() = 0;
  virtual void SendSDCommand(char command) = 0;
  virtual void OnFormatSD() = 0;
  virtual void OnApiEnter() = 0;
  /// The 16-byte address block and the master/slave role to the relay;
  /// true when the relay acknowledged the write.
  virtual bool WriteNetAddress() = 0;
  virtual bool WriteNetRole() = 0;
  /// "SRI" and "SRS": the relay's address block and role into the program;
  /// false, the program's values kept, when the read failed.
  virtual bool ReadNetAddress() { return false; }
  virtual bool ReadNetRole() { return false; }
  /// A message box with one OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  /// A report of success, in the box of information rather than of errors.
  virtual void ShowNotice(const std::string& text) { ShowMessage(text); }
  /// The frame's Run, Stop, Write and Read commands with all their own checks,
  /// questions and messages (the run/stop, write and read items).
  virtual void OnRun() {}
  virtual void OnStop() {}
  virtual void OnWrite() {}
  virtual void OnRead() {}
  /// "CL" to the linked relay after the program was cleared on the panel; the
  /// reply is not looked at.
  virtual void ClearRelayProgram() {}
  /// The relay clock image (g_ModuleClock) to the linked relay with "BWR".
  virtual bool WriteRelayClock() { return false; }
  /// "BRR": the linked relay's clock into the image; false when it failed.
  virtual bool ReadRelayClock() { return false; }
  /// SEL on the main screen opens the HMI/Text display on the frame's timer
  /// 7 (the keep-alive paused while monitoring).
  virtual void StartHmiDisplay(bool /*monitoring*/) {}
  /// "CW": an operand of the linked relay on or off; false when it failed.
  virtual bool WriteCoil(const std::string& /*operand*/, bool /*on*/) { return false; }
  /// The contact layout the linked relay's "SRM" reported, once the read has
  /// ended: the frame's program follows it as the frame's own settings read
  /// does. Without a frame the program keeps its layout.
  virtual void TakeContactLayout(CProgramBase& /*program*/, bool /*fiveContact*/) {}
  /// A key's relay exchanges as one job behind the program's progress window;
  /// returns the work's result once it ended. Here without a window: the
  /// work runs on its worker and the caller waits.
  virtual int RunKeyJob(const DeviceJob::Work& work) {
    DeviceJob job;
    if (!job.Start(work)) return 0;
    job.Wait();
    return job.Result();
  }

  /// The program's address block is the linked relay's own, read when
  /// NETCONFIG opened: an address write may send the whole block back.
  bool m_bNetBlockFromRelay = false;
};

/// A panel without a frame: nothing reaches a relay; a message goes to `say`
/// when one is given.
class NoRelayActions final : public PanelDeviceActions {
public:
  explicit NoRelayActions(std::function<void(const std::string&)> say = {}) : m_say(std::move(say)) {}
  void OnWriteToSD() override {}
  void OnReadFromSD() override {}
  void SendSDCommand(char) override {}
  void OnFormatSD() override {}
  void OnApiEnter() override {}
  bool WriteNetAddress() override { return false; }
  bool WriteNetRole() override { return false; }
  void ShowMessage(const std::string& text) override {
    if (m_say) m_say(text);
  }

private:
  std::function<void(const std::string&)> m_say;
};

class LadderDeviceCommands;

/// The card and update-mode items through a frame's device commands (each
/// program frame holds one); the network and message items are the frame's.
class DeviceCommandActions : public PanelDeviceActions {
public:
  explicit DeviceCommandActions(LadderDeviceCommands& commands) noexcept : m_commands(commands) {}
  void OnWriteToSD() override;
  void OnReadFromSD() override;
  void SendSDCommand(char command) override;
  void OnFormatSD() override;
  void OnApiEnter() override;
  bool ReadRelayClock() override;
  void ShowNotice(const std::string& text) override;
  void TakeContactLayout(CProgramBase& program, bool fiveContact) override;

protected:
  LadderDeviceCommands& Commands() noexcept { return m_commands; }

private:
  LadderDeviceCommands& m_commands;
};

}  // namespace qm

#endif
