#ifndef QM_CORE_DEVICE_CLOCKCALENDAR_H
#define QM_CORE_DEVICE_CLOCKCALENDAR_H

namespace qm {

/**
 * @brief The calendar of the relay clock: two-digit years after 2000, months
 *        1..12, weekdays 0 (Sunday) to 6.
 */
class ClockCalendar final {
public:
  ClockCalendar() = delete;

  /// Divisible by 400, or by 4 and not by 100 (applied to the two-digit year,
  /// so 0 is a leap year, as 2000 was).
  static bool IsLeapYear(int year) noexcept;
  /// 1 + (y-1)/4 - (y-1)/100 + (y-1)/400 for y above 0, else 0.
  static int LeapDaysBefore(int year) noexcept;
  /// Days before month m (0..12) in a common year.
  static int DaysBeforeMonth(int month) noexcept;
  /// The days of a month: 31, 30 (also for a month outside 1..12), 29 or 28.
  static int DaysInMonth(int year, int month) noexcept;
  /// The weekday of a date of 2000..2099 (0 = Sunday).
  static int DayOfWeek(int year, int month, int day) noexcept;
};

}  // namespace qm

#endif
