#ifndef QM_CORE_PANEL_LADDER_BLOCKFIELDFORMS_H
#define QM_CORE_PANEL_LADDER_BLOCKFIELDFORMS_H

#include "LadderPanelKeypad.h"
#include "LcdBlockScreen.h"
#include "LcdParameterScreen.h"

namespace qm {

class FieldCells;

/**
 * @brief SEL on the block screens (FUN.BLOCK, a function coil of the LCD
 *        ladder) and on the PARAMETER screen: it starts a field's edit
 *        (sub-state 3 to 4), starts and steps the kind choice (5), and in a
 *        field's edit switches the field's form on the LCD only: an operand
 *        between normal, negated and "Low", a value between the constant and
 *        the references, an error output between none, M and N.
 *
 * The forms are rows by kind and cursor place; a place without a row keeps
 * the screen. OK stores what the screen shows; SEL never changes a record.
 */
namespace BlockFieldForms {

/// SEL on the block screens of items 1 and 2 (sub-states 3, 4 and 5).
bool Sel(PanelKeyContext& c);
/// SEL on the PARAMETER screen (item 3, sub-states 3, 4 and 5).
bool SelRunParameter(PanelKeyContext& c);

/// The kind a block screen shows by its name cells; the data register's
/// screen (no name cells) by the D and R of cells 32 and 33.
BlockKind ShownKind(const FieldCells& page) noexcept;

/// The kind after first and letter on the PARAMETER screen's ring (T, C, R,
/// G, AS, MD, PI, MX, AR, MU); a kind off the ring gives itself (blocks 0).
ParameterKind NextParameterKind(char first, char letter) noexcept;

}  // namespace BlockFieldForms

}  // namespace qm

#endif
