#ifndef QM_CORE_HMI_LADDERHMIWRITER_H
#define QM_CORE_HMI_LADDERHMIWRITER_H

#include "HmiPage.h"

#include <cstdint>

namespace qm {

class CLADProgram;

// The rules the ladder HMI/Text editor keeps when it places a field: a row
// form owns its row (a clock parameter field its three rows), an inline form
// lies inside its row, and a row holds at most one field. Each returns the
// cell the cursor goes to next (0 after the page end), or -1 when the field
// was refused and the page is unchanged.

/**
 * A row form (240 parameter row, 241 current-value row) of an element on a
 * row: the row is cleared first, and with it every clock parameter row of
 * the page when the row held one. A clock parameter field (240 'R', item 1)
 * clears every clock parameter row, then takes three rows from row 0 or 1
 * (refused lower). Refused for a letter the code has no form for.
 */
int WriteLadderRowField(HmiPage& page, int row, std::uint8_t code, char letter, int number, int item);

/**
 * An inline form (242 current value, 244 parameter value) at a cell, with the
 * extent of its letter (a counter's by its current mode in the program):
 * refused when it does not fit its row or the letter has no form. Before it is
 * written its row loses a row field or phone row, every inline field, and a
 * two-cell character the field would cut.
 */
int WriteLadderInlineField(HmiPage& page, const CLADProgram& program, int cell, std::uint8_t code, char letter,
                           int number, int item);

/// The extent of an inline form by code, letter and counter mode; 0 when the
/// letter has no such form.
int LadderInlineExtent(std::uint8_t code, char letter, int counterMode, int item) noexcept;

}  // namespace qm

#endif
