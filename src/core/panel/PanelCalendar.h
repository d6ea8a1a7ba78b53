#ifndef QM_CORE_PANEL_PANELCALENDAR_H
#define QM_CORE_PANEL_PANELCALENDAR_H

#include <span>

namespace qm {

/// The clock values the panel keys step on the clock screen and in HMI/Text
/// clock fields; they are shared, so a value stepped on one is where the other
/// starts.
struct PanelClockEdit {
  int weekday = 0;  ///< 0 Sunday .. 6 Saturday
  int hour = 0;
  int minute = 0;
  int month = 0;  ///< 0 until first set: any day is then limited to 30
  int day = 0;
};

/// The relay's calendar as its panel keys count it; every function is pure and
/// takes the two-digit year the relay keeps (year 0 is a leap year).
namespace PanelCalendar {

bool IsLeapYear(int year) noexcept;
/// Leap years among the years 0 .. year - 1 (year 0 is one).
int CountLeapYears(int year) noexcept;
/// 0 Sunday .. 6 Saturday; a two-digit year gives the weekday of 2000 + year.
int DayOfWeek(int year, int month, int day) noexcept;
/// The relay's rule: a day beyond a month's length becomes 30 (also in a
/// 31-day month), February keeps 28 or 29.
int LimitDayToMonth(int year, int month, int day) noexcept;
/// The weekday an LCD language's two-glyph abbreviation names; 0 when it names
/// none or the language is outside 1..10.
int WeekdayFromGlyphs(int language, int first, int second) noexcept;

/// Up (true) or Down on the clock screen's date and time page at the cursor
/// cell: the year's two digits in the edit cells 20 and 21, month, day,
/// weekday, hour, minute in the clock edit. The day is then limited to its
/// month and the weekday follows the date. Returns the weekday.
int StepRtcDigit(PanelClockEdit& edit, std::span<int> editCells, int cursorCell, bool up) noexcept;
/// Up or Down on the daylight-saving rule page: the two-digit field whose
/// units digit is under the cursor, with its own wrap.
void StepClockRuleField(std::span<int> editCells, int cursorCell, bool up) noexcept;

}  // namespace PanelCalendar

}  // namespace qm

#endif
