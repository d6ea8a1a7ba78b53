// Up and Down on the FBD panel's settings items, stopped and running: the
// yes/no confirmations, the language list, the password digits, the system
// settings' pages, the analog channel pairs and the clock's two pages.

#include "../LcdText.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/CharToGlyph.h>

#include <support/FbdPanelScript.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qm::tests {
namespace {

constexpr int kFbdPanelSettingsKeysMarker = PanelGlyph::kPointer;
constexpr int kBlank = PanelGlyph::kBlank;
constexpr int kSettingsEdit = 10;

class FbdPanelSettingsKeysTest : public ::testing::Test {
protected:
  /// The item opened from its menu line with OK, as the user does.
  void Open(int item) {
    // Menu item n stands on line n - 1, so item 3 opens from cell 32. The item number is 0 while
    // the menu itself shows, and OK replaces it with the item's own.
    s.State(2, 0, 0, 16 * (item - 1));
    s.Press("OK");
    ASSERT_EQ(s.p().m_nMenuItem, item);
  }
  /// Keys pressed; the repaints they asked for.
  int Repaints(const char* keys) {
    const int before = s.repaints;
    s.Press(keys);
    return s.repaints - before;
  }
  int& Digit(int cell) { return s.p().m_anPanelDigits[static_cast<std::size_t>(cell)]; }
  // The run flag also renumbers the menu: the password is item 11 stopped and 7 running, the clock
  // 9 and 6, the language list 12 and 8. Set it before State or Open, or the number names another
  // item.
  void Running(bool running) { s.p().m_bShowRunValues = running ? 1 : 0; }
  void AnalogInputs(int count) {
    auto model = std::make_unique<CModelType>();
    model->m_nAnalogInputs = count;
    s.p().SetModelType(std::move(model));
  }
  // Tells the clock's two pages apart by one drawn glyph, so a page must have been rendered before
  // this is asked.
  bool OnClockPage() { return s.lcd().Get(kFbdClockMarkCell) == CharToGlyph('V'); }

  FbdPanelScript s;
};

TEST_F(FbdPanelSettingsKeysTest, testConfirmationsMoveTheMarkerWithoutWrap) {
  struct Case {
    bool running;
    int item;
  };
  // Run/stop, clear program, the two card copies, initial setting, output
  // record, format card; running: run/stop and the output record.
  const Case cases[] = {{false, 3}, {false, 5}, {false, 6}, {false, 7}, {false, 13}, {false, 14},
                        {false, 15}, {true, 3},  {true, 9}};
  for (const Case& c : cases) {
    Running(c.running);
    // The x fills the marker's cell, so the blank found there after Down must have been written by
    // the key.
    s.Type(32, "xYES");
    s.State(2, c.item, 0, 32);
    s.panel.m_nGlyphUnderCursor = kFbdPanelSettingsKeysMarker;
    EXPECT_EQ(Repaints("Down"), 1);
    EXPECT_EQ(s.p().m_nCursorCell, 48) << c.item;
    EXPECT_EQ(s.lcd().Get(32), kBlank) << "the marker's old cell is cleared";
    s.Press("Down");
    EXPECT_EQ(s.p().m_nCursorCell, 48) << c.item << ": no wrap";
    s.Press("Up Up");
    EXPECT_EQ(s.p().m_nCursorCell, 32) << c.item;
    EXPECT_EQ(s.panel.m_nGlyphUnderCursor, kFbdPanelSettingsKeysMarker) << c.item;
  }

  // The previous generation's write item opens no screen: the keys only repaint.
  Running(false);
  s.p().m_nGeneration = 1;
  s.State(2, 6, 0, 32);
  EXPECT_EQ(Repaints("Down"), 1);
  EXPECT_EQ(s.p().m_nCursorCell, 32);

  // Opened from the menu as the user does.
  s.p().m_nGeneration = 0;
  Open(3);
  s.Press("Down");
  EXPECT_EQ(s.p().m_nCursorCell, 48);
}

TEST_F(FbdPanelSettingsKeysTest, testLanguageListsStopAtTheirLastRow) {
  struct Case {
    bool running;
    int item;
    int lastRow;
  };
  for (const Case c : {Case{false, 12, 9}, Case{true, 8, 6}}) {
    Running(c.running);
    Open(c.item);
    ASSERT_EQ(s.p().m_nCursorCell, 0);
    for (int press = 1; press <= 11; ++press) {
      s.Press("Down");
      const int row = std::min(press, c.lastRow);
      EXPECT_EQ(s.p().m_nCursorCell, 16 * row) << c.item << " press " << press;
      EXPECT_EQ(s.panel.m_nListTopLine, std::max(0, row - 3)) << "the window follows the pointer";
    }
    s.Press("Up*4");
    EXPECT_EQ(s.p().m_nCursorCell, 16 * (c.lastRow - 4));
    EXPECT_EQ(s.panel.m_nListTopLine, c.lastRow - 4) << "the window moves when the pointer leaves it";
    s.Press("Up*12");
    EXPECT_EQ(s.p().m_nCursorCell, 0);
    EXPECT_EQ(s.panel.m_nListTopLine, 0);
  }
}

TEST_F(FbdPanelSettingsKeysTest, testPasswordDigitsRunRoundZeroToF) {
  Open(11);
  ASSERT_EQ(s.p().m_nCursorCell, 39);
  // At 15 a step up would wrap to 0, so an unchanged 15 shows that the key was ignored before SEL.
  Digit(7) = 15;
  s.Press("Up");
  EXPECT_EQ(Digit(7), 15) << "not edited: nothing changes";

  s.Press("SEL");
  ASSERT_EQ(s.p().m_nPanelSubState, kSettingsEdit);
  Digit(7) = 15;
  s.Press("Up");
  EXPECT_EQ(Digit(7), 0);
  EXPECT_EQ(s.lcd().Get(39), PanelGlyph::kDigit0);
  s.Press("Down");
  EXPECT_EQ(Digit(7), 15);
  EXPECT_EQ(s.lcd().Get(39), CharToGlyph('F'));
  EXPECT_EQ(s.panel.m_nGlyphUnderCursor, CharToGlyph('F'));

  // The prompt that ESC opens on the main screen: Down steps downwards too.
  s.p().m_bPanelEditing = 1;
  Digit(7) = 0;
  s.Press("Down");
  EXPECT_EQ(Digit(7), 15);

  // Running, the password is item 7.
  s.p().m_bPanelEditing = 0;
  Running(true);
  s.State(2, 7, kSettingsEdit, 36);
  Digit(4) = 0;
  s.Press("Down");
  EXPECT_EQ(Digit(4), 15);
}

TEST_F(FbdPanelSettingsKeysTest, testSystemSettingsMoveOverThreePages) {
  Open(8);
  ASSERT_EQ(s.p().m_nCursorCell, 14);
  struct Case {
    int page, from;
    const char* key;
    int toPage, to;
  };
  const Case cases[] = {
      {1, 13, "Down", 1, 30}, {1, 30, "Up", 1, 14},   {1, 14, "Up", 1, 13},   {1, 62, "Down", 2, 14},
      {2, 14, "Up", 1, 14},   {2, 46, "Down", 2, 62}, {2, 62, "Down", 3, 14}, {3, 30, "Down", 3, 46},
      {3, 46, "Down", 3, 46}, {3, 14, "Up", 2, 14},
  };
  for (const Case& c : cases) {
    s.panel.m_nSystemPage = c.page;
    s.p().m_nCursorCell = c.from;
    s.Press(c.key);
    EXPECT_EQ(s.panel.m_nSystemPage, c.toPage) << c.page << "/" << c.from << " " << c.key;
    EXPECT_EQ(s.p().m_nCursorCell, c.to) << c.page << "/" << c.from << " " << c.key;
  }
  // The page drawn is the page now shown: page 2's last row is the key inputs.
  s.panel.m_nSystemPage = 2;
  s.panel.RenderSystemSettingScreen(s.p());
  const std::string pageTwo = s.Line(3);
  s.panel.m_nSystemPage = 1;
  s.p().m_nCursorCell = 62;
  s.Press("Down");
  EXPECT_EQ(s.Line(3), pageTwo);
}

TEST_F(FbdPanelSettingsKeysTest, testSystemSettingsStepTheirValuesEvenWithSelHeld) {
  Open(8);
  s.Press("SEL");
  ASSERT_EQ(s.p().m_nPanelSubState, kSettingsEdit);
  struct Case {
    int page, cell, value;
    const char* key;
    int expected;
  };
  // The ranges differ by cell: page 1's cell 30 runs from 1 to 3 and skips 0, page 3's cell 13
  // wraps to 2 and its cell 46 to 8, and its cell 62 does not step. The pages share one digit
  // array, so page 3's cell 14 is stepped while cell 13 still holds the 2 from the case before.
  const Case cases[] = {
      {1, 13, 9, "Up", 0},  {1, 14, 0, "Down", 9}, {1, 30, 1, "Down", 3}, {1, 30, 3, "Up", 1},
      {1, 46, 1, "Up", 0},  {2, 14, 3, "Up", 0},   {2, 62, 0, "Down", 1}, {3, 13, 0, "Down", 2},
      {3, 14, 5, "Up", 0},  {3, 46, 8, "Up", 0},   {3, 46, 0, "Down", 8}, {3, 62, 4, "Up", 4},
  };
  const int station = s.p().m_nStationNo;
  s.p().m_nFbdPanelWord = 1;  // SEL held: the system settings take the keys all the same
  for (const Case& c : cases) {
    s.panel.m_nSystemPage = c.page;
    s.p().m_nCursorCell = c.cell;
    Digit(c.cell) = c.value;
    EXPECT_EQ(Repaints(c.key), 1);
    EXPECT_EQ(Digit(c.cell), c.expected) << c.page << "/" << c.cell << " " << c.key;
  }
  s.panel.m_nSystemPage = 1;
  s.p().m_nCursorCell = 30;
  Digit(30) = 2;
  s.Press("Up");
  EXPECT_EQ(s.lcd().Get(30), s.panel.m_nGlyphUnderCursor) << "the value drawn and saved under the cursor";
  EXPECT_EQ(s.p().m_nStationNo, station) << "only OK stores the digits";
}

TEST_F(FbdPanelSettingsKeysTest, testAnalogOffsetStaysWithinFiftyAndGainWithinDigits) {
  Open(10);
  s.Press("SEL");
  ASSERT_EQ(s.p().m_nPanelSubState, kSettingsEdit);
  struct Case {
    int cell;
    int tens, units;  ///< the offset's digits (cells 28/29 or 60/61)
    const char* key;
    int expected;     ///< the digit under the cursor afterwards
  };
  // The offset may not pass 50, so one digit's range depends on the other: 43 with tens up would
  // be 53 and becomes 03, 03 with tens down becomes 43, and 00 goes down to 50. With tens at 5 the
  // units stay 0 both ways.
  const Case cases[] = {
      {28, 5, 0, "Up", 0},   {28, 4, 3, "Up", 0},   {28, 0, 0, "Down", 5}, {28, 0, 3, "Down", 4},
      {60, 2, 0, "Up", 3},   {29, 5, 0, "Up", 0},   {61, 5, 0, "Down", 0}, {29, 4, 9, "Up", 0},
      {29, 4, 0, "Down", 9},
  };
  for (const Case& c : cases) {
    // Cells 28 and 60 both leave 28 when divided by 32 and hold tens; 29 and 61 hold units, so
    // their tens lie one cell to the left.
    const int tensCell = c.cell % 32 == 28 ? c.cell : c.cell - 1;
    Digit(tensCell) = c.tens;
    Digit(tensCell + 1) = c.units;
    s.p().m_nCursorCell = c.cell;
    s.Press(c.key);
    EXPECT_EQ(Digit(c.cell), c.expected) << c.cell << " " << c.tens << c.units << " " << c.key;
  }
  s.p().m_nCursorCell = 45;
  Digit(45) = 9;
  s.Press("Up");
  EXPECT_EQ(Digit(45), 0);
  s.Press("Down");
  EXPECT_EQ(Digit(45), 9);
  s.p().m_nCursorCell = 59;
  Digit(59) = 1;
  s.Press("Up");
  EXPECT_EQ(Digit(59), 0) << "the sign toggles";
  EXPECT_EQ(s.lcd().Get(45), PanelGlyph::kDigit0 + 9) << "the screen shows the digits under edit";
}

TEST_F(FbdPanelSettingsKeysTest, testAnalogPairsRunRoundUnlessTheModelHasTwoInputs) {
  AnalogInputs(8);
  Open(10);
  ASSERT_EQ(s.p().m_nCursorCell, 11);
  const std::string pairOne = s.Line(0);
  struct Case {
    int pair, from;
    const char* key;
    int toPair, to;
  };
  // Down from the last row enters the next pair on its first row, and Up from the first row enters
  // the previous pair there too. Crossing between pairs 3 and 0 lands on column 12, the other pair
  // changes here on column 11.
  const Case cases[] = {
      {0, 11, "Down", 0, 27}, {0, 59, "Down", 1, 11}, {2, 60, "Down", 3, 11}, {3, 60, "Down", 0, 12},
      {0, 12, "Up", 3, 12},   {2, 13, "Up", 1, 11},   {1, 43, "Up", 1, 27},
  };
  for (const Case& c : cases) {
    // Three flags code four pairs: none set is pair 0, and pair 2 is {0, 1, 0}.
    s.p().m_anAnalogPair = {c.pair == 1, c.pair == 2, c.pair == 3};
    s.p().m_nCursorCell = c.from;
    s.Press(c.key);
    const std::array<int, 3> flags = {c.toPair == 1, c.toPair == 2, c.toPair == 3};
    EXPECT_EQ(s.p().m_anAnalogPair, flags) << c.pair << "/" << c.from << " " << c.key;
    EXPECT_EQ(s.p().m_nCursorCell, c.to) << c.pair << "/" << c.from << " " << c.key;
  }
  EXPECT_NE(s.Line(0), pairOne) << "another pair draws other channels";

  // Two inputs fill one pair, so neither key may set a flag or move the cursor, although Down from
  // 59 and Up from 12 changed pairs above.
  AnalogInputs(2);
  s.p().m_anAnalogPair = {0, 0, 0};
  s.p().m_nCursorCell = 59;
  s.Press("Down");
  EXPECT_EQ(s.p().m_anAnalogPair, (std::array<int, 3>{0, 0, 0})) << "a 2-input model keeps pair 1-2";
  EXPECT_EQ(s.p().m_nCursorCell, 59);
  s.p().m_nCursorCell = 12;
  s.Press("Up");
  EXPECT_EQ(s.p().m_anAnalogPair, (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(s.p().m_nCursorCell, 12);
  EXPECT_EQ(s.Line(0), pairOne);
}

TEST_F(FbdPanelSettingsKeysTest, testClockKeysTurnPagesOrStepTheFieldOfThePageShown) {
  for (const bool running : {false, true}) {
    Running(running);
    s.p().m_nPanelSubState = 0;
    Open(running ? 6 : 9);
    ASSERT_TRUE(OnClockPage());
    const int cursor = s.p().m_nCursorCell;
    s.Press("Up");
    EXPECT_FALSE(OnClockPage()) << "the daylight-saving page";
    s.Press("Down");
    EXPECT_TRUE(OnClockPage());
    EXPECT_EQ(s.p().m_nCursorCell, cursor) << "the cursor stays";
  }

  // Editing the clock page: the month runs round, the day after 28 February 2023 is the 1st.
  Running(false);
  s.State(2, 9, kSettingsEdit, 24);
  // Rendering selects the page: the keys step the page that was drawn last, and the test sets no
  // separate page field.
  s.panel.RenderRtcScreen(s.p());
  auto& e = s.p().m_anPanelEditValues;
  // Digits 20 and 21 are the year's last two, 23 for 2023. That is no leap year, so day 28 of
  // February goes to 1.
  Digit(20) = 2;
  Digit(21) = 3;
  e = {0, 10, 30, 12, 15, 0};
  s.Press("Up");
  EXPECT_EQ(e[3], 1);
  EXPECT_TRUE(OnClockPage()) << "an edit keeps its page";
  e[3] = 2;
  e[4] = 28;
  s.p().m_nCursorCell = 27;
  s.Press("Up");
  EXPECT_EQ(e[4], 1);
  EXPECT_EQ(e[0], 3) << "1 February 2023 is a Wednesday";
  EXPECT_EQ(s.lcd().Get(27), PanelGlyph::kDigit0 + 1);

  // Editing the daylight-saving page: the summer month from 1 down to 12.
  s.panel.RenderLabelFormScreen(s.p());
  Digit(16) = 3;
  // The month is held as tens and units in cells 41 and 42, so going down from 01 to 12 has to
  // change both.
  Digit(41) = 0;
  Digit(42) = 1;
  s.p().m_nCursorCell = 42;
  s.Press("Down");
  EXPECT_EQ(10 * Digit(41) + Digit(42), 12);
  EXPECT_FALSE(OnClockPage());
}

TEST_F(FbdPanelSettingsKeysTest, testSelHeldStopsTheValueItemsWithoutRepaint) {
  struct Case {
    bool running;
    int item;
  };
  // Stopped items 4 and 8 are not in this list because they act on the keys while SEL is held: the
  // register list turns pages and the system settings step their values.
  const Case cases[] = {{false, 3}, {false, 5}, {false, 6}, {false, 7}, {false, 9}, {false, 10}, {false, 11},
                        {false, 12}, {true, 3}, {true, 6}, {true, 7}, {true, 8}, {true, 9}, {true, 10}};
  for (const Case& c : cases) {
    Running(c.running);
    s.State(2, c.item, kSettingsEdit, 32);
    s.p().m_nFbdPanelWord = 1;
    Digit(32) = 3;
    const LcdBuffer before = s.lcd();
    EXPECT_EQ(Repaints("Down Up"), 0) << c.running << " " << c.item;
    EXPECT_EQ(s.p().m_nCursorCell, 32);
    EXPECT_EQ(Digit(32), 3);
    EXPECT_EQ(s.Line(2), LcdLines(before)[2]);
  }
  // The initial setting and the card and record confirmations take the keys.
  Running(false);
  // SEL still counts as held from the loop above, so a cursor that moves here shows that these
  // items ignore it.
  for (const int item : {13, 14, 15}) {
    s.State(2, item, 0, 32);
    EXPECT_EQ(Repaints("Down"), 1);
    EXPECT_EQ(s.p().m_nCursorCell, 48) << item;
  }
}

TEST_F(FbdPanelSettingsKeysTest, testRunningNetworkStatusAndQuickClockKeepTheirScreens) {
  Running(true);
  s.State(2, 10, 0, 21);
  s.Type(16, "NET IO STATUS");
  const std::string line = s.Line(1);
  EXPECT_EQ(Repaints("Down Up"), 2);
  EXPECT_EQ(s.p().m_nCursorCell, 21);
  EXPECT_EQ(s.Line(1), line);

  // The clock page OK opens from the main screen with SEL held is the menu's
  // clock item: its keys turn the clock's pages, not the system settings' rows.
  Running(false);
  s.State(1, 0, -1, 0);
  s.p().m_nFbdPanelWord = 1;
  s.Press("OK");
  ASSERT_EQ(s.p().m_nMenuItem, 9);
  ASSERT_TRUE(OnClockPage());
  s.Press("Down");
  EXPECT_FALSE(OnClockPage());
  // The system settings would move from cell 13 to 30 on Down, so a cursor that stays on 13 shows
  // that the clock handled the key.
  EXPECT_EQ(s.p().m_nCursorCell, 13);
  EXPECT_EQ(s.panel.m_nSystemPage, 1);
  s.Press("Up");
  EXPECT_TRUE(OnClockPage());
}

}  // namespace
}  // namespace qm::tests
