#ifndef QM_CORE_PANEL_FBD_FBDBLOCKLINKSCREEN_H
#define QM_CORE_PANEL_FBD_FBDBLOCKLINKSCREEN_H

#include <string_view>

namespace qm {

class CFBDProgram;
class CItemBase;
class LcdBuffer;

/// What a block's link page shows besides the block itself.
struct BlockLinkContext {
  /// The block whose input the user came from; none at the start of browsing.
  const CItemBase* downstream = nullptr;
  /// The model's second high-speed counter input is I02 (else I01).
  bool secondFastInputI02 = false;
};

/// Where a source name stands left of the box: rule 1, 2 or 3 of the pictures.
enum class SourceNameRule { Rule1 = 1, Rule2 = 2, Rule3 = 3 };

/// A source's name in columns 0..3 of a line by a rule; "Nop" when nothing is wired.
void WriteSourceName(LcdBuffer& lcd, int line, std::string_view name, SourceNameRule rule);

/**
 * A block's link page in cells 0..63 (blanked first): its picture in box
 * glyphs, the source wired to each input left of the box, its name and, for
 * a function block, the downstream block's name right of it. The cursor and
 * the item state are the caller's.
 */
void RenderBlockLinkScreen(LcdBuffer& lcd, const CFBDProgram& program, const CItemBase& block,
                           const BlockLinkContext& context);

}  // namespace qm

#endif
