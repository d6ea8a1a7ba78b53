#ifndef QM_CORE_PANEL_FBD_FBDPARAMENTRY_H
#define QM_CORE_PANEL_FBD_FBDPARAMENTRY_H

namespace qm {

class CFBDProgram;
class CItemBase;
class Clock;
class LcdBuffer;

/// What OK did to the field open on a block's screen or page.
enum class FbdEntryResult {
  Stored,   ///< the value is in the block or the pin is wired; the field closed
  Refused,  ///< an "x" in column 6 of the cursor row; nothing changed, the field stays open
  Closed,   ///< nothing to store there (or the block is gone); the field closed unchanged
};

/// The block shown on the LCD while the program still holds it; a block that an
/// edit removed is dropped from the panel (none).
CItemBase* ShownPanelBlock(CFBDProgram& program) noexcept;

/**
 * OK on the open field of the block shown on the panel (m_pPanelBlock, its
 * screen or page in cells 0..63, the cursor in m_nCursorCell, a choice's value
 * in m_nPanelField): reads the cells the keys left back into the block's
 * setting, or wires the row's input pin to the operand typed there, by the
 * table of its block type; then the field closes (m_nPanelSubState 0). A
 * refused field keeps its sub-state. Dates are limited to their month and
 * the clock screen drawn again with them; glyphUnderCursor follows every cell
 * the entry writes.
 */
FbdEntryResult CommitBlockParameterField(LcdBuffer& lcd, CFBDProgram& program, const Clock& clock,
                                         int& glyphUnderCursor);

/**
 * OK on a line of the data-register list: the line's value is read as the DR
 * screen's field (the line's columns 0..14 in cells 33..47, the cursor on 41)
 * into the register's DR block, after which the list's cells and cursor are
 * as they were.
 */
FbdEntryResult CommitDataRegisterLine(LcdBuffer& lcd, CFBDProgram& program, const Clock& clock, int& glyphUnderCursor);

}  // namespace qm

#endif
