#ifndef QM_CORE_SIM_LADCLOCKELEMENTS_H
#define QM_CORE_SIM_LADCLOCKELEMENTS_H

#include <core/platform/Clock.h>
#include <core/sim/LadSimContext.h>
#include <core/sim/SimRecord.h>

#include <span>

namespace qm {

/**
 * @brief The clock elements R01..R1F: daily and weekly windows, date
 *        intervals, a weekly one-second pulse and the span from sunrise to
 *        sunset.
 *
 * The clock is the relay's while the program is linked, else the calendar
 * reading the scan took from the injected clock. Times of day are compared
 * as hours x 100 + minutes (sunrise and sunset, which mode 5 also stores in
 * DRCE and DRCF) or in minutes.
 */
class LadClockElements final {
public:
  static constexpr int kCount = 31;

  /// Sunrise and sunset of one day as hours x 100 + minutes.
  struct SunTimes {
    int sunrise = 0;
    int sunset = 0;
  };

  explicit LadClockElements(LadSimContext& cx) noexcept : m_cx(cx) {}

  /// New state of element index (0-based); 0 outside the elements.
  int Evaluate(int index) noexcept;

  // Static Methods: the modes on a given clock reading (record bytes counted
  // from the number byte, byte 2 the mode)
  static bool DailyWindow(std::span<const std::uint8_t> record, const LocalDateTime& now) noexcept;
  static bool WeeklyInterval(std::span<const std::uint8_t> record, const LocalDateTime& now) noexcept;
  static bool DateInterval(std::span<const std::uint8_t> record, const LocalDateTime& now) noexcept;
  static bool WeeklyPulse(std::span<const std::uint8_t> record, const LocalDateTime& now) noexcept;
  /// A place on the earth as the clock blocks and elements keep it.
  struct SunPlace {
    bool west = false;      ///< the longitude lies west of Greenwich
    int longitude = 0;      ///< degrees 0..180
    double latitude = 0;    ///< degrees, south negative
    int offsetMinutes = 0;  ///< added to both times
  };
  /// Sunrise and sunset on the date at the place: the zone is the longitude's,
  /// west of Greenwich 1 - z where z is the zone of the unsigned longitude (120
  /// degrees west is zone -7, as the relays count it), one hour more in summer
  /// time. Where the sun does not rise or set the day is 24 or 0 hours long.
  static SunTimes SunTimesAt(const SunPlace& place, int month, int day, bool daylightSaving) noexcept;
  /// Sunrise and sunset at the record's place; daylightSaving adds the hour.
  static SunTimes SunriseSunset(std::span<const std::uint8_t> record, const LocalDateTime& now,
                                bool daylightSaving) noexcept;
  /// Whether a summer-time rule (month, week of the month with 0 the last,
  /// hour, end month, end week) puts the date into summer time.
  static bool InSummerTime(const std::array<int, 5>& rule, const LocalDateTime& now) noexcept;

private:
  LocalDateTime ClockNow() const noexcept;

  LadSimContext& m_cx;
};

}  // namespace qm

#endif
