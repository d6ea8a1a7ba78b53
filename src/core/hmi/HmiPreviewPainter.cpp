/*
 * Maps preview cells and palette entries to pixel rectangles, finds the cell or entry under a
 * point, and paints both in LCD colours. Drawing and hit tests take their rectangles from the same
 * functions and layout, so they move together. Plain cells are painted as glyph pictures; a wide
 * glyph, which fills two cells, is looked up by its marker and index and plotted bit by bit.
 */
#include "HmiPreviewPainter.h"

#include <core/panel/GlyphAtlas.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelPictures.h>
#include <core/panel/WideGlyphBits.h>

#include <algorithm>

namespace qm {

namespace HmiEditorGeometry {
namespace {
constexpr int kColumns = HmiPage::kLineCells;
constexpr int kCharColumns = 36;
constexpr int kGlyphColumns = 20;
}  // namespace

// Cells are 10 x 18 with a two pixel gap each way, counted row by row. In the FBD layout, column 3
// of the second row starts at x = 12 + 36 = 48, y = 60 + 20 = 80.
Rect PreviewCell(int cell, const HmiEditorLayout& layout) noexcept {
  return Rect::fromSize(layout.preview.x + 12 * (cell % kColumns), layout.preview.y + 20 * (cell / kColumns), 10, 18);
}

Rect CursorBar(int cell, const HmiEditorLayout& layout) noexcept {
  return Rect::fromSize(layout.preview.x + 12 * (cell % kColumns), layout.preview.y + 16 + 20 * (cell / kColumns), 8, 2);
}

Rect PaletteEntry(int language, int entry, const HmiEditorLayout& layout) noexcept {
  if (language == 0) {
    const int skipped = layout.skippedCharEntry;
    if (entry == skipped) return {};
    // Entries after the skipped one move up a cell: in the ladder layout entry 212 takes cell 211,
    // column 31 of row 5 counted from 0, at x = 30 + 372 = 402, y = 310 + 95 = 405.
    const int cell = skipped >= 0 && entry > skipped ? entry - 1 : entry;
    return Rect::fromSize(layout.characters.x + 12 * (cell % kCharColumns),
                          layout.characters.y + 19 * (cell / kCharColumns), 10, 16);
  }
  return Rect::fromSize(layout.glyphs.x + 22 * (entry % kGlyphColumns), layout.glyphs.y + 22 * (entry / kGlyphColumns),
                        20, 18);
}

int HitPreview(Point point, const HmiEditorLayout& layout) noexcept {
  for (int cell = 0; cell < HmiPage::kCells; ++cell) {
    if (PreviewCell(cell, layout).contains(point)) return cell;
  }
  return -1;
}

// Returns the entry's number, not its cell, so that it can index the palette tables. Where hit
// rectangles overlap, as with 25 pixel hits on glyphs 22 apart, the lower entry wins.
int HitPalette(Point point, int language, const HmiEditorLayout& layout) noexcept {
  for (int entry = 0; entry < HmiPalettes::Size(language); ++entry) {
    if (language == 0 && entry == layout.skippedCharEntry) continue;
    Rect hit = PaletteEntry(language, entry, layout);
    // Character entries are hit one pixel wider than drawn, glyphs by the layout.
    if (language == 0) hit.right += 1;
    else hit.right = hit.left + layout.glyphHitWidth;
    if (hit.contains(point)) return entry;
  }
  return -1;
}

}  // namespace HmiEditorGeometry

namespace {
constexpr int kBoxWidth = 20;
constexpr int kBoxHeight = 18;
constexpr int kBoxStride = 3;
}  // namespace

void HmiPreviewPainter::DrawGlyph(const Rect& cell, int glyph) {
  m_dc.fillRect(cell, PanelPicture::kLcdPaper);
  m_dc.drawPicture(PanelPicture::Glyph(glyph), Point{cell.left, cell.top});
}

void HmiPreviewPainter::DrawWide(Point origin, const UserGlyph* glyph, Point offset) {
  // One bit per pixel, the leftmost in the high bit, so 20 pixels need three bytes a row. A null
  // glyph leaves the bits zero and the box comes out blank.
  std::array<std::uint8_t, kBoxStride * kBoxHeight> bits{};
  for (int y = 0; glyph != nullptr && y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const std::uint8_t byte = (*glyph)[static_cast<std::size_t>(2 * y + x / 8)];
      const int px = x + offset.x, py = y + offset.y;
      // Only the right and bottom edges are clipped, so offsets must not be negative. Source x = 9
      // is bit 6 of the row's second byte; moved by 2 it lands at px = 11, mask 0x10 of byte 1.
      if (((byte >> (7 - x % 8)) & 1) == 0 || px >= kBoxWidth || py >= kBoxHeight) continue;
      bits[static_cast<std::size_t>(py * kBoxStride + px / 8)] |= static_cast<std::uint8_t>(0x80 >> (px % 8));
    }
  }
  m_dc.drawBitmap(Rect::fromSize(origin.x, origin.y, kBoxWidth, kBoxHeight), {kBoxWidth, kBoxHeight}, bits,
                  PanelPicture::kLcdInk, PanelPicture::kLcdPaper);
}

void HmiPreviewPainter::DrawPreview(std::span<const int, HmiPage::kCells> glyphs) {
  for (int q = 0; q < HmiPage::kCells; ++q) {
    const Rect cell = HmiEditorGeometry::PreviewCell(q, m_layout);
    const int glyph = glyphs[static_cast<std::size_t>(q)];
    const bool pair = glyph == PanelGlyph::kWideBuiltIn || glyph == PanelGlyph::kWideUser;
    // A pair's second cell holds its index; in the last column there is none.
    if (!pair || q % HmiPage::kLineCells == HmiPage::kLineCells - 1) {
      DrawGlyph(cell, pair ? PanelGlyph::kBlank : glyph);
      continue;
    }
    const int index = glyphs[static_cast<std::size_t>(q + 1)];
    // Both cells are cleared because the 20 pixel box is narrower than the pair, which spans 22
    // with its gap; the last two columns would keep old pixels.
    DrawGlyph(cell, PanelGlyph::kBlank);
    DrawGlyph(HmiEditorGeometry::PreviewCell(q + 1, m_layout), PanelGlyph::kBlank);
    DrawWide({cell.left, cell.top}, WideGlyphSource(glyph, index, m_builtIn, m_user), {2, 0});
    ++q;
  }
}

void HmiPreviewPainter::DrawCursor(int cell, bool shown) {
  if (cell < 0 || cell >= HmiPage::kCells) return;
  m_dc.fillRect(HmiEditorGeometry::CursorBar(cell, m_layout), shown ? PanelPicture::kLcdInk : PanelPicture::kLcdPaper);
}

void HmiPreviewPainter::DrawPalette(const HmiPalettes& palettes, int language) {
  m_dc.fillRect(HmiEditorGeometry::kPaletteArea, PanelPicture::kLcdPaper);
  for (int k = 0; k < HmiPalettes::Size(language); ++k) {
    if (language == 0 && k == m_layout.skippedCharEntry) continue;
    const Rect entry = HmiEditorGeometry::PaletteEntry(language, k, m_layout);
    if (language == 0) {
      // The glyph's top 16 lines.
      m_dc.save();
      // Without the restore below, this clip would still hold when the next entry is drawn.
      m_dc.clipTo(entry);
      m_dc.drawPicture(PanelPicture::Glyph(palettes.glyph[static_cast<std::size_t>(k)]), Point{entry.left, entry.top});
      m_dc.restore();
      continue;
    }
    const int marker = language == 1 ? PanelGlyph::kWideBuiltIn : PanelGlyph::kWideUser;
    const int index = language == 1 ? palettes.builtInGlyph[static_cast<std::size_t>(k)] : k;
    DrawWide({entry.left, entry.top}, WideGlyphSource(marker, index, m_builtIn, m_user), {2, 1});
  }
}

}  // namespace qm
