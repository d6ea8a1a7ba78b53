#ifndef QM_CORE_PANEL_LADDER_BLOCKFIELDSTORES_H
#define QM_CORE_PANEL_LADDER_BLOCKFIELDSTORES_H

#include "LadderPanelKeypad.h"

namespace qm {

class CLADProgram;

/**
 * @brief OK on the block screens of FUN.BLOCK and of the LCD ladder: the field
 *        being edited goes from the screen into the shown block's record, by
 *        rows of (kind, cursor cells) over the shared codecs; OK on the kind
 *        choice ends it; OK on the reset question gives a block its defaults.
 *
 * Records are reached by number through the bounded tables: a number outside
 * a kind's table, a PWM stage outside 1..8 or a register outside 1..240 store
 * nothing, and no byte outside the record is written. A store or reset that
 * changes the program is one undo step and marks the document modified.
 */
namespace BlockFieldStores {

/// OK in sub-states 3 (nothing), 4 (store the field) and 5 (end the kind choice).
bool Ok(PanelKeyContext& c);
/// OK on the block-reset question (sub-state 89): the record of the block
/// named in the keypad's saved name cells back to its defaults (C, G, R, T;
/// a pulse timer stays one), its screen again.
bool ResetBlock(PanelKeyContext& c);
/// The default bytes of block n's record for a new mode, by kind letter
/// ('A' AR, 'C', 'G', 'L', 'P', 'R', 'T'); other kinds keep theirs.
void ResetBlockRecord(CLADProgram& program, char kind, int mode, int n);

}  // namespace BlockFieldStores

}  // namespace qm

#endif
