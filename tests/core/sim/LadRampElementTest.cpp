/*
 * Drives one ramp box through start, level change and stop by moving the injected clock and
 * scanning. SetRamp fills the parameters, and After returns the output following one scan, so
 * expected values depend on the calls before them.
 */
#include "LadSimFixture.h"

namespace qm::tests {

namespace {

// Encodes 0 to 99999 as a positive constant: 12345 becomes 0x01, 0x23, 0x45.
Param3 LadRampElementConst(int value) {
  const auto bcd = [](int n) { return static_cast<std::uint8_t>((n / 10) << 4 | (n % 10)); };
  return {static_cast<std::uint8_t>(value / 10000), bcd(value / 100 % 100), bcd(value % 100)};
}

}  // namespace

class LadRampElementTest : public ::testing::Test, public LadSimFixture {
protected:
  LadRampElementTest() {
    PairRung(0, "I01", "AR", 1);
    // Select input I02, stop input I03, error output M03.
    SetBytes(prog->m_arParams, 1, 24, {'I', 2, 'I', 3, 1, 3});
    Start();
  }
  /// Mode and the seven values: L1, L2, maximum, offset, rate, A x 100, B.
  void SetRamp(int mode, std::initializer_list<int> values) {
    SetBytes(prog->m_arParams, 1, 2, {static_cast<std::uint8_t>(mode << 4)});
    int at = 3;
    // Seven values fill bytes 3 to 23; an eighth would overwrite the select input at byte 24.
    for (const int v : values) {
      const Param3 p = LadRampElementConst(v);
      SetBytes(prog->m_arParams, 1, at, {p[0], p[1], p[2]});
      at += 3;
    }
  }
  int After(int ms) {
    clock.AdvanceMs(ms);
    Scan();
    return prog->m_runState.aAR[0][0];
  }
};

TEST_F(LadRampElementTest, ModeOneRampsToItsLevelsAndStopsThroughTheOffset) {
  SetRamp(1, {1000, 2000, 5000, 100, 1000, 100, 0});
  I(1) = 1;
  EXPECT_EQ(After(0), 100) << "starts at the offset";
  EXPECT_EQ(After(100), 100);
  EXPECT_EQ(After(400), 500);
  EXPECT_EQ(After(400), 900);
  // At 1000 per second a 400 ms scan adds 400, and 900 + 400 is cut to L1.
  EXPECT_EQ(After(400), 1000) << "does not pass its level";
  I(2) = 1;
  EXPECT_EQ(After(400), 1400);
  I(3) = 1;
  EXPECT_EQ(After(0), 1400) << "a stop starts";
  EXPECT_EQ(After(400), 1000);
  EXPECT_EQ(After(400), 600);
  EXPECT_EQ(After(400), 200);
  // 200 - 400 would pass the offset, so the ramp rests there for one scan before it drops to 0.
  EXPECT_EQ(After(400), 100) << "down to the offset";
  EXPECT_EQ(After(100), 0) << "then to its end";
  EXPECT_EQ(M(3), 0);
  I(1) = 0;
  EXPECT_EQ(After(400), 0);
}

TEST_F(LadRampElementTest, ZeroGainIsAnError) {
  SetRamp(1, {1000, 2000, 5000, 100, 1000, 0, 0});
  I(1) = 1;
  After(0);
  EXPECT_EQ(M(3), 1);
  I(1) = 0;
  After(0);
  EXPECT_EQ(M(3), 0);
}

}  // namespace qm::tests
