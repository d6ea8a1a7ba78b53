/*
 * Splits a page into items. Next reads the item at the current cell and steps on by its cut width,
 * while ItemAt answers for any cell without moving the walk. A phone row or line item is
 * recognised in column 0 only; the rest goes to the scan for fields, pairs and characters. Each
 * item is at least one cell wide, so the walk ends. The page and variant are held by reference and
 * must outlive the walker.
 */
#include "HmiPageWalker.h"

#include <core/model/Digits.h>
#include <core/model/ViewDigits.h>

#include <algorithm>

namespace qm {

int HmiPageWalker::ElementNumber(std::uint8_t high, std::uint8_t low) noexcept {
  return HexDigitOrZero(high) * 16 + HexDigitOrZero(low);
}

int HmiPageWalker::ItemDigit(std::uint8_t byte) noexcept { return HexCharToValue(static_cast<char>(byte)); }

void HmiPageWalker::Fit(HmiPageItem& item, int fullWidth) noexcept {
  // A hook that returns 0 or less still gives one cell; otherwise Next would stand still.
  item.fullWidth = std::max(fullWidth, 1);
  // Only a clock parameter line reaches past its own line, never past the page.
  const int end = item.fullWidth > HmiPage::kLineCells ? HmiPage::kCells : HmiPage::LineEnd(item.cell);
  // A field of width 6 at cell 28 meets the line end at 32, so it gets width 4 and counts as cut.
  item.width = std::min(item.fullWidth, end - item.cell);
}

std::optional<HmiPageItem> HmiPageWalker::Next() {
  if (m_cell < 0 || m_cell >= HmiPage::kCells) return std::nullopt;
  const HmiPageItem item = ItemAt(m_cell);
  m_cell = item.cell + item.width;
  return item;
}

HmiPageItem HmiPageWalker::ItemAt(int cell) const {
  HmiPageItem item;
  item.cell = cell;
  if (cell < 0 || cell >= HmiPage::kCells) return item;
  const bool lineStart = cell % HmiPage::kLineCells == 0;
  const std::uint8_t code = m_page.At(cell);
  if (lineStart && code == HmiCode::kPhoneMark && (cell == 0 || m_variant.phoneRowsAnyLine)) {
    item.kind = HmiItemKind::PhoneLine;
    item.code = HmiCode::kPhoneMark;
    Fit(item, HmiPage::kLineCells);
    return item;
  }
  if (lineStart && (code == HmiCode::kParameterLine || code == HmiCode::kCurrentLine)) return LineItemAt(cell);
  return ScanItemAt(cell);
}

HmiPageItem HmiPageWalker::LineItemAt(int cell) const {
  HmiPageItem item;
  item.kind = HmiItemKind::LineItem;
  item.cell = cell;
  item.code = m_page.At(cell);
  item.letter = m_page.At(cell + 1);
  item.number = ElementNumber(m_page.At(cell + 2), m_page.At(cell + 3));
  // The digit is the raw difference and the item the decoded value: 'A' gives 17 and 10, a blank
  // gives -16 and 0.
  item.digit = m_page.At(cell + 5) - '0';
  item.item = ItemDigit(m_page.At(cell + 5));
  const bool clockRows = item.code == HmiCode::kParameterLine && item.letter == 'R' && item.item == 1;
  // With three rows, a clock line at cell 32 would take 48 cells but is cut to the 32 left on the
  // page.
  Fit(item, clockRows && m_variant.clockLineRows > 1 ? m_variant.clockLineRows * HmiPage::kLineCells
                                                     : HmiPage::kLineCells);
  return item;
}

HmiPageItem HmiPageWalker::ScanItemAt(int cell) const {
  HmiPageItem item;
  item.cell = cell;
  item.code = m_page.At(cell);
  // Only bytes of the item's own line are read: a code in the last column has
  // no letter or glyph byte.
  const int end = HmiPage::LineEnd(cell);
  const auto inLine = [&](int k) -> std::uint8_t { return cell + k < end ? m_page.At(cell + k) : 0; };
  // A code in the last column sees letter 0, which has no width, and falls through to the later
  // cases.
  if (const int width = m_variant.FieldWidth(item.code, inLine(1)); width > 0) {
    item.kind = item.code == HmiCode::kValueField ? HmiItemKind::ValueField : HmiItemKind::PresetField;
    item.letter = inLine(1);
    item.number = ElementNumber(inLine(2), inLine(3));
    item.item = ItemDigit(inLine(5));
    if (item.kind == HmiItemKind::PresetField) {
      const auto letter = static_cast<std::size_t>(item.letter - 'A');
      const int at = m_variant.presetItemBytes[letter];
      const int first = m_variant.presetFirstItemBytes[letter];
      // A counter's first preset ends before the cell after it: what is typed
      // there stays text and does not make the field another one.
      if (first > 0 && inLine(first) == '1') item.item = 1;
      else if (at > 0) item.item = ItemDigit(inLine(at));
      else if (item.item == 0) item.item = ItemDigit(inLine(4));
    }
    // Set before the hook runs, since the hook finds the table's width here; Fit then stores the
    // final one.
    item.fullWidth = width;
    Fit(item, m_hook ? m_hook(item) : width);
    return item;
  }
  if (item.code == HmiCode::kUserPair || item.code == HmiCode::kDevicePair) {
    item.kind = item.code == HmiCode::kUserPair ? HmiItemKind::UserGlyph : HmiItemKind::DeviceGlyph;
    item.next = inLine(1);
    Fit(item, 2);
    return item;
  }
  // Width 1 comes from the item's defaults; a field code with an unknown letter ends here too.
  item.kind = HmiItemKind::Character;
  return item;
}

}  // namespace qm
