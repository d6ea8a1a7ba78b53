/*
 * Checks the parameter screens of timers, counters, clocks and comparators by writing raw
 * parameter bytes into the program, rendering into an LcdBuffer and comparing the four 16-cell
 * lines as text. The fixture keeps one buffer and one program for a whole test, so a later render
 * draws over the earlier one. Glyphs without a character of their own in that text are compared by
 * cell number instead. Setting the simulation flag makes the same screens add values from the run
 * state or the fixed clock.
 */
#include "LcdText.h"

#include "../sim/LadSimFixture.h"

#include <core/model/CLADProgram.h>
#include <core/panel/LcdParameterScreen.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/PanelGlyphs.h>
#include <core/sim/CharToGlyph.h>

#include <gtest/gtest.h>

#include <functional>

namespace qm::tests {

namespace {

using Lines = std::array<std::string, 4>;

class LcdParameterScreenTest : public ::testing::Test, protected LadSimFixture {
protected:
  // The buffer is not cleared here, so a leftover of an earlier screen stays in the result unless
  // the renderer erases it.
  Lines Render(char prefix, char letter, int number) {
    RenderRunParameterScreen(lcd, *prog, now, prefix, letter, number);
    return LcdLines(lcd);
  }
  void Live(bool on) { prog->m_bSimulating = on ? 1 : 0; }
  LadRunState& Run() { return prog->m_runState; }
  /// Glyph codes of cells first..last.
  std::vector<int> Cells(int first, int last) const {
    std::vector<int> cells;
    for (int c = first; c <= last; ++c) cells.push_back(lcd.Get(c));
    return cells;
  }

  LcdBuffer lcd;
  // A fixed time keeps the clock rows repeatable. The last field is the weekday counted from
  // Sunday as 0; 14 December 2026 is a Monday, hence 1.
  LocalDateTime now{2026, 12, 14, 9, 41, 7, 1};
};

}  // namespace

TEST_F(LcdParameterScreenTest, OpensOnTimerOneAndNoticesAnUnconfiguredBlock) {
  prog->m_nCursorCell = 0;
  SetBytes(prog->m_timerParams, 1, 2, {0x00});
  EXPECT_EQ(Render(' ', 'T', 1), (Lines{"             T01", "                ", " NO PARAMETER   ", "                "}));
  EXPECT_EQ(prog->m_nCursorCell, 13);
  EXPECT_EQ(lcd.Get(13), CharToGlyph('T'));
  // Digit glyphs run upwards from 295, so these two cells read 0 and 1.
  EXPECT_EQ(Cells(14, 15), (std::vector<int>{295, 296}));
}

TEST_F(LcdParameterScreenTest, TimerPresetFollowsItsTimeBase) {
  struct Case {
    std::uint8_t base;
    const char* row2;
  };
  // Base 3 counts whole seconds and so keeps the seconds label.
  for (const Case& c : {Case{1, " T =12.34SEC    "}, Case{2, " T =123.4SEC    "}, Case{3, " T =1234 SEC    "},
                        Case{4, " T =1234 MIN    "}}) {
    // The low half of the first byte is the time base. The next two bytes hold two decimal digits
    // each, so 0x12, 0x34 reads 12.34, 123.4 or 1234 by base.
    SetBytes(prog->m_timerParams, 1, 2, {static_cast<std::uint8_t>(0x10 | c.base), 0x12, 0x34});
    const Lines lines = Render(' ', 'T', 1);
    EXPECT_EQ(lines[1], "                ") << int(c.base);
    EXPECT_EQ(lines[2], c.row2) << int(c.base);
  }
  EXPECT_EQ(Cells(36, 40), (std::vector<int>{296, 297, 298, 299, 279}));
}

TEST_F(LcdParameterScreenTest, TimerShowsElapsedAndPresetWhileRunning) {
  SetBytes(prog->m_timerParams, 1, 2, {0x11, 0x10, 0x00});
  // Timer 1 is index 0. At time base 1 the counts are hundredths: 5 shows as 00.05 and 1000 as
  // 10.00.
  Run().aTimers[0][0] = 5;
  Run().aTimers[0][1] = 1000;
  Live(true);
  const Lines lines = Render(' ', 'T', 1);
  EXPECT_EQ(lines[1], "    00.05       ");
  EXPECT_EQ(lines[2], " T =10.00SEC    ");
  Live(false);
  EXPECT_EQ(Render(' ', 'T', 1)[1], "                ");
}

TEST_F(LcdParameterScreenTest, CounterPresetAndIntervalMode) {
  // The preset's digit pairs are not adjacent: 0x00 and 0x12 follow the mode byte, while the last
  // pair, 0x34, is the eighth byte.
  SetBytes(prog->m_counterParams, 1, 2, {0x30, 0x00, 0x12, 0, 0, 0, 0, 0x34});
  EXPECT_EQ(Render(' ', 'C', 1), (Lines{"             C01", "                ", " C =001234      ", "                "}));
  prog->m_nCursorCell = 5;
  SetBytes(prog->m_counterParams, 2, 2, {0x80, 0, 0, 0, 0, 0, 0, 0x05, 0x00});
  EXPECT_EQ(Render(' ', 'C', 2), (Lines{"             C02", " T =05.00SEC    ", " C?=000000      ", " C?=000000      "}));
  // LcdLines shows both row markers as "?", so only the glyph codes tell the two rows apart.
  EXPECT_EQ(lcd.Get(34), 496);
  EXPECT_EQ(lcd.Get(50), 497);
  EXPECT_EQ(prog->m_nCursorCell, 5);
}

TEST_F(LcdParameterScreenTest, ClockRowsByMode) {
  SetBytes(prog->m_rtcParams, 1, 2, {0x10, 1, 5, 0x08, 0x30, 0x17, 0x45});
  Lines lines = Render(' ', 'R', 1);
  EXPECT_EQ(lines[2].substr(0, 2), "ON");
  EXPECT_EQ(lines[2].substr(7), "08:30    ");
  EXPECT_EQ(lines[3].substr(0, 3), "OFF");
  EXPECT_EQ(lines[3].substr(7), "17:45    ");
  // A second buffer supplies the expected weekday glyphs, which keeps this test independent of
  // their codes.
  LcdBuffer weekday;
  WriteWeekdayGlyphs(weekday, 1, 1, 36, 37);
  WriteWeekdayGlyphs(weekday, 1, 5, 52, 53);
  EXPECT_EQ(Cells(36, 37), (std::vector<int>{weekday.Get(36), weekday.Get(37)}));
  EXPECT_EQ(Cells(52, 53), (std::vector<int>{weekday.Get(52), weekday.Get(53)}));

  // Both years come first, then month and day of ON (03.15) and of OFF (04.01).
  SetBytes(prog->m_rtcParams, 1, 2, {0x30, 0x24, 0x24, 0x03, 0x15, 0x04, 0x01});
  lines = Render(' ', 'R', 1);
  EXPECT_EQ(lines[2], "ON  24.03.15    ");
  EXPECT_EQ(lines[3], "OFF 24.04.01    ");

  SetBytes(prog->m_rtcParams, 1, 2, {0x40, 0, 3, 0x12, 0x30, 0, 0x45});
  lines = Render(' ', 'R', 1);
  EXPECT_EQ(lines[3], "     12:30:45   ");
  EXPECT_NE(lcd.Get(8), 279);
  EXPECT_EQ(prog->m_nCursorCell, 13);
}

TEST_F(LcdParameterScreenTest, ClockShowsThePresentTimeWhileRunning) {
  SetBytes(prog->m_rtcParams, 1, 2, {0x10, 1, 5, 0x08, 0x30, 0x17, 0x45});
  Live(true);
  const Lines lines = Render(' ', 'R', 1);
  EXPECT_EQ(lines[1].substr(7), "09:41    ");
  LcdBuffer weekday;
  WriteWeekdayGlyphs(weekday, 1, now.weekday, 20, 21);
  // Cell 22 was not among the cells passed to the weekday writer, so it must equal an untouched
  // cell.
  EXPECT_EQ(Cells(20, 22), (std::vector<int>{weekday.Get(20), weekday.Get(21), weekday.Get(22)}));
}

TEST_F(LcdParameterScreenTest, ComparatorSourcesAndPreset) {
  SetBytes(prog->m_compareParams, 1, 2, {0x50, 0, 0, 0x34, 0, 0x12});
  EXPECT_EQ(Render(' ', 'G', 1), (Lines{"             G01", " AX=12.34V      ", "                ", " G =00.00V      "}));
  SetBytes(prog->m_compareParams, 1, 2, {0x10, 0, 0, 0x34, 0x02, 0x12, 0xA6});
  EXPECT_EQ(Render(' ', 'G', 1)[2], " AY=AT02 V      ");
  Live(true);
  // Values are in hundredths: 1234, 5 and 250 become 12.34, 00.05 and 02.50. AY now shows its
  // value instead of the operand name AT02.
  Run().aComparators[0] = {1234, 5, 250, 0};
  EXPECT_EQ(Render(' ', 'G', 1), (Lines{"             G01", " AX=12.34V      ", " AY=00.05V      ", " G = 02.50V     "}));
}

TEST_F(LcdParameterScreenTest, UnknownLetterLeavesTheScreenBlank) {
  lcd.Set(40, 300);
  prog->m_nCursorCell = 7;
  for (const char letter : {'H', 'P'}) {
    EXPECT_EQ(Render(' ', letter, 1), (Lines{"                ", "                ", "                ", "                "}));
  }
  EXPECT_EQ(prog->m_nCursorCell, 7);
}

TEST_F(LcdParameterScreenTest, KindCycleWraps) {
  // Ten kinds, 0 to 9, form the cycle.
  EXPECT_EQ(StepParameterKind(9, 1), 0);
  EXPECT_EQ(StepParameterKind(0, -1), 9);
  EXPECT_EQ(kParameterKinds[static_cast<std::size_t>(StepParameterKind(7, 1))].letter, 'R');
}

}  // namespace qm::tests
