/*
 * Computes month lengths and weekdays for two-digit years by counting days from the start of 2000.
 */
#include "ClockCalendar.h"

#include <algorithm>
#include <array>

namespace qm {

namespace {
// Entry 13 lets neighbours be subtracted for December too: 365 - 334 = 31.
constexpr std::array<int, 14> kDaysBefore = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
}  // namespace

bool ClockCalendar::IsLeapYear(int year) noexcept {
  return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int ClockCalendar::LeapDaysBefore(int year) noexcept {
  if (year <= 0) return 0;
  const int y = year - 1;
  return 1 + y / 4 - y / 100 + y / 400;
}

int ClockCalendar::DaysBeforeMonth(int month) noexcept {
  return kDaysBefore[static_cast<std::size_t>(std::clamp(month, 0, 13))];
}

int ClockCalendar::DaysInMonth(int year, int month) noexcept {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 2: return year % 4 == 0 ? 29 : 28;
    default: return 30;
  }
}

int ClockCalendar::DayOfWeek(int year, int month, int day) noexcept {
  const int m = std::clamp(month, 0, 12);
  // 1 January 2000 gives 20, and 20 % 7 = 6, a Saturday. 1 March 2024 gives 3 + 6 + 20 + 59, plus
  // 1 for its own leap day, 89 % 7 = 5, a Friday.
  int w = year % 7 + LeapDaysBefore(year) % 7 + 20 + DaysBeforeMonth(m);
  if (m > 2 && IsLeapYear(year)) ++w;
  w += day - 1;
  return ((w % 7) + 7) % 7;
}

}  // namespace qm
