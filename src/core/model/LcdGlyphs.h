#ifndef QM_CORE_MODEL_LCDGLYPHS_H
#define QM_CORE_MODEL_LCDGLYPHS_H

// The relay's LCD shows glyph codes, not characters. These are the program's
// character-to-glyph map of HMI/Text screens and the conversion of user glyphs
// between the program's layout (the font file's) and the relay's transposed
// 8 x 8 blocks, sent as 64 hex characters.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qm {

/// Glyph code of the blank character.
inline constexpr int kBlankGlyph = 279;

/// Character code (0..255) to glyph code; languageVariant 1 selects the second
/// glyph set for the character codes 179..216.
using CharGlyphMap = std::array<int, 256>;

/// Fills the map for every character code.
void BuildLcdGlyphMap(CharGlyphMap& map, int languageVariant) noexcept;

/// One user glyph: 16 rows of two bytes (left half first), as in the font file.
using UserGlyph = std::array<std::uint8_t, 32>;

/// Relay text (64 hex characters) to the program's glyph bytes. A text shorter
/// than 64 characters gives false and a cleared glyph.
bool HexGlyphToBytes(std::string_view text, UserGlyph& glyph) noexcept;

/// Program glyph bytes to the relay text of 64 upper-case hex characters.
std::string BytesToHexGlyph(const UserGlyph& glyph);

}  // namespace qm

#endif
