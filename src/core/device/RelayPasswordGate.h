#ifndef QM_CORE_DEVICE_RELAYPASSWORDGATE_H
#define QM_CORE_DEVICE_RELAYPASSWORDGATE_H

#include <core/device/DeviceCommandHost.h>
#include <core/model/CProgramBase.h>

#include <functional>
#include <optional>

namespace qm {

/// What a password typed to open a relay becomes.
enum class TypedPassword {
  /// The program's own: it holds, or is about to hold, the relay's program
  /// (Read, Compare, Monitor).
  kProgramsOwn,
  /// It only opens the relay: the program keeps its own password, which a
  /// Write then leaves in the relay (Write, card copies).
  kOpensOnly,
};

/**
 * @brief Opens a relay that holds a password, for the ladder and the FBD
 *        frame alike: the program's password first, then the relay's
 *        password as typed earlier through this gate, then the one the user
 *        types.
 */
class RelayPasswordGate final {
public:
  /// Sends "PA" with a password: false when the exchange failed, otherwise
  /// `refused` tells whether the relay refused it.
  using Sender = std::function<bool(int password, bool& refused)>;
  /// The password entry dialog; none when it was cancelled.
  using Prompt = std::function<std::optional<PasswordEntry>()>;
  /// Tells the user that the relay refused the typed password.
  using Refusal = std::function<void()>;

  /// True when the relay is open (or, in write mode, the user chose to clear
  /// it all); false when an exchange failed, the dialog was cancelled or the
  /// relay refused the typed password.
  bool Open(CProgramBase& program, bool writeMode, TypedPassword use, const Sender& send, const Prompt& ask,
            const Refusal& wrong);

private:
  /// The relay took it: it becomes the program's where it should and is kept.
  void Opened(CProgramBase& program, TypedPassword use, int password);

  int m_nTyped = -1;  ///< the relay's password as last typed here; -1 none
};

}  // namespace qm

#endif
