#ifndef QM_CORE_DEVICE_SMTPSETTINGSMODEL_H
#define QM_CORE_DEVICE_SMTPSETTINGSMODEL_H

#include <core/model/SmtpAccount.h>
#include <core/model/SmtpServerSettings.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/**
 * @brief The e-mail page of the network settings: the user's account
 *        (`SmtpAccount`) and how its server is given (`SmtpServerSettings`),
 *        the Default / User-define choice and the HMI list index, with the
 *        entries as the page's controls hold them.
 *
 * Default means the built-in account of the user's configuration; nothing of
 * an account is built into the program. Entries reach the records only through
 * ValidateEmailAddresses, which refuses a malformed address and keeps a stored
 * address whose entry was cleared.
 */
class SmtpSettingsModel final {
public:
  // Control ids of the page.
  static constexpr int kDefault = 1063, kUserDefine = 1201, kServerIp = 1052, kServerUrl = 1202;
  static constexpr int kAddress = 1019, kHostName = 1069, kResolve = 1070, kAddressList = 1071;
  static constexpr int kPort = 1003, kSender = 1007, kAuthCode = 1053, kReceiver = 1054;
  static constexpr int kAddressMask = 1004, kPortMask = 1005, kSenderMask = 1006, kAuthMask = 1055;
  static constexpr int kHmiLabel = 1073, kHmiList = 1075;

  static constexpr int kOutgoingInvalidText = 64641;
  static constexpr int kIncomingInvalidText = 64642;
  static constexpr int kLookupFailedText = 64643;

  static constexpr std::size_t kMaxAddressBytes = 48;
  static constexpr std::size_t kMaxAuthCodeBytes = 18;
  static constexpr std::size_t kMaxPortDigits = 5;
  /// The port goes to the relay as four hex digits.
  static constexpr long kMaxPort = 0xFFFF;

  /// What a control shows: visible and enabled.
  struct ControlState {
    int id;
    bool shown;
    bool enabled;
    bool operator==(const ControlState&) const = default;
  };
  /// A host-name lookup: the IPv4 addresses as dotted text, none when it failed.
  using Resolver = std::function<std::optional<std::vector<std::string>>(const std::string& host)>;

  /// Takes the records, the choice (smtpCustomServer) and the HMI index into the entries.
  void Load(const SmtpAccount& account, const SmtpServerSettings& server, int customServer, int hmiIndex);

  /// The shown, hidden, enabled and disabled controls for the entries' choices.
  std::vector<ControlState> ControlStates(const std::string& edition) const;

  /// Checks both addresses and takes every entry into `account` and `server`;
  /// false, with the message of the failing address in `error`, when one fails.
  bool ValidateEmailAddresses(std::string* error = nullptr);

  /// Looks the host name up through the resolver: the list takes the
  /// addresses and selects the first one; false (list kept) when it fails.
  bool ApplyLookup(const std::optional<std::vector<std::string>>& found);

  /// One '@' between two dotted names of letters, digits, '_' and '-'.
  static bool IsValidEmailAddress(std::string_view text);
  /// A text an address or authorization-code entry may hold: printable ASCII
  /// within its byte limit.
  static bool IsPrintableWithin(std::string_view text, std::size_t maxBytes);
  /// The IPv4 addresses of a host name (getaddrinfo); none when not found.
  static std::optional<std::vector<std::string>> ResolveHost(const std::string& host);

  // The records (after ValidateEmailAddresses: with the user's entries)
  SmtpAccount account;
  SmtpServerSettings server;

  // The entries as the controls hold them
  int customServer = 0;  ///< 0 Default, 1 User-define
  int serverMode = 0;    ///< 0 Server IP, 1 Server URL
  std::array<std::uint8_t, 4> serverIp{};
  std::string portText;
  std::string senderText;
  std::string authCode;
  std::string receiverText;
  std::string hostName;
  std::vector<std::string> addresses;  ///< the list of resolved addresses
  int selectedAddress = -1;
  int hmiIndex = -1;
};

}  // namespace qm

#endif
