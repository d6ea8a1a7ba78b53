#include "LadderStationWindow.h"

#include "../../core/panel/LcdText.h"
#include "../ladder/LadderViewProbe.h"

#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderFrameTimers.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/panel/ladder/LadderPanel.h>
#include <gui/ladder/CLADView.h>

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>
#include <span>
#include <string>

namespace qm::tests {
namespace {

/// The main window with the panel of its new ladder station: the PARAMETER
/// item driven by clicks on the painted keys while the simulator runs.
class CMainFrameRunParameterTest : public ::testing::Test, public LadderStationWindow {
protected:
  CMainFrameRunParameterTest() {
    RunCommand(LadderPanelSwitch::kShowPanel);
    program->m_nLcdLanguage = 1;
  }
  LadderPanel& Panel() { return view->Panel(); }
  void Scan() { ladder->Controller().OnTimer(FrameTimer::kScan); }
  void Click(std::initializer_list<PanelKey> keys) {
    for (const PanelKey key : keys) ClickPanelKey(key);
  }
  /// I01 driving T01 (mode 1, 0.01 s, preset 10.00), the simulator running; the timer's record.
  std::span<std::uint8_t> SimulateATimerRung() {
    PlaceRung(*program, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'T', 1));
    auto t1 = program->m_timerParams.Record(1);
    t1[1] = 0x11;
    t1[2] = 0x10;
    RunCommand(LadderCmd::Simulator);
    return t1;
  }
  std::string Line(int line) { return LcdLines(Panel().m_lcdCells)[static_cast<std::size_t>(line)]; }
};

}  // namespace

TEST_F(CMainFrameRunParameterTest, testTheRunningTimerTakesThePresetChangedByClicks) {
  auto t1 = SimulateATimerRung();
  ASSERT_EQ(program->m_bSimulating, 1);
  Scan();
  ASSERT_EQ(program->m_runState.aTimers[0][1], 1000);

  // To the main screen, the menu, PARAMETER: timer 1 with its preset in effect.
  for (int i = 0; i < 6 && program->m_nPanelLevel != 1; ++i) Click({PanelKey::Esc});
  Click({PanelKey::Esc, PanelKey::Down, PanelKey::Down, PanelKey::Ok});
  ASSERT_EQ(program->m_nMenuItem, 3);
  EXPECT_EQ(Line(0), "             T01");
  EXPECT_EQ(Line(2).substr(0, 9), " T =10.00");
  // Down to the preset, SEL, Up on its first digit, OK.
  Click({PanelKey::Down});
  ASSERT_EQ(program->m_nCursorCell, 36);
  Click({PanelKey::Sel, PanelKey::Up});
  EXPECT_EQ(program->m_nPanelSubState, 4);
  EXPECT_EQ(t1[2], 0x10) << "the edit lives on the LCD until OK";
  Click({PanelKey::Ok});
  EXPECT_EQ(program->m_nPanelSubState, 3);
  EXPECT_EQ(t1[2], 0x20);
  EXPECT_EQ(t1[3], 0x00);

  // The running timer counts to the new preset.
  program->m_elemStates.anI[0] = 1;
  Scan();
  EXPECT_EQ(program->m_runState.aTimers[0][1], 2000);
  view->viewport()->grab();
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFrameRunParameterTest, testTheScreenFollowsTheRunningTimersCurrentValue) {
  auto t1 = SimulateATimerRung();
  ASSERT_EQ(program->m_bSimulating, 1);
  for (int i = 0; i < 6 && program->m_nPanelLevel != 1; ++i) Click({PanelKey::Esc});
  Click({PanelKey::Esc, PanelKey::Down, PanelKey::Down, PanelKey::Ok});
  ASSERT_EQ(program->m_nMenuItem, 3);
  const int cursor = program->m_nCursorCell;
  view->viewport()->grab();
  const std::string before = Line(1);
  // The input on: the timer runs, and each paint shows where it stands.
  program->m_elemStates.anI[0] = 1;
  for (int i = 0; i < 50 && program->m_runState.aTimers[0][0] < 20; ++i) {
    Scan();
    QTest::qWait(20);
  }
  ASSERT_GE(program->m_runState.aTimers[0][0], 20);
  view->viewport()->grab();
  const int elapsed = program->m_runState.aTimers[0][0];
  char shown[16];
  std::snprintf(shown, sizeof shown, "%02d.%02d", elapsed / 100, elapsed % 100);
  EXPECT_EQ(before.substr(4, 5), "00.00");
  EXPECT_EQ(Line(1).substr(4, 5), shown) << "the elapsed time as it stands";
  EXPECT_EQ(program->m_nCursorCell, cursor) << "the cursor stays";
  RunCommand(LadderCmd::Simulator);
}


// A ramp's level confirmed while the program runs: every paint and scan after
// OK shows the confirmed level, never the one it replaced.
TEST_F(CMainFrameRunParameterTest, testARampLevelConfirmedWhileRunningShowsAtEveryPaintAfterOk) {
  PlaceRung(*program, 0, ContactCell('I', 1, false, kConnectorNext), TwoLetterCoilCell("AR", 1));
  auto ar1 = program->m_arParams.Record(1);
  ar1[1] = 0x10;  // mode 1
  ar1[3] = 0x01;   // level 1: 00100
  ar1[12] = 0x05;  // offset: 00500
  ar1[18] = 0x01;  // gain: 1.00
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  Scan();
  for (int i = 0; i < 6 && program->m_nPanelLevel != 1; ++i) Click({PanelKey::Esc});
  Click({PanelKey::Esc, PanelKey::Down, PanelKey::Down, PanelKey::Ok});
  ASSERT_EQ(program->m_nMenuItem, 3);
  Click({PanelKey::Sel});  // the kind choice
  for (int i = 0; i < 12 && Line(0).substr(12) != "AR01"; ++i) Click({PanelKey::Sel});
  ASSERT_EQ(Line(0).substr(12), "AR01");
  Click({PanelKey::Ok});
  view->viewport()->grab();
  ASSERT_EQ(Line(1).substr(4, 6), " 00100");

  // Down to level 1, SEL, Up on its first digit, OK.
  Click({PanelKey::Down});
  ASSERT_EQ(program->m_nCursorCell, 21);
  Click({PanelKey::Sel, PanelKey::Up, PanelKey::Ok});
  ASSERT_EQ(program->m_nPanelSubState, 3);
  EXPECT_EQ(ar1[2], 0x01);
  EXPECT_EQ(ar1[3], 0x01);
  for (int round = 0; round < 3; ++round) {
    view->viewport()->grab();
    EXPECT_EQ(Line(1).substr(4, 6), " 10100") << "paint " << round;
    Scan();
    ladder->Controller().OnTimer(FrameTimer::kSimTick);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(program->m_runState.aAR[0][1], 10100);
  // The screen follows the run again: the ramp starts at its offset.
  program->m_elemStates.anI[0] = 1;
  Scan();
  view->viewport()->grab();
  ASSERT_EQ(program->m_runState.aAR[0][0], 500);
  EXPECT_EQ(Line(0).substr(4, 6), " 00500");
  RunCommand(LadderCmd::Simulator);
}

}  // namespace qm::tests
