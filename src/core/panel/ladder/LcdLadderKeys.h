#ifndef QM_CORE_PANEL_LADDER_LCDLADDERKEYS_H
#define QM_CORE_PANEL_LADDER_LCDLADDERKEYS_H

#include "LadderPanelKeypad.h"

namespace qm {

/**
 * @brief The keys of the LADDER item, which edits the program on the LCD as
 *        the relay's own keys do: buffer cell k shows grid byte k of the
 *        3-contact grid (line k / 16), so a cell's column and slot (k mod 4)
 *        tell what it holds.
 *
 * Sub-state 0 browses, 1 edits the cell SEL opened (the glyphs only, until
 * OK writes them), 88 asks to delete a line. Every change of the grid (cell
 * and coil confirms, DEL, line insert and delete, link writes) ends as the
 * ladder editor's edits do: undo snapshot, usage recount, HMI field purge,
 * document modified. The running program is not edited: SEL and DEL do
 * nothing while it simulates or is monitored. Handlers for the key tables.
 */
namespace LcdLadderKeys {

/// SEL in sub-states 0 and 1: open a cell, step its form, preview a link.
bool Sel(PanelKeyContext& c);
/// OK in sub-state 0 (a coil's block screen) and 1 (confirm the cell).
bool Ok(PanelKeyContext& c);
/// OK in sub-state 0 in the alternate mode: a blank line before the cursor's.
bool InsertLine(PanelKeyContext& c);
/// OK in sub-state 88: the cursor's line goes.
bool DeleteLine(PanelKeyContext& c);
/// Up and Down in sub-states 0 (browse) and 1 (step the cell).
bool UpDown(PanelKeyContext& c);
/// DEL in sub-state 0: the element or vertical link under the cursor.
bool Del(PanelKeyContext& c);
/// DEL in sub-state 0 in the alternate mode: the delete-line question (88).
bool AskDeleteLine(PanelKeyContext& c);
/// DEL on a block screen (sub-state 3) in the alternate mode: the reset question (89).
bool AskBlockReset(PanelKeyContext& c);
/// The coil typed on the cursor's line into the grid, whichever key leaves it
/// (OK, or Left): refused with a notice when double used or a pulse on the
/// last timer (false, the edit stays open); a pulse timer takes its partner,
/// a two-letter element keeps its first letter.
bool TakeTypedCoil(PanelKeyContext& c);
/// The line-number notice of the cursor's line for a second (timer 18).
void ShowLineNotice(PanelKeyContext& c);

}  // namespace LcdLadderKeys

}  // namespace qm

#endif
