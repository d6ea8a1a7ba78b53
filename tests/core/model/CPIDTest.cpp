#include <core/fbd/FbdWiredParams.h>
#include <core/model/CPID.h>
#include <support/ManualClock.h>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {
namespace {

/// A controller stepped every 400 ms, as the simulator steps it.
class CPIDTest : public ::testing::Test {
protected:
  CPIDTest() {
    pid.m_nSV = 100;
    pid.m_nKp = 100;
    pid.m_nTs = 100;  // 1 s
    pid.m_nTi = 0;
    pid.m_nTd = 0;
  }
  int Tick(int en = 1) {
    clock.AdvanceMs(400);
    pid.Simulate(clock, en, enPrev, signal);
    enPrev = en;
    return pid.m_nCurValue;
  }
  std::vector<int> Ticks(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(Tick());
    return values;
  }

  ManualClock clock;
  CPID pid;
  int enPrev = 0;
  int signal = -1;
};

TEST_F(CPIDTest, testRisingEdgeThenSamplesEverySampleTime) {
  EXPECT_EQ(Tick(), 0);  // En rises: the output starts, the shown value not yet
  EXPECT_FLOAT_EQ(pid.m_fOutput, 100.0f);
  EXPECT_EQ(signal, 0);
  // Ts 100 is one second: with ticks of 400 ms every third tick samples.
  EXPECT_EQ(Ticks(6), (std::vector<int>{0, 0, 100, 100, 100, 100}));
  EXPECT_EQ(pid.m_liLastTime, clock.micros);  // the second sample, 1.2 s after the first
}

TEST_F(CPIDTest, testIntegralAddsEachSampleUpToTheLimit) {
  pid.m_nTi = 10;  // 1 s
  Tick();
  EXPECT_FLOAT_EQ(pid.m_fOutput, 200.0f);
  EXPECT_EQ(Ticks(9), (std::vector<int>{0, 0, 300, 300, 300, 400, 400, 400, 500}));
  for (int i = 0; i < 1200; ++i) Tick();
  EXPECT_EQ(pid.m_nCurValue, 32767);
}

TEST_F(CPIDTest, testNegativeErrorStopsAtTheLowerLimit) {
  pid.m_nSV = 0;
  pid.m_nPV = 50;
  Tick();
  EXPECT_FLOAT_EQ(pid.m_fOutput, -50.0f);
  EXPECT_EQ(Ticks(3), (std::vector<int>{0, 0, -50}));
  pid.m_nTi = 1;
  pid.m_nSV = -40000;  // limited to -32768 and written back
  pid.m_nPV = 40000;
  Tick();
  EXPECT_EQ(pid.m_nSV, -32768);
  EXPECT_EQ(pid.m_nPV, 32767);
  for (int i = 0; i < 9; ++i) Tick();
  EXPECT_EQ(pid.m_nCurValue, -32768);
}

TEST_F(CPIDTest, testDerivativeOnTheSampleWhereTheRiseStarts) {
  pid.m_nSV = 0;
  pid.m_nTd = 10;  // 1 s
  Tick();
  std::vector<int> samples;
  for (int pv = 10; pv <= 40; pv += 10) {
    pid.m_nPV = pv;
    Ticks(3);
    samples.push_back(pid.m_nCurValue);
  }
  // e falls by 10 a sample; the derivative adds -10 only where the rise starts.
  EXPECT_EQ(samples, (std::vector<int>{-20, -30, -40, -50}));
}

TEST_F(CPIDTest, testShortSampleTimeSamplesEveryTick) {
  pid.m_nTs = 1;
  pid.m_nTi = 1;  // each sample adds Ts/100 x e / (Ti/10) = 10
  Tick();
  EXPECT_FLOAT_EQ(pid.m_fOutput, 110.0f);
  EXPECT_EQ(Ticks(3), (std::vector<int>{120, 130, 140}));
}

TEST_F(CPIDTest, testZeroGainOrSampleTimeWhileEnabled) {
  Tick();
  Ticks(3);
  ASSERT_EQ(pid.m_nCurValue, 100);
  ASSERT_TRUE(FbdWiredParams::Apply(pid, 5, 0));  // Kp
  EXPECT_EQ(Tick(), 100);
  EXPECT_EQ(signal, 1);
  EXPECT_EQ(Tick(0), 100);  // En off: no error whatever the parameters
  EXPECT_EQ(signal, 0);
  pid.m_nKp = 100;
  pid.m_nTs = 0;
  Tick();
  EXPECT_EQ(signal, 1);
  pid.m_nTs = 40000;
  Tick();
  EXPECT_EQ(pid.m_nTs, 32767);
  EXPECT_EQ(signal, 0);
}

}  // namespace
}  // namespace qm::tests
