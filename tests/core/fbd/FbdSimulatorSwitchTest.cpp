// The FBD frame's simulator switch on the frame's timers.

#include <core/fbd/FbdFrameHooks.h>
#include <core/fbd/FbdSimHost.h>
#include <core/fbd/FbdSimulator.h>
#include <core/fbd/FbdSimulatorSwitch.h>
#include <core/model/CFBDProgram.h>

#include <support/FbdTestDiagram.h>
#include <support/ManualClock.h>
#include <support/ManualTimerHost.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

// Takes the simulator switch through one full run: refused without a program, started, scanned
// twice by hand and stopped. The switch reads the shown program through a lambda at each call, and
// the test reaches it through the attached hooks. The engine object exists only during the run,
// yet a timer tick may still arrive after it.
TEST(FbdSimulatorSwitchTest, testSwitchesTheEngineOnTheFramesTimers) {
  CFBDProgram program(ShippedCatalogueDir());
  AddFbdBlock(program, 8, "M32", {100, 100});
  ManualTimerHost timers;
  ManualClock clock;
  CFBDProgram* current = nullptr;
  FbdSimulatorSwitch sw([&current] { return current; }, timers, clock);
  FbdFrameHooks hooks;
  sw.Attach(hooks);
  int repaints = 0;
  sw.SetRepaint([&repaints] { ++repaints; });

  EXPECT_FALSE(hooks.toggleSimulator());  // no program shown
  current = &program;
  ASSERT_TRUE(hooks.toggleSimulator());
  EXPECT_EQ(program.m_bSimulating, 1);
  EXPECT_TRUE(timers.IsTimerRunning(FbdSimTimer::kScan));
  EXPECT_TRUE(timers.IsTimerRunning(FbdSimTimer::kTick));
  hooks.simulationTimer(FbdSimTimer::kScan);
  // M32 is off in the first scan and on in the second, so two ticks are needed. Marker names are
  // hexadecimal and count from 1, which makes M32 index 49.
  hooks.simulationTimer(FbdSimTimer::kScan);
  EXPECT_EQ(program.m_elemStates.anM[0x32 - 1], 1);
  EXPECT_GT(repaints, 0);

  ASSERT_TRUE(hooks.toggleSimulator());
  EXPECT_EQ(program.m_bSimulating, 0);
  EXPECT_EQ(sw.Simulator(), nullptr);
  EXPECT_FALSE(timers.IsTimerRunning(FbdSimTimer::kScan));
  // A rule timer that outlived the run stops at its next tick.
  timers.StartTimer(1003, 100);
  hooks.simulationTimer(1003);
  EXPECT_FALSE(timers.IsTimerRunning(1003));
}

}  // namespace
}  // namespace qm::tests
