#ifndef QM_CORE_DEVICE_DEVICECOMMANDHOST_H
#define QM_CORE_DEVICE_DEVICECOMMANDHOST_H

#include <core/model/LadderLayout.h>

#include <optional>
#include <string>

namespace qm {

/// What the password entry dialog returns.
struct PasswordEntry {
  int password = 0;
  bool clearAll = false;  ///< write mode: the "clear all" box was ticked
};

/**
 * @brief What a program frame's device commands ask of its window, alike for
 *        the ladder and the FBD frame: messages, questions, the password
 *        dialogs and the document's modified mark.
 *
 * Everything has a harmless default (questions answer No, dialogs are
 * cancelled). Called on the user interface thread only.
 */
class DeviceCommandHost {
public:
  DeviceCommandHost() = default;
  DeviceCommandHost(const DeviceCommandHost&) = delete;
  DeviceCommandHost& operator=(const DeviceCommandHost&) = delete;
  virtual ~DeviceCommandHost() = default;

  virtual bool AskYesNo(const std::string& /*text*/) { return false; }
  virtual void ShowMessage(const std::string& /*text*/) {}
  /// A success, told as a notice rather than in the error box.
  virtual void ShowNotice(const std::string& /*text*/) {}
  virtual std::optional<PasswordEntry> EnterPassword(bool /*writeMode*/) { return std::nullopt; }
  /// The modeless password dialog: set (old and new) or input (new only).
  virtual void OpenPasswordDialog(bool /*relayHasPassword*/) {}
  virtual void OpenWebPasswordDialog() {}
  virtual void SetDocumentModified() {}
  /// The ladder view's cursor marks, which a contact-layout conversion moves
  /// with the cells; none without a ladder view.
  virtual CursorMarks* ViewCursorMarks() { return nullptr; }
  /// The ladder program took the relay's contact layout: the view lays the
  /// grid out again, takes the snapshot that ends the change and repaints.
  virtual void AfterLayoutChange() {}
  /// Keeps the display and the system from sleeping while a station keeps
  /// its relay link alive (every keep-alive tick, both program kinds).
  virtual void KeepAwake() {}
};

}  // namespace qm

#endif
