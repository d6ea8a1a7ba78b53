/*
 * Plays key presses, mouse events and numpad keys against a simulated panel and checks the menu,
 * item screens, status pages, password prompt and edits they lead to. The panel's place is held in
 * the program's fields: m_nPanelLevel is 1 on the main screen and 2 in the menu, m_nMenuItem is 0
 * while the menu itself shows, and m_nPanelSubState tells an edit or a question apart from the
 * plain screen. The script acts on those same fields, so many tests set them directly to start in
 * the middle of a sequence. Cursor cells count 16 to a line.
 */
#include <core/device/CDeviceProtocol.h>
#include <core/model/CLADProgram.h>
#include <core/panel/LcdMainMenu.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelKeyHost.h>
#include <core/panel/PanelScreen.h>
#include <core/panel/ladder/PanelTimers.h>
#include <support/PanelScript.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

namespace qm::tests {

namespace {

/// A new ladder program's panel on its main screen, stopped, unlinked.
class LadderPanelKeypadTest : public ::testing::Test {
protected:
  void OpenItem(int item) { script.OpenItem(item); }
  // Works the screen out from the state fields rather than from the characters drawn, so a test
  // can tell screens apart without reading their text.
  PanelScreen Screen() const { return MapPanelScreen(script.panel.StateView(program)).screen; }
  // Generation and run state together choose one of four menus. Only the two fields change here: a
  // menu already open is not rebuilt, so callers go back to level 1 and open it again.
  void SetGeneration(bool current, bool running) {
    program.m_nGeneration = current ? 0 : 1;
    program.m_nPanelRunState = running ? 1 : 0;
  }

  CLADProgram program{ShippedCatalogueDir()};
  PanelScript script{program};
};

}  // namespace

TEST_F(LadderPanelKeypadTest, testEscOpensTheMenuAndLeavesItForTheMainScreen) {
  script.Press("ESC");
  EXPECT_EQ(program.m_nPanelLevel, 2);
  EXPECT_EQ(program.m_nMenuItem, 0);
  EXPECT_EQ(program.m_nCursorCell, 0);
  EXPECT_EQ(script.panel.m_nCursorGlyph, PanelGlyph::kPointer);
  EXPECT_EQ(script.Line(0), " LADDER         ");
  EXPECT_EQ(script.repaints, 1);
  script.Press("Down*5 ESC");
  EXPECT_EQ(program.m_nPanelLevel, 1);
  EXPECT_EQ(program.m_nPanelSubState, -1);
  script.Press("ESC");
  EXPECT_EQ(program.m_nCursorCell, 0);
  EXPECT_EQ(script.panel.m_nMenuTopLine, 0);
}

TEST_F(LadderPanelKeypadTest, testDownStopsOnTheLastLineOfEachMenuAndScrolls) {
  struct Case {
    bool current, running;
    int lastLine;
  };
  for (const Case& c : {Case{true, false, 19}, Case{false, false, 13}, Case{true, true, 9}, Case{false, true, 8}}) {
    SetGeneration(c.current, c.running);
    program.m_nPanelLevel = 1;
    script.Press("ESC Down*25");
    EXPECT_EQ(program.m_nCursorCell, 16 * c.lastLine) << c.lastLine;
    EXPECT_EQ(script.panel.m_nMenuTopLine, c.lastLine - 3);
    EXPECT_EQ(program.m_nMenuItem, 0);
    script.Press("Up*2");
    EXPECT_EQ(script.panel.m_nMenuTopLine, c.lastLine - 3);  // still in the window
    script.Press("Up*25");
    EXPECT_EQ(program.m_nCursorCell, 0);
    EXPECT_EQ(script.panel.m_nMenuTopLine, 0);
    script.Press("ESC");
  }
}

TEST_F(LadderPanelKeypadTest, testOkOpensEveryItemOnItsCursorCell) {
  struct Case {
    bool current, running;
    int item;
    PanelScreen screen;
    int cursor;
  };
  const Case cases[] = {
      {true, false, 1, PanelScreen::LcdLadder, 0},        {true, false, 2, PanelScreen::FunBlock, 45},
      {true, false, 3, PanelScreen::Parameter, 13},       {true, false, 4, PanelScreen::RunStopConfirm, 48},
      {true, false, 5, PanelScreen::DataRegisters, 3},    {true, false, 6, PanelScreen::ClearProgram, 48},
      {true, false, 7, PanelScreen::PlcToSd, 48},         {true, false, 8, PanelScreen::SdToPlc, 48},
      {true, false, 9, PanelScreen::SystemSetting, 14},   {true, false, 10, PanelScreen::ClockScreen, 64},
      {true, false, 11, PanelScreen::AnalogSetting, 11},  {true, false, 12, PanelScreen::PasswordScreen, 39},
      {true, false, 13, PanelScreen::LanguageList, 0},    {true, false, 15, PanelScreen::OutputRecord, 48},
      {true, false, 16, PanelScreen::FormatCard, 48},     {true, false, 17, PanelScreen::NetConfig, 0},
      {true, false, 18, PanelScreen::NetIoSet, 14},       {true, false, 19, PanelScreen::ModbusSet, 31},
      {true, false, 20, PanelScreen::SmtpData, 15},       {true, true, 4, PanelScreen::RunStopConfirm, 48},
      {true, true, 6, PanelScreen::PlcToSd, 48},          {true, true, 7, PanelScreen::ClockScreen, 64},
      {true, true, 8, PanelScreen::PasswordScreen, 39},   {true, true, 9, PanelScreen::LanguageList, 0},
      {false, false, 6, PanelScreen::ClearProgram, 48},   {false, false, 9, PanelScreen::SystemSetting, 14},
      {false, false, 13, PanelScreen::LanguageList, 0},   {false, true, 8, PanelScreen::PasswordScreen, 39},
  };
  // An item number is a place in the current menu, not a fixed function: on the current generation
  // item 6 clears the program when stopped but is the PlcToSd screen when running. A new row
  // therefore needs the right generation and run state as well as the item.
  for (const Case& c : cases) {
    SetGeneration(c.current, c.running);
    // Level and sub-state are put back to the main screen so that a case does not depend on how
    // the one before it ended.
    program.m_nPanelLevel = 1;
    program.m_nPanelSubState = -1;
    OpenItem(c.item);
    EXPECT_EQ(program.m_nMenuItem, c.item);
    EXPECT_EQ(Screen(), c.screen) << "item " << c.item;
    EXPECT_EQ(program.m_nCursorCell, c.cursor) << "item " << c.item;
    // ESC walks back to the main screen from every item.
    for (int i = 0; i < 4 && program.m_nPanelLevel == 2; ++i) script.Press("ESC");
    // The loop above gives up after four presses, so a screen that ESC cannot leave fails here
    // instead of hanging the test.
    EXPECT_EQ(program.m_nPanelLevel, 1) << "item " << c.item;
  }
}

TEST_F(LadderPanelKeypadTest, testLanguageOpensWithItsLineInTheWindow) {
  program.m_nLcdLanguage = 7;
  OpenItem(13);
  EXPECT_EQ(script.panel.m_nPageTopLine, 3);
  EXPECT_EQ(program.m_nCursorCell, 96);
}

TEST_F(LadderPanelKeypadTest, testPasswordNoticeEndsAtTimerEightOrSwallowsOneKey) {
  struct Case {
    int item;
    int line;  ///< the notice's line in the buffer
  };
  program.m_nPassword = 0x1234;
  for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{7, 3}, Case{14, 10}}) {
    OpenItem(c.item);
    EXPECT_EQ(program.m_nMenuItem, 0) << c.item;
    EXPECT_EQ(program.m_nTimedPanelFlag, 1);
    EXPECT_EQ(script.BufferLine(c.line).substr(11, 1), "v") << c.item;
    EXPECT_EQ(script.panel.m_lcdCells.At(c.line, 11), 498);
    EXPECT_TRUE(script.timers.IsTimerRunning(PanelTimer::kTimedNotice));
    // The even items let the timer end the notice and the odd ones use a key. Both ways must clear
    // the flag and take the notice's character off the screen.
    if (c.item % 2 == 0) {
      EXPECT_TRUE(script.Tick(PanelTimer::kTimedNotice));
    } else {
      const int cursor = program.m_nCursorCell;
      script.Press("Down");  // only ends the notice
      EXPECT_EQ(program.m_nCursorCell, cursor);
      EXPECT_FALSE(script.timers.IsTimerRunning(PanelTimer::kTimedNotice));
    }
    EXPECT_EQ(program.m_nTimedPanelFlag, 0);
    EXPECT_NE(script.panel.m_lcdCells.At(c.line, 11), 498);
    script.Press("ESC");
  }
  // Items without the gate open.
  OpenItem(10);
  EXPECT_EQ(Screen(), PanelScreen::ClockScreen);
}

TEST_F(LadderPanelKeypadTest, testEscFromTheClockLandsOnItsLine) {
  OpenItem(10);
  const int top = script.panel.m_nMenuTopLine;
  script.Press("ESC");
  EXPECT_EQ(program.m_nMenuItem, 0);
  EXPECT_EQ(program.m_nCursorCell, 144);
  EXPECT_EQ(script.panel.m_nMenuTopLine, top);
  EXPECT_EQ(script.panel.m_nCursorGlyph, PanelGlyph::kPointer);
}

// Up goes to the next higher page and Down to the next lower one. The pages wrap between 0 and the
// last, which is 17 on the current generation and 13 on the previous one.
TEST_F(LadderPanelKeypadTest, testStatusPagesSkipHiddenOnesAndWrap) {
  struct Case {
    bool current;
    int mask;
    int from;
    const char* key;
    int to;
  };
  // Bit n is box n's group: on the current generation T (bit 6) is page 10 and
  // AQ (bit 13) page 17; on the previous one they are pages 6 and 13.
  const Case cases[] = {{true, 0b110, 0, "Up", 3},      {true, 0b110, 3, "Down", 0}, {true, 0, 17, "Up", 0},
                        {true, 0, 0, "Down", 17},       {false, 0, 13, "Up", 0},     {true, 1 << 13, 16, "Up", 0},
                        {true, 1 << 13, 0, "Down", 16}, {true, 1 << 6, 9, "Up", 11}, {true, 1 << 4, 5, "Up", 7},
                        {false, 1 << 6, 5, "Up", 7},    {false, 1 << 13, 0, "Down", 12}, {true, 1 << 17, 16, "Up", 17}};
  for (const Case& c : cases) {
    SetGeneration(c.current, false);
    // A set bit hides its page, and the step goes on to the next page shown. With mask 0b110 Up
    // from page 0 passes 1 and 2 and stops on 3; with bit 13 set on the current generation page 17
    // is hidden, so Up from 16 wraps to 0.
    program.m_nStatusPageHideMask = c.mask;
    program.m_nStatusPage = c.from;
    script.Press(c.key);
    EXPECT_EQ(program.m_nStatusPage, c.to) << c.from << " " << c.key;
  }
  // With the arrow keys as key inputs the pages stay, without a repaint.
  program.m_nZSet = 1;
  program.m_nStatusPage = 3;
  const int repaints = script.repaints;
  script.Press("Up Down");
  EXPECT_EQ(program.m_nStatusPage, 3);
  EXPECT_EQ(script.repaints, repaints);
}

TEST_F(LadderPanelKeypadTest, testPasswordShortcutAndPromptTakeAnyHexPassword) {
  // A password of 0xA000 or more: ESC shows the password screen straight away.
  program.m_nPassword = 0xA12F;
  script.Press("ESC");
  EXPECT_EQ(program.m_nPanelLevel, 2);
  EXPECT_EQ(program.m_nMenuItem, 12);
  EXPECT_EQ(program.m_nCursorCell, 39);
  EXPECT_EQ(script.panel.m_nCursorGlyph, 289);
  EXPECT_EQ(program.m_bPanelEditing, 1);
  // Up in its edit steps the digit 0..F.
  program.m_nPanelSubState = 10;
  program.m_anPanelDigits[7] = 15;
  script.Press("Up");
  EXPECT_EQ(program.m_anPanelDigits[7], 0);
  // Sub-state 0 ends the digit edit by hand, so that the next ESC leaves the screen itself and not
  // just the edit.
  program.m_nPanelSubState = 0;
  script.Press("ESC");
  EXPECT_EQ(program.m_nPanelLevel, 1);
  EXPECT_EQ(program.m_nMenuItem, 0);
  EXPECT_EQ(program.m_bPanelEditing, 0);

  // Simulating with HMI pages: ESC asks for the password.
  program.m_bSimulating = 1;
  program.m_nHmiCount = 2;
  program.m_nPanelSubState = -1;
  script.Press("ESC");
  ASSERT_EQ(program.m_nPasswordEntry, 1);
  EXPECT_EQ(program.m_nCursorCell, 39);
  EXPECT_EQ(program.m_nPanelLevel, 1);
  // Sub-state 10 puts the prompt in its digit edit, where Up and Down change the digit under the
  // cursor. The digits start at 0, so one Down on the last gives F.
  program.m_nPanelSubState = 10;
  script.Press("Down");  // digit 7: 0 down to F
  EXPECT_EQ(program.m_anPanelDigits[7], 15);
  program.m_nCursorCell = 36;
  script.Press("Down*6");  // digit 4: A
  program.m_nCursorCell = 37;
  script.Press("Up");  // digit 5: 1
  program.m_nCursorCell = 38;
  script.Press("Up*2");  // digit 6: 2
  // Six Downs from 0 pass F, E, D, C and B to reach A. The digits are now A, 1, 2 and F, which is
  // the stored 0xA12F, so OK opens the menu.
  script.Press("OK");
  EXPECT_EQ(program.m_nPanelLevel, 2);
  EXPECT_EQ(program.m_nMenuItem, 0);
  EXPECT_EQ(program.m_nPasswordEntry, 0);

  // A wrong password keeps the prompt and its digits.
  program.m_nPanelLevel = 1;
  program.m_nPanelSubState = -1;
  script.Press("ESC");
  program.m_nPanelSubState = 10;
  // The reopened prompt starts from zeros again, so one Up enters 0001, which does not match. OK
  // leaves the edit, hence sub-state -1, but the prompt stays open and keeps the 1.
  script.Press("Up OK");
  EXPECT_EQ(program.m_nPanelLevel, 1);
  EXPECT_EQ(program.m_nPasswordEntry, 1);
  EXPECT_EQ(program.m_nPanelSubState, -1);
  EXPECT_EQ(program.m_anPanelDigits[7], 1);
  script.Press("ESC");  // closes the prompt
  EXPECT_EQ(program.m_nPasswordEntry, 0);
}

TEST_F(LadderPanelKeypadTest, testKeysActOnReleaseUnderThePointer) {
  // The pointer positions below are taken from the panel's geometry, so the layout has to be done
  // first.
  script.panel.LayoutSimulatorPanel(program);
  const PanelGeometry& g = script.panel.m_geometry;
  // The centres are stored by slot, not by key, so the key's number must first go through
  // kSlotOfKey.
  const auto centre = [&](PanelKey key) {
    return g.keyCentres[static_cast<std::size_t>(PanelGeometry::kSlotOfKey[static_cast<std::size_t>(key)])];
  };
  script.keypad.OnPanelButtonDown(centre(PanelKey::Esc), PanelInputFlag::kLeftButton);
  EXPECT_EQ(program.m_nPanelLevel, 1);  // nothing on the way down
  EXPECT_EQ(script.panel.m_bKeyPressed, 1);
  EXPECT_EQ(script.cursorId, PanelCursor::kHand);
  script.keypad.OnPanelButtonUp(centre(PanelKey::Esc), 0);
  EXPECT_EQ(program.m_nPanelLevel, 2);
  EXPECT_EQ(script.panel.m_bKeyPressed, 0);

  // Pressed on SEL, released on OK: OK opens the item under the pointer.
  script.Press("Down*9");
  script.keypad.OnPanelButtonDown(centre(PanelKey::Sel), PanelInputFlag::kLeftButton);
  script.keypad.OnPanelButtonUp(centre(PanelKey::Ok), 0);
  EXPECT_EQ(program.m_nMenuItem, 10);
  // Released outside every key: nothing.
  script.keypad.OnPanelButtonDown(centre(PanelKey::Esc), PanelInputFlag::kLeftButton);
  script.keypad.OnPanelButtonUp({0, 0}, 0);
  EXPECT_EQ(program.m_nMenuItem, 10);

  // Moving with the left button alone shows the key pressed; with Ctrl too, only the hand.
  script.keypad.OnPanelMouseMove(centre(PanelKey::Up), PanelInputFlag::kLeftButton);
  EXPECT_EQ(script.panel.m_bKeyPressed, 1);
  script.keypad.OnPanelMouseMove(centre(PanelKey::Up), PanelInputFlag::kLeftButton | PanelInputFlag::kControl);
  EXPECT_EQ(script.panel.m_bKeyPressed, 0);
  EXPECT_EQ(script.cursorId, PanelCursor::kHand);
  script.keypad.OnPanelMouseMove({0, 0}, 0);
  EXPECT_EQ(script.cursorId, PanelCursor::kArrow);
}

TEST_F(LadderPanelKeypadTest, testNumpadKeysPressOnKeyUpAndFiveAndRepeatsPressNothing) {
  script.panel.LayoutSimulatorPanel(program);
  // HighlightNumpadKey is the key-down half and only shows the key pressed; DispatchNumpadKey is
  // the key-up half and does the press. Numpad 5 has no panel key, so the pressed key stays -1.
  script.keypad.HighlightNumpadKey(5);
  script.keypad.DispatchNumpadKey(5);
  EXPECT_EQ(program.m_nPanelLevel, 1);
  EXPECT_EQ(script.panel.m_nPressedKey, -1);
  // A held key repeats its key-down only: one ESC at its key-up.
  for (int i = 0; i < 3; ++i) script.keypad.HighlightNumpadKey(1);
  EXPECT_EQ(program.m_nPanelLevel, 1);
  EXPECT_EQ(script.panel.m_nPressedKey, static_cast<int>(PanelKey::Esc));
  EXPECT_EQ(script.panel.m_bKeyPressed, 1);
  script.keypad.DispatchNumpadKey(1);
  EXPECT_EQ(program.m_nPanelLevel, 2);
  EXPECT_EQ(program.m_nMenuItem, 0);
  script.keypad.DispatchNumpadKey(2);  // Down
  EXPECT_EQ(program.m_nCursorCell, 16);
}

TEST_F(LadderPanelKeypadTest, testRightButtonTogglesTheAlternateModeAndCtrlLatchesTheKeyInputs) {
  script.keypad.OnPanelRButtonDown({0, 0});
  EXPECT_EQ(script.keypad.m_bAltKeyMode, 1);
  EXPECT_EQ(script.cursorId, PanelCursor::kAltMode);
  script.Press("ESC");  // ignored on the main screen, without a repaint
  EXPECT_EQ(program.m_nPanelLevel, 1);
  EXPECT_EQ(script.repaints, 0);
  // OK in the alternate mode opens the clock from the main screen; ESC returns.
  script.Press("OK");
  EXPECT_EQ(script.keypad.m_bClockShortcut, 1);
  // The shortcut opens the clock as item 8 with the cursor on cell 17, whereas the stopped menu of
  // this generation has its clock as item 10. m_bClockShortcut marks this route, and it is what
  // lets ESC go straight back to the main screen instead of the menu.
  EXPECT_EQ(program.m_nMenuItem, 8);
  EXPECT_EQ(program.m_nCursorCell, 17);
  script.keypad.m_bAltKeyMode = 0;
  script.Press("ESC");
  EXPECT_EQ(program.m_nPanelLevel, 1);
  EXPECT_EQ(script.keypad.m_bClockShortcut, 0);

  program.m_nZSet = 1;
  program.m_elemStates.anZ = {0, 0, 0, 0};
  script.keypad.OnPanelControlKey(true);
  EXPECT_EQ(script.keypad.m_bZKeyLatch, 1);
  // An input is switched on while Ctrl holds the latch. Letting Ctrl go must end the latch and
  // also switch the input off, or it would stay on with no key held.
  program.m_elemStates.anZ[2] = 1;
  script.keypad.OnPanelControlKey(false);
  EXPECT_EQ(script.keypad.m_bZKeyLatch, 0);
  EXPECT_EQ(program.m_elemStates.anZ[2], 0);
}

TEST_F(LadderPanelKeypadTest, testClockShortcutConfirmSendsTheClockWhileLinked) {
  program.m_bLinked = 1;
  script.keypad.m_bAltKeyMode = 1;
  script.Press("OK");
  // The alternate mode is needed only for the OK that opens the clock. It is off again here so
  // that the second OK is a plain one and confirms the edit.
  script.keypad.m_bAltKeyMode = 0;
  program.m_nPanelSubState = 10;
  // The clock is put together from two places: the hour is edit value 1 and the day edit value 4,
  // while the year comes from digits 20 and 21, 2 and 6 giving 26.
  program.m_anPanelEditValues = {2, 13, 45, 12, 15, 0};
  program.m_anPanelDigits[20] = 2;
  program.m_anPanelDigits[21] = 6;
  script.Press("OK");
  EXPECT_EQ(script.deviceCalls, std::vector<std::string>{"BWR"});
  EXPECT_EQ(g_ModuleClock.nYear, 26);
  EXPECT_EQ(g_ModuleClock.nDay, 15);
  EXPECT_EQ(g_ModuleClock.nHour, 13);
  EXPECT_EQ(program.m_nPanelLevel, 1);
  EXPECT_EQ(script.keypad.m_bClockShortcut, 0);
}

TEST_F(LadderPanelKeypadTest, testEscLeavesEditsAndQuestionsOfTheItemScreens) {
  // A data register's block screen under its reset question comes back.
  program.m_nPanelLevel = 2;
  program.m_nMenuItem = 2;
  script.panel.m_bBlockScreenOpen = 1;
  program.m_nPanelSubState = 3;
  script.panel.RenderBlockParameterScreen(program, 'D', 'R', 0x12);
  script.keypad.m_bAltKeyMode = 1;
  script.Press("DEL");
  ASSERT_EQ(program.m_nPanelSubState, 89);
  script.Press("ESC");
  EXPECT_EQ(program.m_nPanelSubState, 3);
  EXPECT_EQ(script.Line(2).substr(0, 4), "DR12");

  // The password edit is dropped; the password stays.
  program.m_nPassword = 0x4321;
  program.m_nMenuItem = 12;
  program.m_nPanelSubState = 10;
  program.m_anPanelDigits[4] = 9;
  script.Press("ESC");
  EXPECT_EQ(program.m_nPanelSubState, 0);
  EXPECT_EQ(program.m_nPassword, 0x4321);
  EXPECT_EQ(program.m_anPanelDigits[4], 0);

  // The run parameter screen's cursor search ends on a blank line.
  program.m_nMenuItem = 3;
  program.m_nPanelSubState = 4;
  script.panel.m_lcdCells.Clear();
  program.m_nCursorCell = 3 * 16 + 2;
  script.Press("ESC");
  EXPECT_EQ(program.m_nPanelSubState, 3);
  EXPECT_GE(program.m_nCursorCell, 0);
  EXPECT_LT(program.m_nCursorCell, 5000);
}

}  // namespace qm::tests

namespace qm::tests {

TEST_F(LadderPanelKeypadTest, testUpAndDownSelectAndEditTheFieldsOfAnHmiPage) {
  // Page 3 is shown with a data register's value field on line 1 and a
  // field mark at column 13 of line 1 and column 9 of line 2.
  auto& screen = program.m_hmiScreens[3];
  screen[16] = 240;
  screen[17] = 'D';
  screen[18] = '0';
  screen[19] = '1';
  program.m_nHmiPage = 3;
  program.m_bHmiEditMode = 1;
  program.m_bHmiFieldSelected = 1;
  script.keypad.m_hmiEditableCells[16 + 11] = 1;
  script.keypad.m_hmiEditableCells[32 + 13] = 1;
  program.m_nCursorCell = 32 + 2;
  script.Press("Up");  // lines above: columns 0..11 only
  EXPECT_EQ(program.m_nCursorCell, 16 + 11);
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 32 + 13);
  script.Press("Up");  // column 13 of line 1 is not searched upward: from line 2 it finds column 11
  EXPECT_EQ(program.m_nCursorCell, 16 + 11);

  // The field's value: "DR01=" then the five digits from column 7.
  LcdBuffer& lcd = script.panel.m_lcdCells;
  const char* shown = " DR01= 65505";
  for (int c = 0; c < 12; ++c) lcd.Put(1, c, CharToGlyph(shown[c]));
  // The cursor covers the tens digit, the 0 of 65505. Its character is held apart in
  // m_nCursorGlyph, so an edit has to change both the cell and this copy; otherwise the old digit
  // would come back when the cursor moves on.
  script.panel.m_nCursorGlyph = lcd.At(1, 10);
  program.m_nCursorCell = 16 + 10;
  program.m_bHmiFieldEdit = 1;
  script.Press("Down");
  // A 9 below the 0 would make 65595, more than 16 bits hold. With the other digits as they are, 3
  // is the highest tens digit that fits.
  EXPECT_EQ(lcd.At(1, 10), CharToGlyph('3'));  // 65535
  EXPECT_EQ(script.panel.m_nCursorGlyph, CharToGlyph('3'));
}

TEST_F(LadderPanelKeypadTest, testEveryKeyLeavesTheCursorAndWindowsInTheBuffer) {
  // Cursor and both window tops start outside the buffer, and Left does nothing on this item. The
  // values must therefore be brought into range by the handling common to key presses: 6000
  // becomes the last cell, 4999, 400 the highest top line, and -3 becomes 0.
  program.m_nPanelLevel = 2;
  program.m_nMenuItem = 7;
  program.m_nCursorCell = 6000;
  script.panel.m_nMenuTopLine = 400;
  script.panel.m_nPageTopLine = -3;
  script.Press("Left");  // no row: a repaint
  EXPECT_EQ(program.m_nCursorCell, 4999);
  EXPECT_EQ(script.panel.m_nMenuTopLine, LcdBuffer::kMaxTop);
  EXPECT_EQ(script.panel.m_nPageTopLine, 0);
  EXPECT_EQ(script.repaints, 1);
}

}  // namespace qm::tests
