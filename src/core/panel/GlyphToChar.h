#ifndef QM_CORE_PANEL_GLYPHTOCHAR_H
#define QM_CORE_PANEL_GLYPHTOCHAR_H

namespace qm {

/// The character a glyph code shows, as the keys read edited values back from
/// the LCD buffer: ".", digits, letters and both minus glyphs; a blank for every
/// other code (inverse digits and "*" included).
char GlyphToChar(int glyph) noexcept;

}  // namespace qm

#endif
