#ifndef QM_CORE_PANEL_LADDER_BLOCKFIELDRULES_H
#define QM_CORE_PANEL_LADDER_BLOCKFIELDRULES_H

#include "LadderPanelKeypad.h"
#include "LcdBlockScreen.h"

namespace qm {

/**
 * @brief Up and Down while a block screen's field is edited (sub-state 4) and
 *        while FUN.BLOCK chooses its block (sub-state 5).
 *
 * A field is edited by the first row of its kind's table that matches the
 * cursor's cell (and the block's mode, and what the line shows); the row names
 * one rule of FieldRule with its parameters. Only glyphs change: OK stores
 * them, ESC draws the stored block again.
 */
namespace BlockFieldRules {

/// The rules a field row applies to the cursor's cell.
enum class FieldRule {
  Digit,          ///< 0..9 wrapping (a cell showing no digit stays)
  DigitRange,     ///< a..b wrapping
  ModeDigit,      ///< a..b, the mode-changed flag, the new mode's fields
  TwoState,       ///< '1' <-> '2'; a = 1 also sets the mode-changed flag
  Sign,           ///< blank <-> minus
  HexDigit,       ///< 0..9, A..F wrapping
  CappedRun,      ///< five digits from column 5 kept at or below 32767
  ReferenceLetter,
  ReferenceNumber,  ///< a guard cell ('w' stops it), b a letter cell ("Low" stops it); -1 none
  SignedField,    ///< a sign and five digits in the field's range (Up on a point: the digit before it)
  TimeBase,       ///< a..b, then the preset shown again from the record in the new base
  FilterSetting,  ///< a..b with the flag; the fields follow the block's mode
  Weekday,        ///< the two-glyph weekday label ending at the cursor
  TwoDigits,      ///< the number of the cursor and the cell before it, a..b wrapping
  Month,          ///< as TwoDigits 1..12, then the day kept within the month
  Day,            ///< 1..the month's length
  LinkWidth,      ///< the link's width; its last operand and register follow
  LinkKind,       ///< the link's operand kind along I N M Y Q X
  LinkFirst,      ///< the link's first operand number, kept within its kind
  LinkRegister,   ///< the link's first register by eight
  ShiftWidth,     ///< the shift register's width; its last output follows
  ShiftKind,      ///< the shift register's output kind along Q N M Y
  ShiftFirst,     ///< its first output's number, back to 01 past the kind's limit
  PwmStage,       ///< a..b, then the stage's stored values on lines 2 and 3
};

/// Sub-state 4: the field under the cursor steps by its kind's row.
bool EditField(PanelKeyContext& c);
/// OK's check of the field under the cursor: a signed field's value lies
/// within the range its keys keep (true for every other field).
bool FieldValueInRange(PanelKeyContext& c);
/// Sub-state 5: on cell 45 the kind ring, on cell 47 the block number.
bool SelectBlock(PanelKeyContext& c);

/// The kind the selection's ring shows next (Up forward, Down back); kinds
/// the model lacks (bit 0x20 L and MU, bit 0x04 P) are skipped; None off the ring.
BlockKind SelectionKind(BlockKind from, bool up, int modelCode) noexcept;

}  // namespace BlockFieldRules

}  // namespace qm

#endif
