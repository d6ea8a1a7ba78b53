#ifndef QM_CORE_MODEL_VIEWDIGITS_H
#define QM_CORE_MODEL_VIEWDIGITS_H

// Digit readings of the ladder view's painting, shared with the model: block
// numbers inside HMI/Text value fields and packed BCD bytes of parameters.

#include <cstdint>

namespace qm {

/// '0'..'9' give 0..9, 'A'..'Z' give 10..35, any other character 0.
int HexCharToValue(char c) noexcept;

/// A packed BCD byte: high nibble x 10 + low nibble, nibbles not checked.
int BcdToDecimal(std::uint8_t value) noexcept;

/// 0..99 as a packed BCD byte.
std::uint8_t DecimalToBcd(int value) noexcept;

}  // namespace qm

#endif
