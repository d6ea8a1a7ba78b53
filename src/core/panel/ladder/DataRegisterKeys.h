#ifndef QM_CORE_PANEL_LADDER_DATAREGISTERKEYS_H
#define QM_CORE_PANEL_LADDER_DATAREGISTERKEYS_H

#include "LadderPanelKeypad.h"

#include <core/panel/RegisterListCursor.h>

namespace qm {

/**
 * @brief The ladder panel's data-register list (menu item 5): line i of the
 *        buffer for register i + 1 ("DR", number, "=", sign, five digits or a
 *        reference), the window of four lines from the list's top line, and
 *        the value edit of the cursor's line that OK writes back.
 */
namespace DataRegisterKeys {

/// The list's last top line (the list's cursor is RegisterListCursor's).
inline constexpr int kLastTopLine = RegisterListCursor::kLastTopLine;

/// Up and Down: in the list a line (a page of four in the alternate key
/// mode); in the value edit the register number, the sign, a digit within the
/// register range, or a reference's number.
bool UpDown(PanelKeyContext& c);
/// OK on the value edit: the cursor's line into the register it names; the list again.
bool Ok(PanelKeyContext& c);
/**
 * A register's line into its record: the number in the two cells from
 * valueColumn - 4 (01..F0), the sign cell before valueColumn, five digits
 * from it, or a reference's kind and number. The list has its value from
 * column 6, an HMI/Text field from 7. Where `maxDigits` is 6, a sixth digit
 * after the five is a constant of 100000 or more (made by hand), whose first
 * two digits share the record's digit nibble. False, nothing stored, for a
 * number outside the registers or a text that is neither. The document is
 * marked modified by the caller.
 */
bool StoreRegisterLine(PanelKeyContext& c, int line, int valueColumn, int maxDigits = 5);

}  // namespace DataRegisterKeys

}  // namespace qm

#endif
