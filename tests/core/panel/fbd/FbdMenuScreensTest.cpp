// The FBD panel's main menu and setting screens, through the panel the view owns.

#include "../LcdText.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/panel/fbd/FbdMainMenu.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/panel/LcdLabels.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/CharToGlyph.h>

#include <support/FbdTestDiagram.h>
#include <support/ManualClock.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qm::tests {
namespace {

using namespace PanelGlyph;

// Each test sets fields of a fresh program, has the panel draw a menu or setting screen into its
// buffer and checks the cells, as text where the glyphs have letters and by glyph code elsewhere.
// The buffer holds a whole list, not just four lines, so a test can read any entry by its line
// number. Live register values are written over a list drawn beforehand.
class FbdMenuScreensTest : public ::testing::Test {
protected:
  void SetUp() override {
    program = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    savedClock = g_ModuleClock;
  }
  // The clock page reads this global, which outlives the test. Restoring it here, which also
  // happens after a failed assertion, keeps one test's time out of the next.
  void TearDown() override { g_ModuleClock = savedClock; }

  CFBDProgram& p() { return *program; }
  LcdBuffer& lcd() { return panel.m_lcdCells; }
  /// Line n of the buffer as text.
  std::string Line(int n) { return LcdLines(lcd(), n)[0]; }
  // Adds a block for register reg. The preset is what the list shows for it unless another block
  // is wired to its input.
  CDR& AddDr(const std::string& name, int reg, int preset) {
    auto& dr = static_cast<CDR&>(AddFbdBlock(p(), CDR::kType, name, {100, 100}));
    dr.m_nRegister = reg;
    dr.m_nPreset = preset;
    return dr;
  }

  // Tests change this clock after the panel is built and the panel sees it, so it must be declared
  // first and outlive the panel.
  ManualClock clock;
  FbdPanel panel{clock};
  std::unique_ptr<CFBDProgram> program;
  ModuleClock savedClock;
};

// --- main menu ----------------------------------------------------------------------

TEST_F(FbdMenuScreensTest, testTheThreeListsLineByLine) {
  struct Case {
    int generation;  // 0 current, 1 older
    bool running;
    std::vector<std::string> lines;
  };
  // clang-format off
  const Case cases[] = {
      {1, false, {" FBD", " PARAMETER", " RUN", " DATA REGISTER", " CLEAR PROG.", " WRITE", " READ", " SYS",
                  " SET RTC", " ANALOG SET", " PASSWORD", " LANGUAGE", " INITIAL", "", "", "", "", "", ""}},
      {0, false, {" FBD", " PARAMETER", " RUN", " DATA REGISTER", " CLEAR PROG.", " QM3>CARD", " CARD>QM3",
                  " SYS", " SET RTC", " ANALOG SET", " PASSWORD", " LANGUAGE", " INITIAL", " OUTPUT RECORD",
                  " FORMAT CARD", " NETCONFIG", " NET IO SET", " MODBUS SET", " SMTP DATA"}},
      {1, true,  {" FBD", " PARAMETER", " STOP", " DATA REGISTER", " QM3>CARD", " SET RTC", " PASSWORD",
                  " LANGUAGE", " OUTPUT RECORD", " NET IO STATUS", "", "", "", "", "", "", "", "", ""}},
      {0, true,  {" FBD", " PARAMETER", " STOP", " DATA REGISTER", " QM3>CARD", " SET RTC", " PASSWORD",
                  " LANGUAGE", " OUTPUT RECORD", " NET IO STATUS", "", "", "", "", "", "", "", "", ""}},
  };
  // clang-format on
  for (const Case& c : cases) {
    p().m_nGeneration = c.generation;
    p().m_bShowRunValues = c.running ? 1 : 0;
    lcd().Set(19 * 16 + 3, 300);  // beyond the list: cleared too
    panel.BuildMainMenuScreen(p());
    for (int line = 0; line < kFbdMenuLines; ++line) {
      // Trailing blanks are cut below. On an empty line find_last_not_of gives npos, and npos + 1
      // wraps to 0, so the erase leaves an empty string.
      std::string text = Line(line);
      text.erase(text.find_last_not_of(' ') + 1);
      // "->" reads as "-" and ">": keep the arrow's head only, as the table reads.
      for (std::size_t at = text.find("->"); at != std::string::npos; at = text.find("->")) text.erase(at, 1);
      EXPECT_EQ(text, c.lines[static_cast<std::size_t>(line)]) << c.generation << c.running << " line " << line;
    }
    EXPECT_EQ(lcd().Get(19 * 16 + 3), kBlank);
  }
}

TEST_F(FbdMenuScreensTest, testChineseDataRegisterLineEndsAtColumnEightAndRebuildKeepsCursor) {
  p().m_nLcdLanguage = 7;
  // The cursor, the top line and the glyph under the cursor get values a careless redraw would
  // disturb; all are expected unchanged at the end.
  p().m_nCursorCell = 5 * 16;
  panel.m_nMenuTopLine = 2;
  panel.m_nGlyphUnderCursor = kPointer;
  p().m_nMenuItem = 0;
  panel.BuildMainMenuScreen(p());
  EXPECT_EQ(lcd().At(3, 1), CharToGlyph('D'));
  // A wide character takes two cells, kWideBuiltIn and then its index. Two single cells and three
  // such pairs make 2 + 3 * 2 = 8, so the text fills columns 1 to 8. The 13-cell label of the
  // other languages would reach column 13.
  EXPECT_EQ(lcd().At(3, 3), kWideBuiltIn);
  EXPECT_EQ(lcd().At(3, 7), kWideBuiltIn);
  EXPECT_NE(lcd().At(3, 8), kBlank);  // the third character's index
  for (int column = 9; column <= 13; ++column) EXPECT_EQ(lcd().At(3, column), kBlank) << column;
  // Line 0: five wide characters in columns 1..10.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(lcd().At(0, 1 + 2 * k), kWideBuiltIn) << k;
  EXPECT_EQ(p().m_nCursorCell, 80);
  EXPECT_EQ(panel.m_nMenuTopLine, 2);
  EXPECT_EQ(panel.m_nGlyphUnderCursor, kPointer);
  EXPECT_EQ(p().m_nMenuItem, 0);
}

TEST_F(FbdMenuScreensTest, testMenuLabelLengthsByLanguage) {
  struct Case {
    LcdLabel label;
    std::array<int, 10> cells;  // languages 1..10
  };
  // clang-format off
  const Case cases[] = {
      {LcdLabel::FbdProgram,      {3, 3, 3, 3, 3, 3, 10, 3, 3, 3}},
      {LcdLabel::Parameter,       {9, 9, 9, 9, 9, 9, 4, 8, 9, 9}},
      {LcdLabel::FbdRun,          {3, 3, 3, 3, 3, 3, 4, 3, 4, 3}},
      {LcdLabel::RunStopRunning,  {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
      {LcdLabel::DataRegister,    {13, 13, 13, 13, 13, 13, 8, 13, 13, 13}},
      {LcdLabel::FbdClearProgram, {11, 11, 10, 10, 11, 11, 8, 13, 13, 12}},
      {LcdLabel::Password,        {8, 9, 10, 8, 8, 5, 8, 5, 6, 5}},
  };
  // clang-format on
  for (const Case& c : cases) {
    for (int language = 1; language <= 10; ++language) {
      EXPECT_EQ(LcdLabelTable::BuiltIn().Glyphs(c.label, language).size(),
                static_cast<std::size_t>(c.cells[static_cast<std::size_t>(language - 1)]))
          << LcdLabelTable::NameOf(c.label) << " language " << language;
    }
  }
  // The clear-program words end in a full stop where the language has one.
  const LcdLabelTable& t = LcdLabelTable::BuiltIn();
  EXPECT_EQ(t.Glyphs(LcdLabel::FbdClearProgram, 2)[5], kDot);
  EXPECT_EQ(t.Glyphs(LcdLabel::FbdClearProgram, 3)[4], kDot);
  EXPECT_EQ(t.Glyphs(LcdLabel::FbdClearProgram, 9)[7], kBlank);
  EXPECT_EQ(t.Glyphs(LcdLabel::FbdProgram, 8)[1], CharToGlyph('D'));
  // Lines two languages write alike.
  struct Shared {
    LcdLabel label;
    int language;
    int sameAs;
  };
  for (const Shared& c : {Shared{LcdLabel::SetClock, 4, 1}, Shared{LcdLabel::SystemSet, 4, 1},
                          Shared{LcdLabel::Language, 6, 3}}) {
    const std::span<const int> own = t.Glyphs(c.label, c.language);
    const std::span<const int> other = t.Glyphs(c.label, c.sameAs);
    // This form of std::equal compares the lengths too, so a label that is only the beginning of
    // the other fails.
    EXPECT_TRUE(std::equal(own.begin(), own.end(), other.begin(), other.end()))
        << LcdLabelTable::NameOf(c.label) << " language " << c.language;
  }
}

TEST_F(FbdMenuScreensTest, testTheCardCopyReadsFromColumnOneInTheMenuAndZeroOnItsQuestion) {
  p().m_bShowRunValues = 1;
  panel.BuildMainMenuScreen(p());
  EXPECT_EQ(Line(4), " QM3->CARD      ");
  struct Case {
    void (*draw)(LcdBuffer&, int);
    int language;
    std::array<std::string, 4> lines;
    int blankedLines;
  };
  // clang-format off
  const Case cases[] = {
      {&ConfirmPlcToSd,      1,  {"QM3->CARD", "", " YES", " NO"}, 12},
      {&ConfirmSdToPlc,      8,  {"CARD->QM3", "", " TAK", " NIE"}, 12},
      {&ConfirmClearProgram, 10, {"PROG TEM?ZLE", "", " EVET", " HAYIR"}, 13},
      {&ConfirmClearProgram, 11, {"", "", "", ""}, 13},  // no language: nothing but blanks
  };
  // clang-format on
  for (const Case& c : cases) {
    for (int line = 0; line <= 13; ++line) lcd().Set(16 * line + 15, 300);
    c.draw(lcd(), c.language);
    for (int line = 0; line < 4; ++line) {
      std::string text = Line(line);
      text.erase(text.find_last_not_of(' ') + 1);
      EXPECT_EQ(text, c.lines[static_cast<std::size_t>(line)]) << c.language << " line " << line;
    }
    EXPECT_EQ(lcd().At(c.blankedLines - 1, 15), kBlank) << c.language;
    EXPECT_EQ(lcd().At(c.blankedLines, 15), 300) << "only the screen's own lines are blanked";
  }
  // Language 7: the card text ends in a wide character; the question starts at cell 0.
  ConfirmPlcToSd(lcd(), 7);
  EXPECT_EQ(Line(0).substr(0, 7), "QM3->SD");
  // QM3->SD fills cells 0 to 6, so the wide character starts at 7. Cells 33 and 49 are column 1 of
  // the two answer lines.
  EXPECT_EQ(lcd().Get(7), kWideBuiltIn);
  EXPECT_EQ(lcd().Get(33), kWideBuiltIn);
  EXPECT_EQ(lcd().Get(49), kWideBuiltIn);
}

TEST_F(FbdMenuScreensTest, testLanguageSevensRunningListLeavesTheNetworkStatusLineBlank) {
  p().m_nLcdLanguage = 7;
  p().m_bShowRunValues = 1;
  panel.BuildMainMenuScreen(p());
  for (int column = 0; column < 16; ++column) EXPECT_EQ(lcd().At(9, column), kBlank) << column;
  EXPECT_EQ(lcd().At(8, 1), kWideBuiltIn) << "the output record line above it is written";
  EXPECT_EQ(FbdMenuLastLine(true), 9);
  EXPECT_EQ(FbdMenuLastLine(false), 18);
}

// --- setting screens --------------------------------------------------------------

TEST_F(FbdMenuScreensTest, testPasswordScreenNeverShowsThePassword) {
  panel.RenderPasswordScreen(p());
  // A password of 0 means none: a cross and four zeros. Once one is set, the check mark appears
  // and the four cells hold the same glyph, so no digit can be read.
  EXPECT_EQ(lcd().Get(11), 367);
  for (int c = 36; c < 40; ++c) EXPECT_EQ(lcd().Get(c), kDigit0);
  p().m_nPassword = 0x1234;
  panel.RenderPasswordScreen(p());
  EXPECT_EQ(lcd().Get(11), 482);
  for (int c = 36; c < 40; ++c) EXPECT_EQ(lcd().Get(c), 289);
}

TEST_F(FbdMenuScreensTest, testClockPageLinkedAndUnlinked) {
  // The module's year counts from 2000, so 9 prints as 2009. The weekday is the fourth field, 1
  // for MO.
  g_ModuleClock = {9, 3, 5, 1, 14, 27, 0};
  p().m_bLinked = 1;
  p().m_strModuleVersion = "2.3";
  panel.RenderRtcScreen(p());
  EXPECT_EQ(Line(0), "RTC SET     V2.3");
  EXPECT_EQ(Line(1), "  2009.03.05    ");
  EXPECT_EQ(Line(2), "  MO   14 27    ");  // linked English: the two-cell weekday
  EXPECT_EQ(lcd().Get(kFbdClockMarkCell), 333);

  p().m_bLinked = 0;
  // Unlinked, the page reads the panel's own clock, which holds the full year and has the weekday
  // last. The version reads x.x although m_strModuleVersion still holds 2.3.
  clock.now = {2026, 12, 15, 8, 5, 0, 2};
  panel.RenderRtcScreen(p());
  EXPECT_EQ(Line(0), "RTC SET     Vx.x");
  EXPECT_EQ(Line(1), "  2026.12.15    ");
  EXPECT_EQ(Line(2), "  TUES 08 05    ");  // unlinked English: Tuesday spelled out in four letters
  // The date stays the same, so the new name can only come from the weekday field.
  clock.now.weekday = 3;
  panel.RenderRtcScreen(p());
  EXPECT_EQ(Line(2), "  WED. 08 05    ");  // other days: three letters and a stop

  p().m_nLcdLanguage = 5;
  for (const int linked : {0, 1}) {
    p().m_bLinked = static_cast<std::uint8_t>(linked);
    panel.RenderRtcScreen(p());
    EXPECT_NE(lcd().Get(34), kBlank) << linked;
    EXPECT_NE(lcd().Get(35), kBlank) << linked;
    EXPECT_EQ(lcd().Get(36), kBlank) << linked;
    EXPECT_EQ(lcd().Get(37), kBlank) << linked;
  }
}

TEST_F(FbdMenuScreensTest, testClockYearIsTypedInItsLastThreeDigits) {
  p().m_bLinked = 1;
  p().m_nPanelSubState = 10;
  // In sub-state 10 these three digits follow a fixed 2, so 1, 2, 7 read 2127 and the module's own
  // year is not shown.
  p().m_anPanelDigits[19] = 1;
  p().m_anPanelDigits[20] = 2;
  p().m_anPanelDigits[21] = 7;
  panel.RenderRtcScreen(p());
  EXPECT_EQ(Line(1).substr(2, 4), "2127");
}

TEST_F(FbdMenuScreensTest, testDataRegisterListFromTheBlocks) {
  AddDr("B001", 1, -12);
  AddDr("B002", 3, 345);
  AddFbdBlock(p(), 24, "B010", {50, 50});
  AddDr("B003", 4, 0);
  // B010 now feeds B003, so register 4 shows that block's name in place of its preset.
  p().ConnectPins(FbdPin(p(), "B010", "0", 1), FbdPin(p(), "B003", "2", 0), 1);
  AddDr("B004", 0, 99);    // outside 1..240: nothing drawn
  AddDr("B005", 241, 99);
  panel.RenderDataRegisterList(p());
  EXPECT_EQ(Line(0), "DR01=-00012     ");
  EXPECT_EQ(Line(1), "DR02= 00000     ");
  EXPECT_EQ(Line(2), "DR03= 00345     ");
  EXPECT_EQ(Line(3), "DR04= B010      ");
  EXPECT_EQ(Line(239), "DRF0= 00000     ");
  EXPECT_EQ(Line(240), "                ");
}

TEST_F(FbdMenuScreensTest, testLiveDataRegisterValues) {
  AddDr("B001", 1, -12).m_nCurrent = 5;  // five digits over six: no stale minus
  AddDr("B002", 2, 0).m_nCurrent = 123;
  AddDr("B003", 3, 0).m_nCurrent = -7;
  // The list must be drawn first: the refresh only replaces values, from line m_nDrTopLine on, and
  // a register without a block here keeps the list's text.
  panel.RenderDataRegisterList(p());
  panel.m_nDrTopLine = 0;
  panel.RefreshDataRegisterValues(p());
  EXPECT_EQ(Line(0), "DR01= 00005     ");
  EXPECT_EQ(Line(1), "DR02= 00123     ");
  EXPECT_EQ(Line(2), "DR03=-00007     ");
  EXPECT_EQ(Line(3), "DR04= 00000     ");  // no block: the list's text stays

  AddDr("B200", 200, 0).m_nCurrent = 42;
  // Registers 201 to 203 have no block and are read from anDR, where register n is at index n - 1:
  // anDR[200] = 201 shows on DRC9. Register 200 shows 42, its block's current value.
  p().m_elemStates.anDR[200] = 201;
  p().m_elemStates.anDR[201] = -202;
  p().m_elemStates.anDR[202] = 203;
  panel.m_nDrTopLine = 199;
  panel.RefreshDataRegisterValues(p());
  EXPECT_EQ(Line(199), "DRC8= 00042     ");
  EXPECT_EQ(Line(200), "DRC9= 00201     ");
  EXPECT_EQ(Line(201), "DRCA=-00202     ");
  EXPECT_EQ(Line(202), "DRCB= 00203     ");

  // A window past the list reads nothing beyond register 240.
  lcd().Set(240 * 16 + 6, 300);
  panel.m_nDrTopLine = 238;
  panel.RefreshDataRegisterValues(p());
  EXPECT_EQ(lcd().Get(240 * 16 + 6), 300);
}

TEST_F(FbdMenuScreensTest, testSystemAndAnalogSettings) {
  p().m_nStationNo = 7;
  p().m_nRemoteIoMode = 2;
  p().m_nBacklight = 1;
  // This flag is stored the other way round: 1 means off and draws the cross, while m_nBacklight =
  // 1 draws a check mark.
  p().m_nMKeepOff = 1;
  panel.m_nSystemPage = 1;
  panel.RenderSystemSettingScreen(p());
  EXPECT_EQ(lcd().Get(13), kDigit0);
  EXPECT_EQ(lcd().Get(14), kDigit0 + 7);
  EXPECT_EQ(lcd().Get(30), 324);
  EXPECT_EQ(lcd().Get(46), 498);
  EXPECT_EQ(lcd().Get(62), 367);

  p().m_anAnalogGain[0] = 123;
  // An offset prints as a sign cell and two digits without sign: -5 gives a minus at cell 27 and
  // then 05.
  p().m_anAnalogOffset[0] = -5;
  p().m_anAnalogSign[0] = 0;
  p().m_anAnalogGain[1] = 7;
  p().m_anAnalogOffset[1] = 12;
  p().m_anAnalogSign[1] = 1;
  panel.RenderAnalogSettingScreen(p());
  EXPECT_EQ(Line(0).substr(1, 2), "01");
  EXPECT_EQ(Line(0).substr(11, 3), "123");
  EXPECT_EQ(lcd().Get(27), kMinus);
  EXPECT_EQ(Line(1).substr(12, 2), "05");
  EXPECT_EQ(Line(2).substr(1, 2), "02");
  EXPECT_EQ(Line(2).substr(11, 3), "007");
  EXPECT_EQ(lcd().Get(59), 290);
  EXPECT_EQ(Line(3).substr(12, 2), "12");
  // The pair selects which two inputs are shown: {0, 0, 1} gives 07 and 08 where the page first
  // had 01 and 02.
  p().m_anAnalogPair = {0, 0, 1};
  panel.RenderAnalogSettingScreen(p());
  EXPECT_EQ(Line(0).substr(1, 2), "07");
  EXPECT_EQ(Line(2).substr(1, 2), "08");
}

TEST_F(FbdMenuScreensTest, testLanguageMarks) {
  struct Case {
    int language;
    int extra;
    int checkLine;  // -1: none
    int extraLine;  // -1: none
  };
  const Case cases[] = {{10, 1, 9, 9}, {1, 0, 0, 8}, {11, 2, -1, -1}, {0, -1, -1, -1}};
  for (const Case& c : cases) {
    p().m_nLcdLanguage = c.language;
    p().m_nLanguageVariant = c.extra;
    panel.RenderLanguageScreen(p());
    for (int line = 0; line < 10; ++line) {
      EXPECT_EQ(lcd().At(line, 15), line == c.checkLine ? 482 : kBlank) << c.language << " line " << line;
      EXPECT_EQ(lcd().At(line, 14), line == c.extraLine ? 289 : kBlank) << c.extra << " line " << line;
    }
  }
}

}  // namespace
}  // namespace qm::tests
