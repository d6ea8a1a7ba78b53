/*
 * Checks the mapping from the panel's state to the screen it shows, the top line of its window and
 * the way its cursor is drawn. Each case fills a PanelStateView, passes it to MapPanelScreen and
 * compares the returned PanelScreenInfo, so neither a panel nor a program is needed. Level, menu
 * item and sub-state pick the result together with the run mode, the generation and the timed and
 * HMI flags.
 */
#include <core/panel/PanelScreen.h>

#include <gtest/gtest.h>

namespace qm::tests {

namespace {

// The three window tops differ (3, 7 and 11), so the top line in the result tells which of them
// the mapping took; 0 means that the screen does not scroll.
PanelStateView Menu(int item, int sub = 0) {
  PanelStateView s;
  s.level = 2;
  s.menuItem = item;
  s.subState = sub;
  s.blinkOn = true;
  s.menuTopLine = 3;
  s.pageTopLine = 7;
  s.drTopLine = 11;
  return s;
}

}  // namespace

TEST(PanelScreenTest, FreshStateIsTheMainScreenWithoutCursor) {
  const PanelScreenInfo info = MapPanelScreen(PanelStateView{});
  EXPECT_EQ(info.screen, PanelScreen::MainScreen);
  EXPECT_EQ(info.topLine, 0);
  EXPECT_EQ(info.cursor, CursorDraw::None);
}

TEST(PanelScreenTest, ItemNineFollowsTheRunMode) {
  PanelStateView s = Menu(9);
  PanelScreenInfo info = MapPanelScreen(s);
  EXPECT_EQ(info.screen, PanelScreen::SystemSetting);
  EXPECT_EQ(info.topLine, 0);
  // In run mode item 9 is the language list, which item 13 opens otherwise. It scrolls with the
  // page top, hence 7.
  s.panelRun = true;
  info = MapPanelScreen(s);
  EXPECT_EQ(info.screen, PanelScreen::LanguageList);
  EXPECT_EQ(info.topLine, 7);
}

TEST(PanelScreenTest, ScreensAndWindowTopsOfTheMenuItems) {
  // Items 6 to 8 depend on both flags: PlcToSd is item 7 when stopped but item 6 when running, and
  // without the current generation item 6 refuses in run mode. Item 21 has no screen and must give
  // Unknown with top 0.
  struct Case {
    int item;
    bool run;
    bool current;
    PanelScreen screen;
    int top;
  };
  // clang-format off
  const Case cases[] = {
      {0,  false, true,  PanelScreen::MainMenu,       3},
      {1,  false, true,  PanelScreen::LcdLadder,      3},
      {5,  false, true,  PanelScreen::DataRegisters,  11},
      {6,  false, true,  PanelScreen::ClearProgram,   0},
      {6,  true,  true,  PanelScreen::PlcToSd,        0},
      {6,  true,  false, PanelScreen::RunRefusal,     0},
      {7,  false, false, PanelScreen::WriteProgram,   0},
      {7,  false, true,  PanelScreen::PlcToSd,        0},
      {7,  true,  true,  PanelScreen::ClockScreen,    0},
      {8,  false, false, PanelScreen::ReadProgram,    0},
      {8,  false, true,  PanelScreen::SdToPlc,        0},
      {8,  true,  false, PanelScreen::PasswordScreen, 0},
      {13, false, true,  PanelScreen::LanguageList,   7},
      {17, false, true,  PanelScreen::NetConfig,      7},
      {20, false, true,  PanelScreen::SmtpData,       7},
      {21, false, true,  PanelScreen::Unknown,        0},
  };
  // clang-format on
  for (const Case& c : cases) {
    PanelStateView s = Menu(c.item);
    s.panelRun = c.run;
    s.currentGeneration = c.current;
    const PanelScreenInfo info = MapPanelScreen(s);
    EXPECT_EQ(info.screen, c.screen) << c.item;
    EXPECT_EQ(info.topLine, c.top) << c.item;
  }
}

TEST(PanelScreenTest, WindowTopStaysInsideTheBuffer) {
  PanelStateView s = Menu(0);
  // A top outside the buffer is limited and not rejected: 500 becomes 308 and -4 becomes 0.
  s.menuTopLine = 500;
  EXPECT_EQ(MapPanelScreen(s).topLine, 308);
  s.menuTopLine = -4;
  EXPECT_EQ(MapPanelScreen(s).topLine, 0);
}

TEST(PanelScreenTest, CursorStyleByState) {
  // The sub-state does not decide alone: 4 gives a block on item 17 but an underline on item 9,
  // and 1111 blanks the cell on item 2 but draws no cursor on item 3.
  struct Case {
    int item;
    int sub;
    bool blink;
    bool timed;
    CursorDraw cursor;
  };
  // clang-format off
  const Case cases[] = {
      {0,  0,    true,  false, CursorDraw::Block},
      {0,  0,    false, false, CursorDraw::CellGlyph},
      {0,  0,    true,  true,  CursorDraw::None},       // a timed notice hides the cursor
      {5,  1,    true,  false, CursorDraw::Underline},
      {17, 4,    true,  false, CursorDraw::Block},
      {9,  4,    true,  false, CursorDraw::Underline},
      {2,  1111, true,  false, CursorDraw::BlankCell},
      {3,  1111, true,  false, CursorDraw::None},
      {2,  88,   true,  false, CursorDraw::None},
      {9,  10,   true,  false, CursorDraw::Underline},
  };
  // clang-format on
  for (const Case& c : cases) {
    PanelStateView s = Menu(c.item, c.sub);
    s.blinkOn = c.blink;
    s.timedMessage = c.timed;
    EXPECT_EQ(MapPanelScreen(s).cursor, c.cursor) << c.item << " " << c.sub;
  }
  // Menu sets the blink on, so the plain cell glyph here comes from the simulate or monitor flag
  // and not from the blink's off phase.
  PanelStateView dr = Menu(5, 0);
  dr.simulateOrMonitor = true;
  EXPECT_EQ(MapPanelScreen(dr).cursor, CursorDraw::CellGlyph);
  PanelStateView read = Menu(8, 0);
  read.currentGeneration = false;
  EXPECT_EQ(MapPanelScreen(read).cursor, CursorDraw::CellGlyph);
}

TEST(PanelScreenTest, LevelOnePromptsAndHmiPage) {
  PanelStateView s;
  s.hmiCount = 1;
  // Page 31 is the last that shows as an HMI page; 32 falls back to the main screen.
  s.hmiPage = 31;
  EXPECT_EQ(MapPanelScreen(s).screen, PanelScreen::HmiPage);
  s.hmiPage = 32;
  EXPECT_EQ(MapPanelScreen(s).screen, PanelScreen::MainScreen);
  s.hmiFieldSelected = true;
  s.blinkOn = true;
  EXPECT_EQ(MapPanelScreen(s).cursor, CursorDraw::Block);
  // The state is built up step by step and earlier flags stay set, so this shows that editing a
  // field outranks selecting it.
  s.hmiFieldEdit = true;
  EXPECT_EQ(MapPanelScreen(s).cursor, CursorDraw::Underline);
  // The password prompt wins although both HMI field flags are still set. The sub-state then picks
  // its cursor: an underline for 10, a block for -1.
  s.passwordEntry = true;
  s.subState = 10;
  EXPECT_EQ(MapPanelScreen(s).screen, PanelScreen::PasswordPrompt);
  EXPECT_EQ(MapPanelScreen(s).cursor, CursorDraw::Underline);
  s.subState = -1;
  EXPECT_EQ(MapPanelScreen(s).cursor, CursorDraw::Block);
}

}  // namespace qm::tests
