/*
 * Steps the digits of the panel's date and rule pages and does the date arithmetic behind them. A
 * key on the date page changes one field, then the day is limited to its month, and only then is
 * the weekday derived from it. All state lives in the caller's clock edit and cell span, where
 * cells hold plain digits, not glyphs. Separate glyph tables turn weekday abbreviations back into
 * numbers.
 */
#include "PanelCalendar.h"

#include <array>
#include <cstddef>

namespace qm::PanelCalendar {

namespace {

/// Days before each month of a common year (index = month, 0 and 13 ends).
constexpr std::array<int, 14> kDaysBefore = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

/// A month outside 0..12 counts as the unset month 0.
std::size_t MonthIndex(int month) noexcept { return month >= 0 && month <= 12 ? static_cast<std::size_t>(month) : 0; }

// A value below low is only raised by one on Up, so an unset month 0 becomes 1; Down from it gives
// 12.
int Wrap(int value, int low, int high, bool up) noexcept {
  if (up) return value >= high ? low : value + 1;
  return value <= low ? high : value - 1;
}

int Cell(std::span<const int> cells, int at) noexcept {
  return at >= 0 && static_cast<std::size_t>(at) < cells.size() ? cells[static_cast<std::size_t>(at)] : 0;
}

void SetCell(std::span<int> cells, int at, int value) noexcept {
  if (at >= 0 && static_cast<std::size_t>(at) < cells.size()) cells[static_cast<std::size_t>(at)] = value;
}

// A row with a definite second glyph has to stand before the wildcard row with the same first
// glyph, or Match would never reach it.
struct WeekdayRow {
  int first;
  int second;  ///< 0: any second glyph
  int weekday;
};

/// Rows of one language group, first match wins; a row with second 0 takes any glyph.
constexpr std::array<WeekdayRow, 7> kEnglish = {{
    {317, 0, 5}, {324, 0, 1}, {330, 332, 0}, {330, 312, 6}, {331, 319, 4}, {331, 332, 2}, {334, 0, 3}}};
constexpr std::array<WeekdayRow, 7> kGroup23 = {{
    {321, 0, 4}, {323, 0, 1}, {324, 312, 2}, {324, 0, 3}, {330, 0, 6}, {333, 0, 5}, {0, 0, 0}}};
constexpr std::array<WeekdayRow, 7> kGroup4 = {{
    {318, 0, 4}, {323, 0, 1}, {324, 312, 2}, {324, 0, 3}, {330, 0, 6}, {333, 0, 5}, {0, 0, 0}}};
constexpr std::array<WeekdayRow, 7> kGroup5 = {{
    {315, 326, 4}, {315, 0, 2}, {317, 0, 5}, {324, 326, 1}, {324, 0, 3}, {330, 326, 0}, {330, 0, 6}}};
constexpr std::array<WeekdayRow, 7> kGroup6 = {{
    {328, 320, 4}, {328, 0, 3}, {330, 312, 6}, {330, 318, 1}, {330, 0, 5}, {331, 0, 2}, {0, 0, 0}}};
constexpr std::array<WeekdayRow, 7> kGroup8 = {{
    {314, 0, 4}, {327, 325, 1}, {327, 331, 5}, {327, 0, 0}, {330, 329, 3}, {330, 0, 6}, {334, 0, 2}}};
constexpr std::array<WeekdayRow, 7> kGroup9 = {{
    {666, 682, 0}, {666, 0, 2}, {680, 678, 1}, {680, 0, 5}, {682, 681, 3}, {682, 0, 6}, {688, 0, 4}}};
constexpr std::array<WeekdayRow, 7> kGroup10 = {{
    {314, 364, 5}, {314, 363, 6}, {314, 0, 0}, {327, 369, 0}, {327, 363, 1}, {327, 0, 4}, {330, 0, 2}}};
constexpr std::array<WeekdayRow, 1> kGroup10Extra = {{{705, 0, 3}}};

template <std::size_t N>
int Match(const std::array<WeekdayRow, N>& rows, int first, int second) noexcept {
  for (const WeekdayRow& row : rows) {
    // A first glyph of 0 marks padding in the shorter groups; stopping here keeps an input glyph
    // of 0 from matching it as weekday 0.
    if (row.first == 0) break;
    if (row.first == first && (row.second == 0 || row.second == second)) return row.weekday;
  }
  return -1;
}

}  // namespace

bool IsLeapYear(int year) noexcept { return year % 400 == 0 || (year % 100 != 0 && year % 4 == 0); }

int CountLeapYears(int year) noexcept {
  // Multiples of 4 up to year - 1, less those of 100, plus those of 400, and 1 for year 0 itself:
  // year 24 gives 1 + 0 + 5 - 0 = 6.
  if (year > 0) return 1 + (year - 1) / 400 + (year - 1) / 4 - (year - 1) / 100;
  const int m = -year;
  return m / 400 + m / 4 - m / 100;
}

int DayOfWeek(int year, int month, int day) noexcept {
  const std::size_t m = MonthIndex(month);
  // A common year shifts the weekday by one (365 % 7), a leap year by one more. The 20 puts 1
  // January of year 0 on 20 % 7 = 6, Saturday. For 1 March of year 24 the sum is 3 + 6 + 20 + 59 =
  // 88, the leap day makes it 89, and 89 % 7 = 5 is Friday.
  int s = year % 7 + CountLeapYears(year) % 7 + 20 + kDaysBefore[m];
  if (month > 2 && IsLeapYear(year)) ++s;
  return ((s + day - 1) % 7 + 7) % 7;
}

int LimitDayToMonth(int year, int month, int day) noexcept {
  const std::size_t m = MonthIndex(month);
  // MonthIndex keeps m at 12 or below, so m + 1 stays inside the table. February is left to the
  // lines below, as the table knows only its common length.
  if (day > kDaysBefore[m + 1] - kDaysBefore[m] && month != 2) day = 30;
  const bool leap = IsLeapYear(year);
  if (month == 2 && day >= 29 && !leap) day = 28;
  if (month == 2 && day >= 30 && leap) day = 29;
  return day;
}

int WeekdayFromGlyphs(int language, int first, int second) noexcept {
  int found = -1;
  switch (language) {
    case 1:
    case 7: found = Match(kEnglish, first, second); break;
    case 2:
    case 3: found = Match(kGroup23, first, second); break;
    case 4: found = Match(kGroup4, first, second); break;
    case 5: found = Match(kGroup5, first, second); break;
    case 6: found = Match(kGroup6, first, second); break;
    case 8: found = Match(kGroup8, first, second); break;
    case 9: found = Match(kGroup9, first, second); break;
    case 10:
      found = Match(kGroup10, first, second);
      if (found < 0) found = Match(kGroup10Extra, first, second);
      break;
    default: break;
  }
  return found < 0 ? 0 : found;
}

int StepRtcDigit(PanelClockEdit& edit, std::span<int> editCells, int cursorCell, bool up) noexcept {
  const int year = 10 * Cell(editCells, 20) + Cell(editCells, 21);
  switch (cursorCell) {
    case 20:
    case 21: SetCell(editCells, cursorCell, Wrap(Cell(editCells, cursorCell), 0, 9, up)); break;
    case 24: edit.month = Wrap(edit.month, 1, 12, up); break;
    case 27: {
      // The wrap needs the month's real length: if LimitDayToMonth alone cut the stepped day, 30
      // April would stay at 30 on Up instead of going on to 1.
      int last = 31;
      if (edit.month == 4 || edit.month == 6 || edit.month == 9 || edit.month == 11) last = 30;
      if (edit.month == 2) last = year % 4 == 0 ? 29 : 28;
      edit.day = up ? (edit.day >= last ? 1 : edit.day + 1) : (edit.day <= 1 ? last : edit.day - 1);
      break;
    }
    case 37: edit.weekday = Wrap(edit.weekday, 0, 6, up); break;
    case 40: edit.hour = Wrap(edit.hour, 0, 23, up); break;
    case 43: edit.minute = Wrap(edit.minute, 0, 59, up); break;
    default: break;
  }
  // The year may just have changed: read it again.
  const int y = 10 * Cell(editCells, 20) + Cell(editCells, 21);
  // Needed after a month or year step too: 31 January stepped to February gives 28, or 29 in a
  // leap year.
  edit.day = LimitDayToMonth(y, edit.month, edit.day);
  edit.weekday = DayOfWeek(y, edit.month, edit.day);
  return edit.weekday;
}

void StepClockRuleField(std::span<int> editCells, int cursorCell, bool up) noexcept {
  struct Field {
    int units;
    int low;
    int high;
  };
  constexpr std::array<Field, 5> kFields = {{{31, 0, 23}, {42, 1, 12}, {47, 0, 5}, {58, 1, 12}, {63, 0, 5}}};
  for (const Field& f : kFields) {
    if (f.units != cursorCell) continue;
    // Both digits are stepped as one number so that a carry reaches the tens cell: 19 Up gives 20.
    const int value = 10 * Cell(editCells, f.units - 1) + Cell(editCells, f.units);
    int next = up ? value + 1 : value - 1;
    if (next > f.high) next = f.low;
    if (next < f.low) next = f.high;
    SetCell(editCells, f.units - 1, next / 10);
    SetCell(editCells, f.units, next % 10);
    return;
  }
}

}  // namespace qm::PanelCalendar
