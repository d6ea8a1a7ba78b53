/*
 * Drives the panel's settings screens with scripted key presses and checks the program fields,
 * cursor cell and cell glyphs each key leaves behind. A test opens a screen by its item number
 * through PanelScript, often writes digits straight into the edit array instead of typing them,
 * and then presses OK to have them stored. Program and script share one state, so the order of
 * presses matters within a test. Calls that would reach a device are collected in
 * script.deviceCalls, which lets the tests tell a document change from a transfer.
 */
#include <core/device/CDeviceProtocol.h>
#include <core/model/CLADProgram.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/ladder/SettingsKeys.h>
#include <support/PanelScript.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {

namespace {

// Glyph that cell 0 shows on the clock page but not on the rule page, so it tells which of the two
// is open.
constexpr int kClockPageMark = 329;

/// The settings screens of a new program's panel, stopped and not linked.
class SettingsKeysTest : public ::testing::Test {
protected:
  // The glyph under the cursor is kept outside the cell grid. It has to go back into the old cell
  // before the cursor moves, otherwise it would be written over the new cell.
  void Goto(int cell) {
    script.panel.m_lcdCells.Set(program.m_nCursorCell, script.panel.m_nCursorGlyph);
    program.m_nCursorCell = cell;
    script.panel.m_nCursorGlyph = script.panel.m_lcdCells.Get(cell);
  }
  // Returns a reference, so a test can both plant a digit and read back what a key made of it.
  int& Edit(int cell) { return program.m_anPanelDigits[static_cast<std::size_t>(cell)]; }
  // Channels count from 1. The span looks into the program's own record, so it shows changes made
  // by a later OK.
  std::span<std::uint8_t> Analog(int channel) { return program.m_analogParams.Record(channel); }
  /// Opens the password item with a password set and types four hex digits.
  void TypePassword(int password, const std::array<int, 4>& digits) {
    // ESC on the main screen asks for a set password: it is set once the item is open.
    program.m_nPassword = 0;
    // The item has to be opened while the password is still 0, and SEL must come before the digits
    // are planted in edit values 4 to 7.
    script.OpenItem(12);
    program.m_nPassword = password;
    script.Press("SEL");
    for (int i = 0; i < 4; ++i) Edit(4 + i) = digits[static_cast<std::size_t>(i)];
  }

  // Declared before the script, which is built from it. Members are destroyed in reverse order, so
  // the program also outlives the script.
  CLADProgram program{ShippedCatalogueDir()};
  PanelScript script{program};
};

}  // namespace

// Years are given as two digits: 24 is a leap year and keeps 29 February, while 23 falls back to
// 28. A month outside the calendar is not refused; month 13 with day 31 gives 30.
TEST(ClampDayOfMonthTest, testDaysBeyondTheMonthBecomeItsLastDay) {
  struct Case {
    int year, month, day, expected;
  };
  const Case cases[] = {{24, 3, 31, 31}, {24, 4, 31, 30}, {23, 2, 29, 28}, {24, 2, 29, 29},
                        {23, 2, 31, 28}, {24, 11, 31, 30}, {24, 13, 31, 30}, {24, 4, 12, 12}};
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsKeys::ClampDayOfMonth(c.year, c.month, c.day), c.expected)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

// The year is entered as two digits (cells 20 and 21), month and day as whole edit values 3 and 4.
// The date 31 April 23 must therefore reach the module clock as day 30, and the edit value itself
// is corrected too.
TEST_F(SettingsKeysTest, testClockOkSendsTheClampedDateOnlyWhileLinked) {
  script.OpenItem(10);
  ASSERT_EQ(script.panel.m_lcdCells.Get(0), kClockPageMark);
  // Unlinked, SEL opens no edit; OK in a forced edit does nothing.
  program.m_nPanelSubState = kPanelEditSubState;
  script.Press("OK");
  EXPECT_EQ(program.m_nPanelSubState, kPanelEditSubState);
  EXPECT_TRUE(script.deviceCalls.empty());

  program.m_bLinked = 1;
  // Ends the forced edit, so that the next check proves SEL itself opens one once the panel is
  // linked.
  program.m_nPanelSubState = 0;
  script.Press("SEL");
  ASSERT_EQ(program.m_nPanelSubState, kPanelEditSubState);
  Edit(20) = 2;
  Edit(21) = 3;
  program.m_anPanelEditValues[3] = 4;
  program.m_anPanelEditValues[4] = 31;
  script.Press("OK");
  EXPECT_EQ(program.m_nPanelSubState, 0);
  EXPECT_EQ(program.m_anPanelEditValues[4], 30);
  EXPECT_EQ(g_ModuleClock.nDay, 30);
  EXPECT_EQ(g_ModuleClock.nYear, 23);
  EXPECT_EQ(program.m_nCursorCell, 64);
  // The whole list is compared: the earlier unlinked OK added nothing and the linked one made
  // exactly one call.
  EXPECT_EQ(script.deviceCalls, std::vector<std::string>{"BWR"});
  program.m_bLinked = 0;
}

TEST_F(SettingsKeysTest, testClockRuleOkStoresRuleThreeAndMarksTheDocument) {
  script.OpenItem(10);
  script.Press("Down");  // outside the edit the keys switch pages
  ASSERT_NE(script.panel.m_lcdCells.Get(0), kClockPageMark);
  script.Press("SEL");
  Edit(16) = 3;
  // Each pair is a cell and a two-digit value, split into tens and units: 25 at cell 46 puts 2 in
  // cell 46 and 5 in cell 47. The order is that of the stored rule, not of the cells on the
  // screen.
  const int values[5][2] = {{41, 3}, {46, 25}, {30, 2}, {57, 10}, {62, 28}};
  for (const auto& v : values) {
    Edit(v[0]) = v[1] / 10;
    Edit(v[0] + 1) = v[1] % 10;
  }
  // Taken just before OK, so changes counted while opening the screen cannot satisfy the later
  // check.
  const int modified = script.modified;
  script.Press("OK");
  EXPECT_EQ(program.m_nDstMode, 3);
  // Rule numbers start at 1 and the array at 0, so rule 3 is stored at index 2.
  EXPECT_EQ(program.m_anDstRules[2], (std::array<int, 5>{3, 25, 2, 10, 28}));
  EXPECT_GT(script.modified, modified);
  EXPECT_EQ(program.m_nPanelSubState, 0);
  EXPECT_TRUE(script.deviceCalls.empty());
  script.Press("Up");
  EXPECT_EQ(script.panel.m_lcdCells.Get(0), kClockPageMark);
}

TEST_F(SettingsKeysTest, testPasswordOkSetsClearsAndRefuses) {
  struct Case {
    int password;
    std::array<int, 4> typed;
    int expected;
  };
  // With no password set, 0000 and FFFF both leave it unset, and other digits are packed one per
  // nibble: 1, 2, 3, 4 becomes 0x1234. With one set, matching digits clear it and a mismatch keeps
  // it.
  const Case cases[] = {{0, {0, 0, 0, 0}, 0},         {0, {15, 15, 15, 15}, 0},   {0, {1, 2, 3, 4}, 0x1234},
                        {0x1234, {1, 2, 3, 4}, 0},    {0x1234, {1, 1, 1, 1}, 0x1234}};
  for (const Case& c : cases) {
    TypePassword(c.password, c.typed);
    script.Press("OK");
    EXPECT_EQ(program.m_nPassword, c.expected) << c.password;
    EXPECT_EQ(program.m_nPanelSubState, 0);
    EXPECT_EQ(Edit(4) + Edit(5) + Edit(6) + Edit(7), 0);
    EXPECT_EQ(program.m_nMenuItem, 12);
  }
  // A mismatch shows the first digit masked.
  EXPECT_EQ(script.panel.m_nCursorGlyph, 289);
}

// With m_bPanelEditing set, OK only checks the password. A match opens the menu without clearing
// 0x1234, unlike the same OK in the plain password item; a mismatch stays on item 12 and wipes the
// digits.
TEST_F(SettingsKeysTest, testTheUnlockPromptOpensTheMenuAndKeepsThePassword) {
  TypePassword(0x1234, {1, 2, 3, 4});
  program.m_bPanelEditing = 1;
  script.Press("OK");
  EXPECT_EQ(program.m_nPassword, 0x1234);
  EXPECT_EQ(program.m_nPanelLevel, 2);
  EXPECT_EQ(program.m_nMenuItem, 0);
  EXPECT_EQ(program.m_bPanelEditing, 0);

  TypePassword(0x1234, {4, 3, 2, 1});
  program.m_bPanelEditing = 1;
  script.Press("OK");
  EXPECT_EQ(program.m_nMenuItem, 12);
  EXPECT_EQ(Edit(4), 0);
}

TEST_F(SettingsKeysTest, testLanguageOkTakesTheLineAndItsVariant) {
  program.m_nLanguageVariant = 0;
  script.OpenItem(13);
  script.Press("Up*12 Down*20");
  EXPECT_EQ(program.m_nCursorCell, 144);
  EXPECT_EQ(script.panel.m_nPageTopLine, 6);
  script.Press("OK");
  EXPECT_EQ(program.m_nLcdLanguage, 10);
  EXPECT_EQ(program.m_nLanguageVariant, 1);
  EXPECT_EQ(program.m_anCharGlyph[200], 723) << "the HMI pages read the second character set";
  script.Press("Up*2 OK");
  EXPECT_EQ(program.m_nLcdLanguage, 8);
  EXPECT_EQ(program.m_nLanguageVariant, 1);
}

TEST_F(SettingsKeysTest, testRunModeLanguageListEndsOnItsLastLine) {
  program.m_nPanelRunState = 1;
  script.OpenItem(9);
  script.Press("Down*10");
  EXPECT_EQ(program.m_nCursorCell, 96);
}

TEST_F(SettingsKeysTest, testAnalogOkKeepsBothGainsAboveZero) {
  script.OpenItem(11);
  script.Press("SEL");
  // Three gain digits for each of the two channels on the page; channel 2 sits 32 cells, or two
  // lines, below channel 1.
  for (int cell : {11, 12, 13, 43, 44, 45}) Edit(cell) = 0;
  Edit(27) = 0;  // negative offset
  Edit(28) = 2;
  Edit(29) = 5;
  script.Press("OK");
  // Behind the number byte: gain 0 and 01 (BCD), minus, offset 25 (BCD).
  EXPECT_EQ(Analog(1)[0], 0x81);
  EXPECT_EQ(Analog(1)[1], 0);
  // All-zero gain digits are raised to the smallest step, so a gain of zero is never stored here.
  EXPECT_EQ(Analog(1)[2], 0x01);
  EXPECT_EQ(Analog(1)[3], 0x10);
  EXPECT_EQ(Analog(1)[4], 0x25);
  // One OK stores both channels of the page, each with the same lower limit.
  EXPECT_EQ(Analog(2)[2], 0x01);
  EXPECT_EQ(program.m_nPanelSubState, 0);
}

TEST_F(SettingsKeysTest, testAnalogDigitsKeepTheOffsetWithinFifty) {
  script.OpenItem(11);
  script.Press("SEL");
  struct Case {
    int cell, tens, units;
    const char* key;
    int expectedTens, expectedUnits;
  };
  // A tens digit of 5 is reachable only with units 0. From 43, Up skips 53 and wraps to 03, and
  // Down from 03 goes to 43. At 50 the units are locked, and units wrap without a carry: 49 goes
  // up to 40, 20 goes down to 29.
  const Case cases[] = {{28, 5, 0, "Up", 0, 0},   {28, 4, 3, "Up", 0, 3},   {28, 0, 3, "Down", 4, 3},
                        {29, 5, 0, "Up", 5, 0},   {29, 5, 0, "Down", 5, 0}, {29, 4, 9, "Up", 4, 0},
                        {60, 0, 0, "Down", 5, 0}, {61, 2, 0, "Down", 2, 9}};
  for (const Case& c : cases) {
    // Cells 28 and 60 hold the tens, both 28 modulo 32; for 29 and 61 the tens are one cell to the
    // left.
    const int tensCell = c.cell % 32 == 28 ? c.cell : c.cell - 1;
    Edit(tensCell) = c.tens;
    Edit(tensCell + 1) = c.units;
    Goto(c.cell);
    script.Press(c.key);
    EXPECT_EQ(Edit(tensCell), c.expectedTens) << c.cell << " " << c.key;
    EXPECT_EQ(Edit(tensCell + 1), c.expectedUnits) << c.cell << " " << c.key;
  }
}

TEST_F(SettingsKeysTest, testAnalogPagesFollowTheModelsInputs) {
  script.OpenItem(11);
  ASSERT_NE(program.m_pCurrentModelType, nullptr);
  program.m_pCurrentModelType->m_nAnalogInputs = 8;
  script.Press("Down*4");
  EXPECT_EQ(script.keypad.m_bAnalogPage34, 1);
  EXPECT_EQ(program.m_nCursorCell, 11);
  // With four stops a page, eight presses pass channels 3 to 6, three reach the last stop at cell
  // 59, and the twelfth has nowhere to go.
  script.Press("Down*12");
  EXPECT_EQ(script.keypad.m_bAnalogPage78, 1);
  EXPECT_EQ(program.m_nCursorCell, 59);
  script.Press("Up*4");
  EXPECT_EQ(script.keypad.m_bAnalogPage56, 1);

  // Cutting the inputs to two while a later page is open must bring the next key back to the first
  // page, where all three page flags are 0.
  program.m_pCurrentModelType->m_nAnalogInputs = 2;
  Goto(60);
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 60);
  EXPECT_EQ(script.keypad.m_bAnalogPage56 + script.keypad.m_bAnalogPage34 + script.keypad.m_bAnalogPage78, 0);
}

TEST_F(SettingsKeysTest, testSystemSettingsStepRangesAndMovePages) {
  script.OpenItem(9);
  Goto(30);
  program.m_nRemoteIoMode = 1;
  // The edit value runs from 1 to 3 and wraps both ways: Down from 1 gives 3, Up returns to 1, and
  // one more Up gives the 2 that OK stores.
  script.Press("SEL Down");
  EXPECT_EQ(Edit(30), 3);
  script.Press("Up");
  EXPECT_EQ(Edit(30), 1);
  script.Press("Up OK");
  EXPECT_EQ(program.m_nRemoteIoMode, 2);
  EXPECT_EQ(program.m_nPanelSubState, 0);

  script.Press("Down*3");
  EXPECT_EQ(script.panel.m_nSettingPage, 2);
  EXPECT_EQ(program.m_nCursorCell, 14);
  script.Press("Down*4");
  EXPECT_EQ(script.panel.m_nSettingPage, 3);
  script.Press("Down*5");
  EXPECT_EQ(program.m_nCursorCell, 46);
  script.Press("Up*2");
  EXPECT_EQ(program.m_nCursorCell, 14);
  // Going back a page lands on cell 14 of page 2, the same cell that entering it from above uses.
  script.Press("Up");
  EXPECT_EQ(script.panel.m_nSettingPage, 2);
  EXPECT_EQ(program.m_nCursorCell, 14);
  script.Press("Up");
  EXPECT_EQ(script.panel.m_nSettingPage, 1);
  script.Press("Up");
  EXPECT_EQ(program.m_nCursorCell, 13);
}

TEST_F(SettingsKeysTest, testInitialSettingsRemembersTheSecondLine) {
  script.OpenItem(14);
  EXPECT_EQ(program.m_nCursorCell, 32);
  EXPECT_EQ(script.panel.m_lcdCells.Get(43), 482);
  script.Press("Down Down");
  EXPECT_EQ(program.m_nCursorCell, 48);
  script.Press("Up");
  EXPECT_EQ(program.m_nCursorCell, 32);
  script.Press("Down OK");
  EXPECT_EQ(script.panel.m_bInitialSetting, 0);
  EXPECT_EQ(program.m_nMenuItem, 0);
  EXPECT_EQ(program.m_nCursorCell, 16 * 13);
  // Reopening the item finds the cursor on the second line chosen before. The mark glyph 482 moves
  // with it, 11 cells to the right of the cursor: 43 for cell 32, 59 for cell 48.
  script.Press("OK");
  EXPECT_EQ(program.m_nCursorCell, 48);
  EXPECT_EQ(script.panel.m_lcdCells.Get(59), 482);
}

TEST_F(SettingsKeysTest, testPasswordDigitsStepOnlyInTheEdit) {
  script.OpenItem(12);
  // Cursor cell 37 belongs to edit value 5: the typed digits sit two lines, 32 cells, below their
  // index.
  Goto(37);
  script.Press("Up");
  EXPECT_EQ(Edit(5), 0);
  script.Press("SEL");
  Edit(5) = 15;
  Goto(37);
  // Password digits are hexadecimal, so 15 steps up to 0 and 0 steps down to 15.
  script.Press("Up");
  EXPECT_EQ(Edit(5), 0);
  script.Press("Down");
  EXPECT_EQ(Edit(5), 15);
}

TEST_F(SettingsKeysTest, testTheAlternateKeyModeLeavesTheScreensUnpainted) {
  script.OpenItem(13);
  script.keypad.m_bAltKeyMode = 1;
  // Compared after the key, since opening the screen may already have counted repaints.
  const int repaints = script.repaints;
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 0);
  EXPECT_EQ(script.repaints, repaints);
}

}  // namespace qm::tests
