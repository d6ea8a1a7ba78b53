#ifndef QM_CORE_PANEL_PANELVALUERANGE_H
#define QM_CORE_PANEL_PANELVALUERANGE_H

#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelGlyphs.h>

#include <span>

namespace qm::PanelCellRules {

/// Whether OK takes a value into a field of that range: within it, or 0, the
/// value of a new block and of a field cleared to a constant.
constexpr bool TakesValue(FiveDigitRange range, int value) noexcept {
  return value == 0 || (value >= range.low && value <= range.high);
}

/// Whether OK takes what a signed field [sign][d1..d5] shows: its value by
/// TakesValue; a field showing an operand in place of digits is stored by its
/// name, so it is taken whatever the range.
constexpr bool TakesSignedGlyphs(FiveDigitRange range, std::span<const int, 6> glyphs) noexcept {
  int value = 0;
  for (std::size_t i = 1; i < glyphs.size(); ++i) {
    const int digit = glyphs[i] - PanelGlyph::kDigit0;
    if (digit < 0 || digit > 9) return true;
    value = value * 10 + digit;
  }
  return TakesValue(range, glyphs[0] != PanelGlyph::kBlank ? -value : value);
}

}  // namespace qm::PanelCellRules

#endif
