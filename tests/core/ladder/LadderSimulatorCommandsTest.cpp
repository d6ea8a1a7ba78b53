/*
 * Drives the ladder frame controller through its run, pause, stop, quit and panel commands and
 * checks what reaches the program model, the timers and the host window. The fixture builds a
 * small program whose one rung lets input I1 drive output Q1. Scans happen when a test ticks the
 * scan timer by hand, which calls back into the controller's OnTimer. Results are read from the
 * program's element states, the recorded status panes and the set of shown tool windows, so the
 * simulator has to be started before a scan is expected to change an output.
 */
#include "LadderImageTestKit.h"

#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderFrameController.h>
#include <core/ladder/LadderFrameTimers.h>
#include <core/model/ElementTypes.h>
#include <core/platform/StringTable.h>
#include <support/ManualTimerHost.h>
#include <support/RecordingToolWindows.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace qm::tests {
namespace {

/// A frame window that keeps its status panes, messages and tool windows.
class ToolRecordingHost final : public RecordingToolWindows<LadderFrameHost> {
 public:
  void SetStatusPane(int pane, const std::string& text) override { panes[pane] = text; }
  // Messages pile up while a pane keeps just its latest text, so a test can count how many
  // messages a command showed.
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowPanelView(bool panel) override { panelView = panel; }

  std::map<int, std::string> panes;
  std::vector<std::string> messages;
  bool panelView = false;
};

/// An unlinked ladder frame over "I01 drives Q01".
class LadderSimulatorCommandsTest : public ::testing::Test {
 protected:
  LadderSimulatorCommandsTest() : m_program(NewLadderProgram()), m_frame([this] { return m_program.get(); }, m_timers, m_host) {
    // Set in the body, once m_frame exists. Without this handler a tick would not reach the
    // controller.
    m_timers.SetTickHandler([this](int id) { m_frame.OnTimer(id); });
    Put(0, 0, ContactCell('I', 1, false, kConnectorNext));
    Put(0, 1, LineCell());
    Put(0, 2, LineCell());
    Put(0, 3, CoilCell(CoilPrefix::Normal, 'Q', 1));
    m_program->CollectUsedOperands();
  }

  static LadderCell LineCell() { return {'-', ' ', ' ', kConnectorNext}; }
  /// A second rung driving timer T01 twice.
  void DriveATimerTwice() {
    for (int line : {1, 2}) {
      Put(line, 0, ContactCell('I', line + 1, false, kConnectorNext));
      Put(line, 3, CoilCell(CoilPrefix::Normal, 'T', 1));
    }
    // Put copies bare bytes into the grid and updates nothing else, so the used operands are
    // collected again after each group of edits.
    m_program->CollectUsedOperands();
  }

  void Put(int line, int column, const LadderCell& cell) {
    // A cell takes 4 bytes, so column 3 starts 12 bytes after the start of its line. The caller
    // must pass a line and column inside the grid.
    std::copy(cell.begin(), cell.end(), m_program->m_grid.begin() + m_program->LineOffset(line) + 4 * column);
  }
  // The state arrays count from 0, so Q1 sits at index 0. A reference is returned so that a test
  // can also set a state, as it does with I1.
  int& Q1() { return m_program->m_elemStates.anQ[0]; }
  int& I1() { return m_program->m_elemStates.anI[0]; }
  bool Scan() { return m_timers.Tick(FrameTimer::kScan); }

  // Members are built in this order and destroyed in reverse, so the controller, declared last, is
  // gone before the program, timers and host it refers to.
  std::unique_ptr<CLADProgram> m_program;
  ManualTimerHost m_timers;
  ToolRecordingHost m_host;
  LadderFrameController m_frame;
};

TEST_F(LadderSimulatorCommandsTest, testRunScansUntilStop) {
  m_frame.OnRun();
  ASSERT_EQ(m_program->m_bSimulating, 1);
  EXPECT_EQ(m_host.panes[1], LoadString(61697));
  EXPECT_EQ(m_timers.TimerPeriod(FrameTimer::kScan), 400);
  EXPECT_EQ(m_timers.TimerPeriod(FrameTimer::kSimTick), 400);

  I1() = 1;
  ASSERT_TRUE(Scan());
  EXPECT_EQ(Q1(), 1);
  // I1 and Q1 are both 1 here, so a second Run that started over with cleared states would show as
  // Q1 = 0.
  m_frame.OnRun();  // a second Run changes nothing
  EXPECT_EQ(Q1(), 1);
  I1() = 0;
  ASSERT_TRUE(Scan());
  EXPECT_EQ(Q1(), 0);

  m_frame.OnStop();
  EXPECT_EQ(m_program->m_bSimulating, 0);
  EXPECT_EQ(m_host.panes[1], LoadString(61709));
  EXPECT_FALSE(m_timers.IsTimerRunning(FrameTimer::kScan));
  EXPECT_FALSE(m_timers.IsTimerRunning(FrameTimer::kSimTick));
}

TEST_F(LadderSimulatorCommandsTest, testPauseKeepsEveryStateAndResumesWithFullPeriods) {
  m_frame.SimulatorCommands().OnSimulator();
  I1() = 1;
  ASSERT_TRUE(Scan());
  m_frame.OnPause();
  EXPECT_EQ(m_program->m_bSimPaused, 1);
  EXPECT_FALSE(m_timers.IsTimerRunning(FrameTimer::kScan));
  EXPECT_FALSE(m_timers.IsTimerRunning(FrameTimer::kSimTick));
  EXPECT_EQ(Q1(), 1);
  // The same command toggles: the first call pauses, this one resumes with both timers back at
  // 400.
  m_frame.OnPause();
  EXPECT_EQ(m_program->m_bSimPaused, 0);
  EXPECT_EQ(m_timers.TimerPeriod(FrameTimer::kScan), 400);
  EXPECT_EQ(m_timers.TimerPeriod(FrameTimer::kSimTick), 400);
  EXPECT_EQ(Q1(), 1);
  // Quit stops it like the simulator switch.
  m_frame.OnQuitSimulation();
  EXPECT_EQ(m_program->m_bSimulating, 0);
  EXPECT_EQ(m_program->m_bSimPaused, 0);
  // Pause does nothing while the simulator is off.
  m_frame.OnPause();
  EXPECT_EQ(m_program->m_bSimPaused, 0);
}

TEST_F(LadderSimulatorCommandsTest, testMarkersKeepOrClearByTheRelaySetting) {
  // Set once and not again, so the check at the end covers both starts.
  m_program->m_elemStates.anN[4] = 1;
  m_program->m_elemStates.anM[0x45] = 1;
  m_program->m_nMKeepOff = 0;
  m_frame.OnRun();
  EXPECT_EQ(m_program->m_elemStates.anM[0x45], 1);
  m_frame.OnStop();
  m_program->m_nMKeepOff = 1;
  // Set again after the stop, so that the 0 found below can come only from the second start and
  // not from the stop.
  m_program->m_elemStates.anM[0x45] = 1;
  m_frame.OnRun();
  EXPECT_EQ(m_program->m_elemStates.anM[0x45], 0);
  EXPECT_EQ(m_program->m_elemStates.anN[4], 1);  // N markers are never cleared by a start
}

TEST_F(LadderSimulatorCommandsTest, testADuplicateCoilRefusesTheStart) {
  DriveATimerTwice();
  m_frame.OnRun();
  EXPECT_EQ(m_program->m_bSimulating, 0);
  ASSERT_EQ(m_host.messages.size(), 1u);
  EXPECT_FALSE(m_timers.IsTimerRunning(FrameTimer::kScan));
}

/// A catalogue model with analog, high-speed and temperature inputs.
constexpr int kFullModel = 7;

TEST_F(LadderSimulatorCommandsTest, testToolWindowsReopenAsTheyWereLeft) {
  // A fresh program remembers every tool open; the analog tool also needs the
  // panel hidden and a model with analog inputs.
  m_program->m_nPanelMode = 0;
  // Clears bit 3 alone and leaves the other bits of the model code as they were.
  m_program->m_nModelCode &= ~8;
  m_program->m_nModelNumber = kFullModel;
  m_frame.OnRun();
  const std::set<int> all = {cmd::kInputStatusTool, cmd::kHsInputTool, cmd::kAnalogTool, cmd::kExtAnalogTool,
                             cmd::kAtTool};
  // The whole set is compared, so a tool that should not open fails the check just as a missing
  // one does.
  EXPECT_EQ(m_host.shown, all);

  // The user hides the temperature tool; stopping remembers that and closes all.
  m_host.HideToolWindow(cmd::kAtTool);
  m_frame.OnStop();
  EXPECT_TRUE(m_host.made.empty());
  EXPECT_EQ(m_program->m_bAtToolOpen, 0);
  EXPECT_EQ(m_program->m_bInputToolOpen, 1);

  m_frame.OnRun();
  std::set<int> expected = all;
  expected.erase(cmd::kAtTool);
  EXPECT_EQ(m_host.shown, expected);
  m_frame.OnStop();

  // With the front panel shown the input tool gives way to the high-speed tool.
  m_program->m_nPanelMode = 1;
  m_frame.OnRun();
  EXPECT_EQ(m_host.shown.count(cmd::kInputStatusTool), 0u);
  EXPECT_EQ(m_host.shown.count(cmd::kAnalogTool), 0u);
  EXPECT_EQ(m_host.shown.count(cmd::kHsInputTool), 1u);
}

TEST_F(LadderSimulatorCommandsTest, testOnlyTheToolsTheModelHasInputsForOpen) {
  m_program->m_nPanelMode = 0;
  m_program->m_nModelCode &= ~8;
  m_program->m_nModelNumber = 0;  // eight digital inputs, nothing else
  m_frame.OnRun();
  EXPECT_EQ(m_host.shown, (std::set<int>{cmd::kInputStatusTool, cmd::kExtAnalogTool}));
  // The remembered choices stay for a model that has the inputs.
  m_frame.OnStop();
  // These two tools could not open for this model and still count as open. Storing plain
  // visibility at the stop would have turned both into 0.
  EXPECT_EQ(m_program->m_bAtToolOpen, 1);
  EXPECT_EQ(m_program->m_bAnalogToolOpen, 1);
}

TEST_F(LadderSimulatorCommandsTest, testThePanelTakesTheHighSpeedToolAndGivesItBack) {
  m_program->m_nModelCode &= ~8;
  m_program->m_nModelNumber = kFullModel;
  m_frame.OnRun();
  // The analog tool has to be open at this point, or its absence after the switch to the panel
  // would prove nothing.
  ASSERT_EQ(m_host.shown.count(cmd::kAnalogTool), 1u);
  LadderPanelSwitch& panel = m_frame.PanelSwitch();
  ASSERT_TRUE(panel.ShowPanel());
  EXPECT_TRUE(m_host.panelView);
  EXPECT_EQ(m_program->m_nPanelMode, 1);
  EXPECT_EQ(m_program->m_bSimulating, 1) << "the switch does not stop the simulation";
  EXPECT_EQ(m_host.shown.count(cmd::kInputStatusTool), 0u);
  EXPECT_EQ(m_host.shown.count(cmd::kAnalogTool), 0u);
  EXPECT_EQ(m_host.shown.count(cmd::kHsInputTool), 1u);
  EXPECT_EQ(m_timers.TimerPeriod(FrameTimer::kBlink), 400);
  EXPECT_FALSE(panel.ShowPanel()) << "already shown";

  ASSERT_TRUE(panel.ShowLadder());
  EXPECT_FALSE(m_host.panelView);
  EXPECT_EQ(m_program->m_nPanelMode, 0);
  EXPECT_EQ(m_program->m_nPanelLevel, 1);
  EXPECT_EQ(m_host.shown.count(cmd::kInputStatusTool), 1u);
  EXPECT_EQ(m_host.shown.count(cmd::kAnalogTool), 1u);
  EXPECT_EQ(m_host.shown.count(cmd::kHsInputTool), 0u);
  EXPECT_FALSE(m_timers.IsTimerRunning(FrameTimer::kBlink));
  EXPECT_FALSE(panel.ShowLadder()) << "already the editor";

  // A coil driven twice keeps the editor.
  DriveATimerTwice();
  EXPECT_FALSE(panel.ShowPanel());
  EXPECT_EQ(m_program->m_nPanelMode, 0);
  // One message in total also shows that the two earlier calls that returned false, for a view
  // already shown, said nothing to the user.
  EXPECT_EQ(m_host.messages.size(), 1u);
}

}  // namespace
}  // namespace qm::tests
