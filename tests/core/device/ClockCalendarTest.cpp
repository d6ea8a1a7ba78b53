/*
 * Checks the weekday, leap year and month length rules for two-digit years, which count from 2000,
 * taking the C library's calendar as the reference.
 */
#include <core/device/ClockCalendar.h>

#include <gtest/gtest.h>

#include <ctime>

namespace qm::tests {
namespace {

TEST(ClockCalendarTest, testDayOfWeekMatchesTheGregorianCalendarFor2000To2099) {
  for (int y = 0; y < 100; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= ClockCalendar::DaysInMonth(y, m); ++d) {
        std::tm tm{};
        tm.tm_year = 100 + y;
        tm.tm_mon = m - 1;
        tm.tm_mday = d;
        tm.tm_hour = 12;
        // Fills tm_wday (0 is Sunday) from the date, read as UTC so the local zone cannot shift
        // it. tm_year counts from 1900, hence 100 + y.
        timegm(&tm);
        ASSERT_EQ(ClockCalendar::DayOfWeek(y, m, d), tm.tm_wday) << y << "." << m << "." << d;
      }
    }
  }
  EXPECT_EQ(ClockCalendar::DayOfWeek(24, 1, 1), 1);  // MO
  EXPECT_EQ(ClockCalendar::DayOfWeek(0, 1, 1), 6);   // SA
}

TEST(ClockCalendarTest, testLeapYearsAndMonthLengths) {
  EXPECT_TRUE(ClockCalendar::IsLeapYear(0));
  EXPECT_TRUE(ClockCalendar::IsLeapYear(24));
  EXPECT_FALSE(ClockCalendar::IsLeapYear(23));
  EXPECT_EQ(ClockCalendar::DaysInMonth(23, 2), 28);
  EXPECT_EQ(ClockCalendar::DaysInMonth(24, 4), 30);
  // A month outside 1 to 12 gives 30 days.
  EXPECT_EQ(ClockCalendar::DaysInMonth(24, 13), 30);
}

}  // namespace
}  // namespace qm::tests
