#ifndef QM_CORE_PANEL_DATAREGISTERKEYS_H
#define QM_CORE_PANEL_DATAREGISTERKEYS_H

#include "LadderPanelKeypad.h"

namespace qm {

/**
 * @brief The ladder panel's data-register list (menu item 5): line i of the
 *        buffer for register i + 1 ("DR", number, "=", sign, five digits or a
 *        reference), the window of four lines from the list's top line, and
 *        the value edit of the cursor's line that OK writes back.
 */
namespace DataRegisterKeys {

/// The list's last top line: the window shows registers ED..F0.
inline constexpr int kLastTopLine = 236;

/// Up and Down: in the list a line (a page of four in the alternate key
/// mode); in the value edit the register number, the sign, a digit within the
/// register range, or a reference's number.
bool UpDown(PanelKeyContext& c);

}  // namespace DataRegisterKeys

}  // namespace qm

#endif
