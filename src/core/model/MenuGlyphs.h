#ifndef QM_CORE_MODEL_MENUGLYPHS_H
#define QM_CORE_MODEL_MENUGLYPHS_H

#include <array>
#include <cstdint>

namespace qm {

class LcdFontFile;

/// The relay's Chinese LCD menu characters as 16 x 16 glyphs: 8 rows of 16, glyph
/// c of row r at entry r * 16 + c. The panel screens draw menu texts as sequences
/// of these positions.
inline constexpr int kMenuGlyphCount = 128;
using MenuGlyphTable = std::array<std::array<std::uint8_t, 32>, kMenuGlyphCount>;
extern MenuGlyphTable g_MenuGlyphs;

/// Fills g_MenuGlyphs from the font file. Leaves the table unchanged, and returns
/// false, when the font file is not open.
bool FillMenuGlyphs(const LcdFontFile& font);

}  // namespace qm

#endif
