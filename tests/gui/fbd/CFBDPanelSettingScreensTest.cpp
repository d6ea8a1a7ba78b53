// The setting screens and the block link screen of the FBD station window's
// device panel: what each shows as the user opens, edits, confirms and leaves
// it with the panel's keys, stopped, simulating and linked.

#include "../app/FbdStationWindow.h"
#include "../../core/panel/LcdText.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdDevicePanel.h>
#include <core/fbd/FbdFrameController.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/fbd/FbdFrameTimers.h>
#include <gui/device/CIoDisplaySetDlg.h>
#include <gui/platform/QtTimerHost.h>
#include <core/model/CDR.h>
#include <core/model/CHMI.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/fbd/FbdPanel.h>

#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

class CFBDPanelSettingScreensTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// The writable program (I01 to Q01) without a password, its panel shown.
  void OpenOnThePanel() {
    OpenFbdProject(MakeWritableProgram);
    fbdProgram->m_nPassword = 0;
    ShowThePanel();
  }
  void ShowThePanel() {
    fbd->showMaximized();
    QCoreApplication::processEvents();
    RunCommand(fbdframecmd::kEnterPanel);
    ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  }
  void LeavePanel() {
    if (fbdProgram->m_bSimulating != 0) RunCommand(cmd::kSimulator);
    RecordingUiHost ui;
    ui.SetAnswer(false);
    RunCommand(fbdframecmd::kEnterPanel);
    ASSERT_EQ(fbdProgram->m_nPanelMode, 0);
  }
  FbdPanel& Panel() { return fbd->DevicePanel().Panel(); }
  /// Data register block B001 on DR01 added, then the simulator started.
  CDR& SimulateWithRegisterDr01() {
    auto& dr = static_cast<CDR&>(AddFbdBlock(*fbdProgram, CDR::kType, "B001", {300, 200}));
    dr.m_nRegister = 1;
    fbdProgram->RebuildNumberPools();
    RunCommand(cmd::kSimulator);
    return dr;
  }
  /// The menu's line opened with OK, from the main screen or the list.
  void OpenMenuLine(int line) {
    if (fbdProgram->m_nPanelLevel == 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
    ASSERT_EQ(fbdProgram->m_nPanelLevel, 2);
    ASSERT_EQ(fbdProgram->m_nMenuItem, 0);
    while (fbdProgram->m_nCursorCell > 16 * line) ClickFbdPanelKey(FbdPanelKey::kUp);
    while (fbdProgram->m_nCursorCell < 16 * line) ClickFbdPanelKey(FbdPanelKey::kDown);
    ClickFbdPanelKey(FbdPanelKey::kOk);
    ASSERT_EQ(fbdProgram->m_nMenuItem, line + 1);
  }
  /// The four LCD lines the user sees in one blink phase.
  std::array<std::string, 4> Shown(bool cursorVisible) {
    Panel().m_bBlinkPhase = cursorVisible ? 1 : 0;
    const LcdWindowFrame frame = Panel().DrawLcd(*fbdProgram);
    LcdBuffer window;
    for (int i = 0; i < LcdBuffer::kWindowCells; ++i) window.Set(i, frame.glyphs[static_cast<std::size_t>(i)]);
    return LcdLines(window);
  }
};

TEST_F(CFBDPanelSettingScreensTest, testLeavingAnEditOfTheRunningMenuDropsWhatWasTyped) {
  ASSERT_NO_FATAL_FAILURE(OpenOnThePanel());
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);

  // The running menu's password line: a digit typed, then ESC.
  ASSERT_NO_FATAL_FAILURE(OpenMenuLine(6));
  ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kUp});
  ASSERT_EQ(fbdProgram->m_nPanelSubState, kPanelEditSubState);
  ASSERT_EQ(Shown(false)[2], "    0001        ");
  ClickFbdPanelKey(FbdPanelKey::kEsc);
  EXPECT_EQ(fbdProgram->m_nPanelSubState, 0);
  EXPECT_EQ(fbdProgram->m_nPassword, 0);
  for (const bool phase : {false, true}) EXPECT_EQ(Shown(phase)[2].substr(0, 8), "    0000") << phase;
  ClickFbdPanelKey(FbdPanelKey::kEsc);

  // A digit typed there again, then the simulator stopped: the stopped menu's
  // password line opens its edit from zeros, not from the digits left behind.
  ASSERT_NO_FATAL_FAILURE(OpenMenuLine(6));
  ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kUp});
  ASSERT_EQ(Shown(false)[2], "    0001        ");
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 0);
  ASSERT_NO_FATAL_FAILURE(OpenMenuLine(10));
  ClickFbdPanelKey(FbdPanelKey::kSel);
  ASSERT_EQ(fbdProgram->m_nPanelSubState, kPanelEditSubState);
  EXPECT_EQ(Shown(false)[2].substr(0, 8), "    0000");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->m_nPassword, 0) << "OK sets no password nobody typed";
  ClickFbdPanelKey(FbdPanelKey::kEsc);
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);

  // The running menu's clock line: the daylight-saving page, the next rule chosen, then ESC.
  ASSERT_NO_FATAL_FAILURE(OpenMenuLine(5));
  ClickFbdPanelKeys({FbdPanelKey::kUp, FbdPanelKey::kSel, FbdPanelKey::kSel});
  ASSERT_EQ(fbdProgram->m_nPanelSubState, kPanelEditSubState);
  ASSERT_EQ(Shown(false)[1], "EUROPE      H:01");
  // The clock page's colon stays off the form: cell 41 is the summer month's tens digit.
  for (const bool phase : {false, true}) EXPECT_EQ(Shown(phase)[2], "SUM    M:03 D:00") << phase;
  ClickFbdPanelKey(FbdPanelKey::kEsc);
  EXPECT_EQ(fbdProgram->m_nPanelSubState, 0);
  EXPECT_EQ(fbdProgram->m_nDstMode, 0);
  EXPECT_EQ(Shown(false)[1], "NO          H:  ");
  LeavePanel();
}

// The running menu's clock line edits the user's daylight-saving rule as the
// stopped menu's does: the cursor walks from the rule to each of its values.
TEST_F(CFBDPanelSettingScreensTest, testTheRunningClockLineReachesEachValueOfTheUsersRule) {
  ASSERT_NO_FATAL_FAILURE(OpenOnThePanel());
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  ASSERT_NO_FATAL_FAILURE(OpenMenuLine(5));
  // The daylight-saving page, its rule stepped from NO to the user's own.
  ClickFbdPanelKeys({FbdPanelKey::kUp, FbdPanelKey::kSel, FbdPanelKey::kSel, FbdPanelKey::kSel, FbdPanelKey::kSel});
  ASSERT_EQ(fbdProgram->m_nPanelSubState, kPanelEditSubState);
  ASSERT_EQ(Shown(false)[1], "OTHER       H:01");
  // Right onto the hour, which Up steps; Left and Right go round the five values.
  ClickFbdPanelKeys({FbdPanelKey::kRight, FbdPanelKey::kUp});
  EXPECT_EQ(fbdProgram->m_nCursorCell, 31);
  EXPECT_EQ(Shown(false)[1], "OTHER       H:02");
  ClickFbdPanelKeys({FbdPanelKey::kRight, FbdPanelKey::kRight, FbdPanelKey::kDown, FbdPanelKey::kDown});
  EXPECT_EQ(fbdProgram->m_nCursorCell, 47);
  EXPECT_EQ(Shown(false)[2], "SUM    M:01 D:05");
  ClickFbdPanelKeys({FbdPanelKey::kLeft, FbdPanelKey::kLeft, FbdPanelKey::kLeft, FbdPanelKey::kLeft});
  EXPECT_EQ(fbdProgram->m_nCursorCell, 63);
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->m_nDstMode, 3);
  EXPECT_EQ(fbdProgram->m_anDstRules[2][1], 5);  // the summer D value
  EXPECT_EQ(fbdProgram->m_anDstRules[2][2], 2);  // the hour
  LeavePanel();
}

TEST_F(CFBDPanelSettingScreensTest, testTheDataRegisterListOpensAgainWhereEscLeftIt) {
  ASSERT_NO_FATAL_FAILURE(OpenOnThePanel());
  ASSERT_NO_FATAL_FAILURE(OpenMenuLine(3));
  ASSERT_EQ(fbdProgram->m_nCursorCell, 3);
  for (int down = 0; down < 9; ++down) ClickFbdPanelKey(FbdPanelKey::kDown);
  const int top = Panel().m_nDrTopLine;
  ASSERT_GT(top, 0);
  const std::array<std::string, 4> list = Shown(false);
  ClickFbdPanelKey(FbdPanelKey::kEsc);
  ASSERT_EQ(fbdProgram->m_nMenuItem, 0);
  EXPECT_EQ(fbdProgram->m_nCursorCell, 48) << "on the list's own menu line";
  ClickFbdPanelKey(FbdPanelKey::kOk);
  ASSERT_EQ(fbdProgram->m_nMenuItem, 4);
  EXPECT_EQ(Panel().m_nDrTopLine, top);
  EXPECT_EQ(fbdProgram->m_nCursorCell, 16 * top + 3);
  EXPECT_EQ(Shown(false), list);
  LeavePanel();
}

TEST_F(CFBDPanelSettingScreensTest, testThePasswordTypedAtThePromptIsNeverShownAfterwards) {
  // The prompt closes on the right password (OK opens the menu) or after a
  // wrong one (OK, then ESC); either way its digits go with it.
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right ? "the right password" : "a wrong attempt");
    // A password, and an HMI page that is always on: the running relay asks for
    // the password before its menu opens.
    OpenFbdProject(MakeWritableProgram);
    fbdProgram->m_nPassword = 0x0001;
    auto& page = dynamic_cast<CHMI&>(AddFbdBlock(*fbdProgram, CHMI::kType, "H01", {500, 500}));
    page.m_szText.fill(' ');
    AddFbdBlock(*fbdProgram, 14, "High001", {100, 500});
    fbdProgram->ConnectPins(FbdPin(*fbdProgram, "High001", "0", 1), FbdPin(*fbdProgram, "H01", "1", 0), 1);
    ASSERT_NO_FATAL_FAILURE(ShowThePanel());
    RunCommand(cmd::kSimulator);
    ASSERT_EQ(fbdProgram->m_bSimulating, 1);
    for (int esc = 0; esc < 3 && fbdProgram->m_nPanelLevel != 1; ++esc) ClickFbdPanelKey(FbdPanelKey::kEsc);
    ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fbdProgram->m_nHmiCount > 0; }, 5000));

    // ESC asks for the password; SEL, the last digit up to 1 (or 2), OK.
    ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kSel, FbdPanelKey::kUp});
    if (!right) ClickFbdPanelKey(FbdPanelKey::kUp);
    ASSERT_EQ(Shown(false)[2].substr(0, 8), right ? "    0001" : "    0002");
    ClickFbdPanelKey(FbdPanelKey::kOk);
    if (right) {
      ASSERT_EQ(fbdProgram->m_nPanelLevel, 2);
    } else {
      ASSERT_EQ(fbdProgram->m_nPanelLevel, 1) << "a wrong password opens nothing";
      ClickFbdPanelKey(FbdPanelKey::kEsc);
    }
    ASSERT_EQ(fbdProgram->m_nPasswordEntry, 0);

    // Stopped, the menu's password line: SEL opens its edit from zeros, and OK
    // on them keeps the password.
    RunCommand(cmd::kSimulator);
    ASSERT_EQ(fbdProgram->m_bSimulating, 0);
    ASSERT_NO_FATAL_FAILURE(OpenMenuLine(10));
    EXPECT_EQ(Shown(false)[2].substr(0, 8), "    ****");
    ClickFbdPanelKey(FbdPanelKey::kSel);
    ASSERT_EQ(fbdProgram->m_nPanelSubState, kPanelEditSubState);
    EXPECT_EQ(Shown(false)[2].substr(0, 8), "    0000");
    ClickFbdPanelKey(FbdPanelKey::kOk);
    EXPECT_EQ(fbdProgram->m_nPassword, 0x0001);
    LeavePanel();
  }
}


// A data register's value typed on the running relay's list stays as typed
// while the panel paints its live values between the keys, and OK stores it.
TEST_F(CFBDPanelSettingScreensTest, testARegisterValueTypedOnTheRunningListIsKept) {
  ASSERT_NO_FATAL_FAILURE(OpenOnThePanel());
  CDR& dr = SimulateWithRegisterDr01();
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  ASSERT_NO_FATAL_FAILURE(OpenMenuLine(3));
  ASSERT_EQ(fbdProgram->m_nCursorCell, 3);
  // SEL on the value of DR01, then 2 in the units and 1 in the tens.
  ClickFbdPanelKeys({FbdPanelKey::kRight, FbdPanelKey::kSel});
  ASSERT_EQ(fbdProgram->m_nPanelSubState, 1);
  for (int i = 0; i < 4; ++i) ClickFbdPanelKey(FbdPanelKey::kRight);
  ASSERT_EQ(fbdProgram->m_nCursorCell, 10);
  ClickFbdPanelKeys({FbdPanelKey::kUp, FbdPanelKey::kUp, FbdPanelKey::kLeft, FbdPanelKey::kUp});
  for (const bool phase : {false, true}) EXPECT_EQ(Shown(phase)[0].substr(6, 5), "00012") << phase;
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(dr.m_nPreset, 12);
  LeavePanel();
}

// Up on the sign of a positive register makes it "-00000"; OK stores 0, and
// the line shows 0 as stored, the minus gone, through the paints that follow.
TEST_F(CFBDPanelSettingScreensTest, testAMinusZeroConfirmedOnTheListShowsAsZero) {
  ASSERT_NO_FATAL_FAILURE(OpenOnThePanel());
  fbdProgram->m_nDrSigned = 1;
  auto& dr = static_cast<CDR&>(AddFbdBlock(*fbdProgram, CDR::kType, "B001", {300, 200}));
  dr.m_nRegister = 1;
  dr.m_nPreset = 7;
  fbdProgram->RebuildNumberPools();
  ASSERT_NO_FATAL_FAILURE(OpenMenuLine(3));
  ASSERT_EQ(Shown(false)[0].substr(5, 6), " 00007");
  ClickFbdPanelKeys({FbdPanelKey::kRight, FbdPanelKey::kSel});
  ASSERT_EQ(fbdProgram->m_nPanelSubState, 1);
  for (int i = 0; i < 6 && fbdProgram->m_nCursorCell != 5; ++i) ClickFbdPanelKey(FbdPanelKey::kLeft);
  ASSERT_EQ(fbdProgram->m_nCursorCell, 5) << "the sign";
  ClickFbdPanelKey(FbdPanelKey::kUp);
  PaintAfterKey(fbdView->viewport(), Panel().m_bBlinkPhase);
  ASSERT_NE(Shown(false)[0][5], ' ');
  ASSERT_EQ(Shown(false)[0].substr(6, 5), "00000");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(dr.m_nPreset, 0);
  for (const bool phase : {false, true, false}) {
    PaintAfterKey(fbdView->viewport(), Panel().m_bBlinkPhase);
    EXPECT_EQ(Shown(phase)[0].substr(5, 6), " 00000") << phase;
  }
  LeavePanel();
}

// The I/O display settings opened while the simulation runs: the box cleared
// stays cleared while the run ticks and the panel paints, OK stores the mask,
// and the main screen's Up then passes over the timers' page.
TEST_F(CFBDPanelSettingScreensTest, testIoDisplaySetWhileSimulatingKeepsTheBoxesAndHidesTheirPage) {
  ASSERT_NO_FATAL_FAILURE(OpenOnThePanel());
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  for (int i = 0; i < 3 && fbdProgram->m_nPanelLevel != 1; ++i) ClickFbdPanelKey(FbdPanelKey::kEsc);
  ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);
  constexpr int kTimersBox = 5;  // "T(T01~T1F)", bit 6
  bool ran = false;
  prompts.dialogs.push_back([&](QDialog& shown) {
    auto& dialog = dynamic_cast<gui::CIoDisplaySetDlg&>(shown);
    ran = true;
    QTest::mouseClick(dialog.m_boxes[kTimersBox], Qt::LeftButton);
    for (int i = 0; i < 4; ++i) {
      fbd->Controller().OnTimer(FbdFrameTimer::kScan);
      fbd->Controller().OnTimer(FbdFrameTimer::kSimTimeBase);
      PaintAfterKey(fbdView->viewport(), Panel().m_bBlinkPhase);
      (void)dialog.grab();
      QCoreApplication::processEvents();
    }
    EXPECT_FALSE(dialog.m_boxes[kTimersBox]->isChecked());
    return true;
  });
  RunCommand(cmd::kIoDisplaySet);
  ASSERT_TRUE(ran);
  EXPECT_EQ(fbdProgram->m_nStatusPageHideMask, 0x0040);
  for (int i = 0; i < 12; ++i) {
    ClickFbdPanelKey(FbdPanelKey::kUp);
    EXPECT_FALSE(MainScreenPageHidden(FbdMainScreenPage(fbdProgram->m_nStatusPage), 0x0040)) << fbdProgram->m_nStatusPage;
  }
  EXPECT_EQ(fbdProgram->m_bSimulating, 1);
  LeavePanel();
}

// Up on the list's first line leaves the cursor where it stands, on the
// register's value as on its number.
TEST_F(CFBDPanelSettingScreensTest, testUpOnTheFirstRegisterLineKeepsTheCursor) {
  ASSERT_NO_FATAL_FAILURE(OpenOnThePanel());
  ASSERT_NO_FATAL_FAILURE(OpenMenuLine(3));
  ASSERT_EQ(fbdProgram->m_nCursorCell, 3);
  ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(fbdProgram->m_nCursorCell, 3);
  ClickFbdPanelKey(FbdPanelKey::kRight);
  const int value = fbdProgram->m_nCursorCell;
  ASSERT_GT(value, 3);
  ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(fbdProgram->m_nCursorCell, value);
  EXPECT_EQ(Panel().m_nDrTopLine, 0);
  LeavePanel();
}


// An edit open on the running menu's items stays as the keys left it while
// the simulation's timers and the panel's blink tick and the panel paints.
TEST_F(CFBDPanelSettingScreensTest, testEditsOpenWhileSimulatingOutlastTheRunsTimers) {
  ASSERT_NO_FATAL_FAILURE(OpenOnThePanel());
  CDR& dr = SimulateWithRegisterDr01();
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  auto& frameTimers = const_cast<gui::QtTimerHost&>(dynamic_cast<const gui::QtTimerHost&>(fbd->FrameTimers()));
  auto& panelTimers = const_cast<gui::QtTimerHost&>(dynamic_cast<const gui::QtTimerHost&>(fbd->PanelTimers()));
  const auto tickAndPaint = [&] {
    // Every frame timer the run keeps going, the scan among them.
    EXPECT_TRUE(frameTimers.IsTimerRunning(FbdFrameTimer::kScan));
    for (const FbdFrameTimer::Entry& timer : FbdFrameTimer::kTable) (void)frameTimers.TickNow(timer.id);
    EXPECT_TRUE(panelTimers.TickNow(FbdPanelTimer::kBlink));
    QCoreApplication::processEvents();
    PaintAfterKey(fbdView->viewport(), Panel().m_bBlinkPhase);
  };
  struct Edit {
    int line;
    std::vector<int> keys;
  };
  // DR01's units, the clock's year, the password, the language list.
  const std::vector<Edit> edits = {{3, {FbdPanelKey::kRight, FbdPanelKey::kSel, FbdPanelKey::kRight, FbdPanelKey::kRight,
                                        FbdPanelKey::kRight, FbdPanelKey::kRight, FbdPanelKey::kUp, FbdPanelKey::kUp}},
                                   {5, {FbdPanelKey::kSel, FbdPanelKey::kUp}},
                                   {6, {FbdPanelKey::kSel, FbdPanelKey::kUp}},
                                   {7, {FbdPanelKey::kDown, FbdPanelKey::kDown}}};
  for (const Edit& edit : edits) {
    SCOPED_TRACE("line " + std::to_string(edit.line));
    ASSERT_NO_FATAL_FAILURE(OpenMenuLine(edit.line));
    for (const int key : edit.keys) ClickFbdPanelKey(key);
    const std::array<std::string, 4> shown = Shown(false);
    const int cursor = fbdProgram->m_nCursorCell;
    const int subState = fbdProgram->m_nPanelSubState;
    for (int round = 0; round < 2; ++round) {
      tickAndPaint();
      EXPECT_EQ(Shown(false), shown) << round;
      EXPECT_EQ(fbdProgram->m_nCursorCell, cursor) << round;
      EXPECT_EQ(fbdProgram->m_nPanelSubState, subState) << round;
    }
    if (edit.line == 3) {
      EXPECT_EQ(shown[0].substr(6, 5), "00002");
      ClickFbdPanelKey(FbdPanelKey::kOk);
      EXPECT_EQ(dr.m_nPreset, 2);
    }
    for (int esc = 0; esc < 3 && fbdProgram->m_nMenuItem != 0; ++esc) ClickFbdPanelKey(FbdPanelKey::kEsc);
  }
  LeavePanel();
}

// A gain set to 000 on the panel is kept as 001, as the analog settings
// dialog and the V dialog keep every gain within 1..999.
TEST_F(CFBDPanelSettingScreensTest, testAGainOfZeroConfirmedOnTheAnalogPageIsKeptAtOne) {
  ASSERT_NO_FATAL_FAILURE(OpenOnThePanel());
  fbdProgram->m_anAnalogGain[0] = 100;
  ASSERT_NO_FATAL_FAILURE(OpenMenuLine(9));
  ClickFbdPanelKey(FbdPanelKey::kSel);
  ASSERT_EQ(fbdProgram->m_nPanelSubState, kPanelEditSubState);
  ASSERT_EQ(fbdProgram->m_nCursorCell, 11) << "the hundreds of A1's gain";
  ClickFbdPanelKey(FbdPanelKey::kDown);
  ASSERT_EQ(Shown(false)[0].substr(11, 3), "000");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->m_anAnalogGain[0], 1);
  EXPECT_EQ(Shown(false)[0].substr(11, 3), "001");
  LeavePanel();
}
}  // namespace
}  // namespace qm::tests
