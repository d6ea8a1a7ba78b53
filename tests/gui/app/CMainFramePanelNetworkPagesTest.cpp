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
#include <vector>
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

namespace qm::tests {

// What OK stores on the network pages is saved with the project: the project
// is marked changed, so Close asks to save it as after any other setting.
TEST_F(CMainFramePanelNetworkPagesTest, testEveryNetworkValueStoredMarksTheProjectChanged) {
  struct Case {
    const char* what;
    int menuLine;
    std::vector<PanelKey> keys;
  };
  const Case cases[] = {
      {"IP address", 16, {PanelKey::Ok, PanelKey::Sel, PanelKey::Up, PanelKey::Ok}},
      {"master/slave role", 16, {PanelKey::Down, PanelKey::Down, PanelKey::Down, PanelKey::Down, PanelKey::Down,
                                 PanelKey::Ok, PanelKey::Sel, PanelKey::Up, PanelKey::Ok}},
      {"J entry number", 17, {PanelKey::Sel, PanelKey::Up, PanelKey::Ok}},
      {"J entry's slave address", 17, {PanelKey::Ok, PanelKey::Sel, PanelKey::Up, PanelKey::Ok}},
      {"Modbus mode", 18, {PanelKey::Sel, PanelKey::Up, PanelKey::Ok}},
      {"Modbus server ID", 18, {PanelKey::Down, PanelKey::Ok, PanelKey::Down, PanelKey::Sel, PanelKey::Up, PanelKey::Ok}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (program->m_nPanelLevel != 1) ClickPanelKey(PanelKey::Esc);
    OpenMenuItemOnLine(c.menuLine);
    frame->GetDocument()->SetModifiedFlag(false);
    for (const PanelKey key : c.keys) ClickPanelKey(key);
    EXPECT_TRUE(frame->GetDocument()->IsModified());
  }
}

}  // namespace qm::tests
