/*
 * Checks, parses and sends the password for the dialogs, which share the verdict codes of Send.
 */
#include "PasswordText.h"

#include "DeviceCommandIndex.h"
#include "SettingsExchange.h"

#include <cctype>

namespace qm {

bool PasswordText::IsAcceptable(std::string_view text) noexcept {
  if (text.size() > kMaxDigits) return false;
  for (const char c : text) {
    // The cast matters: a negative char is undefined behaviour for isxdigit.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Other characters are skipped: "1A2" gives (1 * 16 + 10) * 16 + 2 = 418.
int PasswordText::Parse(std::string_view text) noexcept {
  int value = 0;
  for (const char c : text) {
    const int u = std::toupper(static_cast<unsigned char>(c));
    if (u >= '0' && u <= '9') value = value * 16 + (u - '0');
    else if (u >= 'A' && u <= 'F') value = value * 16 + (u - 'A' + 10);
  }
  // Keeps the last four hex digits.
  return value & 0xFFFF;
}

int PasswordText::Send(SettingsExchange& exchange, int password) {
  SettingsExchange::Frame frame{};
  exchange.Protocol().BuildPAFrame(frame.data(), password);
  if (!exchange.Send("PA", frame, devcmd::kPA)) return -1;
  return exchange.ReplyByte(kVerdictPos) == '0' ? 1 : 0;
}

}  // namespace qm
