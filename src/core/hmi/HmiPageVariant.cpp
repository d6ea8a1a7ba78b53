/*
 * Looks up a field's width by letter in the table of its code; other codes and bytes outside
 * 'A'..'Z' give 0.
 */
#include "HmiPageVariant.h"

#include "HmiPage.h"

namespace qm {

int HmiPageVariant::FieldWidth(std::uint8_t code, std::uint8_t letter) const noexcept {
  if (letter < 'A' || letter > 'Z') return 0;
  const auto k = static_cast<std::size_t>(letter - 'A');
  if (code == HmiCode::kValueField) return fieldWidths[k];
  if (code == HmiCode::kPresetField) return presetWidths[k];
  return 0;
}

}  // namespace qm
