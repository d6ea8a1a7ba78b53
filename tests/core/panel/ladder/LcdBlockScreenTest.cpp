#include "../LcdText.h"

#include "../../sim/LadSimFixture.h"

#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LcdBlockScreen.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/CharToGlyph.h>

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace qm::tests {

namespace {

using Glyphs = std::vector<int>;

constexpr int B = 279;  // blank
constexpr int kDot = 293;
constexpr int kColon = 305;

/// The glyphs of a text through the LCD's character rule.
Glyphs G(std::string_view text) {
  Glyphs glyphs;
  for (const char c : text) glyphs.push_back(CharToGlyph(c));
  return glyphs;
}

Glyphs Cat(std::initializer_list<Glyphs> parts) {
  Glyphs all;
  for (const Glyphs& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class LcdBlockScreenTest : public ::testing::Test, protected LadSimFixture {
protected:
  // The clock is inherited, so it exists before the panel member that is built from it.
  LcdBlockScreenTest() : panel(clock) {
    panel.m_bBlockScreenOpen = 1;
    clock.now = {2026, 12, 14, 9, 41, 7, 1};
  }
  /// Bytes of record n from byte b on, as the screens count them (byte 0 the number).
  template <class Table>
  void Put(Table& table, int n, int b, std::initializer_list<std::uint8_t> bytes) {
    // SetBytes counts one byte further than the screens do, so byte 1 here is its byte 2.
    SetBytes(table, n, b + 1, bytes);
  }
  void Render(char first, char second, int number) { panel.RenderBlockParameterScreen(*prog, first, second, number); }
  // Switches the view without running a scan, so a test that uses it alone has to fill the run
  // state itself.
  void Live(bool on) { prog->m_bSimulating = on ? 1 : 0; }
  LadRunState& Run() { return prog->m_runState; }
  /// Glyph codes of screen cells first..last (from the screen's base).
  Glyphs Cells(int first, int last, int base = 0) const {
    // Both ends are included: Cells(36, 43) returns eight glyphs.
    Glyphs cells;
    for (int c = first; c <= last; ++c) cells.push_back(panel.m_lcdCells.Get(base + c));
    return cells;
  }
  int Cell(int cell) const { return panel.m_lcdCells.Get(cell); }
  int Cursor() const { return prog->m_nCursorCell; }

  LadderPanel panel;
};

}  // namespace

// --- the frame -----------------------------------------------------------------------

TEST_F(LcdBlockScreenTest, OpeningShowsTimerOneAtTheTopWithTheCursorOnItsLetter) {
  panel.m_nMenuTopLine = 7;  // the main menu had been scrolled
  prog->m_nCursorCell = 0;
  Render(' ', 'T', 1);
  prog->m_nCursorCell = 45;  // as OK on FUN.BLOCK leaves it
  // The question marks stand for the symbol's glyphs in cells 35 and 44, which LcdLines has no
  // character for.
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[2], "   ?00.00Sec?T01");  // a new timer: mode 1, 0.01 s
  EXPECT_EQ(Cells(3, 3), Glyphs{477});
  EXPECT_EQ(Cells(12, 12), Glyphs{476});
  EXPECT_EQ(Cells(45, 47), G("T01"));
  EXPECT_EQ(Cells(112, 127), Glyphs(16, B));  // nothing drawn into the menu's lines
}

TEST_F(LcdBlockScreenTest, AScreenOpenedFromTheLadderDrawsIntoTheWindowLines) {
  // With the flag clear, drawing starts at the window's top line, 5 * 16 = 80, so the name lands
  // in cells 124 to 127 instead of 44 to 47.
  panel.m_bBlockScreenOpen = 0;
  panel.m_nMenuTopLine = 5;
  Put(prog->m_asParams, 1, 1, {0x00, 0x00, 0x07});
  Render('A', 'S', 1);
  EXPECT_EQ(Cells(44, 47, 80), G("AS01"));
  EXPECT_EQ(Cells(3, 3, 80), Glyphs{477});
  // The cursor is a cell of the whole buffer, not of the window, so it carries the base as well.
  EXPECT_EQ(Cursor(), 80 + 56);
  EXPECT_EQ(Cells(0, 15), Glyphs(16, B));
}

TEST_F(LcdBlockScreenTest, UnknownLettersLeaveTheDefaultSymbolAndTheCursor) {
  // An arbitrary cell; finding the cursor there afterwards proves that no block screen placed it.
  prog->m_nCursorCell = 9;
  Render(' ', 'E', 1);
  EXPECT_EQ(Cells(3, 3), Glyphs{477});
  EXPECT_EQ(Cells(12, 12), Glyphs{476});
  EXPECT_EQ((Glyphs{Cell(19), Cell(35), Cell(51)}), (Glyphs{371, 407, 472}));
  EXPECT_EQ((Glyphs{Cell(28), Cell(44), Cell(60)}), (Glyphs{371, 277, 474}));
  EXPECT_EQ(Cursor(), 9);
  EXPECT_EQ(panel.m_nCursorGlyph, B);
}

TEST_F(LcdBlockScreenTest, DispatchByLetters) {
  struct Case {
    char first, second;
    BlockKind kind;
  };
  // The second letter selects a group and the first letter a kind within it. A first letter
  // without a kind of its own falls to the group's default, as X with V gives CV and Q with D
  // gives MD. The match is case-sensitive: a small a gives None.
  for (const Case& c : {Case{'A', 'R', BlockKind::AR}, Case{'D', 'R', BlockKind::DR}, Case{' ', 'R', BlockKind::R},
                        Case{'L', 'G', BlockKind::LG}, Case{' ', 'G', BlockKind::G}, Case{'M', 'V', BlockKind::MV},
                        Case{'X', 'V', BlockKind::CV}, Case{'C', 'V', BlockKind::CV}, Case{'A', 'S', BlockKind::AS},
                        Case{' ', 'S', BlockKind::S}, Case{'Q', 'D', BlockKind::MD}, Case{' ', 'I', BlockKind::PI},
                        Case{' ', 'U', BlockKind::MU}, Case{' ', 'E', BlockKind::None}, Case{'A', 'a', BlockKind::None}}) {
    EXPECT_EQ(DispatchBlockKind(c.first, c.second), c.kind) << c.first << c.second;
  }
}

TEST_F(LcdBlockScreenTest, NameCellsKeepRenderingTheSameKind) {
  struct Case {
    const char* name;
    int number;
  };
  for (const auto& [name, number] : {Case{"CV03", 3}, Case{"MV1F", 0x1F}, Case{"LG02", 2}, Case{"AR0F", 15},
                                     Case{" R1F", 0x1F}}) {
    panel.m_lcdCells.Clear();
    Render(name[0], name[1], number);
    // The redraw is given neither letters nor number. It must read both back from the cells Render
    // wrote, taking the number as hexadecimal, so MV1F has to come back as block 31.
    ASSERT_TRUE(panel.RedrawBlockScreen(*prog)) << name;
    // A one-letter kind keeps the output pin in cell 44, which reads as a blank.
    EXPECT_EQ(Cells(44, 47), name[0] == ' ' ? Cat({Glyphs{277}, G(name + 1)}) : G(name)) << name;
  }
}

TEST_F(LcdBlockScreenTest, NamesThatAreNoBlockOfTheTableRedrawNothing) {
  struct Case {
    const char* name;  // cells 44..47
  };
  // Not two hex digits, beyond the kind's table, no kind, number 0.
  for (const Case& c : {Case{"PI1G"}, Case{"PI10"}, Case{" Q01"}, Case{"MX00"}, Case{" P03"}}) {
    panel.m_lcdCells.Clear();
    for (int i = 0; i < 4; ++i) panel.m_lcdCells.Set(44 + i, CharToGlyph(c.name[i]));
    prog->m_nCursorCell = 5;
    EXPECT_FALSE(panel.RedrawBlockScreen(*prog)) << c.name;
    // The buffer held nothing but the name, so a blank here shows that not even the symbol was
    // drawn.
    EXPECT_EQ(Cells(3, 3), Glyphs{B}) << c.name;
    EXPECT_EQ(Cursor(), 5);
  }
  // A data register screen names its register in cells 34 and 35.
  panel.m_lcdCells.Clear();
  // Register numbers are hexadecimal too: F1 is 241, while E1 below is 225 and within range.
  for (const auto& [cell, c] : {std::pair{32, 'D'}, {33, 'R'}, {34, 'F'}, {35, '1'}}) panel.m_lcdCells.Set(cell, CharToGlyph(c));
  EXPECT_FALSE(panel.RedrawBlockScreen(*prog));  // DRF1 is past the 240 registers
  panel.m_lcdCells.Set(34, CharToGlyph('E'));
  EXPECT_TRUE(panel.RedrawBlockScreen(*prog));
  EXPECT_EQ(Cells(32, 36), Cat({G("DRE1"), Glyphs{308}}));
}

TEST_F(LcdBlockScreenTest, BeyondTheTableOnlyTheSymbolAndName) {
  // Record 15 gets a visible value, so digits in cells 20 to 26 would mean that number 16 was
  // drawn from the last record. The two-page flag stays 0 as well, although a PI block inside the
  // table sets it.
  Put(prog->m_pidParams, 15, 2, {0x00, 0x01, 0x23});
  Render('P', 'I', 16);
  EXPECT_EQ(Cells(44, 47), G("PI10"));
  EXPECT_EQ(Cells(20, 26), Glyphs(7, B));
  EXPECT_EQ(prog->m_bTwoPageBlock, 0);
}

TEST_F(LcdBlockScreenTest, LowOperandAndErrorCoils) {
  Put(prog->m_timerParams, 1, 1, {0x21});
  // These bytes normally hold an operand's letter and number. The pair L and o has to come out as
  // the word Low, not as L with the number 0x6F.
  Put(prog->m_timerParams, 1, 4, {'L', 'o'});
  for (const bool live : {false, true}) {
    Live(live);
    Render(' ', 'T', 1);
    EXPECT_EQ(Cells(48, 51), Cat({G("Low"), Glyphs{372}})) << live;
  }
  Live(false);
  Render('A', 'S', 1);
  EXPECT_EQ(Cells(28, 30), G("Nop"));
  // Byte 10 chooses the coil's letter, 1 for M and 2 for N, and the byte after it is the number,
  // shown in hexadecimal.
  Put(prog->m_asParams, 1, 10, {1, 0x1A});
  Render('A', 'S', 1);
  EXPECT_EQ(Cells(28, 30), G("M1A"));
  Put(prog->m_asParams, 1, 10, {2, 0x05});
  Render('A', 'S', 1);
  EXPECT_EQ(Cells(28, 30), G("N05"));
}

TEST_F(LcdBlockScreenTest, PidMarksTwoPagesAndSelStepsOn) {
  Render('P', 'I', 1);
  // Cell 63 is the last cell of the fourth line, which holds the page marker.
  EXPECT_EQ(Cell(63), 296);
  EXPECT_EQ(prog->m_bTwoPageBlock, 1);
  // SEL leaves PI for MX: the key clears the flag and the marker, MX writes none.
  EXPECT_EQ(NextBlockKind(BlockKind::PI, prog->m_nModelCode, true), BlockKind::MX);
  prog->m_bTwoPageBlock = 0;
  panel.m_lcdCells.Set(63, B);
  Render('M', 'X', 1);
  EXPECT_EQ(Cell(63), B);
}

TEST_F(LcdBlockScreenTest, SelOrderSkipsWhatTheRelayLacks) {
  struct Case {
    BlockKind from;
    int model;
    bool current;
    BlockKind to;
  };
  // From H the next kind depends on the model: 0x20 goes to L, 0x04 skips L and goes to P, and
  // 0x00 skips both and goes to S. The flag acts in the same way: S leads to F when it is true and
  // straight to AS when it is false. The end of the list returns to T, but DR steps to itself.
  for (const Case& c : {Case{BlockKind::T, 0, true, BlockKind::C}, Case{BlockKind::H, 0x20, true, BlockKind::L},
                        Case{BlockKind::H, 0x04, true, BlockKind::P}, Case{BlockKind::H, 0x00, true, BlockKind::S},
                        Case{BlockKind::L, 0x00, true, BlockKind::S}, Case{BlockKind::S, 0, true, BlockKind::F},
                        Case{BlockKind::S, 0, false, BlockKind::AS}, Case{BlockKind::AR, 0x20, false, BlockKind::MU},
                        Case{BlockKind::AR, 0x00, true, BlockKind::LG}, Case{BlockKind::AR, 0x00, false, BlockKind::T},
                        Case{BlockKind::MU, 0, false, BlockKind::T}, Case{BlockKind::LG, 0, true, BlockKind::T},
                        Case{BlockKind::DR, 0, true, BlockKind::DR}}) {
    EXPECT_EQ(NextBlockKind(c.from, c.model, c.current), c.to) << static_cast<int>(c.from) << " " << c.model;
  }
}

// --- timers and counters ------------------------------------------------------------

TEST_F(LcdBlockScreenTest, TimerModeZero) {
  // Mode 0 has no preset to show, so its cells stay blank and the cursor goes to the mode digit in
  // cell 4 instead. Mode digits are drawn as glyph 295 plus the digit.
  Put(prog->m_timerParams, 1, 1, {0x00});
  for (const bool live : {false, true}) {
    Live(live);
    Render(' ', 'T', 1);
    EXPECT_EQ(Cell(4), 295) << live;
    EXPECT_EQ(Cursor(), 4) << live;
    EXPECT_EQ(Cells(36, 43), Glyphs(8, B)) << live;
  }
}

TEST_F(LcdBlockScreenTest, TimerPresetByTimeBase) {
  struct Case {
    std::uint8_t base;
    Glyphs cells36to43;
  };
  const Glyphs sec = G("Sec");
  const Glyphs min = G("Min");
  for (const Case& c : {Case{1, Cat({G("12"), Glyphs{kDot}, G("34"), sec})}, Case{2, Cat({G("123"), Glyphs{kDot}, G("4"), sec})},
                        Case{3, Cat({G("1234"), Glyphs{B}, sec})}, Case{4, Cat({G("1234"), Glyphs{B}, min})}}) {
    // The high nibble is the mode and the low one the time base; the preset is packed decimal,
    // 0x12 0x34 being 1234. Base 1 shows it as 12.34 seconds, base 2 as 123.4 seconds, and bases 3
    // and 4 as 1234 whole seconds or minutes.
    Put(prog->m_timerParams, 1, 1, {static_cast<std::uint8_t>(0x10 | c.base), 0x12, 0x34});
    Render(' ', 'T', 1);
    EXPECT_EQ(Cells(36, 43), c.cells36to43) << int(c.base);
    EXPECT_EQ(Cells(18, 19), (Glyphs{295 + c.base, 407}));
    EXPECT_EQ(Cursor(), 36);
  }
  // A reference to another block: its text, the cursor past its blank.
  Put(prog->m_timerParams, 1, 1, {0x11, 0xA1, 0x00});
  Put(prog->m_timerParams, 1, 6, {0x00});
  Render(' ', 'T', 1);
  EXPECT_EQ(Cells(36, 40), Cat({Glyphs{B}, G("A01"), Glyphs{B}}));
  EXPECT_EQ(Cursor(), 37);
}

TEST_F(LcdBlockScreenTest, RunningTimerUnitsAndResetInput) {
  Live(true);
  Run().aTimers[0][0] = 1234;
  Run().aTimers[0][1] = 4321;
  struct Case {
    std::uint8_t modeBase;
    Glyphs elapsed;  // cells 20..27
    bool reset;
  };
  // The same count of 1234 is scaled by the low nibble. Of these three modes, 1, 5 and 2, the last
  // one alone draws the reset input's glyph 372 in cell 51.
  for (const Case& c : {Case{0x11, Cat({G("12"), Glyphs{kDot}, G("34"), G("Sec")}), false},
                        Case{0x53, Cat({G("1234"), Glyphs{B}, G("Sec")}), false},  // whole seconds
                        Case{0x24, Cat({G("1234"), Glyphs{B}, G("Min")}), true}}) {
    Put(prog->m_timerParams, 1, 1, {c.modeBase});
    Render(' ', 'T', 1);
    EXPECT_EQ(Cells(20, 27), c.elapsed) << int(c.modeBase);
    EXPECT_EQ(Cell(51) == 372, c.reset) << int(c.modeBase);
    EXPECT_EQ(Cursor(), 36);
  }
  // The record is still 0x24. With a five-digit preset both rows keep their first two digits and
  // blank the other six cells, even the elapsed 1234, which would fit by itself.
  Run().aTimers[0][1] = 10000;
  Render(' ', 'T', 1);
  EXPECT_EQ(Cells(20, 27), Cat({G("12"), Glyphs(6, B)}));
  EXPECT_EQ(Cells(36, 43), Cat({G("10"), Glyphs(6, B)}));
}

TEST_F(LcdBlockScreenTest, CounterScreens) {
  // Mode 7 on high-speed input 3, in both views.
  Put(prog->m_counterParams, 1, 1, {0x73, 0x00, 0x12, 0, 0, 'M', 0x02, 0x34});
  for (const bool live : {false, true}) {
    Live(live);
    Render(' ', 'C', 1);
    EXPECT_EQ(Cells(16, 18), G("I03")) << live;
    EXPECT_EQ(Cells(48, 51), Cat({G("M02"), Glyphs{372}})) << live;
  }
  Live(false);
  Render(' ', 'C', 1);
  EXPECT_EQ(Cells(37, 42), G("001234"));
  EXPECT_EQ(Cursor(), 39);
  Live(true);
  Run().aCounters[0][0] = 7;
  Run().aCounters[0][1] = 1234;
  Render(' ', 'C', 1);
  // The live view takes the preset from the second run value and draws it one cell further left
  // than the stopped view, which is why the cursor differs too.
  EXPECT_EQ(Cells(36, 41), G("001234"));
  EXPECT_EQ(Cursor(), 36);

  // Mode 8: the interval as seconds with two decimals and the output state.
  Put(prog->m_counterParams, 1, 1, {0x82});
  Run().aCounters[0][2] = 1234;
  Render(' ', 'C', 1);
  EXPECT_EQ(Cells(19, 23), Cat({G("12"), Glyphs{kDot}, G("34")}));
  EXPECT_EQ(Cells(6, 8), Cat({G("OFF")}));
  S().anC[0] = 1;
  Render(' ', 'C', 1);
  // ON is padded to three cells so that the last F of an earlier OFF does not remain.
  EXPECT_EQ(Cells(6, 8), Cat({G("ON"), Glyphs{B}}));
}

// --- clock, comparator, filter ---------------------------------------------------------

TEST_F(LcdBlockScreenTest, ClockSwitchScreens) {
  // Mode 1, weekday bytes 8 and 5, then two times in packed decimal, 08:30 and 17:45.
  Put(prog->m_rtcParams, 1, 1, {0x10, 8, 5, 0x08, 0x30, 0x17, 0x45});
  Render(' ', 'R', 1);
  EXPECT_EQ(Cell(18), 296);
  EXPECT_EQ(Cell(7), 292);
  EXPECT_EQ(Cells(37, 41), Cat({G("08"), Glyphs{kColon}, G("30")}));
  EXPECT_EQ(Cells(53, 57), Cat({G("17"), Glyphs{kColon}, G("45")}));
  EXPECT_EQ(Cursor(), 38);
  // Weekday byte 8 is day 1, as byte 1 is.
  const Glyphs first = Cells(5, 6);
  Put(prog->m_rtcParams, 1, 2, {1});
  Render(' ', 'R', 1);
  EXPECT_EQ(Cells(5, 6), first);
  EXPECT_EQ(Cells(21, 25), Glyphs(5, B));
  Live(true);
  Render(' ', 'R', 1);
  // The live view adds the current time, 9:41 from the fixture's clock; the stopped view left
  // these cells blank.
  EXPECT_EQ(Cells(21, 25), Cat({G("09"), Glyphs{kColon}, G("41")}));
  // Mode 0 has no times to edit, so the cursor goes to the mode digit in cell 18.
  Put(prog->m_rtcParams, 1, 1, {0x00});
  Render(' ', 'R', 1);
  EXPECT_EQ(Cursor(), 18);
}

TEST_F(LcdBlockScreenTest, ComparatorScreens) {
  // Mode 5: Ax analog input A01 (source kind 3), preset 2.50 V, no Ay.
  Put(prog->m_compareParams, 1, 1, {0x50, 0x02, 0x50, 0x01, 0x00, 0xA3, 0x00, 0x00});
  Render(' ', 'G', 1);
  EXPECT_EQ(Cell(4), 300);
  EXPECT_EQ(Cells(21, 26), Cat({G(" A01"), Glyphs{B}, G("V")}));
  EXPECT_EQ(Cells(53, 58), Cat({G("02"), Glyphs{kDot}, G("50"), G("V")}));
  EXPECT_EQ(Cells(37, 42), Glyphs(6, B));
  EXPECT_EQ(Cursor(), 56);
  // A constant Ax of 2.50 V.
  Put(prog->m_compareParams, 1, 4, {0x50, 0x00, 0x02});
  Render(' ', 'G', 1);
  EXPECT_EQ(Cells(21, 26), Cat({G("02"), Glyphs{kDot}, G("50"), G("V")}));
  Live(true);
  // Run values count hundredths of a volt, so the second one, 375, is drawn as 03.75V in the row
  // that was blank while stopped.
  Run().aComparators[0] = {250, 375, 100, 0};
  Render(' ', 'G', 1);
  EXPECT_EQ(Cells(37, 42), Cat({G("03"), Glyphs{kDot}, G("75"), G("V")}));
}

TEST_F(LcdBlockScreenTest, FilterModeAndSettingDigits) {
  // Byte 1 holds two digits, mode 2 and setting 1, drawn as 295 + 2 and 295 + 1. The values 0123
  // and 0456 are packed decimal in bytes 2 to 3 and 5 to 6.
  Put(prog->m_filterParams, 1, 1, {0x21, 0x01, 0x23, 0x00, 0x04, 0x56, 0x00});
  Render(' ', 'F', 1);
  EXPECT_EQ(Cell(4), 297);
  EXPECT_EQ(Cells(18, 19), (Glyphs{296, 407}));
  EXPECT_EQ(Cells(37, 40), G("0123"));
  EXPECT_EQ(Cells(53, 56), G("0456"));
  EXPECT_EQ(Cursor(), 40);
}

// --- HMI, link, PWM, shift -----------------------------------------------------------

TEST_F(LcdBlockScreenTest, IoLinkWords) {
  prog->m_nStationNo = 10;
  // The high nibble of byte 1 is the number of points and the low nibble the mode: 0x81 links
  // eight points, so I01 runs to I08 and the W range is eight long as well.
  Put(prog->m_linkParams, 1, 1, {0x81, 'I', 0x01});
  Render(' ', 'L', 1);
  EXPECT_EQ(Cells(52, 57), Cat({G("W17"), Glyphs{480}, G("24")}));
  EXPECT_EQ(Cells(20, 25), Cat({G("I01"), Glyphs{480}, G("08")}));
  EXPECT_EQ((Glyphs{Cell(37), Cell(40)}), (Glyphs{497, 497}));
  // Mode 2 takes its first W number from byte 4: 5 with a count of four gives W05 to W08.
  Put(prog->m_linkParams, 1, 1, {0x42, 'Q', 0x01, 0x05});
  Render(' ', 'L', 1);
  EXPECT_EQ(Cells(52, 57), Cat({G("W05"), Glyphs{480}, G("08")}));
  EXPECT_EQ((Glyphs{Cell(37), Cell(40)}), (Glyphs{496, 496}));
  EXPECT_EQ(Cursor(), 20);
}

TEST_F(LcdBlockScreenTest, PwmPulseSetAndRunningChoice) {
  Put(prog->m_pwmParams, 2, 1, {0x13});
  // With six bytes to a set, starting at byte 2, set 3 begins at 2 + 2 * 6 = 14. The low nibble of
  // byte 1 above selects that set, and byte 56 below gives the output Q02.
  Put(prog->m_pwmParams, 2, 14, {0x01, 0x23, 0x45, 0xA1, 0x00, 0x00});  // set 3
  Put(prog->m_pwmParams, 2, 56, {2});
  Render(' ', 'P', 2);
  EXPECT_EQ(Cell(11), 298);
  EXPECT_EQ(Cells(53, 57), G("12345"));
  EXPECT_EQ(Cells(37, 40), G(" A01"));  // a short reference gets its leading blank
  EXPECT_EQ(Cells(29, 31), G("Q02"));
  EXPECT_EQ(Cursor(), 39);
  Live(true);
  // Block 2 is index 1 of the run state. A running set of -1 leaves cell 21 blank, while 3 is
  // drawn as 295 + 3.
  Run().aPwm[1][4] = -1;
  Render(' ', 'P', 2);
  EXPECT_EQ(Cell(21), B);
  Run().aPwm[1][4] = 3;
  Render(' ', 'P', 2);
  EXPECT_EQ(Cell(21), 298);
}

TEST_F(LcdBlockScreenTest, ShiftOutputs) {
  // Byte 1 is the number of outputs: eight of them from Q01 on end at Q08.
  Put(prog->m_shiftParams, 1, 1, {8, 'Q', 0x01, 'I', 0x02});
  Render(' ', 'S', 1);
  EXPECT_EQ(Cells(36, 42), Cat({G("Q01"), Glyphs{138}, G("Q08")}));
  EXPECT_EQ(Cells(32, 34), G("I02"));
  EXPECT_EQ(Cell(18), 303);
  Live(true);
  Run().bShiftOutput = 1;
  // The position counts from 1, so position 3 from Q01 is Q03.
  Run().nShiftPosition = 3;
  Render(' ', 'S', 1);
  EXPECT_EQ(Cells(20, 22), G("Q03"));
}

// --- arithmetic blocks -----------------------------------------------------------------

TEST_F(LcdBlockScreenTest, ArithmeticValues) {
  // A value takes three bytes. A high nibble of 1 in the first byte means minus, and the digits
  // follow in packed decimal; 0x80 there makes it a data register instead, with its number in the
  // second byte.
  Put(prog->m_asParams, 1, 1, {0x10, 0x00, 0x12, 0x80, 0x05, 0x00});  // -12 and DR05
  Render('A', 'S', 1);
  EXPECT_EQ(Cells(20, 25), Cat({Glyphs{138}, G("00012")}));
  EXPECT_EQ(Cells(37, 41), Cat({G("DR05"), Glyphs{B}}));
  EXPECT_EQ(Cursor(), 56);

  Put(prog->m_pidParams, 1, 8, {0x00, 0x01, 0x50});
  Render('P', 'I', 1);
  // The same packed form with two decimals: the digits 00150 appear as 001.50.
  EXPECT_EQ(Cells(53, 58), Cat({G("001"), Glyphs{kDot}, G("50")}));
  EXPECT_EQ(Cursor(), 53);

  // MX: preset 3 refers to DR1C; the cursor stops on its digit.
  Put(prog->m_mxParams, 1, 11, {0x80, 0x1C, 0x00});
  Render('M', 'X', 1);
  EXPECT_EQ(Cells(53, 56), G("DR1C"));
  // From start cell 52 the cursor passes the letters D and R in 53 and 54 and stops on the 1.
  EXPECT_EQ(Cursor(), 55);
  // DRAB leaves no digit in the screen: the cursor stays on its start cell.
  Put(prog->m_mxParams, 1, 11, {0x80, 0xAB, 0x00});
  Render('M', 'X', 1);
  EXPECT_EQ(Cursor(), 52);

  Put(prog->m_arParams, 1, 1, {0x20});
  Render('A', 'R', 1);
  EXPECT_EQ(Cells(2, 3), (Glyphs{297, 373}));
  EXPECT_EQ(Cell(63), 296);

  Live(true);
  // The first run value goes to the top line and the fourth to the bottom one. A sign cell comes
  // before the five digits, holding glyph 138 for minus or a blank.
  Run().aMD[0] = {-5, 1, 2, 3};
  Render('M', 'D', 1);
  EXPECT_EQ(Cells(4, 9), Cat({Glyphs{138}, G("00005")}));
  EXPECT_EQ(Cells(52, 57), Cat({Glyphs{B}, G("00003")}));
}

// --- data blocks ----------------------------------------------------------------------

TEST_F(LcdBlockScreenTest, DataBlockValues) {
  Put(prog->m_mvParams, 1, 2, {0x00, 0x00, 0x07, 0x80, 0x01, 0x00});
  Render('M', 'V', 1);
  EXPECT_EQ(Cells(20, 26), Cat({Glyphs{B}, G("00007"), Glyphs{B}}));
  EXPECT_EQ(Cells(37, 41), Cat({G("DR01"), Glyphs{B}}));
  EXPECT_EQ(Cursor(), 39);  // on the last value row, within the screen

  Render('C', 'V', 2);
  EXPECT_EQ(Cells(44, 45), G("CV"));
  EXPECT_EQ(Cursor(), 37);

  Render('L', 'G', 1);
  EXPECT_EQ(Cursor(), 40);

  Put(prog->m_muParams, 1, 2, {0x80, 0x12});
  // MU stores packed decimal but shows its numbers in hexadecimal: 47 appears as 2F, and below
  // 0x04, 0x00, 0x01 is 40001 and appears as 9C41.
  Put(prog->m_muParams, 1, 8, {0x00, 0x47});
  Render('M', 'U', 1);
  EXPECT_EQ(Cells(37, 40), G("DR12"));
  EXPECT_EQ(Cells(23, 24), G("2F"));
  Put(prog->m_muParams, 1, 2, {0x04, 0x00, 0x01});
  Render('M', 'U', 1);
  EXPECT_EQ(Cells(37, 40), G("9C41"));
  EXPECT_EQ(Cursor(), 56);

  Put(prog->m_drParams, 3, 1, {0x00, 0x00, 0x42});
  Render('D', 'R', 3);
  EXPECT_EQ(Cells(32, 43), Cat({G("DR03"), Glyphs{308, B}, G("00042"), Glyphs{B}}));
  // A data register screen has no block symbol, so cell 3, filled on the other screens, stays
  // blank.
  EXPECT_EQ(Cells(3, 3), Glyphs{B});
  EXPECT_EQ(Cursor(), 38);
  Put(prog->m_drParams, 3, 1, {0x80, 0xAB, 0x00});
  Render('D', 'R', 3);
  EXPECT_EQ(Cursor(), 38);  // no digit after it: the start cell
  Live(true);
  prog->m_dataRegisterValues[2] = {123, 0, 0, 0};
  Render('D', 'R', 3);
  EXPECT_EQ(Cells(37, 42), Cat({Glyphs{B}, G("00123")}));
  EXPECT_EQ(Cells(22, 27), Cat({Glyphs{B}, G("00000")}));
  // Register 3 is index 2. While its third entry is 0 the upper row shows 00000; once it is set,
  // that row shows the first entry's 123 as well.
  prog->m_dataRegisterValues[2][2] = 1;
  Render('D', 'R', 3);
  EXPECT_EQ(Cells(22, 27), Cat({Glyphs{B}, G("00123")}));
}

TEST_F(LcdBlockScreenTest, MoveAndConvertScreensShowWhatTheSimulatorComputes) {
  Put(prog->m_mvParams, 1, 2, {0x00, 0x12, 0x34, 0x80, 0x07, 0x00});  // 1234 to DR07
  // 500 of 0..1000 into 0..100
  Put(prog->m_cvParams, 1, 2, {0x00, 0x05, 0x00, 0, 0, 0, 0x00, 0x10, 0x00, 0, 0, 0, 0x00, 0x01, 0x00});
  PairRung(0, "I01", "MV", 1);
  PairRung(1, "I01", "CV", 1);
  // Nothing is put into the run state by hand. The rungs must be in place before Start, and one
  // Scan then computes the values, so this test ties the simulator's order of values to the rows
  // the screen draws.
  Start();
  Scan();
  Render('M', 'V', 1);
  EXPECT_EQ(Cells(21, 25), G("01234"));  // From
  EXPECT_EQ(Cells(37, 41), G("01234"));  // To
  Render('C', 'V', 1);
  // 500 * 100 / 1000 = 50. The result is in the upper row and the source in the lower, the reverse
  // of the MV screen above.
  EXPECT_EQ(Cells(21, 25), G("00050"));  // the result
  EXPECT_EQ(Cells(37, 41), G("00500"));  // its source
}

TEST_F(LcdBlockScreenTest, TheLastMoveBlockShowsItsValuesThoughConvertBlocksEndAt15) {
  Put(prog->m_mvParams, 31, 2, {0x00, 0x04, 0x56, 0x80, 0x07, 0x00});  // 456 to DR07
  PairRung(0, "I01", "MV", 31);
  Start();
  Scan();
  // Number 31 fits the move table but not the convert table, so a limit of 15 applied to both
  // kinds would leave these two rows without values.
  Render('M', 'V', 31);
  EXPECT_EQ(Cells(21, 25), G("00456"));  // From
  EXPECT_EQ(Cells(37, 41), G("00456"));  // To
}

}  // namespace qm::tests
