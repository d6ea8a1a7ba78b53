#ifndef QM_CORE_DEVICE_DEVICEUIHOST_H
#define QM_CORE_DEVICE_DEVICEUIHOST_H

#include <string>

namespace qm {

/// The user message that reports a lost link to the main frame (WM_USER + 1).
inline constexpr int kLinkLostMessage = 0x0400 + 1;

/**
 * @brief What the device link needs of the user interface: a yes/no question,
 *        a message and reporting a lost link to the main frame.
 *
 * The application installs its implementation once at start-up. Without one
 * the default answers every question with No and shows nothing, so core code
 * runs headless.
 *
 * AskYesNo and ShowMessage are called on the user interface
 * thread only (the device link checks WorkerScope before it calls them).
 * PostLinkLost may be called from any thread and must only queue the report.
 */
class DeviceUiHost {
public:
  virtual ~DeviceUiHost() = default;

  /// A modal question; true for Yes.
  virtual bool AskYesNo(const std::string& text);
  /// A modal message (a refusal or failure).
  virtual void ShowMessage(const std::string& text);
  /// A modal notice of something that went well (a link made, a write done).
  virtual void ShowNotice(const std::string& text);
  /// Queues the link-lost report (kLinkLostMessage, no parameters) to the main
  /// frame. Never blocks and never shows anything itself.
  virtual void PostLinkLost();
};

/// Installs the application's host; nullptr restores the default. The host must
/// outlive every device exchange.
void SetDeviceUiHost(DeviceUiHost* host) noexcept;

/// The installed host, or the default.
DeviceUiHost& GetDeviceUiHost() noexcept;

}  // namespace qm

#endif
