#ifndef QM_TESTS_CORE_PANEL_LCDTEXT_H
#define QM_TESTS_CORE_PANEL_LCDTEXT_H

#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdBuffer.h>

#include <array>
#include <string>

namespace qm::tests {

/// A glyph as one character, so that an LCD window reads as four lines of text:
/// GlyphToChar, then "=", ">", ":", "/"; "#" an inverse digit or hex letter,
/// "o" the degree sign, "v" either check mark, "*", "+", "x" the cross, "@" a filled and "_"
/// an empty expansion slot, "?" any other glyph that is not blank.
inline char LcdChar(int glyph) {
  switch (glyph) {
    case 279: return ' ';
    case 308: return '=';
    case 309: return '>';
    case 305: return ':';
    case 294: return '/';
    case 970: return 'o';
    case 482: return 'v';
    case 498: return 'v';
    case 289: return '*';
    case 290: return '+';
    case 139: return 'x';
    case 968: return '@';
    case 969: return '_';
    default: break;
  }
  if ((glyph >= 240 && glyph <= 249) || (glyph >= 257 && glyph <= 262)) return '#';
  const char c = GlyphToChar(glyph);
  return c == ' ' ? '?' : c;
}

/// The four lines of the window from a top line.
inline std::array<std::string, 4> LcdLines(const LcdBuffer& lcd, int top = 0) {
  std::array<std::string, 4> lines;
  const auto window = lcd.Window(top);
  for (int i = 0; i < LcdBuffer::kWindowCells; ++i) lines[static_cast<std::size_t>(i / 16)] += LcdChar(window[static_cast<std::size_t>(i)]);
  return lines;
}

}  // namespace qm::tests

#endif
