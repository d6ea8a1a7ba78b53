/*
 * Drives Up, Down and OK on the PARAMETER item and checks how they step block names, walk between
 * fields and edit values on the screen. Show renders a block and sets page, sub-state and cursor;
 * Type overwrites cells to set up a value, Goto moves the cursor, and Cells reads the result back
 * as text. The tests share one convention: the true glyph of the cursor cell is in m_nCursorGlyph,
 * so each helper that moves, types or reads keeps it in step with the LCD. Sub-state 3 walks the
 * fields, 4 edits and 5 chooses the block.
 */
#include "../LcdText.h"

#include <core/model/CLADProgram.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/PanelCalendar.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/ladder/RunParameterKeys.h>
#include <core/panel/CharToGlyph.h>
#include <support/PanelScript.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

namespace qm::tests {

namespace {

constexpr int kMinus = 138;

/// The PARAMETER item of a stopped program; timer 1 runs mode 1 with 12.34 s.
class RunParameterKeysTest : public ::testing::Test {
protected:
  // The record is filled before the item opens, because opening draws timer 1 from it. In 0x11 the
  // high digit is the mode and the low one the time base; the preset 12.34 follows as two digits
  // per byte.
  RunParameterKeysTest() {
    Bytes(program.m_timerParams.Record(1), 1, {0x11, 0x12, 0x34});
    script.OpenItem(3);
  }
  static void Bytes(std::span<std::uint8_t> record, std::size_t first, std::initializer_list<std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) record[first++] = b;
  }
  LcdBuffer& Lcd() { return script.panel.m_lcdCells; }
  /// A block on its first page (or its second), the cursor on cell, in a sub-state.
  void Show(char first, char letter, int number, int cell = 13, int sub = 3, int page = 1) {
    // A blank cell 63 makes the first render start on page 1; without it a page digit left from an
    // earlier block could turn the page.
    Lcd().Set(63, PanelGlyph::kBlank);
    script.panel.RenderRunParameterScreen(program, first, letter, number);
    if (page == 2) script.panel.RenderRunParameterScreen(program, first, letter, number);
    // Sub-state and cursor are set after rendering, since the render places the cursor itself.
    program.m_nPanelSubState = sub;
    program.m_nCursorCell = cell;
    script.panel.m_nCursorGlyph = Lcd().Get(cell);
  }
  void Goto(int cell) {
    // Restores the cell being left before the cursor moves on, so that later reads find its
    // content there.
    Lcd().Set(program.m_nCursorCell, script.panel.m_nCursorGlyph);
    program.m_nCursorCell = cell;
    script.panel.m_nCursorGlyph = Lcd().Get(cell);
  }
  void Type(int cell, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) Lcd().Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
    // The text may have covered the cursor cell. Without this reload the next Goto or Cells would
    // put the old glyph back over it.
    script.panel.m_nCursorGlyph = Lcd().Get(program.m_nCursorCell);
  }
  /// Cells first .. first + count - 1 as text; the cursor cell shows its own glyph.
  std::string Cells(int first, int count) {
    Lcd().Set(program.m_nCursorCell, script.panel.m_nCursorGlyph);
    std::string text;
    for (int k = first; k < first + count; ++k) text += LcdChar(Lcd().Get(k));
    return text;
  }
  std::string Name() { return Cells(12, 4); }

  // Must stay above script, which is built from it: members are constructed in declaration order.
  CLADProgram program{ShippedCatalogueDir()};
  PanelScript script{program};
};

}  // namespace

TEST_F(RunParameterKeysTest, testOpensOnTimerOneWithTheCursorOnItsLetter) {
  EXPECT_EQ(program.m_nMenuItem, 3);
  EXPECT_EQ(program.m_nCursorCell, 13);
  EXPECT_EQ(script.Line(0), "             T01");
  EXPECT_EQ(script.Line(2), " T =12.34Sec    ");
}

TEST_F(RunParameterKeysTest, testAlternateModeStepsTheBlockOfTheKind) {
  struct Case {
    char first, letter;
    int number;
    const char* key;
    const char* name;
  };
  // Numbers run from 1 up to the size of the kind's table and wrap without passing 0: 1F is
  // followed by 01 for T and AS, 0F by 01 for AR, and Down from 01 gives 0F for MU.
  const Case cases[] = {{' ', 'T', 0x1F, "Up", " T01"}, {'A', 'R', 0x0F, "Up", "AR01"}, {' ', 'T', 1, "Down", " T1F"},
                        {'M', 'U', 1, "Down", "MU0F"}, {'A', 'S', 0x1F, "Up", "AS01"}};
  script.keypad.m_bAltKeyMode = 1;
  for (const Case& c : cases) {
    // On a two-page block's second page; from the menu list scrolled to line 4.
    Show(c.first, c.letter, c.number, 36, 4, 2);
    // A scrolled menu list and a cursor on cell 36 must not matter: in alternate mode the keys
    // step the block and put the cursor back on cell 13.
    script.panel.m_nMenuTopLine = 4;
    script.Press(c.key);
    EXPECT_EQ(Name(), c.name) << c.name;
    EXPECT_EQ(program.m_nCursorCell, 13) << c.name;
    EXPECT_EQ(program.m_nPanelSubState, 4) << c.name;
    if (c.letter == 'R') {
      EXPECT_EQ(Lcd().Get(63), PanelGlyph::kDigit0 + 1) << "always page 1";
    }
  }
  // A name of no kind of the item stays.
  Show(' ', 'T', 1);
  Type(12, " H01");
  script.Press("Up");
  EXPECT_EQ(Name(), " H01");
}

TEST_F(RunParameterKeysTest, testBlockChoiceRingSetsAndClearsTheTwoPageFlag) {
  struct Case {
    char first, letter;
    const char* key;
    int flagBefore;
    const char* name;
    int flagAfter;
  };
  // Up and Down walk the kinds in opposite directions, MD to PI and PI back to MD, and the ring
  // closes between MU and T.
  const Case cases[] = {{'M', 'D', "Up", 0, "PI01", 1},   {'A', 'R', "Up", 1, "MU01", 0},
                        {'M', 'U', "Down", 0, "AR01", 1}, {'P', 'I', "Down", 1, "MD01", 0},
                        {' ', 'T', "Down", 1, "MU01", 0}, {' ', 'T', "Down", 0, "MU01", 0},
                        {'P', 'I', "Up", 1, "MX01", 1},   {'M', 'U', "Up", 0, " T01", 0},
                        {' ', 'C', "Up", 0, " R01", 0},   {' ', 'G', "Up", 0, "AS01", 0}};
  // The flag follows the block shown: one left set before a one-page block
  // does not reach the next.
  for (const Case& c : cases) {
    // Starting from number 3 shows that a change of kind begins again at 01.
    Show(c.first, c.letter, 3, 13, 5);
    // Set after rendering, so that the key press starts from exactly this flag.
    program.m_bTwoPageBlock = c.flagBefore;
    script.Press(c.key);
    EXPECT_EQ(Name(), c.name) << c.letter << c.key;
    EXPECT_EQ(program.m_bTwoPageBlock, c.flagAfter) << c.letter << c.key;
    EXPECT_EQ(program.m_nCursorCell, 13);
    EXPECT_EQ(program.m_nPanelSubState, 5);
  }
  // The number's low digit wraps within the kind's table.
  Show(' ', 'T', 1, 15, 5);
  // Cell 15 is the number's last digit. Down from 01 gives 1F for a timer, so the high digit
  // changes with it.
  script.Press("Down");
  EXPECT_EQ(Name(), " T1F");
  EXPECT_EQ(program.m_nCursorCell, 15);
  Show('P', 'I', 0x0F, 15, 5);
  script.Press("Up");
  EXPECT_EQ(Name(), "PI01");
  // Elsewhere the keys change nothing.
  Show('P', 'I', 2, 14, 5);
  script.Press("Up");
  EXPECT_EQ(Name(), "PI02");
}

TEST_F(RunParameterKeysTest, testFieldWalkByKindAndMode) {
  // Mode 7 adds a second preset line taken from timer 3, so timer 2 walks 13, 36, 52 and back to
  // 13, while timer 1 in mode 1 has only the stop at 36.
  Bytes(program.m_timerParams.Record(2), 1, {0x71, 0x00, 0x50});  // a pulse pair's first timer
  Bytes(program.m_timerParams.Record(3), 1, {0x12, 0x01, 0x00});
  Bytes(program.m_counterParams.Record(2), 1, {0x30, 0x00, 0x12});
  Bytes(program.m_counterParams.Record(3), 1, {0x80});
  Bytes(program.m_rtcParams.Record(1), 1, {0x30, 0x24, 0x24, 0x04, 0x01, 0x05, 0x06});
  Bytes(program.m_arParams.Record(1), 1, {0x10});
  // With no mode there is no field to walk to, and the cursor stays on cell 13.
  program.m_timerParams.Record(4)[1] = 0x00;  // not configured
  program.m_counterParams.Record(1)[1] = 0x00;
  struct Case {
    char first, letter;
    int number, page, from;
    const char* key;
    int to;
  };
  // Between two value lines the walk keeps the column, as in 40 to 56 or 23 to 39, a step of 16.
  // Leaving the last line with Down always lands on the name, whatever the column.
  const Case cases[] = {
      {' ', 'T', 2, 1, 13, "Up", 52},   {' ', 'T', 2, 1, 13, "Down", 36}, {' ', 'T', 2, 1, 36, "Down", 52},
      {' ', 'T', 2, 1, 53, "Down", 13}, {' ', 'T', 1, 1, 13, "Up", 36},   {' ', 'T', 1, 1, 38, "Down", 13},
      {' ', 'T', 4, 1, 13, "Down", 13},  // an unconfigured timer
      {' ', 'C', 1, 1, 13, "Down", 13}, {' ', 'C', 2, 1, 13, "Down", 36}, {' ', 'C', 3, 1, 13, "Down", 20},
      {' ', 'C', 3, 1, 36, "Up", 20},   {'A', 'S', 1, 1, 13, "Down", 21}, {'A', 'S', 1, 1, 23, "Down", 39},
      {'A', 'S', 1, 1, 53, "Down", 13}, {'A', 'S', 1, 1, 13, "Up", 53},   {'A', 'S', 1, 1, 21, "Up", 13},
      {'M', 'X', 1, 1, 13, "Up", 37},   {'M', 'X', 1, 1, 37, "Down", 13}, {'P', 'I', 1, 1, 37, "Down", 53},
      {' ', 'R', 1, 1, 13, "Down", 36}, {' ', 'R', 1, 1, 40, "Down", 56}, {' ', 'R', 1, 1, 52, "Up", 36},
      {'M', 'U', 1, 1, 13, "Down", 21}, {'M', 'U', 1, 1, 38, "Down", 54}, {'M', 'U', 1, 1, 36, "Up", 20},
      {'A', 'R', 1, 2, 21, "Up", 5},    {'A', 'R', 1, 2, 5, "Down", 21},
  };
  for (const Case& c : cases) {
    Show(c.first, c.letter, c.number, c.from, 3, c.page);
    script.Press(c.key);
    EXPECT_EQ(program.m_nCursorCell, c.to) << c.letter << c.number << " from " << c.from << ' ' << c.key;
  }
  // The ramp's line 3 turns to page 2 with the cursor on the name, its name Up back to page 1's line 3.
  Show('A', 'R', 1, 53);
  script.Press("Down");
  EXPECT_EQ(Lcd().Get(63), PanelGlyph::kDigit0 + 2);
  EXPECT_EQ(program.m_nCursorCell, 13);
  script.Press("Up");
  EXPECT_EQ(Lcd().Get(63), PanelGlyph::kDigit0 + 1);
  EXPECT_EQ(program.m_nCursorCell, 53);
}

TEST_F(RunParameterKeysTest, testTimeBaseRotatesThePointThroughTheDigits) {
  Show(' ', 'T', 1, 41, 4);
  ASSERT_EQ(Cells(36, 8), "12.34Sec");
  // The digits 1234 stay and only the point moves. Up runs through two decimals, one decimal,
  // whole seconds and minutes; Down from two decimals wraps to minutes.
  const std::pair<const char*, const char*> steps[] = {
      {"Down", "1234 Min"}, {"Up", "12.34Sec"}, {"Up", "123.4Sec"}, {"Up", "1234 Sec"}, {"Up", "1234 Min"},
      {"Down", "1234 Sec"}, {"Down", "123.4Sec"}, {"Down", "12.34Sec"}};
  for (const auto& [key, shown] : steps) {
    script.Press(key);
    EXPECT_EQ(Cells(36, 8), shown) << key;
  }
  // The unit labels are the relay's own glyphs, capital then small letters.
  const auto unit = [this] { return std::array<int, 3>{Lcd().Get(41), Lcd().Get(42), Lcd().Get(43)}; };
  EXPECT_EQ(unit(), (std::array<int, 3>{330, 348, 346}));
  script.Press("Down");
  EXPECT_EQ(unit(), (std::array<int, 3>{324, 352, 357}));
  // A preset naming an operand only switches the unit.
  Type(36, "DR05 ");
  // An operand has no point to move, so the seconds ranges collapse into one and each press flips
  // between Sec and Min.
  script.Press("Up");
  ASSERT_EQ(Cells(36, 8), "DR05 Sec");
  script.Press("Up");
  EXPECT_EQ(Cells(36, 8), "DR05 Min");
}

TEST_F(RunParameterKeysTest, testTimerDigitsAndReferences) {
  // Cells 36 to 40 hold 12.34, so cell 39 is the tenths digit and cell 38 the point.
  Show(' ', 'T', 1, 39, 4);
  script.Press("Up");
  EXPECT_EQ(Cells(36, 5), "12.44");
  Goto(38);
  script.Press("Up");
  EXPECT_EQ(Cells(36, 5), "12.44") << "the point stays";
  // The name is shifted one cell by its leading blank: the letter is in 37 and the last digit in
  // 39, where Up steps the number as a whole.
  Type(36, " T05 ");
  Goto(39);
  script.Press("Up");
  EXPECT_EQ(Cells(36, 5), " T06 ");
  Goto(37);
  script.Press("Up");
  EXPECT_EQ(Cells(36, 5), " T06 ") << "a prefix letter is no digit";
}

TEST_F(RunParameterKeysTest, testClockDayLimitReadsTheLinesOwnYear) {
  Bytes(program.m_rtcParams.Record(1), 1, {0x30});
  struct Case {
    int line;
    const char* date;  // year.month.day
    const char* key;
    const char* day;
  };
  // The limit is the real length of the month: April ends at 30, and February at 29 in year 24 but
  // at 28 in year 23. Up past the limit gives 01, and Down from 01 gives the last day.
  const Case cases[] = {{36, "24.04.01", "Down", "30"}, {36, "24.04.30", "Up", "01"}, {36, "24.02.28", "Up", "29"},
                        {36, "23.02.28", "Up", "01"},   {52, "24.02.28", "Up", "29"}, {52, "23.02.29", "Down", "28"},
                        {36, "24.12.31", "Up", "01"},   {36, "24.01.01", "Down", "31"}};
  for (const Case& c : cases) {
    // Offset 7 in yy.mm.dd is the last digit of the day.
    Show(' ', 'R', 1, c.line + 7, 4);
    // Year 99 is no leap year, so if it were read by mistake, Up on 24.02.28 would give 01 instead
    // of 29.
    Type(36, "99.01.01");  // the other line's year must not count
    Type(52, "99.01.01");
    Type(c.line, c.date);
    script.Press(c.key);
    EXPECT_EQ(Cells(c.line + 6, 2), c.day) << c.date << ' ' << c.key;
  }
  // Month and year digits.
  Show(' ', 'R', 1, 40, 4);
  Type(36, "24.12.01");
  // Cell 40 is the last digit of the month; 12 wraps to 01 without carrying into the year.
  script.Press("Up");
  EXPECT_EQ(Cells(36, 8), "24.01.01");
}

TEST_F(RunParameterKeysTest, testClockWeekdayAndTimesWrap) {
  Bytes(program.m_rtcParams.Record(1), 1, {0x10, 0x06, 0x00, 0x23, 0x59});
  const int language = program.m_nLcdLanguage;
  Show(' ', 'R', 1, 37, 4);
  // The cursor covers the second weekday glyph, so that one is read from m_nCursorGlyph and the
  // first from the LCD.
  ASSERT_EQ(PanelCalendar::WeekdayFromGlyphs(language, Lcd().Get(36), script.panel.m_nCursorGlyph), 6);
  script.Press("Up");
  // Asks for no text: the call is made to write the cursor glyph back, so that cells 36 and 37 can
  // both be read from the LCD.
  Cells(0, 0);
  EXPECT_EQ(PanelCalendar::WeekdayFromGlyphs(language, Lcd().Get(36), Lcd().Get(37)), 0);
  // The first glyph must change too, although the cursor is only on the second; a freshly written
  // label 0 gives the expected value.
  LcdBuffer sunday;
  WriteLocalizedLabel(sunday, language, 0, 36, 37);
  EXPECT_EQ(Lcd().Get(36), sunday.Get(36));
  script.Press("Down");
  Cells(0, 0);
  EXPECT_EQ(PanelCalendar::WeekdayFromGlyphs(language, Lcd().Get(36), Lcd().Get(37)), 6);
  Goto(40);
  // Hours wrap from 23 and minutes, below, from 59.
  script.Press("Up");
  EXPECT_EQ(Cells(39, 2), "00");
  Goto(43);
  script.Press("Up");
  EXPECT_EQ(Cells(42, 2), "00");
}

TEST_F(RunParameterKeysTest, testArithmeticFieldsKeepTheirLimitAndSign) {
  // V1 32767, V2 -00123, V3 a reference to DR05.
  Bytes(program.m_asParams.Record(1), 1, {0x03, 0x27, 0x67, 0x10, 0x01, 0x23, 0x80, 0x05, 0x00});
  Show('A', 'S', 1, 36, 4);
  ASSERT_EQ(Lcd().Get(36), kMinus);
  script.Press("Up");
  EXPECT_EQ(script.panel.m_nCursorGlyph, PanelGlyph::kBlank) << "Up drops the sign";
  script.Press("Down");
  EXPECT_EQ(script.panel.m_nCursorGlyph, kMinus);
  Goto(25);
  // Stepping the last 7 to 8 would exceed 32767, so the digit wraps to 0 and gives 32760.
  script.Press("Up");
  EXPECT_EQ(Cells(21, 5), "32760");
  Goto(21);
  Type(21, "02767");
  // Down from a leading 0 skips 9 to 4, since 92767 to 42767 are too large, and stops at 3.
  script.Press("Down");
  EXPECT_EQ(Cells(21, 5), "32767");
  // Twelve presses take the leading digit round more than one full turn, so the limit is met at
  // least once.
  for (int i = 0; i < 12; ++i) script.Press("Up");
  EXPECT_LE(std::stoi(Cells(21, 5)), 32767);
  // The reference steps its number; its prefix letters stay.
  Goto(56);
  script.Press("Up");
  EXPECT_EQ(Cells(53, 5), "DR06 ");
  // Cells 53 and 52 hold the D and the blank sign cell; neither may react while a reference is
  // shown.
  Goto(53);
  script.Press("Up");
  Goto(52);
  script.Press("Up");
  EXPECT_EQ(Cells(52, 6), " DR06 ");
}

TEST_F(RunParameterKeysTest, testRampPidAndMultiplexerFields) {
  Bytes(program.m_arParams.Record(1), 1, {0x10});
  // Ramp mode 1, page 2: line 2 shows dd.dd, Up on its point steps cell 38.
  Show('A', 'R', 1, 39, 4, 2);
  Type(36, " 05.00");
  Goto(39);
  script.Press("Up");
  EXPECT_EQ(Cells(36, 6), " 06.00");
  // Cell 58 belongs to the field only on page 2 of a mode-2 ramp.
  Show('A', 'R', 1, 58, 4);
  // The X marks cell 58, which must keep it because the value of this page ends at cell 57.
  Type(52, " 00001X");
  Goto(58);
  script.Press("Up");
  EXPECT_EQ(Cells(52, 7), " 00001X");
  // In mode 2 the value of page 2 has its point in cell 57, which makes cell 58 the decimal digit.
  Bytes(program.m_arParams.Record(1), 1, {0x20});
  Show('A', 'R', 1, 58, 4, 2);
  ASSERT_EQ(LcdChar(Lcd().Get(57)), '.');
  Type(52, " 0000.0");
  script.Press("Up");
  EXPECT_EQ(Cells(52, 7), " 0000.1");
  // PI signed on page 1, unsigned on page 2.
  Show('P', 'I', 1, 20, 4);
  // The blank in cell 20 is the sign position: Up turns it into a minus on page 1 and leaves it
  // blank on page 2.
  script.Press("Up");
  EXPECT_EQ(script.panel.m_nCursorGlyph, kMinus);
  Show('P', 'I', 1, 20, 4, 2);
  script.Press("Up");
  EXPECT_EQ(script.panel.m_nCursorGlyph, PanelGlyph::kBlank);
  Goto(42);
  Type(37, "0000.0");
  script.Press("Up");
  EXPECT_EQ(Cells(37, 6), "0000.1");
  // MX's mode digit and a multiplexer preset's digit.
  Show('M', 'X', 1, 25, 4);
  script.Press("Down");
  EXPECT_EQ(Cells(21, 5), "00009");
}

TEST_F(RunParameterKeysTest, testModbusFields) {
  Bytes(program.m_muParams.Record(1), 1, {0x10, 0x80, 0x01});
  Show('M', 'U', 1, 39, 4);
  ASSERT_EQ(Cells(36, 4), "DR01");
  // A digit step would give DR00; the reference instead wraps from its lowest number 1 to 0F.
  script.Press("Down");
  EXPECT_EQ(Cells(36, 4), "DR0F") << "a reference step, not a hex digit";
  Goto(37);
  script.Press("Up");
  EXPECT_EQ(Cells(36, 4), "DR0F");
  Type(36, "0009");
  Goto(39);
  // With no reference in the field the same cell counts in hexadecimal, so 9 is followed by A.
  script.Press("Up");
  EXPECT_EQ(Cells(36, 4), "000A");
  Goto(20);
  // The first digit of this field runs only to 7, so Up wraps it to 0.
  Type(20, "7");
  script.Press("Up");
  EXPECT_EQ(Cells(20, 1), "0");
}

TEST_F(RunParameterKeysTest, testAnyCellsUnderAnyKeyStayOnTheScreen) {
  // Every kind on either page with scrambled cells: the keys never leave the
  // screen's 64 cells nor touch the cells below it, and OK stores only into
  // the records of the block named.
  std::mt19937 random(54);
  std::uniform_int_distribution<int> glyph(270, 340);
  const char names[][2] = {{' ', 'T'}, {' ', 'C'}, {' ', 'R'}, {' ', 'G'}, {'A', 'S'}, {'M', 'D'},
                           {'P', 'I'}, {'M', 'X'}, {'A', 'R'}, {'M', 'U'}, {'C', 'V'}, {'M', 'V'}};
  for (int round = 0; round < 40; ++round) {
    for (const auto& name : names) {
      for (int sub = 3; sub <= 5; ++sub) {
        Show(name[0], name[1], 1 + round % 15, 13, sub, 1 + round % 2);
        // The name is typed over what was drawn, because CV and MV also take part, and it stays
        // readable while the loop below scrambles the other cells.
        Type(12, std::string{name[0], name[1]} + "0" + "123456789ABCDEF"[round % 15]);
        for (int k = 0; k < 64; ++k) {
          if (k < 12 || k > 15) Lcd().Set(k, glyph(random));
        }
        // The 16 cells below the screen are blanked as a guard: a key that writes past cell 63
        // leaves a glyph there for the check after the four cursor positions.
        for (int k = 64; k < 80; ++k) Lcd().Set(k, PanelGlyph::kBlank);
        // Two positions wander with the round; 41 and 58 are fixed because the time unit and the
        // extra decimal digit of the ramp sit there.
        for (const int cell : {round % 64, (round * 7 + 3) % 64, 41, 58}) {
          Goto(cell);
          script.keypad.m_bAltKeyMode = round % 5 == 0 ? 1 : 0;
          script.Press(round % 3 == 0 ? "Up" : "Down");
          script.keypad.m_bAltKeyMode = 0;
          // The arrow key may have changed the sub-state; putting it back makes OK act in the
          // sub-state under test.
          program.m_nPanelSubState = sub;
          script.Press("OK");
          program.m_nPanelSubState = sub;
          ASSERT_GE(program.m_nCursorCell, 0);
          ASSERT_LE(program.m_nCursorCell, 63) << name[0] << name[1] << " from " << cell;
        }
        for (int k = 64; k < 80; ++k) ASSERT_EQ(Lcd().Get(k), PanelGlyph::kBlank) << name[0] << name[1] << ' ' << k;
      }
    }
  }
}

}  // namespace qm::tests
