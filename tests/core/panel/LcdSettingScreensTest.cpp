#include "LcdText.h"

#include <core/panel/LcdMainScreen.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/PanelGlyphs.h>

#include <gtest/gtest.h>

namespace qm::tests {

namespace {

using Lines = std::array<std::string, 4>;

/// Edit digits with some entries set, by the cell that shows them.
std::array<int, 128> Digits(std::initializer_list<std::pair<int, int>> entries) {
  std::array<int, 128> digits{};
  for (const auto& [cell, value] : entries) digits[static_cast<std::size_t>(cell)] = value;
  return digits;
}

}  // namespace

TEST(LcdSettingScreensTest, testPasswordScreen) {
  struct Case {
    int password;
    int subState;
    const char* line0;
    const char* line2;
  };
  const auto typed = Digits({{4, 10}, {5, 1}, {6, 2}, {7, 11}});
  // clang-format off
  const Case cases[] = {
      {0,      0,  "PASSWORD   x    ", "    0000        "},
      {0x1234, 0,  "PASSWORD   v    ", "    ****        "},
      {0x1234, 10, "PASSWORD   v    ", "    A12B        "},
  };
  // clang-format on
  for (const Case& c : cases) {
    LcdBuffer lcd;
    lcd.Set(100, 300);  // line 6 of an earlier screen is cleared
    RenderPasswordScreen(lcd, 1, c.password, c.subState, typed);
    EXPECT_EQ(LcdLines(lcd)[0], c.line0);
    EXPECT_EQ(LcdLines(lcd)[2], c.line2);
    EXPECT_EQ(lcd.Get(100), PanelGlyph::kBlank);
  }
}

TEST(LcdSettingScreensTest, testClockScreenFromThePcOrTheRelay) {
  RtcScreenSource source;
  source.now = {2026, 12, 14, 9, 41, 7, 1};
  LcdBuffer lcd;
  RenderRtcScreen(lcd, source);
  // Unlinked: the version crosses out, the PC's date and time.
  EXPECT_EQ(LcdLines(lcd), (Lines{"RTC SET Vx.x    ", "  2026.12.14    ", "  MON. 09 41    ", "                "}));

  source.linked = true;
  source.moduleVersion = "2.1";
  source.now = {2026, 3, 5, 23, 7, 0, 0};
  RenderRtcScreen(lcd, source);
  EXPECT_EQ(LcdLines(lcd), (Lines{"RTC SET V2.1    ", "  2026.03.05    ", "  SUN. 23 07    ", "                "}));

  // Editing the relay's clock: the year's last digits from the edit digits.
  const auto digits = Digits({{20, 2}, {21, 7}});
  source.subState = kPanelEditSubState;
  source.edited = {0, 1, 2, 3, 4, 0, 2};
  source.editDigits = digits;
  RenderRtcScreen(lcd, source);
  EXPECT_EQ(LcdLines(lcd)[1], "  2027.01.02    ");
  EXPECT_EQ(LcdLines(lcd)[2], "  TUE. 03 04    ");
}

TEST(LcdSettingScreensTest, testDaylightSavingScreenByMode) {
  DstScreenSource source;
  source.rules = {{{3, 0, 1, 10, 0}, {3, 2, 2, 11, 1}, {1, 1, 1, 1, 1}}};
  LcdBuffer lcd;
  RenderLabelFormScreen(lcd, source);
  EXPECT_EQ(LcdLines(lcd), (Lines{"SUMTIME SET     ", "NO          H:  ", "SUM    M:   D:  ", "WINTER M:   D:  "}));

  source.mode = 1;
  RenderLabelFormScreen(lcd, source);
  EXPECT_EQ(LcdLines(lcd), (Lines{"SUMTIME SET     ", "EUROPE      H:01", "SUM    M:03 D:00", "WINTER M:10 D:00"}));

  // A mode out of range: no name and no values.
  source.mode = 4;
  RenderLabelFormScreen(lcd, source);
  EXPECT_EQ(LcdLines(lcd)[1], "            H:  ");
}

TEST(LcdSettingScreensTest, testSystemSettingPagesOfANewProgram) {
  SystemSettingSource source;  // the settings of a new program
  const std::array<Lines, 3> pages = {{
      {"STATION ID   01 ", "REMOTE IO     N ", "BACKLIGHT     x ", "M KEEP        v "},
      {"EXPANSION     0 ", "IO ALARM      x ", "C KEEP        x ", "KEY INPUT     x "},
      {"RS485 BAUD   03 ", "DR SIGN       U ", "MEMORY        0 ", "                "},
  }};
  source.ioAlarmOff = 1;
  LcdBuffer lcd;
  for (int page = 1; page <= 3; ++page) {
    source.page = page;
    RenderSystemSettingScreen(lcd, source);
    EXPECT_EQ(LcdLines(lcd), pages[static_cast<std::size_t>(page - 1)]) << "page " << page;
  }
}

TEST(LcdSettingScreensTest, testSystemSettingValuesStayDigits) {
  SystemSettingSource source;
  LcdBuffer lcd;
  // Roles outside 1..3 leave the cell blank; a station ID beyond two digits
  // shows 99, never a glyph past "9".
  source.remoteIoMode = 4;
  source.stationNumber = 123;
  RenderSystemSettingScreen(lcd, source);
  EXPECT_EQ(LcdLines(lcd)[0], "STATION ID   99 ");
  EXPECT_EQ(LcdLines(lcd)[1], "REMOTE IO       ");
  source.page = 3;
  source.drSigned = 1;
  source.baudRate = 12;
  RenderSystemSettingScreen(lcd, source);
  EXPECT_EQ(LcdLines(lcd)[0], "RS485 BAUD   09 ");
  EXPECT_EQ(lcd.Get(30), 330);
  // Editing shows the typed digits.
  const auto digits = Digits({{13, 4}, {14, 2}});
  source = {};
  source.subState = kPanelEditSubState;
  source.editDigits = digits;
  RenderSystemSettingScreen(lcd, source);
  EXPECT_EQ(LcdLines(lcd)[0], "STATION ID   42 ");
  // Page 2 with two expansion modules; another page only clears.
  source = {};
  source.page = 2;
  source.expansionModules = 2;
  RenderSystemSettingScreen(lcd, source);
  EXPECT_EQ(lcd.Get(14), PanelGlyph::kDigit0 + 2);
  source.page = 4;
  RenderSystemSettingScreen(lcd, source);
  EXPECT_EQ(LcdLines(lcd)[0], "                ");
}

TEST(LcdSettingScreensTest, testAnalogSettingScreen) {
  AnalogSettingSource source;
  source.channels[0] = {123, true, 5};
  source.channels[1] = {999, false, 50};
  LcdBuffer lcd;
  RenderAnalogSettingScreen(lcd, source);
  EXPECT_EQ(LcdLines(lcd), (Lines{"A01=GAIN  :123  ", "    OFFSET:-05  ", "A02=GAIN  :999  ", "    OFFSET:+50  "}));

  // The A05 pair, with a gain beyond three digits shown as 999 and A06 as a new program has it.
  source.firstInput = 5;
  source.channels[4] = {2000, false, 1};
  RenderAnalogSettingScreen(lcd, source);
  EXPECT_EQ(LcdLines(lcd), (Lines{"A05=GAIN  :999  ", "    OFFSET:+01  ", "A06=GAIN  :010  ", "    OFFSET:+00  "}));

  // Editing: a zero sign digit is a minus whatever the record holds.
  const auto digits = Digits({{11, 2}, {12, 5}, {13, 0}, {27, 0}, {28, 1}, {29, 2}, {59, 1}});
  source.subState = kPanelEditSubState;
  source.editDigits = digits;
  RenderAnalogSettingScreen(lcd, source);
  EXPECT_EQ(LcdLines(lcd)[0], "A05=GAIN  :250  ");
  EXPECT_EQ(LcdLines(lcd)[1], "    OFFSET:-12  ");
  EXPECT_EQ(LcdLines(lcd)[3], "    OFFSET:+00  ");
}

TEST(LcdSettingScreensTest, testLanguageList) {
  LcdBuffer lcd;
  lcd.Set(168, 300);
  lcd.Set(169, 300);
  RenderLanguageScreen(lcd);
  EXPECT_EQ(LcdLines(lcd, 0), (Lines{" ENGLISH        ", " FRANCAIS       ", " ESPANOL        ", " ITALIANO       "}));
  // Language 7, shown with the window at line 3: four wide characters.
  const Lines window = LcdLines(lcd, 3);
  EXPECT_EQ(window[0], " ITALIANO       ");
  EXPECT_EQ(window[2], " PORTUGUES      ");
  for (int column = 1; column <= 7; column += 2) EXPECT_EQ(lcd.At(6, column), PanelGlyph::kWideBuiltIn) << column;
  EXPECT_EQ(lcd.At(6, 9), PanelGlyph::kBlank);
  // Russian and Turkish in their own letters.
  EXPECT_EQ(LcdLines(lcd, 8)[1], " T?RK?E         ");
  EXPECT_EQ(lcd.At(9, 2), 727);
  EXPECT_EQ(lcd.At(9, 5), 705);
  EXPECT_EQ(lcd.At(8, 1), 681) << "the Russian Er";
  // Line 10 is cleared up to cell 168 only.
  EXPECT_EQ(lcd.Get(168), PanelGlyph::kBlank);
  EXPECT_EQ(lcd.Get(169), 300);
}

TEST(LcdSettingScreensTest, testLocalizedWeekdayLabel) {
  struct Case {
    int language;
    int weekday;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {1, 0, "SU"}, {5, 1, "MO"}, {2, 3, "ME"}, {8, 6, "SO"}, {10, 6, "Ct"}, {3, 6, "SA"},
      {0, 6, "SA"}, {11, 6, "SA"}, {0, 3, "  "}, {1, 7, "  "}, {1, -1, "  "},
  };
  // clang-format on
  for (const Case& c : cases) {
    LcdBuffer lcd;
    WriteLocalizedLabel(lcd, c.language, c.weekday, 3, 9);
    const std::string line = LcdLines(lcd)[0];
    EXPECT_EQ(std::string() + line[3] + line[9], c.text) << c.language << "/" << c.weekday;
    EXPECT_EQ(line.substr(4, 5), "     ");
  }
}

}  // namespace qm::tests
