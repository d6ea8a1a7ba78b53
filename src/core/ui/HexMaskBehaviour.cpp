#include "HexMaskBehaviour.h"

#include <core/model/Digits.h>

#include <cctype>
#include <cstdint>

namespace qm {

namespace {
bool isHexChar(char c) noexcept {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
}  // namespace

int HexMaskBehaviour::HexTextValue(std::string_view text) noexcept {
  // Unsigned arithmetic wraps like the 32-bit integers the value is defined in.
  std::uint32_t value = 0;
  std::uint32_t place = 1;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(*it)));
    value += static_cast<std::uint32_t>(HexDigitValue(upper)) * place;
    place *= 16;
  }
  return static_cast<int>(value);
}

void HexMaskBehaviour::HandleChar(char ch) {
  const int l = maskLength();
  if (l == 0) {
    if (mOwner.AcceptsChar(ch)) CMaskBehaviour::HandleChar(ch);
    return;
  }
  const int s = mOwner.selStart();
  const int e = mOwner.selEnd();
  const int n = mOwner.length();
  if (s >= l && ch != kBackspace) return;
  if (handleControlChar(ch)) return;
  const char m = GetMask()[s];
  if (m == '#') {
    if (!isHexChar(ch) || !mOwner.AcceptsChar(ch)) return;
    selectForDigit(s, e, n);
    mOwner.replaceSel(std::string_view(&ch, 1));
  } else if (ch == m) {
    if (mOwner.AcceptsChar(ch)) typeLiteralAtPlace(ch, s, n, true);
  } else if (isDigitChar(ch)) {
    typeDigitAtLiteral(ch, s);
  }
}

}  // namespace qm
