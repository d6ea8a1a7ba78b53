/*
 * Converts between a field's hexadecimal digits and the number they stand for, and keeps no state.
 * One digit parser serves the typing test, the check at OK and the conversion, so the three agree
 * on what a digit is.
 */
#include "BlockNumberField.h"

#include <cctype>

namespace qm {

namespace {
// There is no overflow guard here, so callers first limit the text to two characters. Empty text
// gives 0.
int HexValue(std::string_view text) noexcept {
  int value = 0;
  for (const char c : text) {
    const int u = std::toupper(static_cast<unsigned char>(c));
    if (u >= '0' && u <= '9') {
      value = value * 16 + (u - '0');
    } else if (u >= 'A' && u <= 'F') {
      value = value * 16 + (u - 'A' + 10);
    } else {
      return -1;
    }
  }
  return value;
}
}  // namespace

bool BlockNumberField::Accept(std::string_view text) noexcept {
  // Any value may stand while typing: OK names the range of one outside it.
  return text.size() <= 2 && HexValue(text) >= 0;
}

bool BlockNumberField::InRange(std::string_view text, int highest) noexcept {
  if (text.empty() || text.size() > 2) return false;
  const int value = HexValue(text);
  return value >= 0 && value <= highest;
}

std::string BlockNumberField::Shown(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return shown;
}

int BlockNumberField::Number(std::string_view text) noexcept {
  if (text.size() > 2) return -1;
  // Text that is no number keeps its -1; only 0 is turned into 1.
  const int value = HexValue(text);
  return value == 0 ? 1 : value;
}

std::string BlockNumberField::Text(int number) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Just the low byte is written: 26 gives "1A".
  const unsigned n = static_cast<unsigned>(number) & 0xFFu;
  return {kDigits[n >> 4], kDigits[n & 15]};
}

}  // namespace qm
