/*
 * Drives the LCD block parameter screen through simulated key presses and checks the glyphs shown,
 * the cursor and the bytes written to the program's parameter tables. A typical case prepares a
 * record, draws its screen with Show, opens a field with Edit, places glyphs with Type and presses
 * OK. The panel's sub-state ties these steps together: 3 is browsing, 4 an open field, 5 the
 * choice of block kind and 89 the reset question. Program and panel also share the cursor, whose
 * glyph is kept apart from the cells, so the helpers must keep the two in step. Type bypasses the
 * digit keys, so those cases test what OK makes of the cells rather than how the digits got there.
 */
#include "../LcdText.h"

#include <core/panel/ladder/LcdBlockScreen.h>

#include <core/model/CLADProgram.h>
#include <core/panel/ladder/BlockScreenKeys.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/CharToGlyph.h>
#include <support/PanelScript.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qm::tests {

namespace {

/// FUN.BLOCK of a new program, stopped; timer 1 runs mode 1 with time base 1.
class BlockScreenKeysTest : public ::testing::Test {
protected:
  // Byte 1 of a timer record holds the mode in its high nibble and the time base in its low one,
  // so 0x11 is mode 1 with base 1. The records are filled before the menu item opens, so that the
  // first screen is drawn from them.
  BlockScreenKeysTest() {
    program.m_timerParams.Record(1)[1] = 0x11;
    program.m_timerParams.Record(5)[1] = 0x11;
    script.OpenItem(2);
  }
  // Draws straight from the record, without the menu keys. Setting the sub-state to 3 afterwards
  // also drops an edit that an earlier case left open, so cases in a loop can follow one another.
  void Show(char first, char letter, int number) {
    script.panel.RenderBlockParameterScreen(program, first, letter, number);
    program.m_nPanelSubState = 3;
  }
  // Moves the cursor without a key. The glyph kept for the old cell goes back first, while
  // m_nCursorCell still names that cell; the glyph of the new cell is picked up last. In another
  // order the kept glyph would land in the wrong cell.
  void Goto(int cell) {
    script.panel.m_lcdCells.Set(program.m_nCursorCell, script.panel.m_nCursorGlyph);
    program.m_nCursorCell = cell;
    script.panel.m_nCursorGlyph = script.panel.m_lcdCells.Get(cell);
  }
  // Overwrites consecutive cells, one per character, and does not move the cursor. The kept cursor
  // glyph is read again at the end because it would otherwise still be the one from before the
  // typing, and could be put back over the new text.
  void Type(int cell, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) script.panel.m_lcdCells.Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
    script.panel.m_nCursorGlyph = script.panel.m_lcdCells.Get(program.m_nCursorCell);  // as Up and Down leave it
  }
  /// Cells 44..47; the frame glyph in cell 44 of a one-letter kind reads as a blank.
  std::string Name() const {
    // A display row has 16 cells, so row 2 begins at cell 32 and offset 12 in it is cell 44.
    std::string name = script.Line(2).substr(12);
    if (name[0] == '?') name[0] = ' ';
    return name;
  }
  // The span refers to the program's own table, so a test can both prepare a record and read back
  // what OK stored through it.
  std::span<std::uint8_t> Timer(int n) { return program.m_timerParams.Record(n); }
  /// The glyphs of cells first.. as text.
  std::string Cells(int first, int count) const {
    std::string text;
    for (int i = 0; i < count; ++i) text += LcdChar(script.panel.m_lcdCells.Get(first + i));
    return text;
  }
  /// SEL on a cell of the shown screen: its edit begins (sub-state 4).
  void Edit(int cell) {
    // A failed ASSERT in a helper leaves only the helper, not the test that called it. The cell
    // number in the message tells which call failed.
    Goto(cell);
    script.Press("SEL");
    ASSERT_EQ(program.m_nPanelSubState, 4) << cell;
  }

  // Must stay declared before script: members are built in this order, and script is built on a
  // reference to program.
  CLADProgram program{ShippedCatalogueDir()};
  PanelScript script{program};
};

}  // namespace

// The cursor starts on the block name at 45, and three Downs take it over cells 4 and 18 to the
// preset at 36. Up raises the leading digit of 00.00 to 1, so 10.00 is stored as the BCD bytes
// 0x10 and 0x00.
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
  EXPECT_EQ(Timer(1)[2], 0x10);
  EXPECT_EQ(Timer(1)[3], 0x00);
  EXPECT_EQ(script.modified, 2);  // entering FUN.BLOCK, then the store
  script.Press("ESC");
  EXPECT_EQ(program.m_nMenuItem, 0);
}

// A constant keeps only its four digits: 12.34, 123.4 and 1234 all store 0x12 0x34, and the time
// base in byte 1 places the point. Operands use a high nibble above 9, which no BCD digit can
// have: T0A gives 0xBA, T11 gives 0xE1 and V02 gives 0xD2. AS03 does not fit one byte, so 0xA0
// marks it, byte 3 holds kind 4 and byte 6 the number.
TEST_F(BlockScreenKeysTest, testTimerPresetEncodings) {
  struct Case {
    int timeBase;
    const char* shown;  // cells 36..40
    int b2, b3, b6;
  };
  const Case cases[] = {
      {1, " T0A ", 0xBA, 0, 0},   {1, " T11 ", 0xE1, 0, 0},   {1, " C0C ", 0xCC, 0, 0},
      {1, "AS03 ", 0xA0, 4, 3},   {1, "12.34", 0x12, 0x34, 0}, {2, "123.4", 0x12, 0x34, 0},
      {3, "1234 ", 0x12, 0x34, 0}, {1, " V02 ", 0xD2, 0, 0},
  };
  for (const Case& c : cases) {
    // The same record serves all the cases. Clearing byte 6 removes the number that the AS03 case
    // leaves there, so each case starts alike apart from its time base.
    Timer(5)[1] = static_cast<std::uint8_t>(0x10 | c.timeBase);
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

// The first SEL only opens the choice; the next thirteen go once round the ring and end on T
// again. Two more SELs leave another kind on the screen, so the return to T01 shows that ESC
// brings back the block and not just the sub-state.
TEST_F(BlockScreenKeysTest, testSelWalksTheKindsAndEscRestoresTheBlock) {
  program.m_nModelCode = 0;
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, 5);
  std::string kinds;
  for (int i = 0; i < 13; ++i) {
    script.Press("SEL");
    kinds += Name().substr(0, 2) + ",";
  }
  EXPECT_EQ(kinds, " C, R, G, H, S, F,AS,MD,PI,MX,AR,LG, T,");
  script.Press("SEL SEL ESC");
  EXPECT_EQ(program.m_nPanelSubState, 3);
  EXPECT_EQ(Name().substr(1), "T01");
}

// The arrow keys have their own order: Down from T lands on MU, while SEL passes LG between those
// two. In cell 47 they step the number instead, which is hexadecimal and wraps from 01 down to 1F,
// that is 31.
TEST_F(BlockScreenKeysTest, testKindAndNumberSelection) {
  program.m_nModelCode = 0x20;
  script.Press("SEL");
  ASSERT_EQ(program.m_nPanelSubState, 5);
  script.Press("Down");
  EXPECT_EQ(Name().substr(0, 4), "MU01");
  script.Press("Up Up");
  EXPECT_EQ(Name().substr(0, 4), " C01");
  Goto(47);
  script.Press("Down");
  EXPECT_EQ(Name().substr(0, 4), " C1F");
  script.Press("Up");
  EXPECT_EQ(Name().substr(0, 4), " C01");
  script.Press("OK");
  EXPECT_EQ(program.m_nPanelSubState, 3);
  EXPECT_EQ(program.m_nCursorCell, 45);
}

// Once the cursor is among the fields, the arrows circle through 4, 18 and 36 and do not return to
// the name at 45. In an open mode field, Up from 6 wraps to 0. OK then replaces only the high
// nibble, so 0x11 becomes 0x01 and the time base survives.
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
  // The digit is set in the cell and in the kept cursor glyph alike, since the cursor stands on
  // this cell and the two must agree before Up is pressed.
  script.panel.m_lcdCells.Set(4, PanelGlyph::kDigit0 + 6);
  script.panel.m_nCursorGlyph = PanelGlyph::kDigit0 + 6;
  script.Press("Up");
  EXPECT_EQ(script.panel.m_lcdCells.Get(4), PanelGlyph::kDigit0);
  EXPECT_EQ(script.keypad.m_bBlockModeChanged, 1);
  script.Press("OK");
  EXPECT_EQ(Timer(1)[1], 0x01);
  EXPECT_EQ(script.keypad.m_bBlockModeChanged, 0);
}

// While simulating, SEL on the preset steps the cursor from 36 to 42 and opens no edit, so the
// sub-state stays at 3.
TEST_F(BlockScreenKeysTest, testSimulatingSelOnlyMovesTheCursor) {
  program.m_bSimulating = 1;
  Goto(36);
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, 3);
  EXPECT_EQ(program.m_nCursorCell, 42);
}

// In this mode the arrows change the block instead of moving the cursor. Up goes from T01 to T02,
// and two Downs pass T01 and wrap to T1F.
TEST_F(BlockScreenKeysTest, testAlternateModeStepsTheBlockNumber) {
  script.keypad.m_bAltKeyMode = 1;
  script.Press("Up");
  EXPECT_EQ(Name().substr(1), "T02");
  script.Press("Down Down");
  EXPECT_EQ(Name().substr(1), "T1F");
  EXPECT_EQ(program.m_nCursorCell, 45);
}

// DEL in the alternate key mode only asks; the record is reset when OK answers in sub-state 89.
// Byte 0 of a reset record is 0x80 plus the block number, for example 0x87 for timer 7. The mode
// falls back to 1 and the inputs to Low, except that a timer in mode 7 keeps its mode byte and
// bytes 4 and 5.
TEST_F(BlockScreenKeysTest, testResetQuestionResetsTheShownBlock) {
  struct Case {
    char letter;
    int number;
    std::uint8_t mode;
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
    // The 0x55 filling makes a byte the reset forgets show up in the comparison. Mode and bytes 4
    // and 5 get values of their own because the mode 7 case expects to find them again.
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

/// What a field's glyphs store, kind by kind: the screen of a block with a
/// stored mode, the cells the user made show, the record bytes OK writes.
TEST_F(BlockScreenKeysTest, testStoresByKindAndCells) {
  // Numbers are stored as BCD even where the screen shows hexadecimal: 3039 is 12345 and stores 1,
  // 0x23, 0x45, and slave FF is 255 and stores 2, 0x55. A signed field puts its minus in the high
  // nibble of byte 1, so ~01234 gives 0x10, 0x12, 0x34. The bytes need not be neighbours: the
  // counter preset 001234 goes to bytes 2, 3 and 8.
  struct Case {
    const char* what;
    BlockKind kind;
    int number;
    std::uint8_t byte1;    // the stored mode byte
    int cursor;
    int first;             // cell the shown text starts at
    const char* shown;     // '~' is the signed field's minus
    std::vector<std::pair<int, int>> bytes;  // record index -> value
  };
  const std::vector<Case> cases = {
      {"AS minus 01234", BlockKind::AS, 3, 0, 22, 20, "~01234", {{1, 0x10}, {2, 0x12}, {3, 0x34}}},
      {"AS operand form", BlockKind::AS, 3, 0, 38, 36, " DR05 ", {{4, 0x80}, {5, 0x05}, {6, 0}}},
      {"MD output M1F", BlockKind::MD, 2, 0, 29, 28, "M1F", {{10, 1}, {11, 0x1F}}},
      {"MU 3039 is 12345", BlockKind::MU, 1, 0x10, 38, 37, "3039", {{2, 1}, {3, 0x23}, {4, 0x45}}},
      {"MU register", BlockKind::MU, 1, 0x10, 39, 37, "DR0A", {{2, 0x80}, {3, 0x0A}, {4, 0}}},
      {"MU slave FF", BlockKind::MU, 1, 0x10, 23, 23, "FF", {{8, 2}, {9, 0x55}}},
      {"counter preset", BlockKind::C, 12, 0x10, 40, 37, "001234", {{2, 0x00}, {3, 0x12}, {8, 0x34}}},
      {"counter reset Low", BlockKind::C, 12, 0x10, 48, 48, "Low", {{6, 'L'}, {7, 'o'}}},
      {"counter mode 8 third", BlockKind::C, 4, 0x81, 55, 53, " T05  ", {{4, 0xB5}, {5, 0}, {7, 0}}},
      {"comparator point", BlockKind::G, 1, 0x10, 21, 21, "12.34", {{6, 0x12}, {4, 0x34}}},
      {"comparator input A01", BlockKind::G, 1, 0x10, 22, 21, " A01 ", {{6, 0xF3}, {4, 0x01}}},
      {"comparator limit AS02", BlockKind::G, 1, 0x10, 56, 53, "AS02 ", {{2, 0xA0}, {3, 4}, {8, 2}}},
      {"filter constant", BlockKind::F, 1, 0x21, 38, 37, "1234", {{2, 0x12}, {3, 0x34}, {4, 0}}},
      {"LG constant", BlockKind::LG, 1, 0, 40, 37, "12345", {{2, 1}, {3, 0x23}, {4, 0x45}}},
      {"LG operand", BlockKind::LG, 1, 0, 40, 37, " T05 ", {{2, 0x40}, {3, 0x05}, {4, 0}}},
      {"PI sampling time", BlockKind::PI, 1, 0, 55, 52, " 123.45", {{8, 1}, {9, 0x23}, {10, 0x45}}},
      {"clock date", BlockKind::R, 1, 0x30, 6, 5, "12-31", {{2, 0x12}, {3, 0x31}}},
      {"shift outputs", BlockKind::S, 1, 0x03, 37, 36, "M0A", {{2, 'M'}, {3, 0x0A}}},
      {"link points", BlockKind::L, 1, 0x11, 21, 20, "Q05", {{2, 'Q'}, {3, 0x05}}},
      {"HMI mode 2", BlockKind::H, 1, 0x10, 4, 4, "2", {{1, 0x20}}},
      {"register 05", BlockKind::DR, 5, 0, 40, 37, "~00123", {{1, 0x10}, {2, 0x01}, {3, 0x23}}},
  };
  for (const Case& c : cases) {
    // Supplies the two letters of the kind in the form that Show takes.
    const BlockKindInfo info = BlockKindOf(c.kind);
    std::span<std::uint8_t> r;
    switch (c.kind) {
      case BlockKind::AS: r = program.m_asParams.Record(c.number); break;
      case BlockKind::MD: r = program.m_mdParams.Record(c.number); break;
      case BlockKind::MU: r = program.m_muParams.Record(c.number); break;
      case BlockKind::C: r = program.m_counterParams.Record(c.number); break;
      case BlockKind::G: r = program.m_compareParams.Record(c.number); break;
      case BlockKind::F: r = program.m_filterParams.Record(c.number); break;
      case BlockKind::LG: r = program.m_lgParams.Record(c.number); break;
      case BlockKind::PI: r = program.m_pidParams.Record(c.number); break;
      case BlockKind::R: r = program.m_rtcParams.Record(c.number); break;
      case BlockKind::S: r = program.m_shiftParams.Record(c.number); break;
      case BlockKind::L: r = program.m_linkParams.Record(c.number); break;
      case BlockKind::DR: r = program.m_drParams.Record(c.number); break;
      default: r = program.m_hmiParams.Record(c.number); break;
    }
    // An empty span would make the indexed writes below run outside it, so the test stops here
    // instead.
    ASSERT_FALSE(r.empty()) << c.what;
    // Bytes unlike what the field stores, so that every case changes its record.
    for (const auto& [index, value] : c.bytes) r[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value ^ 0x5A);
    // Set after the changed bytes because some cases list byte 1 too, and the screen must be drawn
    // from the intended mode.
    r[1] = c.byte1;
    Show(info.first, info.second, c.number);
    Edit(c.cursor);
    // Counted after the edit has opened, so that the difference checked at the end belongs to OK
    // alone: one store, one notice.
    const int modified = script.modified;
    Type(c.first, c.shown);
    // Replaces each ~ with the minus glyph. This does not refresh the kept cursor glyph, so a case
    // must not put its cursor on the minus: the AS case has the minus in cell 20 and the cursor at
    // 22.
    for (int i = 0; c.shown[i] != '\0'; ++i) {
      if (c.shown[i] == '~') script.panel.m_lcdCells.Set(c.first + i, 138);
    }
    script.Press("OK");
    EXPECT_EQ(program.m_nPanelSubState, 3) << c.what;
    for (const auto& [index, value] : c.bytes) EXPECT_EQ(r[static_cast<std::size_t>(index)], value) << c.what << " byte " << index;
    EXPECT_EQ(script.modified, modified + 1) << c.what;
  }
}

TEST_F(BlockScreenKeysTest, testTheCounterIntervalKeepsItsThirdByteBesideTheRecords) {
  // The counter table keeps one byte per counter from byte 350: counter 4's at 353.
  auto& table = program.m_counterParams.bytes;
  // Counter n has its byte at 350 + n - 1, hence 353 for counter 4. The bytes on both sides get
  // marker values, which would reveal a store that is off by one.
  constexpr std::size_t kThird = 353;
  table[kThird - 1] = 0x33;
  table[kThird + 1] = 0x55;
  program.m_counterParams.Record(4)[1] = 0x81;
  Show(' ', 'C', 4);
  // The order matters: DR1A fills the third byte with 0x1A, and the plain constant after it must
  // set that byte back to 0. T11 fits into byte 8 alone as 0xE1.
  const struct {
    const char* typed;
    int byte8;
    int byte9;
    int third;
  } kIntervals[] = {
      {" T11 ", 0xE1, 0, 0},
      {"DR1A ", 0xA0, 3, 0x1A},  // a register reference: kind 3 in the record, its number in the third byte
      {"12.34", 0x12, 0x34, 0},
  };
  for (const auto& c : kIntervals) {
    SCOPED_TRACE(c.typed);
    Edit(22);
    Type(21, c.typed);
    script.Press("OK");
    EXPECT_EQ(program.m_counterParams.Record(4)[8], c.byte8);
    EXPECT_EQ(program.m_counterParams.Record(4)[9], c.byte9);
    EXPECT_EQ(table[kThird], c.third);
  }
  // The neighbours' bytes stay.
  EXPECT_EQ(table[kThird - 1], 0x33);
  EXPECT_EQ(table[kThird + 1], 0x55);
}

// In mode 7 the low nibble of byte 1 selects the input: 0x71 shows I01 and 0x72 shows I02. Only
// the last digit of the name is edited, and a 1 there selects the first input.
TEST_F(BlockScreenKeysTest, testTheHighSpeedCounterTakesOneOfTwoInputs) {
  auto r = program.m_counterParams.Record(3);
  r[1] = 0x71;
  Show(' ', 'C', 3);
  ASSERT_EQ(Cells(16, 3), "I01");
  Edit(18);
  Type(18, " ");
  script.Press("OK");
  EXPECT_EQ(r[1], 0x72);
  EXPECT_EQ(Cells(16, 3), "I02") << "any other glyph is the second input";
  Edit(18);
  Type(18, "1");
  script.Press("OK");
  EXPECT_EQ(r[1], 0x71);
}

TEST_F(BlockScreenKeysTest, testMoveBlocksStoreIntoTheirOwnTables) {
  program.m_nMenuItem = 1;  // MV and CV are coils of the LCD ladder
  // A copy, not a span, so that it keeps the old bytes if the store goes into the MV table. Both
  // tables are read at number 2, where a mix-up of the two kinds would show.
  const std::vector<std::uint8_t> mv(program.m_mvParams.Record(2).begin(), program.m_mvParams.Record(2).end());
  Show('C', 'V', 2);
  Edit(22);
  Type(20, " 00042");
  script.Press("OK");
  EXPECT_EQ(program.m_cvParams.Record(2)[2], 0);
  EXPECT_EQ(program.m_cvParams.Record(2)[3], 0);
  EXPECT_EQ(program.m_cvParams.Record(2)[4], 0x42);
  EXPECT_TRUE(std::equal(mv.begin(), mv.end(), program.m_mvParams.Record(2).begin()));
}

// The same screen row goes to different bytes depending on the mode: 01234 goes to bytes 20 to 22
// in mode 1, and 1234.5 to bytes 17 to 19 in mode 2. The point is not stored, so 1234.5 becomes
// 0x01, 0x23, 0x45.
TEST_F(BlockScreenKeysTest, testRampLineThreeInModeOneStoresTheDigitsShown) {
  auto r = program.m_arParams.Record(2);
  r[1] = 0x10;
  Show('A', 'R', 2);
  script.panel.m_lcdCells.Set(63, 297);  // its second page
  Edit(54);
  Type(52, " 01234");
  script.Press("OK");
  EXPECT_EQ(r[20], 0x00);
  EXPECT_EQ(r[21], 0x12);
  EXPECT_EQ(r[22], 0x34);
  // Mode 2's third line of page 2 has its point in cell 57.
  r[1] = 0x20;
  Edit(54);
  Type(52, " 1234.5");
  script.Press("OK");
  EXPECT_EQ(r[17], 0x01);
  EXPECT_EQ(r[18], 0x23);
  EXPECT_EQ(r[19], 0x45);
}

// OK takes a two-page block's value only within the range its keys keep the
// row in: past either end nothing is stored and the field stays open.
TEST_F(BlockScreenKeysTest, testTwoPageValuesOutsideTheKeysRangeAreRefused) {
  // The cases sit at the ends of the ranges: an offset of 10000 is stored and -10001 is refused,
  // and -32769 is one below the lowest signed 16-bit value. Glyph 296 or 297 in cell 63 selects
  // the first or second page.
  struct Case {
    const char* what;
    char first, letter;
    int page, cursor, cell;
    const char* typed;
    bool stored;
  };
  const Case cases[] = {
      {"ramp offset 10000", 'A', 'R', 297, 54, 52, " 10000", true},
      {"ramp offset -10001", 'A', 'R', 297, 54, 52, "-10001", false},
      {"ramp offset 12345", 'A', 'R', 297, 57, 52, " 12345", false},
      {"ramp rate 0, a new block's", 'A', 'R', 297, 22, 20, " 00000", true},
      {"ramp rate 10001", 'A', 'R', 297, 22, 20, " 10001", false},
      {"ramp level 20001", 'A', 'R', 296, 22, 20, " 20001", false},
      {"PID set value -32769", 'P', 'I', 296, 22, 20, "-32769", false},
  };
  program.m_arParams.Record(2)[1] = 0x10;  // mode 1
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.first, c.letter, 2);
    program.m_bTwoPageBlock = 1;  // as the screen's kind is chosen
    // Written after Show, so that drawing the screen cannot replace the page glyph the case asks
    // for.
    script.panel.m_lcdCells.Set(63, c.page);
    Edit(c.cursor);
    const auto table = c.first == 'A' ? program.m_arParams.Record(2) : program.m_pidParams.Record(2);
    // table looks into the live record, so the bytes from before OK have to be copied to be
    // compared.
    const std::vector<std::uint8_t> before(table.begin(), table.end());
    Type(c.cell, c.typed);
    script.Press("OK");
    // A stored case must change at least one byte to pass, so its value has to differ from what
    // the record already holds.
    const bool same = std::equal(before.begin(), before.end(), table.begin());
    EXPECT_EQ(program.m_nPanelSubState, c.stored ? 3 : 4);
    EXPECT_EQ(same, !c.stored);
  }
}

// OK takes the block number and the PWM stage from the cells, so bad ones can be typed over the
// screen. T20 is number 32, one past the last timer 1F. Unlike a value out of range, such a number
// closes the field and returns to sub-state 3, but without a store or a modified notice.
TEST_F(BlockScreenKeysTest, testNumbersOutsideTheTablesStoreNothing) {
  struct Case {
    const char* what;
    char first, letter;
    int cursor;
    int cell;
    const char* shown;
  };
  // A name of a number past the table, a PWM stage 9, a register 0.
  program.m_nModelCode = 0x04;
  const Case cases[] = {
      {"timer 20", ' ', 'T', 36, 46, "20"},
      {"PWM stage 9", ' ', 'P', 38, 11, "9"},
  };
  for (const Case& c : cases) {
    Show(c.first, c.letter, 1);
    // The mode goes into the record between the two Show calls, so that the second one draws the
    // screen of mode 1.
    if (c.letter == 'P') program.m_pwmParams.Record(1)[1] = 0x11;
    Show(c.first, c.letter, 1);
    Edit(c.cursor);
    Type(c.cell, c.shown);
    // The whole tables are copied, not one record, because a wrong number could write into some
    // other block's bytes.
    const std::vector<std::uint8_t> timers(program.m_timerParams.bytes.begin(), program.m_timerParams.bytes.end());
    const std::vector<std::uint8_t> pwm(program.m_pwmParams.bytes.begin(), program.m_pwmParams.bytes.end());
    const int modified = script.modified;
    script.Press("OK");
    EXPECT_EQ(program.m_nPanelSubState, 3) << c.what;
    EXPECT_TRUE(std::equal(timers.begin(), timers.end(), program.m_timerParams.bytes.begin())) << c.what;
    EXPECT_TRUE(std::equal(pwm.begin(), pwm.end(), program.m_pwmParams.bytes.begin())) << c.what;
    EXPECT_EQ(script.modified, modified) << c.what;
  }
  // The PWM stage within 1..8 stores into its own six bytes.
  Edit(38);
  Type(11, "2");
  Type(37, "02345");
  script.Press("OK");
  EXPECT_EQ(program.m_pwmParams.Record(1)[11], 0x00);
  EXPECT_EQ(program.m_pwmParams.Record(1)[12], 0x23);
  EXPECT_EQ(program.m_pwmParams.Record(1)[13], 0x45);
}

// With ten rows scrolled off, every cell of the block screen lies 10 * 16 = 160 further on, so the
// name starts at 204 instead of 44. Name reads a fixed row and cannot be used here.
TEST_F(BlockScreenKeysTest, testAScrolledLadderReadsEveryCellOnItsPage) {
  program.m_nMenuItem = 1;
  script.panel.m_bBlockScreenOpen = 0;
  script.panel.m_nMenuTopLine = 10;
  const int base = 160;
  Show(' ', 'T', 5);
  ASSERT_EQ(Cells(base + 45, 3), "T05");
  Goto(base + 45);
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, 3) << "no kind choice on the ladder's block screen";
  Goto(base + 36);
  script.Press("SEL");
  ASSERT_EQ(program.m_nPanelSubState, 4);
  Type(base + 36, "12.34");
  script.Press("OK");
  EXPECT_EQ(Timer(5)[2], 0x12);
  EXPECT_EQ(Timer(5)[3], 0x34);
}

// Each SEL replaces the whole field with the next form, starting from the form before it. A number
// is not carried round the ring: I03 becomes i03, then Low, then I01. Likewise, the Modbus field
// starts at 0100 and comes back from DR01 as 0001.
TEST_F(BlockScreenKeysTest, testSelSwitchesTheFieldForms) {
  struct Step {
    const char* what;
    char first, letter;
    int number;
    std::uint8_t byte1;
    int cursor;
    int cell;
    const char* shown;
    std::vector<std::string> forms;  // the cells from cell after each SEL
  };
  program.m_byModelCode = 0;
  const std::vector<Step> steps = {
      {"counter input", ' ', 'C', 1, 0x50, 17, 16, "I03", {"i03", "Low", "I01"}},
      {"PID output", 'P', 'I', 1, 0, 29, 28, "Nop", {"M01", "N01", "Nop"}},
      {"Modbus register", 'M', 'U', 1, 0x10, 37, 37, "0100", {"DR01", "0001"}},
      {"comparator constant", ' ', 'G', 1, 0x10, 22, 21, " F01 ", {"00.00", " V01 "}},
      {"AS signed source", 'A', 'S', 1, 0, 22, 20, "~01234", {"  V01 ", "  A01 "}},
  };
  for (const Step& s : steps) {
    std::span<std::uint8_t> r = s.letter == 'C' ? program.m_counterParams.Record(s.number)
                                : s.letter == 'G' ? program.m_compareParams.Record(s.number)
                                : s.letter == 'U' ? program.m_muParams.Record(s.number)
                                                   : program.m_hmiParams.Record(s.number);
    // The PI and AS steps need no mode byte. For them r is only the HMI record that the selection
    // above falls back to, and it must not be written.
    if (s.letter != 'I' && s.letter != 'S') r[1] = s.byte1;
    Show(s.first, s.letter, s.number);
    Edit(s.cursor);
    Type(s.cell, s.shown);
    for (int i = 0; s.shown[i] != '\0'; ++i) {
      if (s.shown[i] == '~') script.panel.m_lcdCells.Set(s.cell + i, 138);
    }
    for (const std::string& form : s.forms) {
      script.Press("SEL");
      EXPECT_EQ(Cells(s.cell, static_cast<int>(form.size())), form) << s.what;
    }
  }
}

// The zero constant takes the shape of the time base: 00.00 for 1, 000.0 for 2 and 0000 with a
// blank for 3. Changing the form also moves the cursor from 38 to the first cell, 36.
TEST_F(BlockScreenKeysTest, testTheTimersConstantFollowsItsTimeBase) {
  for (const auto& [base, constant] : {std::pair{1, "00.00"}, std::pair{2, "000.0"}, std::pair{3, "0000 "}}) {
    Timer(5)[1] = static_cast<std::uint8_t>(0x10 | base);
    Show(' ', 'T', 5);
    Edit(38);
    Type(36, " F01 ");
    script.Press("SEL");
    EXPECT_EQ(Cells(36, 5), constant) << base;
    EXPECT_EQ(program.m_nCursorCell, 36);
    script.Press("OK");
    EXPECT_EQ(Timer(5)[2], 0);
  }
  // The reset input: Low puts the cursor on its last cell.
  Timer(5)[1] = 0x21;
  Timer(5)[4] = 'i';
  Timer(5)[5] = 2;
  Show(' ', 'T', 5);
  Edit(49);
  script.Press("SEL");
  EXPECT_EQ(Cells(48, 3), "Low");
  EXPECT_EQ(program.m_nCursorCell, 50);
  script.Press("OK");
  EXPECT_EQ(Timer(5)[4], 'L');
  EXPECT_EQ(Timer(5)[5], 'o');
}

// This model has fifteen kinds, L and MU among them, so the sixteenth SEL shows C a second time.
// The star records the two-page flag at each step: it has to come on for PI and AR and go off
// again for the kind after each.
TEST_F(BlockScreenKeysTest, testSelKindRingByModelAndTheTwoPageFlag) {
  program.m_nModelCode = 0x20;
  script.Press("SEL");
  std::string kinds;
  for (int i = 0; i < 16; ++i) {
    script.Press("SEL");
    kinds += Name().substr(0, 2) + (program.m_bTwoPageBlock != 0 ? "*" : "") + ",";
  }
  EXPECT_EQ(kinds, " C, R, G, H, L, S, F,AS,MD,PI*,MX,AR*,MU,LG, T, C,");
  script.Press("OK");
  EXPECT_EQ(program.m_nPanelSubState, 3);
  EXPECT_EQ(program.m_nCursorCell, 45);
}

// Here the name starts at cell 12 and the ring is shorter, ten kinds without H, L, S, F and LG. MX
// also counts as a two-page block on this screen. Opening the choice copies the page, which the T
// in cell 13 of the copy confirms.
TEST_F(BlockScreenKeysTest, testSelOnTheParameterScreen) {
  script.OpenItem(3);
  ASSERT_EQ(program.m_nMenuItem, 3);
  Goto(13);
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, 5);
  EXPECT_EQ(script.panel.m_lcdPageCopy[13], CharToGlyph('T'));
  std::string kinds;
  for (int i = 0; i < 10; ++i) {
    script.Press("SEL");
    kinds += Cells(12, 2) + (program.m_bTwoPageBlock != 0 ? "*" : "") + ",";
  }
  EXPECT_EQ(kinds, " C, R, G,AS,MD,PI*,MX*,AR*,MU, T,");
  EXPECT_EQ(program.m_nCursorCell, 13);
  // A value field: SEL starts the edit, then switches its source.
  Goto(38);
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, 4);
  Type(36, "AR01 ");
  script.Press("SEL");
  EXPECT_EQ(Cells(36, 5), "00.00") << "timer 1 counts hundredths";
  EXPECT_EQ(program.m_nCursorCell, 36);
}

}  // namespace qm::tests
