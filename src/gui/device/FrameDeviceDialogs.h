#ifndef QM_GUI_DEVICE_FRAMEDEVICEDIALOGS_H
#define QM_GUI_DEVICE_FRAMEDEVICEDIALOGS_H

#include <core/app/ProgramTransitions.h>
#include <core/device/DeviceCommandHost.h>
#include <core/device/PortChoice.h>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace qm {
class CProgramBase;
}

namespace qm::gui {

/**
 * @brief The device dialogs a program frame opens for its link and its
 *        device commands, alike for the ladder and the FBD frame: the port
 *        dialog, the station scan, the password entry and the modeless
 *        password dialogs.
 */
class FrameDeviceDialogs final {
public:
  /// Runs a modal dialog; true for OK (the shell's prompts, answered by tests).
  using DialogRunner = std::function<bool(QDialog&)>;

  FrameDeviceDialogs(QWidget& frame, DialogRunner runner) : m_frame(frame), m_runDialog(std::move(runner)) {}

  void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
  bool Run(QDialog& dialog) const;

  /// The transition hooks of the password dialog a frame keeps (it holds its
  /// program): it closes when the program leaves the view.
  static ProgramTransitions::Hooks ClosesPasswordDialog(std::unique_ptr<QDialog>& dialog);

  /// The communication-port dialog for a program; none when it was closed
  /// without OK (a Disconnect there unlinks the program).
  std::optional<PortChoice> RunPortDialog(CProgramBase& program) const;
  /// The station scan over a range; the station that answered.
  std::optional<int> FindStation(CProgramBase& program, int lowest, int highest) const;
  std::optional<PasswordEntry> EnterPassword(CProgramBase& program, bool writeMode) const;
  /// The modeless password dialog (set when the relay has a password, else
  /// input), made anew and shown centred over the frame.
  std::unique_ptr<QDialog> OpenPasswordDialog(CProgramBase& program, bool relayHasPassword,
                                              const std::function<void()>& onModified) const;
  /// The relay's web login, read and written at once (modal).
  void OpenWebPasswordDialog(CProgramBase& program) const;

private:
  QWidget& m_frame;
  DialogRunner m_runDialog;
};

}  // namespace qm::gui

#endif
