#include "../LcdText.h"

#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LcdLadderSteps.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/ladder/PanelTimers.h>
#include <core/panel/CharToGlyph.h>
#include <support/PanelScript.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace qm::tests {

namespace {

constexpr int kEdit = kPanelEditSubState;

/// The panel of a new program with screens written into its LCD by hand, so
/// that each case shows the cells its rule reads.
class LeftRightKeysTest : public ::testing::Test {
protected:
  /// A panel state and, from a buffer line on, the screen's lines as text.
  void Show(int level, int item, int sub, std::initializer_list<std::string_view> lines, int firstLine = 0) {
    program.m_nPanelLevel = level;
    program.m_nMenuItem = item;
    program.m_nPanelSubState = sub;
    Lcd().Clear();
    int line = firstLine;
    for (std::string_view text : lines) Write(16 * line++, text);
  }
  void Write(int cell, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) Lcd().Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
  }
  /// The cursor on a cell as the keys leave it, one key, the cursor after it.
  int From(int cell, std::string_view key) {
    program.m_nCursorCell = cell;
    script.panel.m_nCursorGlyph = Lcd().Get(cell);
    script.Press(key);
    return program.m_nCursorCell;
  }
  struct Case {
    const char* what;
    int from;
    const char* key;
    int to;
  };
  void Expect(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(From(c.from, c.key), c.to) << c.what << " " << c.key << " from " << c.from;
  }
  LcdBuffer& Lcd() { return script.panel.m_lcdCells; }

  CLADProgram program{ShippedCatalogueDir()};
  PanelScript script{program};
};

}  // namespace

// --- the main screen, the gate, the fixed screens ------------------------------------------------

TEST_F(LeftRightKeysTest, testPasswordDigitsStopAtTheirEnds) {
  Show(1, 0, 0, {"", "", "    0000"});
  program.m_nPasswordEntry = 1;
  Expect({{"prompt", 36, "Left", 36}, {"prompt", 39, "Right", 39}, {"prompt", 37, "Left", 36}});
  program.m_nCursorCell = 36;
  script.panel.m_nCursorGlyph = Lcd().Get(36);
  script.Press("Right Right Right Right");
  EXPECT_EQ(program.m_nCursorCell, 39);
  EXPECT_EQ(Lcd().Get(36), CharToGlyph('0'));  // the glyph went back under the cursor's old cell

  Show(2, 12, kEdit, {"", "", "    1234"});
  Expect({{"item 12", 36, "Left", 36}, {"item 12", 38, "Right", 39}, {"item 12", 39, "Left", 38}});
}

TEST_F(LeftRightKeysTest, testAnHmiFieldsValueIsWalkedOnTheMainScreen) {
  Show(1, 0, 0, {"", " T05 12.34"});
  program.m_nHmiPage = 3;
  program.m_hmiScreens[3][16] = 240;  // line 1: the timer's field
  program.m_hmiScreens[3][17] = 'T';
  program.m_bHmiFieldSelected = 1;
  program.m_bHmiFieldEdit = 1;
  Expect({{"over the point", 16 + 6, "Right", 16 + 8}, {"over the point", 16 + 8, "Left", 16 + 6}});
  program.m_bHmiFieldSelected = 0;
  Expect({{"no field selected", 16 + 6, "Right", 16 + 6}});
}

TEST_F(LeftRightKeysTest, testTheAlternateModeActsOnlyWhereItMayAndSilently) {
  Show(2, 0, 0, {">RUN", " WRITE"});
  script.keypad.m_bAltKeyMode = 1;
  const int repaints = script.repaints;
  EXPECT_EQ(From(0, "Right"), 0);
  EXPECT_EQ(script.repaints, repaints);  // not even a repaint
  script.keypad.m_bAltKeyMode = 0;
  EXPECT_EQ(From(0, "Right"), 0);
  EXPECT_EQ(script.repaints, repaints + 1);
}

TEST_F(LeftRightKeysTest, testTheAnalogPagesSwitchTheirUnits) {
  struct Units {
    int generation;  // 1: the older relays
    int page;
    int zSet;
    int alt;
    int current;     // m_bAnalogCurrentMode after one Left
    int fahrenheit;
  };
  const Units cases[] = {
      {1, 11, 0, 0, 1, 0},  // older: A05..A08 on page 11
      {1, 12, 0, 0, 0, 1},  // AT01..AT04 on page 12
      {1, 11, 1, 0, 0, 0},  // the keys are Z inputs: no switch
      {1, 11, 1, 1, 1, 0},  // unless in the alternate mode
      {1, 11, 0, 1, 0, 0},  // the alternate mode without Z inputs: refused
      {0, 15, 0, 0, 1, 0},  // current generation: A05..A08 on page 15
      {0, 16, 0, 0, 0, 1},
      {0, 11, 0, 0, 0, 0},  // its page 11 is the counters' map
  };
  for (const Units& u : cases) {
    program.m_nGeneration = u.generation;
    program.m_nZSet = u.zSet;
    script.keypad.m_bAltKeyMode = u.alt;
    program.m_nStatusPage = u.page;
    program.m_bAnalogCurrentMode = 0;
    program.m_bFahrenheit = 0;
    Show(1, 0, 0, {});
    script.Press("Left");
    EXPECT_EQ(program.m_bAnalogCurrentMode, u.current) << u.generation << " page " << u.page;
    EXPECT_EQ(program.m_bFahrenheit, u.fahrenheit) << u.generation << " page " << u.page;
  }
  // Each press switches back and forth.
  program.m_nGeneration = 1;
  program.m_nZSet = 0;
  script.keypad.m_bAltKeyMode = 0;
  program.m_nStatusPage = 11;
  script.Press("Right Right Right");
  EXPECT_EQ(program.m_bAnalogCurrentMode, 1);
}

TEST_F(LeftRightKeysTest, testClockCyclesRunBothWays) {
  Show(2, 10, kEdit, {"R"});
  Lcd().Set(0, 329);  // the clock page's mark
  Expect({{"clock", 43, "Right", 20}, {"clock", 20, "Left", 43}, {"clock", 22, "Right", 22}, {"clock", 24, "Right", 27}});
  // The daylight-saving form: the cycle only in the user's own mode.
  Show(2, 10, kEdit, {"DST"});
  program.m_anPanelDigits[16] = 3;
  Expect({{"dst", 16, "Right", 31}, {"dst", 16, "Left", 63}, {"dst", 58, "Right", 63}, {"dst", 42, "Left", 31}});
  program.m_anPanelDigits[16] = 2;
  Expect({{"dst mode 2", 16, "Right", 16}});
  // The RUN menu's clock line is the same clock screen; the STOP menu's item 7 is no clock.
  Show(2, 7, kEdit, {"R"});
  Lcd().Set(0, 329);
  Expect({{"stop menu's item 7", 43, "Right", 43}});
  program.m_nPanelRunState = 1;
  Expect({{"run clock", 43, "Right", 20}, {"run clock", 20, "Left", 43}});
  program.m_nPanelRunState = 0;
}

TEST_F(LeftRightKeysTest, testDataRegisterLines) {
  Show(2, 5, 0, {"DR01=123", "DR02=123456", "DR03= 12345", "DR04=DR123"});
  Expect({
      {"short value", 8, "Left", 3},
      {"short value", 9, "Left", 8},
      {"short value", 3, "Right", 8},
      {"short value", 7, "Left", 7},
      {"long value", 16 + 10, "Left", 16 + 9},
      {"long value, unsigned", 16 + 6, "Left", 16 + 3},
      {"long value, unsigned", 16 + 3, "Right", 16 + 6},
      {"long value", 16 + 9, "Right", 16 + 10},
      {"long value", 16 + 10, "Right", 16 + 10},
  });
  program.m_nDrSigned = 1;
  Expect({{"signed", 32 + 6, "Left", 32 + 5}, {"signed", 32 + 3, "Right", 32 + 5}});
  program.m_nPanelSubState = 1;  // the value edit
  Expect({{"edit", 16 + 3, "Left", 16 + 2}, {"edit", 16 + 6, "Left", 16 + 5}, {"edit", 16 + 2, "Right", 16 + 3},
          {"edit, no digit in 6", 48 + 9, "Left", 48 + 8}, {"edit, no digit in 6", 48 + 8, "Right", 48 + 9},
          {"edit, no digit in 6", 48 + 7, "Left", 48 + 7}, {"edit, no digit in 6", 48 + 3, "Left", 48 + 2}});
}

TEST_F(LeftRightKeysTest, testSettingsAndNetworkFields) {
  Show(2, 9, 0, {"ID SET       01", "", "BACKLIGHT    :1"});
  script.panel.m_nSettingPage = 1;
  Expect({{"digit left of 14", 14, "Left", 13}, {"colon left of 46", 46, "Left", 46}, {"system", 45, "Right", 46}});
  Show(2, 11, 0, {"A01 GAIN   010"});
  Expect({{"analog", 11, "Right", 12}, {"analog", 13, "Right", 13}, {"analog", 11, "Left", 11}});
  // An IP address in cells 16..30 with its dots in 19, 23 and 27.
  Show(2, 17, 13, {"IP ADDRESS", "127.000.001.010"});
  Expect({{"dot", 18, "Right", 20}, {"dot", 20, "Left", 18}, {"first", 17, "Left", 16}, {"first", 16, "Left", 16},
          {"last", 29, "Right", 30}, {"last", 30, "Right", 30}});
  Show(2, 18, 4, {"", "", "127.000.001.010"});
  Expect({{"net io", 34, "Right", 36}, {"net io", 36, "Left", 34}, {"net io", 56, "Left", 55}});
  Show(2, 19, 4, {});
  Expect({{"modbus", 53, "Right", 54}, {"modbus", 54, "Right", 54}});
  // The element choice.
  Show(2, 2, 5, {});
  Expect({{"choice", 45, "Right", 47}, {"choice", 47, "Left", 45}, {"choice", 46, "Left", 46}});
  Show(2, 3, 5, {});
  Expect({{"parameter choice", 13, "Right", 15}, {"parameter choice", 15, "Left", 13}});
}

// --- function element screens (FUN.BLOCK and the LCD ladder's coils) ----------------------------

TEST_F(LeftRightKeysTest, testTimerScreenSkipsThePointAndReachesItsLetter) {
  script.panel.m_bBlockScreenOpen = 1;  // FUN.BLOCK: the screen in rows 0..3
  // The preset 12.34 in cells 36..40, its unit S in 41.
  Show(2, 2, 3, {"T", "", "    12.34S   T01"});
  Expect({{"digit", 40, "Left", 39}, {"over the point", 39, "Left", 37}, {"over the point", 37, "Right", 39},
          {"first digit", 36, "Left", 36}, {"before the unit", 40, "Right", 45}, {"letter", 45, "Left", 40},
          {"label", 32, "Left", 32}, {"label", 32, "Right", 32}});
  const int repaints = script.repaints;
  From(32, "Right");
  EXPECT_EQ(script.repaints, repaints + 1);  // a label cell stays, the panel repaints

  // In the ladder item (screen in the window's rows) a blank after the digits keeps the cursor.
  script.panel.m_bBlockScreenOpen = 0;
  script.panel.m_nMenuTopLine = 6;
  Show(2, 1, 3, {"T", "", "    12       T01"}, 6);
  Expect({{"ladder item", 96 + 37, "Right", 96 + 37}});
  script.panel.m_bBlockScreenOpen = 1;
  script.panel.m_nMenuTopLine = 0;
  Show(2, 2, 3, {"T", "", "    12       T01"});
  Expect({{"function block item", 37, "Right", 45}});
}

TEST_F(LeftRightKeysTest, testCounterModeEightJumpsOverItsSecondValue) {
  script.panel.m_bBlockScreenOpen = 1;
  Show(2, 2, 3, {"    8", "  00012345", "             C01"});
  Expect({{"digit in 21", 18, "Right", 21}, {"digit in 21", 24, "Left", 22}});
  Show(2, 2, 3, {"    8", "  000T0123", "             C01"});
  Expect({{"letter in 21", 18, "Right", 23}, {"letter in 21", 24, "Left", 23}});
  Show(2, 2, 3, {"    1", "  00012345", "             C01"});
  Expect({{"mode 1", 18, "Right", 18}});
}

TEST_F(LeftRightKeysTest, testRampScreenLeftStaysInsideItsScreen) {
  script.panel.m_bBlockScreenOpen = 1;
  Show(2, 2, 3, {"  1", "", "    12345   AR01", "               1"});
  Expect({{"page 1, mode 1", 36, "Left", 34}, {"inside the field", 38, "Left", 37}});
  // Scrolled LCD ladder: the letter's scan ends in the screen's row 2 ...
  script.panel.m_bBlockScreenOpen = 0;
  script.panel.m_nMenuTopLine = 5;
  const int base = 80;
  Show(2, 1, 3, {"  1", "", "    12345   AR01", "               1"}, 5);
  Expect({{"scrolled, letter", base + 45, "Left", base + 40}});
  // ... and never runs past the screen's first cell, whatever lies before it.
  Show(2, 1, 3, {"", "", "            AR01", "               1"}, 5);
  Lcd().Set(base - 1, CharToGlyph('7'));
  Expect({{"scrolled, nothing to stop at", base + 45, "Left", base}});
}

TEST_F(LeftRightKeysTest, testTwoPageElementsTurnTheirPageInTheAlternateMode) {
  script.panel.m_bBlockScreenOpen = 1;
  program.m_nPanelLevel = 2;
  program.m_nMenuItem = 2;
  program.m_nPanelSubState = 3;
  script.panel.RenderBlockParameterScreen(program, 'P', 'I', 1);
  program.m_bTwoPageBlock = 1;
  script.keypad.m_bAltKeyMode = 1;
  const int page = Lcd().Get(63);
  ASSERT_EQ(page, CharToGlyph('1'));
  EXPECT_EQ(From(21, "Left"), 45);
  EXPECT_EQ(Lcd().Get(63), CharToGlyph('2'));
  EXPECT_EQ(From(37, "Right"), 45);
  EXPECT_EQ(Lcd().Get(63), CharToGlyph('1'));
  // No element number in its cells: no page turns.
  Lcd().Set(46, CharToGlyph('-'));
  EXPECT_EQ(From(21, "Left"), 21);
  EXPECT_EQ(Lcd().Get(63), CharToGlyph('1'));
}

TEST_F(LeftRightKeysTest, testEachElementsRowsOnItsOwnScreen) {
  struct Screen {
    const char* what;
    std::array<std::string_view, 4> rows;  // FUN.BLOCK: the screen in buffer rows 0..3, browsing
    int from;
    const char* key;
    int to;
  };
  const Screen cases[] = {
      {"S: to the second field", {"", "", "             S01"}, 34, "Right", 36},
      {"S: letter to the field", {"", "", "      12     S01"}, 45, "Left", 38},
      {"F: digit left of 39", {"", "", "     1234    F01"}, 39, "Left", 38},
      {"F: 40 has no Right", {"", "", "     1234    F01"}, 40, "Right", 40},
      {"G: third cell skipped", {"", "     12345", "             G01"}, 24, "Left", 22},
      {"G: third cell skipped", {"", "     12345", "             G01"}, 22, "Right", 24},
      {"H: letter to the mode", {"", "", "             H01"}, 45, "Left", 4},
      {"L: two right", {"", "", "             L01"}, 18, "Right", 20},
      {"P mode 1: to the period", {"    1", "", "     1234    P01"}, 4, "Right", 11},
      {"P mode 1: letter, snap", {"    1", "", "     1234    P01"}, 45, "Left", 40},
      {"MX: scan right", {"       7", "", "            MX01"}, 2, "Right", 7},
      {"R mode 3", {"", "  3", "             R01"}, 5, "Right", 6},
      {"R mode 1", {"", "  1", "             R01"}, 5, "Right", 8},
      {"U: unit not D", {"", "", "     1       U01"}, 37, "Right", 38},
      {"U: letter", {"", "", "     1       U01"}, 45, "Left", 40},
      {"DR unsigned", {"", "", "DR    12345"}, 42, "Left", 41},
      {"DR unsigned first digit", {"", "", "DR    12345"}, 38, "Left", 38},
      {"AS reference to the next field", {"", "     AT01", "            AS01"}, 24, "Right", 28},
      {"C: letter to a reference", {"", "", "    T        C01"}, 45, "Left", 36},
      {"PI: last cell to the letter", {"", "", "          12PI01"}, 42, "Right", 45},
      {"DR with D as first letter: no rows", {"", "", "            DR01"}, 45, "Left", 45},
  };
  script.panel.m_bBlockScreenOpen = 1;
  for (const Screen& c : cases) {
    Show(2, 2, 3, {c.rows[0], c.rows[1], c.rows[2], c.rows[3]});
    EXPECT_EQ(From(c.from, c.key), c.to) << c.what;
  }
  program.m_nDrSigned = 1;
  Show(2, 2, 3, {"", "", "DR    12345"});
  EXPECT_EQ(From(38, "Left"), 37);
}

// --- the PARAMETER item (rows 0..3) ---------------------------------------------------------------

TEST_F(LeftRightKeysTest, testParameterScreensStepOverTheirDigits) {
  script.panel.m_nMenuTopLine = 3;  // the rules read rows 0..3 wherever the window stands
  Show(2, 3, 3, {"             C01", "     000123"});
  program.m_nCursorCell = 26;
  script.panel.m_nCursorGlyph = Lcd().Get(26);
  for (int cell = 25; cell >= 21; --cell) {
    script.Press("Left");
    EXPECT_EQ(program.m_nCursorCell, cell);
  }
  script.Press("Left");
  EXPECT_EQ(program.m_nCursorCell, 21);  // the cell to its left is no digit
  Expect({{"letter", 13, "Left", 13}, {"letter", 13, "Right", 13}, {"last digit", 26, "Right", 26}});
  program.m_nPanelSubState = 4;
  Expect({{"letter, editing", 13, "Right", 13}, {"editing", 22, "Right", 23}});

  Show(2, 3, 3, {"             T01", "", "     10.50"});
  Expect({{"over the point", 40, "Left", 38}, {"over the point", 38, "Right", 40}, {"first digit", 37, "Left", 37}});

  // Letters or number that are no element's: nothing moves.
  Show(2, 3, 3, {"             C0Z", "     000123"});
  Expect({{"no number", 26, "Left", 26}});
}

TEST_F(LeftRightKeysTest, testClockParametersFollowTheElementsMode) {
  Show(2, 3, 3, {"             R01"});
  auto record = program.m_rtcParams.Record(1);
  ASSERT_FALSE(record.empty());
  record[1] = 0x40;  // mode 4
  Expect({{"mode 4", 57, "Left", 54}, {"mode 4", 54, "Right", 57}, {"mode 4", 40, "Left", 40}});
  record[1] = 0x10;
  Expect({{"mode 1", 57, "Left", 57}, {"mode 1", 54, "Right", 54}, {"mode 1", 40, "Left", 37}});
  record[1] = 0x30;
  Expect({{"mode 3", 36, "Right", 37}, {"mode 3", 37, "Right", 40}});
  // An element beyond the clock table moves nothing.
  Show(2, 3, 3, {"             RFF"});
  Expect({{"no record", 40, "Left", 40}});
}

TEST_F(LeftRightKeysTest, testParameterPidRedrawsItsOtherPage) {
  Show(2, 3, 3, {});
  script.panel.RenderRunParameterScreen(program, 'P', 'I', 1);
  program.m_bTwoPageBlock = 1;
  script.keypad.m_bAltKeyMode = 1;
  const int page = Lcd().Get(63);
  ASSERT_EQ(page, CharToGlyph('1'));
  const int at = From(13, "Left");
  EXPECT_EQ(at, 13);
  EXPECT_EQ(Lcd().Get(63), CharToGlyph('2'));
  EXPECT_EQ(GlyphToChar(Lcd().Get(13)), 'I');
}

}  // namespace qm::tests
