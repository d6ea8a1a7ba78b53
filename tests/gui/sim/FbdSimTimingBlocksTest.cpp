// The timing blocks of a simulated FBD program against values worked out by
// hand: an on-delay timer, a counter and the PWM pulse train. Through the
// main window, the FBD frame's own scan and clock timers and its real input
// status tool, the window painted after every tick.

#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdSimHost.h>
#include <core/model/CCounter.h>
#include <core/model/CPWM.h>
#include <core/model/CTimer.h>
#include <core/sim/InputStatusToolModel.h>
#include <gui/platform/QtTimerHost.h>
#include <gui/sim/CInputStatusToolDlg.h>
#include <gui/sim/CSimToolSet.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>

namespace qm::tests {
namespace {

class FbdSimTimingBlocksTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override { OpenEmptyFbdStation(AnalogTestModel()); }

  void StartWithInputTool() {
    // The frame's timers tick only when the test ticks them.
    timers = fbd->findChild<gui::QtTimerHost*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(timers, nullptr);
    for (const int id : {FbdSimTimer::kScan, FbdSimTimer::kTick, FbdSimTimer::kPwm1Clock}) {
      timers->OverridePeriod(id, kHeld);
    }
    fbdProgram->ResetUndoHistory();
    RunCommand(cmd::kSimulator);
    ASSERT_EQ(fbdProgram->m_bSimulating, 1);
    frame->UpdateCommandUi();
    if (!fbd->Tools().IsToolWindowVisible(cmd::kInputStatusTool)) RunCommand(cmd::kInputStatusTool);
    tool = &fbd->Tools().InputTool();
    ASSERT_TRUE(tool->isVisible());
  }
  /// The frame's timers ticked once each in that order, the window painted after.
  void Tick(std::initializer_list<int> ids) {
    for (const int id : ids) ASSERT_TRUE(timers->TickNow(id)) << id;
    QCoreApplication::processEvents();
    (void)frame->grab();
  }
  void ClickInput(int n) { QTest::mouseClick(tool->Button(InputStatusToolModel::Row::I, n - 1), Qt::LeftButton); }
  int Q(int n) const { return fbdProgram->m_elemStates.anQ[static_cast<std::size_t>(n - 1)]; }

  static constexpr int kHeld = 3600 * 1000;
  gui::QtTimerHost* timers = nullptr;
  gui::CInputStatusToolDlg* tool = nullptr;
};

TEST_F(FbdSimTimingBlocksTest, testAnOnDelayTimerSwitchesWhenFiveTicksReachItsTwoSeconds) {
  Add(2, "I01", {100, 100});
  auto& timer = dynamic_cast<CTimer&>(AddFbdBlockSetUp(*fbdProgram, 20, "B001", {300, 100}, [](CItemBase& b) {
    auto& t = static_cast<CTimer&>(b);
    t.m_nMode = 0;
    t.m_nTimerNo = 1;
    t.m_nTimeBase = 1;  // ###.# seconds
    t.m_fPreset = 2.0f;
  }));
  fbdProgram->RebuildNumberPools();
  Add(5, "Q01", {500, 100});
  Wire("I01", "B001", "1");
  Wire("B001", "Q01", "1");
  ASSERT_NO_FATAL_FAILURE(StartWithInputTool());
  CTimer& running = dynamic_cast<CTimer&>(*fbdProgram->BlockNamed("B001"));
  (void)timer;
  ClickInput(1);
  ASSERT_NO_FATAL_FAILURE(Tick({FbdSimTimer::kScan}));
  for (int tick = 1; tick <= 4; ++tick) {
    ASSERT_NO_FATAL_FAILURE(Tick({FbdSimTimer::kTick, FbdSimTimer::kScan}));
    EXPECT_EQ(Q(1), 0) << "tick " << tick;
    EXPECT_FLOAT_EQ(running.m_fCurValue, 0.4f * static_cast<float>(tick)) << "tick " << tick;
  }
  ASSERT_NO_FATAL_FAILURE(Tick({FbdSimTimer::kTick, FbdSimTimer::kScan}));
  EXPECT_EQ(running.m_nTicks, 20);
  EXPECT_EQ(Q(1), 1);
  ASSERT_NO_FATAL_FAILURE(Tick({FbdSimTimer::kTick, FbdSimTimer::kScan}));
  EXPECT_FLOAT_EQ(running.m_fCurValue, 2.0f);
  // The tools are refreshed before the outputs are published: a scan later.
  EXPECT_EQ(tool->Lamp(0)->property("state").toInt(), 1) << "the lamp of Q01";
  ClickInput(1);
  ASSERT_NO_FATAL_FAILURE(Tick({FbdSimTimer::kTick, FbdSimTimer::kScan}));
  EXPECT_EQ(Q(1), 0);
  EXPECT_EQ(running.m_nTicks, 0) << "releasing the trigger resets the elapsed time at once";
  RunCommand(cmd::kSimulator);
}

TEST_F(FbdSimTimingBlocksTest, testACounterSwitchesTheEvaluationAfterItsThirdEdgeAndStaysAtItsPreset) {
  Add(2, "I02", {100, 100});
  AddFbdBlockSetUp(*fbdProgram, 21, "B002", {300, 100}, [](CItemBase& b) {
    auto& c = static_cast<CCounter&>(b);
    c.m_nMode = 0;
    c.m_nCounterNo = 1;
    c.m_nPreset = 3;
  });
  fbdProgram->RebuildNumberPools();
  Add(5, "Q02", {500, 100});
  Wire("I02", "B002", "1");
  Wire("B002", "Q02", "1");
  ASSERT_NO_FATAL_FAILURE(StartWithInputTool());
  auto& counter = dynamic_cast<CCounter&>(*fbdProgram->BlockNamed("B002"));
  ASSERT_NO_FATAL_FAILURE(Tick({FbdSimTimer::kScan}));
  for (int count = 1; count <= 3; ++count) {
    ClickInput(2);
    ASSERT_NO_FATAL_FAILURE(Tick({FbdSimTimer::kScan}));
    EXPECT_EQ(counter.m_nCurValue, count);
    EXPECT_EQ(Q(2), 0) << "decided on the count before this edge";
    ClickInput(2);
    ASSERT_NO_FATAL_FAILURE(Tick({FbdSimTimer::kScan}));
  }
  EXPECT_EQ(Q(2), 1);
  ClickInput(2);
  ASSERT_NO_FATAL_FAILURE(Tick({FbdSimTimer::kScan}));
  EXPECT_EQ(counter.m_nCurValue, 3);
  EXPECT_EQ(tool->Lamp(1)->property("state").toInt(), 1) << "the lamp of Q02";
  RunCommand(cmd::kSimulator);
}

TEST_F(FbdSimTimingBlocksTest, testAPulseTrainOfThreePulsesTogglesQ01OncePerScanThenHoldsItOff) {
  Add(2, "I03", {100, 100});
  auto& pwm = dynamic_cast<CPWM&>(Add(CPWM::kType, "P01", {300, 100}));
  pwm.m_nMode = 2;
  pwm.m_anWidth[0] = 10;  // frequency
  pwm.m_anPeriod[0] = 3;  // pulses
  Wire("I03", "P01", "1");
  ASSERT_NO_FATAL_FAILURE(StartWithInputTool());
  ClickInput(3);
  ASSERT_NO_FATAL_FAILURE(Tick({FbdSimTimer::kScan}));
  EXPECT_EQ(Q(1), 0) << "no clock yet";
  std::vector<int> shown;
  for (int scan = 0; scan < 8; ++scan) {
    ASSERT_NO_FATAL_FAILURE(Tick({FbdSimTimer::kPwm1Clock, FbdSimTimer::kScan}));
    shown.push_back(Q(1));
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 0, 1, 0, 1, 0, 0, 0}));
  RunCommand(cmd::kSimulator);
}

}  // namespace
}  // namespace qm::tests
