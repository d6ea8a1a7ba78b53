#include <core/fbd/FbdWiredParams.h>
#include <core/model/CAR.h>
#include <support/ManualClock.h>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {
namespace {

/// A ramp stepped as the simulator steps it: every 400 ms, with the inputs of
/// this tick and of the one before.
class CARTest : public ::testing::Test {
protected:
  CARTest() {
    ar.m_nMode = 1;
    ar.m_nRate = 100;
    ar.m_fGain = 1.0f;
  }
  /// One tick after `ms`; answers the value.
  int Tick(int en, int sel = 0, int st = 0, int ms = 400) {
    clock.AdvanceMs(ms);
    ar.Simulate(clock, en, sel, st, enPrev, stPrev);
    enPrev = en;
    stPrev = st;
    return ar.m_nCurValue;
  }
  std::vector<int> Ticks(int count, int en, int sel = 0, int st = 0) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(Tick(en, sel, st));
    return values;
  }

  ManualClock clock;
  CAR ar;
  int enPrev = 0;
  int stPrev = 0;
};

TEST_F(CARTest, testModeOneHoldsThenRampsToItsLevel) {
  ar.m_nLevel1 = 1000;
  EXPECT_EQ(Tick(1), 0);  // En rises: the start value StSp / Gain, and the hold
  EXPECT_EQ(ar.m_bHold, 1);
  EXPECT_EQ(Tick(1), 0);  // the hold is over
  EXPECT_EQ(ar.m_bHold, 0);
  EXPECT_EQ(Ticks(4, 1), (std::vector<int>{40, 80, 120, 160}));
  for (int i = 0; i < 30; ++i) Tick(1);
  EXPECT_EQ(ar.m_nCurValue, 1000);
  EXPECT_EQ(ar.m_nState, 0);
}

TEST_F(CARTest, testModeOneHoldLastsOneHundredMilliseconds) {
  ar.m_nStSp = 30;
  ar.m_nLevel1 = 1000;
  Tick(1);
  EXPECT_EQ(Tick(1, 0, 0, 60), 30);  // still holding StSp / Gain
  EXPECT_EQ(ar.m_bHold, 1);
  EXPECT_EQ(Tick(1, 0, 0, 40), 30);  // 100 ms since En rose: the ramp may start
  EXPECT_EQ(ar.m_bHold, 0);
  EXPECT_EQ(Tick(1), 70);
}

TEST_F(CARTest, testModeOneTurnsWithSel) {
  ar.m_nLevel1 = 1000;
  ar.m_nLevel2 = 100;
  Ticks(2, 1);
  EXPECT_EQ(Ticks(5, 1), (std::vector<int>{40, 80, 120, 160, 200}));
  EXPECT_EQ(Ticks(4, 1, 1), (std::vector<int>{160, 120, 100, 100}));  // down to Level2
  ar.m_nLevel2 = 190;
  EXPECT_EQ(Ticks(4, 1, 1), (std::vector<int>{140, 180, 190, 190}));  // and up again
  EXPECT_EQ(Tick(1, 0), 230);  // Sel off: back toward Level1
}

TEST_F(CARTest, testModeOneGainScalesTheOutput) {
  ar.m_fGain = 0.5f;
  ar.m_nStSp = 10;
  ar.m_nLevel1 = 100;
  EXPECT_EQ(Tick(1), 20);  // StSp / Gain
  EXPECT_EQ(Tick(1), 20);
  EXPECT_EQ(Ticks(4, 1), (std::vector<int>{100, 180, 200, 200}));  // level 100 shows 200
}

TEST_F(CARTest, testModeOneStopsAtOffsetOverGain) {
  ar.m_nStSp = 20;
  ar.m_nOffset = 10;
  ar.m_nLevel1 = 200;
  EXPECT_EQ(Tick(1), 20);
  Tick(1);
  EXPECT_EQ(Ticks(3, 1), (std::vector<int>{60, 100, 140}));
  EXPECT_EQ(Tick(1, 0, 1), 140);  // St rises: the stop begins
  EXPECT_EQ(ar.m_bStopping, 1);
  // The output follows the level down to StSp + Offset, holds StSp / Gain, then
  // stays at Offset / Gain.
  EXPECT_EQ(Ticks(6, 1, 0, 1), (std::vector<int>{100, 60, 20, 10, 10, 10}));
  EXPECT_EQ(ar.m_bStopping, 1);
}

TEST_F(CARTest, testModeOneGainZeroAndEnOff) {
  ar.m_nLevel1 = 1000;
  Ticks(3, 1);
  EXPECT_EQ(ar.m_nCurValue, 40);
  ar.m_fGain = 0.0f;
  EXPECT_EQ(Tick(1), 40);  // the value keeps, the signal reports the error
  EXPECT_EQ(ar.m_nState, 1);
  ar.m_bStopping = 1;
  ar.m_bHold = 1;
  EXPECT_EQ(Tick(0), 0);  // En off: value 0, flags cleared, the signal unchanged
  EXPECT_EQ(ar.m_bStopping, 0);
  EXPECT_EQ(ar.m_bHold, 0);
  EXPECT_FLOAT_EQ(ar.m_fOutput, 0.0f);
  EXPECT_EQ(ar.m_nState, 1);
  ar.m_fGain = 1.0f;
  Tick(1);
  EXPECT_EQ(ar.m_nState, 0);
}

class CARLevelsTest : public CARTest {
protected:
  CARLevelsTest() {
    ar.m_nMode = 2;
    ar.m_nRate = 1000;  // MaxL
    ar.m_fGain = 10.0f;  // Ta
  }
};

TEST_F(CARLevelsTest, testStepsOfMaxLOverTenTa) {
  ar.m_nLevel1 = 500;
  EXPECT_EQ(Tick(1), 0);
  EXPECT_EQ(Tick(1, 0, 0, 50), 0);  // nothing before 100 ms
  EXPECT_EQ(Ticks(3, 1), (std::vector<int>{10, 20, 30}));
  for (int i = 0; i < 60; ++i) Tick(1);
  EXPECT_EQ(ar.m_nCurValue, 500);
  EXPECT_EQ(Ticks(2, 1, 0, 1), (std::vector<int>{490, 480}));  // level 1 (pin "3") is 0
}

TEST_F(CARLevelsTest, testTargetIsCappedAtMaxL) {
  ar.m_nLevel1 = 1500;
  ar.m_fGain = 1.0f;
  for (int i = 0; i < 20; ++i) Tick(1);
  EXPECT_EQ(ar.m_nCurValue, 1000);
  ar.m_nMaxL = 300;  // level 2: pin "2" on, "3" off
  EXPECT_EQ(Ticks(8, 1, 1), (std::vector<int>{900, 800, 700, 600, 500, 400, 300, 300}));
  ar.m_nStSp = -250;  // level 3, no lower limit
  EXPECT_EQ(Ticks(7, 1, 1, 1), (std::vector<int>{200, 100, 0, -100, -200, -250, -250}));
}

TEST_F(CARLevelsTest, testStepsBelowOneUnit) {
  ar.m_nRate = 5;  // MaxL / Ta = 0.5: half a unit a step
  ar.m_fGain = 1.0f;
  ar.m_nLevel1 = 5;
  Ticks(4, 1);
  EXPECT_EQ(ar.m_nCurValue, 0);  // a positive value never grows
  ar.m_nCurValue = 3;
  ar.m_nLevel1 = 0;
  EXPECT_EQ(Ticks(4, 1), (std::vector<int>{2, 1, 0, 0}));  // but falls by one
  ar.m_nCurValue = -3;
  EXPECT_EQ(Ticks(4, 1), (std::vector<int>{-2, -1, 0, 0}));  // a negative one rises by one
  ar.m_nCurValue = -3;
  ar.m_nLevel1 = -10;
  EXPECT_EQ(Ticks(2, 1), (std::vector<int>{-3, -3}));  // and never falls
}

TEST_F(CARLevelsTest, testTaZeroThroughAWire) {
  ar.m_nLevel1 = 500;
  Ticks(3, 1);
  ASSERT_TRUE(FbdWiredParams::Apply(ar, 9, 0));
  EXPECT_EQ(Tick(1), 0);
  EXPECT_EQ(ar.m_nState, 1);
  EXPECT_EQ(Tick(0), 0);
  EXPECT_EQ(ar.m_nState, 0);
  EXPECT_EQ(ar.m_liLastTime, 0);
}

}  // namespace
}  // namespace qm::tests
