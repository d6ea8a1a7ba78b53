#ifndef QM_CORE_LADDER_PRESETSOURCE_H
#define QM_CORE_LADDER_PRESETSOURCE_H

#include <core/ui/HexNumberField.h>
#include <core/ui/PresetRowModel.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

/// Three bytes of an encoded parameter value as a page writes them.
using PresetBytes = std::array<std::uint8_t, 3>;

/// A parameter that reads another element's value: the entry of the
/// preset-type lists (1 V ... 15 F) and the element's number.
struct SourceRef {
  int item = 0;
  int number = 1;
  friend bool operator==(const SourceRef&, const SourceRef&) = default;
};

/**
 * @brief The preset-type lists of the parameter pages: the entries N, V, A, T,
 *        C, AT, AQ, DR, AS, MD, PI, MX, AR and, in the current generation, NI,
 *        NQ, F; the number range of each; and the two encodings the pages
 *        write. A 17th kind, CV, is never offered, but a stored CV reference
 *        is named, shown and kept.
 *
 * Older encoding: V, A, T and C in one byte (D0+n, A0+n, B0+n or E0+n-16,
 * C0+n or F0+n-16), the others as A0, kind code (AT 1 ... F 11), number; a
 * first byte below A0 is a constant. Newer encoding: the entry plus 1 in the
 * high nibble and the number in the second byte, F as F1 and CV as F2.
 */
class PresetSource final {
public:
  static constexpr int kConstantItem = 0;
  static constexpr int kFirstKindItem = 5;  ///< AT: the first entry with a kind code
  static constexpr int kItemsPrevious = 13;
  static constexpr int kItemsCurrent = 16;
  /// With CV, which no list offers but a stored reference may name.
  static constexpr int kItemsAll = 17;

  PresetSource() = delete;

  static std::string_view Name(int item) noexcept;
  /// Entries the lists hold in a generation.
  static int ItemCount(bool currentGeneration) noexcept { return currentGeneration ? kItemsCurrent : kItemsPrevious; }
  /// Range of the source number of an entry (DR caps at F0; N tests nothing).
  static HexNumberField::Range NumberRange(int item) noexcept;

  static PresetBytes EncodeOlder(SourceRef ref) noexcept;
  /// The reference held in older-encoding bytes; none for a constant. An
  /// unknown kind code gives entry -1.
  static std::optional<SourceRef> DecodeOlder(const PresetBytes& bytes) noexcept;
  static PresetBytes EncodeNewer(SourceRef ref) noexcept;
  /// The entry of a newer-encoding reference's first byte; -1 when none fits.
  static int NewerItem(std::uint8_t first) noexcept;

  /// A constant of five BCD digits (the low nibble of the first byte, then
  /// both bytes) with a high nibble of its own in the first byte.
  static PresetBytes Constant(int digits, int highNibble = 0) noexcept;
  /// The five-digit operand's signed constant: the sign in the high nibble of
  /// the first byte (-5 is 10 00 05, -32768 is 13 27 68).
  static PresetBytes SignedConstant(int value) noexcept;

  /// A five-digit operand as read by the parameter decoder: a signed constant,
  /// or a reference whose entry is -1 for a first byte no kind is written as
  /// (its number is still shown and the bytes kept).
  struct Operand {
    bool constant = true;
    int value = 0;
    SourceRef ref;
  };
  static Operand DecodeOperand(const PresetBytes& bytes) noexcept;

  /// The values a reference of a kind reads, as the pages show it beside a
  /// row; the data registers' follow the program's sign mode. Empty for an
  /// entry that names no kind.
  static std::string RangeTextOfKind(int item, bool signedRegisters);

  /// The five digits of a constant as a text (a damaged nibble shows as 9).
  static std::string ConstantDigits(const PresetBytes& bytes);

  /// The operand a hint popup's choice stands for; none for a choice that
  /// names nothing or when no popup is up.
  static std::optional<SourceRef> FromHint(const HintChoice& hint) noexcept;
};

}  // namespace qm

#endif
