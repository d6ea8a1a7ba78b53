/*
 * Turns a 16 x 16 glyph into a padded 1-bit bitmap and finds the glyph a marker and index name; a
 * null from the lookup may go straight into the conversion.
 */
#include "WideGlyphBits.h"

#include "PanelGlyphs.h"

namespace qm {

WideGlyphBox WideGlyphBits(const UserGlyph* glyph) noexcept {
  WideGlyphBox bits{};
  if (glyph == nullptr) return bits;
  for (int r = 0; r < 16; ++r) {
    for (int x = 0; x < 16; ++x) {
      const std::uint8_t byte = (*glyph)[static_cast<std::size_t>(2 * r + x / 8)];
      if (((byte >> (7 - x % 8)) & 1) == 0) continue;
      const int px = 2 + x;
      // Row 0, x = 9: px is 11, so byte 2 * 3 + 1 = 7 gets mask 0x10.
      bits[static_cast<std::size_t>(2 + r) * kWideGlyphStride + static_cast<std::size_t>(px / 8)] |=
          static_cast<std::uint8_t>(0x80 >> (px % 8));
    }
  }
  return bits;
}

const UserGlyph* WideGlyphSource(int marker, int index, const MenuGlyphTable* builtIn,
                                 std::span<const UserGlyph> user) noexcept {
  // Tested first, as the casts below would turn -1 into a huge index.
  if (index < 0) return nullptr;
  if (marker == PanelGlyph::kWideBuiltIn) {
    return builtIn != nullptr && index < kMenuGlyphCount ? &(*builtIn)[static_cast<std::size_t>(index)] : nullptr;
  }
  if (marker == PanelGlyph::kWideUser && static_cast<std::size_t>(index) < user.size()) {
    return &user[static_cast<std::size_t>(index)];
  }
  return nullptr;
}

}  // namespace qm
