#ifndef QM_CORE_PANEL_SETTINGSKEYRULES_H
#define QM_CORE_PANEL_SETTINGSKEYRULES_H

#include <array>
#include <span>

namespace qm {

class LcdBuffer;

/**
 * @brief What Up and Down do on the relay's settings screens, over plain
 *        values: the yes/no choice, the password digits, the language list's
 *        pointer, the system settings' and analog settings' cursor and edit
 *        digits, the clock's date and time. Both panels' key rows call them
 *        with their own program, cursor and screen state.
 *
 * Edit digits are the program's panel digits, indexed by LCD cell; nothing
 * here reaches the program's settings, which only OK does.
 */
namespace SettingsKeys {

/// A value stepped over first..last, wrapping both ways (a value outside
/// the range goes to the end the key heads for first).
void StepWrapped(int& value, int first, int last, bool up) noexcept;

/// The yes/no marker: the cursor cell blanked, Down from the yes row (cell 32)
/// to the no row (48), Up back; no wrap. The new cursor.
int StepConfirmCursor(LcdBuffer& lcd, int cursor, bool up);

/// The password digit under one of four cells from firstCell (digits 4..7,
/// most significant first), stepped over 0..last with wrap; other cells change nothing.
void StepPasswordDigit(std::span<int> digits, int cursor, int firstCell, int last, bool up) noexcept;

/// A list's pointer one line up or down, at most to lastCell, its cell
/// blanked; the window's top line follows it: `follow` puts a cursor below
/// line 3 on the window's last line, else the window moves only when the
/// cursor leaves it.
void StepListPointer(LcdBuffer& lcd, int& cursor, int& topLine, int lastCell, bool follow, bool up);

/// The system settings' value under the cursor on page 1..3, each in its range with wrap.
void StepSystemSetting(std::span<int> digits, int page, int cell, bool up) noexcept;
/// The system settings' cursor between the rows and the three pages.
void MoveSystemSettingCursor(int& cell, int& page, bool up) noexcept;

/// The analog settings' gain digits, offset sign and offset digits (at most 50).
void StepAnalogSetting(std::span<int> digits, int cell, bool up) noexcept;
/// Past the last or first channel pair: stay there, or run round (channels
/// 7-8 and 1-2 meet, the cursor's column kept on row 0).
enum class AnalogPairEnds { Stop, Ring };
/// The analog settings' cursor by rows; past the screen's first or last row
/// the pair (0 channels 1-2 .. 3 channels 7-8) changes with the cursor on
/// cell 11, except on a model with two analog inputs, which keeps pair 0.
void MoveAnalogSettingCursor(int& cell, int& pair, bool twoInputs, AnalogPairEnds ends, bool up) noexcept;

/// The clock page's field under the cursor in the clock edit values
/// (weekday, hour, minute, month, day) and the year digits (cells 20 and 21);
/// the day is then limited to its month and the weekday follows the date.
void StepClockDate(std::array<int, 6>& values, std::span<int> digits, int cursor, bool up) noexcept;

}  // namespace SettingsKeys

}  // namespace qm

#endif
