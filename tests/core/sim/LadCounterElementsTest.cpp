#include "LadSimFixture.h"

namespace qm::tests {

class LadCounterElementsTest : public ::testing::Test, public LadSimFixture {
protected:
  LadCounterElementsTest() {
    // C01 counts I01; direction I03, reset I04.
    Rung(0, "I01", "C01");
    SetBytes(prog->m_counterParams, 1, 5, {'I', 3, 'I', 4});
    Start();
  }
  int C() { return S().anC[0]; }
  int Value() { return prog->m_runState.aCounters[0][0]; }
  /// Mode (and high-speed input) byte and a six-digit constant preset.
  void SetCounter(std::uint8_t modeByte, std::uint8_t presetLow) {
    SetBytes(prog->m_counterParams, 1, 2, {modeByte, 0x00, 0x00});
    SetBytes(prog->m_counterParams, 1, 9, {presetLow});
  }
};

TEST_F(LadCounterElementsTest, UpDownModesCountRisesAgainstThePreset) {
  struct Case {
    int mode;
    int pulses;
    int value;  ///< after the pulses
    int out;    ///< in the scan after the last pulse
  };
  // clang-format off
  const Case cases[] = {
      {1, 2, 2, 0}, {1, 3, 3, 1}, {1, 5, 3, 1},   // stops at the preset
      {3, 3, 3, 1},
      {2, 5, 5, 1}, {4, 5, 5, 1},                 // count past it
      {5, 4, 4, 1}, {6, 1, 1, 0},
      {0, 0, 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    sim->Stop();
    Start();
    SetCounter(static_cast<std::uint8_t>(c.mode << 4), 0x03);
    Scan();  // the first scan never counts
    for (int k = 0; k < c.pulses; ++k) Pulse(I(1));
    Scan();
    EXPECT_EQ(Value(), c.value) << "mode " << c.mode << ", " << c.pulses << " pulses";
    EXPECT_EQ(C(), c.out) << "mode " << c.mode << ", " << c.pulses << " pulses";
  }
}

TEST_F(LadCounterElementsTest, FirstScanDoesNotCountAnInputThatIsAlreadyOn) {
  SetCounter(0x10, 0x03);
  I(1) = 1;
  Scan();
  EXPECT_EQ(Value(), 0);
  Scan();
  EXPECT_EQ(Value(), 0);
}

TEST_F(LadCounterElementsTest, ResetLoadsThePresetWhenCountingDown) {
  SetCounter(0x10, 0x03);
  Scan();
  Pulse(I(1));
  EXPECT_EQ(Value(), 1);
  I(3) = 1;  // down
  I(4) = 1;
  Scan();
  EXPECT_EQ(Value(), 3);
  EXPECT_EQ(C(), 0);
  I(4) = 0;
  Pulse(I(1));
  EXPECT_EQ(Value(), 2);
  I(3) = 0;
  I(4) = 1;
  Scan();
  EXPECT_EQ(Value(), 0);
}

TEST_F(LadCounterElementsTest, HighSpeedModeCountsTheInputsPulsesByItsStep) {
  // Mode 7 counting high-speed input I02, 10 per pulse, up to 30.
  Rung(0, "I01", "C01");
  SetCounter(0x72, 0x30);
  prog->m_anSimHsInput[1] = 10;
  I(1) = 1;
  Scan();
  for (int k = 0; k < 2; ++k) Pulse(I(2));
  EXPECT_EQ(Value(), 20);
  EXPECT_EQ(C(), 0);
  Pulse(I(2));
  EXPECT_EQ(Value(), 30);
  EXPECT_EQ(C(), 1);
  // Without the enabling input, pulses do not count.
  I(4) = 1;
  Scan();
  I(4) = 0;
  I(1) = 0;
  Pulse(I(2));
  EXPECT_EQ(Value(), 0);
}

TEST_F(LadCounterElementsTest, WindowComparatorDecidesAtTheEndOfEachWindow) {
  // Mode 8 on high-speed input I01: ON from 3 pulses, OFF below 1, window 1.00 s.
  Rung(0, "I02", "C01");
  SetBytes(prog->m_counterParams, 1, 2, {0x81, 0x00, 0x00, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00});
  prog->m_anSimHsInput[0] = 1;
  I(2) = 1;
  Scan();
  for (int k = 0; k < 4; ++k) Pulse(I(1));
  EXPECT_EQ(C(), 0);
  Tick(3);
  Scan();
  EXPECT_EQ(C(), 1);
  EXPECT_EQ(Value(), 0) << "a closed window starts counting again";
  Tick(3);
  Scan();
  EXPECT_EQ(C(), 0);
  I(2) = 0;
  Scan();
  EXPECT_EQ(C(), 0);
  EXPECT_FLOAT_EQ(sim->Image().counters[0].window, 0.0f);
}

}  // namespace qm::tests
