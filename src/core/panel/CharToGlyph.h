#ifndef QM_CORE_PANEL_CHARTOGLYPH_H
#define QM_CORE_PANEL_CHARTOGLYPH_H

namespace qm {

/// Glyph code of a character on the simulated LCD: '-', '.', '/', the digits,
/// ':', '<', '>' and the ASCII letters give their character code + 247; every
/// other character (the blank, other punctuation, bytes above 127) gives the
/// blank glyph 279.
int CharToGlyph(char c) noexcept;

}  // namespace qm

#endif
