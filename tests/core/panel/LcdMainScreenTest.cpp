/*
 * Checks how the relay's status pages look on the four-line LCD, from inputs and outputs through
 * marker maps and analog values to temperatures. The page tests fill a plain source structure,
 * draw one page into a buffer and compare its lines as text, where an operand that is on reads as
 * #. Separate tests cover the weekday labels, which differ by language, and their reading back.
 * The last test goes through the ladder panel, which chooses the clock and updates the program's
 * level and cursor.
 */
#include "LcdText.h"

#include "../sim/LadSimFixture.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/PanelCalendar.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/CharToGlyph.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

namespace qm::tests {

namespace {

using Lines = std::array<std::string, 4>;

class LcdMainScreenTest : public ::testing::Test {
protected:
  LcdMainScreenTest() {
    // The source only points at the states, so a test can change an operand between two renders
    // and the next page shows it.
    source.states = &states;
    // The last value is the weekday, counted from Sunday as 0, so 1 appears as MON.
    source.now = {2026, 12, 14, 9, 41, 7, 1};
  }

  Lines Render(int page) {
    source.statusPage = page;
    result = RenderLcdMainScreen(lcd, source);
    return LcdLines(lcd);
  }

  ElementStates states;
  MainScreenSource source;
  LcdBuffer lcd;
  MainScreenResult result;
};

}  // namespace

TEST_F(LcdMainScreenTest, PageZeroShowsInputsKeysOutputsAndTime) {
  states.anI[10] = 1;  // I0B
  states.anQ[0] = 1;
  const Lines lines = Render(0);
  EXPECT_EQ(lines, (Lines{"I.123456789A#C  ", "Z.1234        x ", "Q.#2345678      ", "STOP MON. 09 41 "}));
  EXPECT_EQ(lcd.At(0, 12), 258);  // inverse "B"
  // The # in the text only says that the cell is inverse; the code shows which character it is.
  // 240 is the inverse 0, so 241 is the inverse 1.
  EXPECT_EQ(lcd.At(2, 2), 241);
  EXPECT_EQ(result.cursorCell, 45);
  source.running = true;
  // Switches the mark at the end of the Z line from x to v.
  source.zKeys = true;
  states.anZ[1] = 1;
  EXPECT_EQ(Render(0)[1], "Z.1#34        v ");
  EXPECT_EQ(Render(0)[3].substr(0, 4), "RUN ");
}

TEST_F(LcdMainScreenTest, PageOneShowsExpansionsAndDate) {
  states.anX[0] = 1;
  // Three modules configured, one of them reported by the relay: one filled slot, two empty.
  source.expansionModules = 3;
  source.deviceExpansions = 1;
  const Lines lines = Render(1);
  EXPECT_EQ(lines, (Lines{"X.#23456789ABC  ", "Y.123456789ABC  ", "EXT.@__         ", "    2026.12.14  "}));
  EXPECT_EQ(result.cursorCell, 0);
}

TEST_F(LcdMainScreenTest, BitMapPagesSkipOperandZero) {
  states.anM[0] = 1;     // M01
  // Operands count from 1 while the array counts from 0, so M1F, number 31, sits at index 30.
  states.anM[0x1F - 1] = 1;  // M1F
  const Lines lines = Render(2);
  EXPECT_EQ(lines, (Lines{"M0. #23456789   ", " 0.ABCDEF       ", " 1.0123456789   ", " 1.ABCDE#       "}));
  // Only the first row of the map has a gap at digit 0. M60 is a real operand, so its 0 is drawn.
  EXPECT_EQ(Render(5)[0], "M6.0123456789   ");
  EXPECT_EQ(Render(13)[0], "G0. 123456789   ");
}

TEST_F(LcdMainScreenTest, PreviousGenerationSkipsTheUpperMarkerMaps) {
  source.currentGeneration = false;
  EXPECT_EQ(Render(4)[0], "N0. 123456789   ");
  // Page 13 in this generation is the analog output page, which the current generation shows as
  // page 17.
  EXPECT_EQ(Render(13)[0].substr(0, 6), " AQ01=");
  EXPECT_EQ(MainScreenPage(3, false), 3);
  // The page number shifts by 2 once the upper M maps are left out and by 4 after the upper N
  // maps: 5 becomes 7 and 9 becomes 13.
  EXPECT_EQ(MainScreenPage(5, false), 7);
  EXPECT_EQ(MainScreenPage(9, false), 13);
}

TEST_F(LcdMainScreenTest, AnalogInputsInVoltsAndCurrentMode) {
  source.running = true;
  source.analogInputs = {5.0f, 0.0f, 0.0f, 0.0f, 5.0f, 6.0f, 0.0f, 0.0f};
  EXPECT_EQ(Render(14)[0], " A01=05.00V     ");
  EXPECT_EQ(Render(15)[0], " A05=05.00V     ");
  source.currentMode = true;
  const Lines lines = Render(15);
  // In current mode an input of 5.0 is full scale, 20.00mA. The next input, 6.0, is held at the
  // same limit.
  EXPECT_EQ(lines[0], " A05=20.00mA    ");
  EXPECT_EQ(lines[1], " A06=20.00mA    ");
}

TEST_F(LcdMainScreenTest, TemperaturesEndAtColumnTwelve) {
  source.temperatures = {25.0f, -3.5f, 0.0f, 0.0f};
  const Lines celsius = Render(16);
  EXPECT_EQ(celsius[0], " AT01= 0025.0oC ");
  // The sign has column 6 to itself and is blank for positive values, so the digits stay in
  // columns 7 to 12 either way.
  EXPECT_EQ(celsius[1], " AT02=-0003.5oC ");
  source.fahrenheit = true;
  // 25.0 degrees Celsius is 25 * 9 / 5 + 32 = 77.0 degrees Fahrenheit.
  EXPECT_EQ(Render(16)[0], " AT01= 0077.0oF ");
}

TEST_F(LcdMainScreenTest, AnalogOutputsRunningAndStopped) {
  source.running = true;
  source.analogOutputs = {2.5f, 5.0f, 0.0f, 0.0f};
  source.aqKinds = {0, 1, 0, 0};
  Lines lines = Render(17);
  EXPECT_EQ(lines[0], " AQ01=02.50V    ");
  EXPECT_EQ(lines[1], " AQ02=20.00mA   ");
  // Once stopped, the page shows the configured parameters and no longer the live outputs, so the
  // first line changes from 2.50 to 10.00 V.
  source.running = false;
  source.aqParamTexts = {"001000", "000500", " AQ02", ""};
  // A false entry marks a parameter that names another operand; its text is shown in place of a
  // number. An empty constant reads as 00.00.
  source.aqConstant = {true, true, false, true};
  lines = Render(17);
  EXPECT_EQ(lines[0], " AQ01=10.00V    ");
  EXPECT_EQ(lines[1], " AQ02=20.00mA   ");  // 0500 / 0.25 = 2000
  EXPECT_EQ(lines[2], " AQ03=AQ02 V    ");
  EXPECT_EQ(lines[3], " AQ04=00.00V    ");
}

TEST_F(LcdMainScreenTest, ActiveHmiPageLeavesNoStatusPage) {
  source.hmiCount = 1;
  source.hmiPage = 3;
  EXPECT_EQ(Render(0), (Lines{"                ", "                ", "                ", "                "}));
  // The page is left blank and this flag tells the caller that an HMI page is active.
  EXPECT_TRUE(result.hmiPage);
  EXPECT_EQ(result.cursorCell, 0);
}

TEST_F(LcdMainScreenTest, WeekdayNamesByLanguage) {
  struct Case {
    int language;
    int weekday;
    const char* text;  // cells 0..3
  };
  // clang-format off
  const Case cases[] = {
      {1,  0, "SUN."}, {1, 6, "SAT."}, {5, 1, "M  O"}, {2, 6, "SAM."}, {8, 6, "S  O"},
      {10, 0, "P  z"}, {10, 3, "?  r"}, {10, 4, "P  r"}, {1, 7, "    "}, {11, 1, "    "}, {0, 1, "    "},
      {11, 6, "SAT."}, {0, 6, "SAT."},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Starts from a blank buffer, so that letters of the previous case cannot pass for this one.
    lcd.Clear();
    // The last two arguments are the first and last cell. A two-letter label puts its letters at
    // those ends, which is why language 5 reads M, two blanks, O.
    WriteWeekdayGlyphs(lcd, c.language, c.weekday, 0, 3);
    EXPECT_EQ(LcdLines(lcd)[0].substr(0, 4), c.text) << c.language << " " << c.weekday;
  }
  lcd.Clear();
  WriteWeekdayGlyphs(lcd, 7, 1, 0, 3);
  // Two wide characters fill the four cells: the marker in cells 0 and 2, the index of each
  // character in the cell after it.
  EXPECT_EQ(lcd.Get(0), PanelGlyph::kWideBuiltIn);
  EXPECT_EQ(lcd.Get(2), PanelGlyph::kWideBuiltIn);
  EXPECT_EQ(lcd.Get(3), 48);
}

TEST_F(LcdMainScreenTest, EveryLanguagesWeekdayLabelsReadBack) {
  // The two-glyph labels of every language and weekday, and the main screen's
  // forms where they have two cells, give their weekday back.
  for (int language = 1; language <= 10; ++language) {
    for (int weekday = 0; weekday <= 6; ++weekday) {
      lcd.Clear();
      WriteLocalizedLabel(lcd, language, weekday, 0, 1);
      // The round trip works only while the two glyphs together are unique among the seven
      // weekdays of a language.
      EXPECT_EQ(PanelCalendar::WeekdayFromGlyphs(language, lcd.Get(0), lcd.Get(1)), weekday) << language << " " << weekday;
      if (language == 7) continue;  // wide characters
      lcd.Clear();
      WriteWeekdayGlyphs(lcd, language, weekday, 0, 1);
      EXPECT_EQ(PanelCalendar::WeekdayFromGlyphs(language, lcd.Get(0), lcd.Get(1)), weekday) << language << " " << weekday;
    }
  }
  // The Turkish and Russian labels as the relay spells them.
  const auto pair = [this](int language, int weekday) {
    lcd.Clear();
    WriteLocalizedLabel(lcd, language, weekday, 0, 1);
    return std::array<int, 2>{lcd.Get(0), lcd.Get(1)};
  };
  const auto glyphs = [](const char* text) { return std::array<int, 2>{CharToGlyph(text[0]), CharToGlyph(text[1])}; };
  const std::array<const char*, 7> turkish{"Pz", "Pt", "Sa", "", "Pr", "Cu", "Ct"};
  for (int day = 0; day <= 6; ++day) {
    // Day 3 begins with a letter that plain text cannot give here, so it is checked by glyph code
    // below. The skip also keeps the helper from reading past the end of the empty string.
    if (day == 3) continue;
    EXPECT_EQ(pair(10, day), glyphs(turkish[static_cast<std::size_t>(day)])) << day;
  }
  EXPECT_EQ(pair(10, 3), (std::array<int, 2>{705, CharToGlyph('r')}));
  // Days 2 and 0 share their first glyph, and days 2 and 4 their second, so neither glyph alone
  // identifies the day.
  EXPECT_EQ(pair(9, 2), (std::array<int, 2>{666, 683}));
  EXPECT_EQ(pair(9, 0), (std::array<int, 2>{666, 682}));
  EXPECT_EQ(pair(9, 4), (std::array<int, 2>{688, 683}));
}

TEST(LadderPanelMainScreenTest, ProgramClockOrRelayClockAndLevelOne) {
  ManualClock clock;
  // The weekday is taken from the clock's last field, 3 for WED., and is not worked out from the
  // date.
  clock.now = {2026, 1, 2, 7, 5, 0, 3};
  LadderPanel panel(clock);
  CLADProgram program(ShippedCatalogueDir());
  program.m_nPanelLevel = 2;
  program.m_elemStates.anI[0] = 1;
  panel.RenderLcdMainScreen(program);
  EXPECT_EQ(program.m_nPanelLevel, 1);
  EXPECT_EQ(program.m_nCursorCell, 45);
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[3], "STOP WED. 07 05 ");
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0].substr(0, 3), "I.#");
  const ModuleClock saved = g_ModuleClock;
  // The module clock keeps the weekday in its fourth field, ahead of hour and minute: 5, 22 and 58
  // give FRI. 22 58.
  g_ModuleClock = {26, 3, 4, 5, 22, 58, 1};
  // Being linked makes the panel read the module clock in place of the one it was built with.
  program.m_bLinked = 1;
  panel.RenderLcdMainScreen(program);
  // The module clock is global and outlives this test, so the old value goes back as soon as the
  // page is drawn.
  g_ModuleClock = saved;
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[3], "STOP FRI. 22 58 ");
}

}  // namespace qm::tests
