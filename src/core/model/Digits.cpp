/*
 * Turns digit characters into numbers for grid cells, names, relay replies and firmware versions.
 * The single-digit functions are the base of the rest: the text readers stop at the first
 * character that gives -1, while HexDigitOrZero hides a bad byte as 0.
 */
#include "Digits.h"

namespace qm {

int HexDigitValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int DecimalDigitValue(char c) noexcept {
  return (c >= '0' && c <= '9') ? c - '0' : -1;
}

int LeadingNumber(std::string_view text, int base) noexcept {
  int value = 0;
  for (char c : text) {
    // Any base but 16 accepts decimal digits only: "1F" gives 31 in base 16 and 1 in base 10.
    const int digit = base == 16 ? HexDigitValue(c) : DecimalDigitValue(c);
    if (digit < 0) break;
    value = value * base + digit;
  }
  return value;
}

int HexDigitOrZero(unsigned char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// 'F' as third digit adds 0.09 + 6 * 0.001, so 3.7F is 3.796 and still sorts below 3.80.
float VersionFromDigits(char units, char tenths, char third) noexcept {
  const double d = HexDigitValue(units);
  const double e = HexDigitValue(tenths);
  const double f = HexDigitValue(third);
  // A third digit of 'A' and above continues in thousandths after .09.
  const double result = static_cast<unsigned char>(third) < 'A'
                            ? d + e * 0.1 + f * 0.01
                            : d + e * 0.1 + 0.09 + (f - 9) * 0.001;
  return static_cast<float>(result);
}

namespace {

bool IsCSpace(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::uint32_t HexStringValue(std::string_view text) noexcept {
  // The relays' 32-bit unsigned long conversion: a minus sign negates modulo 2^32,
  // an overflow (of the magnitude, whatever the sign) saturates.
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The prefix is skipped only when a hex digit follows; a bare "0x" reads as the digit 0 and ends
  // at the x.
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      HexDigitValue(text[i + 2]) >= 0) {
    i += 2;
  }
  std::uint64_t value = 0;
  bool overflow = false;
  for (; i < text.size(); ++i) {
    const int digit = HexDigitValue(text[i]);
    if (digit < 0) break;
    value = value * 16 + static_cast<unsigned>(digit);
    // Clamping at each step keeps the next multiplication by 16 well within 64 bits, however long
    // the text is.
    if (value > 0xFFFFFFFFu) {
      overflow = true;
      value = 0xFFFFFFFFu;
    }
  }
  // Tested before the sign: "-1" and "-100000000" both give 4294967295, the first by negation, the
  // second by saturation.
  if (overflow) return 0xFFFFFFFFu;
  const auto result = static_cast<std::uint32_t>(value);
  return negative ? static_cast<std::uint32_t>(0u - result) : result;
}

}  // namespace qm
