/*
 * Draws LCD character cells as black and white bitmaps on a print context. PrintLcdScreen walks
 * the 64 cells in order, reads a wide-glyph escape code and the cell after it as one pair, and
 * passes what it finds to PrintLcdGlyph, which takes the bitmap from the wide glyph tables or from
 * the atlas.
 */
#include "PrintLcdGlyph.h"

#include <core/model/MenuGlyphs.h>
#include <core/panel/GlyphAtlas.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/WideGlyphBits.h>

namespace qm {

namespace {

constexpr Color kGlyphBlack = 0x000000;
constexpr Color kGlyphWhite = 0xFFFFFF;

bool IsWide(int kind) noexcept { return kind == PanelGlyph::kWideBuiltIn || kind == PanelGlyph::kWideUser; }

}  // namespace

void PrintLcdGlyph(DrawContext& dc, std::span<const UserGlyph> userGlyphs, int x, int y, int kind, int code,
                   double scale) {
  if (IsWide(kind)) {
    const UserGlyph* glyph = WideGlyphSource(kind, code, &g_MenuGlyphs, userGlyphs);
    const WideGlyphBox bits = WideGlyphBits(glyph);
    // The product is cut to whole device units: 16 x 2.6 = 41.6 gives a side of 41.
    const int side = static_cast<int>(kWideGlyphBox * scale);
    dc.drawBitmap(Rect::fromSize(x, y, side, side), {kWideGlyphBox, kWideGlyphBox}, bits, kGlyphBlack, kGlyphWhite);
    return;
  }
  // A code without a glyph prints nothing, like the blank glyph.
  const GlyphRows* rows = GlyphAtlas::Find(code);
  if (rows == nullptr || code == PanelGlyph::kBlank) return;
  dc.drawBitmap(Rect::fromSize(x, y, static_cast<int>(GlyphAtlas::kWidth * scale),
                               static_cast<int>(GlyphAtlas::kHeight * scale)),
                {GlyphAtlas::kWidth, GlyphAtlas::kHeight}, *rows, kGlyphBlack, kGlyphWhite);
}

void PrintLcdScreen(DrawContext& dc, std::span<const int, 64> cells, std::span<const UserGlyph> userGlyphs,
                    const std::function<Point(int)>& cellAt, double scale) {
  const int count = static_cast<int>(cells.size());
  for (int n = 0; n < count; ++n) {
    const Point at = cellAt(n);
    const int value = cells[static_cast<std::size_t>(n)];
    if (IsWide(value)) {
      if (n + 1 < count) PrintLcdGlyph(dc, userGlyphs, at.x, at.y, value, cells[static_cast<std::size_t>(n + 1)], scale);
      // The next cell holds the glyph's number, not a character, so it is skipped; after an escape
      // in cell 63 the loop just ends.
      ++n;
      continue;
    }
    PrintLcdGlyph(dc, userGlyphs, at.x, at.y, 0, value, scale);
  }
}

}  // namespace qm
