/*
 * Edits a ring of 60 glyph slots through one cursor: Pick places it, while Clear and AddGb2312
 * change the slot under it and step on, wrapping from the last slot to the first. Hit testing and
 * painting share CellRect, so both follow m_wideGrid.
 */
#include "ChineseCharModel.h"

#include <core/platform/LcdFontFile.h>

namespace qm {

namespace {

constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;
constexpr int kGlyphDots = 16;
constexpr int kDotInset = 2;
constexpr int kBarHeight = 2;

bool IsGbByte(std::uint8_t b) noexcept { return b >= 0xA1 && b <= 0xFE; }

}  // namespace

// Slot 21 is row 1, column 1: its corner is (37, 42) in the narrow grid and (74, 54) in the wide
// one.
Rect ChineseCharModel::CellRect(int slot, bool wide) noexcept {
  const int row = slot / kColumns;
  const int column = slot % kColumns;
  const int pitch = wide ? 24 : 22;
  const Point origin = wide ? Point{50, 30} : Point{15, 20};
  return Rect::fromSize(pitch * column + origin.x, pitch * row + origin.y, kCellSize, kCellSize);
}

int ChineseCharModel::SlotAt(Point point) const noexcept {
  for (int s = 0; s < kSlots; ++s) {
    // Right and bottom edges are exclusive, and the gaps between cells belong to no slot.
    const Rect r = CellRect(s, m_wideGrid != 0);
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return s;
  }
  return -1;
}

bool ChineseCharModel::Pick(Point point) {
  const int slot = SlotAt(point);
  if (slot < 0) return false;
  m_cursor = slot;
  return true;
}

void ChineseCharModel::Clear() {
  m_changed = 1;
  m_glyphs[static_cast<std::size_t>(m_cursor)].fill(0);
  Advance();
}

int ChineseCharModel::AddGb2312(std::string_view text, const LcdFontFile& font) {
  int added = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto high = static_cast<std::uint8_t>(text[i]);
    const auto low = static_cast<std::uint8_t>(text[i + 1]);
    // Only a pair of 0xA1..0xFE is a GB2312 character: a trail byte above
    // 0xFE would read the next row's glyph.
    if (!IsGbByte(high) || !IsGbByte(low)) continue;
    LcdFontFile::Glyph glyph{};
    font.ReadGb2312Glyph(high, low, glyph);
    m_glyphs[static_cast<std::size_t>(m_cursor)] = glyph;
    m_changed = 1;
    Advance();
    ++added;
    // Steps over the trail byte, which would otherwise be tried as the next lead byte.
    ++i;
  }
  return added;
}

void ChineseCharModel::Paint(DrawContext& dc) const {
  for (int s = 0; s < kSlots; ++s) {
    const Rect cell = CellRect(s, m_wideGrid != 0);
    dc.fillRect(cell, kWhite);
    // The glyph's 16 x 16 dots, two pixels in from the cell's corner.
    const Rect dots = Rect::fromSize(cell.left + kDotInset, cell.top + kDotInset, kGlyphDots, kGlyphDots);
    dc.drawBitmap(dots, {kGlyphDots, kGlyphDots}, m_glyphs[static_cast<std::size_t>(s)], kBlack, kWhite);
  }
  const Rect cursor = CellRect(m_cursor, m_wideGrid != 0);
  // The bar fills pixel rows 18 and 19 of the cell; the dots end at row 17, so blinking never
  // covers the glyph.
  dc.fillRect(Rect::fromSize(cursor.left, cursor.top + kCellSize - kBarHeight, kCellSize, kBarHeight),
              m_blinkOn != 0 ? kWhite : kBlack);
}

}  // namespace qm
