/*
 * Puts characters and glyph codes into the LCD buffer. Blank, Codes and Left all write through
 * Glyph, whose range check does the clipping, and Right only works out a start cell for Left.
 */
#include "FbdScreenCells.h"

#include <core/panel/CharToGlyph.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelGlyphs.h>

namespace qm {

namespace {

constexpr int kFirstGlyphCode = 256;

int GlyphOfCode(int code) noexcept { return code >= kFirstGlyphCode ? code : CharToGlyph(static_cast<char>(code)); }

}  // namespace

void FbdScreenCells::Clear() noexcept {
  for (int cell = 0; cell < kCells; ++cell) m_lcd.Set(cell, PanelGlyph::kBlank);
}

void FbdScreenCells::Glyph(int cell, int glyph) noexcept {
  if (cell >= 0 && cell < kCells) m_lcd.Set(cell, glyph);
}

void FbdScreenCells::Blank(int cell) noexcept { Glyph(cell, PanelGlyph::kBlank); }

int FbdScreenCells::GlyphAt(int cell) const noexcept {
  return cell >= 0 && cell < kCells ? m_lcd.Get(cell) : PanelGlyph::kBlank;
}

void FbdScreenCells::Codes(int cell, std::span<const int> codes) noexcept {
  for (const int code : codes) {
    if (code == 0) return;
    Glyph(cell++, GlyphOfCode(code));
  }
}

void FbdScreenCells::Left(int cell, std::string_view text, int count) noexcept {
  const int n = count > 0 ? count : static_cast<int>(text.size());
  for (int k = 0; k < n; ++k) {
    const char c = static_cast<std::size_t>(k) < text.size() ? text[static_cast<std::size_t>(k)] : '\0';
    Glyph(cell + k, CharToGlyph(c));
  }
}

void FbdScreenCells::Right(int lastCell, std::string_view text) noexcept {
  // Five characters ending in cell 25 start at 21. A text too long for its row runs back into the
  // row above; only cells below 0 are dropped.
  Left(lastCell - static_cast<int>(text.size()) + 1, text);
}

}  // namespace qm
