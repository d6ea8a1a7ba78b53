#ifndef QM_CORE_PRINT_PRINTLCDGLYPH_H
#define QM_CORE_PRINT_PRINTLCDGLYPH_H

#include <core/model/LcdGlyphs.h>
#include <core/platform/DrawContext.h>

#include <functional>
#include <span>

namespace qm {

// The LCD cells of the printed HMI/Text pages, shared by the ladder and the
// FBD pages.

/// One LCD glyph cell at (x, y): kind 1216 or 1210 a 16 x 16 glyph of the
/// built-in or the user table (a number beyond its table prints blank), any
/// other kind a device glyph of the glyph atlas; scale is device units per
/// glyph pixel.
void PrintLcdGlyph(DrawContext& dc, std::span<const UserGlyph> userGlyphs, int x, int y, int kind, int code,
                   double scale);

/// One composed screen of 64 cells, cell k at cellAt(k): a 16 x 16 glyph is
/// drawn once over its two cells; an escape code in the last cell, which has
/// no number after it, prints blank.
void PrintLcdScreen(DrawContext& dc, std::span<const int, 64> cells, std::span<const UserGlyph> userGlyphs,
                    const std::function<Point(int)>& cellAt, double scale);

}  // namespace qm

#endif
