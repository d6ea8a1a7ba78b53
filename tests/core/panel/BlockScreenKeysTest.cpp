/*
 * Drives the block parameter screen with scripted key presses and checks the cursor cell, the
 * shown name and the bytes stored in the program's records. The panel sub-state tells what the
 * keys do: 3 is browsing, 4 editing a field, 5 choosing kind and number, 89 the reset question.
 * Some tests prepare display cells directly, which requires the glyph saved for the cursor to be
 * kept in step with them.
 */
#include "LcdText.h"

#include <core/model/CLADProgram.h>
#include <core/panel/BlockScreenKeys.h>
#include <core/panel/PanelGlyphs.h>
#include <core/sim/CharToGlyph.h>
#include <support/PanelScript.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace qm::tests {

namespace {

/// FUN.BLOCK of a new program, stopped; timer 1 runs mode 1 with time base 1.
class BlockScreenKeysTest : public ::testing::Test {
protected:
  BlockScreenKeysTest() {
    // Byte 1 of a timer record holds the mode in its high nibble and the time base in its low one.
    program.m_timerParams.Record(1)[1] = 0x11;
    program.m_timerParams.Record(5)[1] = 0x11;
    script.OpenItem(2);
  }
  // Draws the block directly instead of reaching it by keys, then sets browsing so that the next
  // key press starts from there.
  void Show(char first, char letter, int number) {
    script.panel.RenderBlockParameterScreen(program, first, letter, number);
    program.m_nPanelSubState = 3;
  }
  void Goto(int cell) {
    // The saved glyph goes back to the cell being left before the cursor number changes; in the
    // other order it would overwrite the new cell.
    script.panel.m_lcdCells.Set(program.m_nCursorCell, script.panel.m_nCursorGlyph);
    program.m_nCursorCell = cell;
    script.panel.m_nCursorGlyph = script.panel.m_lcdCells.Get(cell);
  }
  // Writes the cells without moving the cursor. The saved glyph is reloaded because a stale one
  // could replace the typed character under the cursor.
  void Type(int cell, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) script.panel.m_lcdCells.Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
    script.panel.m_nCursorGlyph = script.panel.m_lcdCells.Get(program.m_nCursorCell);  // as Up and Down leave it
  }
  /// Cells 44..47; the frame glyph in cell 44 of a one-letter kind reads as a blank.
  std::string Name() const {
    std::string name = script.Line(2).substr(12);
    if (name[0] == '?') name[0] = ' ';
    return name;
  }
  // A view of the live record, so tests both prepare and check the program's own bytes through it.
  std::span<std::uint8_t> Timer(int n) { return program.m_timerParams.Record(n); }

  // Must stay above script, which is constructed with a reference to it.
  CLADProgram program{ShippedCatalogueDir()};
  PanelScript script{program};
};

}  // namespace

TEST_F(BlockScreenKeysTest, testOneEditStoresTheTimersPreset) {
  ASSERT_EQ(Name().substr(1), "T01");
  ASSERT_EQ(program.m_nCursorCell, 45);
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 4);
  script.Press("Down Down");
  EXPECT_EQ(program.m_nCursorCell, 36);
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, 4);
  script.Press("Up OK");
  EXPECT_EQ(program.m_nPanelSubState, 3);
  // Bytes 2 and 3 hold the preset as four decimal digits; Up raised the first one, giving 0x10,
  // 0x00.
  EXPECT_EQ(Timer(1)[2], 0x10);
  EXPECT_EQ(Timer(1)[3], 0x00);
  EXPECT_EQ(script.modified, 2);  // entering FUN.BLOCK, then the store
  script.Press("ESC");
  EXPECT_EQ(program.m_nMenuItem, 0);
}

TEST_F(BlockScreenKeysTest, testTimerPresetEncodings) {
  struct Case {
    int timeBase;
    const char* shown;  // cells 36..40
    int b2, b3, b6;
  };
  // Operands use the older parameter codes: T0A is 0xB0 + 0x0A, T11 is 0xE0 + 1. AS03 needs three
  // bytes, and its number goes to byte 6. For constants only the digits are stored, so 12.34 and
  // 123.4 give the same bytes and the time base places the point.
  const Case cases[] = {
      {1, " T0A ", 0xBA, 0, 0},   {1, " T11 ", 0xE1, 0, 0},   {1, " C0C ", 0xCC, 0, 0},
      {1, "AS03 ", 0xA0, 4, 3},   {1, "12.34", 0x12, 0x34, 0}, {2, "123.4", 0x12, 0x34, 0},
      {3, "1234 ", 0x12, 0x34, 0}, {1, " V02 ", 0xD2, 0, 0},
  };
  for (const Case& c : cases) {
    Timer(5)[1] = static_cast<std::uint8_t>(0x10 | c.timeBase);
    // Keeps the 3 that AS03 stores here from showing up in later rows.
    Timer(5)[6] = 0;
    Show(' ', 'T', 5);
    Goto(36);
    script.Press("SEL");
    ASSERT_EQ(program.m_nPanelSubState, 4);
    Type(36, c.shown);
    script.Press("OK");
    EXPECT_EQ(Timer(5)[2], c.b2) << c.shown;
    EXPECT_EQ(Timer(5)[3], c.b3) << c.shown;
    EXPECT_EQ(Timer(5)[6], c.b6) << c.shown;
  }
}

TEST_F(BlockScreenKeysTest, testSelWalksTheKindsAndEscRestoresTheBlock) {
  // With model code 0 the walk goes from LG straight to T; code 0x20 in the next test offers MU as
  // well.
  program.m_nModelCode = 0;
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, 5);
  std::string kinds;
  for (int i = 0; i < 13; ++i) {
    script.Press("SEL");
    kinds += Name().substr(0, 2) + ",";
  }
  EXPECT_EQ(kinds, " C, R, G, H, S, F,AS,MD,PI,MX,AR,LG, T,");
  // Two more presses move on to another kind, which ESC must discard.
  script.Press("SEL SEL ESC");
  EXPECT_EQ(program.m_nPanelSubState, 3);
  EXPECT_EQ(Name().substr(1), "T01");
}

TEST_F(BlockScreenKeysTest, testKindAndNumberSelection) {
  program.m_nModelCode = 0x20;
  script.Press("SEL");
  ASSERT_EQ(program.m_nPanelSubState, 5);
  script.Press("Down");
  EXPECT_EQ(Name().substr(0, 4), "MU01");
  script.Press("Up Up");
  EXPECT_EQ(Name().substr(0, 4), " C01");
  // On the number's last cell Up and Down change the number instead of the kind, wrapping between
  // 01 and 1F.
  Goto(47);
  script.Press("Down");
  EXPECT_EQ(Name().substr(0, 4), " C1F");
  script.Press("Up");
  EXPECT_EQ(Name().substr(0, 4), " C01");
  script.Press("OK");
  EXPECT_EQ(program.m_nPanelSubState, 3);
  EXPECT_EQ(program.m_nCursorCell, 45);
}

TEST_F(BlockScreenKeysTest, testTimerFieldsWalkAndTheModeWraps) {
  Show(' ', 'T', 1);
  Goto(4);
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 18);
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 36);
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 4);
  script.Press("Up");
  EXPECT_EQ(program.m_nCursorCell, 36);

  Goto(4);
  script.Press("SEL");
  // The digit is set in the cell and in the cursor's saved glyph alike, so both agree before Up
  // wraps 6 to 0.
  script.panel.m_lcdCells.Set(4, PanelGlyph::kDigit0 + 6);
  script.panel.m_nCursorGlyph = PanelGlyph::kDigit0 + 6;
  script.Press("Up");
  EXPECT_EQ(script.panel.m_lcdCells.Get(4), PanelGlyph::kDigit0);
  EXPECT_EQ(script.keypad.m_bBlockModeChanged, 1);
  script.Press("OK");
  // Mode 0 replaces the high nibble while time base 1 stays. The changed flag lasts only until
  // this store.
  EXPECT_EQ(Timer(1)[1], 0x01);
  EXPECT_EQ(script.keypad.m_bBlockModeChanged, 0);
}

TEST_F(BlockScreenKeysTest, testSimulatingSelOnlyMovesTheCursor) {
  program.m_bSimulating = 1;
  Goto(36);
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, 3);
  // While simulating, SEL moves on from cell 36 instead of opening it for editing, which would
  // give sub-state 4.
  EXPECT_EQ(program.m_nCursorCell, 42);
}

TEST_F(BlockScreenKeysTest, testAlternateModeStepsTheBlockNumber) {
  script.keypad.m_bAltKeyMode = 1;
  script.Press("Up");
  EXPECT_EQ(Name().substr(1), "T02");
  // The first Down returns to T01 and the second wraps to T1F.
  script.Press("Down Down");
  EXPECT_EQ(Name().substr(1), "T1F");
  EXPECT_EQ(program.m_nCursorCell, 45);
}

TEST_F(BlockScreenKeysTest, testResetQuestionResetsTheShownBlock) {
  struct Case {
    char letter;
    int number;
    std::uint8_t mode;
    // Byte 0 becomes 0x80 plus the block number. The pulse timer keeps its mode and bytes 4 and 5,
    // while the other timer falls back to mode 1 with 'L', 'o' there.
    std::array<std::uint8_t, 10> after;
  };
  const Case cases[] = {
      {'T', 7, 0x71, {0x87, 0x71, 0, 0, 0x12, 0x34, 0, 0, 0, 0}},  // a pulse timer stays one
      {'T', 3, 0x23, {0x83, 0x11, 0, 0, 'L', 'o', 0, 0, 0, 0}},
      {'C', 1, 0x50, {0x81, 0x10, 0, 0, 'L', 'o', 'L', 'o', 0, 0}},
      {'R', 2, 0x30, {0x82, 0x10, 7, 7, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::span<std::uint8_t> r = c.letter == 'T'   ? program.m_timerParams.Record(c.number)
                                : c.letter == 'C' ? program.m_counterParams.Record(c.number)
                                                  : program.m_rtcParams.Record(c.number);
    // No expected row contains 0x55, so a byte the reset fails to write shows up as a difference.
    std::fill(r.begin(), r.end(), std::uint8_t{0x55});
    r[1] = c.mode;
    r[4] = 0x12;
    r[5] = 0x34;
    Show(' ', c.letter, c.number);
    script.keypad.m_bAltKeyMode = 1;
    script.Press("DEL");
    ASSERT_EQ(program.m_nPanelSubState, 89) << c.letter;
    script.Press("OK");
    EXPECT_EQ(program.m_nPanelSubState, 3) << c.letter;
    EXPECT_TRUE(std::equal(c.after.begin(), c.after.end(), r.begin())) << c.letter << c.number;
    EXPECT_EQ(Name().substr(1, 1), std::string(1, c.letter));
  }
}

TEST_F(BlockScreenKeysTest, testANewTimerModeResetsItsRecord) {
  // Old values that must vanish: storing mode 2 clears the preset and puts 'L', 'o' in bytes 4 and
  // 5, while the time base nibble survives, giving 0x21.
  Timer(1)[2] = 0x12;
  Timer(1)[4] = 'I';
  Show(' ', 'T', 1);
  Goto(4);
  script.Press("SEL Up OK");
  EXPECT_EQ(Timer(1)[1], 0x21);
  EXPECT_EQ(Timer(1)[2], 0);
  EXPECT_EQ(Timer(1)[4], 'L');
  EXPECT_EQ(Timer(1)[5], 'o');
}

}  // namespace qm::tests
