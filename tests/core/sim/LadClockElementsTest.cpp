#include "LadSimFixture.h"

#include <core/sim/LadClockElements.h>

#include <array>
#include <cstdint>

namespace qm::tests {

namespace {

using Record = std::array<std::uint8_t, 10>;

/// A clock record: bytes 2..8 as the layouts count them (byte 1 the number).
Record ClockRecord(std::uint8_t mode, std::array<std::uint8_t, 6> data) {
  Record r{0x81, static_cast<std::uint8_t>(mode << 4)};
  std::copy(data.begin(), data.end(), r.begin() + 2);
  return r;
}

LocalDateTime At(int weekday, int hour, int minute, int second = 0) {
  return {2024, 6, 21, hour, minute, second, weekday};
}

LocalDateTime OnDate(int year, int month, int day) { return {year, month, day, 12, 0, 0, 3}; }

enum Day { Sun, Mon, Tue, Wed, Thu, Fri, Sat };

}  // namespace

TEST(LadClockElementsTest, DailyWindowAcrossMidnightEndsTheMorningAfterTheLastDay) {
  // Monday to Friday, 22:00 to 06:00.
  const Record r = ClockRecord(1, {Mon, 0x05, 0x22, 0x00, 0x06, 0x00});
  struct Case {
    LocalDateTime now;
    bool on;
  };
  // clang-format off
  const Case cases[] = {
      {At(Fri, 23, 0), true},  {At(Sat, 5, 59), true},  {At(Sat, 6, 0), false}, {At(Sat, 22, 0), false},
      {At(Sun, 23, 0), false}, {At(Mon, 21, 59), false}, {At(Mon, 22, 0), true}, {At(Wed, 3, 0), true},
      {At(Wed, 12, 0), false},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(LadClockElements::DailyWindow(r, c.now), c.on)
        << c.now.weekday << ' ' << c.now.hour << ':' << c.now.minute;
  }
}

TEST(LadClockElementsTest, DailyWindowWithEqualDaysRunsEveryDay) {
  const Record r = ClockRecord(1, {Wed, 0x03, 0x08, 0x00, 0x17, 0x30});
  for (int day = Sun; day <= Sat; ++day) {
    EXPECT_TRUE(LadClockElements::DailyWindow(r, At(day, 8, 0)));
    EXPECT_FALSE(LadClockElements::DailyWindow(r, At(day, 17, 30)));
  }
  EXPECT_FALSE(LadClockElements::DailyWindow(ClockRecord(1, {Mon, 0x05, 0x08, 0x00, 0x08, 0x00}), At(Tue, 8, 0)));
}

TEST(LadClockElementsTest, WeeklyIntervalAcrossTheWeeksEnd) {
  // Friday 18:00 to Monday 08:00.
  const Record r = ClockRecord(2, {Fri, 0x01, 0x18, 0x00, 0x08, 0x00});
  struct Case {
    LocalDateTime now;
    bool on;
  };
  // clang-format off
  const Case cases[] = {
      {At(Fri, 17, 59), false}, {At(Fri, 18, 0), true}, {At(Sat, 12, 0), true}, {At(Sun, 0, 0), true},
      {At(Mon, 7, 59), true},   {At(Mon, 8, 0), false}, {At(Wed, 12, 0), false},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(LadClockElements::WeeklyInterval(r, c.now), c.on) << c.now.weekday;
  // Within one day, an interval whose end lies before its start is OFF only between them.
  const Record sameDay = ClockRecord(2, {Tue, 0x02, 0x20, 0x00, 0x06, 0x00});
  EXPECT_TRUE(LadClockElements::WeeklyInterval(sameDay, At(Tue, 21, 0)));
  EXPECT_FALSE(LadClockElements::WeeklyInterval(sameDay, At(Tue, 12, 0)));
  EXPECT_TRUE(LadClockElements::WeeklyInterval(sameDay, At(Thu, 12, 0)));
}

TEST(LadClockElementsTest, DateIntervalsOverTheNewYear) {
  // Every year, 1 December to 1 February: only the December part is ON.
  const Record everyYear = ClockRecord(3, {0x00, 0x00, 0x12, 0x01, 0x02, 0x01});
  EXPECT_FALSE(LadClockElements::DateInterval(everyYear, OnDate(2024, 11, 30)));
  EXPECT_TRUE(LadClockElements::DateInterval(everyYear, OnDate(2024, 12, 1)));
  EXPECT_TRUE(LadClockElements::DateInterval(everyYear, OnDate(2024, 12, 31)));
  EXPECT_FALSE(LadClockElements::DateInterval(everyYear, OnDate(2025, 1, 15)));
  // 2024-12-01 to 2025-02-01.
  const Record dated = ClockRecord(3, {0x24, 0x25, 0x12, 0x01, 0x02, 0x01});
  EXPECT_TRUE(LadClockElements::DateInterval(dated, OnDate(2025, 1, 15)));
  EXPECT_FALSE(LadClockElements::DateInterval(dated, OnDate(2025, 2, 1)));
  EXPECT_FALSE(LadClockElements::DateInterval(dated, OnDate(2024, 11, 30)));
}

TEST(LadClockElementsTest, WeeklyPulseLastsOneSecond) {
  // The second in byte 8, as the element page stores it; byte 7 holds what an
  // earlier mode left there.
  const Record r = ClockRecord(4, {0x00, Thu, 0x14, 0x30, 0x17, 0x15});
  EXPECT_TRUE(LadClockElements::WeeklyPulse(r, At(Thu, 14, 30, 15)));
  EXPECT_FALSE(LadClockElements::WeeklyPulse(r, At(Thu, 14, 30, 16)));
  EXPECT_FALSE(LadClockElements::WeeklyPulse(r, At(Fri, 14, 30, 15)));
}

TEST(LadClockElementsTest, SunriseAndSunsetAtAPlace) {
  // 120 degrees east, 31 degrees north, on 21 June; no offset.
  const Record east = ClockRecord(5, {0x10, 0x20, 0x01, 0x01, 0x31, 0x00});
  const auto sun = LadClockElements::SunriseSunset(east, OnDate(2024, 6, 21), false);
  EXPECT_GE(sun.sunrise, 440);
  EXPECT_LE(sun.sunrise, 510);
  EXPECT_GE(sun.sunset, 1850);
  EXPECT_LE(sun.sunset, 1920);
  // An offset of 30 minutes (sign nibble set) moves both later.
  const Record later = ClockRecord(5, {0x10, 0x20, 0x01, 0x01, 0x31, 0x30});
  const auto moved = LadClockElements::SunriseSunset(later, OnDate(2024, 6, 21), false);
  const auto minutes = [](int hhmm) { return hhmm / 100 * 60 + hhmm % 100; };
  EXPECT_EQ(minutes(moved.sunrise) - minutes(sun.sunrise), 30);
  EXPECT_EQ(minutes(moved.sunset) - minutes(sun.sunset), 30);
  // Summer time moves both an hour later.
  const auto summer = LadClockElements::SunriseSunset(east, OnDate(2024, 6, 21), true);
  EXPECT_EQ(minutes(summer.sunrise) - minutes(sun.sunrise), 60);
}

TEST(LadClockElementsTest, WestOfGreenwichTheZoneIsOneLessThanTheLongitudes) {
  // West of Greenwich the relays take the zone 1 - z, z the zone of the
  // unsigned longitude (120 degrees west is -7, not -8): the FBD clock block
  // does the same, so one place has one sunrise in both. Times worked out by
  // hand from the steps of the computation.
  struct Case {
    const char* place;
    std::array<std::uint8_t, 6> bytes;
    int month, day;
    int sunrise, sunset;
  };
  // clang-format off
  const Case cases[] = {
      {"120 W, equator",          {0x11, 0x20, 0x01, 0x01, 0x00, 0x00}, 3, 21, 707, 1907},
      {"75 W, 40 N",              {0x11, 0x75, 0x00, 0x01, 0x40, 0x00}, 4, 15, 618, 1919},
      {"3 W (zone 0 gives 1)",    {0x11, 0x03, 0x00, 0x01, 0x51, 0x00}, 6, 21, 455, 2114},
      {"8 W, 34 S, 20 min early", {0x01, 0x08, 0x00, 0x00, 0x34, 0x20}, 12, 10, 507, 1918},
      {"75 E, 40 N",              {0x10, 0x75, 0x00, 0x01, 0x40, 0x00}, 4, 15, 518, 1819},
  };
  // clang-format on
  for (const Case& c : cases) {
    const auto sun = LadClockElements::SunriseSunset(ClockRecord(5, c.bytes), OnDate(2024, c.month, c.day), false);
    EXPECT_EQ(sun.sunrise, c.sunrise) << c.place;
    EXPECT_EQ(sun.sunset, c.sunset) << c.place;
  }
}

TEST(LadClockElementsTest, PolarDaysAndNightsHaveNoSunriseToCompute) {
  // 120 degrees east, 80 degrees north: the sun never sets in June and never
  // rises in December.
  const Record north = ClockRecord(5, {0x10, 0x20, 0x01, 0x01, 0x80, 0x00});
  const auto summer = LadClockElements::SunriseSunset(north, OnDate(2024, 6, 21), false);
  EXPECT_LE(summer.sunrise, 0);
  EXPECT_GE(summer.sunset, 2330);
  const auto winter = LadClockElements::SunriseSunset(north, OnDate(2024, 12, 21), false);
  EXPECT_EQ(winter.sunrise, winter.sunset);
}

TEST(LadClockElementsTest, SummerTimeRuleUsesTheRulesSundays) {
  const std::array<int, 5> europe = {3, 0, 1, 10, 0};
  // 2024: the last Sundays are 31 March and 27 October.
  EXPECT_FALSE(LadClockElements::InSummerTime(europe, {2024, 3, 30, 12, 0, 0, Sat}));
  EXPECT_TRUE(LadClockElements::InSummerTime(europe, {2024, 3, 31, 2, 0, 0, Sun}));
  EXPECT_TRUE(LadClockElements::InSummerTime(europe, {2024, 7, 1, 0, 0, 0, Mon}));
  EXPECT_FALSE(LadClockElements::InSummerTime(europe, {2024, 10, 28, 12, 0, 0, Mon}));
  const std::array<int, 5> usa = {3, 2, 2, 11, 1};
  // 2024: 10 March to 3 November.
  EXPECT_FALSE(LadClockElements::InSummerTime(usa, {2024, 3, 9, 12, 0, 0, Sat}));
  EXPECT_TRUE(LadClockElements::InSummerTime(usa, {2024, 3, 10, 3, 0, 0, Sun}));
  EXPECT_FALSE(LadClockElements::InSummerTime(usa, {2024, 11, 3, 3, 0, 0, Sun}));
}

class LadClockElementsScanTest : public ::testing::Test, public LadSimFixture {};

TEST_F(LadClockElementsScanTest, ElementFollowsTheInjectedClockAndItsInput) {
  SetBytes(prog->m_rtcParams, 1, 2, {0x10, Mon, 0x05, 0x22, 0x00, 0x06, 0x00});
  SetBytes(prog->m_rtcParams, 2, 2, {0x50, 0x10, 0x20, 0x01, 0x01, 0x31, 0x00});
  Rung(0, "I01", "R01");
  Rung(1, "I01", "R02");
  Start();
  clock.now = {2024, 6, 21, 23, 0, 0, Fri};
  Scan();
  EXPECT_EQ(S().anR[0], 0) << "input OFF";
  I(1) = 1;
  Scan();
  EXPECT_EQ(S().anR[0], 1);
  EXPECT_EQ(S().anR[1], 0) << "night";
  EXPECT_GT(DR(0xCE), 400);
  EXPECT_GT(DR(0xCF), DR(0xCE));
  clock.now = {2024, 6, 22, 12, 0, 0, Sat};
  Scan();
  EXPECT_EQ(S().anR[0], 0);
  EXPECT_EQ(S().anR[1], 1) << "day";
}

TEST_F(LadClockElementsScanTest, SunriseWestOfGreenwichSwitchesAtTheFbdBlocksTimes) {
  // 120 degrees west on the equator, 21 March: the FBD clock block's sun is
  // not up at 06:40 and is at 07:20 (zone -7); the ladder element agrees.
  SetBytes(prog->m_rtcParams, 1, 2, {0x50, 0x11, 0x20, 0x01, 0x01, 0x00, 0x00});
  Rung(0, "I01", "R01");
  Start();
  I(1) = 1;
  clock.now = {2024, 3, 21, 6, 40, 0, Thu};
  Scan();
  EXPECT_EQ(S().anR[0], 0);
  EXPECT_EQ(DR(0xCE), 707);
  clock.now = {2024, 3, 21, 7, 20, 0, Thu};
  Scan();
  EXPECT_EQ(S().anR[0], 1);
}

}  // namespace qm::tests
