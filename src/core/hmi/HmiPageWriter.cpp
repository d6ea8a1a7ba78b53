#include "HmiPageWriter.h"

#include <core/panel/PanelGlyphs.h>

#include <algorithm>

namespace qm {
namespace {

constexpr int kPhoneDigits = 15;
constexpr int kFirstUserGlyph = 5;
constexpr int kLastUserGlyph = 64;
constexpr int kLastDeviceGlyph = 127;

void Blank(HmiPage& page, int first, int count) noexcept {
  const int from = std::max(first, 0), to = std::min(first + count, HmiPage::kCells);
  for (int k = from; k < to; ++k) page.bytes[static_cast<std::size_t>(k)] = HmiCode::kBlank;
}

char HexChar(int value) noexcept { return "0123456789ABCDEF"[value & 15]; }

/// Whether the cells first..first + count - 1 lie in one line of the page.
bool FitsLine(int first, int count) noexcept {
  return first >= 0 && first < HmiPage::kCells && count >= 1 && first + count <= HmiPage::LineEnd(first);
}

}  // namespace

void ClearHmiCells(HmiPage& page, const HmiPageVariant& variant, int first, int count,
                   const HmiPageWalker::WidthHook& hook) {
  const HmiPage before = page;
  HmiPageWalker walker(before, variant, hook);
  while (const auto item = walker.Next()) {
    if (item->cell >= first + count) break;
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
  put(2, static_cast<std::uint8_t>(HexChar(number >> 4)));
  put(3, static_cast<std::uint8_t>(HexChar(number)));
  if (digit >= 0 && digit <= 9) put(5, static_cast<std::uint8_t>('0' + digit));
}

bool WriteHmiField(HmiPage& page, const HmiPageVariant& variant, int cell, std::uint8_t code, char letter,
                   int number, int width, const HmiPageWalker::WidthHook& hook) {
  if (width < 4 || !FitsLine(cell, width)) return false;
  ClearHmiCells(page, variant, cell, width, hook);
  auto put = [&](int k, std::uint8_t b) { page.bytes[static_cast<std::size_t>(cell + k)] = b; };
  put(0, code);
  put(1, static_cast<std::uint8_t>(letter));
  put(2, static_cast<std::uint8_t>(HexChar(number >> 4)));
  put(3, static_cast<std::uint8_t>(HexChar(number)));
  for (int k = 4; k < width; ++k) put(k, HmiCode::kFiller);
  return true;
}

bool WriteHmiGlyphPair(HmiPage& page, const HmiPageVariant& variant, int cell, std::uint8_t code,
                       std::uint8_t next, const HmiPageWalker::WidthHook& hook) {
  if (!FitsLine(cell, 2)) return false;
  ClearHmiCells(page, variant, cell, 2, hook);
  page.bytes[static_cast<std::size_t>(cell)] = code;
  page.bytes[static_cast<std::size_t>(cell + 1)] = next;
  return true;
}

void WriteHmiCharacter(HmiPage& page, const HmiPageVariant& variant, int cell, std::uint8_t byte,
                       const HmiPageWalker::WidthHook& hook) {
  if (cell < 0 || cell >= HmiPage::kCells) return;
  ClearHmiCells(page, variant, cell, 1, hook);
  page.bytes[static_cast<std::size_t>(cell)] = byte;
}

bool WriteHmiPhoneNumber(HmiPage& page, std::string_view digits) {
  if (digits.size() > kPhoneDigits ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  Blank(page, 0, HmiPage::kLineCells);
  page.bytes[0] = HmiCode::kPhoneMark;
  std::copy(digits.begin(), digits.end(), page.bytes.begin() + 1);
  return true;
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
  if (item.Cut()) return kBlankPair;
  if (item.kind == HmiItemKind::UserGlyph && item.next >= kFirstUserGlyph && item.next <= kLastUserGlyph)
    return {PanelGlyph::kWideUser, item.next - kFirstUserGlyph};
  if (item.kind == HmiItemKind::DeviceGlyph && item.next <= kLastDeviceGlyph)
    return {PanelGlyph::kWideBuiltIn, item.next};
  return kBlankPair;
}

}  // namespace qm
