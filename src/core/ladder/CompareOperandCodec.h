#ifndef QM_CORE_LADDER_COMPAREOPERANDCODEC_H
#define QM_CORE_LADDER_COMPAREOPERANDCODEC_H

#include "PresetSource.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qm {

/// The analog comparator's Ax or Ay operand: source byte and low byte.
using CompareOperandBytes = std::array<std::uint8_t, 2>;

/**
 * @brief The analog comparator's own two-byte operand form: a source byte
 *        below A0 is a constant of four BCD digits (source byte the integer
 *        digits, low byte the decimals); F0-FF names a kind (F1 + entry for
 *        V..NQ, F1 for F, F0 for CV) whose element number is the low byte.
 *
 * Entries are those of the preset-type lists (PresetSource); CV, entry 16,
 * is read but never offered.
 */
class CompareOperandCodec final {
public:
  static constexpr std::uint8_t kCodeF = 0xF1;
  static constexpr std::uint8_t kCodeCV = 0xF0;

  CompareOperandCodec() = delete;

  /// The operand a pair names; none for a constant. A source byte from A0 is
  /// read by its low nibble.
  static std::optional<SourceRef> Decode(const CompareOperandBytes& bytes) noexcept;
  /// The pair of a reference; an entry without a kind gives the constant 0.
  static CompareOperandBytes Encode(SourceRef ref) noexcept;
  /// The constant as "dd.dd" (a damaged nibble shows as 9).
  static std::string ConstantText(const CompareOperandBytes& bytes);
};

}  // namespace qm

#endif
