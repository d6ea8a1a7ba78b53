#ifndef QM_CORE_HMI_LADDERHMIPAGE_H
#define QM_CORE_HMI_LADDERHMIPAGE_H

#include "HmiPageWalker.h"

namespace qm {

class CLADProgram;

// How the ladder readers and writers take a program's HMI/Text pages: the page
// record as an HmiPage, the counter extents by current mode, the element
// numbers a field may name.

/// Page n (1..31) of the program; a blank page for another number.
HmiPage LadderHmiPageOf(const CLADProgram& program, int page) noexcept;
/// Stores a page into record n (1..31); another number does nothing. The
/// record's spare bytes stay.
void StoreLadderHmiPage(CLADProgram& program, int page, const HmiPage& cells) noexcept;

/// The counting mode of counter n (record byte 1, high nibble); 0 outside 1..31.
int LadderCounterMode(const CLADProgram& program, int number) noexcept;

/// The extents of a counter's fields by its current mode: in the three-value
/// mode (8) a value field takes 4 cells and a preset field 5 for its first
/// value, 6 for the others; every other field keeps the table's width.
HmiPageWalker::WidthHook LadderHmiWidthHook(const CLADProgram& program);

/// Whether a field's number names an element of its letter's table: T, C, R,
/// G 1..31, D 1..240, A 1..8, O and W 1..4, I and X 1..12, Z 1..4, M and N
/// 1..127. Other letters name none.
bool LadderHmiNumberValid(char letter, int number) noexcept;

}  // namespace qm

#endif
