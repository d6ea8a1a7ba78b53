#ifndef QM_CORE_MODEL_PARAMDECODE_H
#define QM_CORE_MODEL_PARAMDECODE_H

// The 3-byte parameter values of the parameter tables: a BCD constant or a
// reference to another operand's present value, in the older encoding (type 1:
// the first byte's range tells) or the newer one (type 2: a nibble of the first
// byte names the source kind). DecodeParamWithKind is the one reading of both,
// shared by the monitor, the annotations, the pages and the panel screens.

#include <cstdint>
#include <span>

namespace qm {

/// An encoded parameter value: b0, b1, b2 gathered by the caller.
using ParamBytes = std::span<const std::uint8_t, 3>;

/// Encodings of ParamBytes.
inline constexpr int kParamOlder = 1;
inline constexpr int kParamNewer = 2;

/// Reads an encoded value: 0 for a positive constant and -1 for a negative one
/// (value = the constant), or the element type code of the referenced operand
/// (value = its number). An older-encoding 0xA0 reference whose family byte names
/// no family gives 0 and leaves value as it was. encoding 1 is the older
/// encoding, anything else the newer one.
int DecodeParamWithKind(ParamBytes bytes, int& value, int encoding) noexcept;
/// A comparator's Ax or Ay as its page writes them (source byte, low byte):
/// a source below 0xA0 and the low byte are the BCD digits of dd.dd (value in
/// hundredths, kind 0); from 0xA0 the source's low nibble names the kind (0 CV,
/// 1 F, 2 V ... 15 NQ, not the general form's order) and the low byte the number.
int DecodeCompareInput(std::uint8_t source, std::uint8_t low, int& value) noexcept;

}  // namespace qm

#endif
