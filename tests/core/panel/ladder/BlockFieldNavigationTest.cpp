/*
 * Drives the Up and Down keys through the fields of the ladder panel's block screens and checks
 * the cells they leave. A test opens a screen with a chosen mode, cursor cell and sub-state, may
 * type other text over it, presses keys through the script and reads the cells back. Sub-state 3
 * walks between fields, 4 changes the field under the cursor and 5 steps the block's kind or
 * number. The glyph under the cursor is kept apart from the LCD buffer, so helpers must keep both
 * in step. The layout tests call the field navigation directly on a page.
 */
#include "../LcdText.h"

#include <core/model/CLADProgram.h>
#include <core/panel/ladder/BlockFieldNavigation.h>
#include <core/panel/ladder/BlockScreenKeys.h>
#include <core/panel/PanelCalendar.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/CharToGlyph.h>
#include <support/PanelScript.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qm::tests {

namespace {

/// A block screen on FUN.BLOCK (or over the LCD ladder's window), stopped.
class BlockFieldNavigationTest : public ::testing::Test {
protected:
  BlockFieldNavigationTest() { script.OpenItem(2); }

  /// The block's record with its mode byte, its screen, the cursor on a cell in a sub-state.
  void Open(char first, char letter, int number, int modeByte, int cell, int subState = 3) {
    std::span<std::uint8_t> r = RecordOf(first, letter, number);
    // The mode goes into byte 1 before the rendering, because the screen is drawn from the record.
    // Its high digit is the mode, so 0x61 opens a timer in mode 6. Kinds without a record here
    // give an empty span and open with what the program holds.
    if (!r.empty()) r[1] = static_cast<std::uint8_t>(modeByte);
    script.panel.RenderBlockParameterScreen(program, first, letter, number);
    program.m_bTwoPageBlock = letter == 'I' || (first == 'A' && letter == 'R') ? 1 : 0;
    program.m_nPanelSubState = subState;
    // The cursor is placed last, since it picks up the glyph that the rendering has just drawn.
    Goto(cell);
  }
  /// The same screen over the LCD ladder's window at a top line (menu item 1).
  void OpenOverLadder(char letter, int modeByte, int topLine, int cell) {
    program.m_nMenuItem = 1;
    // With the flag cleared, Base() counts from the top line, so this must come before Open places
    // the cursor.
    script.panel.m_bBlockScreenOpen = 0;
    script.panel.m_nMenuTopLine = topLine;
    Open(' ', letter, 1, modeByte, cell);
  }
  int Base() const { return script.panel.m_bBlockScreenOpen != 0 ? 0 : 16 * script.panel.m_nMenuTopLine; }
  void Goto(int cell) {
    // The glyph kept for the old cell is put back before the cursor moves, then the new cell's
    // glyph is taken over. In the other order the old glyph would land in the new cell.
    script.panel.m_lcdCells.Set(program.m_nCursorCell, script.panel.m_nCursorGlyph);
    program.m_nCursorCell = Base() + cell;
    script.panel.m_nCursorGlyph = script.panel.m_lcdCells.Get(program.m_nCursorCell);
  }
  /// Page cells written as the keys would have left them.
  void Type(int cell, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      script.panel.m_lcdCells.Set(Base() + cell + static_cast<int>(i), CharToGlyph(text[i]));
    }
    // The text may have covered the cursor cell; without this the key would work on the glyph from
    // before the typing.
    script.panel.m_nCursorGlyph = script.panel.m_lcdCells.Get(program.m_nCursorCell);
  }
  /// Page cells as text (the cursor cell shows its own glyph).
  std::string Text(int cell, int count) const {
    std::string text;
    for (int i = 0; i < count; ++i) {
      const int at = Base() + cell + i;
      text += LcdChar(at == program.m_nCursorCell ? script.panel.m_nCursorGlyph : script.panel.m_lcdCells.Get(at));
    }
    return text;
  }
  int Cursor() const { return program.m_nCursorCell - Base(); }
  std::span<std::uint8_t> RecordOf(char first, char letter, int n) {
    switch (letter) {
      case 'T': return program.m_timerParams.Record(n);
      case 'C': return program.m_counterParams.Record(n);
      case 'R': return first == 'A' ? program.m_arParams.Record(n) : program.m_rtcParams.Record(n);
      case 'G': return program.m_compareParams.Record(n);
      case 'F': return program.m_filterParams.Record(n);
      case 'H': return program.m_hmiParams.Record(n);
      case 'L': return program.m_linkParams.Record(n);
      case 'P': return program.m_pwmParams.Record(n);
      default: return {};
    }
  }

  CLADProgram program{ShippedCatalogueDir()};
  PanelScript script{program};
};

}  // namespace

TEST_F(BlockFieldNavigationTest, testEachKindWalksItsFields) {
  struct Case {
    const char* what;
    char first, letter;
    int modeByte;
    int from;
    const char* key;
    int to;
    int item = 2;
  };
  // A walk is a ring whose stops depend on kind and mode: timer mode 1 goes 4, 18, 36 and back to
  // 4. Cell 45, in the block's name, can be a stop on FUN.BLOCK and be skipped over the ladder, so
  // comparator mode 4 goes up from 53 to 45 in one and to 24 in the other.
  const Case cases[] = {
      {"timer mode 1 down 4", ' ', 'T', 0x11, 4, "Down", 18},
      {"timer mode 1 down 18", ' ', 'T', 0x11, 18, "Down", 36},
      {"timer mode 1 down 36", ' ', 'T', 0x11, 36, "Down", 4},
      {"timer mode 1 up 4", ' ', 'T', 0x11, 4, "Up", 36},
      {"timer mode 0", ' ', 'T', 0x01, 4, "Up", 45},
      {"timer mode 7 up 18", ' ', 'T', 0x71, 18, "Up", 39},
      {"counter mode 0 stays", ' ', 'C', 0x00, 4, "Down", 4},
      {"comparator mode 4 up line 3, FUN.BLOCK", ' ', 'G', 0x40, 53, "Up", 45},
      {"comparator mode 4 up line 3, LCD ladder", ' ', 'G', 0x40, 53, "Up", 24, 1},
      {"comparator mode 2", ' ', 'G', 0x20, 21, "Down", 40},
      {"comparator mode 0 stays", ' ', 'G', 0x00, 4, "Down", 4},
      {"link mode 1 down 18, FUN.BLOCK", ' ', 'L', 0x81, 18, "Down", 45},
      {"link mode 1 down 18, LCD ladder", ' ', 'L', 0x81, 18, "Down", 4, 1},
      {"clock mode 0 on the LCD ladder", ' ', 'R', 0x00, 18, "Down", 18, 1},
      {"clock mode 0 on FUN.BLOCK", ' ', 'R', 0x00, 18, "Up", 45},
      {"clock mode 3", ' ', 'R', 0x30, 18, "Down", 38},
      {"clock mode 4", ' ', 'R', 0x40, 57, "Down", 9},
      {"filter mode 2", ' ', 'F', 0x21, 4, "Up", 58},
      {"filter mode 3", ' ', 'F', 0x30, 4, "Down", 58},
      {"shift register", ' ', 'S', 0x03, 34, "Up", 18},
      {"multiply", 'M', 'U', 0x11, 4, "Down", 23},
      {"multiplexer", 'M', 'X', 0x11, 2, "Down", 18},
      {"PID name", 'P', 'I', 0x00, 45, "Up", 29},
      {"add/subtract output", 'A', 'S', 0x00, 29, "Down", 45},
      {"PWM mode 2 settles right", ' ', 'P', 0x20, 4, "Down", 31},
      {"data register stays", 'D', 'R', 0x00, 38, "Down", 38},
  };
  program.m_nModelCode = 0x24;
  for (const Case& c : cases) {
    script.OpenItem(2);
    program.m_nMenuItem = c.item;
    if (c.item == 1) script.panel.m_bBlockScreenOpen = 0;
    Open(c.first, c.letter, 1, c.modeByte, c.from);
    script.Press(c.key);
    EXPECT_EQ(Cursor(), c.to) << c.what;
    EXPECT_EQ(program.m_nPanelSubState, 3) << c.what;
  }
}

TEST_F(BlockFieldNavigationTest, testTheWalkReadsWhatTheLineShows) {
  // A mode-8 counter whose first line shows the no-operand form.
  Open(' ', 'C', 1, 0x81, 4);
  // Low on the first line changes the stops: coming down the cursor lands on 18, coming up on 17.
  Type(16, "Low");
  script.Press("Down");
  EXPECT_EQ(Cursor(), 18);
  Goto(37);
  script.Press("Up");
  EXPECT_EQ(Cursor(), 17);

  // A screen of no block (a Q in the name) keeps the cursor.
  Open(' ', 'T', 1, 0x11, 4);
  Type(45, "Q");
  script.Press("Down");
  EXPECT_EQ(Cursor(), 4);
}

TEST_F(BlockFieldNavigationTest, testTheLadderWindowIsThePageBase) {
  OpenOverLadder('H', 0x10, 10, 3);
  ASSERT_EQ(Text(44, 4).substr(1), "H01");
  script.Press("Up");
  // The window starts 10 lines down, so page cells are offset by 10 * 16 = 160 in the buffer.
  EXPECT_EQ(program.m_nCursorCell, 160 + 42);
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 160 + 3);
}

TEST_F(BlockFieldNavigationTest, testTheRampShowsItsSecondPage) {
  Open('A', 'R', 1, 0x10, 53);
  ASSERT_EQ(Text(2, 1), "1");
  ASSERT_EQ(Text(63, 1), "1");
  // Down from cell 53 of page 1 does not go round but draws page 2, whose mark is in cell 63, and
  // enters it at cell 5.
  script.Press("Down");
  EXPECT_EQ(Text(63, 1), "2");
  EXPECT_EQ(Cursor(), 5);
  EXPECT_EQ(program.m_nPanelSubState, 3);
}

TEST_F(BlockFieldNavigationTest, testAlternateModeStepsTheBlockInAnySubState) {
  Open(' ', 'C', 2, 0x11, 36, 4);
  // With the alternate mode on, Up and Down step the block's number even in sub-state 4 and move
  // the cursor to cell 45. Numbers are hexadecimal and go round, so T01 steps down to T1F, number
  // 31.
  script.keypad.m_bAltKeyMode = 1;
  script.Press("Up");
  EXPECT_EQ(Text(44, 4).substr(1), "C03");
  EXPECT_EQ(Cursor(), 45);
  Open(' ', 'T', 1, 0x11, 45);
  script.Press("Down");
  EXPECT_EQ(Text(44, 4).substr(1), "T1F");
  script.Press("Up");
  EXPECT_EQ(Text(44, 4).substr(1), "T01");
}

TEST_F(BlockFieldNavigationTest, testTheSelectionStepsKindAndNumber) {
  program.m_nModelCode = 0;
  // Cell 45 steps the kind and cell 47 the number; at cell 36, the last case below, the key
  // changes nothing. Which kinds the ring holds depends on the model code, so it is set again
  // before the parts that need another ring.
  Open(' ', 'T', 31, 0x11, 47, 5);
  script.Press("Up");
  EXPECT_EQ(Text(44, 4).substr(1), "T01");
  script.Press("Down");
  EXPECT_EQ(Text(44, 4).substr(1), "T1F");
  // Without L and P the ring goes from H to S and back.
  Open(' ', 'H', 1, 0x10, 45, 5);
  script.Press("Up");
  EXPECT_EQ(Text(44, 4).substr(1), "S01");
  script.Press("Down");
  EXPECT_EQ(Text(44, 4).substr(1), "H01");
  // Without bit 0x20 the ring has no MU either.
  Open(' ', 'T', 1, 0x11, 45, 5);
  script.Press("Down");
  EXPECT_EQ(Text(44, 4), "AR01");
  script.Press("Up");
  EXPECT_EQ(Text(44, 4).substr(1), "T01");
  // With bit 0x20: H -> L, AR -> MU.
  program.m_nModelCode = 0x20;
  Open(' ', 'H', 1, 0x10, 45, 5);
  script.Press("Up");
  EXPECT_EQ(Text(44, 4).substr(1), "L01");
  Open('A', 'R', 1, 0x10, 45, 5);
  script.Press("Up");
  EXPECT_EQ(Text(44, 4), "MU01");
  // The flag must drop with the step from the two-page AR to MU, or the program would still treat
  // the block as having two pages.
  EXPECT_EQ(program.m_bTwoPageBlock, 0);
  // P2 Up shows P1; the only shift register stays.
  program.m_nModelCode = 0x04;
  Open(' ', 'P', 2, 0x10, 47, 5);
  script.Press("Up");
  EXPECT_EQ(Text(44, 4).substr(1), "P01");
  Open(' ', 'S', 1, 0x03, 47, 5);
  script.Press("Down");
  EXPECT_EQ(Text(44, 4).substr(1), "S01");
  // PI -> MD leaves the two-page path of ESC.
  Open('P', 'I', 1, 0x00, 45, 5);
  script.Press("Down");
  EXPECT_EQ(Text(44, 2), "MD");
  EXPECT_EQ(program.m_bTwoPageBlock, 0);
  // A cursor elsewhere keeps the screen.
  Open(' ', 'T', 1, 0x11, 36, 5);
  script.Press("Up");
  EXPECT_EQ(Text(44, 4).substr(1), "T01");
}

TEST_F(BlockFieldNavigationTest, testFieldRulesOfTheOneLetterKinds) {
  struct Case {
    const char* what;
    char letter;
    int modeByte;
    int typeAt;
    const char* typed;
    int cell;
    const char* key;
    int checkAt;
    const char* expected;
  };
  // Digits step one by one without a carry: 12.34 goes down to 12.24 at its 3, M1F goes up to M10.
  // The point, the operand's prefix and Low take no step. A new operand letter keeps its case and
  // sets the number to 01, so i05 goes down to x01. Clock pairs wrap as a whole, 00:59 to 00:00,
  // and a month step cuts the day to the new month, 03.31 to 04.30.
  const Case cases[] = {
      {"timer mode 6 up", 'T', 0x61, 4, "6", 4, "Up", 4, "0"},
      {"timer preset digit", 'T', 0x11, 36, "12.34", 39, "Down", 36, "12.24"},
      {"timer preset point", 'T', 0x11, 36, "12.34", 38, "Up", 36, "12.34"},
      {"timer operand prefix", 'T', 0x11, 36, " T0A ", 37, "Up", 36, " T0A "},
      {"timer operand number", 'T', 0x11, 36, " T0A ", 39, "Up", 36, " T0B "},
      {"timer operand letter", 'T', 0x21, 48, "I05", 48, "Up", 48, "G01"},
      {"timer operand letter back", 'T', 0x21, 48, "i05", 48, "Down", 48, "x01"},
      {"timer no operand", 'T', 0x21, 48, "Low", 48, "Up", 48, "Low"},
      {"timer no operand number", 'T', 0x21, 48, "Low", 50, "Up", 48, "Low"},
      {"counter mode 7 input", 'C', 0x71, 16, "I01", 18, "Up", 16, "I02"},
      {"counter mode 7 no letter", 'C', 0x71, 16, "I01", 16, "Up", 16, "I01"},
      {"counter number guard", 'C', 0x21, 16, "Low", 17, "Up", 16, "Low"},
      {"counter operand number", 'C', 0x21, 16, "M1F", 18, "Up", 16, "M10"},
      {"counter mode 8 point", 'C', 0x81, 21, "00.00", 23, "Up", 21, "00.00"},
      {"counter value digit", 'C', 0x21, 37, "000100", 42, "Down", 37, "000109"},
      {"clock minute 59", 'R', 0x10, 37, "00:59", 41, "Up", 37, "00:00"},
      {"clock hour 00", 'R', 0x10, 37, "00:59", 38, "Down", 37, "23:59"},
      {"clock month to 30 days", 'R', 0x30, 37, "03.31", 38, "Up", 37, "04.30"},
      {"clock day in April", 'R', 0x30, 37, "04.01", 41, "Down", 37, "04.30"},
      {"clock year digit", 'R', 0x30, 5, "01-04", 9, "Up", 5, "01-05"},
      {"comparator prefix", 'G', 0x10, 21, " A01 ", 22, "Up", 21, " A01 "},
      {"comparator reference", 'G', 0x10, 21, " A01 ", 24, "Up", 21, " A02 "},
      {"comparator constant", 'G', 0x10, 21, "01.50", 25, "Up", 21, "01.51"},
      {"comparator line 3", 'G', 0x10, 53, "01.50", 54, "Down", 53, "00.50"},
      {"filter value", 'F', 0x21, 37, "0123", 40, "Up", 37, "0124"},
      {"hmi mode", 'H', 0x10, 4, "1", 4, "Down", 4, "2"},
      {"hmi mode back", 'H', 0x20, 4, "2", 4, "Up", 4, "1"},
  };
  for (const Case& c : cases) {
    script.OpenItem(2);
    Open(' ', c.letter, 1, c.modeByte, c.cell, 4);
    // Typed after the screen is drawn, so the edit starts from this text and not from the record's
    // values.
    Type(c.typeAt, c.typed);
    script.Press(c.key);
    EXPECT_EQ(Text(c.checkAt, static_cast<int>(std::string_view(c.expected).size())), c.expected) << c.what;
    EXPECT_EQ(program.m_nPanelSubState, 4) << c.what;
    EXPECT_EQ(Cursor(), c.cell) << c.what;
  }
}

TEST_F(BlockFieldNavigationTest, testAModeStepDrawsTheNewModesFields) {
  // Mode 0 steps down to 6, the other end of the ring. The step marks the mode as changed and lays
  // out the new mode's fields with start values; stepping back must blank those rows again.
  Open(' ', 'T', 1, 0x01, 4, 4);
  script.Press("Down");
  EXPECT_EQ(Text(4, 1), "6");
  EXPECT_EQ(script.keypad.m_bBlockModeChanged, 1);
  EXPECT_EQ(Text(36, 8), "00.00Sec");
  EXPECT_EQ(Text(48, 3), "Low");
  script.Press("Up");
  EXPECT_EQ(Text(36, 8), "        ");
  EXPECT_EQ(Text(18, 1), " ");
  // The HMI block's mode is a two-state cell that marks the change too.
  script.keypad.m_bBlockModeChanged = 0;
  Open(' ', 'H', 1, 0x10, 4, 4);
  script.Press("Up");
  EXPECT_EQ(script.keypad.m_bBlockModeChanged, 1);
}

TEST_F(BlockFieldNavigationTest, testTheClockKeepsTheDayInTheMonth) {
  struct Case {
    const char* years;
    const char* date;
    int cell;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"01-01", "03.31", 38, "Down", "02.28"}, {"04-01", "03.31", 38, "Down", "02.29"},
      {"01-04", "03.31", 54, "Down", "02.29"}, {"01-01", "12.31", 38, "Up", "01.31"},
      {"24-01", "02.28", 41, "Up", "02.29"},   {"23-01", "02.28", 41, "Up", "02.01"},
      {"01-01", "02.01", 41, "Down", "02.28"},
  };
  for (const Case& c : cases) {
    Open(' ', 'R', 1, 0x30, c.cell, 4);
    Type(5, c.years);
    Type(c.cell < 48 ? 37 : 53, c.date);
    script.Press(c.key);
    EXPECT_EQ(Text(c.cell < 48 ? 37 : 53, 5), c.expected) << c.years << " " << c.date;
  }
}

TEST_F(BlockFieldNavigationTest, testTheClockWeekdayWraps) {
  Open(' ', 'R', 1, 0x10, 6, 4);
  script.panel.WriteWeekdayGlyphs(program, 6, 5, 6);
  // The glyphs went straight to the cells, so the cursor's copy of cell 6 is renewed by hand. The
  // lambda below reads that cell from the copy for the same reason.
  script.panel.m_nCursorGlyph = script.panel.m_lcdCells.Get(6);
  const auto weekday = [&] {
    return PanelCalendar::WeekdayFromGlyphs(program.m_nLcdLanguage, script.panel.m_lcdCells.Get(5),
                                            script.panel.m_nCursorGlyph);
  };
  ASSERT_EQ(weekday(), 6);
  script.Press("Up");
  EXPECT_EQ(weekday(), 0);
  script.Press("Down");
  EXPECT_EQ(weekday(), 6);
}

TEST_F(BlockFieldNavigationTest, testTheFilterSettingKeepsItsDigit) {
  Open(' ', 'F', 1, 0x11, 18, 4);
  Type(37, "0123");
  script.Press("Up");
  EXPECT_EQ(Text(18, 1), "2");
  EXPECT_EQ(script.keypad.m_bBlockModeChanged, 1);
  // The fields follow the block's mode 1: line 3 stays blank.
  EXPECT_EQ(Text(53, 4), "    ");
  script.Press("Up Up");
  EXPECT_EQ(Text(18, 1), "1");
}

TEST_F(BlockFieldNavigationTest, testTheTimeBaseShowsTheStoredPresetAgain) {
  std::span<std::uint8_t> r = program.m_timerParams.Record(1);
  r[2] = 0x05;
  r[3] = 0x00;
  Open(' ', 'T', 1, 0x11, 18, 4);
  ASSERT_EQ(Text(36, 8), "05.00Sec");
  // The typed 12.34 is given up: a step of the time base draws the stored digits 0500 again with
  // the point of the new base, as 050.0 and later as 0500.
  Type(36, "12.34");
  script.Press("Up");
  EXPECT_EQ(Text(36, 8), "050.0Sec");
  Type(18, "3");
  script.Press("Up");
  EXPECT_EQ(Text(18, 1), "4");
  EXPECT_EQ(Text(36, 8), "0500 Min");
}

TEST(BlockModeLayoutTest, testTheLinkWordsFollowTheStation) {
  LcdBuffer lcd;
  BlockPage page(lcd, 0);
  page.Set(18, CharToGlyph('7'));
  // Width 7 makes the last word the first plus 6: 17 to 23 in mode 1 and 01 to 07 in mode 2. Cell
  // 55 between them holds a glyph without a character, so it is taken out of the text and compared
  // by its code.
  BlockFieldNavigation::LayoutBlockModeFields(page, 'L', 1, {10, 1});
  std::string words;
  for (int r = 52; r <= 57; ++r) words += LcdChar(page.Cell(r));
  EXPECT_EQ(words.substr(0, 3) + words.substr(4), "W1723");
  EXPECT_EQ(page.Cell(55), 480);
  EXPECT_EQ(page.Cell(37), 497);
  BlockFieldNavigation::LayoutBlockModeFields(page, 'L', 2, {10, 1});
  words.clear();
  for (int r = 52; r <= 57; ++r) words += LcdChar(page.Cell(r));
  EXPECT_EQ(words.substr(0, 3) + words.substr(4), "W0107");
  EXPECT_EQ(page.Cell(40), 496);
}

TEST(BlockModeLayoutTest, testOtherLettersWriteNothing) {
  LcdBuffer lcd;
  // The base of 64 separates page cells from buffer cells: page cell 37 is buffer cell 101, so a
  // write that forgot the base would show in buffer cell 37.
  BlockPage page(lcd, 64);
  for (const char letter : {'X', 'H', 'S'}) BlockFieldNavigation::LayoutBlockModeFields(page, letter, 1, {});
  BlockFieldNavigation::LayoutBlockModeFields(page, 'R', 5, {});
  for (int r = 0; r < 64; ++r) ASSERT_EQ(page.Cell(r), PanelGlyph::kBlank) << r;
  // The filter's mode 5 writes its rows for every mode only.
  BlockFieldNavigation::LayoutBlockModeFields(page, 'F', 5, {});
  EXPECT_EQ(page.Cell(37), PanelGlyph::kDigit0);
  EXPECT_EQ(page.Cell(18), PanelGlyph::kBlank);
  EXPECT_EQ(lcd.Get(37), PanelGlyph::kBlank);  // the page base holds
}

TEST(BlockModeLayoutTest, testTheOperandLetterRing) {
  LcdBuffer lcd;
  BlockPage page(lcd, 0);
  const auto letters = [&](bool up, char from) {
    page.Set(0, CharToGlyph(from));
    std::string seen;
    // Eleven steps go once round the ring and end on the letter they started from; the down order
    // is the up order reversed.
    for (int i = 0; i < 11; ++i) {
      BlockFieldNavigation::StepOperandLetter(page, 0, up);
      seen += GlyphToChar(page.Cell(0));
    }
    return seen;
  };
  EXPECT_EQ(letters(true, 'I'), "GRCTNMYQZXI");
  EXPECT_EQ(letters(false, 'I'), "XZQYMNTCRGI");
  EXPECT_EQ(letters(true, 'i'), "grctnmyqzxi");
  EXPECT_EQ(GlyphToChar(page.Cell(1)), '0');
  EXPECT_EQ(GlyphToChar(page.Cell(2)), '1');
  page.Set(0, 323);
  page.Set(1, 358);
  page.Set(2, 366);
  BlockFieldNavigation::StepOperandLetter(page, 0, true);
  EXPECT_EQ(page.Cell(0), 323);
  EXPECT_EQ(page.Cell(1), 358);
  EXPECT_EQ(page.Cell(2), 366);
}

}  // namespace qm::tests

namespace qm::tests {

namespace {

/// The link, shift register, PWM and Modbus screens' fields.
class BlockRangeFieldsTest : public BlockFieldNavigationTest {
protected:
  /// A link screen showing kind, first number, width and first register.
  void Link(const char* kindAndFirst, int width, int registerFirst, int cell) {
    Open(' ', 'L', 1, 0x12, cell, 4);
    // Width and register digits are written as single characters, so the width must be 1 to 9 and
    // the register below 100. The range's last number is not typed; the key press works it out.
    Type(18, std::string(1, static_cast<char>('0' + width)));
    Type(20, kindAndFirst);
    Type(53, std::string(1, static_cast<char>('0' + registerFirst / 10)) + static_cast<char>('0' + registerFirst % 10));
  }
  std::string Numbers() const { return Text(21, 2) + "-" + Text(24, 2); }
};

}  // namespace

TEST_F(BlockRangeFieldsTest, testTheLinkKeepsItsRange) {
  struct Case {
    const char* shown;  // kind and first number
    int width;
    int cell;
    const char* key;
    const char* numbers;  // first-last
    int widthAfter;
  };
  // The last number is the first plus the width less 1, in hexadecimal: 35 with width 8 ends at
  // 3C. The whole range has to fit the kind's numbers, so M3A with width 8 goes up to 01-08 and
  // Q01 with width 2 goes down to 07-08.
  const Case cases[] = {
      {"M05", 8, 21, "Down", "35-3C", 8}, {"M3A", 8, 21, "Up", "01-08", 8},   {"Q01", 2, 22, "Down", "07-08", 2},
      {"M05", 8, 18, "Up", "05-05", 1},   {"M0A", 1, 18, "Down", "0A-0F", 6}, {"M0A", 6, 18, "Up", "0A-10", 7},
      {"N0F", 2, 22, "Up", "01-02", 2},   {"M10", 2, 22, "Down", "1F-20", 2},
  };
  for (const Case& c : cases) {
    Link(c.shown, c.width, 1, c.cell);
    script.Press(c.key);
    EXPECT_EQ(Numbers(), c.numbers) << c.shown << " " << c.cell << " " << c.key;
    EXPECT_EQ(Text(18, 1), std::string(1, static_cast<char>('0' + c.widthAfter))) << c.shown;
  }
  // The kind ring keeps the first number's high digit and shows the width's number last.
  Link("M2A", 3, 1, 20);
  script.Press("Up");
  EXPECT_EQ(Text(20, 3), "Y21");
  EXPECT_EQ(Text(25, 1), "3");
  script.Press("Down Down");
  EXPECT_EQ(Text(20, 1), "N");
}

TEST_F(BlockRangeFieldsTest, testTheLinkRegistersStepByEight) {
  struct Case {
    int first;
    const char* key;
    const char* shown;
  };
  // The first register moves by 8 between 1 and 57 and goes round at both ends; with width 3 the
  // last is the first plus 2.
  const Case cases[] = {{57, "Up", "01-03"}, {1, "Down", "57-59"}, {49, "Up", "57-59"}, {9, "Down", "01-03"}};
  for (const Case& c : cases) {
    Link("I01", 3, c.first, 54);
    script.Press(c.key);
    EXPECT_EQ(Text(53, 2) + "-" + Text(56, 2), c.shown) << c.first << c.key;
  }
}

TEST_F(BlockRangeFieldsTest, testShiftPwmAndModbusFields) {
  // The shift register's outputs fall back to 01 past Y0C.
  Open(' ', 'S', 1, 0x03, 38, 4);
  // Three outputs from Y0A end at Y0C; one step more would end at 0D, so the range starts again at
  // 01.
  Type(18, "3");
  Type(36, "Y0A");
  script.Press("Up");
  EXPECT_EQ(Text(36, 3) + Text(41, 2), "Y0103");
  Goto(36);
  script.Press("Up");
  EXPECT_EQ(Text(36, 3) + Text(40, 3), "Q01Q03");

  // A PWM stage shows its stored values.
  std::span<std::uint8_t> pwm = program.m_pwmParams.Record(1);
  pwm[2] = 0x01, pwm[3] = 0x23, pwm[4] = 0x45;
  pwm[5] = 0x00, pwm[6] = 0x05, pwm[7] = 0x00;
  Open(' ', 'P', 1, 0x18, 11, 4);
  ASSERT_EQ(Text(11, 1), "8");
  script.Press("Up");
  EXPECT_EQ(Text(11, 1), "1");
  EXPECT_EQ(Text(53, 5), "12345");
  EXPECT_EQ(Text(37, 5), "00500");

  // Modbus: the pair's high digit 0..7 (a mode change), its low digit hex.
  Open('M', 'U', 1, 0x11, 23, 4);
  Type(23, "7F");
  script.keypad.m_bBlockModeChanged = 0;
  script.Press("Up");
  EXPECT_EQ(Text(23, 2), "0F");
  EXPECT_EQ(script.keypad.m_bBlockModeChanged, 1);
  script.Press("Down");
  EXPECT_EQ(Text(23, 1), "7");
  Goto(24);
  // The low digit goes from F to 0 without a carry into the 7.
  script.Press("Up");
  EXPECT_EQ(Text(23, 2), "70");
}

TEST_F(BlockRangeFieldsTest, testSignedAndCappedValues) {
  // Add/subtract: the sign cell toggles, the digits stay at or below 32767.
  Open('A', 'S', 1, 0x00, 36, 4);
  Type(37, "00123");
  script.panel.m_lcdCells.Set(36, 138);
  script.panel.m_nCursorGlyph = 138;
  script.Press("Up");
  EXPECT_EQ(script.panel.m_nCursorGlyph, PanelGlyph::kBlank);
  script.Press("Down");
  EXPECT_EQ(script.panel.m_nCursorGlyph, 138);
  struct Case {
    const char* digits;
    int cell;
    const char* key;
    const char* after;
  };
  // A step takes the next digit that keeps the value at or below 32767. 22999 goes up to 02999
  // because 32999 is too large, and 32760 goes down past 9 and 8 to 32767.
  const Case cases[] = {{"22999", 21, "Up", "02999"}, {"12767", 21, "Up", "22767"}, {"22767", 21, "Up", "32767"},
                        {"02768", 21, "Down", "22768"}, {"32767", 25, "Up", "32760"}, {"32760", 25, "Down", "32767"}};
  for (const Case& c : cases) {
    Goto(c.cell);
    Type(21, c.digits);
    script.Press(c.key);
    EXPECT_EQ(Text(21, 5), c.after) << c.digits << c.key;
  }
  // An operand's prefix is no digit.
  Type(20, " AT01 ");
  Goto(22);
  script.Press("Up");
  EXPECT_EQ(Text(20, 6), " AT01 ");
  Goto(24);
  script.Press("Up");
  EXPECT_EQ(Text(20, 6), " AT02 ");
}

TEST_F(BlockRangeFieldsTest, testTwoPageValues) {
  // The ramp's second page: Up on the point steps the digit before it.
  Open('A', 'R', 1, 0x10, 53);
  script.Press("Down");
  ASSERT_EQ(Text(63, 1), "2");
  Goto(39);
  // The walk to page 2 ran in sub-state 3; stepping the value needs sub-state 4.
  program.m_nPanelSubState = 4;
  Type(36, " 05.00");
  script.Press("Up");
  EXPECT_EQ(Text(36, 6), " 06.00");

  // Line 3 has six cells off page 2: cell 58 steps nothing.
  std::span<std::uint8_t> ramp = program.m_arParams.Record(2);
  ramp[1] = 0x20;
  Open('A', 'R', 2, 0x20, 58, 4);
  ASSERT_EQ(Text(63, 1), "1");
  const std::string line3 = Text(48, 16);
  script.Press("Up");
  EXPECT_EQ(Text(48, 16), line3);

  // The PID's first page is signed, its second unsigned.
  Open('P', 'I', 1, 0x00, 20, 4);
  ASSERT_EQ(Text(63, 1), "1");
  Type(20, " 00100");
  script.Press("Up");
  EXPECT_EQ(script.panel.m_nCursorGlyph, 138);
  // The page is read from the mark in cell 63, so writing a 2 there is enough to turn cell 20 from
  // a sign that toggles into a cell that takes no step.
  Type(63, "2");
  Type(20, " 00100");
  script.Press("Up");
  EXPECT_EQ(script.panel.m_nCursorGlyph, PanelGlyph::kBlank);
  Goto(36);
  Type(36, "10000.");
  script.Press("Up");
  EXPECT_EQ(Text(36, 6), "10000.");
}

TEST_F(BlockRangeFieldsTest, testDataRegistersFollowTheSignedSetting) {
  for (const int signedRegisters : {0, 1}) {
    program.m_nDrSigned = signedRegisters;
    script.panel.RenderBlockParameterScreen(program, 'D', 'R', 5);
    program.m_nPanelSubState = 4;
    Goto(37);
    ASSERT_EQ(Text(32, 2), "DR");
    Type(37, " 00100");
    script.Press("Up");
    EXPECT_EQ(script.panel.m_nCursorGlyph, signedRegisters != 0 ? 138 : PanelGlyph::kBlank) << signedRegisters;
    Goto(38);
    Type(37, " 40000");
    // With signed registers 50000 is above 32767, so the first digit falls back to 0; unsigned
    // ones take the step to 50000.
    script.Press("Up");
    EXPECT_EQ(Text(37, 6), signedRegisters != 0 ? " 00000" : " 50000") << signedRegisters;
  }
}

}  // namespace qm::tests
