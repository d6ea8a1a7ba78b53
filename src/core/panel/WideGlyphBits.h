#ifndef QM_CORE_PANEL_WIDEGLYPHBITS_H
#define QM_CORE_PANEL_WIDEGLYPHBITS_H

#include <core/model/LcdGlyphs.h>
#include <core/model/MenuGlyphs.h>

#include <array>
#include <cstdint>
#include <span>

namespace qm {

/// A 16 x 16 LCD character is drawn two pixels in from the corner of a 20 x 20 box.
inline constexpr int kWideGlyphBox = 20;
inline constexpr int kWideGlyphStride = 3;  ///< bytes per row of the box
using WideGlyphBox = std::array<std::uint8_t, kWideGlyphStride * kWideGlyphBox>;

/// The box of a 16 x 16 glyph (rows of two bytes, most significant bit
/// leftmost) as a 1-bit bitmap; an empty box for none.
WideGlyphBox WideGlyphBits(const UserGlyph* glyph) noexcept;

/// The glyph a wide-glyph pair names: marker 1216 an entry of the built-in
/// table (none while the font is not loaded), 1210 a user glyph; none for an
/// index outside its table or another marker.
const UserGlyph* WideGlyphSource(int marker, int index, const MenuGlyphTable* builtIn,
                                 std::span<const UserGlyph> user) noexcept;

}  // namespace qm

#endif
