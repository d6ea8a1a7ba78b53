/*
 * Runs timer coils through simulated time and checks their states and displayed counts. The
 * parameter record is written before Start, then each Tick adds 0.4 s and the Scan after it turns
 * the elapsed time into states. Expected switching points therefore fall on tick multiples, not on
 * the preset itself.
 */
#include "LadSimFixture.h"

namespace qm::tests {

class LadTimerElementsTest : public ::testing::Test, public LadSimFixture {
protected:
  int T(int n) { return S().anT[static_cast<std::size_t>(n - 1)]; }
  int Current(int n) { return prog->m_runState.aTimers[static_cast<std::size_t>(n - 1)][0]; }
  /// Timer n: mode, time base 2 (0.1 s) and a four-digit constant preset.
  void SetTimer(int n, int mode, std::uint8_t presetHigh, std::uint8_t presetLow) {
    // The high nibble holds the mode and the low one the time base, so mode 1 gives 0x12. Presets
    // are decimal digits: 0x00, 0x50 is 50 tenths, 5.0 s.
    SetBytes(prog->m_timerParams, n, 2, {static_cast<std::uint8_t>(mode << 4 | 2), presetHigh, presetLow});
  }
};

TEST_F(LadTimerElementsTest, OnDelayOfFiveSecondsSwitchesAtTheFirstScanAfterFiveSeconds) {
  SetTimer(1, 1, 0x00, 0x50);
  Rung(0, "I01", "T01");
  Start();
  I(1) = 1;
  Scan();
  for (int tick = 1; tick <= 12; ++tick) {
    Tick();
    Scan();
    EXPECT_EQ(T(1), 0) << tick * 0.4 << " s";
    EXPECT_EQ(Current(1), 4 * tick);
  }
  // The 13th tick makes 5.2 s, but the count stops at the preset: 50, not 52.
  Tick();
  Scan();
  EXPECT_EQ(T(1), 1);
  EXPECT_EQ(Current(1), 50);
  Tick(5);
  Scan();
  EXPECT_EQ(T(1), 1);
  EXPECT_EQ(Current(1), 50);
  I(1) = 0;
  Scan();
  EXPECT_EQ(T(1), 0);
  EXPECT_EQ(Current(1), 0);
}

TEST_F(LadTimerElementsTest, OffDelayHoldsTheOutputAfterTheInputFalls) {
  SetTimer(1, 3, 0x00, 0x10);
  Rung(0, "I01", "T01");
  Start();
  I(1) = 1;
  Scan();
  EXPECT_EQ(T(1), 1);
  I(1) = 0;
  Scan();
  EXPECT_EQ(T(1), 1);
  Tick(2);
  Scan();
  EXPECT_EQ(T(1), 1);
  Tick();
  Scan();
  EXPECT_EQ(T(1), 0);
  Tick(3);
  Scan();
  EXPECT_EQ(T(1), 0);
}

TEST_F(LadTimerElementsTest, AsymmetricFlasherTimesItsOffPhaseOnTheNextTimer) {
  // T01 ON for 1.0 s, T02 (no coil of its own) OFF for 2.0 s.
  SetTimer(1, 7, 0x00, 0x10);
  SetTimer(2, 0, 0x00, 0x20);
  Rung(0, "I01", "T01");
  Start();
  I(1) = 1;
  Scan();
  EXPECT_EQ(T(1), 1);
  // clang-format off
  const int expected[] = {1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0};
  // clang-format on
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    // ON ends at tick 3 (1.2 s); five more ticks make 2.0 s, so T01 returns at tick 8.
    Tick();
    Scan();
    EXPECT_EQ(T(1), expected[k]) << "after tick " << k + 1;
  }
  I(1) = 0;
  Scan();
  EXPECT_EQ(T(1), 0);
  EXPECT_EQ(sim->Image().timers[1].running, 0);
}

}  // namespace qm::tests
