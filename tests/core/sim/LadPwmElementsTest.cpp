#include "LadSimFixture.h"

namespace qm::tests {

class LadPwmElementsTest : public ::testing::Test, public LadSimFixture {
protected:
  LadPwmElementsTest() {
    Rung(0, "I01", "P01");
    Start();
  }
  /// Setting k of P01: period A and width B in milliseconds (BCD constants).
  void SetSetting(int k, std::uint8_t aHigh, std::uint8_t aLow, std::uint8_t bHigh, std::uint8_t bLow) {
    SetBytes(prog->m_pwmParams, 1, 3 + 6 * (k - 1), {0x00, aHigh, aLow, 0x00, bHigh, bLow});
  }
  void ClockTick() { sim->OnFrameTimer(SimTimer::kPwm1Clock); }
  /// Q01 over a run of (clock tick, scan) steps.
  std::vector<int> Run(int steps) {
    std::vector<int> q;
    for (int k = 0; k < steps; ++k) {
      ClockTick();
      Scan();
      q.push_back(Q(1));
    }
    return q;
  }
};

TEST_F(LadPwmElementsTest, ModulationIsOnForTheWidthOfEachPeriod) {
  SetBytes(prog->m_pwmParams, 1, 2, {0x10});
  SetSetting(1, 0x10, 0x00, 0x06, 0x00);  // period 1000 ms, width 600 ms
  I(1) = 1;
  Scan();
  EXPECT_EQ(Q(1), 1);
  EXPECT_EQ(host.timers[SimTimer::kPwm1Clock], SimTimer::kPeriodMs);
  // Scans see the clock in steps of 400 ms; a period past its end starts again.
  EXPECT_EQ(Run(5), (std::vector<int>{1, 0, 0, 1, 0}));
  EXPECT_EQ(S().anP[0], 0);
  I(1) = 0;
  Scan();
  EXPECT_EQ(Q(1), 0);
  EXPECT_EQ(host.timers[SimTimer::kPwm1Clock], 0);
}

TEST_F(LadPwmElementsTest, TheTimeIntoThePeriodReachesTheRunState) {
  SetBytes(prog->m_pwmParams, 1, 2, {0x10});
  SetSetting(1, 0x10, 0x00, 0x06, 0x00);  // period 1000 ms
  I(1) = 1;
  Scan();
  const int& shown = prog->m_runState.anPwmElapsedMs[0];
  EXPECT_EQ(shown, 0);
  ClockTick();
  EXPECT_EQ(shown, 400);  // the clock's tick shows before the next scan
  Scan();
  EXPECT_EQ(shown, 400);
  ClockTick();
  Scan();
  EXPECT_EQ(shown, 800);
  ClockTick();
  Scan();
  EXPECT_EQ(shown, 0);  // past the period's end a new one starts
}

TEST_F(LadPwmElementsTest, WidthAtLeastThePeriodIsAlwaysOn) {
  SetBytes(prog->m_pwmParams, 1, 2, {0x10});
  SetSetting(1, 0x04, 0x00, 0x04, 0x00);
  I(1) = 1;
  Scan();
  EXPECT_EQ(Run(6), std::vector<int>(6, 1));
}

TEST_F(LadPwmElementsTest, AnotherSettingRestartsThePeriod) {
  SetBytes(prog->m_pwmParams, 1, 2, {0x10});
  SetBytes(prog->m_pwmParams, 1, 51, {'I', 2});
  SetSetting(1, 0x10, 0x00, 0x04, 0x00);
  SetSetting(2, 0x20, 0x00, 0x08, 0x00);  // period 2000 ms, width 800 ms
  I(1) = 1;
  Scan();
  Run(1);
  EXPECT_EQ(Q(1), 0);
  I(2) = 1;
  Scan();
  EXPECT_EQ(Q(1), 1) << "a new period starts ON";
  EXPECT_EQ(Run(3), (std::vector<int>{1, 0, 0}));
}

TEST_F(LadPwmElementsTest, PulseTrainGivesItsCountAndEndsOff) {
  // Five pulses a second, three pulses in all.
  SetBytes(prog->m_pwmParams, 1, 2, {0x20});
  SetSetting(1, 0x00, 0x05, 0x00, 0x03);
  I(1) = 1;
  Scan();
  int rises = 0;
  int last = 0;
  for (int k = 0; k < 4; ++k) {
    ClockTick();
    for (int s = 0; s < 5; ++s) {
      Scan();
      rises += Q(1) != 0 && last == 0 ? 1 : 0;
      last = Q(1);
    }
  }
  EXPECT_EQ(rises, 3);
  EXPECT_EQ(Q(1), 0);
  EXPECT_EQ(S().anP[0], 1);
  EXPECT_EQ(DR(0xC9), 3);
}

}  // namespace qm::tests
