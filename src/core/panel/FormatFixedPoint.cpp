/*
 * Turns numbers into fixed-point text in two ways: from a double through its printed digits, or
 * from whole hundredths by integer arithmetic. Both cut surplus decimals.
 */
#include "FormatFixedPoint.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qm {

std::string FormatFixedPoint(double value, int intDigits, int decimals) {
  // NaN fails the comparison and so gets a minus sign in front of zeros, while -0.0 gets none.
  const bool negative = !(value >= 0);
  const double magnitude = std::isfinite(value) ? std::fabs(value) : 0.0;
  // "%f" in the C locale: six decimals.
  std::array<char, 400> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude + 0.001,
                                    std::chars_format::fixed, 6);
  const std::string text(buffer.data(), result.ptr);
  const std::size_t dot = text.find('.');
  std::string integer = text.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  if (static_cast<int>(integer.size()) < intDigits) integer.insert(0, intDigits - integer.size(), '0');
  std::string out = integer;
  if (decimals > 0) {
    // Cuts surplus digits or pads with zeros: 1.2 prints as 1.201000, and two decimals leave 1.20.
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    out += '.' + fraction;
  }
  return negative ? '-' + out : out;
}

std::string FormatHundredths(long long hundredths, int intDigits, int decimals) {
  // Negating as unsigned keeps the lowest long long value from overflowing.
  const unsigned long long magnitude =
      hundredths < 0 ? 0ULL - static_cast<unsigned long long>(hundredths) : static_cast<unsigned long long>(hundredths);
  // With one decimal the tens digit stays: 129 gives 29 / 10 = 2, so 1.2.
  const unsigned long long fraction = decimals >= 2 ? magnitude % 100 : magnitude % 100 / 10;
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%s%0*llu.%0*llu", hundredths < 0 ? "-" : "", intDigits, magnitude / 100,
                decimals >= 2 ? 2 : 1, fraction);
  return text.data();
}

}  // namespace qm
