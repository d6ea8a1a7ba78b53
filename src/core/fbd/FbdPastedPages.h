#ifndef QM_CORE_FBD_FBDPASTEDPAGES_H
#define QM_CORE_FBD_FBDPASTEDPAGES_H

#include <core/model/LcdGlyphs.h>

#include <array>
#include <optional>
#include <vector>

namespace qm {

class CFBDProgram;
class CHMI;
class CItemBase;
class CItemList;

/**
 * @brief Keeps HMI/Text pages pasted from the copy buffer true to the program
 *        they land in: the user glyphs they show, and the blocks they show
 *        values of.
 *
 * A pasted page shows the glyphs it was drawn with: each glyph it shows takes
 * the program's glyph of its number when that is the same drawing or free,
 * else another free one, and the page is renumbered. A glyph is free when the
 * program file keeps it, it is blank and no page of the program shows it; a
 * glyph the program's pages show is never changed. Items that showed a block
 * pasted with them follow its new number; items whose block the program does
 * not have are blanked.
 */
class FbdPastedPages final {
public:
  static constexpr int kGlyphCount = 60;
  using Glyphs = std::array<UserGlyph, kGlyphCount>;
  /// The program's glyph number each buffered glyph the pages show goes to;
  /// -1 for a glyph no page shows.
  using GlyphMap = std::array<int, kGlyphCount>;
  /// A block's element number before and after the paste, by item letter.
  struct Renumber {
    char letter = 0;
    int from = 0;
    int to = 0;
  };

  FbdPastedPages() = delete;

  /// Where the glyphs the buffered pages show go; none when the program has
  /// too few free glyphs left for them.
  static std::optional<GlyphMap> PlanGlyphs(const CFBDProgram& program, const CItemList& blocks, const Glyphs& glyphs);
  /// Draws the planned glyphs, renumbers the pasted pages' glyph pairs, then
  /// lets every glyph still free take the buffer's glyph of its number.
  static void PlaceGlyphs(CFBDProgram& program, const std::vector<CHMI*>& pages, const GlyphMap& map,
                          const Glyphs& glyphs);
  /// The element numbers a pasted block changed: `before` as copied, `after` as pasted.
  static std::vector<Renumber> RenumbersOf(const CItemBase& before, const CItemBase& after);
  /// Items of the pasted pages follow the renumbered blocks (all at once), then
  /// the items whose block is not in the program are blanked.
  static void FollowBlocks(CFBDProgram& program, const std::vector<CHMI*>& pages,
                           const std::vector<Renumber>& renumbers);
};

}  // namespace qm

#endif
