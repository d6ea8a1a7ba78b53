// Entering and leaving the device panel of an FBD frame.
#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdCopyBuffer.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/fbd/FbdFrameHooks.h>
#include <core/fbd/FbdFrameHost.h>
#include <core/fbd/FbdPanelModeCommands.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CSplitBlock.h>
#include <core/platform/StringTable.h>
#include <core/sim/SimToolWindows.h>

#include <support/FbdProgramChecks.h>
#include <support/FbdTestDiagram.h>
#include <support/ManualTimerHost.h>
#include <support/RecordingToolWindows.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace qm::tests {
namespace {

// Stands in for the frame's message boxes: it logs the texts and answers a question with the
// preset `answer`.
class Host final : public FbdFrameCommandHost {
public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    return answer;
  }
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  // No unless a test says otherwise, so leaving the panel does not arrange the blocks.
  bool answer = false;
};

using Tools = RecordingToolWindows<SimToolWindows>;

class FbdPanelModeCommandsTest : public ::testing::Test {
protected:
  // Builds a program that passes the completeness check, I01 feeding Q01, then empties the undo
  // history so that the setup itself cannot be undone.
  void MakeComplete() {
    AddFbdBlock(program, 2, "I01", {100, 100});
    AddFbdBlock(program, 5, "Q01", {400, 300});
    program.ConnectPins(FbdPin(program, "I01", "0", 1), FbdPin(program, "Q01", "1", 0), 1);
    program.ResetUndoHistory();
  }
  int UndoDepth() { return FbdUndoDepth(program); }

  // Members are constructed in this order, so the objects handed to `edit` and `panel` must stay
  // declared above them.
  CFBDProgram program{ShippedCatalogueDir()};
  ManualTimerHost timers;
  FbdFrameHooks hooks;
  FbdFrameHost frame;
  Tools tools;
  Host host;
  FbdEditHost viewHost;
  FbdEditController view{[this] { return &program; }, viewHost};
  FbdCopyBuffer buffer;
  FbdFrameEditCommands edit{view, buffer, host};
  FbdPanelModeCommands panel{[this] { return &program; }, timers, hooks, frame, tools, host, edit};
};

TEST_F(FbdPanelModeCommandsTest, testAnIncompleteProgramIsRefused) {
  AddFbdBlock(program, 2, "I01", {100, 100});  // feeds nothing
  EXPECT_FALSE(panel.OnEnterPanelMode());
  EXPECT_EQ(program.m_nPanelMode, 0);
  ASSERT_EQ(host.messages.size(), 1u);
  // The check's message, and the block the user has to look at.
  EXPECT_EQ(host.messages[0], LoadString(FbdPanelModeCommands::kMsgIncomplete) + "\n\nI01");
}

TEST_F(FbdPanelModeCommandsTest, testEnteringPutsTheDiagramAwayAndLeavingAsksToArrange) {
  MakeComplete();
  int entered = 0, left = 0;
  hooks.panelEntered = [&] { ++entered; };
  hooks.panelLeft = [&] { ++left; };
  program.m_bSimulating = 1;  // a run shows the high-speed tool on the panel
  ASSERT_TRUE(panel.OnEnterPanelMode());
  // A second entry is refused while the panel is open, and the hook count of 1 below shows that
  // the hook did not run again.
  EXPECT_FALSE(panel.OnEnterPanelMode());
  EXPECT_EQ(program.m_nPanelMode, 1);
  EXPECT_EQ(entered, 1);
  EXPECT_TRUE(tools.shown.count(cmd::kHsInputTool));
  program.m_bSimulating = 0;
  for (const bool yes : {false, true}) {
    // Set directly, so both rounds start in panel mode without another run of the entry hook.
    program.m_nPanelMode = 1;
    host.answer = yes;
    const Point q = program.BlockNamed("Q01")->m_ptPos;
    const int depth = UndoDepth();
    ASSERT_TRUE(panel.OnLeavePanelMode());
    EXPECT_EQ(program.m_nPanelMode, 0);
    EXPECT_EQ(host.questions.back(), LoadString(FbdPanelModeCommands::kMsgArrange));
    // No answers keeps every block; yes arranges them as one undo step.
    if (!yes) {
      EXPECT_EQ(program.BlockNamed("Q01")->m_ptPos, q);
    }
    // This test does not set m_bPanelChanged, so a no adds no step and a yes adds the
    // arrangement's step alone.
    EXPECT_EQ(UndoDepth(), depth + (yes ? 1 : 0)) << yes;
  }
  EXPECT_EQ(left, 2);
  EXPECT_FALSE(panel.OnLeavePanelMode());
}

TEST_F(FbdPanelModeCommandsTest, testPanelEditsBecomeOneUndoStep) {
  MakeComplete();
  ASSERT_TRUE(panel.OnEnterPanelMode());
  program.CreateMissingSourceBlocks();  // a change the panel makes without an undo entry
  program.m_bPanelChanged = 1;
  // Taken after the change, which recorded nothing, so the one extra step comes from leaving with
  // m_bPanelChanged set. The host's answer is still no, which rules out the arrangement as its
  // source.
  const int depth = UndoDepth();
  panel.OnLeavePanelMode();
  EXPECT_EQ(UndoDepth(), depth + 1);
}

TEST_F(FbdPanelModeCommandsTest, testAnArrangementAfterThePanelIsAStepOfItsOwn) {
  MakeComplete();
  ASSERT_TRUE(panel.OnEnterPanelMode());
  AddFbdBlock(program, 8, "M01", {700, 500});  // what the panel added
  program.ConnectPins(FbdPin(program, "I01", "0", 1), FbdPin(program, "M01", "1", 0), 1);
  program.m_bPanelChanged = 1;
  // The state between the two steps: after the panel's change and before the arrangement.
  const std::vector<std::uint8_t> panelResult = FbdProgramBytes(program);
  host.answer = true;  // arrange
  panel.OnLeavePanelMode();
  ASSERT_NE(FbdProgramBytes(program), panelResult) << "the arrangement moved the blocks";
  // Leaving records the panel's change first and the arrangement second, so Undo walks back
  // through them in reverse.
  ASSERT_TRUE(program.Undo());
  EXPECT_EQ(FbdProgramBytes(program), panelResult) << "one Undo takes back the arrangement only";
  ASSERT_TRUE(program.Undo());
  EXPECT_EQ(program.BlockNamed("M01"), nullptr) << "and the next one the panel's change";
}

TEST_F(FbdPanelModeCommandsTest, testUnusedSplitPointsGoAndUsedOnesStay) {
  for (const char* name : {"1001", "1002", "1003", "1004"}) {
    // The cast to a reference throws std::bad_cast if type 36 did not give a CSplitBlock, so a
    // wrong type code fails the test at once.
    auto& split = dynamic_cast<CSplitBlock&>(AddFbdBlock(program, 36, name, {100, 100}));
    // Direction 1 goes to 1002 and 1004, so these two differ in whether a pin names them as its
    // source.
    split.m_nDirection = std::string(name) == "1002" || std::string(name) == "1004" ? 1 : 0;
  }
  AddFbdBlock(program, 5, "Q01", {400, 100});
  // The pin refers to its source by name, and this entry is what keeps 1004 while 1002 is removed.
  FbdPin(program, "Q01", "1", 0).m_strSource = "1004";
  FbdPanelModeCommands::RemoveUnusedSplitPoints(program);
  EXPECT_EQ(program.BlockNamed("1002"), nullptr);
  EXPECT_NE(program.BlockNamed("1004"), nullptr);
}

}  // namespace
}  // namespace qm::tests
