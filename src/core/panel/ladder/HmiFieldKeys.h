#ifndef QM_CORE_PANEL_LADDER_HMIFIELDKEYS_H
#define QM_CORE_PANEL_LADDER_HMIFIELDKEYS_H

#include "LadderPanelKeypad.h"

#include <cstdint>
#include <span>

namespace qm {

class LcdBuffer;

/**
 * @brief The keys on the fields of the HMI/Text page that the ladder panel's
 *        main screen shows: SEL's stages (display, field selection, edit,
 *        value source), the cursor's walk over a field's value, and OK.
 *
 * A field is a line of the page record (16 bytes a line): byte 0 240 a block
 * parameter field, its letter in byte 1. The LCD cells of the page are 0..63.
 */
namespace HmiFieldKeys {

/**
 * SEL pressed with the mouse on the main screen (no password prompt): opens
 * the HMI/Text display (through the frame, for the left button alone), puts
 * the cursor on the first editable field, starts its edit, and during the
 * edit steps the field's value source. With pages of the program's own on
 * the screen the first press selects at once; while monitoring a field is
 * selected but not edited.
 */
void OnSelPress(PanelKeyContext& c, bool leftButtonOnly);
/// Flags the cell of each line of the shown page where the cursor stands on
/// an editable field.
void MarkEditableHmiCells(PanelKeyContext& c);
/// The ON/OFF value of the marker field at the cursor (unchanged elsewhere).
void LoadHmiMarkerState(PanelKeyContext& c);
/// The first step of a field's edit: the cursor's glyph back, a timer preset
/// with its decimal point, a clock field's working values from its glyphs.
void PrepareHmiFieldEdit(PanelKeyContext& c);
/// SEL during an edit: the field's next value source (a clock field keeps its own).
void CycleHmiFieldSource(PanelKeyContext& c);

/// A field of the main screen is being edited.
bool Editing(const PanelKeyContext& c) noexcept;
/**
 * OK during a field's edit: a bit field's operand takes the ON/OFF value (a
 * monitored relay's operand too, with "CW"); a block value field's cells go
 * into its record (the document modified, an undo step), then with "PW" to a
 * linked relay. A failed exchange shows the link's message; the program keeps
 * the value. The page is shown again.
 */
bool OnHmiFieldOk(PanelKeyContext& c);
/// "PW" with the record of timer, counter, comparator or clock block number
/// to the linked relay as the frame's job; a value the frame cannot carry
/// sends nothing and says so.
void SendParameterWrite(PanelKeyContext& c, char letter, int number);

/// The 16 record bytes of an HMI/Text page line.
using LineRecord = std::span<const std::uint8_t, 16>;

/**
 * The cell Left (right false) or Right moves the cursor to over the value of
 * the field on its line: digit by digit within the field's columns, over a
 * decimal point, between the two values of a clock field, back off a blank
 * cell (but onto the blank sign cell of a signed register, where Left stops).
 * A line that is no parameter field, or shows a reference's name where the
 * cursor cannot edit, keeps the cursor.
 */
int EditCursorTarget(const LcdBuffer& lcd, LineRecord line, int cursorCell, bool right, bool signedRegisters) noexcept;

/// Left (right false) and Right during the field selection or edit (level 1):
/// the cursor's glyph put back, the cursor moved by EditCursorTarget and,
/// while only selecting, drawn at once as the block cursor. The key repaints.
void MoveEditCursor(PanelKeyContext& c, bool right);

}  // namespace HmiFieldKeys

}  // namespace qm

#endif
