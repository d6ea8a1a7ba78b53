/*
 * Turns glyph codes back into characters by offset within a run, which relies on the digit and
 * both letter runs being contiguous in character order.
 */
#include "GlyphToChar.h"

#include "PanelGlyphs.h"

namespace qm {

char GlyphToChar(int glyph) noexcept {
  using namespace PanelGlyph;
  if (glyph == kDot) return '.';
  if (glyph == kMinus || glyph == kMinus2) return '-';
  if (glyph >= kDigit0 && glyph < kDigit0 + 10) return static_cast<char>('0' + glyph - kDigit0);
  if (glyph >= kLetterA && glyph < kLetterA + 26) return static_cast<char>('A' + glyph - kLetterA);
  if (glyph >= kSmallA && glyph < kSmallA + 26) return static_cast<char>('a' + glyph - kSmallA);
  return ' ';
}

}  // namespace qm
