// The timing blocks of a simulated FBD program against values worked out by
// hand: an on-delay timer, a counter and the PWM pulse train. Through the
// main window, the FBD frame's own scan and clock timers and its real input
// status tool, the window painted after every tick.

#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdSimHost.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CAS.h>
#include <core/model/CMD.h>
#include <core/model/CCounter.h>
#include <core/model/CPWM.h>
#include <core/model/CShift.h>
#include <core/model/CTimer.h>
#include <core/sim/InputStatusToolModel.h>
#include <gui/platform/QtTimerHost.h>
#include <gui/sim/CAnalogInputSimDlg.h>
#include <gui/sim/CInputStatusToolDlg.h>
#include <gui/sim/CSimChannelBox.h>
#include <gui/sim/CSimToolSet.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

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
  /// The block just added taken into the pools, fed by input `in` and driving
  /// output `out`, then the simulator started with the input tool.
  void WireThroughAndStart(const std::string& in, const std::string& block, const std::string& out) {
    fbdProgram->RebuildNumberPools();
    Add(5, out, {500, 100});
    Wire(in, block, "1");
    Wire(block, out, "1");
    ASSERT_NO_FATAL_FAILURE(StartWithInputTool());
  }
  /// The frame's timers ticked once each in that order, the window painted after.
  void Tick(std::initializer_list<int> ids) {
    for (const int id : ids) ASSERT_TRUE(timers->TickNow(id)) << id;
    QCoreApplication::processEvents();
    (void)frame->grab();
  }
  void ClickInput(int n) { QTest::mouseClick(tool->Button(InputStatusToolModel::Row::I, n - 1), Qt::LeftButton); }
  int Q(int n) const { return fbdProgram->m_elemStates.anQ[static_cast<std::size_t>(n - 1)]; }
  /// An AS or MD block of its three operands, enabled by I01.
  template <class Block>
  Block& Arithmetic(const std::string& name, int y, std::array<int, 3> v, int number) {
    auto& block = dynamic_cast<Block&>(AddFbdBlockSetUp(*fbdProgram, Block::kType, name, {300, y}, [&](CItemBase& b) {
      auto& a = static_cast<Block&>(b);
      a.m_nV1 = v[0];
      a.m_nV2 = v[1];
      a.m_nV3 = v[2];
      a.m_nNumber = number;
    }));
    Wire("I01", name, "1");
    return block;
  }

  static constexpr int kHeld = 3600 * 1000;
  gui::QtTimerHost* timers = nullptr;
  gui::CInputStatusToolDlg* tool = nullptr;
};

TEST_F(FbdSimTimingBlocksTest, testAnOnDelayTimerSwitchesWhenFiveTicksReachItsTwoSeconds) {
  Add(2, "I01", {100, 100});
  // Time base 1: ###.# seconds.
  auto& timer = AddFbdTimer(*fbdProgram, "B001", {300, 100}, {.mode = 0, .number = 1, .timeBase = 1, .preset = 2.0f});
  ASSERT_NO_FATAL_FAILURE(WireThroughAndStart("I01", "B001", "Q01"));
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
  AddFbdCounter(*fbdProgram, "B002", {300, 100}, {.mode = 0, .number = 1, .preset = 3});
  ASSERT_NO_FATAL_FAILURE(WireThroughAndStart("I02", "B002", "Q02"));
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


TEST_F(FbdSimTimingBlocksTest, testTheSystemMarkersTheShiftBlockAndAShortFlashInTheirScans) {
  // M31 -> Q01, M32 -> Q02; a shift block over Q03..Q06 enabled by I01 and
  // clocked by I02; a mode-6 flasher B003 on I03 driving Y01, both presets
  // below 0.4 s.
  Add(8, "M31", {100, 100});
  Add(8, "M32", {100, 200});
  Add(5, "Q01", {300, 100});
  Add(5, "Q02", {300, 200});
  Wire("M31", "Q01", "1");
  Wire("M32", "Q02", "1");
  Add(2, "I01", {100, 300});
  Add(2, "I02", {100, 400});
  auto& shift = dynamic_cast<CShift&>(Add(12, "S01", {300, 300}));
  shift.m_nCoilKind = 0;
  shift.m_nFirstCoil = 3;
  shift.m_nBits = 4;
  Wire("I01", "S01", "1");
  Wire("I02", "S01", "2");
  for (int q = 3; q <= 6; ++q) Add(5, "Q0" + std::to_string(q), {500, 100 * q});
  Add(2, "I03", {100, 600});
  AddFbdBlockSetUp(*fbdProgram, 20, "B003", {300, 600}, [](CItemBase& b) {
    auto& t = static_cast<CTimer&>(b);
    t.m_nMode = 6;
    t.m_nTimerNo = 1;
    t.m_nTimerNo2 = 2;
    t.m_nTimeBase = t.m_nTimeBase2 = 1;
    t.m_fPreset = 0.1f;
    t.m_fPreset2 = 0.2f;
  });
  fbdProgram->RebuildNumberPools();
  Add(7, "Y01", {500, 700});
  Wire("I03", "B003", "1");
  Wire("B003", "Y01", "1");
  ASSERT_NO_FATAL_FAILURE(StartWithInputTool());
  ClickInput(1);
  ClickInput(3);
  std::vector<int> m31, m32, flash;
  const auto scan = [&](std::initializer_list<int> ids) {
    Tick(ids);
    m31.push_back(Q(1));
    m32.push_back(Q(2));
    flash.push_back(fbdProgram->m_elemStates.anY[0]);
  };
  ASSERT_NO_FATAL_FAILURE(scan({FbdSimTimer::kScan}));
  const auto shifted = [&] {
    int which = 0;
    for (int q = 3; q <= 6; ++q) which = Q(q) != 0 ? which * 10 + q : which;
    return which;
  };
  EXPECT_EQ(shifted(), 0) << "the shift block acts on its state of the scan before";
  EXPECT_EQ(fbdProgram->m_elemStates.anM[0x31 - 1], 0) << "every marker OFF after the first scan";
  for (const int expected : {4, 5, 6, 3}) {
    ClickInput(2);
    ASSERT_NO_FATAL_FAILURE(scan({FbdSimTimer::kTick, FbdSimTimer::kScan}));
    ClickInput(2);
    ASSERT_NO_FATAL_FAILURE(scan({FbdSimTimer::kTick, FbdSimTimer::kScan}));
    EXPECT_EQ(shifted(), expected);
  }
  for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(scan({FbdSimTimer::kTick, FbdSimTimer::kScan}));
  // M31 only in the first scan; M32 forced OFF with the markers after the
  // first scan, then toggling every scan.
  EXPECT_EQ(m31, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m32, (std::vector<int>{1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
  // Phases shorter than 0.4 s count as 0.5 s: ON for the first 0.8 s, then a
  // phase switch every second tick.
  EXPECT_EQ(flash, (std::vector<int>{1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}));
  ClickInput(1);
  ASSERT_NO_FATAL_FAILURE(scan({FbdSimTimer::kScan}));
  EXPECT_EQ(shifted(), 3) << "a shift block that is OFF changes nothing";
  RunCommand(cmd::kSimulator);
}


TEST_F(FbdSimTimingBlocksTest, testAComparatorBandOnAnAnalogInputAndArithmeticThatSaturates) {
  // B001 compares Ai01 (pin 2) in mode 0 with Ay 3.00 and the reference 2.00,
  // enabled by I01, driving Q01. B002 = 300 x 300 / 2 (MD), B003 = -7 x 1 / 2
  // and B004 = 30000 + 10000 - 0 (AS), all enabled by I01.
  Add(2, "I01", {100, 100});
  Add(3, "Ai01", {100, 200});
  AddFbdComparator(*fbdProgram, "B001", {300, 100}, {.mode = 0, .number = 1, .ax = 0.0f, .ay = 3.0f, .reference = 2.0f});
  Add(5, "Q01", {500, 100});
  Wire("I01", "B001", "1");
  Wire("Ai01", "B001", "2");
  Wire("B001", "Q01", "1");
  CMD& md = Arithmetic<CMD>("B002", 300, {300, 300, 2}, 1);
  CMD& negative = Arithmetic<CMD>("B003", 400, {-7, 1, 2}, 2);
  CAS& as = Arithmetic<CAS>("B004", 500, {30000, 10000, 0}, 1);
  fbdProgram->RebuildNumberPools();
  ASSERT_NO_FATAL_FAILURE(StartWithInputTool());
  frame->UpdateCommandUi();
  if (!fbd->Tools().IsToolWindowVisible(cmd::kAnalogTool)) RunCommand(cmd::kAnalogTool);
  QLineEdit* a1 = fbd->Tools().AnalogTool().Channel(0)->Field();
  ClickInput(1);
  struct Step {
    const char* typed;
    int on;
  };
  for (const Step& step : {Step{"500", 1}, Step{"501", 0}, Step{"100", 1}, Step{"099", 0}}) {
    a1->setFocus();
    a1->selectAll();
    QTest::keyClicks(a1, QString::fromLatin1(step.typed));
    ASSERT_NO_FATAL_FAILURE(Tick({FbdSimTimer::kScan}));
    EXPECT_EQ(Q(1), step.on) << "Ax at " << step.typed << " hundredths of a volt";
  }
  EXPECT_EQ(md.m_nCurValue, 32767);
  EXPECT_EQ(fbdProgram->BlockNamed("B002")->m_nState, 1) << "a bounded result raises the output";
  EXPECT_EQ(negative.m_nCurValue, -3) << "truncated toward zero";
  EXPECT_EQ(fbdProgram->BlockNamed("B003")->m_nState, 0);
  EXPECT_EQ(as.m_nCurValue, 32767);
  EXPECT_EQ(fbdProgram->BlockNamed("B004")->m_nState, 1);
  RunCommand(cmd::kSimulator);
}

}  // namespace
}  // namespace qm::tests
