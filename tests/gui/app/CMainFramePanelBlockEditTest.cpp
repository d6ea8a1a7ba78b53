#include "LadderStationWindow.h"

#include "../../core/panel/LcdText.h"

#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <gui/ladder/CLADView.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

/// The main window's ladder station with its panel shown on FUN.BLOCK's T01.
class CMainFramePanelBlockEditTest : public ::testing::Test, public LadderStationWindow {
protected:
  CMainFramePanelBlockEditTest() { RunCommand(LadderPanelSwitch::kShowPanel); }
  void Click(PanelKey key) { ClickPanelKey(key); }
  void OpenFunBlock() {
    for (int i = 0; i < 6 && program->m_nPanelLevel != 1; ++i) Click(PanelKey::Esc);
    Click(PanelKey::Esc);
    Click(PanelKey::Down);
    Click(PanelKey::Ok);
    ASSERT_EQ(program->m_nMenuItem, 2);
    ASSERT_EQ(program->m_nCursorCell, 45);
  }
  /// FUN.BLOCK on the first block of a kind (its name as "AR01"), on its first page.
  void OpenFirstBlock(const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(OpenFunBlock());
    Click(PanelKey::Sel);  // the kind choice
    for (int i = 0; i < 16 && Lcd()[2].substr(12) != name; ++i) Click(PanelKey::Down);
    ASSERT_EQ(Lcd()[2].substr(12), name);
    Click(PanelKey::Ok);
  }
  void OpenRampOne() { OpenFirstBlock("AR01"); }
  std::span<const std::uint8_t> Timer1() const { return program->m_timerParams.Record(1); }
  /// The block screen's lines as the relay shows them, the cursor's glyph in its cell.
  std::array<std::string, 4> Lcd() const {
    LcdBuffer shown = view->Panel().m_lcdCells;
    shown.Set(program->m_nCursorCell, view->Panel().m_nCursorGlyph);
    return LcdLines(shown);
  }
};

}  // namespace

TEST_F(CMainFramePanelBlockEditTest, testClicksChangeTheTimersPresetInItsRecord) {
  OpenFunBlock();
  ASSERT_EQ(Timer1()[1], 0x11);  // a new timer: mode 1, hundredths
  const std::uint8_t before = Timer1()[2];
  const int undoSteps = program->m_undoCount;
  for (int i = 0; i < 3; ++i) Click(PanelKey::Down);
  ASSERT_EQ(program->m_nCursorCell, 36);
  Click(PanelKey::Sel);
  Click(PanelKey::Up);
  Click(PanelKey::Ok);
  EXPECT_EQ(program->m_nPanelSubState, 3);
  EXPECT_EQ(Timer1()[2], static_cast<std::uint8_t>(before + 0x10));
  EXPECT_EQ(program->m_undoCount, undoSteps + 1) << "the store is one undo step";
  Click(PanelKey::Esc);
  EXPECT_EQ(program->m_nMenuItem, 0);
}

// A new mode on a timer that counted whole seconds: the screen shows the
// mode's defaults (hundredths, 00.00) while the digit is edited, and OK keeps
// them so, in the record and on the screen drawn again from it.
TEST_F(CMainFramePanelBlockEditTest, testTimerModeOkStoresTheDefaultsTheScreenShows) {
  const auto timer = program->m_timerParams.Record(1);
  timer[1] = 0x13;  // mode 1, whole seconds
  timer[2] = 0x12;
  timer[3] = 0x34;
  OpenFunBlock();
  ASSERT_EQ(Lcd()[2].substr(4, 8), "1234 Sec");
  for (int i = 0; i < 4 && program->m_nCursorCell != 4; ++i) Click(PanelKey::Up);
  ASSERT_EQ(program->m_nCursorCell, 4);
  Click(PanelKey::Sel);
  Click(PanelKey::Up);
  const std::array<std::string, 4> edited = Lcd();
  ASSERT_EQ(edited[0][4], '2');
  ASSERT_EQ(edited[1][2], '1') << "the new mode's time base";
  ASSERT_EQ(edited[2].substr(4, 8), "00.00Sec");
  Click(PanelKey::Ok);
  EXPECT_EQ(program->m_nPanelSubState, 3);
  EXPECT_EQ(Timer1()[1], 0x21) << "mode 2 in hundredths";
  EXPECT_EQ(Timer1()[2], 0);
  EXPECT_EQ(Timer1()[3], 0);
  EXPECT_EQ(Timer1()[4], 'L');
  EXPECT_EQ(Timer1()[5], 'o');
  EXPECT_EQ(Lcd(), edited) << "the stored timer shows as it was confirmed";
}

TEST_F(CMainFramePanelBlockEditTest, testWhileSimulatingSelOnlyMovesTheCursor) {
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  OpenFunBlock();
  Click(PanelKey::Down);
  const std::vector<std::uint8_t> record(Timer1().begin(), Timer1().end());
  Click(PanelKey::Sel);
  EXPECT_EQ(program->m_nCursorCell, 42);
  EXPECT_EQ(program->m_nPanelSubState, 3);
  Click(PanelKey::Ok);
  EXPECT_TRUE(std::equal(record.begin(), record.end(), Timer1().begin()));
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFramePanelBlockEditTest, testWhileSimulatingTheBlockResetQuestionStaysUntilAnswered) {
  program->m_nLcdLanguage = 1;
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  OpenFunBlock();
  const std::vector<std::uint8_t> record(Timer1().begin(), Timer1().end());
  // Right button, DEL: the question to reset T01 over the screen's lower half.
  ClickPanelKey(PanelKey::Del, Qt::RightButton);
  Click(PanelKey::Del);
  ASSERT_EQ(program->m_nPanelSubState, 89);
  const std::array<std::string, 4> asked = Lcd();
  (void)view->viewport()->grab();  // the running screen's paint
  EXPECT_EQ(Lcd(), asked);
  EXPECT_EQ(Lcd()[2].substr(0, 11), "CLEAR BLOCK");
  Click(PanelKey::Esc);
  EXPECT_EQ(program->m_nPanelSubState, 3);
  EXPECT_TRUE(std::equal(record.begin(), record.end(), Timer1().begin()));
  RunCommand(LadderCmd::Simulator);
}


// A ramp in mode 2 shows the second value of its page 2 as five plain digits
// on line 2: each digit steps by itself and OK stores the five shown. A ramp
// not yet given a mode shows and edits that page as in mode 2.
TEST_F(CMainFramePanelBlockEditTest, testRampPageTwoStoresTheFiveDigitsOfItsSecondLine) {
  for (const std::uint8_t mode : {0x20, 0x00}) {
    SCOPED_TRACE(mode);
    const auto ramp = program->m_arParams.Record(1);
    ramp[1] = mode;
    ramp[14] = 0x01;
    ramp[15] = 0x23;
    ramp[16] = 0x45;
    ASSERT_NO_FATAL_FAILURE(OpenRampOne());
    Click(PanelKey::Left);
    for (int i = 0; i < 8 && !(Lcd()[3][15] == '2' && program->m_nCursorCell / 16 == 2); ++i) Click(PanelKey::Down);
    ASSERT_EQ(Lcd()[3][15], '2');
    ASSERT_EQ(Lcd()[2].substr(5, 5), "12345");
    Click(PanelKey::Sel);
    for (int i = 0; i < 4 && program->m_nCursorCell != 39; ++i) Click(PanelKey::Right);
    ASSERT_EQ(program->m_nCursorCell, 39);
    Click(PanelKey::Up);
    EXPECT_EQ(Lcd()[2].substr(5, 5), "12445") << "Up steps the digit under the cursor";
    Click(PanelKey::Ok);
    EXPECT_EQ(program->m_nPanelSubState, 3);
    EXPECT_EQ(ramp[14], 0x01);
    EXPECT_EQ(ramp[15], 0x24);
    EXPECT_EQ(ramp[16], 0x45);
    EXPECT_EQ(Lcd()[2].substr(5, 5), "12445");
    // Up from the page's first line turns back to page 1.
    Click(PanelKey::Up);
    ASSERT_EQ(program->m_nCursorCell / 16, 1);
    Click(PanelKey::Up);
    EXPECT_EQ(Lcd()[3][15], '1');
  }
}

// SEL on the kind cell walks the kinds; ESC goes back to the block shown
// before the walk. Its edit then ends on its own screen, also when the walk
// passed a two-page block (PID) on the way.
TEST_F(CMainFramePanelBlockEditTest, testEscFromTheKindWalkBackToATimerKeepsItsScreen) {
  OpenFunBlock();
  Click(PanelKey::Sel);  // the kind choice
  for (int i = 0; i < 16 && Lcd()[2].substr(12) != "PI01"; ++i) Click(PanelKey::Sel);
  ASSERT_EQ(Lcd()[2].substr(12), "PI01");
  Click(PanelKey::Esc);
  ASSERT_EQ(Lcd()[2].substr(13), "T01");
  ASSERT_EQ(program->m_nCursorCell, 45);
  const std::array<std::string, 4> timer = Lcd();
  const std::vector<std::uint8_t> record(Timer1().begin(), Timer1().end());
  for (int i = 0; i < 3; ++i) Click(PanelKey::Down);
  ASSERT_EQ(program->m_nCursorCell, 36);
  Click(PanelKey::Sel);
  ASSERT_EQ(program->m_nPanelSubState, 4);
  Click(PanelKey::Up);
  Click(PanelKey::Esc);
  EXPECT_EQ(program->m_nPanelSubState, 3);
  EXPECT_EQ(program->m_nCursorCell, 36);
  EXPECT_EQ(Lcd(), timer) << "ESC shows the timer's stored values again";
  EXPECT_EQ(std::vector<std::uint8_t>(Timer1().begin(), Timer1().end()), record);
}

// Up on an operand letter off the letter ring (the analog input A) keeps the
// letter and starts its number again at 01, as on any other letter.
TEST_F(CMainFramePanelBlockEditTest, testAnOperandLetterOffTheRingStartsAgainAtNumberOne) {
  const auto ramp = program->m_arParams.Record(1);
  ramp[1] = 0x10;
  ramp[23] = 'A';
  ramp[24] = 0x03;
  ASSERT_NO_FATAL_FAILURE(OpenRampOne());
  ASSERT_EQ(Lcd()[1].substr(0, 3), "A03");
  // Left along line 2 to its operand, Up to line 1's.
  for (int i = 0; i < 40 && program->m_nCursorCell != 16; ++i) {
    Click(program->m_nCursorCell == 32 ? PanelKey::Up : PanelKey::Left);
  }
  ASSERT_EQ(program->m_nCursorCell, 16);
  Click(PanelKey::Sel);
  ASSERT_EQ(program->m_nPanelSubState, 4);
  Click(PanelKey::Up);
  EXPECT_EQ(Lcd()[1].substr(1, 2), "01");
  Click(PanelKey::Esc);
}

// While the simulator runs, every paint shows a PID or ramp screen's running
// values again; the cursor stays on the field Left moved it to.
TEST_F(CMainFramePanelBlockEditTest, testWhileSimulatingTwoPageScreensKeepTheCursorLeftMoved) {
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  struct Case {
    const char* name;
    int first;   ///< Left from the letter: the last digit of line 2
    int second;  ///< and once more
  };
  for (const Case& c : {Case{"PI01", 41, 40}, Case{"AR01", 41, 40}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenFirstBlock(c.name));
    ASSERT_EQ(program->m_nCursorCell, 45);
    for (const int expected : {c.first, c.second}) {
      Click(PanelKey::Left);
      ASSERT_EQ(program->m_nCursorCell, expected);
      (void)view->viewport()->grab();  // the running screen's paint
      EXPECT_EQ(program->m_nCursorCell, expected);
      EXPECT_EQ(Lcd()[2].substr(12), c.name);
    }
  }
  RunCommand(LadderCmd::Simulator);
}

// ESC from the kind choice shows the block the choice began on as it was,
// with its own page rule: a multiplexer follows the run again, a ramp's
// fields keep the ramp's ranges.
TEST_F(CMainFramePanelBlockEditTest, testEscFromTheKindChoiceKeepsTheShownBlocksPageRule) {
  const auto ramp = program->m_arParams.Record(1);
  ramp[1] = 0x10;  // mode 1: V1 within -10000..20000
  ramp[2] = 0x01;  // V1 = 10000
  ramp[3] = 0x00;
  ramp[4] = 0x00;
  ASSERT_NO_FATAL_FAILURE(OpenRampOne());
  Click(PanelKey::Sel);
  Click(PanelKey::Down);
  ASSERT_NE(Lcd()[2].substr(12), "AR01");
  Click(PanelKey::Esc);
  ASSERT_EQ(Lcd()[2].substr(12), "AR01");
  Click(PanelKey::Left);
  Click(PanelKey::Up);
  for (int i = 0; i < 8 && program->m_nCursorCell != 21; ++i) Click(PanelKey::Left);
  ASSERT_EQ(program->m_nCursorCell, 21);
  ASSERT_EQ(Lcd()[1].substr(4, 6), " 10000");
  Click(PanelKey::Sel);
  Click(PanelKey::Up);
  Click(PanelKey::Up);
  Click(PanelKey::Ok);
  // Past 20000 the digit goes round, as on a ramp opened directly.
  EXPECT_LE(std::stoi(Lcd()[1].substr(4, 6)), 20000);
  EXPECT_LE(ramp[2], 0x02) << "no more than the ramp's 20000";
  Click(PanelKey::Esc);

  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  ASSERT_NO_FATAL_FAILURE(OpenFirstBlock("MX01"));
  Click(PanelKey::Sel);
  Click(PanelKey::Down);
  ASSERT_EQ(Lcd()[2].substr(12), "PI01");
  Click(PanelKey::Esc);
  ASSERT_EQ(Lcd()[2].substr(12), "MX01");
  program->m_runState.aMX[0][4] = 4321;
  (void)view->viewport()->grab();
  EXPECT_EQ(Lcd()[0].substr(4, 6), " 04321") << "the running value of preset 0";
  RunCommand(LadderCmd::Simulator);
}

// Stepping a PWM block's stage shows that stage's two values as the screen
// shows them when drawn: a value that names an operand shows its name, not
// the digits of its code.
TEST_F(CMainFramePanelBlockEditTest, testPwmStageStepShowsTheStagesOperandsByName) {
  program->m_nModelCode |= 0x04;  // a model with PWM blocks
  const auto pwm = program->m_pwmParams.Record(1);
  pwm[1] = 0x11;  // mode 1, stage 1
  // Stage 2: line 3 from byte 8, line 2 from byte 11; stage 3 from bytes 14 and 17.
  const std::uint8_t stages[] = {0x01, 0x23, 0x45, 0xA0, 0x01, 0x01, 0xA0, 0x03, 0x02, 0x06, 0x78, 0x90};
  std::copy(std::begin(stages), std::end(stages), pwm.begin() + 8);
  ASSERT_NO_FATAL_FAILURE(OpenFirstBlock("?P01"));
  // Left onto line 2, Up twice to the mode, Right to the stage.
  Click(PanelKey::Left);
  Click(PanelKey::Up);
  Click(PanelKey::Up);
  Click(PanelKey::Right);
  ASSERT_EQ(program->m_nCursorCell, 11);
  Click(PanelKey::Sel);
  ASSERT_EQ(program->m_nPanelSubState, 4);
  struct Shown {
    char stage;
    const char* line2;
    const char* line3;
  };
  for (const Shown& s : {Shown{'2', " AT01 ", " 12345"}, Shown{'3', " 67890", " DR02 "}}) {
    Click(PanelKey::Up);
    (void)view->viewport()->grab();
    EXPECT_EQ(Lcd()[0][11], s.stage);
    EXPECT_EQ(Lcd()[2].substr(4, 6), s.line2) << "stage " << s.stage;
    EXPECT_EQ(Lcd()[3].substr(4, 6), s.line3) << "stage " << s.stage;
  }
  Click(PanelKey::Ok);
  EXPECT_EQ(pwm[1], 0x13);
  EXPECT_EQ(pwm[17], 0x06) << "the values stay as stored";
}

}  // namespace qm::tests

namespace qm::tests {

// The display format of a multiplexer and of a PID block is the low nibble of
// record byte 1 (0..3); the keys edit it in the setting cell, column 2 of the
// first line, which Up reaches from the S1 operand. The screen shows the
// stored digit there, so that SEL and OK keep it and Up steps on from it.
TEST_F(CMainFramePanelBlockEditTest, testTheSettingCellShowsTheStoredDisplayFormatWhichSelAndOkKeep) {
  program->m_mxParams.Record(1)[1] = 0x12;  // mode nibble 1, display format 2
  program->m_pidParams.Record(1)[1] = 0x13;
  ASSERT_NO_FATAL_FAILURE(OpenFirstBlock("PI01"));
  EXPECT_EQ(Lcd()[0].substr(0, 4), "  3?");
  Click(PanelKey::Esc);
  ASSERT_NO_FATAL_FAILURE(OpenFirstBlock("MX01"));
  EXPECT_EQ(Lcd()[0].substr(0, 4), "  2?");
  for (int i = 0; i < 8 && program->m_nCursorCell != 32; ++i) Click(PanelKey::Left);
  ASSERT_EQ(program->m_nCursorCell, 32) << "S2's letter";
  Click(PanelKey::Up);
  Click(PanelKey::Up);
  ASSERT_EQ(program->m_nCursorCell, 2);
  Click(PanelKey::Sel);
  Click(PanelKey::Ok);
  EXPECT_EQ(program->m_mxParams.Record(1)[1], 0x12) << "SEL and OK on the setting cell keep the format";
  Click(PanelKey::Sel);
  Click(PanelKey::Up);
  EXPECT_EQ(Lcd()[0].substr(2, 1), "3");
  Click(PanelKey::Ok);
  EXPECT_EQ(program->m_mxParams.Record(1)[1], 0x13);
  EXPECT_EQ(Lcd()[0].substr(0, 4), "  3?");
}

}  // namespace qm::tests

namespace qm::tests {

// Record byte 1 holds a block's mode (or function) in its high nibble and a
// setting of its own in the low nibble: the Modbus block's port (1 TCP/IP, as
// a new program holds it), the comparator's base, the ramp's display format.
// The instruction editor keeps that nibble when the mode changes; so do the
// panel's keys, whether OK confirms the shown mode or a new one.
TEST_F(CMainFramePanelBlockEditTest, testAModeConfirmedOnTheBlockScreenKeepsTheLowNibbleOfItsByte) {
  program->m_nModelCode |= 0x24;
  ASSERT_EQ(program->m_muParams.Record(1)[1], 0x11) << "function 1 on TCP/IP";
  ASSERT_NO_FATAL_FAILURE(OpenFirstBlock("MU01"));
  for (int i = 0; i < 8 && program->m_nCursorCell != 40; ++i) Click(PanelKey::Left);
  Click(PanelKey::Up);
  Click(PanelKey::Up);
  ASSERT_EQ(program->m_nCursorCell, 4) << "the function digit";
  Click(PanelKey::Sel);
  Click(PanelKey::Ok);
  EXPECT_EQ(program->m_muParams.Record(1)[1], 0x11);
  Click(PanelKey::Sel);
  Click(PanelKey::Up);
  Click(PanelKey::Ok);
  EXPECT_EQ(program->m_muParams.Record(1)[1], 0x21) << "function 2, still on TCP/IP";
  Click(PanelKey::Esc);

  program->m_compareParams.Record(1)[1] = 0x12;  // mode 1, base 2
  ASSERT_NO_FATAL_FAILURE(OpenFirstBlock("?G01"));
  Click(PanelKey::Left);
  Click(PanelKey::Up);
  Click(PanelKey::Up);
  ASSERT_EQ(program->m_nCursorCell, 4) << "the mode digit";
  Click(PanelKey::Sel);
  Click(PanelKey::Up);
  Click(PanelKey::Ok);
  EXPECT_EQ(program->m_compareParams.Record(1)[1], 0x22) << "mode 2, base 2";
  Click(PanelKey::Esc);

  program->m_arParams.Record(1)[1] = 0x13;  // mode 1, display format 3
  ASSERT_NO_FATAL_FAILURE(OpenFirstBlock("AR01"));
  for (int i = 0; i < 8 && program->m_nCursorCell != 32; ++i) Click(PanelKey::Left);
  Click(PanelKey::Up);
  Click(PanelKey::Up);
  ASSERT_EQ(program->m_nCursorCell, 2) << "the mode digit";
  Click(PanelKey::Sel);
  Click(PanelKey::Up);
  Click(PanelKey::Ok);
  EXPECT_EQ(program->m_arParams.Record(1)[1], 0x23) << "mode 2, display format 3";
}

}  // namespace qm::tests
