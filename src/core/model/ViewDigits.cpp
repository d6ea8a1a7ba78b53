/*
 * Converts digit characters and packed BCD bytes by plain arithmetic, so DecimalToBcd(42) gives
 * 0x42 and BcdToDecimal(0x42) gives 42.
 */
#include "ViewDigits.h"

namespace qm {

int HexCharToValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 0;
}

int BcdToDecimal(std::uint8_t value) noexcept { return (value >> 4) * 10 + (value & 0x0F); }

std::uint8_t DecimalToBcd(int value) noexcept { return static_cast<std::uint8_t>((value / 10) << 4 | value % 10); }

}  // namespace qm
