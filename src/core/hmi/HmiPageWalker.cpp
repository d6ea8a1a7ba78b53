#include "HmiPageWalker.h"

#include <core/model/Digits.h>

#include <algorithm>

namespace qm {

int HmiPageWalker::ElementNumber(std::uint8_t high, std::uint8_t low) noexcept {
  return HexDigitOrZero(high) * 16 + HexDigitOrZero(low);
}

void HmiPageWalker::Fit(HmiPageItem& item, int fullWidth) noexcept {
  item.fullWidth = std::max(fullWidth, 1);
  item.width = std::min(item.fullWidth, HmiPage::LineEnd(item.cell) - item.cell);
}

std::optional<HmiPageItem> HmiPageWalker::Next() {
  if (m_cell < 0 || m_cell >= HmiPage::kCells) return std::nullopt;
  HmiPageItem item;
  if (m_cell == 0 && m_page.IsPhonePage()) {
    item.kind = HmiItemKind::PhoneLine;
    item.code = HmiCode::kPhoneMark;
    Fit(item, HmiPage::kLineCells);
  } else if (m_cell % HmiPage::kLineCells == 0 && (m_page.At(m_cell) == HmiCode::kParameterLine ||
                                                    m_page.At(m_cell) == HmiCode::kCurrentLine)) {
    item = LineItemAt(m_cell);
  } else {
    item = ScanItemAt(m_cell);
  }
  m_cell = item.cell + item.width;
  return item;
}

HmiPageItem HmiPageWalker::LineItemAt(int cell) const {
  HmiPageItem item;
  item.kind = HmiItemKind::LineItem;
  item.cell = cell;
  item.code = m_page.At(cell);
  item.letter = m_page.At(cell + 1);
  item.number = ElementNumber(m_page.At(cell + 2), m_page.At(cell + 3));
  item.digit = m_page.At(cell + 5) - '0';
  const bool endsPage = m_variant.clockLineFillsPage && item.code == HmiCode::kParameterLine &&
                        item.letter == 'R' && item.digit == 1;
  item.width = item.fullWidth = endsPage ? HmiPage::kCells - cell : HmiPage::kLineCells;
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
  if (const int width = m_variant.FieldWidth(item.code, inLine(1)); width > 0) {
    item.kind = item.code == HmiCode::kValueField ? HmiItemKind::ValueField : HmiItemKind::PresetField;
    item.letter = inLine(1);
    item.number = ElementNumber(inLine(2), inLine(3));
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
  item.kind = HmiItemKind::Character;
  return item;
}

}  // namespace qm
