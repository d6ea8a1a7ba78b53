// A simulation rule that switches an input, seen in the FBD frame's tool
// windows: the analog tool moves with an analog input and the input status
// tool shows a switched input at once, also while the run is paused; through
// the main frame, the FBD frame's simulator and its real tool windows. A rule
// still waiting when the simulator stops sets its input all the same, and one
// waiting when its station is left acts on no other station.

#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdFrameTimers.h>
#include <core/model/SimRule.h>
#include <core/sim/InputStatusToolModel.h>
#include <core/sim/SimRegisters.h>
#include <gui/sim/CAnalogInputSimDlg.h>
#include <gui/sim/CInputStatusToolDlg.h>
#include <gui/sim/CSimChannelBox.h>
#include <gui/sim/CSimToolSet.h>
#include <gui/platform/QtTimerHost.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class FbdSimRuleToolsTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// High001 drives Q01; `input` follows Q01 through a rule after 1 ms.
  void SetUp() override {
    OpenEmptyFbdStation(AnalogTestModel());
    fbdProgram->m_nModelCode &= ~0x18;  // I09 and I10 are the analog inputs 1 and 2
    Add(14, "High001", {100, 100});
    Add(5, "Q01", {300, 100});
    Wire("High001", "Q01", "1");
  }
  void RuleOnQ01(int input) {
    SimRule rule;
    rule.output1 = 0;
    rule.delayMs = 1;
    rule.input = input;
    fbdProgram->m_simRules = {rule};
  }
  void Scan() { fbd->Controller().OnTimer(FbdFrameTimer::kScan); }
  /// The FBD frame's own timers, which run the scan and the rules.
  gui::QtTimerHost& FrameTimers() {
    auto* timers = fbd->findChild<gui::QtTimerHost*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_NE(timers, nullptr);
    return *timers;
  }
  void OpenTool(int id) {
    frame->UpdateCommandUi();
    if (!fbd->IsToolWindowVisible(id)) RunCommand(id);
    ASSERT_TRUE(fbd->IsToolWindowVisible(id)) << id;
  }
};

TEST_F(FbdSimRuleToolsTest, testARuleSwitchingAnAnalogInputMovesTheOpenAnalogTool) {
  Add(3, "Ai01", {100, 300});
  RuleOnQ01(8);  // I09: analog input 1
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  ASSERT_NO_FATAL_FAILURE(OpenTool(cmd::kAnalogTool));
  gui::CAnalogInputSimDlg& tool = fbd->Tools().AnalogTool();
  auto* channel = tool.findChild<gui::CSimChannelBox*>(QStringLiteral("grpAnalog1"));
  auto* on = tool.findChild<QPushButton*>(QStringLiteral("btnOn1"));
  ASSERT_NE(channel, nullptr);
  ASSERT_NE(on, nullptr);
  ASSERT_FALSE(on->isChecked());

  Scan();  // Q01 comes on: the rule's timer runs
  ASSERT_TRUE(QTest::qWaitFor([&] { return fbdProgram->m_elemStates.anI[8] == 1; }, 5000));
  EXPECT_FLOAT_EQ(fbdProgram->m_afSimAnalog[0], 9.8f);
  EXPECT_EQ(channel->Field()->text(), QStringLiteral("9.80"));
  EXPECT_TRUE(on->isChecked());
  // A page step of the slider starts from what the tool shows.
  emit channel->pageStepped(-1);
  EXPECT_FLOAT_EQ(fbdProgram->m_afSimAnalog[0], 8.8f);
  RunCommand(cmd::kSimulator);
}

TEST_F(FbdSimRuleToolsTest, testARuleDrivesTheAnalogToolAlsoWhileItIsHidden) {
  Add(3, "Ai01", {100, 300});
  RuleOnQ01(8);  // I09: analog input 1
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  ASSERT_NO_FATAL_FAILURE(OpenTool(cmd::kAnalogTool));
  RunCommand(cmd::kAnalogTool);  // hidden again: its window stays
  ASSERT_FALSE(fbd->IsToolWindowVisible(cmd::kAnalogTool));

  Scan();
  ASSERT_TRUE(QTest::qWaitFor([&] { return fbdProgram->m_elemStates.anI[8] == 1; }, 5000));
  EXPECT_FLOAT_EQ(fbdProgram->m_afSimAnalog[0], 9.8f);
  // The tool wrote the channel: its converter count and its own ON state.
  EXPECT_EQ(fbdProgram->m_anExtSettings[SimRegister::kFbdAnalogRawWord], 4014);
  EXPECT_EQ(fbd->Tools().Tools().Analog().State(0), 1);
  RunCommand(cmd::kSimulator);
}

TEST_F(FbdSimRuleToolsTest, testTheInputToolShowsARuleSwitchingAnInputAlsoWhilePaused) {
  Add(2, "I03", {100, 300});
  RuleOnQ01(2);  // I03
  RunCommand(cmd::kSimulator);
  ASSERT_NO_FATAL_FAILURE(OpenTool(cmd::kInputStatusTool));
  const QPushButton* i03 = fbd->Tools().InputTool().Button(InputStatusToolModel::Row::I, 2);
  ASSERT_EQ(i03->property("state").toInt(), 0);
  Scan();  // the rule's timer runs
  RunCommand(cmd::kPause);
  ASSERT_EQ(fbdProgram->m_bSimPaused, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fbdProgram->BlockNamed("I03")->m_nState == 1; }, 5000));
  EXPECT_EQ(i03->property("state").toInt(), 1) << "no scan runs while paused";
  RunCommand(cmd::kPause);
  RunCommand(cmd::kSimulator);
}

TEST_F(FbdSimRuleToolsTest, testARuleWaitingWhenTheSimulatorStopsSetsItsInputAllTheSame) {
  Add(2, "I03", {100, 300});
  RuleOnQ01(2);  // I03
  fbdProgram->m_simRules[0].delayMs = 1000;
  gui::QtTimerHost& timers = FrameTimers();
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  Scan();  // Q01 comes on: the rule's delay runs
  ASSERT_TRUE(timers.IsTimerRunning(1000));
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 0);
  ASSERT_EQ(fbdProgram->m_elemStates.anI[2], 0);

  ASSERT_TRUE(timers.TickNow(1000)) << "the rule still waits after the stop";
  QCoreApplication::processEvents();
  EXPECT_EQ(fbdProgram->m_elemStates.anI[2], 1);
  EXPECT_EQ(fbdProgram->BlockNamed("I03")->m_nState, 1) << "the input's block shows it";
  EXPECT_FALSE(timers.IsTimerRunning(1000)) << "a rule acts once per start";
}

TEST_F(FbdSimRuleToolsTest, testARuleWaitingWhenItsStationIsLeftActsOnNoOtherStation) {
  OpenFbdStations({MakeEmptyFbdProgram, MakeEmptyFbdProgram});
  CFBDProgram* first = fbdProgram;
  const gui::CFBDFrame* window = fbd;
  Add(14, "High001", {100, 100});
  Add(5, "Q01", {300, 100});
  Wire("High001", "Q01", "1");
  RuleOnQ01(2);  // I03
  fbdProgram->m_simRules[0].delayMs = 1000;
  gui::QtTimerHost& timers = FrameTimers();
  RunCommand(cmd::kSimulator);
  Scan();
  ASSERT_TRUE(timers.IsTimerRunning(1000));
  RunCommand(cmd::kSimulator);

  ASSERT_TRUE(frame->SelectStation(1));
  ASSERT_NO_FATAL_FAILURE(BindFbd());
  ASSERT_NE(fbdProgram, first);
  ASSERT_EQ(fbd, window) << "one window shows both stations";
  CFBDProgram* second = fbdProgram;
  SimRule other;  // the second station's rule 1 would set X01
  other.input = 12;
  second->m_simRules = {other};
  (void)FrameTimers().TickNow(1000);
  QCoreApplication::processEvents();
  EXPECT_EQ(second->m_elemStates.anI[2], 0);
  EXPECT_EQ(second->m_elemStates.anX[0], 0) << "station 2's rule never fired";
  EXPECT_FALSE(FrameTimers().IsTimerRunning(1000));
}

}  // namespace
}  // namespace qm::tests
