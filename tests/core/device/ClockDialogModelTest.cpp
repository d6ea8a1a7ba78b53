/*
 * Tests the model behind the clock dialog: the zone list, the rules for typed values, and the
 * exchange with a simulated relay. ReadFromRelay brings the relay's values in, Load turns them or
 * the PC clock into dialog fields, Store puts the edited fields back into the program and
 * g_ModuleClock, and WriteToRelay sends the result. The relay tests follow that order and then
 * look at the frames the relay received.
 */
#include "RelayFixture.h"

#include <core/device/ClockCalendar.h>
#include <core/device/ClockDialogModel.h>
#include <core/device/DeviceJob.h>
#include <support/ReplyWaits.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace qm::tests {
namespace {

using namespace std::chrono_literals;

// Seconds are fixed at 0. The weekday counts from Sunday as 0, and the offset is in minutes east
// of UTC.
ClockDialogModel::PcTime Pc(int year, int month, int day, int hour, int minute, int weekday, int offsetMinutes) {
  return {{year, month, day, hour, minute, 0, weekday}, offsetMinutes};
}

// --- zone list -----------------------------------------------------------------------

TEST(ClockZoneTest, testEveryListPositionConvertsBothWaysAndMatchesItsLabel) {
  const std::vector<std::string> labels = ClockDialogModel::ZoneLabels();
  ASSERT_EQ(labels.size(), 24u);
  for (int p = 0; p < ClockDialogModel::kZoneCount; ++p) {
    int sign = -1, hours = -1;
    ClockDialogModel::ZoneOf(p, sign, hours);
    EXPECT_EQ(ClockDialogModel::ZoneIndexOf(sign, hours), p) << p;
    const std::string& label = labels[static_cast<std::size_t>(p)];
    // Twelve hours east and west share this position, so no sign is checked. std::stoi would also
    // throw on "+-12".
    if (p == 12) {
      EXPECT_EQ(label, "+-12");
      EXPECT_EQ(hours, 12);
    } else {
      // The label's number is the hours sent, its sign the direction.
      const int labelled = std::stoi(label);
      EXPECT_EQ(labelled, sign == 1 ? hours : -hours) << label;
    }
  }
  EXPECT_EQ(ClockDialogModel::ZoneIndexForOffset(60), 1);
  // East hours sit at their own number and west hours count back from 24, so -300 minutes is 5
  // hours west and 24 - 5 = 19.
  EXPECT_EQ(ClockDialogModel::ZoneIndexForOffset(-300), 19);  // "-5"
  EXPECT_EQ(ClockDialogModel::ZoneIndexForOffset(330), 6);    // +5:30 rounds to +6
  EXPECT_EQ(ClockDialogModel::ZoneIndexOf(0, 1), 23);         // west 1 hour has its position
}

// --- editing -------------------------------------------------------------------------

TEST(ClockEditingTest, testTypedValuesAreKeptInRange) {
  ClockDialogModel m;
  m.SetYear(24);
  m.SetMonth(4);
  m.SetDay(31);
  // A typed day past the month's end falls back to 1, as April has 30 days. Changing the month
  // instead pulls the day down to the new month's last one, so 31 January becomes 30 April below.
  EXPECT_EQ(m.m_nDay, 1);
  m.SetMonth(1);
  m.SetDay(31);
  m.SetMonth(4);
  EXPECT_EQ(m.m_nDay, 30);
  m.SetMonth(2);
  m.SetDay(29);
  EXPECT_EQ(m.m_nDay, 29);  // 2024 is a leap year
  m.SetDay(30);
  EXPECT_EQ(m.m_nDay, 1);
  m.SetYear(23);
  m.SetDay(29);
  EXPECT_EQ(m.m_nDay, 1);
  // Year 0 is 2000, a leap year because it divides by 400.
  m.SetYear(0);
  m.SetDay(29);
  EXPECT_EQ(m.m_nDay, 29);
  EXPECT_EQ(m.m_nWeekday, ClockCalendar::DayOfWeek(0, 2, 29));
  // Values past the top go to the lowest valid one, not the highest: hour 24 and minute 60 become
  // 0, month 13 becomes 1.
  m.SetHour(24);
  m.SetMinute(60);
  m.SetMonth(13);
  EXPECT_EQ(m.m_nHour, 0);
  EXPECT_EQ(m.m_nMinute, 0);
  EXPECT_EQ(m.m_nMonth, 1);
}

TEST(ClockEditingTest, testModesSetTheirPresetsAndOnlyOtherIsEditable) {
  CProgramBase program(kShippedCatalogue);
  ClockDialogModel m;
  m.SetProgram(&program);
  m.Load(Pc(2024, 6, 1, 10, 0, 6, 0));
  m.SelectDstMode(ClockDialogModel::kDstEurope);
  // The month fields are list positions from 0, hence the + 1 to get the calendar month.
  EXPECT_EQ(m.m_nSummerMonth + 1, 3);
  EXPECT_EQ(m.m_nWinterMonth + 1, 10);
  EXPECT_FALSE(m.m_bRulesEnabled);
  m.Store();
  EXPECT_EQ(program.m_nDstMode, 1);
  // A rule holds summer month, summer week, hour, winter month and winter week. Row 0 is the
  // EUROPE rule, row 2 the OTHER one.
  EXPECT_EQ(program.m_anDstRules[0], (std::array<int, 5>{3, 0, 1, 10, 0}));  // EUROPE rule untouched
  m.SelectDstMode(ClockDialogModel::kDstOther);
  EXPECT_TRUE(m.m_bRulesEnabled);
  m.m_nSummerMonth = 3;
  m.m_nSummerHour = 4;
  m.Store();
  // Month and hour positions are stored plus one: position 3 becomes month 4 and hour position 4
  // becomes 5. The weeks are stored as they are.
  EXPECT_EQ(program.m_anDstRules[2], (std::array<int, 5>{4, 0, 5, 1, 0}));
  // While monitoring runs, even the OTHER rule, editable a moment ago, is locked together with the
  // mode choice.
  program.m_bMonitoring = 1;
  m.Load(Pc(2024, 6, 1, 10, 0, 6, 0));
  EXPECT_FALSE(m.m_bRulesEnabled);
  EXPECT_FALSE(m.m_bModeEnabled);
}

TEST(ClockEditingTest, testUnlinkedOpensOnThePcClockAndOkSendsNothing) {
  CProgramBase program(kShippedCatalogue);
  ClockDialogModel m;
  m.SetProgram(&program);
  program.m_nUtcSign = 0;
  program.m_nUtcHours = 1;
  m.Load(Pc(2031, 12, 24, 18, 5, 3, 0));
  EXPECT_FALSE(m.m_bTimeEditable);
  EXPECT_EQ(m.m_nYear, 31);
  EXPECT_EQ(m.m_nDay, 24);
  EXPECT_EQ(m.m_nZone, 23);  // from the program: west 1 hour
  // Unlike Load, this takes the zone from the PC as well: 120 minutes east is position 2, which
  // Store turns into sign 1 and 2 hours.
  m.TakePcClock(Pc(2031, 12, 24, 18, 5, 3, 120));
  EXPECT_EQ(m.m_nZone, 2);
  m.Store();
  EXPECT_EQ(g_ModuleClock.nYear, 31);
  EXPECT_EQ(g_ModuleClock.nHour, 18);
  EXPECT_EQ(program.m_nUtcSign, 1);
  EXPECT_EQ(program.m_nUtcHours, 2);
  EXPECT_TRUE(m.WriteToRelay().bOk);
}

// --- against the relay ---------------------------------------------------------------

class ClockRelayTest : public ::testing::TestWithParam<PeerKind>, public RelayFixture {
protected:
  ClockRelayTest() : RelayFixture(GetParam()) { model.SetProgram(&program); }
  ClockDialogModel model;
};

TEST_P(ClockRelayTest, testOpeningReadsClockRuleAndZoneAndOkWritesThemBack) {
  // The order is year, month, day, weekday, hour, minute, second: Friday 15 March 2024, 13:45:30.
  relay.Update([](RelayState& s) { s.clock = {24, 3, 15, 5, 13, 45, 30}; });
  // SRN: the OTHER rule at bytes 25..32: summer month 04, week 2, winter month 09, week 1, hour 03.
  Answer("SRN", 95, "SRN" + std::string(17, '0') + "04" + "2" + "09" + "1" + "03");
  Answer("SRR", 307, "SRR0051");  // west, 5 hours, enabled
  ASSERT_TRUE(model.ReadFromRelay());
  // The PC time differs from the relay's clock on purpose, so hour 13 and month 3 below can only
  // have come from the relay.
  model.Load(Pc(2000, 1, 1, 0, 0, 6, 0));
  EXPECT_TRUE(model.m_bTimeEditable);
  EXPECT_TRUE(model.m_bZoneEnabled);
  EXPECT_EQ(model.m_nHour, 13);
  EXPECT_EQ(model.m_nMonth, 3);
  EXPECT_EQ(program.m_anDstRules[2], (std::array<int, 5>{4, 2, 3, 9, 1}));
  EXPECT_EQ(model.m_nZone, 19);  // "-5"
  EXPECT_EQ(model.m_nUtcEnable, 1);
  for (const std::string& f : Frames("SR")) EXPECT_EQ(Station(f), "07");

  model.SetHour(9);
  model.m_nZone = 3;  // "+3"
  model.Store();
  DeviceJob job;
  ASSERT_TRUE(job.Start([&](DeviceJob& j) { return model.WriteToRelay(&j, 10).bOk ? 1 : 0; }));
  job.Wait();
  EXPECT_EQ(job.Result(), 1);
  EXPECT_EQ(relay.State().clock.nHour, 9);
  // Only the hour was edited; the minute read from the relay goes back unchanged.
  EXPECT_EQ(relay.State().clock.nMinute, 45);
  ASSERT_EQ(Frames("SWR").size(), 1u);
  EXPECT_EQ(Body(Frames("SWR")[0]), "SWR1031");  // east, 03 hours, enabled
  EXPECT_EQ(Station(Frames("SWR")[0]), "07");
  // Opening took the first three commands, so index 3 is the first one sent by OK: the clock goes
  // out before the zone.
  EXPECT_EQ(relay.Commands()[3].substr(0, 6), "BWR010");
}

TEST_P(ClockRelayTest, testPreviousGenerationSkipsTheZoneAndAFailedZoneReadIsReported) {
  program.m_nGeneration = 1;
  ASSERT_TRUE(model.ReadFromRelay());
  model.Load(Pc(2000, 1, 1, 0, 0, 6, 0));
  EXPECT_FALSE(model.m_bZoneEnabled);
  model.Store();
  EXPECT_TRUE(model.WriteToRelay(nullptr, 0).bOk);
  EXPECT_EQ(relay.CountOf("SRR"), 0);
  EXPECT_EQ(relay.CountOf("SWR"), 0);
  EXPECT_EQ(relay.CountOf("BWR"), 1);

  // Back to the generation that has a zone, so SRR is asked again. Its lost answer fails the whole
  // read.
  program.m_nGeneration = 0;
  relay.Inject({RelayFault::kDrop, "SRR", 0, -1});
  const SilentReplyWait wait(program.m_port);
  EXPECT_FALSE(model.ReadFromRelay());  // "link error!"
}

TEST_P(ClockRelayTest, testTheWaitBeforeTheZoneCanBeCancelled) {
  model.Load(Pc(2000, 1, 1, 0, 0, 6, 0));
  model.Store();
  DeviceJob job;
  const auto start = std::chrono::steady_clock::now();
  // Leaves the pause before the zone at its default, so there is time to cancel within it.
  ASSERT_TRUE(job.Start([&](DeviceJob& j) { return model.WriteToRelay(&j).bOk ? 1 : 0; }));
  while (relay.CountOf("BWR") == 0 && std::chrono::steady_clock::now() - start < 5s) std::this_thread::sleep_for(5ms);
  // The relay has seen the clock command by now, so the cancel lands after the clock and before
  // the zone.
  job.Cancel();
  job.Wait();
  // The job reports failure although the clock was already sent; a cancelled write is not undone.
  EXPECT_EQ(job.Result(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1900ms);
  EXPECT_EQ(relay.CountOf("SWR"), 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, ClockRelayTest, ::testing::Values(PeerKind::kPty, PeerKind::kTcp), KindName);

}  // namespace
}  // namespace qm::tests
