#include "../../device/RelayFixture.h"

#include <core/app/NetworkSetCommand.h>
#include <core/device/LadderDeviceCommands.h>
#include <core/ladder/LadderFrameController.h>
#include <core/ladder/LadderFrameHost.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/ladder/LadderPanelDeviceActions.h>
#include <core/model/CLADProgram.h>
#include <core/panel/PanelGlyphs.h>
#include <support/ManualTimerHost.h>
#include <support/PanelScript.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace qm::tests {

namespace {

/// The menu's run/stop, clear, write and read items of an unlinked program.
class LadderPanelDeviceItemsTest : public ::testing::Test {
protected:
  void OpenItem(int item) { script.OpenItem(item); }
  /// Answers the open question with yes (the pointer on line 2) and OK.
  void AnswerYes() {
    program.m_nCursorCell = 32;
    script.Press("OK");
  }

  CLADProgram program{ShippedCatalogueDir()};
  PanelScript script{program};
};

}  // namespace

TEST_F(LadderPanelDeviceItemsTest, testRunStopYesRunsTheFramesSimulatorAndNoChangesNothing) {
  ManualTimerHost timers;
  LadderFrameHost host;
  LadderFrameController frame([this] { return &program; }, timers, host);
  script.UseDeviceActions(&frame.PanelActions());

  OpenItem(4);
  EXPECT_EQ(script.Line(0).substr(0, 4), "RUN ");
  EXPECT_EQ(script.Line(2), " YES            ");
  EXPECT_EQ(script.Line(3), " NO             ");
  script.Press("OK");  // no
  EXPECT_EQ(program.m_bSimulating, 0);
  EXPECT_EQ(program.m_nMenuItem, 0);
  EXPECT_EQ(program.m_nCursorCell, 32);  // line 2, not the run/stop line

  OpenItem(4);
  AnswerYes();
  EXPECT_EQ(program.m_bSimulating, 1);
  EXPECT_EQ(program.m_nPanelRunState, 1);

  OpenItem(4);
  EXPECT_EQ(script.Line(0).substr(0, 4), "STOP");
  AnswerYes();
  EXPECT_EQ(program.m_bSimulating, 0);
}

TEST_F(LadderPanelDeviceItemsTest, testClearYesLeavesAnEmptyThreeContactProgram) {
  program.m_bFiveContact = 1;
  program.SetupDimensions();
  program.m_grid[0] = 'I';
  program.m_grid[1] = '0';
  program.m_grid[2] = '1';
  program.m_linkArea[3] = 3;
  program.m_nPassword = 0;  // the item's gate
  auto timer = program.m_timerParams.Record(1);
  timer[2] = 0x99;
  const CLADProgram fresh{ShippedCatalogueDir()};

  OpenItem(6);
  script.Press("OK");  // no: nothing changes
  EXPECT_EQ(program.m_bFiveContact, 1);
  EXPECT_EQ(program.m_grid[0], 'I');
  EXPECT_EQ(script.modified, 0);

  OpenItem(6);
  program.m_nPassword = 0x0042;  // set after the gate: the clear removes it
  AnswerYes();
  EXPECT_EQ(program.m_bFiveContact, 0);
  EXPECT_EQ(program.m_bytesPerLine, 16);
  EXPECT_EQ(program.m_grid[0], ' ');
  EXPECT_EQ(program.m_grid[3], 0);  // connector bytes
  EXPECT_TRUE(std::all_of(program.m_linkArea.begin(), program.m_linkArea.end(), [](auto b) { return b == 0; }));
  EXPECT_EQ(program.m_nPassword, 0);
  EXPECT_TRUE(std::equal(timer.begin(), timer.end(), fresh.m_timerParams.Record(1).begin()));
  EXPECT_EQ(script.editorBuffersCleared, 1);
  EXPECT_GE(script.modified, 1);
  EXPECT_TRUE(script.deviceCalls.empty());  // unlinked: nothing to the relay
  EXPECT_EQ(program.m_nMenuItem, 0);
  EXPECT_EQ(program.m_nCursorCell, 80);
}

TEST_F(LadderPanelDeviceItemsTest, testWriteAndReadUnlinkedSayNoLinkOnceAndShowTheMenu) {
  program.m_nGeneration = 1;  // QM2: items 7 and 8 write and read at once
  OpenItem(7);
  EXPECT_EQ(script.messages, std::vector<int>{62631});
  EXPECT_EQ(program.m_nMenuItem, 0);
  EXPECT_EQ(program.m_nCursorCell, 96);
  OpenItem(8);
  EXPECT_EQ(script.messages, (std::vector<int>{62631, 62631}));
  EXPECT_EQ(program.m_nCursorCell, 112);
  EXPECT_TRUE(script.deviceCalls.empty());

  program.m_bLinked = 1;
  OpenItem(7);
  OpenItem(8);
  EXPECT_EQ(script.deviceCalls, (std::vector<std::string>{"Write", "Read"}));
  EXPECT_EQ(script.messages.size(), 2u);

  // QM2 running refuses the write item, without a repaint.
  program.m_nPanelRunState = 1;
  program.m_bLinked = 0;
  script.Press("ESC");
  const int repaints = script.repaints;
  OpenItem(6);
  EXPECT_EQ(script.messages.back(), 62631);
  EXPECT_EQ(program.m_nMenuItem, 0);
  EXPECT_EQ(script.repaints, repaints + 6);  // ESC and five Downs; the OK none
}

/// A clear confirmed while linked sends "CL" to the simulated relay once.
class LadderPanelClearLinkedTest : public ::testing::TestWithParam<PeerKind>, public RelayFixture {
protected:
  LadderPanelClearLinkedTest() : RelayFixture(GetParam()) {
    Answer("CL", 4);
    protocol.m_nStation = program.m_nStationNo;  // as Link sets the frame's
  }

  void ClearProgram(bool yes) {
    script.OpenItem(6);
    if (yes) program.m_nCursorCell = 32;
    script.Press("OK");
  }

  ManualTimerHost timers;
  LadderFrameHost frameHost;
  CDeviceProtocol protocol;
  LadderDeviceCommands commands{[this] { return static_cast<CProgramBase*>(&program); }, protocol, timers, frameHost};
  LadderPanelDeviceActions actions{commands, nullptr, frameHost};
  PanelScript script{program};
};

TEST_P(LadderPanelClearLinkedTest, testClearSendsClOnlyWhenConfirmed) {
  script.UseDeviceActions(&actions);
  ClearProgram(false);
  EXPECT_TRUE(Frames("CL").empty());
  ClearProgram(true);
  EXPECT_EQ(Frames("CL").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Transports, LadderPanelClearLinkedTest, ::testing::Values(PeerKind::kPty, PeerKind::kTcp),
                         KindName);

}  // namespace qm::tests

namespace qm::tests {

namespace {

/// A frame window that counts the panel ESC presses the frame asks for, each
/// leaving the edit as the window's ESC does; its panel follows the run-mode
/// step as the window's does.
struct EscCountingHost final : LadderFrameHost {
  EscCountingHost(CLADProgram& p, TimerHost& t) : program(p), timers(t) {}
  int escPresses = 0;
  void PressPanelEsc() override {
    ++escPresses;
    program.m_nPanelSubState = 0;
  }
  void RunModeChanged() override { LadderPanelSwitch::FollowRunMode(program, timers, *this); }
  CLADProgram& program;
  TimerHost& timers;
};

}  // namespace

TEST(LadderPanelFrameTest, testTheSimulatorSwitchLeavesAnEditAndGoesOnFromTheStatusPage) {
  CLADProgram program{ShippedCatalogueDir()};
  ManualTimerHost timers;
  EscCountingHost host(program, timers);
  LadderFrameController frame([&program] { return &program; }, timers, host);
  program.m_nPanelMode = 1;
  program.m_nPanelLevel = 1;
  program.m_nStatusPage = 2;
  program.m_nPanelSubState = 1;  // a value being edited
  frame.SimulatorCommands().OnSimulator();
  ASSERT_EQ(program.m_bSimulating, 1);
  EXPECT_EQ(host.escPresses, 1);
  EXPECT_EQ(program.m_nHmiPage, 43);
  frame.SimulatorCommands().OnSimulator();
  ASSERT_EQ(program.m_bSimulating, 0);
  EXPECT_EQ(host.escPresses, 1);  // the start left the edit: nothing to leave
  EXPECT_EQ(program.m_nHmiPage, 44);
  // Leaving the panel leaves an edit too.
  program.m_nPanelSubState = 2;
  EXPECT_TRUE(frame.PanelSwitch().ShowLadder());
  EXPECT_EQ(host.escPresses, 2);
}

}  // namespace qm::tests
