#ifndef QM_CORE_PANEL_LADDER_PARAMSOURCECYCLE_H
#define QM_CORE_PANEL_LADDER_PARAMSOURCECYCLE_H

namespace qm {

class LcdBuffer;

/**
 * SEL on a value field of the panel (a block's value, a run parameter, an
 * HMI/Text field, a data register): the field of width cells (5 or 6) from
 * cell first shows its next source along the ring constant 0, V, A, T, C, AT,
 * AQ, DR, AS, MD, PI, MX, AR, then on the current generation NI, NQ, F, and
 * the constant again; a reference shows number 01. Only the field's cells are
 * written. Returns the cell the cursor moves to: the reference's low digit,
 * the field's first cell for the constant, or -1 (the cursor stays) when the
 * field shows nothing of the ring and is blanked.
 */
int CycleParamSource(LcdBuffer& lcd, int first, int width, bool currentGeneration);

}  // namespace qm

#endif
