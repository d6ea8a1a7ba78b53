#ifndef QM_CORE_PANEL_PANELCELLRULES_H
#define QM_CORE_PANEL_PANELCELLRULES_H

#include "PanelCalendar.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace qm {

class LcdBuffer;

/**
 * @brief The value rules of the simulated relay's Up and Down keys: each steps
 *        the glyph cells of one field in place and keeps it within its range.
 *
 * They read and write glyph cells only (an LcdBuffer or a caller's copy of a
 * field) with the little they need to know passed in; no program object, so
 * both views' panels use them. Values reach a program only when a screen's OK
 * reads the glyphs back. Up is `up` true, Down false.
 */
namespace PanelCellRules {

/// Minus sign of a signed five-digit field as the value editors write it.
inline constexpr int kFieldMinus = 138;
/// Searches over cells give up after this many steps.
inline constexpr int kSearchLimit = 16;

/// A digit glyph's value, or (glyph - 'A' glyph + 10) for any other glyph.
int GlyphHexValue(int glyph) noexcept;
/// Digit step: '9' wraps to '0' and back.
int StepDigitGlyph(int glyph, bool up) noexcept;
/// Digit step over 0..top.
int StepBoundedDigitGlyph(int glyph, int top, bool up) noexcept;
/// Hex digit step over 0..9, A..F.
int StepHexDigitGlyph(int glyph, bool up) noexcept;
/// The sign cell between blank (positive) and kFieldMinus.
int ToggleSignGlyph(int glyph) noexcept;
/// The main menu's pointer one line up (not above line 0) or down (not below
/// lastLine), in column 0; the four-line window's top line follows it.
/// Returns the pointer's new cell.
int StepMenuPointer(int cell, int lastLine, bool up, int& topLine) noexcept;

/// The highest digit at a position (0 = most significant) of five decimal
/// digits that keeps their value at or below bound, the other digits as they
/// stand; 9 while the digits before it stay below the bound's.
int HighestDigit(const std::array<int, 5>& digits, int index, int bound) noexcept;
/// Steps five digit glyphs' digit at index (0..4) within a magnitude bound:
/// Up wraps from the highest allowed digit to 0, Down from 0 to it.
void StepBoundedMagnitude(std::span<int, 5> glyphs, int index, int bound, bool up) noexcept;

/// Steps the number of an operand reference (T1F, AT03, DRA0 ...) whose hex
/// digit is under the cursor, within the range of the operand's kind; the
/// M and N numbers run to 7F on the current generation.
void StepReferenceNumber(LcdBuffer& lcd, int cursorCell, bool up, bool currentGeneration);
/// Number groups of an operand reference by their highest number.
enum class OperandGroup { Max0C, Max04, Max08, Max02, Max0F, Max3F, Max1F, MaxF0 };
/// Steps the hex pair in cells base+2, base+3 of an operand of the group: its
/// low digit or its high digit, within the group's numbers (3F tops M and N).
void StepOperandDigits(LcdBuffer& lcd, int base, bool lowDigit, OperandGroup group, bool up);
/// Steps the number of the block named on a block screen's title line; the
/// cursor stands on the name's second letter (cell 45 of a page on item 2,
/// cell 13 on item 3). A name of a kind no block screen shows keeps its number.
void StepOperandNameCell(LcdBuffer& lcd, int cursorCell, int menuItem, bool up);
/// The nearest editable cell of the cursor's line toward its middle, over
/// blanks, dots and glyphs from 366 up; the cursor itself when it already is
/// on one, on a block name cell (column 13 of a page) or when none is within
/// kSearchLimit steps.
int SnapCursorToEditableCell(const LcdBuffer& lcd, int cursorCell) noexcept;

/// Range of a five-digit field.
struct FiveDigitRange {
  int low = 0;
  int high = 65535;
};
/// Where a five-digit field is edited: its screen and page.
struct FiveDigitPlace {
  bool twoPageBlock = false;  ///< an AR or PI block screen (or PI, MX, AR on item 3)
  int menuItem = 0;
  int pageBase = 0;  ///< first cell of the page shown
  int cursorCell = 0;
  bool signedRange = false;  ///< the caller's default range is signed
};
/// The range of the field under the cursor: the ramp block's ranges on its
/// screens (read from the page shown), else the signed or unsigned default.
FiveDigitRange FiveDigitRangeAt(const LcdBuffer& lcd, const FiveDigitPlace& place) noexcept;
/// Steps one cell of a signed-field layout [sign][d1..d5]: index 0 toggles the
/// sign (only for a range below 0), 1..5 step a digit within the range. A Down
/// that finds no digit within the range in kSearchLimit steps keeps the digit.
void StepSignedFiveDigits(std::span<int, 6> cells, int index, bool up, FiveDigitRange range) noexcept;

/// An analog output's value field (digits in columns 6, 7, 9, 10 of the
/// cursor's line, the output number in column 4): steps the digit under the
/// cursor within 20.00 for output modes 1 and 3, else 10.00 (also for an
/// output number outside 1..4). A field showing an operand steps its number.
/// modeOf gives the mode of output 1..4.
void StepAnalogOutputValue(LcdBuffer& lcd, int cursorCell, bool up, bool currentGeneration,
                           const std::function<int(int output)>& modeOf);

/// How Down wraps a register's digit from 0: to the highest digit the range
/// allows, or (the FBD list) the same except for the tens digit, which wraps
/// as if the limit were one lower: 32707 gives 32757, not 32767.
enum class RegisterDownWrap { Highest, TensBelowLimit };
/// A data register's value on a line: its number in the two columns from
/// signColumn - 3, the sign cell, five digits after it (0..65535, or
/// -32768..32767 when signed), or a reference whose number steps.
void StepRegisterField(LcdBuffer& lcd, int cursorCell, bool up, bool signedRegisters, bool currentGeneration,
                       int signColumn, RegisterDownWrap downWrap = RegisterDownWrap::Highest);
/// A data register's value field of an HMI/Text page (number in columns 3, 4,
/// sign in 6, five digits in 7..11; 0..65535, or -32768..32767 when signed).
void StepHmiRegisterField(LcdBuffer& lcd, int cursorCell, bool up, bool signedRegisters, bool currentGeneration);

/// The HMI/Text field editor's working values (kept across fields and pages).
struct HmiFieldWork {
  int fieldOn = 0;
  int toWeekday = 0;
  int offHour = 0;
  int offMinute = 0;
  int offMonth = 0;
  int offDay = 0;
};
/// What a field of an HMI/Text page needs beyond the LCD.
struct HmiFieldPlace {
  std::span<const std::uint8_t> lineRecord;  ///< the cursor line's 16-byte record
  int clockMode = 0;                          ///< the referenced clock block's mode (high nibble)
  int language = 1;
  bool currentGeneration = true;
};
/// Up or Down on a field of the HMI/Text page on the main screen: a marker's
/// ON/OFF word, a clock field's weekdays, times and dates, or an operand number.
void EditHmiPageField(LcdBuffer& lcd, int cursorCell, bool up, const HmiFieldPlace& place, PanelClockEdit& clock,
                      HmiFieldWork& work, std::span<int> editCells);

/// A value one up or down within first..last, wrapping at both ends; a value
/// outside the range starts again at the end it moves from.
void StepWrapped(int& value, int first, int last, bool up) noexcept;
/// A yes/no question's cursor: Up from the no row (cell 48) to the yes row
/// (32), Down back; the cell it stood on is blanked first.
void StepYesNoCursor(LcdBuffer& lcd, int& cursor, bool up) noexcept;
/// A list's pointer one line up or down, at most to lastCell, the window's top
/// line following it; `follow` puts a pointer below line 3 on the window's
/// last line, else the window moves only when the pointer leaves it. The
/// cell it stood on is blanked first.
void StepListPointer(LcdBuffer& lcd, int& cursor, int& topLine, int lastCell, bool follow, bool up) noexcept;

}  // namespace PanelCellRules

}  // namespace qm

#endif
