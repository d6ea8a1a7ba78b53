#ifndef QM_CORE_PANEL_LCDFIELDWRITER_H
#define QM_CORE_PANEL_LCDFIELDWRITER_H

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

class LcdBuffer;

/// "%.*d" of a value.
std::string DecimalText(long long value, int digits);
/// A value within a field of digits: beyond it the nearest end is shown, never
/// the first digits of a longer number.
long long ClampToDigits(long long value, int digits) noexcept;
/// A parameter text that is a number (not an operand name).
bool IsNumberText(const std::string& text) noexcept;
/// Where a timer's time base puts the point in its four digits: base 1 two
/// decimals, base 2 one, whole seconds (3) and minutes none.
std::string_view TimeBasePattern(int base) noexcept;

/**
 * @brief Writes the value fields of the panel's parameter and block screens
 *        from a base cell: texts through the LCD's character glyphs, the point,
 *        and the signed value field (a sign cell and five digits).
 */
class LcdFieldWriter {
public:
  static constexpr int kSignedMinus = 138;

  LcdFieldWriter(LcdBuffer& lcd, int base) noexcept : m_lcd(lcd), m_base(base) {}

  void Glyph(int cell, int glyph);
  int GlyphAt(int cell) const;
  void Char(int cell, char c);
  /// Writes text by a pattern: "d" takes the next character of the text, "."
  /// the point, ":" the colon, any other character skips a cell; a text that
  /// runs out leaves the rest as it is.
  void Pattern(int cell, const std::string& text, std::string_view pattern);
  /// The first count characters of a text, "." as the point.
  void Text(int cell, const std::string& text, std::size_t count);
  /// A run-time value: the sign cell and five digits.
  void SignedRun(int cell, long long value);
  /// A parameter value code (width 5, newer encoding): a signed number, a
  /// positive one, or an operand name in the first four digit cells.
  void SignedParam(int cell, const std::array<std::uint8_t, 3>& code);
  /// A parameter code of five characters by the pattern, else its first four.
  void ParamOrName(int cell, const std::array<std::uint8_t, 3>& code, std::string_view pattern);

private:
  LcdBuffer& m_lcd;
  int m_base;
};

}  // namespace qm

#endif
