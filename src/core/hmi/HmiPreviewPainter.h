#ifndef QM_CORE_HMI_HMIPREVIEWPAINTER_H
#define QM_CORE_HMI_HMIPREVIEWPAINTER_H

#include "HmiPage.h"
#include "HmiPalettes.h"

#include <core/model/LcdGlyphs.h>
#include <core/model/MenuGlyphs.h>
#include <core/platform/DrawContext.h>

#include <array>
#include <span>

namespace qm {

/// Where one HMI/Text editor puts its preview cells and palette entries, in
/// client pixels: the two editors share the shapes, not the places.
struct HmiEditorLayout {
  Point preview;       ///< cell 0's top left; cells 12 apart, rows 20
  Point characters;    ///< character entry 0; entries 12 apart, rows 19
  Point glyphs;        ///< glyph entry 0; entries 22 apart, rows 22
  int glyphHitWidth;   ///< a glyph entry is hit this wide (drawn 20)
  /// A character entry the editor does not offer: it takes no cell, the
  /// entries after it close up (-1: none).
  int skippedCharEntry = -1;
};

inline constexpr HmiEditorLayout kFbdHmiLayout{{12, 60}, {10, 305}, {15, 305}, 20};
/// The ladder's pages read byte 244 (entry 211) as a preset field's marker.
inline constexpr HmiEditorLayout kLadderHmiLayout{{25, 55}, {30, 310}, {30, 310}, 25, 211};

/// Where the HMI/Text editors draw their preview and palettes, in client
/// pixels, and which cell or entry a point hits (-1: none).
namespace HmiEditorGeometry {
inline constexpr Rect kPreviewArea{12, 60, 208, 140};
inline constexpr Rect kPaletteArea{10, 305, 475, 425};
/// Clicks from this line down go to the palette.
inline constexpr int kPaletteTop = 200;

Rect PreviewCell(int cell, const HmiEditorLayout& layout = kFbdHmiLayout) noexcept;
Rect CursorBar(int cell, const HmiEditorLayout& layout = kFbdHmiLayout) noexcept;
/// The drawn rectangle of a palette entry (characters 10 x 16, glyphs 20 x 18).
Rect PaletteEntry(int language, int entry, const HmiEditorLayout& layout = kFbdHmiLayout) noexcept;
int HitPreview(Point point, const HmiEditorLayout& layout = kFbdHmiLayout) noexcept;
int HitPalette(Point point, int language, const HmiEditorLayout& layout = kFbdHmiLayout) noexcept;
}  // namespace HmiEditorGeometry

/**
 * @brief Draws an HMI/Text editor's LCD preview, its cursor bar and the
 *        palette in use on a DrawContext: cells as glyph pictures
 *        (PanelPicture::Glyph), 16 x 16 glyph pairs plotted from their bytes
 *        (built-in set or the user glyphs), a pair without a glyph blank.
 */
class HmiPreviewPainter final {
public:
  HmiPreviewPainter(DrawContext& dc, const MenuGlyphTable* builtIn, std::span<const UserGlyph> user,
                    const HmiEditorLayout& layout = kFbdHmiLayout) noexcept
      : m_dc(dc), m_builtIn(builtIn), m_user(user), m_layout(layout) {}

  void DrawPreview(std::span<const int, HmiPage::kCells> glyphs);
  /// The bar under the cursor cell: ink when shown, paper when hidden.
  void DrawCursor(int cell, bool shown);
  void DrawPalette(const HmiPalettes& palettes, int language);

private:
  void DrawGlyph(const Rect& cell, int glyph);
  /// A 16 x 16 glyph into a 20 x 18 box, its pixels moved by the offset.
  void DrawWide(Point origin, const UserGlyph* glyph, Point offset);

  DrawContext& m_dc;
  const MenuGlyphTable* m_builtIn;
  std::span<const UserGlyph> m_user;
  const HmiEditorLayout& m_layout;
};

}  // namespace qm

#endif
