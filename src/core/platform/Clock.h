#ifndef QM_CORE_PLATFORM_CLOCK_H
#define QM_CORE_PLATFORM_CLOCK_H

#include <cstdint>

namespace qm {

/// A reading of the local calendar clock.
struct LocalDateTime {
  int year = 2000;  ///< four digits
  int month = 1;    ///< 1..12
  int day = 1;      ///< 1..31
  int hour = 0;     ///< 0..23
  int minute = 0;
  int second = 0;
  int weekday = 6;  ///< 0 = Sunday .. 6 = Saturday

  bool operator==(const LocalDateTime&) const = default;
};

/**
 * @brief Where time comes from for code that must not read the system clock
 *        itself (simulators, panels), so that tests can set it.
 *
 * The calendar reading is the wall clock in local time; the monotonic reading
 * only ever grows and measures intervals.
 */
class Clock {
public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual ~Clock() = default;

  /// The local date and time now.
  virtual LocalDateTime LocalNow() const = 0;
  /// A monotonic time in microseconds from an arbitrary start.
  virtual std::int64_t MonotonicMicros() const = 0;
};

}  // namespace qm

#endif
