/*
 * Feeds filter F01 samples through DR01 and checks its value and its output contact after scans.
 * The fixture wires I01 to F01 and turns I01 on; a test then sets the mode, changes DR01 and
 * scans, so one scan takes one sample. The time windows count a scan as 400 ms.
 */
#include "LadSimFixture.h"

#include <core/sim/LadFilterElement.h>

namespace qm::tests {

class LadFilterElementTest : public ::testing::Test, public LadSimFixture {
protected:
  LadFilterElementTest() {
    Rung(0, "I01", "F01");
    // The source is DR01.
    SetBytes(prog->m_filterParams, 1, 3, {0xA0, 0x03, 0x01});
    Start();
    I(1) = 1;
  }
  // The mode byte's high nibble picks the filter and its low nibble the stage or time base; the
  // time is four BCD digits, so 0x00, 0x80 means 80 units.
  void SetMode(std::uint8_t modeByte, std::uint8_t timeHigh = 0, std::uint8_t timeLow = 0) {
    SetBytes(prog->m_filterParams, 1, 2, {modeByte});
    SetBytes(prog->m_filterParams, 1, 6, {timeHigh, timeLow});
  }
  int F() { return S().anF[0]; }
  int Value() { return prog->m_runState.aFilters[0].anFields[0]; }
};

TEST_F(LadFilterElementTest, ThreeStageAverageSelectingStageTwoPulsesEveryFifthScan) {
  SetMode(0x12);
  DR(1) = 100;
  std::vector<int> pulses;
  for (int scan = 1; scan <= 15; ++scan) {
    Scan();
    if (F() != 0) pulses.push_back(scan);
  }
  EXPECT_EQ(pulses, (std::vector<int>{5, 10, 15}));
  EXPECT_EQ(Value(), 100);
}

TEST_F(LadFilterElementTest, StageOneAveragesTheLastFiveSamplesWithoutTheirExtremes) {
  SetMode(0x11);
  const int samples[] = {10, 20, 30, 40, 1000};
  for (const int s : samples) {
    DR(1) = s;
    Scan();
    EXPECT_EQ(F(), 1);
  }
  // 10 and 1000 drop out as the extremes, leaving (20 + 30 + 40) / 3 = 30.
  EXPECT_EQ(Value(), 30);
}

TEST_F(LadFilterElementTest, TimeAverageOfTwoSamplesIsTheirMean) {
  // 800 ms in 10 ms units: two scans per window.
  SetMode(0x21, 0x00, 0x80);
  DR(1) = 100;
  Scan();
  EXPECT_EQ(F(), 0);
  DR(1) = 300;
  Scan();
  EXPECT_EQ(F(), 1);
  EXPECT_EQ(Value(), 200);
  DR(1) = 50;
  Scan();
  EXPECT_EQ(F(), 0);
  Scan();
  EXPECT_EQ(Value(), 50);
}

TEST_F(LadFilterElementTest, TimeAverageOfOneSampleShowsIt) {
  SetMode(0x21, 0x00, 0x10);
  DR(1) = 321;
  Scan();
  EXPECT_EQ(F(), 1);
  EXPECT_EQ(Value(), 321);
}

TEST_F(LadFilterElementTest, HoldsKeepTheExtremeSinceTheInputTurnedOn) {
  SetMode(0x30);
  const int samples[] = {50, 80, 20, 60};
  for (const int s : samples) {
    DR(1) = s;
    Scan();
  }
  EXPECT_EQ(Value(), 80);
  I(1) = 0;
  Scan();
  EXPECT_EQ(Value(), 0);
  EXPECT_EQ(F(), 0);
  SetMode(0x40);
  I(1) = 1;
  for (const int s : samples) {
    DR(1) = s;
    Scan();
  }
  // A minimum that started from the cleared 0 would stay there, so the hold has to start from its
  // first sample.
  EXPECT_EQ(Value(), 20);
}

TEST(LadFilterWindowTest, SamplesOfAWindow) {
  EXPECT_EQ(LadFilterElement::WindowSamples(80, 1), 2);
  // 300 ms is less than one 400 ms scan, yet a window holds at least one sample.
  EXPECT_EQ(LadFilterElement::WindowSamples(30, 1), 1);
  EXPECT_EQ(LadFilterElement::WindowSamples(12, 3), 30);
  EXPECT_EQ(LadFilterElement::WindowSamples(9999, 4), 1499850);
}

TEST_F(LadFilterElementTest, LongWindowsAverageGroupsOfSamples) {
  // 1000 samples of 10 and then 500 of 40: the groups average 10 and 40.
  SetMode(0x23, 0x06, 0x00);  // 600 s = 1500 scans
  DR(1) = 10;
  for (int k = 0; k < 1000; ++k) Scan();
  DR(1) = 40;
  for (int k = 0; k < 499; ++k) Scan();
  EXPECT_EQ(F(), 0);
  Scan();
  EXPECT_EQ(F(), 1);
  // The groups weigh the same, (10 + 40) / 2 = 25, although a plain mean of the 1500 samples would
  // be 20.
  EXPECT_EQ(Value(), 25);
}

}  // namespace qm::tests
