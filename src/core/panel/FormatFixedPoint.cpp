#include "FormatFixedPoint.h"

#include <array>
#include <charconv>
#include <cmath>

namespace qm {

std::string FormatFixedPoint(double value, int intDigits, int decimals) {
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
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    out += '.' + fraction;
  }
  return negative ? '-' + out : out;
}

}  // namespace qm
