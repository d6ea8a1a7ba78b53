#ifndef QM_CORE_PANEL_LADDER_LCDBLOCKSCREEN_H
#define QM_CORE_PANEL_LADDER_LCDBLOCKSCREEN_H

#include <core/platform/Clock.h>

#include <array>

namespace qm {

class CLADProgram;
class LcdBuffer;

/// The kinds of the FUN.BLOCK screens.
enum class BlockKind { None, T, C, R, G, F, H, L, P, S, AS, MD, PI, MX, AR, MV, CV, LG, MU, DR };

/// One kind: its letters as the name cells show them (first blank for the
/// one-letter kinds) and the numbers 1..records its table holds.
struct BlockKindInfo {
  BlockKind kind;
  char first;
  char second;
  int records;
};

/// The kind named by two letters (the dispatch by the second letter, and by
/// the first where it tells two kinds apart); None for other letters.
BlockKind DispatchBlockKind(char first, char second) noexcept;
/// The letters and table size of a kind; None gives blanks and no records.
BlockKindInfo BlockKindOf(BlockKind kind) noexcept;

/// The kind the SEL key steps to from a kind on the FUN.BLOCK screen; the
/// model code's bits 0x20 and 0x04 and the device generation skip kinds the
/// relay lacks. MV, CV and DR (never on that screen) stay.
BlockKind NextBlockKind(BlockKind from, int modelCode, bool currentGeneration) noexcept;

/**
 * Draws the FUN.BLOCK screen of a block into the 64 cells from cell base:
 * the block symbol, the name cells, mode, operands and values (the parameters,
 * or while the program simulates or is monitored its run-time values; now is
 * the clock the clock switch shows), and the cursor by the kind's rule
 * (m_nCursorCell, absolute). Letters of no kind leave the default symbol and
 * the cursor; a number outside the kind's table shows its symbol and name
 * only. Reads no record outside the kind's table; stores no cursor glyph.
 */
void RenderBlockParameterScreen(LcdBuffer& lcd, CLADProgram& program, int base, const LocalDateTime& now, char first,
                                char second, int number);

}  // namespace qm

#endif
