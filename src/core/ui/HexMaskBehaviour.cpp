/*
 * Reads hex text as a number and types single hex digits into a masked field, replacing the
 * selection through the owning edit.
 */
#include "HexMaskBehaviour.h"

#include <core/model/Digits.h>

#include <cctype>
#include <cstdint>

namespace qm {

int HexMaskBehaviour::HexTextValue(std::string_view text) noexcept {
  // Unsigned arithmetic wraps like the 32-bit integers the value is defined in.
  std::uint32_t value = 0;
  std::uint32_t place = 1;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(*it)));
    // "A1" gives 1 * 1 + 10 * 16 = 161; a lone "G" adds -1 wrapped, so the result is -1.
    value += static_cast<std::uint32_t>(HexDigitValue(upper)) * place;
    place *= 16;
  }
  return static_cast<int>(value);
}

bool HexMaskBehaviour::placeTakes(char c) const noexcept {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

void HexMaskBehaviour::typeAtDigitPlace(char ch, int s, int e, int n) {
  if (!placeTakes(ch) || !mOwner.AcceptsChar(ch)) return;
  selectForDigit(ch, s, e, n);
  mOwner.replaceSel(std::string_view(&ch, 1));
}

}  // namespace qm
