/*
 * Renders HMI pages into the panel's LCD cells and compares them as text, along with the page
 * numbers the panel selects. Tests write page bytes with Put, where a code such as 240 or 241
 * before a block name makes it a field, then call the panel and read 16 glyphs back with Row. The
 * page choice follows the coils that are on, or the pages marked as displayed when none is. Live
 * fields show placeholders until Run is called. The last test calls the number formatter directly.
 */
#include "../../hmi/HmiGlyphText.h"

#include <core/hmi/RenderHmiPages.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderHmiScreen.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/PanelGlyphs.h>
#include <support/ManualClock.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <string>

namespace qm::tests {
namespace {

class LadderHmiScreenTest : public ::testing::Test {
protected:
  LadderHmiScreenTest() {
    clock.now = {2026, 12, 14, 9, 41, 7, 1};
    program.m_nPanelMode = 1;
  }
  void Put(int page, int cell, std::initializer_list<int> bytes) {
    for (const int b : bytes)
      program.m_hmiScreens[static_cast<std::size_t>(page)][static_cast<std::size_t>(cell++)] = static_cast<std::uint8_t>(b);
  }
  // Replaces the whole set. Coils count from 1 and the array from 0, so 2 and 5 set entries 1 and
  // 4.
  void Coils(std::initializer_list<int> on) {
    program.m_elemStates.anH.fill(0);
    for (const int k : on) program.m_elemStates.anH[static_cast<std::size_t>(k - 1)] = 1;
  }
  /// The simulator runs the relay.
  void Run() {
    program.m_bSimulating = 1;
    program.m_nPanelRunState = 1;
  }
  std::string Row(int row) {
    return GlyphText(panel.m_lcdCells.Window(0).subspan(static_cast<std::size_t>(16 * row), 16));
  }

  // Declared before panel, which is constructed with it.
  ManualClock clock;
  LadderPanel panel{clock};
  CLADProgram program{ShippedCatalogueDir()};
};

// Direction 1 searches upward and 0 downward. Beyond the coil pages the ring continues with 32 to
// 45, whose status page is 45 minus the number: from 6 upward no coil is left, giving 32 and
// status 13; from 1 downward it gives 45 and status 0; 40 gives status 5.
TEST_F(LadderHmiScreenTest, testCoilsOnCycleThroughTheirPagesAndTheStatusPages) {
  Put(2, 0, {'H', '0', '2'});
  Put(5, 0, {'H', '0', '5'});
  Coils({2, 5});
  panel.FollowHmiCoils(program);
  EXPECT_EQ(program.m_nHmiCount, 2);
  EXPECT_EQ(panel.m_nHmiFirstActive, 2);
  EXPECT_EQ(panel.m_nHmiLastActive, 5);
  EXPECT_EQ(program.m_nHmiPage, 5) << "a changed set shows its highest page";
  EXPECT_EQ(Row(0), "H05             ");
  struct Case {
    int from, direction, page, status;
  };
  // clang-format off
  const Case cases[] = {
      {3, 1, 5, -1},
      {6, 1, 32, 13},
      {1, 0, 45, 0},
      {40, 0, -1, 5},
      {4, 0, 2, -1},
      {46, 0, -1, 0},  // past the cycle: the last status page, never a page below 0
  };
  // clang-format on
  for (const Case& c : cases) {
    // Both values are spoiled before each call, so the result of the previous case cannot pass for
    // a new one. A page of -1 in the table means that the page is not compared.
    program.m_nHmiPage = 99;
    program.m_nStatusPage = -1;
    panel.ShowNextHmiPage(program, c.from, c.direction);
    if (c.page >= 0) {
      EXPECT_EQ(program.m_nHmiPage, c.page) << c.from << "," << c.direction;
    }
    EXPECT_EQ(program.m_nStatusPage, c.status) << c.from << "," << c.direction;
  }
  // The last coil goes off: the main screen on status page 13.
  Coils({});
  panel.FollowHmiCoils(program);
  EXPECT_EQ(program.m_nHmiCount, 0);
  EXPECT_EQ(program.m_nHmiPage, 32);
  EXPECT_EQ(program.m_nStatusPage, 13);
}

// With no coil on, the pages with 0x10 in byte 1 count, here 3 and 7. From 6 downward the search
// still looks up first and so takes 7, not 3.
TEST_F(LadderHmiScreenTest, testBrowseModeSearchesUpwardFirst) {
  program.m_hmiParams.Record(3)[1] = 0x10;
  program.m_hmiParams.Record(7)[1] = 0x10;
  Put(7, 0, {'S', 'E', 'V', 'E', 'N'});
  panel.ShowNextHmiPage(program, 4, 1);
  EXPECT_EQ(program.m_nHmiPage, 7);
  EXPECT_EQ(Row(0), "SEVEN           ");
  // With the S wiped, a redraw would bring it back; its absence below shows there was none.
  panel.m_lcdCells.Set(0, PanelGlyph::kBlank);
  panel.ShowNextHmiPage(program, 8, 1);
  EXPECT_EQ(program.m_nHmiPage, 7);
  EXPECT_EQ(Row(0), " EVEN           ") << "found downward: selected, not drawn";
  program.m_nHmiPage = 0;
  panel.ShowNextHmiPage(program, 6, 0);
  EXPECT_EQ(program.m_nHmiPage, 7);
  panel.ShowNextHmiPage(program, 32, 1);
  EXPECT_EQ(program.m_nHmiPage, 7) << "past the pages nothing happens";
}

TEST_F(LadderHmiScreenTest, testRowsAndFieldsShowLiveValuesOrPlaceholders) {
  program.m_timerParams.Record(1)[1] = 0x12;  // mode 1, time base 2
  program.m_timerParams.Record(2)[1] = 0x01;  // mode 0
  Put(1, 0, {241, 'T', '0', '1', ' ', '1'});
  Put(1, 16, {242, 'A', '0', '1', '#', 'k'});
  Put(1, 32, {242, 'T', '0', '2', '#', 'z'});
  // The closing 241 has no block name behind it and comes out as '?', stopped or running.
  Put(1, 48, {242, 'M', '0', '3', 241});
  panel.RenderLcdHmiScreen(program, 1);
  EXPECT_EQ(Row(0), " T01=###.#Sec   ") << "offline: placeholders";
  EXPECT_EQ(Row(1), "#A01#k          ") << "stopped: the name between placeholders";
  EXPECT_EQ(Row(2), " T02#z          ") << "a timer in mode 0 is no field";
  EXPECT_EQ(Row(3), "#M03?           ");

  Run();
  program.m_runState.aTimers[0][0] = 1234;
  // The field covers five cells, from the 242 to the '#'. At two decimals 12345 is 123.45 and
  // shows as 123.4; -1234 is -12.34 and shows as -12.3.
  program.m_runState.anV[0] = 12345;
  program.m_elemStates.anM[2] = 1;
  panel.RenderLcdHmiScreen(program, 1);
  EXPECT_EQ(Row(0), " T01=123.4Sec   ");
  EXPECT_EQ(Row(1), "123.4k          ");
  EXPECT_EQ(Row(3), "ON  ?           ");
  EXPECT_EQ(panel.m_hmiFieldCells[48], 1) << "a marker the keys may switch";
  program.m_runState.anV[0] = -1234;
  panel.RenderLcdHmiScreen(program, 1);
  EXPECT_EQ(Row(1), "-12.3k          ") << "the fifth digit falls outside the field";
}

// The cell of the 244 turns blank and the value takes the next five, which held "O01 2". Bytes 02
// 50 read as 02.50, and the k or bracket behind them survives.
TEST_F(LadderHmiScreenTest, testAnOutputsPresetFieldStartsOneCellAfterItsMarker) {
  program.m_aqParams.Record(1)[2] = 0x02;
  program.m_aqParams.Record(1)[3] = 0x50;
  Put(1, 3, {244, 'O', '0', '1', ' ', '2', 'k'});
  Put(1, 16, {'[', 244, 'O', '0', '1', ' ', '2', ']'});
  panel.RenderLcdHmiScreen(program, 1);
  EXPECT_EQ(Row(0), "    02.50k      ");
  EXPECT_EQ(Row(1), "[ 02.50]        ");
}

TEST_F(LadderHmiScreenTest, testClockRowsComeFromTheGridAndThePcClock) {
  program.m_rtcParams.Record(1)[1] = 0x10;
  program.m_rtcParams.Record(1)[4] = 0x08;
  program.m_rtcParams.Record(2)[1] = 0x10;
  Put(3, 0, {'T', 'O', 'P'});
  Put(3, 16, {240, 'R', '0', '1', ' ', '1'});
  Put(3, 0, {241, 'R', '0', '2', ' ', '1'});
  panel.RenderLcdHmiScreen(program, 3);
  EXPECT_EQ(Row(0), " R02=## ##:##   ");
  EXPECT_EQ(Row(1), " R01=SU-SU      ");
  EXPECT_EQ(Row(2), "     08:00ON    ");
  EXPECT_EQ(Row(3), "     00:00OFF   ");
  Run();
  panel.RenderLcdHmiScreen(program, 3);
  EXPECT_EQ(Row(0), " R02=MO 09:41   ") << "simulating: the PC's clock";
}

// The kind decides the layout. Kind 7 rounds to four digits, 12.95 to 0013; kind 28 counts
// hundredths, 2.5 to 0250; kind 27 drops the minus of -1234; kinds 29 and 31 give the sign a cell
// of its own before five digits.
TEST_F(LadderHmiScreenTest, testLiveValueGlyphsAreAlwaysDigits) {
  struct Case {
    int kind, sub, current;
    double value;
    const char* glyphs;
  };
  // clang-format off
  const Case cases[] = {
      {7, 1, 1, 12.95, "0013  "},
      {28, 1, 1, 2.5, "0250  "},
      {8, 1, 1, 123456, "123456"},
      {8, 8, 0, 250, "0250  "},
      {27, 1, 1, -1234, "001234"},
      {29, 1, 1, -123, "-00123"},
      {31, 1, 1, 42, " 00042"},
      {30, 1, 1, 250, "0250  "},
      {8, 1, 1, 12345678, "999999"},  // too large: the largest value
      {31, 1, 1, -1234567, "-99999"},
      {7, 1, 1, -5, "0000  "},        // no sign: 0
      {12, 1, 1, 77, "0000  "},       // another kind
  };
  // clang-format on
  for (const Case& c : cases) {
    std::array<int, 6> out;
    // Blanked first, so the two cells behind a four-digit value compare as blanks.
    out.fill(PanelGlyph::kBlank);
    FormatLiveValueGlyphs(true, c.kind, c.sub, c.current, out, c.value);
    EXPECT_EQ(GlyphText(out), c.glyphs) << c.kind << " " << c.value;
  }
  std::array<int, 6> hidden{};
  FormatLiveValueGlyphs(false, 7, 1, 1, hidden, 5);
  EXPECT_EQ(GlyphText(hidden), "######");
  // The last flag is now 0 and the digits appear although the first argument is false. The same
  // array is passed again: 0005 replaces the first four '#' and the last two remain.
  FormatLiveValueGlyphs(false, 7, 1, 0, hidden, 5);
  EXPECT_EQ(GlyphText(hidden), "0005##");
}

}  // namespace
}  // namespace qm::tests
