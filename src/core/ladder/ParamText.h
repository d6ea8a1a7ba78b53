#ifndef QM_CORE_LADDER_PARAMTEXT_H
#define QM_CORE_LADDER_PARAMTEXT_H

// The 3-byte encoded parameter values of the ladder parameter tables: a BCD
// constant or a reference to another operand's current value, in the older
// encoding (the first byte's range tells) or the newer one (the first byte's
// high nibble is a source kind). These functions are the one rendering and the
// one reading of both encodings; they are pure.

#include <cstdint>
#include <span>
#include <string>

namespace qm {

/// An encoded parameter value: b0, b1, b2 gathered by the caller.
using ParamBytes = std::span<const std::uint8_t, 3>;

/// Encodings of ParamBytes.
inline constexpr int kParamOlder = 1;
inline constexpr int kParamNewer = 2;

/// Result of DecodeParamWithKind for bytes that name nothing it knows.
inline constexpr int kParamUnknown = -2;

/// Display text of an encoded value: a constant of `width` digits (4, 5 or 6)
/// or the referenced operand's name; the older encoding pads short texts to the
/// width. Any other encoding gives an empty text.
std::string FormatParamText(ParamBytes value, int width, int encoding);

/// Two-character prefix of a source kind kept in a nibble: 0 "CV", 1 " F",
/// 2 " V" ... 15 "NQ"; two blanks above 15.
std::string ParamSourcePrefix(unsigned kind);

/// Reads an encoded value into a number: returns 0 for a positive constant and
/// -1 for a negative one (value = the constant), or the element type code of
/// the referenced operand (value = its number); kParamUnknown, value 0, for an
/// older-encoding reference of an unknown family. encoding 1 is the older
/// encoding, anything else the newer one.
int DecodeParamWithKind(ParamBytes value, int& number, int encoding) noexcept;

}  // namespace qm

#endif
