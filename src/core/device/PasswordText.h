#ifndef QM_CORE_DEVICE_PASSWORDTEXT_H
#define QM_CORE_DEVICE_PASSWORDTEXT_H

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qm {

class CProgramBase;
class SettingsExchange;

/**
 * @brief The relay's program password as the password dialogs type, check and
 *        send it: up to four hex digits, a 16-bit number, sent in "PA" frames.
 */
class PasswordText final {
public:
  static constexpr std::size_t kMaxDigits = 4;
  static constexpr int kWrongPasswordText = 61593;
  /// Reply byte 7 of "PA": '0' accepted, '1' refused.
  static constexpr std::size_t kVerdictPos = 7;

  PasswordText() = delete;

  /// Whether an edit may show the text: hex digits of either case only, at
  /// most four. The edit goes back to its previous text otherwise.
  static bool IsAcceptable(std::string_view text) noexcept;
  /// The value of the hex digits, most significant first (empty gives 0).
  static int Parse(std::string_view text) noexcept;

  /// Sends "PA" with the password through the exchange. Returns -1 when the
  /// transaction failed, 1 when the relay accepted the password, 0 when it
  /// refused it.
  static int Send(SettingsExchange& exchange, int password);
};

}  // namespace qm

#endif
