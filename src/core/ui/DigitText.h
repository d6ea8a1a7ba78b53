#ifndef QM_CORE_UI_DIGITTEXT_H
#define QM_CORE_UI_DIGITTEXT_H

#include <string>
#include <string_view>

namespace qm {

/**
 * @brief Keystroke rules of plain decimal fields ("####", "#.##"): what a
 *        field may hold while the user types, and its value (C locale).
 */
class DigitText final {
public:
  DigitText() = delete;
  /// Empty, or at most `digits` decimal digits.
  static bool IsDigits(std::string_view text, int digits) noexcept;
  /// A prefix of the mask with `whole` digits, a point and `fraction` digits
  /// ("", "1", "1.", "1.5", ".5" for "#.##").
  static bool IsDecimal(std::string_view text, int whole, int fraction) noexcept;
  /// "%4.2f" of a value (C locale): volts and scaled values.
  static std::string Fixed2(float value);
  /// "%.1f" of a value (C locale): times in tenths.
  static std::string Fixed1(float value);
  /// The value of a decimal text; 0 for none.
  static float Value(std::string_view text) noexcept;
};

}  // namespace qm

#endif
