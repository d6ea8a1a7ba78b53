#include "../LcdText.h"

#include <core/ladder/LadderRowEdits.h>
#include <core/ladder/LadderUndo.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LcdLadderScreen.h>
#include <core/panel/ladder/LcdLadderSteps.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/ladder/PanelTimers.h>
#include <core/panel/CharToGlyph.h>
#include <support/PanelScript.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

namespace qm::tests {

namespace {

using LcdLadderSteps::kNormalPrefix;
using LcdLadderSteps::kPulsePrefix;

/// A new program's LCD ladder (item 1), stopped, browsing from cell 0.
class LcdLadderKeysTest : public ::testing::Test {
protected:
  LcdLadderKeysTest() { Open(); }

  void Open() {
    script.OpenItem(1);
    script.Tick(PanelTimer::kLineNotice);
  }
  /// The cursor on a cell, as the keys leave it.
  void Goto(int cell) {
    Lcd().Set(program.m_nCursorCell, script.panel.m_nCursorGlyph);
    program.m_nCursorCell = cell;
    script.panel.m_nCursorGlyph = Lcd().Get(cell);
  }
  /// Grid bytes of a line into the LCD ladder again, the cursor's glyph with it.
  void Rerender() {
    script.panel.RenderLcdLadderProgram(program);
    script.panel.m_nCursorGlyph = Lcd().Get(program.m_nCursorCell);
  }
  /// Grid bytes of a line as text: in the connector columns '.' is 0, '3' and
  /// '5' the link codes and '|' 13; in the prefix column '~' is the normal
  /// coil, 'S' set, 'R' reset.
  void SetLine(int line, std::string_view text) {
    for (int i = 0; i < 16; ++i) {
      program.m_grid[static_cast<std::size_t>(16 * line + i)] = ByteOf(i, text[static_cast<std::size_t>(i)]);
    }
  }
  std::string GridLine(int line) const {
    std::string text;
    for (int i = 0; i < 16; ++i) text += CharOf(i, program.m_grid[static_cast<std::size_t>(16 * line + i)]);
    return text;
  }
  static std::uint8_t ByteOf(int column, char c) {
    const bool connector = column % 4 == 3 && column < 12;
    if (connector && c == '.') return 0;
    if (connector && (c == '3' || c == '5')) return static_cast<std::uint8_t>(c - '0');
    if (connector && c == '|') return 13;
    if (column == 12 && c == '~') return 7;
    if (column == 12 && c == 'S') return 226;
    if (column == 12 && c == 'R') return 227;
    return static_cast<std::uint8_t>(c);
  }
  static char CharOf(int column, std::uint8_t b) {
    for (const char c : {'.', '3', '5', '|', '~', 'S', 'R'}) {
      if (ByteOf(column, c) == b && b != static_cast<std::uint8_t>(c)) return c;
    }
    return static_cast<char>(b);
  }
  /// Typed coil glyphs over a line's coil group, as Up and Down leave them.
  void TypeCoil(int line, int prefixGlyph, std::string_view rest) {
    const int first = 16 * line + 12;
    Lcd().Set(first, prefixGlyph);
    for (int i = 0; i < 3; ++i) Lcd().Set(first + 1 + i, CharToGlyph(rest[static_cast<std::size_t>(i)]));
    program.m_nPanelSubState = 1;
    program.m_nCursorCell = first + 3;
    script.panel.m_nCursorGlyph = Lcd().Get(first + 3);
  }
  std::string Cells(int cell, int count) const {
    std::string text;
    for (int i = 0; i < count; ++i) text += LcdChar(script.panel.m_lcdCells.Get(cell + i));
    return text;
  }
  LcdBuffer& Lcd() { return script.panel.m_lcdCells; }
  std::span<std::uint8_t> Timer(int n) { return program.m_timerParams.Record(n); }

  CLADProgram program{ShippedCatalogueDir()};
  PanelScript script{program};
};

const std::string kEmpty = "   .   .   .    ";

}  // namespace

TEST_F(LcdLadderKeysTest, testKeysBuildARungFromAnEmptyProgram) {
  ASSERT_EQ(program.m_nMenuItem, 1);
  ASSERT_EQ(GridLine(4), kEmpty);
  Goto(64);
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, 1);
  EXPECT_EQ(Cells(64, 3), "I01");
  script.Press("SEL");
  EXPECT_EQ(Cells(64, 3), "i01");
  script.Press("SEL");
  EXPECT_EQ(Lcd().Get(64), LadderGlyph::kWire);
  script.Press("SEL");
  EXPECT_EQ(Cells(64, 3), "   ");
  script.Press("SEL");
  EXPECT_EQ(Cells(64, 3), "I01");
  EXPECT_EQ(GridLine(4), kEmpty);  // nothing written before OK

  script.Press("OK");
  EXPECT_EQ(GridLine(4), "I01-   .   .    ");
  EXPECT_EQ(Lcd().Get(67), LadderGlyph::kWire);
  EXPECT_EQ(program.m_nCursorCell, 68);
  EXPECT_EQ(program.m_nPanelSubState, 0);
  EXPECT_EQ(script.modified, 1);

  // An empty coil opens as Q01; Down on its prefix makes it a set coil.
  Goto(76);
  script.Press("SEL");
  EXPECT_EQ(Lcd().Get(76), kNormalPrefix);
  EXPECT_EQ(Cells(77, 3), "Q01");
  script.Press("Down");
  EXPECT_EQ(Lcd().Get(76), LcdLadderSteps::kSetPrefix);
  script.Press("OK");
  EXPECT_EQ(GridLine(4), "I01-   .   .SQ01");
  EXPECT_EQ(program.m_nPanelSubState, 0);  // Q has no block screen
  EXPECT_EQ(script.modified, 2);
  CursorMarks marks{};
  ASSERT_TRUE(LadderUndo::Undo(program, marks));
  EXPECT_EQ(GridLine(4), "I01-   .   .    ");
}

TEST_F(LcdLadderKeysTest, testEveryEditRecountsAndPurgesHmiFields) {
  SetLine(5, "I01-   .   .~T05");
  Timer(5)[1] = 0x11;
  auto& field = program.m_hmiScreens[1];
  field[0] = 240;
  field[1] = 'T';
  field[2] = '0';
  field[3] = '5';
  program.RecountUsage();
  program.PurgeHmiFieldsOfUnusedBlocks();
  ASSERT_EQ(field[0], 240);
  Rerender();
  Goto(16 * 5 + 13);
  script.Press("DEL");
  EXPECT_EQ(GridLine(5), "I01-   .   .    ");
  EXPECT_NE(field[0], 240);  // timer 5 is no longer used: its field went
  EXPECT_EQ(script.modified, 1);
}

TEST_F(LcdLadderKeysTest, testContactConfirmMovesTheCursorByItsSlot) {
  struct Case {
    int column;
    const char* coil;  // the coil's grid bytes
    int lands;
  };
  const Case cases[] = {
      {8, "    ", 12}, {9, "    ", 14}, {10, "    ", 14}, {10, " T01", 13}, {9, "~T01", 12}, {0, "    ", 4},
  };
  for (const Case& c : cases) {
    SetLine(2, kEmpty.substr(0, 12) + c.coil);
    Rerender();
    Goto(32 + c.column - c.column % 4);
    script.Press("SEL");
    Goto(32 + c.column);
    script.Press("OK");
    EXPECT_EQ(program.m_nCursorCell % 16, c.lands) << "from column " << c.column << " coil '" << c.coil << "'";
    EXPECT_EQ(program.m_grid[static_cast<std::size_t>(32 + c.column - c.column % 4 + 3)], '-');
  }
}

TEST_F(LcdLadderKeysTest, testConfirmingABlankLetterUnjoinsItsConnector) {
  SetLine(1, "I01-   .   .    ");
  Rerender();
  Goto(16);
  script.Press("SEL SEL SEL SEL");  // i01, the line, blank
  EXPECT_EQ(Cells(16, 3), "   ");
  script.Press("OK");
  EXPECT_EQ(GridLine(1), kEmpty);
  EXPECT_EQ(Lcd().Get(19), PanelGlyph::kBlank);
}

TEST_F(LcdLadderKeysTest, testDoubleUsedCoilsAreRefusedAndComeBack) {
  struct Case {
    std::uint8_t otherPrefix;
    const char* other;
    int line;
    int typedPrefix;
    const char* typed;
    bool refused;
  };
  const Case cases[] = {
      {'P', "T04", 0, kPulsePrefix, "T05", true},  {7, "T05", 0, kPulsePrefix, "T05", true},
      {7, "T06", 0, kPulsePrefix, "T05", true},    {7, "T07", 0, kPulsePrefix, "T05", false},
      {'P', "T05", 0, kNormalPrefix, "T06", true}, {'D', "R05", 0, CharToGlyph('A'), "R05", false},
      {'A', "R05", 0, kNormalPrefix, "R05", true}, {7, "C03", 450, kNormalPrefix, "C03", true},
  };
  for (const Case& c : cases) {
    for (int line = 0; line < 600; ++line) SetLine(line, kEmpty);
    program.m_timerParams.bytes.fill(0);
    SetLine(c.line, kEmpty.substr(0, 12) + static_cast<char>(c.otherPrefix) + c.other);
    Rerender();
    TypeCoil(4, c.typedPrefix, c.typed);
    const std::string before = GridLine(4);
    script.Press("OK");
    const std::string label = std::string(c.typed) + " beside " + c.other;
    if (!c.refused) {
      EXPECT_NE(GridLine(4), before) << label;
      continue;
    }
    EXPECT_EQ(GridLine(4), before) << label;
    EXPECT_EQ(program.m_nPanelSubState, 1) << label;
    EXPECT_EQ(script.Line(0).substr(0, 11), "DOUBLE USED") << label;
    ASSERT_TRUE(script.Tick(PanelTimer::kCellNotice)) << label;
    EXPECT_EQ(Lcd().Get(76), c.typedPrefix) << label;  // the typed coil is back
    EXPECT_EQ(Cells(77, 3), c.typed) << label;
  }
}

TEST_F(LcdLadderKeysTest, testPulseTimersPairAndTimer31IsRefused) {
  TypeCoil(4, kPulsePrefix, "T05");
  script.Press("OK");
  EXPECT_EQ(GridLine(4), "   .   .   .PT05");
  for (const int n : {5, 6}) {
    EXPECT_EQ(Timer(n)[1], 0x71) << n;
    EXPECT_EQ(Timer(n)[4], 'T') << n;
    EXPECT_EQ(Timer(n)[5], 6) << n;
  }
  EXPECT_EQ(program.m_nPanelSubState, 3);  // the timer's block screen
  EXPECT_EQ(script.keypad.m_bPulseTimerPair, 1);
  EXPECT_EQ(script.keypad.m_nSavedLadderCell, 79);

  // Back to a normal coil from the prefix cell: both timers leave mode 7.
  script.Press("ESC ESC");
  ASSERT_EQ(program.m_nPanelSubState, 0);
  TypeCoil(4, kNormalPrefix, "T05");
  Goto(76);
  script.Press("OK");
  EXPECT_EQ(Timer(5)[1], 0x11);
  EXPECT_EQ(Timer(6)[1], 0x11);

  const auto timers = program.m_timerParams.bytes;
  TypeCoil(6, kPulsePrefix, "T1F");
  script.Press("OK");
  EXPECT_EQ(program.m_nPanelSubState, 1);
  EXPECT_EQ(Lcd().Get(0), 325);
  EXPECT_EQ(GridLine(6), kEmpty);
  EXPECT_EQ(program.m_timerParams.bytes, timers);
}

TEST_F(LcdLadderKeysTest, testFunctionCoilOpensItsScreenAndEscReturns) {
  TypeCoil(3, kNormalPrefix, "C03");
  script.Press("OK");
  EXPECT_EQ(GridLine(3), "   .   .   .~C03");
  EXPECT_EQ(program.m_nPanelSubState, 3);
  script.Press("ESC");
  EXPECT_EQ(program.m_nPanelSubState, 0);
  EXPECT_EQ(program.m_nCursorCell, 63);
  // OK while browsing on the coil opens it again; on a blank cell nothing.
  script.Press("OK");
  EXPECT_EQ(program.m_nPanelSubState, 3);
  script.Press("ESC");
  Goto(5);
  const int repaints = script.repaints;
  script.Press("OK");
  EXPECT_EQ(script.repaints, repaints);
}

TEST_F(LcdLadderKeysTest, testLineInsertAndDeleteMoveTheWholeProgramAndUndo) {
  ASSERT_EQ(program.m_lineCount, 600);
  SetLine(0, "I01-   .   .~Q01");
  SetLine(10, "M05-   .   .~Q02");
  SetLine(300, "X01-   .   .~Q03");
  CommentRow note{};
  note[0][0] = 'n';
  ASSERT_TRUE(LadderRowEdits(program, nullptr).InsertCommentRow(301, note));
  LadderUndo::Push(program, *script.marks);  // as a loaded program starts
  Rerender();

  // Delete line 10 (DEL in the alternate mode asks, OK deletes).
  Goto(16 * 10 + 5);
  script.keypad.m_bAltKeyMode = 1;
  script.Press("DEL");
  EXPECT_EQ(program.m_nPanelSubState, 88);
  EXPECT_EQ(script.keypad.m_bAltKeyMode, 0);
  script.Press("OK");
  EXPECT_EQ(program.m_nPanelSubState, 0);
  EXPECT_EQ(GridLine(10), kEmpty);
  EXPECT_EQ(GridLine(299), "X01-   .   .~Q03");  // past the LCD's 300 lines, with its comment
  EXPECT_EQ(program.m_rowKind[300], kRowComment);
  EXPECT_EQ(program.m_commentText[300][0][0], 'n');

  // Insert before line 0 (OK in the alternate mode): every line moves down.
  Goto(3);
  script.keypad.m_bAltKeyMode = 1;
  script.Press("OK");
  EXPECT_EQ(script.keypad.m_bAltKeyMode, 1);
  EXPECT_EQ(GridLine(0), kEmpty);
  EXPECT_EQ(GridLine(1), "I01-   .   .~Q01");
  EXPECT_EQ(GridLine(300), "X01-   .   .~Q03");
  EXPECT_EQ(program.m_rowKind[301], kRowComment);
  EXPECT_EQ(Lcd().Get(16), CharToGlyph('I'));

  CursorMarks marks{};
  ASSERT_TRUE(LadderUndo::Undo(program, marks));
  EXPECT_EQ(GridLine(0), "I01-   .   .~Q01");
  ASSERT_TRUE(LadderUndo::Undo(program, marks));
  EXPECT_EQ(GridLine(10), "M05-   .   .~Q02");
  EXPECT_EQ(GridLine(300), "X01-   .   .~Q03");

  // The last line in use holds something: nothing is pushed out.
  SetLine(599, "I02-   .   .    ");
  const auto grid = program.m_grid;
  script.keypad.m_bAltKeyMode = 1;
  script.Press("OK");
  EXPECT_EQ(program.m_grid, grid);
}

TEST_F(LcdLadderKeysTest, testDeletingLine299OnlyClearsIt) {
  SetLine(298, "I01-   .   .~Q01");
  SetLine(299, "I02-   .   .~Q02");
  Rerender();
  Goto(16 * 299);
  script.keypad.m_bAltKeyMode = 1;
  script.Press("DEL OK");
  EXPECT_EQ(GridLine(299), kEmpty);
  EXPECT_EQ(GridLine(298), "I01-   .   .~Q01");
  EXPECT_EQ(program.m_nCursorCell, 16 * 299);
}

TEST_F(LcdLadderKeysTest, testAlternateModeJumpsFourLinesWithTheLineNotice) {
  Goto(2 * 16);
  script.keypad.m_bAltKeyMode = 1;
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 6 * 16);
  EXPECT_EQ(script.panel.m_nMenuTopLine, 4);
  EXPECT_EQ(script.Line(3).substr(0, 12), "STOP LINE007");
  // A second jump within the second replaces the notice: the ladder stays under it.
  script.Press("Up");
  EXPECT_EQ(program.m_nCursorCell, 2 * 16);
  EXPECT_EQ(script.panel.m_nMenuTopLine, 2);
  EXPECT_EQ(script.Line(3).substr(0, 12), "STOP LINE003");
  ASSERT_TRUE(script.Tick(PanelTimer::kTempScreen));
  EXPECT_EQ(script.Line(3), std::string(16, ' '));
  EXPECT_EQ(script.BufferLine(7), std::string(16, ' '));

  script.panel.m_nMenuTopLine = 295;
  Goto(298 * 16 + 5);
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 4784);
  EXPECT_EQ(script.panel.m_nMenuTopLine, 296);

  // Browsing without the mode stops at the ends.
  script.keypad.m_bAltKeyMode = 0;
  Goto(4790);
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 4784);
  Goto(9);
  script.Press("Up");
  EXPECT_EQ(program.m_nCursorCell, 0);
}

TEST_F(LcdLadderKeysTest, testLinksArePreviewedBySelAndWrittenByTheKeys) {
  SetLine(2, "I01.   .   .    ");
  SetLine(3, "I02-   .   .    ");
  Rerender();
  Goto(3 * 16 + 3);
  script.Press("SEL");
  EXPECT_EQ(Lcd().Get(2 * 16 + 3), LadderGlyph::kLinkToBelow);
  EXPECT_EQ(Lcd().Get(3 * 16 + 3), LadderGlyph::kLinkFromAbove);
  EXPECT_EQ(script.keypad.m_bLinkEditArmed, 1);
  EXPECT_EQ(program.m_linkArea[3 * 16 + 2], 0);  // only the LCD

  script.Press("Down");  // writes the link, one line on
  EXPECT_EQ(program.m_linkArea[3 * 16 + 2], 3);
  EXPECT_EQ(program.m_grid[3 * 16 + 3], 13);
  EXPECT_EQ(program.m_grid[2 * 16 + 3], 3);
  EXPECT_EQ(program.m_nCursorCell, 4 * 16 + 3);
  EXPECT_EQ(program.m_nPanelSubState, 0);

  // SEL again on an armed connector drops the preview; line 0 opens nothing.
  Goto(3 * 16 + 3);
  script.Press("SEL SEL");
  EXPECT_EQ(script.keypad.m_bLinkEditArmed, 0);
  Goto(3);
  script.Press("ESC");
  ASSERT_EQ(program.m_nPanelSubState, 0);
  Goto(3);
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, 0);
  // Up on a connector of line 0 in sub-state 1 keeps the cursor in the buffer.
  program.m_nPanelSubState = 1;
  script.Press("Up");
  EXPECT_EQ(program.m_nCursorCell, 0);
}

TEST_F(LcdLadderKeysTest, testDelRemovesElementsAndLinks) {
  struct Case {
    const char* name;
    int line;
    const char* above;  // grid bytes of the line above (empty: untouched)
    const char* bytes;
    int column;
    const char* aboveAfter;
    const char* after;
  };
  const Case cases[] = {
      {"contact", 5, "", "I01-   .   .    ", 0, "", "   .   .   .    "},
      {"coil", 5, "", "I01-   .   .~Q01", 13, "", "I01-   .   .    "},
      {"end of a link at a contact", 3, "I013   .   .    ", "I02|   .   .    ", 3, "I01-   .   .    ",
       "I02-   .   .    "},
      {"end of a link at an empty cell", 3, "I013   .   .    ", "   |   .   .    ", 3, "I01-   .   .    ",
       "   .   .   .    "},
      // A down code left without a link below: the wire to its left decides (none here).
      {"link through above", 2, "I015   .   .    ", "I023   .   .    ", 3, "I01|   .   .    ",
       "I02.   .   .    "},
      {"second digit below line 0", 3, "", "I01-   .   .    ", 2, "", "I01-   .   .    "},
      {"second digit on line 0", 0, "", "I01-   .   .    ", 2, "", "   .   .   .    "},
  };
  for (const Case& c : cases) {
    for (int line = 0; line < 8; ++line) SetLine(line, kEmpty);
    program.m_linkArea.fill(0);
    SetLine(c.line, c.bytes);
    if (*c.above != '\0') SetLine(c.line - 1, c.above);
    program.m_linkArea[static_cast<std::size_t>(16 * c.line + 2)] = 3;
    Rerender();
    Goto(16 * c.line + c.column);
    script.Press("DEL");
    EXPECT_EQ(GridLine(c.line), c.after) << c.name;
    if (*c.aboveAfter != '\0') {
      EXPECT_EQ(GridLine(c.line - 1), c.aboveAfter) << c.name;
    }
  }
  // The contact's link-area mark stays, its first two bytes are cleared.
  program.m_linkArea[5 * 16] = 1;
  SetLine(5, "I01-   .   .    ");
  program.m_linkArea[5 * 16 + 2] = 3;
  Rerender();
  Goto(80);
  script.Press("DEL");
  EXPECT_EQ(program.m_linkArea[80], 0);
  EXPECT_EQ(program.m_linkArea[82], 3);
}

TEST_F(LcdLadderKeysTest, testDelAsksToDeleteTheLineOrResetTheBlockInTheLanguage) {
  script.panel.m_nMenuTopLine = 10;
  Goto(12 * 16 + 4);
  script.keypad.m_bAltKeyMode = 1;
  script.Press("DEL");
  EXPECT_EQ(script.BufferLine(12).substr(0, 12), "DEL. Ln  013");
  EXPECT_EQ(script.BufferLine(13).substr(0, 12), "ESC ?   OK ?");
  EXPECT_EQ(program.m_nPanelSubState, 88);
  script.Press("ESC");
  EXPECT_EQ(program.m_nPanelSubState, 0);
  EXPECT_EQ(script.BufferLine(12), std::string(16, ' '));

  program.m_nLcdLanguage = 4;
  script.keypad.m_bAltKeyMode = 1;
  script.Press("DEL");
  EXPECT_EQ(script.BufferLine(12).substr(0, 12), "CANC. Ln 013");

  // The block-reset question on FUN.BLOCK keeps the block's name.
  program.m_nLcdLanguage = 1;
  script.OpenItem(2);
  script.panel.RenderBlockParameterScreen(program, ' ', 'T', 5);
  script.keypad.m_bAltKeyMode = 1;
  script.Press("DEL");
  EXPECT_EQ(program.m_nPanelSubState, 89);
  EXPECT_EQ(script.keypad.m_blockNameCells[1], CharToGlyph('T'));
  EXPECT_EQ(script.keypad.m_blockNameCells[3], CharToGlyph('5'));
  EXPECT_EQ(script.Line(2).substr(0, 12), "CLEAR BLOCK ");
  EXPECT_EQ(script.Line(2).substr(13), "T05");
}

TEST_F(LcdLadderKeysTest, testTheRunningProgramIsNotEdited) {
  SetLine(1, "I01-   .   .~Q01");
  Rerender();
  program.m_bSimulating = 1;
  program.m_nPanelRunState = 1;
  const auto grid = program.m_grid;
  Goto(16);
  const int repaints = script.repaints;
  script.Press("SEL DEL");
  EXPECT_EQ(program.m_nPanelSubState, 0);
  EXPECT_EQ(program.m_grid, grid);
  EXPECT_EQ(script.repaints, repaints);
  script.keypad.m_bAltKeyMode = 1;
  script.Press("OK");  // no line inserted
  EXPECT_EQ(program.m_grid, grid);
  script.Press("Down");
  EXPECT_EQ(script.Line(3).substr(0, 12), "RUN LINE006 ");
}

TEST_F(LcdLadderKeysTest, testUpAndDownOnABlankElementActAsOk) {
  // A contact letter stepped to blank: Down confirms it and moves one line down.
  SetLine(2, "I01-   .   .    ");
  Rerender();
  Goto(32);
  script.Press("SEL SEL SEL SEL Down");
  EXPECT_EQ(GridLine(2), kEmpty);
  EXPECT_EQ(program.m_nCursorCell, 48);
  EXPECT_EQ(program.m_nPanelSubState, 0);
  // A coil kind over a blank number: Down confirms it too.
  TypeCoil(5, kNormalPrefix, "Q  ");
  Goto(16 * 5 + 13);
  script.Press("Down");
  EXPECT_EQ(GridLine(5), "   .   .   .~Q  ");
  EXPECT_EQ(program.m_nCursorCell, 16 * 6 + 13);
  EXPECT_EQ(program.m_nPanelSubState, 0);
}

// --- Left and Right ------------------------------------------------------------------------------

TEST_F(LcdLadderKeysTest, testLeftAndRightBrowseOverCoilPrefixesAndScrollTheWindow) {
  SetLine(0, "I01-   .   .    ");        // no coil: its prefix cell is skipped
  SetLine(1, "I01-   .   .PI01");        // a PI element
  SetLine(2, "I01-   .   .PQ01");        // a pulse coil: its prefix holds the sign
  SetLine(3, "I01-   .   .~Q01");
  Rerender();
  struct Case {
    int from;
    const char* key;
    int to;
  };
  const Case cases[] = {
      {11, "Right", 13}, {13, "Left", 11},           {16 + 11, "Right", 16 + 13}, {32 + 11, "Right", 32 + 12},
      {48 + 11, "Right", 48 + 12}, {0, "Left", 0}, {4799, "Right", 4799},
  };
  for (const Case& c : cases) {
    script.panel.m_nMenuTopLine = c.from / 16 > 3 ? c.from / 16 - 3 : 0;
    Goto(c.from);
    script.Press(c.key);
    EXPECT_EQ(program.m_nCursorCell, c.to) << c.key << " from " << c.from;
  }
  // The window follows the cursor down and back up.
  script.panel.m_nMenuTopLine = 0;
  Goto(63);
  script.Press("Right");
  EXPECT_EQ(program.m_nCursorCell, 64);
  EXPECT_EQ(script.panel.m_nMenuTopLine, 1);
  Goto(16);
  script.Press("Left");
  EXPECT_EQ(program.m_nCursorCell, 15);
  EXPECT_EQ(script.panel.m_nMenuTopLine, 0);
}

TEST_F(LcdLadderKeysTest, testLeftCommitsAnEditedCoilAtItsPrefix) {
  SetLine(4, "I01-   .   .~Q05");
  Rerender();
  TypeCoil(4, LcdLadderSteps::kSetPrefix, "Q07");
  script.Press("Left Left");  // low digit, high digit, to the letter: nothing written
  EXPECT_EQ(program.m_nCursorCell, 64 + 13);
  EXPECT_EQ(GridLine(4), "I01-   .   .~Q05");
  script.Press("Left");  // the letter Q: onto the prefix
  EXPECT_EQ(program.m_nCursorCell, 64 + 12);
  EXPECT_EQ(GridLine(4), "I01-   .   .~Q05");
  EXPECT_EQ(program.m_nPanelSubState, 1);
  script.Press("Left");
  EXPECT_EQ(GridLine(4), "I01-   .   .SQ07");
  EXPECT_EQ(program.m_nCursorCell, 64 + 11);
  EXPECT_EQ(program.m_nPanelSubState, 0);
  EXPECT_EQ(script.modified, 1);

  // A two-letter element is committed from its second letter, a coil of another letter as a normal coil.
  TypeCoil(5, CharToGlyph('A'), "S03");
  Goto(80 + 13);
  script.Press("Left");
  EXPECT_EQ(GridLine(5).substr(12), "AS03");
  EXPECT_EQ(program.m_nCursorCell, 80 + 11);
  TypeCoil(6, kNormalPrefix, "C02");
  Goto(96 + 13);
  script.Press("Left");
  EXPECT_EQ(GridLine(6).substr(12), "~C02");
  // Right walks to the coil's last digit and stops there.
  TypeCoil(7, kNormalPrefix, "Q01");
  Goto(112 + 12);
  script.Press("Right Right Right Right");
  EXPECT_EQ(program.m_nCursorCell, 112 + 15);
  EXPECT_EQ(program.m_nPanelSubState, 1);
}

TEST_F(LcdLadderKeysTest, testLeftAndRightHandAContactToOkAndToggleLinks) {
  Goto(64);
  script.Press("SEL");  // I01 on the LCD only
  ASSERT_EQ(program.m_nPanelSubState, 1);
  script.Press("Right Right");
  EXPECT_EQ(program.m_nCursorCell, 66);
  EXPECT_EQ(GridLine(4), kEmpty);
  script.Press("Right");  // the low digit: OK commits the contact
  EXPECT_EQ(GridLine(4), "I01-   .   .    ");
  EXPECT_EQ(program.m_nPanelSubState, 0);
  // Left on the letter commits too and leaves the cursor left of it.
  Goto(68);
  script.Press("SEL Left");
  EXPECT_EQ(GridLine(4).substr(4, 4), "I01-");
  EXPECT_EQ(program.m_nCursorCell, 67);
  EXPECT_EQ(program.m_nPanelSubState, 0);
  // The first contact's letter has no cell to its left: nothing happens.
  Goto(0);
  script.Press("SEL Left");
  EXPECT_EQ(program.m_nCursorCell, 0);
  EXPECT_EQ(program.m_nPanelSubState, 1);
  EXPECT_EQ(GridLine(0), kEmpty);
  script.Press("ESC");

  // A link previewed by SEL is written by Right, and taken away again by Left.
  SetLine(2, "I01.   .   .    ");
  SetLine(3, "I02-   .   .    ");
  Rerender();
  Goto(51);
  script.Press("SEL Right");
  EXPECT_EQ(program.m_linkArea[50], 3);
  EXPECT_EQ(program.m_grid[51], 13);
  EXPECT_EQ(program.m_nCursorCell, 52);
  EXPECT_EQ(program.m_nPanelSubState, 0);
  Goto(51);
  script.Press("SEL Left");
  EXPECT_EQ(program.m_linkArea[50], 0);
  EXPECT_EQ(program.m_grid[51], '-');
  EXPECT_EQ(program.m_nCursorCell, 50);
  EXPECT_EQ(program.m_nPanelSubState, 0);
}

TEST_F(LcdLadderKeysTest, testCommitsStayInsideTheProgramsLines) {
  program.m_lineCount = 2;
  Rerender();
  TypeCoil(5, kNormalPrefix, "Q03");
  Goto(80 + 12);
  script.Press("Left");
  EXPECT_EQ(GridLine(5), kEmpty);  // line 5 is beyond the program
  EXPECT_EQ(program.m_nPanelSubState, 0);
  EXPECT_EQ(script.modified, 0);
}

TEST_F(LcdLadderKeysTest, testAFiveContactProgramIgnoresRight) {
  program.m_bFiveContact = 1;
  Rerender();
  const int repaints = script.repaints;
  Goto(0);
  script.Press("Right");
  EXPECT_EQ(program.m_nCursorCell, 0);
  EXPECT_EQ(script.repaints, repaints);
  script.Press("Left");
  EXPECT_EQ(program.m_nCursorCell, 0);
}

}  // namespace qm::tests
