#ifndef QM_CORE_PANEL_LADDER_BLOCKFIELDNAVIGATION_H
#define QM_CORE_PANEL_LADDER_BLOCKFIELDNAVIGATION_H

#include "LadderPanelKeypad.h"

namespace qm {

class BlockPage;

/**
 * @brief Up and Down walking a block screen's fields (sub-state 3), the
 *        alternate mode's block stepping on FUN.BLOCK, and the two editors
 *        the field rules share: the mode-dependent fields drawn for a new
 *        mode and the operand letter's ring.
 *
 * Every kind's walk is one table of rows (from cells, Down and Up targets,
 * the step that settles the cursor on a field); a kind without a table, or a
 * cell no row names, keeps the cursor where it is.
 */
namespace BlockFieldNavigation {

/// Where a key takes the cursor from page cell r.
struct FieldMove {
  int cell = 0;               ///< page cell
  bool secondPage = false;    ///< the ramp's second page is shown first
};

/// The target of Up (up) or Down from page cell r on the page shown; item is
/// the menu item (1 the LCD ladder, 2 FUN.BLOCK). Pure: reads glyphs only.
FieldMove NextField(const BlockPage& page, int r, bool up, int item);

/// Sub-state 3: the cursor to the next field above or below.
bool Navigate(PanelKeyContext& c);
/// FUN.BLOCK in the alternate mode: the next or previous block of the kind.
bool StepBlock(PanelKeyContext& c);

/// What the mode-dependent fields need beyond the page.
struct LayoutPlace {
  int stationNumber = 0;  ///< the link block's words follow it in mode 1
  int language = 1;       ///< the clock's weekday labels
};
/// Redraws the fields a new mode uses (zero values, no-operand forms, pins,
/// the link's word range) and blanks those it does not, by block letter ('A'
/// ramp, 'C', 'F', 'G', 'L', 'P', 'R', 'T'); other letters write nothing.
void LayoutBlockModeFields(BlockPage& page, char letter, int mode, const LayoutPlace& place);

/// The operand letter in page cell r steps along I G R C T N M Y Q Z X (Up
/// forward, Down back, case kept) and its number becomes 01; the no-operand
/// form and letters off the ring stay.
void StepOperandLetter(BlockPage& page, int r, bool up);

}  // namespace BlockFieldNavigation

}  // namespace qm

#endif
