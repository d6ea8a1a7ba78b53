/*
 * Checks the parameter screens of the ladder's function blocks as four rows of sixteen characters.
 * A case writes packed parameter bytes, and for running blocks also run-state values, then renders
 * a block chosen by prefix, letter and number and compares the rows, glyph codes and cursor cell.
 * The simulation flag decides whether current values join or replace the stored ones. The LCD
 * buffer and the cursor cell persist between renders, and cell 63 tells a two-page kind which page
 * it showed last, so cases set that cell before they expect a certain page.
 */
#include "../LcdText.h"

#include "../../sim/LadSimFixture.h"

#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LcdParameterScreen.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/CharToGlyph.h>

#include <gtest/gtest.h>

#include <functional>

namespace qm::tests {

namespace {

using Lines = std::array<std::string, 4>;

class LcdParameterScreenTest : public ::testing::Test, protected LadSimFixture {
protected:
  // Draws into the shared buffer and returns rows 0 to 3. A one-letter kind takes a blank prefix;
  // the prefix also separates kinds that share a letter, such as the clock R and the ramp AR.
  // Calling it twice for a two-page kind returns two different pages.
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
  // A fixed time keeps the clock rows predictable: hour 9 and minute 41 must appear as 09:41.
  LocalDateTime now{2026, 12, 14, 9, 41, 7, 1};
};

}  // namespace

TEST_F(LcdParameterScreenTest, OpensOnTimerOneAndNoticesAnUnconfiguredBlock) {
  prog->m_nCursorCell = 0;
  // A zero mode byte means the block is not configured, so the notice replaces the value rows. The
  // cursor starts at 0 to show that the render moves it to the letter in cell 13.
  SetBytes(prog->m_timerParams, 1, 2, {0x00});
  EXPECT_EQ(Render(' ', 'T', 1), (Lines{"             T01", "                ", " NO PARAMETER   ", "                "}));
  EXPECT_EQ(prog->m_nCursorCell, 13);
  EXPECT_EQ(lcd.Get(13), CharToGlyph('T'));
  EXPECT_EQ(Cells(14, 15), (std::vector<int>{295, 296}));
}

TEST_F(LcdParameterScreenTest, TimerPresetFollowsItsTimeBase) {
  struct Case {
    std::uint8_t base;
    const char* row2;
  };
  // Base 3 counts whole seconds and so keeps the seconds label.
  for (const Case& c : {Case{1, " T =12.34Sec    "}, Case{2, " T =123.4Sec    "}, Case{3, " T =1234 Sec    "},
                        Case{4, " T =1234 Min    "}}) {
    // The high nibble is the mode and the low nibble the time base. The digits 1234 stay the same
    // while the base moves the point: 12.34 for base 1, 123.4 for base 2, none for bases 3 and 4.
    SetBytes(prog->m_timerParams, 1, 2, {static_cast<std::uint8_t>(0x10 | c.base), 0x12, 0x34});
    const Lines lines = Render(' ', 'T', 1);
    EXPECT_EQ(lines[1], "                ") << int(c.base);
    EXPECT_EQ(lines[2], c.row2) << int(c.base);
  }
  // Left from the last case: glyphs 296 to 299 are the digits 1 to 4, and 279 is a blank where the
  // other bases have their fourth digit.
  EXPECT_EQ(Cells(36, 40), (std::vector<int>{296, 297, 298, 299, 279}));
}

TEST_F(LcdParameterScreenTest, TimerShowsElapsedAndPresetWhileRunning) {
  SetBytes(prog->m_timerParams, 1, 2, {0x11, 0x10, 0x00});
  // Slot 0 is the elapsed count and slot 1 the preset, both in units of the time base: 5 shows as
  // 00.05 and 1000 as 10.00.
  Run().aTimers[0][0] = 5;
  Run().aTimers[0][1] = 1000;
  Live(true);
  const Lines lines = Render(' ', 'T', 1);
  EXPECT_EQ(lines[1], "    00.05       ");
  EXPECT_EQ(lines[2], " T =10.00Sec    ");
  Live(false);
  // The run state still holds the elapsed 5, but row 1 is empty once the simulation is off.
  EXPECT_EQ(Render(' ', 'T', 1)[1], "                ");
}

TEST_F(LcdParameterScreenTest, PulseTimerShowsItsPairsPresetOnLine3) {
  // Mode 7 adds the next timer's preset in row 3, scaled by that timer's own base: T02 has base 2,
  // so 05 67 shows as 056.7.
  SetBytes(prog->m_timerParams, 1, 2, {0x71, 0x12, 0x34});
  SetBytes(prog->m_timerParams, 2, 2, {0x12, 0x05, 0x67});
  EXPECT_EQ(Render(' ', 'T', 1), (Lines{"             T01", "                ", " T =12.34Sec    ", " T =056.7       "}));
  // The last timer has no pair.
  SetBytes(prog->m_timerParams, 31, 2, {0x71, 0x12, 0x34});
  EXPECT_EQ(Render(' ', 'T', 31)[3], "                ");
  Live(true);
  // While running, the pair's preset comes from its run state: 890 in base 2 is 089.0.
  Run().aTimers[1][1] = 890;
  EXPECT_EQ(Render(' ', 'T', 1)[3], " T =089.0       ");
}

TEST_F(LcdParameterScreenTest, CounterPresetAndIntervalMode) {
  // The six digits are not stored together: 00 and 12 follow the mode byte, while the last pair,
  // 34, is the eighth byte of this list.
  SetBytes(prog->m_counterParams, 1, 2, {0x30, 0x00, 0x12, 0, 0, 0, 0, 0x34});
  EXPECT_EQ(Render(' ', 'C', 1), (Lines{"             C01", "                ", " C =001234      ", "                "}));
  prog->m_nCursorCell = 5;
  // In mode 8 the eighth and ninth bytes hold the interval instead, 05 00 for 05.00 seconds. The
  // question marks stand for glyphs 496 and 497, which have no character form, and the cursor
  // stays where it was.
  SetBytes(prog->m_counterParams, 2, 2, {0x80, 0, 0, 0, 0, 0, 0, 0x05, 0x00});
  EXPECT_EQ(Render(' ', 'C', 2), (Lines{"             C02", " T =05.00Sec    ", " C?=000000      ", " C?=000000      "}));
  EXPECT_EQ(lcd.Get(34), 496);
  EXPECT_EQ(lcd.Get(50), 497);
  EXPECT_EQ(prog->m_nCursorCell, 5);
}

TEST_F(LcdParameterScreenTest, ClockRowsByMode) {
  // After the mode come the ON and OFF days, then the ON time 08 30 and the OFF time 17 45.
  SetBytes(prog->m_rtcParams, 1, 2, {0x10, 1, 5, 0x08, 0x30, 0x17, 0x45});
  Lines lines = Render(' ', 'R', 1);
  EXPECT_EQ(lines[2].substr(0, 2), "ON");
  EXPECT_EQ(lines[2].substr(7), "08:30    ");
  EXPECT_EQ(lines[3].substr(0, 3), "OFF");
  EXPECT_EQ(lines[3].substr(7), "17:45    ");
  // Weekday glyphs have no plain text form to compare, so the expected cells are drawn into a
  // separate buffer.
  LcdBuffer weekday;
  WriteWeekdayGlyphs(weekday, 1, 1, 36, 37);
  WriteWeekdayGlyphs(weekday, 1, 5, 52, 53);
  EXPECT_EQ(Cells(36, 37), (std::vector<int>{weekday.Get(36), weekday.Get(37)}));
  EXPECT_EQ(Cells(52, 53), (std::vector<int>{weekday.Get(52), weekday.Get(53)}));

  SetBytes(prog->m_rtcParams, 1, 2, {0x30, 0x24, 0x24, 0x03, 0x15, 0x04, 0x01});
  lines = Render(' ', 'R', 1);
  EXPECT_EQ(lines[2], "ON  24.03.15    ");
  EXPECT_EQ(lines[3], "OFF 24.04.01    ");

  // Mode 4 has a single time: hour and minute come from the fourth and fifth bytes, the seconds
  // from the seventh.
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
  // The day's two glyphs; the cell after them stays blank.
  LcdBuffer weekday;
  WriteLocalizedLabel(weekday, 1, now.weekday, 20, 21);
  EXPECT_EQ(Cells(20, 22), (std::vector<int>{weekday.Get(20), weekday.Get(21), PanelGlyph::kBlank}));
}

TEST_F(LcdParameterScreenTest, ComparatorSourcesAndPreset) {
  // The preset's low digits come before its high ones: 34 in the fourth byte and 12 in the sixth
  // give 12.34. Mode 5 leaves the AY row blank.
  SetBytes(prog->m_compareParams, 1, 2, {0x50, 0, 0, 0x34, 0, 0x12});
  EXPECT_EQ(Render(' ', 'G', 1), (Lines{"             G01", " AX=12.34V      ", "                ", " G =00.00V      "}));
  SetBytes(prog->m_compareParams, 1, 2, {0x10, 0, 0, 0x34, 0x02, 0x12, 0xA6});
  EXPECT_EQ(Render(' ', 'G', 1)[2], " AY=AT02 V      ");
  Live(true);
  // Running values are in hundredths, so 5 shows as 00.05. The AY row now shows the number instead
  // of the operand name AT02.
  Run().aComparators[0] = {1234, 5, 250, 0};
  EXPECT_EQ(Render(' ', 'G', 1), (Lines{"             G01", " AX=12.34V      ", " AY=00.05V      ", " G = 02.50V     "}));
}

TEST_F(LcdParameterScreenTest, UnknownLetterLeavesTheScreenBlank) {
  // A stray glyph shows that the screen is cleared even for an unknown kind, while the cursor is
  // left alone.
  lcd.Set(40, 300);
  prog->m_nCursorCell = 7;
  for (const char letter : {'H', 'P'}) {
    EXPECT_EQ(Render(' ', letter, 1), (Lines{"                ", "                ", "                ", "                "}));
  }
  EXPECT_EQ(prog->m_nCursorCell, 7);
}

TEST_F(LcdParameterScreenTest, SignedFieldsOfArithmeticBlocks) {
  // V1 the constant -123, V2 45, V3 a reference to DR05.
  SetBytes(prog->m_asParams, 1, 2, {0x10, 0x01, 0x23, 0x00, 0x00, 0x45, 0x80, 0x05, 0x00});
  EXPECT_EQ(Render('A', 'S', 1), (Lines{"            AS01", " V1=?00123      ", " V2= 00045      ", " V3= DR05       "}));
  EXPECT_EQ(lcd.Get(20), 138);
  EXPECT_EQ(lcd.Get(36), 279);
  Live(true);
  // The first value is the result, drawn in the header row from cell 4; the other three fill V1 to
  // V3. The next render also reaches the AS screen with a blank prefix.
  Run().aAS[0] = {-5, 10, 20, 35};
  EXPECT_EQ(Render(' ', 'S', 1), (Lines{"    ?00005  AS01", " V1= 00010      ", " V2= 00020      ", " V3= 00035      "}));
  EXPECT_EQ(Cells(4, 9), (std::vector<int>{138, 295, 295, 295, 295, 300}));
  // Beyond five digits a value shows the end of its field, not its first digits.
  Run().aMD[1] = {123456, -2000000, 99999, -99999};
  EXPECT_EQ(Render('M', 'D', 2), (Lines{"     99999  MD02", " V1=?99999      ", " V2= 99999      ", " V3=?99999      "}));
}

TEST_F(LcdParameterScreenTest, TwoPageKindsTurnThePageOnEveryRender) {
  for (const char letter : {'I', 'X', 'R'}) {
    // A blank marker makes the first render open page 1, whatever the previous kind left behind.
    lcd.Set(63, 279);
    const char prefix = letter == 'I' ? 'P' : letter == 'X' ? 'M' : 'A';
    SCOPED_TRACE(letter);
    Render(prefix, letter, 1);
    EXPECT_EQ(lcd.Get(63), 296);
    Render(prefix, letter, 1);
    EXPECT_EQ(lcd.Get(63), 297);
    Render(prefix, letter, 1);
    EXPECT_EQ(lcd.Get(63), 296);
    // A one-page kind leaves the marker blank, so the next opens on page 1.
    Render(' ', 'T', 1);
    EXPECT_EQ(lcd.Get(63), 279);
    Render(prefix, letter, 1);
    EXPECT_EQ(lcd.Get(63), 296);
  }
}

TEST_F(LcdParameterScreenTest, MultiplexerPagesAndModbusFields) {
  lcd.Set(63, 279);
  EXPECT_EQ(Render('M', 'X', 1), (Lines{"            MX01", " V0= 00000      ", " V1= 00000      ", "               1"}));
  EXPECT_EQ(Render('M', 'X', 1), (Lines{"            MX01", " V2= 00000      ", " V3= 00000      ", "               2"}));
  // Packed decimals are shown in hexadecimal: 00 10 00 is 1000, or 03E8, and 17 is 11. V2 is a
  // register name here although its leading byte is 0.
  SetBytes(prog->m_muParams, 1, 3, {0x00, 0x10, 0x00, 0, 0x0A, 0, 0x00, 0x17});
  const Lines modbus = {"            MU01", " ID=11          ", " V1=03E8        ", " V2=DR0A        "};
  EXPECT_EQ(Render('M', 'U', 1), modbus);
  // The leading 80 turns V1 into a reference, so the second byte is now register 0A.
  SetBytes(prog->m_muParams, 1, 3, {0x80, 0x0A});
  EXPECT_EQ(Render('M', 'U', 1)[2], " V1=DR0A        ");
  // Running changes nothing on this screen: the original bytes must give the same rows as before.
  Live(true);
  SetBytes(prog->m_muParams, 1, 3, {0x00, 0x10});
  EXPECT_EQ(Render('M', 'U', 1), modbus);
}

TEST_F(LcdParameterScreenTest, PidPagesShowTheirPoints) {
  // Sampling time 150, integral time 125.
  SetBytes(prog->m_pidParams, 1, 9, {0x00, 0x01, 0x50, 0, 0, 0, 0x00, 0x01, 0x25});
  lcd.Set(63, 279);
  EXPECT_EQ(Render('P', 'I', 1)[3], " TS= 001.50Sec 1");
  EXPECT_EQ(Render('P', 'I', 1)[2], " TI= 0012.5Sec  ");
  Live(true);
  // The live values equal the stored ones, so both sources must format to the same text: two
  // decimals for TS, one for TI.
  Run().aPI[0][5] = 150;
  Run().aPI[0][7] = 125;
  lcd.Set(63, 279);
  EXPECT_EQ(Render('P', 'I', 1)[3], " TS= 001.50Sec 1");
  EXPECT_EQ(Render('P', 'I', 1)[2], " TI= 0012.5Sec  ");
}

TEST_F(LcdParameterScreenTest, RampSecondPageByMode) {
  // Mode 1: V6 as two digits, point, two digits.
  SetBytes(prog->m_arParams, 1, 2, {0x10});
  // Two three-byte fields: 00 00 10 is R, and 00 09 99 is the sixth value, shown as 09.99 in mode
  // 1.
  SetBytes(prog->m_arParams, 1, 15, {0x00, 0x00, 0x10, 0x00, 0x09, 0x99});
  // A marker of 1 makes the next render show page 2.
  lcd.Set(63, 296);
  EXPECT_EQ(Render('A', 'R', 1), (Lines{" B = 00000  AR01", " R = 00010      ", " A = 09.99      ", " C = 00000     2"}));
  SetBytes(prog->m_arParams, 1, 18, {0x00, 0x00, 0x50});
  lcd.Set(63, 296);
  EXPECT_EQ(Render('A', 'R', 1)[2], " A = 00.50      ");
  Live(true);
  Run().aAR[0][6] = 314;
  lcd.Set(63, 296);
  EXPECT_EQ(Render('A', 'R', 1)[2], " A = 03.14      ");
  // Mode 2: rows 1 to 3, V6 with one decimal.
  Live(false);
  SetBytes(prog->m_arParams, 1, 2, {0x20});
  // The stored value counts tenths in mode 2, so 32767 shows as 3276.7.
  SetBytes(prog->m_arParams, 1, 18, {0x03, 0x27, 0x67});
  lcd.Set(63, 296);
  EXPECT_EQ(Render('A', 'R', 1), (Lines{"            AR01", " L3= 00000      ", " ML= 00010      ", " Ta= 3276.7    2"}));
  Live(true);
  // The live value counts hundredths even in mode 2: 1250 is 12.50 and shows as 0012.5.
  Run().aAR[0][6] = 1250;
  lcd.Set(63, 296);
  EXPECT_EQ(Render('A', 'R', 1)[3], " Ta= 0012.5    2");
}

TEST_F(LcdParameterScreenTest, RampLiveSixthValueKeepsItsLastDigit) {
  // Exact hundredths whose double is a hair below the value once lost the last digit.
  struct Case {
    std::uint8_t mode;
    int hundredths;
    int row;
    const char* text;
  };
  Live(true);
  // Mode 2 cuts the second decimal without rounding, so 1279 shows as 0012.7, not 0012.8. Mode 1
  // keeps both decimals, so 29 must stay 00.29.
  for (const Case& c : {Case{2, 120, 3, " Ta= 0001.2    2"}, Case{2, 1270, 3, " Ta= 0012.7    2"},
                        Case{2, 1279, 3, " Ta= 0012.7    2"}, Case{2, 0, 3, " Ta= 0000.0    2"},
                        Case{1, 29, 2, " A = 00.29      "}, Case{1, 57, 2, " A = 00.57      "},
                        Case{1, 1001, 2, " A = 10.01      "}}) {
    SetBytes(prog->m_arParams, 1, 2, {static_cast<std::uint8_t>(c.mode << 4)});
    Run().aAR[0][6] = c.hundredths;
    lcd.Set(63, 296);
    EXPECT_EQ(Render('A', 'R', 1)[static_cast<std::size_t>(c.row)], c.text) << int{c.mode} << ' ' << c.hundredths;
  }
}

TEST_F(LcdParameterScreenTest, NumberOutsideTheTableShowsTheHeaderOnly) {
  prog->m_nCursorCell = 4;
  // The header number is hexadecimal, so block 16 reads 10 and timer 32 reads 20. Both are one
  // past their tables, and the cursor does not move.
  EXPECT_EQ(Render('P', 'I', 16), (Lines{"            PI10", "                ", "                ", "                "}));
  EXPECT_EQ(Render(' ', 'T', 32), (Lines{"             T20", "                ", "                ", "                "}));
  EXPECT_EQ(Render(' ', 'C', 0)[0], "             C00");
  EXPECT_EQ(prog->m_nCursorCell, 4);
}

TEST_F(LcdParameterScreenTest, KindCycleWraps) {
  // Kinds are indexed 0 to 9, and a step past either end comes out at the other.
  EXPECT_EQ(StepParameterKind(9, 1), 0);
  EXPECT_EQ(StepParameterKind(0, -1), 9);
  EXPECT_EQ(kParameterKinds[static_cast<std::size_t>(StepParameterKind(7, 1))].letter, 'R');
}

}  // namespace qm::tests
