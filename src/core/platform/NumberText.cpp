/*
 * Formats numbers with to_chars, which ignores the locale, then pads them on the left; text
 * already at the width is never cut.
 */
#include "NumberText.h"

#include <charconv>
#include <cstdint>

namespace qm {

namespace {

std::string PadLeft(std::string text, int width, char fill) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width))
    text.insert(0, static_cast<std::size_t>(width) - text.size(), fill);
  return text;
}

}  // namespace

std::string FixedText(double value, int width, int decimals) {
  char buffer[400];  // the longest double in fixed notation fits
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // A count of decimals that outgrows the buffer gives an empty text, without padding.
  if (result.ec != std::errc()) return {};
  return PadLeft(std::string(buffer, result.ptr), width, ' ');
}

std::string HexText(int value, int digits) {
  char buffer[16];
  // The unsigned cast yields two's complement digits: -1 becomes FFFFFFFF, while 10 with two
  // digits becomes 0A.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint32_t>(value), 16);
  std::string text(buffer, result.ptr);
  for (char& c : text)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return PadLeft(std::move(text), digits, '0');
}

}  // namespace qm
