// The FBD simulator over hand ticks and an injected clock: timers, counters,
// PWM, the clock block and the scan with its rules.

#include "FbdSimFixture.h"

#include <core/model/CCounter.h>
#include <core/model/CHSInput.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/sim/LadClockElements.h>

#include <vector>

namespace qm::tests {
namespace {

class FbdSimRunTest : public FbdSimFixture {
protected:
  /// I01 drives input 1 of the block; the block feeds M01.
  template <class T>
  T& Driven(const std::string& name = "B001") {
    AddType(2, "I01");
    T& block = Add<T>(name);
    Wire("I01", name, 1);
    AddType(8, "M01");
    Wire(name, "M01", 1);
    return block;
  }
  void SetInput(const std::string& name, int state) { program.BlockNamed(name)->m_nState = state; }
  /// Drives I01 and X01 by the steps and collects the block's value after
  /// each scan; a time-base tick follows each scan when asked.
  std::vector<int> Outputs(const std::vector<std::pair<int, int>>& steps, bool tick) {
    std::vector<int> out;
    for (const auto& [i01, x01] : steps) {
      SetInput("I01", i01);
      SetInput("X01", x01);
      Scan();
      out.push_back(State("B001"));
      if (tick) Sim().TimerTick();
    }
    return out;
  }
};

TEST_F(FbdSimRunTest, testOnDelayTwoSeconds) {
  CTimer& t = Driven<CTimer>();
  t.m_nTimeBase = 1;
  t.m_fPreset = 2.0f;
  Run();
  SetInput("I01", 1);
  std::vector<int> out;
  for (int i = 0; i < 7; ++i) {
    Scan();
    out.push_back(State("B001"));
    Sim().TimerTick();
  }
  EXPECT_EQ(out, (std::vector<int>{0, 0, 0, 0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(t.m_fCurValue, 2.0f);
  SetInput("I01", 0);
  Scan();
  EXPECT_EQ(State("B001"), 0);
  EXPECT_EQ(t.m_nTicks, 0);
}

TEST_F(FbdSimRunTest, testMinutesTimeBase) {
  EXPECT_EQ(FbdSimulator::TicksToUnits(59, 3), 0.0f);
  EXPECT_EQ(FbdSimulator::TicksToUnits(599, 3), 0.0f);
  EXPECT_EQ(FbdSimulator::TicksToUnits(600, 3), 1.0f);
  EXPECT_FLOAT_EQ(FbdSimulator::TicksToUnits(25, 1), 2.5f);
  CTimer& t = Driven<CTimer>();
  t.m_nTimeBase = 3;
  t.m_fPreset = 1;
  Run();
  SetInput("I01", 1);
  Scan();
  t.m_nTicks = 596;
  Scan();
  EXPECT_EQ(State("B001"), 0);
  Sim().TimerTick();
  Scan();
  EXPECT_EQ(State("B001"), 1);
}

TEST_F(FbdSimRunTest, testRetentiveOnDelay) {
  CTimer& t = Driven<CTimer>();
  t.m_nMode = 1;
  t.m_nTimeBase = 1;
  t.m_fPreset = 2.0f;
  AddType(6, "X01");
  Wire("X01", "B001", 2);
  Run();
  SetInput("I01", 1);
  ScanAndTick(3);
  EXPECT_EQ(t.m_nTicks, 12);
  SetInput("I01", 0);
  ScanAndTick(2);
  EXPECT_EQ(t.m_nTicks, 12);  // kept while the trigger is off
  SetInput("I01", 1);
  ScanAndTick(2);
  Scan();
  EXPECT_EQ(State("B001"), 1);
  SetInput("X01", 1);
  Scan();
  EXPECT_EQ(State("B001"), 0);
  EXPECT_EQ(t.m_nTicks, 0);
}

TEST_F(FbdSimRunTest, testFlashTakesHalfSecondPhases) {
  CTimer& t = Driven<CTimer>();
  t.m_nMode = 6;
  t.m_nTimeBase = t.m_nTimeBase2 = 1;
  t.m_fPreset = 0.1f;
  t.m_fPreset2 = 0.2f;
  Run();
  SetInput("I01", 1);
  std::vector<int> out;
  for (int i = 0; i < 8; ++i) {
    Scan();
    out.push_back(State("B001"));
    Sim().TimerTick();
  }
  EXPECT_EQ(out, (std::vector<int>{1, 1, 0, 0, 0, 1, 0, 0}));
}

struct TimerModeCase {
  const char* name;
  int mode;
  std::vector<std::pair<int, int>> steps;  ///< trigger I01, second input X01
  std::vector<int> expected;
};

class FbdSimTimerModeTest : public FbdSimRunTest, public ::testing::WithParamInterface<TimerModeCase> {};

TEST_P(FbdSimTimerModeTest, testOutputOverTicks) {
  const TimerModeCase& c = GetParam();
  CTimer& t = Driven<CTimer>();
  t.m_nMode = c.mode;
  t.m_nTimeBase = 1;
  t.m_fPreset = c.mode <= 3 ? 1.0f : 0.8f;
  AddType(6, "X01");
  // Input 2 of the flash mode 1 is its preset, not a second trigger.
  if (c.mode != 4) Wire("X01", "B001", 2);
  Run();
  EXPECT_EQ(Outputs(c.steps, true), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(OffDelayAndFlash, FbdSimTimerModeTest, ::testing::Values(
  // On with the trigger and for 1 s after it falls; the reset holds it off.
  TimerModeCase{"OffDelay1", 2, {{1, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}, {0, 1}}, {1, 1, 1, 1, 1, 0, 0, 0, 0}},
  // On only for the second after the trigger falls.
  TimerModeCase{"OffDelay2", 3, {{1, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, {0, 0, 1, 1, 1, 0, 0}},
  // Flashes while the trigger is held, off when it falls.
  TimerModeCase{"Flash1", 4, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 0}}, {1, 1, 0, 0, 1, 1, 0}},
  // Goes on flashing after the trigger falls, until the reset.
  TimerModeCase{"Flash2", 5, {{1, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 1}, {0, 0}}, {1, 1, 0, 0, 0, 0}}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(FbdSimRunTest, testCounterCountsDownAndCompares) {
  // Mode 0 counting down from its preset 2: on once the count before the step is 0.
  CCounter& c = Driven<CCounter>();
  c.m_nPreset = 2;
  AddType(6, "X01");
  Wire("X01", "B001", 2);
  Run();
  EXPECT_EQ(Outputs({{0, 1}, {1, 1}, {0, 1}, {1, 1}, {0, 1}, {1, 1}, {0, 1}}, false),
            (std::vector<int>{0, 0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(c.m_nCurValue, 0);
  // The compare counter (mode 4) counts on past its preset.
  c.m_nMode = 4;
  Sim().Stop();
  Run();
  EXPECT_EQ(Outputs({{1, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 0}}, false), (std::vector<int>{0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(c.m_nCurValue, 3);
}

TEST_F(FbdSimRunTest, testSetResetToggleAndFallingEdge) {
  // B001 set/reset (set I01, reset X01), B002 toggle and B003 falling edge on I01.
  AddType(2, "I01");
  AddType(6, "X01");
  AddType(17, "B001");
  Wire("I01", "B001", 1);
  Wire("X01", "B001", 2);
  AddType(16, "B002");
  Wire("I01", "B002", 1);
  AddType(19, "B003");
  Wire("I01", "B003", 1);
  for (const char* n : {"1", "2", "3"}) {
    AddType(8, std::string("M0") + n);
    Wire(std::string("B00") + n, std::string("M0") + n, 1);
  }
  Run();
  std::vector<std::vector<int>> out;
  for (const auto& [i01, x01] : std::vector<std::pair<int, int>>{{1, 0}, {0, 0}, {1, 0}, {0, 1}, {0, 0}}) {
    SetInput("I01", i01);
    SetInput("X01", x01);
    Scan();
    out.push_back({State("B001"), State("B002"), State("B003")});
  }
  EXPECT_EQ(out, (std::vector<std::vector<int>>{{1, 1, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}}));
}

TEST_F(FbdSimRunTest, testCounterModeZeroStopsAtPreset) {
  CCounter& c = Driven<CCounter>();
  c.m_nPreset = 3;
  Run();
  std::vector<int> out;
  for (int i = 0; i < 8; ++i) {
    SetInput("I01", i % 2 == 0 ? 1 : 0);
    Scan();
    out.push_back(State("B001"));
  }
  EXPECT_EQ(out, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(c.m_nCurValue, 3);
}

TEST_F(FbdSimRunTest, testCounterModeOneLimits) {
  CCounter& c = Driven<CCounter>();
  c.m_nMode = 1;
  c.m_nPreset = 5;
  AddType(6, "X01");
  Wire("X01", "B001", 2);
  Run();
  Scan();
  c.m_nCurValue = 9998;
  for (int i = 0; i < 6; ++i) {
    SetInput("I01", i % 2 == 0 ? 1 : 0);
    Scan();
  }
  EXPECT_EQ(c.m_nCurValue, 9999);
  SetInput("X01", 1);  // counting down
  c.m_nCurValue = 1;
  for (int i = 0; i < 6; ++i) {
    SetInput("I01", i % 2 == 0 ? 1 : 0);
    Scan();
  }
  EXPECT_EQ(c.m_nCurValue, 0);
}

TEST_F(FbdSimRunTest, testRetentiveCounterFollowsTheKeepSetting) {
  for (const int keep : {1, 0}) {
    SCOPED_TRACE(keep);
    CFBDProgram fresh(ShippedCatalogueDir());
    CItemBase& block = AddFbdBlock(fresh, CCounter::kType, "B001", {100, 100});
    auto& c = dynamic_cast<CCounter&>(block);
    c.m_nMode = 2;
    c.m_nPreset = 10;
    c.m_nCurValue = 5;
    FbdRecordingHost h;
    FbdSimulator s(fresh, h, clock);
    s.m_bCounterKeep = keep;
    s.Start();
    s.ScanTick();
    EXPECT_EQ(c.m_nCurValue, keep == 1 ? 5 : 0);
  }
}

TEST_F(FbdSimRunTest, testFastCounterCountsPerTick) {
  for (const int hz : {1, 1000}) {
    SCOPED_TRACE(hz);
    CFBDProgram fresh(ShippedCatalogueDir());
    AddFbdBlock(fresh, CHSInput::kType, "HS-I1", {0, 0});
    dynamic_cast<CHSInput*>(fresh.BlockNamed("HS-I1"))->m_nSetValue = hz;
    AddFbdBlock(fresh, 14, "HI1", {0, 100});
    auto& c = dynamic_cast<CCounter&>(AddFbdBlock(fresh, CCounter::kType, "B001", {100, 100}));
    c.m_nMode = 6;
    c.m_nPreset = 999999;
    fresh.ConnectPins(FbdPin(fresh, "HS-I1", "0", 1), FbdPin(fresh, "B001", "1", 0), 1);
    fresh.ConnectPins(FbdPin(fresh, "HI1", "0", 1), FbdPin(fresh, "B001", "2", 0), 1);
    FbdRecordingHost h;
    FbdSimulator s(fresh, h, clock);
    s.Start();
    s.ScanTick();
    s.ScanTick();
    EXPECT_EQ(c.m_nCurValue, hz == 1 ? 2 : 800);
  }
}

TEST_F(FbdSimRunTest, testPwmPeriodAndWidth) {
  CPWM& p = Add<CPWM>("P01");
  p.m_nMode = 1;
  p.m_anWidth[0] = 400;
  p.m_anPeriod[0] = 1000;
  AddType(5, "Q01");
  AddType(14, "HI1");
  Wire("HI1", "P01", 1);
  Run();
  std::vector<int> q;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) Sim().PwmClockTick(1);
    Scan();
    q.push_back(program.m_elemStates.anQ[0]);
  }
  EXPECT_EQ(q, (std::vector<int>{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(Sim().m_PwmClock[1], 0.0f);  // restarted at 1.2 s
  EXPECT_TRUE(host.Armed(FbdSimTimer::kPwm1Clock));
}

TEST_F(FbdSimRunTest, testPulseTrain) {
  for (const int pulses : {3, 0}) {
    SCOPED_TRACE(pulses);
    CFBDProgram fresh(ShippedCatalogueDir());
    auto& p = dynamic_cast<CPWM&>(AddFbdBlock(fresh, CPWM::kType, "P01", {0, 0}));
    p.m_nMode = 2;
    p.m_anPeriod[0] = pulses;  // PN
    p.m_anWidth[0] = 10;       // PF
    AddFbdBlock(fresh, 5, "Q01", {100, 0});
    AddFbdBlock(fresh, 14, "HI1", {0, 100});
    fresh.ConnectPins(FbdPin(fresh, "HI1", "0", 1), FbdPin(fresh, "P01", "1", 0), 1);
    FbdRecordingHost h;
    FbdSimulator s(fresh, h, clock);
    s.Start();
    s.ScanTick();
    std::vector<int> q;
    for (int i = 0; i < 7; ++i) {
      s.PwmClockTick(1);
      s.ScanTick();
      q.push_back(fresh.m_elemStates.anQ[0]);
    }
    const std::vector<int> expected = pulses == 3 ? std::vector<int>{1, 0, 1, 0, 1, 0, 0} : std::vector<int>(7, 0);
    EXPECT_EQ(q, expected);
  }
}

struct ClockCase {
  const char* name;
  int mode;
  int onDay, offDay, onHour, onMinute, offHour, offMinute;
  LocalDateTime now;
  int expected;
};

class FbdSimClockTest : public FbdSimFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(FbdSimClockTest, testWindow) {
  const ClockCase& c = GetParam();
  AddType(14, "HI1");
  CRTC& r = Add<CRTC>("B001");
  Wire("HI1", "B001", 1);
  r.m_nMode = c.mode;
  r.m_nOnWeekday = c.onDay;
  r.m_nOffWeekday = c.offDay;
  r.m_nOnHour = c.onHour;
  r.m_nOnMinute = c.onMinute;
  r.m_nOffHour = c.offHour;
  r.m_nOffMinute = c.offMinute;
  if (c.mode == 2) {
    r.m_strOnYear = r.m_strOffYear = "00";
    r.m_nOnMonth = 11;
    r.m_nOnDay = 1;
    r.m_nOffMonth = 2;
    r.m_nOffDay = 1;
  }
  clock.now = c.now;
  Run();
  Scan();
  EXPECT_EQ(State("B001"), c.expected);
}

// Weekdays: 0 Sunday .. 6 Saturday. 2024-06-17 is a Monday.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, FbdSimClockTest, ::testing::Values(
  ClockCase{"NightMonday",     0, 1, 5, 22, 0, 6, 0, {2024, 6, 17, 23, 0, 0, 1}, 1},
  ClockCase{"NightSaturday5",  0, 1, 5, 22, 0, 6, 0, {2024, 6, 22, 5, 0, 0, 6}, 1},
  ClockCase{"NightSaturday6",  0, 1, 5, 22, 0, 6, 0, {2024, 6, 22, 6, 0, 0, 6}, 0},
  ClockCase{"NightSunday",     0, 1, 5, 22, 0, 6, 0, {2024, 6, 23, 23, 0, 0, 0}, 0},
  ClockCase{"EqualTimes",      0, 1, 5, 8, 0, 8, 0,  {2024, 6, 17, 8, 0, 0, 1}, 0},
  ClockCase{"DayWindow",       0, 1, 5, 8, 0, 17, 0, {2024, 6, 19, 12, 0, 0, 3}, 1},
  ClockCase{"WeekSameAll",     1, 1, 1, 8, 0, 8, 0,  {2024, 6, 17, 8, 0, 0, 1}, 0},
  ClockCase{"WeekSameOther",   1, 1, 1, 8, 0, 8, 0,  {2024, 6, 19, 8, 0, 0, 3}, 0},
  ClockCase{"WeekSpan",        1, 1, 5, 8, 0, 17, 0, {2024, 6, 19, 3, 0, 0, 3}, 1},
  ClockCase{"WeekAcrossEnd",   1, 5, 1, 17, 0, 8, 0, {2024, 6, 23, 12, 0, 0, 0}, 1},
  ClockCase{"EveryYearNov",    2, 0, 0, 0, 0, 0, 0,  {2024, 11, 15, 12, 0, 0, 5}, 1},
  ClockCase{"EveryYearDec31",  2, 0, 0, 0, 0, 0, 0,  {2024, 12, 31, 12, 0, 0, 2}, 1},
  ClockCase{"EveryYearJan",    2, 0, 0, 0, 0, 0, 0,  {2025, 1, 15, 12, 0, 0, 3}, 0},
  ClockCase{"SecondHit",       3, 2, 0, 10, 20, 0, 30, {2024, 6, 18, 10, 20, 30, 2}, 1},
  ClockCase{"SecondMissed",    3, 2, 0, 10, 20, 0, 30, {2024, 6, 18, 10, 20, 31, 2}, 0},
  ClockCase{"Coil",            4, 0, 0, 0, 0, 0, 0,  {2024, 6, 18, 10, 20, 31, 2}, 1}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(FbdSimRunTest, testSunriseAndSunset) {
  // Latitude 0: twelve hours of daylight on every date.
  for (const int month : {1, 3, 6, 9, 12}) {
    const auto sun = LadClockElements::SunTimesAt({false, 0, 0.0, 0}, month, 15, false);
    const int minutes = (sun.sunset / 100 - sun.sunrise / 100) * 60 + sun.sunset % 100 - sun.sunrise % 100;
    EXPECT_NEAR(minutes, 720, 1) << month;
  }
  // 120 degrees west is zone -7 for the relay's clock block (1 - z, not -z):
  // the sun rises near seven o'clock there, an hour after a zone of -8.
  const auto west = LadClockElements::SunTimesAt({true, 120, 0.0, 0}, 3, 21, false);
  EXPECT_GE(west.sunrise, 645);
  EXPECT_LE(west.sunrise, 715);

  // The block at 120 degrees west on the equator: at 06:40 the relay's sun is
  // not up yet (zone -7), at 07:20 it is. A polar summer: the block
  // evaluates, the sun stays up.
  AddType(14, "HI1");
  CRTC& w = Add<CRTC>("B002");
  Wire("HI1", "B002", 1);
  w.m_nMode = 5;
  w.m_nOnWeekday = 1;
  w.m_nOffWeekday = 120;
  w.m_nOffDay = 1;
  w.m_nOffMinute = 1;
  w.m_nOffMonth = 0;
  CRTC& r = Add<CRTC>("B001");
  Wire("HI1", "B001", 1);
  r.m_nMode = 5;
  r.m_nOffDay = 1;
  r.m_nOffHour = 89;
  clock.now = {2024, 3, 21, 6, 40, 0, 4};
  Run();
  Scan();
  EXPECT_EQ(State("B002"), 0);
  clock.now = {2024, 3, 21, 7, 20, 0, 4};
  Scan();
  EXPECT_EQ(State("B002"), 1);
  clock.now = {2024, 6, 21, 23, 30, 0, 5};
  Scan();
  EXPECT_EQ(State("B001"), 1);
}

TEST_F(FbdSimRunTest, testFirstScanMarkers) {
  AddType(8, "M31");
  AddType(8, "M32");
  AddType(8, "M01");
  AddType(5, "Q01");
  Wire("M31", "Q01", 1);
  AddType(14, "HI1");
  Wire("HI1", "M01", 1);
  Run();
  std::vector<int> q, m32, m01;
  for (int i = 0; i < 4; ++i) {
    Scan();
    q.push_back(program.m_elemStates.anQ[0]);
    m32.push_back(program.m_elemStates.anM[0x32 - 1]);
    m01.push_back(program.m_elemStates.anM[0]);
  }
  EXPECT_EQ(q, (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(m32, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(m01, (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ(host.panel, 4);
  EXPECT_EQ(host.tools, 4);
}

TEST_F(FbdSimRunTest, testEmptyEvaluationListAndLoops) {
  AddType(31, "B001");
  AddType(28, "B002");
  Wire("B002", "B001", 1);
  Wire("B001", "B002", 1);
  Run();
  EXPECT_TRUE(Sim().EvalRoots().empty());
  program.m_Wires.m_aWires[0].m_nSignal = 77;
  Scan();
  EXPECT_EQ(program.m_Wires.m_aWires[0].m_nSignal, 77);
  EXPECT_EQ(host.tools, 1);
  EXPECT_EQ(host.repaints, 1);

  // The same loop read from an output: it settles on stored states and alternates.
  AddType(5, "Q01");
  Wire("B001", "Q01", 1);
  Sim().RebuildIndexes();
  Sim().BuildEvalRoots();
  std::vector<int> q;
  for (int i = 0; i < 4; ++i) {
    Scan();
    q.push_back(program.m_elemStates.anQ[0]);
  }
  EXPECT_EQ(q, (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(FbdSimRunTest, testRules) {
  AddType(2, "I01");
  AddType(2, "I02");
  AddType(5, "Q01");
  AddType(5, "Q02");
  Wire("I01", "Q01", 1);
  Wire("I02", "Q02", 1);
  SimRule delayed;  // I03 ON 1000 ms after Q1 turns ON
  delayed.output1 = 0;
  delayed.delayMs = 1000;
  delayed.input = 2;
  SimRule both;  // X01 ON when Q1 and Q2 are both ON
  both.output1 = 0;
  both.andFlag = 1;
  both.output2 = 1;
  both.delayMs = 200;
  both.input = 12;
  SimRule past;  // an output past Y12 never fires
  past.output1 = 25;
  past.input = 3;
  program.m_simRules = {delayed, both, past};
  Run();
  Scan();
  SetInput("I01", 1);
  Scan();
  EXPECT_EQ(host.timers[1000], 1000);
  EXPECT_FALSE(host.Armed(1001));
  EXPECT_FALSE(host.Armed(1002));
  EXPECT_TRUE(host.rules.ApplySimRuleAction(&program, 1000));
  EXPECT_EQ(program.m_elemStates.anI[2], 1);
  EXPECT_FALSE(host.Armed(1000));
  Scan();  // Q1 stays on: no new start
  EXPECT_FALSE(host.Armed(1000));
  SetInput("I02", 1);
  Scan();
  EXPECT_TRUE(host.Armed(1001));
  host.rules.ApplySimRuleAction(&program, 1001);
  EXPECT_EQ(program.m_elemStates.anX[0], 1);
  program.m_simRules.clear();
  EXPECT_TRUE(host.rules.ApplySimRuleAction(&program, 1000));  // a rule deleted meanwhile: nothing happens
  EXPECT_FALSE(host.rules.ApplySimRuleAction(&program, 999));
}

TEST_F(FbdSimRunTest, testRuleActionFollowsTheModelCode) {
  SimRule rule;
  rule.input = 8;
  program.m_simRules = {rule};
  Run();
  program.m_nModelCode = 0x34;  // bits 0x18 = 0x10: I09 is an analog input
  host.rules.ApplySimRuleAction(&program, 1000);
  EXPECT_EQ(program.m_elemStates.anI[8], 1);
  EXPECT_FLOAT_EQ(program.m_afSimAnalog[0], 9.8f);
  program.m_afSimAnalog[0] = 0;
  program.m_elemStates.anI[8] = 0;
  program.m_nModelCode = 0x0A;  // a digital I09
  host.rules.ApplySimRuleAction(&program, 1000);
  EXPECT_EQ(program.m_elemStates.anI[8], 1);
  EXPECT_FLOAT_EQ(program.m_afSimAnalog[0], 0.0f);
}

}  // namespace
}  // namespace qm::tests
