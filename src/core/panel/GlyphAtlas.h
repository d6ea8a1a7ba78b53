#ifndef QM_CORE_PANEL_GLYPHATLAS_H
#define QM_CORE_PANEL_GLYPHATLAS_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace qm {

/// One 8 x 18 LCD glyph: a byte a row, the most significant bit leftmost, a set
/// bit dark.
using GlyphRows = std::array<std::uint8_t, 18>;

struct GlyphAtlasEntry {
  int code;
  GlyphRows rows;
};

/// The atlas the build generates (tools/mkglyphs), sorted by code.
extern const GlyphAtlasEntry kGlyphAtlasEntries[];
extern const std::size_t kGlyphAtlasCount;

/// The LCD glyphs of both panels and the HMI/Text editors by glyph code.
namespace GlyphAtlas {

inline constexpr int kWidth = 8;
inline constexpr int kHeight = 18;

/// The glyph of a code; nullptr when the code has none (it draws blank).
const GlyphRows* Find(int code) noexcept;

}  // namespace GlyphAtlas

}  // namespace qm

#endif
