/*
 * Checks the text the ladder panel writes into its LCD cells for the main menu, the clock screen
 * and the three system setting pages. The panel reads a manual clock, so the tests decide the
 * time. They set the program's menu fields directly instead of pressing keys, then render and
 * compare lines of sixteen characters. In the clock test the screen is rendered first and later
 * refreshed through PrepareFrame.
 */
#include "../LcdText.h"

#include "../../sim/LadSimFixture.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/PanelGlyphs.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

namespace qm::tests {

namespace {

/// A ladder program's panel over a clock the test sets.
class LadderPanelScreensTest : public ::testing::Test {
protected:
  // The last field is the weekday: 1 appears as MON. on the clock screen.
  LadderPanelScreensTest() { clock.now = {2026, 12, 14, 9, 41, 7, 1}; }

  ManualClock clock;
  LadderPanel panel{clock};
  CLADProgram program{ShippedCatalogueDir()};
};

}  // namespace

TEST_F(LadderPanelScreensTest, testMainMenuOpensOnItsFirstLineForTheProgram) {
  program.m_nGeneration = 1;  // the previous generation
  program.m_nPanelRunState = 1;
  // A leftover scroll position, so that the 0 expected below proves the reset.
  panel.m_nMenuTopLine = 5;
  panel.ShowMainMenu(program);
  EXPECT_EQ(program.m_nPanelLevel, 2);
  EXPECT_EQ(program.m_nMenuItem, 0);
  EXPECT_EQ(program.m_nPanelSubState, 0);
  EXPECT_EQ(program.m_nCursorCell, 0);
  EXPECT_EQ(panel.m_nMenuTopLine, 0);
  EXPECT_EQ(panel.m_nCursorGlyph, PanelGlyph::kPointer);
  EXPECT_EQ(LcdLines(panel.m_lcdCells, 5)[0], " WRITE          ");
  EXPECT_EQ(LcdLines(panel.m_lcdCells, 9)[0], "                ");
}

TEST_F(LadderPanelScreensTest, testClockScreenShowsTheRelaysYearAndRunsWhileShown) {
  const ModuleClock saved = g_ModuleClock;
  g_ModuleClock = {26, 3, 4, 5, 22, 58, 1};
  program.m_bLinked = 1;
  program.m_strModuleVersion = "3.2";
  panel.RenderRtcScreen(program);
  // The module clock is a global, so it is put back at once; the expectations read cells that are
  // already drawn.
  g_ModuleClock = saved;
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0], "RTC SET V3.2    ");
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[1], "  2026.03.04    ");

  // Item 10 open: every refresh shows the clock's new time, its colon blinking.
  program.m_bLinked = 0;
  program.m_nPanelLevel = 2;
  program.m_nMenuItem = 10;
  program.m_nPanelSubState = 0;
  panel.RenderRtcScreen(program);
  clock.now.minute = 42;
  panel.m_bBlinkOn = 1;
  panel.PrepareFrame(program);
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[2], "  MON. 09:42    ");
  panel.m_bBlinkOn = 0;
  panel.PrepareFrame(program);
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[2], "  MON. 09 42    ");
  // Being edited, the digits stay as the keys left them and the colon stands.
  program.m_nPanelSubState = 10;
  clock.now.minute = 43;
  // The blink flag is still 0 here, so the colon comes from the edit state, and 42 instead of 43
  // shows that the clock was not taken over.
  panel.PrepareFrame(program);
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[2], "  MON. 09:42    ");
}

TEST_F(LadderPanelScreensTest, testSystemSettingPagesOfANewProgram) {
  const std::array<std::array<std::string, 4>, 3> pages = {{
      {"STATION ID   01 ", "REMOTE IO     N ", "BACKLIGHT     x ", "M KEEP        v "},
      {"EXPANSION     0 ", "IO ALARM      x ", "C KEEP        x ", "KEY INPUT     x "},
      {"RS485 BAUD   03 ", "DR SIGN       U ", "MEMORY        0 ", "                "},
  }};
  for (int page = 1; page <= 3; ++page) {
    panel.m_nSettingPage = page;
    panel.RenderSystemSettingScreen(program);
    // Pages count from 1, the array from 0.
    EXPECT_EQ(LcdLines(panel.m_lcdCells), pages[static_cast<std::size_t>(page - 1)]) << "page " << page;
  }
}

}  // namespace qm::tests
