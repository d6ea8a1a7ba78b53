#ifndef QM_CORE_PANEL_FBD_FBDPARAMSCREEN_H
#define QM_CORE_PANEL_FBD_FBDPARAMSCREEN_H

#include <string>

namespace qm {

class CFBDProgram;
class CItemBase;
class Clock;
class LcdBuffer;

/// The glyph in the last cell that marks the page of a two-page screen.
namespace FbdParamPage {
inline constexpr int kMarkerCell = 63;
inline constexpr int kFirst = 296;
inline constexpr int kSecond = 297;
}  // namespace FbdParamPage

/**
 * The parameter screen of a function block in cells 0..63: name, type label and
 * number, its settings, the operands wired to them while nothing runs and its
 * live values while the program is simulated or monitored. A null block leaves
 * the screen blank, a type without a layout shows its name only.
 *
 * cursorCell and pendingTimeBase show a timer's time base that the keys have
 * chosen but not stored (cell 41 or 57); -1 for none. The two-page screens take
 * their page from the last cell: 297 the second page, anything else the first
 * (marker 296). The clock's live row reads the relay's clock while monitored,
 * else the clock given. Only cells 0..63 are written; the program changes only
 * where the AR block's wired "Ta" field moves the panel cursor.
 */
void RenderBlockParameterScreen(LcdBuffer& lcd, CFBDProgram& program, const CItemBase* block, int cursorCell,
                                int pendingTimeBase, const Clock& clock);

/// A timer value stored in one time base (0 hundredths, 1 tenths, 2 seconds,
/// 3 minutes) in the four-digit form of another: 12.34 in base 0 reads 123.4 in
/// base 1 and 1234 in base 3.
std::string FormatTimerValue(float value, int storedBase, int shownBase);

/// "SU".."SA" for weekday 0..6; empty for any other.
std::string WeekdayAbbreviation(int weekday);

}  // namespace qm

#endif
