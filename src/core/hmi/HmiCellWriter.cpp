/*
 * Turns characters, numbers and value patterns into glyphs at offsets within one window of a page.
 * All glyph writes end in Put, which drops cells outside the window, so the helpers need no bounds
 * checks of their own.
 */
#include "HmiCellWriter.h"

#include "HmiValueGlyphs.h"

#include <core/panel/CharToGlyph.h>
#include <core/panel/PanelGlyphs.h>

namespace qm {

int HmiCharGlyph(char c) noexcept {
  if (c == '#') return kHiddenGlyph;
  if (c == '=') return PanelGlyph::kEquals;
  return CharToGlyph(c);
}

void HmiCellWriter::Put(int offset, int glyph) noexcept {
  if (Inside(offset)) m_glyphs[static_cast<std::size_t>(m_origin + offset)] = glyph;
}

void HmiCellWriter::Text(int offset, std::string_view text) noexcept {
  for (std::size_t k = 0; k < text.size(); ++k) Char(offset + static_cast<int>(k), text[k]);
}

// Three characters ending at offset 7 start at 5; a text too long for the space loses its leading
// characters.
void HmiCellWriter::TextEndingAt(int offset, std::string_view text) noexcept {
  Text(offset + 1 - static_cast<int>(text.size()), text);
}

// Name T with number 31 puts T in cell 1, 1F in cells 2 and 3, and the equals sign in cell 4.
void HmiCellWriter::Label(std::string_view name, int number) noexcept {
  const int digits = 1 + static_cast<int>(name.size());
  Text(1, name);
  Hex2(digits, number);
  Char(digits + 2, '=');
}

void HmiCellWriter::Hex2(int offset, int number) noexcept {
  Char(offset, DigitToHexChar(number >> 4 & 15));
  Char(offset + 1, DigitToHexChar(number & 15));
}

void HmiCellWriter::Two(int offset, int value) noexcept {
  const int x = value < 0 ? 0 : value % 100;
  Put(offset, PanelGlyph::kDigit0 + x / 10);
  Put(offset + 1, PanelGlyph::kDigit0 + x % 10);
}

void HmiCellWriter::Out(int offset, std::string_view pattern, const std::array<int, 6>& out) noexcept {
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    const char p = pattern[k];
    const int cell = offset + static_cast<int>(k);
    // Digits 6 to 9 are not output indexes and are written as themselves.
    if (p >= '0' && p <= '5') Put(cell, out[static_cast<std::size_t>(p - '0')]);
    else Char(cell, p);
  }
}

void HmiCellWriter::Mark(int offset) noexcept {
  if (Inside(offset)) m_marks[static_cast<std::size_t>(m_origin + offset)] = 1;
}

}  // namespace qm
