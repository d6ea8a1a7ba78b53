/*
 * Builds the 4-byte grid cells of contacts and coils, with each number written as two hex digits
 * by NumberBytes.
 */
#include "LadderCell.h"

#include <core/device/CDeviceProtocol.h>

#include <algorithm>
#include <cctype>

namespace qm {

namespace {

/// The two number bytes of a cell.
std::array<std::uint8_t, 2> NumberBytes(int number) noexcept {
  // Numbers out of range are clamped, not wrapped: 300 becomes "FF" and -1 becomes "00".
  const int n = std::clamp(number, 0, 255);
  return {static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(n >> 4)),
          static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(n & 0x0F))};
}

}  // namespace

LadderCell ContactCell(char letter, int number, bool normallyClosed, std::uint8_t connector) noexcept {
  // tolower and toupper are undefined for negative char values, hence the unsigned type.
  const auto shown = static_cast<unsigned char>(letter);
  const auto byte0 = static_cast<std::uint8_t>(normallyClosed ? std::tolower(shown) : std::toupper(shown));
  const auto digits = NumberBytes(number);
  return {byte0, digits[0], digits[1], connector};
}

LadderCell CoilCell(std::uint8_t prefix, char letter, int number) noexcept {
  const auto digits = NumberBytes(number);
  return {prefix, static_cast<std::uint8_t>(letter), digits[0], digits[1]};
}

LadderCell TwoLetterCoilCell(std::string_view letters, int number) noexcept {
  const auto at = [&](std::size_t i) {
    // A single letter "Q" gives 'Q' and a blank, so short text is never read past its end.
    return static_cast<std::uint8_t>(i < letters.size() ? letters[i] : ' ');
  };
  const auto digits = NumberBytes(number);
  return {at(0), at(1), digits[0], digits[1]};
}

}  // namespace qm
