#ifndef QM_CORE_SIM_SIMRECORD_H
#define QM_CORE_SIM_SIMRECORD_H

// Reading the parameter records of a ladder program the way the element
// layouts count their bytes: byte 1 is the record's number byte, so byte k is
// record[k - 1]. A byte beyond the record (or of a missing record) reads 0.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace qm {

/// The three bytes of one parameter field, first byte first.
using Param3 = std::array<std::uint8_t, 3>;

/// Byte k of a record (k from 1); 0 outside it.
inline std::uint8_t RecByte(std::span<const std::uint8_t> record, int k) noexcept {
  return k >= 1 && static_cast<std::size_t>(k) <= record.size() ? record[static_cast<std::size_t>(k - 1)] : 0;
}

/// The parameter field at bytes k, k + 1 and k + 2.
inline Param3 RecParam(std::span<const std::uint8_t> record, int k) noexcept {
  return {RecByte(record, k), RecByte(record, k + 1), RecByte(record, k + 2)};
}

/// A parameter field spread over three named bytes.
inline Param3 RecParam(std::span<const std::uint8_t> record, int k0, int k1, int k2) noexcept {
  return {RecByte(record, k0), RecByte(record, k1), RecByte(record, k2)};
}

/// The high and the low nibble of a byte.
inline int HighNibble(std::uint8_t b) noexcept { return b >> 4; }
inline int LowNibble(std::uint8_t b) noexcept { return b & 0x0F; }

}  // namespace qm

#endif
