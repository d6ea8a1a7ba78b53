// The network pages of the ladder station's panel as the LCD shows them, the
// panel painted between the keys as the blink timer paints it.

#include "LadderStationWindow.h"

#include "../../core/panel/LcdText.h"

#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelScreen.h>
#include <core/panel/ladder/LadderPanel.h>
#include <gui/ladder/CLADView.h>

#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qm::tests {
namespace {

using Lines = std::array<std::string, 4>;

constexpr int kSmtpDataLine = 19;  ///< item 20 of the QM3 menu in stop mode

class CMainFramePanelNetworkPagesTest : public ::testing::Test, public LadderStationWindow {
protected:
  CMainFramePanelNetworkPagesTest() {
    RunCommand(LadderPanelSwitch::kShowPanel);
    program->m_nLcdLanguage = 1;
    paintBetweenKeys = true;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  }
  LadderPanel& Panel() { return view->Panel(); }
  /// The LCD window as the painter shows it with the cursor's blink off.
  Lines Shown() {
    LcdBuffer lcd = Panel().m_lcdCells;
    const PanelScreenInfo screen = MapPanelScreen(Panel().StateView(*program));
    if (screen.cursor != CursorDraw::None) lcd.Set(program->m_nCursorCell, Panel().m_nCursorGlyph);
    return LcdLines(lcd, screen.topLine);
  }
  /// ESC from the main screen, Down to a line of the menu, OK.
  void OpenMenuItemOnLine(int line) {
    ClickPanelKey(PanelKey::Esc);
    ASSERT_EQ(program->m_nPanelLevel, 2);
    for (int i = 0; i < line; ++i) ClickPanelKey(PanelKey::Down);
    ClickPanelKey(PanelKey::Ok);
    ASSERT_EQ(program->m_nMenuItem, line + 1);
  }
};

}  // namespace

TEST_F(CMainFramePanelNetworkPagesTest, testTheEmailPageShowsEveryLetterUnderItsCursorAsItPages) {
  program->m_smtpUser.m_strSender = "abcdefghijklmnopqrst";
  program->m_smtpUser.m_strReceiver = "0123456789ABCDEFGHIJ";
  program->m_smtpUser.m_nPort = 25;
  OpenMenuItemOnLine(kSmtpDataLine);
  const Lines pages[] = {
      {"SMTP SERVER IP  ", "                ", "000.000.000.000 ", "                "},
      {"PORT            ", "00025           ", "                ", "                "},
      {"SEND MAIabcdefgh", "ijklmnopqrst    ", "                ", "                "},
      {"PASSWORD        ", "                ", "                ", "                "},
      {"RECEIVE MAIL    ", "0123456789ABCDEF", "GHIJ            ", "                "},
  };
  EXPECT_EQ(Shown(), pages[0]);
  for (int page = 1; page < 5; ++page) {
    ClickPanelKey(PanelKey::Down);
    EXPECT_EQ(Shown(), pages[page]) << "page " << page;
  }
  // The last page stays; the letters the cursor left are all there.
  ClickPanelKey(PanelKey::Down);
  EXPECT_EQ(Shown(), pages[4]);
  EXPECT_EQ(LcdLines(Panel().m_lcdCells, 8)[0], pages[2][0]);
}

}  // namespace qm::tests
