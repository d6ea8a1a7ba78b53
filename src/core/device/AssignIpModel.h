#ifndef QM_CORE_DEVICE_ASSIGNIPMODEL_H
#define QM_CORE_DEVICE_ASSIGNIPMODEL_H

#include <optional>
#include <string>
#include <string_view>

namespace qm {

/**
 * @brief The logic of the Assign IP dialog: the MAC address of a relay and the
 *        IPv4 address it shall take.
 */
class AssignIpModel final {
public:
  static constexpr const char* kDefaultIp = "192.168.000.003";
  static constexpr const char* kDefaultMac = "00-20-4A-14-01-18";
  static constexpr int kIllegalMacText = 62599;
  static constexpr std::size_t kMaxMacLength = 17;

  /// The MAC as six upper-case hex groups joined by "-", or nothing when the
  /// text holds a character other than a hex digit or "-" or a group above
  /// 0xFF. Groups are split at "-" from the left; a group missing its "-"
  /// counts 0 and the rest of the text goes to the last group ("AB" gives
  /// 00-00-00-00-00-AB).
  static std::optional<std::string> NormaliseMac(std::string_view text);
  /// The address without leading zeros in its fields ("192.168.000.003" gives
  /// "192.168.0.3"); nothing for text that is no IPv4 address.
  static std::optional<std::string> NormaliseIp(std::string_view text);

  /// Takes the typed texts; false (the dialog stays) when the MAC or the
  /// address is refused, with the message to show.
  bool Accept(std::string_view mac, std::string_view ip);

  std::string m_strIp = kDefaultIp;
  std::string m_strMac = kDefaultMac;
  std::string m_strError;  ///< the message of the last refusal
};

}  // namespace qm

#endif
