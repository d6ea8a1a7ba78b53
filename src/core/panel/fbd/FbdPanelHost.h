#ifndef QM_CORE_PANEL_FBD_FBDPANELHOST_H
#define QM_CORE_PANEL_FBD_FBDPANELHOST_H

#include <core/device/SettingsExchange.h>

#include <functional>
#include <string>

namespace qm {

class PanelDeviceActions;

/**
 * @brief What the FBD panel's ESC and OK keys ask of the frame and the view
 *        that show the panel: the frame's commands and link timer, the shared
 *        message box, the diagram's select-all and delete, the document's
 *        modified flag and the force command while monitoring.
 */
class FbdPanelHost {
public:
  /// A run of settings frames on an exchange with the linked relay.
  using SettingsRun = std::function<WriteReport(SettingsExchange&)>;

  virtual ~FbdPanelHost() = default;

  /// The shared message box with a string-table text (62631 when not linked).
  virtual void ShowMessage(int textId) = 0;
  virtual void SetModified() = 0;
  /// The frame's Run, Stop and Read commands with their own checks and messages.
  virtual void Run() = 0;
  virtual void Stop() = 0;
  virtual void Read() = 0;
  /// The frame's Write command: its checks and prompts, then the download.
  virtual void Write() = 0;
  /// The frame's keep-alive timer 6: stopped around the panel's own work, started again at 400 ms.
  virtual void StopKeepAlive() = 0;
  virtual void RestartKeepAlive() = 0;
  /// Every block, note and link of the diagram selected, then deleted (one undo step).
  virtual void SelectAllAndDelete() = 0;
  /// "CW" with the operand's name and state to the monitored relay; false when it failed.
  virtual bool ForceOperand(const std::string& name, int state) = 0;
  /// The relay clock image (g_ModuleClock) to the linked relay; false when it failed.
  virtual bool WriteRelayClock() = 0;
  /// The parameters wired to operands take their present values (after an
  /// HMI setting row was stored); nothing while no simulation gives values.
  virtual void EvaluateTimerInputs() = 0;
  /// The run as a device job with the linked relay, the keys and the link
  /// timer waiting for its end; its report.
  virtual WriteReport RunSettings(const SettingsRun& run) = 0;
  /// A message box with a text of its own (a run's report).
  virtual void ShowText(const std::string& text) = 0;
  /// The frame's update-mode, card and network exchanges for the panel's
  /// device items; none: nothing reaches a relay.
  virtual PanelDeviceActions* DeviceActions() = 0;
};

/// A host made of functions (tests and benchmarks fill in what they watch); an
/// empty function does nothing, fails or gives no report.
class FbdPanelCallbacks final : public FbdPanelHost {
public:
  std::function<void(int)> showMessage;
  std::function<void()> setModified, run, stop, read, write, stopKeepAlive, restartKeepAlive, selectAllAndDelete,
      evaluateTimerInputs;
  std::function<bool(const std::string&, int)> forceOperand;
  std::function<bool()> writeRelayClock;
  std::function<WriteReport(const SettingsRun&)> runSettings;
  std::function<void(const std::string&)> showText;
  PanelDeviceActions* deviceActions = nullptr;

  void ShowMessage(int textId) override { Call(showMessage, textId); }
  void SetModified() override { Call(setModified); }
  void Run() override { Call(run); }
  void Stop() override { Call(stop); }
  void Read() override { Call(read); }
  void Write() override { Call(write); }
  void StopKeepAlive() override { Call(stopKeepAlive); }
  void RestartKeepAlive() override { Call(restartKeepAlive); }
  void SelectAllAndDelete() override { Call(selectAllAndDelete); }
  void EvaluateTimerInputs() override { Call(evaluateTimerInputs); }
  WriteReport RunSettings(const SettingsRun& run) override { return runSettings ? runSettings(run) : WriteReport{}; }
  void ShowText(const std::string& text) override { Call(showText, text); }
  bool ForceOperand(const std::string& name, int state) override { return forceOperand && forceOperand(name, state); }
  bool WriteRelayClock() override { return writeRelayClock && writeRelayClock(); }
  PanelDeviceActions* DeviceActions() override { return deviceActions; }

private:
  template <class F, class... A>
  static void Call(const F& f, A... args) {
    if (f) f(args...);
  }
};

}  // namespace qm

#endif
