#ifndef QM_CORE_PANEL_FBD_FBDVALUESTEPPERS_H
#define QM_CORE_PANEL_FBD_FBDVALUESTEPPERS_H

#include <core/panel/PanelCellRules.h>

#include <deque>
#include <span>
#include <string>

namespace qm {

class LcdBuffer;

/**
 * @brief The FBD panel's two value steppers of the block screens: an operand
 *        reference or block reference around the cursor, and one digit (or
 *        the sign) of a signed five-digit value within the range of its block
 *        and field. They change LCD cells only; OK reads them back.
 *
 * The number rules are the shared PanelCellRules'; which operand class a
 * prefix names and the ramp block's ranges are this panel's rows. Every cell
 * read or written lies in 0..63.
 */
namespace FbdValueSteppers {

/// Steps the reference whose digit is under the cursor: a block reference
/// ("B" and three digits) through the names (at least two, else nothing),
/// an operand within its class's numbers; a prefix of no class changes nothing.
void StepOperandField(LcdBuffer& lcd, int cursorCell, bool up, const std::deque<std::string>& blockNames);

/// Where a five-digit field is stepped: the ramp block's ranges by mode, page and cell.
struct SignedField {
  bool rampBlock = false;  ///< an AR block on item 1 or 2
  int rampMode = 0;
  int page = 0;            ///< cell 63's page digit, 0 for none
  int cursorCell = 0;
  bool signedRange = false;
};
PanelCellRules::FiveDigitRange RangeOf(const SignedField& field) noexcept;
/// Steps cells[position] of [sign][five digits] within the field's range: the
/// sign toggles for a range below 0; Down that finds no digit in range keeps the cell.
void StepSignedDigit(std::span<int, 6> cells, int position, bool up, const SignedField& field) noexcept;

}  // namespace FbdValueSteppers

}  // namespace qm

#endif
