#ifndef QM_CORE_PANEL_FBD_FBDSCREENCELLS_H
#define QM_CORE_PANEL_FBD_FBDSCREENCELLS_H

#include <span>
#include <string_view>

namespace qm {

class LcdBuffer;

/**
 * @brief The one writer of the block parameter screens: cells 0..63 of the
 *        LCD buffer, every write clipped to them, so that no value text, however
 *        long or far left it starts, reaches a cell outside the screen.
 *
 * Characters go through CharToGlyph; a code of 256 or more in a code list is a
 * glyph code written as it is.
 */
class FbdScreenCells final {
public:
  static constexpr int kCells = 64;
  static constexpr int kRowCells = 16;

  explicit FbdScreenCells(LcdBuffer& lcd) noexcept : m_lcd(lcd) {}

  /// Every cell of the screen blank.
  void Clear() noexcept;
  /// A glyph code; dropped outside the screen.
  void Glyph(int cell, int glyph) noexcept;
  void Blank(int cell) noexcept;
  /// The glyph of a screen cell; blank outside the screen.
  int GlyphAt(int cell) const noexcept;
  /// Characters and glyph codes from a cell; a 0 ends the list.
  void Codes(int cell, std::span<const int> codes) noexcept;
  /// The text from a cell: the whole text when count is 0, else exactly count
  /// characters, a text that runs out leaving blanks.
  void Left(int cell, std::string_view text, int count = 0) noexcept;
  /// The whole text with its last character in lastCell.
  void Right(int lastCell, std::string_view text) noexcept;

private:
  LcdBuffer& m_lcd;
};

}  // namespace qm

#endif
