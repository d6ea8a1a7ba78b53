#include "LadSimFixture.h"

namespace qm::tests {

namespace {

Param3 LadPidElementConst(int value) {
  const auto bcd = [](int n) { return static_cast<std::uint8_t>((n / 10) << 4 | (n % 10)); };
  return {static_cast<std::uint8_t>(value / 10000), bcd(value / 100 % 100), bcd(value % 100)};
}

}  // namespace

class LadPidElementTest : public ::testing::Test, public LadSimFixture {
protected:
  LadPidElementTest() {
    PairRung(0, "I01", "PI", 1);
    SetBytes(prog->m_pidParams, 1, 21, {1, 9});  // error output M09
    Start();
  }
  /// SV, PV, Ts (0.01 s), KP (%), TI (0.1 s), TD (0.1 s).
  void SetPid(std::initializer_list<int> values) {
    int at = 3;
    for (const int v : values) {
      const Param3 p = LadPidElementConst(v);
      SetBytes(prog->m_pidParams, 1, at, {p[0], p[1], p[2]});
      at += 3;
    }
  }
  int Output() { return prog->m_runState.aPI[0][0]; }
};

TEST_F(LadPidElementTest, StepsOncePerSampleTimeOfTheInjectedClock) {
  // SV 1000, PV 0, a sample every 1.00 s, gain 1, integral time 1.0 s.
  SetPid({1000, 0, 100, 100, 10, 0});
  I(1) = 1;
  Scan();
  EXPECT_EQ(Output(), 0) << "the first evaluation only primes the controller";
  struct Step {
    int afterMs;
    int output;
  };
  // clang-format off
  const Step steps[] = {{400, 0}, {400, 0}, {400, 3000}, {400, 3000}, {400, 3000}, {400, 4000}};
  // clang-format on
  for (const Step& s : steps) {
    clock.AdvanceMs(s.afterMs);
    Scan();
    EXPECT_EQ(Output(), s.output) << clock.micros / 1000 << " ms";
  }
  EXPECT_EQ(M(9), 0);
}

TEST_F(LadPidElementTest, ProportionalStepFollowsTheChangeOfTheError) {
  // Gain 0.5, no integral or derivative part: the output moves by half the
  // change of the error.
  SetPid({1000, 0, 50, 50, 0, 0});
  I(1) = 1;
  Scan();
  SetPid({1000, 400, 50, 50, 0, 0});
  clock.AdvanceMs(500);
  Scan();
  EXPECT_EQ(Output(), 300);
}

TEST_F(LadPidElementTest, ZeroGainReportsAnErrorWhileTheInputIsOn) {
  SetPid({1000, 0, 100, 0, 0, 0});
  Scan();
  EXPECT_EQ(M(9), 0);
  I(1) = 1;
  Scan();
  EXPECT_EQ(M(9), 1);
  clock.AdvanceMs(2000);
  Scan();
  EXPECT_EQ(Output(), 0);
  I(1) = 0;
  Scan();
  EXPECT_EQ(M(9), 0);
}

}  // namespace qm::tests
