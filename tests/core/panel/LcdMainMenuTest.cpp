#include "LcdText.h"

#include <core/panel/LcdMainMenu.h>
#include <core/panel/PanelGlyphs.h>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {

namespace {

/// Every line of a built menu (language 1), 20 lines, trailing blanks cut.
std::vector<std::string> MenuLines(bool currentGeneration, bool running, int language = 1) {
  LcdBuffer lcd;
  BuildMainMenuScreen(lcd, currentGeneration, running, language);
  std::vector<std::string> lines;
  for (int top = 0; top < 20; top += 4) {
    for (std::string line : LcdLines(lcd, top)) {
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
    }
  }
  return lines;
}

struct MenuCase {
  bool currentGeneration;
  bool running;
  int lastLine;
  std::vector<std::string> lines;
};

// clang-format off
const MenuCase kMenus[] = {
    {true, false, 19, {" LADDER", " FUN.BLOCK", " PARAMETER", " RUN", " DATA REGISTER", " CLEAR PROG.",
                       " PLC->CARD", " CARD->PLC", " SYS", " SET RTC", " ANALOG SET", " PASSWORD", " LANGUAGE",
                       " INITIAL", " OUTPUT RECORD", " FORMAT CARD", " NETCONFIG", " NET IO SET", " MODBUS SET",
                       " SMTP DATA"}},
    {false, false, 13, {" LADDER", " FUN.BLOCK", " PARAMETER", " RUN", " DATA REGISTER", " CLEAR PROG.",
                        " WRITE", " READ", " SYS", " SET RTC", " ANALOG SET", " PASSWORD", " LANGUAGE",
                        " INITIAL", "", "", "", "", "", ""}},
    {true, true, 9, {" LADDER", " FUN.BLOCK", " PARAMETER", " STOP", " DATA REGISTER", " PLC->CARD",
                     " SET RTC", " PASSWORD", " LANGUAGE", " NET IO STATUS", "", "", "", "", "", "", "", "", "", ""}},
    {false, true, 8, {" LADDER", " FUN.BLOCK", " PARAMETER", " STOP", " DATA REGISTER", " WRITE",
                      " SET RTC", " PASSWORD", " LANGUAGE", "", "", "", "", "", "", "", "", "", "", ""}},
};
// clang-format on

}  // namespace

TEST(LcdMainMenuTest, testFourMenusByGenerationAndRunState) {
  for (const MenuCase& m : kMenus) {
    SCOPED_TRACE(testing::Message() << "current " << m.currentGeneration << ", running " << m.running);
    EXPECT_EQ(MenuLines(m.currentGeneration, m.running), m.lines);
    EXPECT_EQ(MainMenuLastLine(m.currentGeneration, m.running), m.lastLine);
    EXPECT_EQ(MainMenuLines(m.currentGeneration, m.running).size(), static_cast<std::size_t>(m.lastLine + 1));
  }
}

TEST(LcdMainMenuTest, testWindowWithPointerReadsAsTheRelayShowsIt) {
  LcdBuffer lcd;
  lcd.Set(200, 400);  // a leftover of another screen is cleared
  BuildMainMenuScreen(lcd, false, false, 1);
  // The pointer on the last line, the window at lines 10..13.
  lcd.Set(13 * 16, PanelGlyph::kPointer);
  const std::array<std::string, 4> expected = {" ANALOG SET     ", " PASSWORD       ", " LANGUAGE       ",
                                               ">INITIAL        "};
  EXPECT_EQ(LcdLines(lcd, 10), expected);
}

TEST(LcdMainMenuTest, testLanguageChangesLabelsNotLines) {
  const std::vector<std::string> german = MenuLines(true, false, 5);
  EXPECT_EQ(german[0], " LEITER");
  EXPECT_EQ(german[12], " SPRACHE");
  EXPECT_EQ(german[19], " SMTP DATA");

  LcdBuffer lcd;
  BuildMainMenuScreen(lcd, true, false, 7);
  for (int line = 0; line < 20; ++line) {
    EXPECT_EQ(lcd.At(line, 0), PanelGlyph::kBlank) << line;
    EXPECT_NE(lcd.At(line, 1), PanelGlyph::kBlank) << line;
  }
  // Four wide characters fill columns 1..8 of the password line.
  EXPECT_EQ(lcd.At(11, 1), PanelGlyph::kWideBuiltIn);
  EXPECT_EQ(lcd.At(11, 7), PanelGlyph::kWideBuiltIn);
  EXPECT_EQ(lcd.At(11, 9), PanelGlyph::kBlank);
  // Without a status label in this language the run menu's line 9 stays blank.
  BuildMainMenuScreen(lcd, true, true, 7);
  EXPECT_EQ(lcd.At(9, 1), PanelGlyph::kBlank);
}

TEST(LcdMainMenuTest, testHexDigitGlyph) {
  // clang-format off
  // Beyond the hex digits the character '0' + value: '@' has no glyph, '/', 'A' and 'Z' do.
  const std::pair<int, int> cases[] = {{10, 312}, {15, 317}, {9, 304}, {0, 295}, {16, 279}, {-1, 294},
                                       {17, 312}, {42, 337}, {100, 279}, {-100, 279}};
  // clang-format on
  for (const auto& [value, glyph] : cases) EXPECT_EQ(PanelGlyph::HexDigit(value), glyph) << value;
}

}  // namespace qm::tests
