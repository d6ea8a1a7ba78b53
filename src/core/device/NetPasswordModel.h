#ifndef QM_CORE_DEVICE_NETPASSWORDMODEL_H
#define QM_CORE_DEVICE_NETPASSWORDMODEL_H

#include <core/device/SettingsExchange.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qm {

class CProgramBase;

/**
 * @brief The relay's web login: read at opening ("WR"), written at OK after a
 *        run-state check ("MR", then "WW"), or reset to the factory login of
 *        the user's configuration (Clear). Every frame goes to the program's
 *        station.
 *
 * The password read from the relay only serves the check of the old password:
 * it is never handed out and is wiped once the login was written and when the
 * model goes. User names are letters and digits, passwords printable ASCII
 * without blanks, at most 8 bytes each; a frame with anything else is never
 * built.
 */
class NetPasswordModel final {
public:
  static constexpr int kRunningText = 64648;
  static constexpr int kConfirmOldText = 64649;
  static constexpr int kClearOkText = 64650;
  static constexpr int kReadFailedText = 64651;
  static constexpr std::size_t kFieldBytes = 8;

  /// What OK did: the message to show and whether the dialog closes.
  struct Outcome {
    std::string message;
    bool closes = false;
  };

  explicit NetPasswordModel(CProgramBase& program) : m_program(program) {}
  NetPasswordModel(const NetPasswordModel&) = delete;
  NetPasswordModel& operator=(const NetPasswordModel&) = delete;
  ~NetPasswordModel();

  /// "WR": the user name and whether a password is set; false when it failed.
  bool ReadLogin();
  bool IsRead() const noexcept { return m_bRead; }
  bool HasPassword() const noexcept { return m_bHasPassword; }
  const std::string& ModuleUser() const noexcept { return m_moduleUser; }

  /// OK: nothing reaches a running relay ("MR" first); then Clear writes the
  /// factory login; otherwise, with a password set, the old one must match
  /// and the new one is written, without one the password entry is.
  Outcome Write(bool clear, const std::string& user, const std::string& password, const std::string& newPassword);

  /// The user name and password of a "WR" reply (bytes 7..14 and 15..22),
  /// blanks dropped; a user name that breaks the rules reads as empty.
  static void DecodeLogin(std::span<const std::uint8_t> reply, std::string& user, std::string& password);
  static bool IsValidUser(std::string_view text) noexcept;
  static bool IsValidPassword(std::string_view text) noexcept;
  /// Blanks in front up to 8 characters; longer texts unchanged.
  static std::string PadLeftTo8(std::string_view text);
  /// The "WW" frame of a login; false, and nothing built, for a user name or
  /// password that breaks the rules.
  static bool BuildWWFrame(SettingsExchange& exchange, SettingsExchange::Frame& frame, std::string_view user,
                           std::string_view password);

private:
  void WipePassword() noexcept;

  CProgramBase& m_program;
  std::string m_moduleUser;
  std::string m_modulePassword;
  bool m_bRead = false;
  bool m_bHasPassword = false;
};

}  // namespace qm

#endif
