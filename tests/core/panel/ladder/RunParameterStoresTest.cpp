/*
 * Checks which record bytes OK writes for the field under the cursor, block kind by block kind.
 * Each test prepares the mode in the record, renders the block with Show, types the text to be
 * stored, presses OK and compares the bytes. The mode has to be set before Show, because it
 * decides which fields the screen draws. Show leaves the panel in sub-state 4, the one in which OK
 * stores; afterwards the panel is back in 3.
 */
#include "../LcdText.h"

#include <core/model/CLADProgram.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/ladder/RunParameterKeys.h>
#include <core/panel/CharToGlyph.h>
#include <support/PanelScript.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace qm::tests {

namespace {

constexpr int kRunParameterStoresMinus = 138;

/// OK on the PARAMETER item of a stopped program.
class RunParameterStoresTest : public ::testing::Test {
protected:
  RunParameterStoresTest() { script.OpenItem(3); }
  LcdBuffer& Lcd() { return script.panel.m_lcdCells; }
  /// A block's screen with the cursor on cell, editing (sub-state 4).
  void Show(char first, char letter, int number, int cell, int page = 1) {
    // Without a page digit in cell 63 the first render gives page 1, and the second call turns to
    // page 2.
    Lcd().Set(63, PanelGlyph::kBlank);
    script.panel.RenderRunParameterScreen(program, first, letter, number);
    if (page == 2) script.panel.RenderRunParameterScreen(program, first, letter, number);
    program.m_nPanelSubState = 4;
    program.m_nCursorCell = cell;
    script.panel.m_nCursorGlyph = Lcd().Get(cell);
  }
  /// The name cells of a block no screen of the item draws.
  void Name(std::string_view name) { Type(12, name); }
  void Type(int cell, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) Lcd().Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
    // Keeps the cursor glyph in step with the typed text, so that OK sees the new character under
    // the cursor.
    script.panel.m_nCursorGlyph = Lcd().Get(program.m_nCursorCell);
  }
  // Returns ints so that the result compares directly with the int lists in the tests.
  static std::vector<int> Bytes(std::span<const std::uint8_t> record, std::size_t first, std::size_t count) {
    return {record.begin() + static_cast<std::ptrdiff_t>(first), record.begin() + static_cast<std::ptrdiff_t>(first + count)};
  }
  static void Set(std::span<std::uint8_t> record, std::size_t first, std::initializer_list<std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) record[first++] = b;
  }

  CLADProgram program{ShippedCatalogueDir()};
  PanelScript script{program};
};

}  // namespace

TEST_F(RunParameterStoresTest, testTimerPresetAndTimeBase) {
  auto t1 = program.m_timerParams.Record(1);
  struct Case {
    const char* shown;  // cells 36..43
    int cursor;
    std::vector<int> bytes;  // bytes 1, 2, 3, 6
  };
  // On a digit, OK stores the preset without its point and leaves the time base at 1, even when
  // 123.4 is shown. On the unit in cell 41 it stores only the time base, 1 to 4, and the preset
  // stays zero. T0C becomes 0xBC and T12 becomes 0xE2, so timers from 10 hex upwards use another
  // leading digit; DR05 puts its number in byte 6.
  const Case cases[] = {
      {"12.34Sec", 36, {0x11, 0x12, 0x34, 0}},
      {"123.4Sec", 38, {0x11, 0x12, 0x34, 0}},
      {"1234 Min", 37, {0x11, 0x12, 0x34, 0}},  // four digits with a blank cell 40 are a constant
      {"DR05 Sec", 39, {0x11, 0xA0, 0x03, 0x05}},
      {" T0C Sec", 39, {0x11, 0xBC, 0x00, 0x00}},
      {" T12 Sec", 39, {0x11, 0xE2, 0x00, 0x00}},
      {"1234 Sec", 41, {0x13, 0x00, 0x00, 0}},
      {"123.4Sec", 41, {0x12, 0x00, 0x00, 0}},
      {"12.34Sec", 41, {0x11, 0x00, 0x00, 0}},
      {"1234 Min", 41, {0x14, 0x00, 0x00, 0}},
  };
  for (const Case& c : cases) {
    // Each case starts from a cleared record, so the zeros it expects prove that a byte was not
    // written.
    Set(t1, 1, {0x11, 0, 0, 0, 0, 0});
    Show(' ', 'T', 1, c.cursor);
    Type(36, c.shown);
    script.Press("OK");
    EXPECT_EQ((std::vector<int>{t1[1], t1[2], t1[3], t1[6]}), c.bytes) << c.shown << " at " << c.cursor;
    EXPECT_EQ(program.m_nPanelSubState, 3);
  }
}

TEST_F(RunParameterStoresTest, testThePulsePairsSecondPresetGoesToTheNextTimer) {
  Set(program.m_timerParams.Record(4), 1, {0x71, 0x10, 0x00});
  // The low digit 2 gives the second preset one decimal, so 0x01 0x00 is drawn as 010.0.
  Set(program.m_timerParams.Record(5), 1, {0x12, 0x01, 0x00});
  Show(' ', 'T', 4, 54);
  ASSERT_EQ(LcdLines(Lcd())[3], " T =010.0       ");
  Type(52, "020.5");
  const int modified = script.modified;
  // The cursor in cell 54 lies on the second preset line, so 020.5 goes to timer 5 as 0x02 0x05
  // and timer 4 keeps its own preset.
  script.Press("OK");
  EXPECT_EQ(Bytes(program.m_timerParams.Record(5), 2, 2), (std::vector<int>{0x02, 0x05}));
  EXPECT_EQ(Bytes(program.m_timerParams.Record(4), 2, 2), (std::vector<int>{0x10, 0x00}));
  EXPECT_EQ(LcdChar(Lcd().Get(54)), '0') << "no digit stepped";
  EXPECT_EQ(script.modified, modified + 1);
}

TEST_F(RunParameterStoresTest, testTheWalkAfterATimerConfirmIsBounded) {
  // Time base 3 shows 1234 Sec with a blank in cell 40, so the walk to the left has to pass that
  // blank to reach the 4 in cell 39.
  Set(program.m_timerParams.Record(1), 1, {0x13, 0x12, 0x34});
  Show(' ', 'T', 1, 41);
  script.Press("OK");
  EXPECT_EQ(program.m_nCursorCell, 39) << "from the unit label onto the last digit";
  // A line with no digit in reach keeps the cursor.
  Show(' ', 'T', 1, 20);
  script.Press("OK");
  EXPECT_EQ(program.m_nCursorCell, 20);
  EXPECT_EQ(program.m_nPanelSubState, 3);
}

TEST_F(RunParameterStoresTest, testCounterComparatorAndClock) {
  auto c1 = program.m_counterParams.Record(1);
  Set(c1, 1, {0x70});
  Show(' ', 'C', 1, 22);
  Type(20, "12.34");
  // The whole record is compared, so a store into another field would show up as well.
  const std::vector<int> before = Bytes(c1, 0, 10);
  script.Press("OK");
  EXPECT_EQ(Bytes(c1, 0, 10), before) << "mode 7 keeps cells 20..24 to itself";
  // In mode 8 the same cells are a field of their own and go to bytes 8 and 9 without the point.
  Set(c1, 1, {0x80});
  Show(' ', 'C', 1, 22);
  Type(20, "12.34");
  Type(36, "001234");
  script.Press("OK");
  EXPECT_EQ(Bytes(c1, 8, 2), (std::vector<int>{0x12, 0x34}));
  Show(' ', 'C', 1, 38);
  // Six digits make three bytes, and these are not adjacent: 00 and 12 go to bytes 2 and 3, 34 to
  // byte 6.
  Type(36, "001234");
  script.Press("OK");
  EXPECT_EQ((std::vector<int>{c1[2], c1[3], c1[6]}), (std::vector<int>{0x00, 0x12, 0x34}));

  auto g1 = program.m_compareParams.Record(1);
  Set(g1, 1, {0x10});
  Show(' ', 'G', 1, 21);
  Type(20, "05.50");
  script.Press("OK");
  // The digits before and after the point are stored apart, 05 in byte 6 and 50 in byte 4.
  EXPECT_EQ((std::vector<int>{g1[6], g1[4]}), (std::vector<int>{0x05, 0x50}));
  Show(' ', 'G', 1, 55);
  Type(52, "DR07");
  script.Press("OK");
  // DR has the same mark 0xA0 0x03 as in a timer, but the number goes to byte 8 here, not byte 6.
  EXPECT_EQ((std::vector<int>{g1[2], g1[3], g1[8]}), (std::vector<int>{0xA0, 0x03, 0x07}));

  auto r1 = program.m_rtcParams.Record(1);
  Set(r1, 1, {0x30});
  Show(' ', 'R', 1, 59);
  Type(52, "26.12.31");
  script.Press("OK");
  EXPECT_EQ((std::vector<int>{r1[3], r1[6], r1[7]}), (std::vector<int>{0x26, 0x12, 0x31}));
}

TEST_F(RunParameterStoresTest, testSignedValuesOfTheValueBlocks) {
  Show('M', 'D', 1, 23);
  Lcd().Set(20, kRunParameterStoresMinus);
  Type(21, "01234");
  script.Press("OK");
  // The sign is the high digit of the first byte and the leading 0 the low one, which makes 0x10;
  // 1234 fills the other two.
  EXPECT_EQ(Bytes(program.m_mdParams.Record(1), 1, 3), (std::vector<int>{0x10, 0x12, 0x34}));
  Show('A', 'S', 2, 40);
  Type(36, " DR05 ");
  script.Press("OK");
  // In a reference, 0x80 takes the place of the sign and the register number follows it.
  EXPECT_EQ(Bytes(program.m_asParams.Record(2), 4, 3), (std::vector<int>{0x80, 0x05, 0x00}));
  // PI line 3 and line 2 of page 2 have a point inside the field.
  Show('P', 'I', 1, 58);
  Type(52, " 123.45");
  script.Press("OK");
  // The point is not stored: 123.45 and, on page 2, 1234.5 both give the digits 12345.
  EXPECT_EQ(Bytes(program.m_pidParams.Record(1), 8, 3), (std::vector<int>{0x01, 0x23, 0x45}));
  Show('P', 'I', 1, 42, 2);
  Type(36, " 1234.5");
  script.Press("OK");
  EXPECT_EQ(Bytes(program.m_pidParams.Record(1), 14, 3), (std::vector<int>{0x01, 0x23, 0x45}));
  // The ramp's second page follows its mode.
  auto ar = program.m_arParams.Record(1);
  Set(ar, 1, {0x10});
  Show('A', 'R', 1, 40, 2);
  Type(36, " 05.25");
  script.Press("OK");
  EXPECT_EQ(Bytes(ar, 17, 3), (std::vector<int>{0x00, 0x05, 0x25}));
  Set(ar, 1, {0x20});
  Show('A', 'R', 1, 58, 2);
  Type(52, " 1234.5");
  script.Press("OK");
  EXPECT_EQ(Bytes(ar, 17, 3), (std::vector<int>{0x01, 0x23, 0x45}));
}

TEST_F(RunParameterStoresTest, testCvGoesToTheCvTableAndMuToItsRecord) {
  Show('M', 'X', 1, 23);
  // The name cells alone decide where OK stores, so a screen drawn for MX serves here for CV02 and
  // below for MV02.
  Name("CV02");
  Type(20, " 00042");
  const std::vector<int> mv = Bytes(program.m_mvParams.Record(2), 0, 20);
  script.Press("OK");
  EXPECT_EQ(Bytes(program.m_cvParams.Record(2), 2, 3), (std::vector<int>{0x00, 0x00, 0x42}));
  EXPECT_EQ(Bytes(program.m_mvParams.Record(2), 0, 20), mv);
  Show('M', 'X', 1, 31);
  Name("MV02");
  Type(31, "3");
  script.Press("OK");
  EXPECT_EQ(program.m_mvParams.Record(2)[1] & 0x0F, 3);

  auto mu = program.m_muParams.Record(1);
  Show('M', 'U', 1, 39);
  // The screen shows hexadecimal while the record holds decimal digits: 3039 is 12345, stored as
  // 0x01 0x23 0x45, and 7F below is 127, stored as 0x01 0x27.
  Type(36, "3039");
  script.Press("OK");
  EXPECT_EQ(Bytes(mu, 2, 3), (std::vector<int>{0x01, 0x23, 0x45}));
  Show('M', 'U', 1, 21);
  Type(20, "7F");
  script.Press("OK");
  EXPECT_EQ(Bytes(mu, 8, 2), (std::vector<int>{0x01, 0x27}));
}

TEST_F(RunParameterStoresTest, testOnlyAnEditStores) {
  Show(' ', 'T', 1, 36);
  Type(36, "55.55");
  // In sub-state 3 the typed 55.55 is only on the screen; OK must neither store it nor count a
  // change.
  program.m_nPanelSubState = 3;
  const int modified = script.modified;
  script.Press("OK");
  EXPECT_EQ(program.m_timerParams.Record(1)[2], 0);
  EXPECT_EQ(script.modified, modified);
  // OK ends the block choice with the cursor on the name.
  program.m_nPanelSubState = 5;
  program.m_nCursorCell = 13;
  script.Press("OK");
  EXPECT_EQ(program.m_nPanelSubState, 3);
}

}  // namespace qm::tests
