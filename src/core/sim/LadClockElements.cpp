#include "LadClockElements.h"

#include "LadSimRecords.h"
#include "SimRegisters.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CLADProgram.h>
#include <core/model/ViewDigits.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace qm {

namespace {

constexpr int kModeByte = 2;
constexpr int kMinutesPerDay = 1440;
constexpr int kDaysPerWeek = 7;
constexpr double kPi = 3.141592654;

int Bcd(std::span<const std::uint8_t> record, int k) noexcept { return BcdToDecimal(RecByte(record, k)); }

/// The weekday a record names at byte k, 0 = Sunday as the clock counts: the
/// element page and the panel store Sunday as 7.
int WeekdayAt(std::span<const std::uint8_t> record, int k) noexcept { return Bcd(record, k) % kDaysPerWeek; }

/// Minutes of the day of a time given as BCD hours and minutes at byte k.
int MinutesAt(std::span<const std::uint8_t> record, int k) noexcept {
  return Bcd(record, k) * 60 + Bcd(record, k + 1);
}

int DayOfWeek(int year, int month, int day) noexcept {
  static constexpr int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) --year;
  const int w = (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
  return w < 0 ? w + 7 : w;
}

int DaysInMonth(int year, int month) noexcept {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

/// The day of the week-th Sunday of a month; week 0 (or one past the month)
/// is the last Sunday.
int NthSunday(int year, int month, int week) noexcept {
  const int firstSunday = 1 + (7 - DayOfWeek(year, month, 1)) % 7;
  const int last = DaysInMonth(year, month);
  const int lastSunday = firstSunday + (last - firstSunday) / 7 * 7;
  if (week <= 0) return lastSunday;
  return std::min(firstSunday + 7 * (week - 1), lastSunday);
}

int Packed(int month, int day, int hour) noexcept { return month * 65536 + day * 256 + hour; }

/// A time in hours as hours x 100 + minutes, moved by an offset in minutes.
int HoursToClock(double hours, int offsetMinutes) noexcept {
  const int h = static_cast<int>(hours);
  const int m = static_cast<int>((hours - h + offsetMinutes / 60.0) * 60.0 + 0.5);
  // Minutes past 59 or below 0 carry into the hours, however far they go.
  const int total = h * 60 + m;
  const int wholeHours = total >= 0 ? total / 60 : -((-total + 59) / 60);
  return wholeHours * 100 + (total - wholeHours * 60);
}

}  // namespace

LocalDateTime LadClockElements::ClockNow() const noexcept {
  if (m_cx.program.m_bLinked == 0) return m_cx.now;
  const ModuleClock& relay = g_ModuleClock;
  return {2000 + relay.nYear, relay.nMonth, relay.nDay, relay.nHour, relay.nMinute, relay.nSecond, relay.nWeekday};
}

int LadClockElements::Evaluate(int index) noexcept {
  if (index < 0 || index >= kCount) return 0;
  if (m_cx.image.rtc[static_cast<std::size_t>(index)].in.now == 0) return 0;
  const auto record = m_cx.program.m_rtcParams.Record(index + 1);
  const LocalDateTime now = ClockNow();
  switch (HighNibble(RecByte(record, kModeByte))) {
    case 0: return 1;
    case 1: return DailyWindow(record, now) ? 1 : 0;
    case 2: return WeeklyInterval(record, now) ? 1 : 0;
    case 3: return DateInterval(record, now) ? 1 : 0;
    case 4: return WeeklyPulse(record, now) ? 1 : 0;
    case 5: {
      const int rule = m_cx.program.m_nDstMode;
      const bool summer = rule >= 1 && rule <= static_cast<int>(m_cx.program.m_anDstRules.size()) &&
                          InSummerTime(m_cx.program.m_anDstRules[static_cast<std::size_t>(rule - 1)], now);
      const SunTimes sun = SunriseSunset(record, now, summer);
      SimRegister::Set(m_cx.program, SimRegister::kSunrise, sun.sunrise);
      SimRegister::Set(m_cx.program, SimRegister::kSunset, sun.sunset);
      const int clock = now.hour * 100 + now.minute;
      return sun.sunrise <= clock && clock < sun.sunset ? 1 : 0;
    }
    default: return 0;
  }
}

bool LadClockElements::DailyWindow(std::span<const std::uint8_t> record, const LocalDateTime& now) noexcept {
  const int d1 = WeekdayAt(record, 3);
  const int d2 = WeekdayAt(record, 4);
  const int on = MinutesAt(record, 5);
  const int off = MinutesAt(record, 7);
  const int t = now.hour * 60 + now.minute;
  const int w = now.weekday;
  if (on == off) return false;
  if (on < off) {
    if (t < on || t >= off) return false;
    if (d1 == d2) return true;
    return d1 < d2 ? d1 <= w && w <= d2 : w >= d1 || w <= d2;
  }
  // Across midnight: the night that starts on the last day ends the next morning.
  const bool night = t >= on || t < off;
  if (d1 >= d2) return night;
  if (w >= d1 && w <= d2) return night;
  return w == (d2 + 1) % 7 && t < off;
}

bool LadClockElements::WeeklyInterval(std::span<const std::uint8_t> record, const LocalDateTime& now) noexcept {
  const int d1 = WeekdayAt(record, 3);
  const int d2 = WeekdayAt(record, 4);
  const int on = MinutesAt(record, 5);
  const int off = MinutesAt(record, 7);
  const int t = now.hour * 60 + now.minute;
  const int week = now.weekday * kMinutesPerDay + t;
  const int start = d1 * kMinutesPerDay + on;
  const int end = d2 * kMinutesPerDay + off;
  if (d1 < d2) return start <= week && week < end;
  if (d1 > d2) return !(week < start && week >= end);
  if (off < on) return !(now.weekday == d1 && off <= t && t < on);
  return now.weekday == d1 && on <= t && t < off;
}

bool LadClockElements::DateInterval(std::span<const std::uint8_t> record, const LocalDateTime& now) noexcept {
  const int startYear = Bcd(record, 3);
  const int endYear = Bcd(record, 4);
  const int startDay = Bcd(record, 5) * 100 + Bcd(record, 6);
  const int endDay = Bcd(record, 7) * 100 + Bcd(record, 8);
  const int today = now.month * 100 + now.day;
  if (startYear == 0 && endYear == 0) {
    // Every year: a period over the new year is ON only from its start to the
    // year's end.
    if (startDay < endDay) return startDay <= today && today < endDay;
    return startDay > endDay && today >= startDay;
  }
  const int s = startYear * 10000 + startDay;
  const int e = endYear * 10000 + endDay;
  const int n = now.year % 100 * 10000 + today;
  if (s < e) return s <= n && n < e;
  if (s == e) return false;
  return n < e || n >= s;
}

bool LadClockElements::WeeklyPulse(std::span<const std::uint8_t> record, const LocalDateTime& now) noexcept {
  // The second is byte 8, where the page and the panel put it; byte 7 is unused.
  return now.weekday == WeekdayAt(record, 4) && now.hour == Bcd(record, 5) && now.minute == Bcd(record, 6) &&
         now.second == Bcd(record, 8);
}

bool LadClockElements::InSummerTime(const std::array<int, 5>& rule, const LocalDateTime& now) noexcept {
  const auto validMonth = [](int m) { return m >= 1 && m <= 12; };
  if (!validMonth(rule[0]) || !validMonth(rule[3]) || !validMonth(now.month)) return false;
  const int start = Packed(rule[0], NthSunday(now.year, rule[0], rule[1]), rule[2]);
  const int end = Packed(rule[3], NthSunday(now.year, rule[3], rule[4]), rule[2]);
  const int today = Packed(now.month, now.day, now.hour);
  if (start < end) return start <= today && today < end;
  if (start > end) return today >= start || today < end;
  return false;
}

LadClockElements::SunTimes LadClockElements::SunriseSunset(std::span<const std::uint8_t> record,
                                                            const LocalDateTime& now,
                                                            bool daylightSaving) noexcept {
  const std::uint8_t signs = RecByte(record, 3);
  SunPlace place;
  place.west = LowNibble(signs) == 1;
  place.longitude = Bcd(record, 5) * 100 + Bcd(record, 4);
  place.latitude = RecByte(record, 6) == 0 ? -Bcd(record, 7) : Bcd(record, 7);
  place.offsetMinutes = HighNibble(signs) == 0 ? -Bcd(record, 8) : Bcd(record, 8);
  return SunTimesAt(place, now.month, now.day, daylightSaving);
}

LadClockElements::SunTimes LadClockElements::SunTimesAt(const SunPlace& place, int month, int day,
                                                        bool daylightSaving) noexcept {
  const int degrees = place.longitude;
  const double longitude = place.west ? -degrees : degrees;
  const double latitude = place.latitude;
  const int offset = place.offsetMinutes;

  // The relays take 1 - z west of Greenwich, not -z; both simulators follow
  // them so that one place gives one sunrise.
  int zone = degrees / 15 + (degrees % 15 > 7 ? 1 : 0);
  if (place.west) zone = 1 - zone;
  if (daylightSaving) ++zone;

  const int d = (month - 1) * 30 + day;
  const int dm = d < 80 ? d + 285 : d - 80;
  const double k = -std::tan(-23.4393 * std::cos((d + 9) * 6.283185308 / 365) * kPi / 180);
  // Beyond the polar circles the sun stays up (or down) all day.
  const double cosHalfDay = std::clamp(std::tan(latitude * kPi / 180) * k, -1.0, 1.0);
  const double dayLength = std::acos(cosHalfDay) * 180 / kPi * 24 / 180;
  const double noon = (zone * 15 - longitude) / 15 + 12;
  const double correctedNoon =
      noon - (std::sin(dm * 0.174 - 1.796) * 0.033 + std::sin(dm * 0.0349) * 0.043) * 229.2 / 60;
  return {HoursToClock(correctedNoon - dayLength / 2, offset), HoursToClock(correctedNoon + dayLength / 2, offset)};
}

}  // namespace qm
