#ifndef QM_CORE_HMI_HMICELLWRITER_H
#define QM_CORE_HMI_HMICELLWRITER_H

#include <array>
#include <span>
#include <string_view>

namespace qm {

/// The glyph of a character on a rendered page: '#' the placeholder, '=' its
/// own glyph, every other character as the simulated LCD shows it.
int HmiCharGlyph(char c) noexcept;

/**
 * @brief Writes glyphs into a window of a rendered page: a line item's line or
 *        a field's cells, addressed from the window's first cell. Nothing is
 *        written outside the window, so an item never reaches into the next
 *        line or past the page.
 */
class HmiCellWriter final {
public:
  HmiCellWriter(std::span<int, 64> glyphs, std::span<int, 64> marks, int origin, int width) noexcept
      : m_glyphs(glyphs), m_marks(marks), m_origin(origin), m_width(width) {}

  void Put(int offset, int glyph) noexcept;
  void Char(int offset, char c) noexcept { Put(offset, HmiCharGlyph(c)); }
  void Text(int offset, std::string_view text) noexcept;
  /// A text whose last character stands at the offset.
  void TextEndingAt(int offset, std::string_view text) noexcept;
  /// A line item's label from cell 1: the element's name, the number's two hex
  /// digits and '='.
  void Label(std::string_view name, int number) noexcept;
  /// Two hex digits of a number 0..255.
  void Hex2(int offset, int number) noexcept;
  /// Two decimal digits of a number (outside 0..99 its last two digits, a
  /// negative one 00).
  void Two(int offset, int value) noexcept;
  /// Value glyphs by a pattern: '0'..'5' take that output, '.' is the point,
  /// any other character itself.
  void Out(int offset, std::string_view pattern, const std::array<int, 6>& out) noexcept;
  /// Marks the cell where an editable value begins.
  void Mark(int offset) noexcept;

private:
  bool Inside(int offset) const noexcept { return offset >= 0 && offset < m_width && m_origin + offset < 64; }

  std::span<int, 64> m_glyphs;
  std::span<int, 64> m_marks;
  int m_origin;
  int m_width;
};

}  // namespace qm

#endif
