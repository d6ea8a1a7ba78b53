// The FBD frame's simulator on, off, pause and quit.
#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/fbd/FbdFrameHooks.h>
#include <core/fbd/FbdFrameHost.h>
#include <core/fbd/FbdSimHost.h>
#include <core/fbd/FbdSimulator.h>
#include <core/fbd/FbdSimulatorCommands.h>
#include <core/fbd/FbdSimulatorSwitch.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/StringTable.h>
#include <core/sim/RunStateText.h>
#include <core/sim/SimToolWindows.h>

#include <support/FbdTestDiagram.h>
#include <support/ManualClock.h>
#include <support/ManualTimerHost.h>
#include <support/RecordingToolWindows.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace qm::tests {
namespace {

// Drives the commands that switch the FBD simulator on and off, pause it and quit it, and reads
// the effects from recorders for the frame and the tool windows, from a manual timer host and from
// the program's own flags. The fixture attaches the commands to a set of hooks and gives them the
// shown program through a lambda over one pointer, so a test changes programs by moving that
// pointer. One toggle starts a run and the next ends it, so the order of calls decides what a
// toggle does. A program local to a test has to be switched off before it goes out of scope.
class RecordingFrame final : public FbdFrameHost {
public:
  void SetStatusPane(int pane, const std::string& text) override { panes[pane] = text; }
  void ShowBar(int bar, bool shown) override { bars[bar] = shown; }
  void CloseAnalogValueWindow() override { ++valueWindowClosed; }
  std::map<int, std::string> panes;
  // A bar that was not reported reads as hidden, because operator[] adds a missing key with the
  // value false.
  std::map<int, bool> bars;
  int valueWindowClosed = 0;
};

using RecordingTools = RecordingToolWindows<SimToolWindows>;

// Member order matters: commands is built from engine, timers, hooks, frame, tools and view, so
// they have to be declared before it.
class FbdSimulatorCommandsTest : public ::testing::Test {
protected:
  FbdSimulatorCommandsTest() { commands.Attach(hooks); }
  CItemBase& Add(int type, const std::string& name) {
    y += 100;
    return AddFbdBlock(program, type, name, {100, y});
  }
  // EvalRoots gives positions in a block list, and they are looked up in the fixture's own
  // program, so this holds only during a run of that program.
  std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (const int i : engine.Simulator()->EvalRoots()) names.push_back(program.m_Blocks.At(i)->m_strName);
    return names;
  }

  CFBDProgram program{ShippedCatalogueDir()};
  CFBDProgram* current = &program;
  ManualTimerHost timers;
  ManualClock clock;
  FbdSimulatorSwitch engine{[this] { return current; }, timers, clock};
  FbdFrameHooks hooks;
  RecordingFrame frame;
  RecordingTools tools;
  FbdEditHost viewHost;
  FbdEditController view{[this] { return current; }, viewHost};
  FbdSimulatorCommands commands{[this] { return current; }, engine, timers, hooks, frame, tools, view};
  int y = 0;
};

TEST_F(FbdSimulatorCommandsTest, testSwitchingOnStartsTheScanWithItsRootsInOrder) {
  for (const char* name : {"M1A", "M03", "M10"}) Add(8, name);
  Add(16, "B001");  // its output feeds nothing
  Add(5, "Q01");
  // Arms a tool, so that the -1 expected below is the work of the switch-on and not a value left
  // from the setup.
  view.m_nTool = 35;
  ASSERT_TRUE(hooks.toggleSimulator());
  EXPECT_EQ(program.m_bSimulating, 1);
  EXPECT_TRUE(timers.IsTimerRunning(FbdSimTimer::kScan));
  EXPECT_TRUE(timers.IsTimerRunning(FbdSimTimer::kTick));
  EXPECT_EQ(frame.panes[1], LoadString(RunStateText::kMsgRun));
  const std::vector<std::string> roots = RootNames();
  // Three markers, Q01 and B001 make at least five roots. Stopping on fewer keeps roots[3] and
  // begin() + 4 below within the list.
  ASSERT_GE(roots.size(), 5u);
  // The markers were added as M1A, M03, M10 and come back sorted by name, not in the order of
  // creation.
  EXPECT_EQ(std::vector<std::string>(roots.begin(), roots.begin() + 3), (std::vector<std::string>{"M03", "M10", "M1A"}));
  EXPECT_EQ(roots[3], "Q01");
  EXPECT_NE(std::find(roots.begin() + 4, roots.end(), "B001"), roots.end());
  // The palettes go and no tool is left armed.
  EXPECT_FALSE(frame.bars[FbdFrameHost::kIoPalette]);
  EXPECT_EQ(view.m_nTool, -1);
  EXPECT_EQ(program.m_Blocks.At(0)->m_bSimulate, 1);

  // An empty program runs too, with no roots.
  CFBDProgram empty(ShippedCatalogueDir());
  // Ends the run on the fixture's program before the pointer moves, so the next toggle is a start
  // for the empty one.
  commands.ToggleSimulator();
  current = &empty;
  ASSERT_TRUE(commands.ToggleSimulator());
  EXPECT_TRUE(engine.Simulator()->EvalRoots().empty());
  commands.ToggleSimulator();  // the engine lets the local program go
}

TEST_F(FbdSimulatorCommandsTest, testEdgeMemoriesStartHighForTheFirstScan) {
  Add(25, "B001");
  for (const char* pin : {"1", "2", "3", "4"}) {
    // A negative result means the block has no such pin. Only missing pins are added, so none of
    // the four is doubled.
    if (program.m_Pins.FindPin("B001", pin, 0) < 0) AddFbdPin(program, "B001", pin, 0);
  }
  Add(21, "B002");
  commands.ToggleSimulator();
  std::vector<int> andEdge;
  // No timer is fired between the toggle and these reads, so they show what the start itself
  // wrote.
  for (const char* pin : {"1", "2", "3", "4"}) andEdge.push_back(FbdPin(program, "B001", pin, 0).m_nSimState);
  EXPECT_EQ(andEdge, (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(FbdPin(program, "B002", "1", 0).m_nSimState, 1);
  EXPECT_EQ(FbdPin(program, "B002", "2", 0).m_nSimState, 0);
}

TEST_F(FbdSimulatorCommandsTest, testSwitchingOffKeepsRetainedCountersAndRegistersAndClearsTheRest) {
  // A count outlives the stop only when both the counter's mode and the keep setting allow it:
  // mode 3 with keep 1 holds its 7, while mode 3 with keep 0 and mode 0 with keep 1 go back to 0.
  struct Case {
    int counterMode;
    int keep;
    bool counterKept;
  };
  // clang-format off
  const Case cases[] = {{3, 1, true}, {3, 0, false}, {0, 1, false}};
  // clang-format on
  for (const Case& c : cases) {
    CFBDProgram p(ShippedCatalogueDir());
    current = &p;
    auto& counter = dynamic_cast<CCounter&>(AddFbdBlock(p, 21, "B001", {100, 100}));
    counter.m_nMode = c.counterMode;
    auto& kept = dynamic_cast<CDR&>(AddFbdBlock(p, 39, "B002", {100, 200}));
    // Both registers get the value 9 during the run; 201 is retained over the stop and 200 is not.
    kept.m_nRegister = 201;
    auto& lost = dynamic_cast<CDR&>(AddFbdBlock(p, 39, "B003", {100, 300}));
    lost.m_nRegister = 200;
    p.m_nCKeep = c.keep;
    commands.ToggleSimulator();
    // Written straight into the blocks with no scan before the next toggle, so whatever differs
    // afterwards was changed by the stop.
    counter.m_nCurValue = 7;
    kept.m_nCurrent = lost.m_nCurrent = 9;
    p.m_elemStates.anI[0] = 1;
    p.m_elemStates.anM[70] = 1;  // beyond the 64 a stop clears
    commands.ToggleSimulator();
    EXPECT_EQ(p.m_bSimulating, 0);
    // The failure text runs the two numbers together: 30 is mode 3 with keep 0.
    EXPECT_EQ(counter.m_nCurValue, c.counterKept ? 7 : 0) << c.counterMode << c.keep;
    EXPECT_EQ(kept.m_nCurrent, 9);
    EXPECT_EQ(lost.m_nCurrent, 0);
    EXPECT_EQ(p.m_elemStates.anI[0], 0);
    EXPECT_EQ(p.m_elemStates.anM[70], 1);
    EXPECT_EQ(p.m_Blocks.At(0)->m_bSimulate, 0);
  }
  EXPECT_EQ(frame.panes[1], LoadString(RunStateText::kMsgStop));
  EXPECT_GT(frame.valueWindowClosed, 0);
  EXPECT_FALSE(timers.IsTimerRunning(FbdSimTimer::kScan));
}

TEST_F(FbdSimulatorCommandsTest, testToolWindowsReopenAsTheyWereLeft) {
  // With these flags cleared the first switch-on has no window to reopen, so what is shown later
  // comes from the calls in this test.
  program.m_bInputToolOpen = 0;
  program.m_bExtAnalogToolOpen = 0;
  program.m_bAtToolOpen = 0;
  program.m_bAnalogToolOpen = 0;
  program.m_bHsToolOpen = 0;
  commands.ToggleSimulator();
  EXPECT_TRUE(tools.shown.empty());
  tools.ShowToolWindow(cmd::kInputStatusTool);
  tools.ShowToolWindow(cmd::kExtAnalogTool);
  tools.HideToolWindow(cmd::kExtAnalogTool);  // made, then hidden: stays closed
  // The stop saves which windows are visible and hides them, so the flags below tell the two tools
  // apart although nothing is shown any more.
  commands.ToggleSimulator();
  EXPECT_TRUE(tools.shown.empty());
  EXPECT_EQ(program.m_bInputToolOpen, 1);
  EXPECT_EQ(program.m_bExtAnalogToolOpen, 0);
  commands.ToggleSimulator();
  EXPECT_EQ(tools.shown, (std::set<int>{cmd::kInputStatusTool}));
  // In the device panel the high-speed tool stands in for the input tool.
  commands.ToggleSimulator();
  program.m_nPanelMode = 1;
  // At the last stop only the input tool was visible, so it is that tool's saved state that brings
  // up the high-speed one here.
  commands.ToggleSimulator();
  EXPECT_EQ(tools.shown, (std::set<int>{cmd::kHsInputTool}));
}

TEST_F(FbdSimulatorCommandsTest, testPauseStopAndQuitOnlyActOnARun) {
  commands.PauseSimulation();
  EXPECT_EQ(program.m_bSimPaused, 0);
  commands.StopSimulator();
  EXPECT_EQ(program.m_bSimulating, 0);
  commands.ToggleSimulator();
  commands.PauseSimulation();
  EXPECT_EQ(program.m_bSimPaused, 1);
  EXPECT_FALSE(timers.IsTimerRunning(FbdSimTimer::kScan));
  // The same command resumes a paused run, and the scan timer starts again with it.
  commands.PauseSimulation();
  EXPECT_EQ(program.m_bSimPaused, 0);
  EXPECT_TRUE(timers.IsTimerRunning(FbdSimTimer::kScan));
  commands.PauseSimulation();
  // Stopping out of a pause has to clear the pause flag as well as the running flag.
  commands.StopSimulator();
  EXPECT_EQ(program.m_bSimulating, 0);
  EXPECT_EQ(program.m_bSimPaused, 0);
  // Quit ends a monitor through its own hook, without a stop to the relay.
  int quits = 0;
  hooks.quitMonitor = [&] {
    ++quits;
    program.m_bMonitoring = 0;
  };
  program.m_bMonitoring = 1;
  // Quitting clears this marker although it lies past the 64 that a simulator stop clears.
  program.m_elemStates.anM[100] = 1;
  commands.QuitMonitorSimulation();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(program.m_elemStates.anM[100], 0);
  EXPECT_TRUE(frame.bars[FbdFrameHost::kEditBar]);
}

}  // namespace
}  // namespace qm::tests
