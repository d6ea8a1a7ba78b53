#ifndef QM_CORE_UI_INTEGERFIELD_H
#define QM_CORE_UI_INTEGERFIELD_H

#include <string>
#include <string_view>

namespace qm {

/**
 * @brief The rule of a whole-number field of the parameter dialogs: at most
 *        `length` characters, digits with a leading "-" when the field is
 *        signed, the value within low..high. While typing, empty and a lone
 *        "-" count 0 (and pass only when 0 is in range); at OK only a whole
 *        number within the range stands, anything else is refused with the
 *        range, the one rule of every numeric field.
 */
struct IntegerField {
  int length = 6;
  bool signedValue = true;
  long low = -32768;
  long high = 32767;

  /// Whether a typed text may stand in the field.
  bool Accept(std::string_view text) const noexcept;
  /// Whether a text is a finished entry: a whole number within low..high,
  /// never empty nor a lone "-" (which would count 0 unseen).
  bool Complete(std::string_view text) const noexcept;
  /// The refusal of a text that is not Complete: "Out of range: enter a
  /// number from low to high."
  std::string RangeMessage() const;
  /// The value of a text as the field reads it: empty and "-" are 0, reading
  /// stops at the first character that is not a digit.
  static long Value(std::string_view text) noexcept;
  /// Whether a text holds a number at all: an emptied field, a lone sign or
  /// point holds none, and stands for no value.
  static bool HoldsDigit(std::string_view text) noexcept;
  /// A bound of a digit mask's field as it shows it: each "#" as `digit`
  /// ("##.##" gives "00.00" with '0', "99.99" with '9').
  static std::string MaskBound(std::string_view mask, char digit);

  /// The five-digit operand: -32768..32767.
  static constexpr IntegerField Word() noexcept { return {6, true, -32768, 32767}; }
  /// An unsigned register value: 0..65535.
  static constexpr IntegerField Unsigned() noexcept { return {6, false, 0, 65535}; }
  /// A positive time or gain: 1..32767.
  static constexpr IntegerField Positive() noexcept { return {5, false, 1, 32767}; }
};

}  // namespace qm

#endif
