#ifndef QM_CORE_PANEL_LADDER_LCDLADDERLEFTRIGHT_H
#define QM_CORE_PANEL_LADDER_LCDLADDERLEFTRIGHT_H

#include "LadderPanelKeypad.h"

namespace qm {

/**
 * @brief Left and Right on the LCD ladder (items 1 and 2, sub-states 0 and 1):
 *        browsing steps over the cells, skipping a coil prefix that holds no
 *        coil sign, the window following the cursor; editing steps through
 *        the cell SEL opened and, at its ends, commits it: a vertical link
 *        here, a coil by the OK key's own rule (its refusals and timer
 *        pairs), a contact through the OK key's own row.
 *
 * The caller writes the cursor glyph back before and takes the new cell's
 * after. A commit writes only into lines of a 3-contact grid and ends as the
 * ladder editor's edits do (undo snapshot, recount, modified).
 */
namespace LcdLadderLeftRight {

void Step(PanelKeyContext& c);

}  // namespace LcdLadderLeftRight

}  // namespace qm

#endif
