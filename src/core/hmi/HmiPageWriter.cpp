/*
 * Changes page bytes in whole items, checks the text of a phone page and turns glyph pairs into
 * cell images. Clearing finds the items with the same walker the renderers use, so it needs the
 * variant and width hook of the page's reader to agree on where items end.
 */
#include "HmiPageWriter.h"

#include <core/panel/PanelGlyphs.h>

#include <algorithm>

namespace qm {
namespace {

constexpr int kFirstUserGlyph = 5;
constexpr int kLastUserGlyph = 64;
constexpr int kLastDeviceGlyph = 127;

void Blank(HmiPage& page, int first, int count) noexcept {
  const int from = std::max(first, 0), to = std::min(first + count, HmiPage::kCells);
  for (int k = from; k < to; ++k) page.bytes[static_cast<std::size_t>(k)] = HmiCode::kBlank;
}

char HexChar(int value) noexcept { return "0123456789ABCDEF"[value & 15]; }

}  // namespace

void ClearHmiCells(HmiPage& page, const HmiPageVariant& variant, int first, int count,
                   const HmiPageWalker::WidthHook& hook) {
  // The walk reads a copy: blanking a code byte in the page being walked would turn the rest of
  // its item into characters.
  const HmiPage before = page;
  HmiPageWalker walker(before, variant, hook);
  while (const auto item = walker.Next()) {
    if (item->cell >= first + count) break;
    // Plain characters stay as they are, even inside the range. With first 18, a field of width 5
    // at cell 16 reaches to 21 and is blanked whole.
    if (item->kind == HmiItemKind::Character || item->cell + item->width <= first) continue;
    Blank(page, item->cell, item->width);
  }
}

void WriteHmiLineItem(HmiPage& page, int line, std::uint8_t code, char letter, int number, int digit) {
  if (line < 0 || line >= HmiPage::kLines) return;
  const int cell = line * HmiPage::kLineCells;
  Blank(page, cell, HmiPage::kLineCells);
  auto put = [&](int k, std::uint8_t b) { page.bytes[static_cast<std::size_t>(cell + k)] = b; };
  put(0, code);
  put(1, static_cast<std::uint8_t>(letter));
  // Each call keeps four bits: 0x1F gives '1' and 'F', and bits above the low eight are lost.
  put(2, static_cast<std::uint8_t>(HexChar(number >> 4)));
  put(3, static_cast<std::uint8_t>(HexChar(number)));
  if (digit >= 0 && digit <= 9) put(5, static_cast<std::uint8_t>('0' + digit));
}

bool HmiPhonePageTextValid(const HmiPage& page) noexcept {
  if (!page.IsPhonePage()) return true;
  return std::all_of(page.bytes.begin() + HmiPage::kLineCells, page.bytes.end(), [](std::uint8_t b) {
    return (b >= 32 && b <= 122) || b == HmiCode::kParameterLine || b == HmiCode::kCurrentLine ||
           b == HmiCode::kValueField;
  });
}

std::array<int, 2> GlyphPairImage(const HmiPageItem& item) noexcept {
  constexpr std::array<int, 2> kBlankPair{PanelGlyph::kBlank, PanelGlyph::kBlank};
  // Tested first, because a cut pair has no second byte of its own to read.
  if (item.Cut()) return kBlankPair;
  if (item.kind == HmiItemKind::UserGlyph && item.next >= kFirstUserGlyph && item.next <= kLastUserGlyph)
    return {PanelGlyph::kWideUser, item.next - kFirstUserGlyph};
  if (item.kind == HmiItemKind::DeviceGlyph && item.next <= kLastDeviceGlyph)
    return {PanelGlyph::kWideBuiltIn, item.next};
  return kBlankPair;
}

}  // namespace qm
