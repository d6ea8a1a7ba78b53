#ifndef QM_GUI_DEVICE_QTDEVICEUIHOST_H
#define QM_GUI_DEVICE_QTDEVICEUIHOST_H

#include <core/device/DeviceUiHost.h>

#include <QObject>

namespace qm::gui {

/**
 * @brief The application's device UI host: questions in CYesNoDlg, messages in
 *        a message box, and the lost link as a queued signal to the main frame.
 *
 * It lives on the user interface thread. The window calls refuse to run on any
 * other thread (a question is answered No, nothing is shown); PostLinkLost may
 * come from any thread and is delivered on the host's thread.
 */
class QtDeviceUiHost final : public QObject, public DeviceUiHost {
  Q_OBJECT

public:
  explicit QtDeviceUiHost(QObject* parent = nullptr);
  /// Uninstalls itself when it is the installed host.
  ~QtDeviceUiHost() override;

  /// Makes this the host of the device link.
  void Install();

  bool AskYesNo(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  /// A message box titled and marked as information.
  void ShowNotice(const std::string& text) override;
  void PostLinkLost() override;

signals:
  /// The link was lost while monitoring (the user message WM_USER + 1); the
  /// main frame stops monitoring and shows the offline state.
  void linkLost();

private:
  bool OnOwnThread() const;
};

}  // namespace qm::gui

#endif
