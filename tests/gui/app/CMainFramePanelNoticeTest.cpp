#include "LadderStationWindow.h"

#include "../../core/panel/LcdText.h"
#include "../ladder/LadderViewProbe.h"

#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderFrameTimers.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelScreen.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/PanelTimers.h>
#include <gui/ladder/CLADView.h>
#include <gui/platform/QtTimerHost.h>

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace qm::tests {
namespace {

/// The main window's ladder station with its panel shown: every key clicked
/// is followed by paints, as the blink timer asks for them between a user's
/// keys, and the panel's one-second timers tick when the test says so.
class CMainFramePanelNoticeTest : public ::testing::Test, public LadderStationWindow {
protected:
  static constexpr int kNever = 3'600'000;  ///< ms: an hour
  CMainFramePanelNoticeTest() {
    RunCommand(LadderPanelSwitch::kShowPanel);
    program->m_nLcdLanguage = 1;
    // The notices' seconds end when the test ticks them, never by the clock:
    // a loaded machine would otherwise end one between two checks.
    for (const PanelTimer::Entry& timer : PanelTimer::kTable) ViewTimers().OverridePeriod(timer.id, kNever);
    // A paint reaches the panel only once the window is on the screen.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  }
  LadderPanel& Panel() { return view->Panel(); }
  gui::QtTimerHost& ViewTimers() { return dynamic_cast<gui::QtTimerHost&>(view->PanelTimers()); }
  gui::QtTimerHost& FrameTimers() {
    return *ladder->findChild<gui::QtTimerHost*>(QString(), Qt::FindDirectChildrenOnly);
  }
  void Click(PanelKey key, int times = 1) {
    for (int i = 0; i < times; ++i) ClickPanelKey(key);
  }
  void AltClick(PanelKey key) {
    ClickPanelKey(PanelKey::Del, Qt::RightButton);  // the alternate key mode
    ClickPanelKey(key);
  }
  /// A second of the running relay: scans, the blink's ticks while it runs, the paints that follow.
  void LiveWhile() {
    for (int tick = 0; tick < 2; ++tick) {
      if (program->m_bSimulating != 0) {
        ladder->Controller().OnTimer(FrameTimer::kScan);
        ladder->Controller().OnTimer(FrameTimer::kSimTick);
      }
      FrameTimers().TickNow(FrameTimer::kBlink);
      view->viewport()->repaint();
    }
    QCoreApplication::processEvents();
  }
  /// The four lines the LCD shows, the cursor's cell as the painter draws it with the blink off.
  std::array<std::string, 4> Shown() {
    LcdBuffer lcd = Panel().m_lcdCells;
    const int top = MapPanelScreen(Panel().StateView(*program)).topLine;
    if (MapPanelScreen(Panel().StateView(*program)).cursor != CursorDraw::None) {
      lcd.Set(program->m_nCursorCell, Panel().m_nCursorGlyph);
    }
    return LcdLines(lcd, top);
  }
  /// A timer of the view ends its second.
  void EndSecond(int id) { ASSERT_TRUE(ViewTimers().TickNow(id)) << "timer " << id << " does not run"; }
  void PlaceRung(int line, char contact, char coil, int number) {
    qm::tests::PlaceRung(*program, line, ContactCell(contact, line + 1, false, kConnectorNext),
                         CoilCell(CoilPrefix::Normal, coil, number));
  }
  std::string GridText(int line) const {
    return std::string(reinterpret_cast<const char*>(program->m_grid.data()) + 16 * line, 4);
  }
  /// From the main screen: OK on the menu's line `line` (0 LADDER, 1 FUN.BLOCK).
  void OpenMenuLine(int line) {
    Click(PanelKey::Esc);
    ASSERT_EQ(program->m_nPanelLevel, 2);
    Click(PanelKey::Down, line);
    Click(PanelKey::Ok);
  }
  /// Two rungs ending in C01 and C02 on the LCD ladder, the cursor on the low
  /// digit of line 1's coil.
  void OpenSecondCoilDigit() {
    PlaceRung(0, 'I', 'C', 1);
    PlaceRung(1, 'I', 'C', 2);
    OpenMenuLine(0);
    EndSecond(PanelTimer::kLineNotice);
    Click(PanelKey::Down, 2);
    Click(PanelKey::Left);
    ASSERT_EQ(program->m_nCursorCell, 31);
  }
};

}  // namespace

TEST_F(CMainFramePanelNoticeTest, testThePasswordNoticeStaysItsSecondThenTheMenuComesBack) {
  PlaceRung(0, 'I', 'Q', 1);
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  Click(PanelKey::Esc);  // the run opened the menu: the main screen
  ASSERT_EQ(program->m_nPanelLevel, 1);
  program->m_nPassword = 0x1234;
  OpenMenuLine(0);  // LADDER, which the password guards
  ASSERT_EQ(program->m_nTimedPanelFlag, 1);
  const auto notice = Shown();
  EXPECT_NE(notice[0].find("PASSWORD"), std::string::npos) << notice[0];
  for (int i = 0; i < 2; ++i) {
    LiveWhile();
    EXPECT_EQ(Shown(), notice) << i;
  }
  EndSecond(PanelTimer::kTimedNotice);
  EXPECT_EQ(program->m_nTimedPanelFlag, 0);
  EXPECT_EQ(program->m_nPanelSubState, 0);
  EXPECT_FALSE(ViewTimers().IsTimerRunning(PanelTimer::kTimedNotice));
  LiveWhile();
  EXPECT_NE(Shown()[1].find("FUN"), std::string::npos) << Shown()[1];

  // A key within the second ends the notice at once, and only that.
  Click(PanelKey::Ok);
  ASSERT_EQ(program->m_nTimedPanelFlag, 1);
  Click(PanelKey::Down);
  EXPECT_EQ(program->m_nTimedPanelFlag, 0);
  EXPECT_FALSE(ViewTimers().IsTimerRunning(PanelTimer::kTimedNotice));
  EXPECT_EQ(program->m_nCursorCell, 0);
  EXPECT_NE(Shown()[1].find("FUN"), std::string::npos) << Shown()[1];
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFramePanelNoticeTest, testTheLadderLineNoticeStaysItsSecondWhileTheProgramRuns) {
  PlaceRung(0, 'I', 'Q', 1);
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  Click(PanelKey::Ok);  // LADDER from the menu the run opened
  ASSERT_EQ(program->m_nMenuItem, 1);
  const auto notice = Shown();
  EXPECT_EQ(notice[3].substr(0, 11), "RUN LINE001");
  program->m_elemStates.anI[0] = 1;
  for (int i = 0; i < 2; ++i) {
    LiveWhile();
    EXPECT_EQ(Shown()[3], notice[3]) << i;
  }
  EndSecond(PanelTimer::kLineNotice);
  LiveWhile();
  EXPECT_EQ(Shown()[3].find("LINE"), std::string::npos) << Shown()[3];
  EXPECT_EQ(Shown()[0].substr(0, 3), "I01");
  EXPECT_EQ(program->m_nCursorCell, 0);
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFramePanelNoticeTest, testADoubleUsedCoilNoticeStaysItsSecondThenTheTypedCoilIsBack) {
  ASSERT_NO_FATAL_FAILURE(OpenSecondCoilDigit());
  Click(PanelKey::Sel);
  Click(PanelKey::Down);  // C02 typed over as C01, which line 0 drives already
  const auto typed = Shown();
  ASSERT_EQ(typed[1].substr(13), "C01") << typed[1];
  Click(PanelKey::Ok);
  const auto notice = Shown();
  EXPECT_EQ(notice[0].substr(0, 11), "DOUBLE USED");
  for (int i = 0; i < 2; ++i) {
    LiveWhile();
    EXPECT_EQ(Shown()[0].substr(0, 11), "DOUBLE USED") << i;
  }
  EndSecond(PanelTimer::kCellNotice);
  LiveWhile();
  EXPECT_EQ(Shown()[0].substr(0, 3), "I01") << Shown()[0];
  EXPECT_EQ(Shown()[1].substr(13), "C01") << Shown()[1];
  EXPECT_EQ(program->m_nCursorCell, 31);
}

TEST_F(CMainFramePanelNoticeTest, testASecondLineNoticeWithinTheSecondEndsWithTheScreenFromBeforeTheFirst) {
  for (int line = 0; line < 10; ++line) PlaceRung(line, 'I', 'M', line + 1);
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  Click(PanelKey::Ok);
  EndSecond(PanelTimer::kLineNotice);
  LiveWhile();
  const LcdBuffer before = Panel().m_lcdCells;
  ASSERT_TRUE(FrameTimers().IsTimerRunning(FrameTimer::kBlink));

  AltClick(PanelKey::Down);  // four lines on, with their number for a second
  ASSERT_EQ(program->m_nCursorCell, 64);
  EXPECT_EQ(Shown()[3].substr(0, 11), "RUN LINE005");
  EXPECT_FALSE(FrameTimers().IsTimerRunning(FrameTimer::kBlink));  // no blink over the notice
  LiveWhile();
  EXPECT_EQ(Shown()[3].substr(0, 11), "RUN LINE005");
  Click(PanelKey::Down);  // four more within the second, the mode still latched
  ASSERT_EQ(program->m_nCursorCell, 128);
  EXPECT_EQ(Shown()[3].substr(0, 11), "RUN LINE009");
  LiveWhile();
  EXPECT_EQ(Shown()[3].substr(0, 11), "RUN LINE009");

  EndSecond(PanelTimer::kTempScreen);
  EXPECT_FALSE(ViewTimers().IsTimerRunning(PanelTimer::kTempScreen));
  EXPECT_EQ(Panel().m_bBlinkOn, 0);  // the cursor shows after a full period
  EXPECT_EQ(FrameTimers().TimerPeriod(FrameTimer::kBlink), PanelTimer::kBlinkRestartMs);
  view->viewport()->repaint();
  const int top = Panel().m_nMenuTopLine;
  EXPECT_EQ(LcdLines(Panel().m_lcdCells, top), LcdLines(before, top));
  EXPECT_EQ(Shown()[3].find("LINE"), std::string::npos) << Shown()[3];
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFramePanelNoticeTest, testARunningBlockScreenFollowsTheTimerAndKeepsTheCursorTheKeysMoved) {
  PlaceRung(0, 'I', 'T', 1);
  auto record = program->m_timerParams.Record(1);
  record[1] = 0x11;  // mode 1, 0.01 s: 10.00
  record[2] = 0x10;
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  program->m_elemStates.anI[0] = 1;
  struct Road {
    const char* name;
    std::function<void()> open;  ///< from the menu the run opened, to the block screen of T01
    PanelKey move;               ///< a key that takes the cursor to another field
  };
  const Road roads[] = {
      {"the coil on the LCD ladder",
       [&] {
         Click(PanelKey::Ok);
         EndSecond(PanelTimer::kLineNotice);
         for (int i = 0; i < 16 && program->m_nCursorCell < 13; ++i) Click(PanelKey::Right);
         Click(PanelKey::Ok);
       },
       PanelKey::Right},
      {"FUN.BLOCK",
       [&] {
         Click(PanelKey::Esc, 2);
         ASSERT_EQ(program->m_nMenuItem, 0);
         Click(PanelKey::Down);
         Click(PanelKey::Ok);
         ASSERT_EQ(Shown()[2].substr(13), "T01");
       },
       PanelKey::Down},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    road.open();
    ASSERT_EQ(program->m_nPanelSubState, 3);
    const int opened = program->m_nCursorCell;
    Click(road.move);
    const int moved = program->m_nCursorCell;
    ASSERT_NE(moved, opened);
    std::string shown;
    for (int i = 0; i < 3; ++i) {
      LiveWhile();
      EXPECT_EQ(program->m_nCursorCell, moved) << i;
      EXPECT_NE(Shown()[1], shown) << "the timer runs: " << i;
      shown = Shown()[1];
    }
  }
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFramePanelNoticeTest, testTheDataRegisterListFollowsTheRunButKeepsTheValueBeingTyped) {
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  Click(PanelKey::Down, 4);
  Click(PanelKey::Ok);  // the running menu's data registers
  ASSERT_EQ(program->m_nMenuItem, 5);
  program->m_dataRegisterValues[1][0] = 4321;  // as the program writes DR02
  LiveWhile();
  EXPECT_EQ(Shown()[1].substr(5, 6), " 04321") << Shown()[1];

  // DR01's value typed over: the paints leave the digits typed, DR02 follows on.
  for (int i = 0; i < 16 && program->m_nCursorCell % 16 < 10; ++i) Click(PanelKey::Right);
  Click(PanelKey::Sel);
  ASSERT_NE(program->m_nPanelSubState, 0);
  const std::string before = Shown()[0];
  Click(PanelKey::Up);
  const std::string typed = Shown()[0];
  ASSERT_NE(typed, before);
  program->m_dataRegisterValues[0][0] = 777;
  program->m_dataRegisterValues[1][0] = 1234;
  for (int i = 0; i < 2; ++i) {
    LiveWhile();
    EXPECT_EQ(Shown()[0], typed) << i;
    EXPECT_EQ(Shown()[1].substr(5, 6), " 01234") << Shown()[1];
  }
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFramePanelNoticeTest, testADataRegisterConfirmedWhileRunningShowsTheTypedValueUntilTheRunChangesIt) {
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  Click(PanelKey::Down, 4);
  Click(PanelKey::Ok);  // the running menu's data registers
  ASSERT_EQ(program->m_nMenuItem, 5);
  program->m_dataRegisterValues[0][0] = 2;
  LiveWhile();
  ASSERT_EQ(Shown()[0].substr(5, 6), " 00002") << Shown()[0];

  // The edit starts from DR01's stored 0: its units digit stepped to 1 and confirmed.
  for (int i = 0; i < 16 && program->m_nCursorCell % 16 < 10; ++i) Click(PanelKey::Right);
  Click(PanelKey::Sel);
  Click(PanelKey::Up);
  Click(PanelKey::Ok);
  ASSERT_EQ(program->m_nPanelSubState, 0);
  const auto record = program->m_drParams.Record(1);
  EXPECT_EQ(record[1], 0x00);
  EXPECT_EQ(record[2], 0x00);
  EXPECT_EQ(record[3], 0x01);
  for (int i = 0; i < 3; ++i) {
    LiveWhile();
    EXPECT_EQ(Shown()[0].substr(5, 6), " 00001") << i << " " << Shown()[0];
  }
  EXPECT_EQ(program->m_dataRegisterValues[0][0], 1);

  // The run writes the register again: the list follows it.
  program->m_dataRegisterValues[0][0] = 9;
  LiveWhile();
  EXPECT_EQ(Shown()[0].substr(5, 6), " 00009") << Shown()[0];
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFramePanelNoticeTest, testTheMainScreensColonBlinksAlsoWithNothingRunning) {
  ASSERT_EQ(program->m_nPanelLevel, 1);
  ASSERT_EQ(program->m_bSimulating, 0);
  std::string colons;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(FrameTimers().TickNow(FrameTimer::kBlink));
    view->viewport()->repaint();
    colons += Shown()[3][12];
  }
  EXPECT_TRUE(colons == ": : " || colons == " : :") << colons;
}

TEST_F(CMainFramePanelNoticeTest, testADataRegisterOpenedLowOnTheLcdLadderFollowsTheRun) {
  for (int line = 0; line < 8; ++line) PlaceRung(line, 'I', 'M', line + 1);
  qm::tests::PlaceRung(*program, 8, ContactCell('I', 9, false, kConnectorNext), TwoLetterCoilCell("DR", 3));
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  Click(PanelKey::Ok);
  EndSecond(PanelTimer::kLineNotice);
  Click(PanelKey::Down, 8);
  for (int i = 0; i < 16 && program->m_nCursorCell % 16 < 13; ++i) Click(PanelKey::Right);
  Click(PanelKey::Ok);
  ASSERT_EQ(program->m_nPanelSubState, 3);
  ASSERT_GT(Panel().m_nMenuTopLine, 0);
  const auto opened = Shown();
  program->m_dataRegisterValues[2][0] = 4321;
  LiveWhile();
  const auto live = Shown();
  EXPECT_NE(live, opened);
  std::string all;
  for (const auto& l : live) all += l + "|";
  EXPECT_NE(all.find("4321"), std::string::npos) << all;
  EXPECT_NE(all.find("03"), std::string::npos) << all;
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFramePanelNoticeTest, testAContactTypedWithinALineNoticesSecondIsKeptAndStored) {
  for (int line = 0; line < 10; ++line) PlaceRung(line, 'I', 'M', line + 1);
  OpenMenuLine(0);
  EndSecond(PanelTimer::kLineNotice);
  AltClick(PanelKey::Down);
  ASSERT_EQ(program->m_nCursorCell, 64);
  ASSERT_EQ(Shown()[3].substr(0, 12), "STOP LINE005");
  // Within the second: the usual keys again, and line 5's contact typed over.
  ClickPanelKey(PanelKey::Del, Qt::RightButton);
  Click(PanelKey::Sel);
  Click(PanelKey::Up);
  ASSERT_EQ(program->m_nCursorCell, 64);
  const auto typed = Shown();
  ASSERT_EQ(typed[0].substr(0, 3), "X01");
  EXPECT_EQ(typed[3].find("LINE"), std::string::npos) << "the key ended the notice: " << typed[3];
  // Whatever the notice's timer still does, the contact typed stays and OK stores it.
  ViewTimers().TickNow(PanelTimer::kTempScreen);
  LiveWhile();
  EXPECT_EQ(Shown(), typed);
  Click(PanelKey::Ok);
  EXPECT_EQ(GridText(4), "X01-");
}

TEST_F(CMainFramePanelNoticeTest, testACoilTypedOnWithinTheDoubleUsedNoticesSecondIsKeptAndStored) {
  ASSERT_NO_FATAL_FAILURE(OpenSecondCoilDigit());
  Click(PanelKey::Sel);
  Click(PanelKey::Down);  // C02 typed over as C01: refused
  Click(PanelKey::Ok);
  ASSERT_EQ(Shown()[0].substr(0, 11), "DOUBLE USED");
  // Within the second the digit is typed on to 3: the line shows it at once.
  Click(PanelKey::Up, 2);
  const auto typed = Shown();
  EXPECT_EQ(typed[0].substr(0, 3), "I01") << typed[0];
  EXPECT_EQ(typed[1].substr(13), "C03") << typed[1];
  ViewTimers().TickNow(PanelTimer::kCellNotice);
  LiveWhile();
  EXPECT_EQ(Shown(), typed);
  Click(PanelKey::Ok);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(program->m_grid.data()) + 16 + 13, 3), "C03");
}

// Stopping the simulator keeps an open ramp or PID screen on its page; its
// keys stay the block screen's: ESC goes back to the ladder it was opened
// from and SEL chooses the kind, as before the stop.
TEST_F(CMainFramePanelNoticeTest, testARampScreenKeptWhenTheSimulatorStopsLeadsBackToItsLadder) {
  qm::tests::PlaceRung(*program, 0, ContactCell('I', 1, false, kConnectorNext), TwoLetterCoilCell("AR", 2));
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  Click(PanelKey::Ok);  // LADDER
  EndSecond(PanelTimer::kLineNotice);
  for (int i = 0; i < 16 && program->m_nCursorCell % 16 < 13; ++i) Click(PanelKey::Right);
  Click(PanelKey::Ok);
  ASSERT_EQ(program->m_nPanelSubState, 3);
  LiveWhile();

  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 0);
  LiveWhile();
  EXPECT_EQ(Shown()[2].substr(12, 4), "AR02");
  EXPECT_EQ(program->m_nPanelSubState, 3);
  Click(PanelKey::Esc);
  EXPECT_EQ(program->m_nMenuItem, 1);
  EXPECT_EQ(program->m_nPanelSubState, 0);
  EXPECT_EQ(Shown()[0].substr(0, 3), "I01");
  EXPECT_EQ(Shown()[0].substr(12, 4), "AR02");
}

TEST_F(CMainFramePanelNoticeTest, testAPidScreenKeptWhenTheSimulatorStopsChoosesItsKindWithSel) {
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_nPanelLevel, 2);
  Click(PanelKey::Down);
  Click(PanelKey::Ok);  // FUN.BLOCK
  ASSERT_EQ(program->m_nMenuItem, 2);
  for (int i = 0; i < 16 && GlyphToChar(Panel().m_lcdCells.Get(45)) != 'I'; ++i) Click(PanelKey::Sel);
  Click(PanelKey::Ok);
  ASSERT_EQ(program->m_nPanelSubState, 3);
  ASSERT_EQ(Shown()[2].substr(12, 4), "PI01");

  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 0);
  LiveWhile();
  EXPECT_EQ(Shown()[2].substr(12, 4), "PI01");
  EXPECT_EQ(program->m_nPanelSubState, 3);
  Click(PanelKey::Sel);  // the kind choice, then the next kind
  EXPECT_EQ(program->m_nPanelSubState, 5);
  Click(PanelKey::Sel);
  EXPECT_EQ(Shown()[2].substr(12, 4), "MX01");
}

}  // namespace qm::tests
