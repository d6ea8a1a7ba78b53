// The main screen and the block pages of the FBD station window's device
// panel in each run mode: simulated, monitored on a linked relay and stopped,
// driven by clicks on the painted keys.

#include "../app/FbdStationWindow.h"
#include "../../core/panel/LcdText.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdDevicePanel.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/fbd/FbdFrameTimers.h>
#include <core/model/CHMI.h>
#include <core/model/CLink.h>
#include <core/model/CModelType.h>
#include <core/model/CPWM.h>
#include <core/panel/fbd/FbdBlockPage.h>
#include <core/panel/fbd/FbdPanel.h>

#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/SimulatedRelay.h>

#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>

namespace qm::tests {
namespace {

class CFBDPanelMainScreenTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override { OpenEmptyFbdStation(AnalogTestModel()); }
  /// H01, switched on by a High block: the page the running relay shows.
  void AddAlwaysOnPage() {
    auto& page = dynamic_cast<CHMI&>(Add(CHMI::kType, "H01", {300, 100}));
    page.m_szText.fill(' ');
    const std::string top = "PAGE ONE";
    std::copy(top.begin(), top.end(), page.m_szText.begin());
    Add(14, "High001", {100, 100});
    Wire("High001", "H01", "1");
  }
  void EnterPanel() {
    fbd->showMaximized();
    RunCommand(fbdframecmd::kEnterPanel);
    ASSERT_EQ(fbdProgram->m_nPanelMode, 1) << (host.Messages().empty() ? "" : host.Messages().back());
  }
  void Scan() { fbd->Controller().OnTimer(FbdFrameTimer::kScan); }
  /// I01 wired to Q01, the panel shown, then linked to the relay, which runs
  /// with its clock at Wednesday 15 July 2026, 14:30: the station monitors it.
  void MonitorRunningRelay(SimulatedRelay& relay) {
    Add(2, "I01", {100, 300});
    Add(5, "Q01", {300, 300});
    Wire("I01", "Q01", "1");
    relay.Update([](RelayState& s) {
      s.clock = ModuleClock{26, 7, 15, 3, 14, 30, 0};
      s.running = true;
      s.editMode = 1;
    });
    ASSERT_NO_FATAL_FAILURE(EnterPanel());
    LinkTo(relay);
    ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
    if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
    ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);
  }
  static bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
    for (int waited = 0; waited < ms && !done(); waited += 10) QTest::qWait(10);
    return done();
  }
  void LeaveMonitorAndPanel() {
    if (fbdProgram->m_bMonitoring != 0) RunCommand(cmd::kMonitor);
    host.SetAnswer(false);
    RunCommand(fbdframecmd::kEnterPanel);
  }
  std::array<std::string, 4> Lcd() { return LcdLines(fbd->DevicePanel().Panel().m_lcdCells); }

  RecordingUiHost host;
};

TEST_F(CFBDPanelMainScreenTest, testLeftAndRightSwitchTheUnitsOfTheStatusPageShownNotOfOneUnderAnHmiPage) {
  AddAlwaysOnPage();
  ASSERT_NO_FATAL_FAILURE(EnterPanel());
  fbdProgram->m_anAtValue[0] = 235;  // as the temperature tool sets it
  // The stopped relay: Up to the temperatures.
  for (int page = 1; page <= 8; ++page) ClickFbdPanelKey(FbdPanelKey::kUp);
  ASSERT_EQ(Lcd()[0], " AT01= 0023.5oC ");

  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  Scan();
  Scan();
  if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
  ASSERT_EQ(Lcd()[0], "PAGE ONE        ");
  // Left on the HMI page changes nothing the LCD does not show.
  ClickFbdPanelKey(FbdPanelKey::kLeft);
  Scan();
  EXPECT_EQ(Lcd()[0], "PAGE ONE        ");

  // Down past the last page: the status pages, AT01..AT04 first.
  ClickFbdPanelKey(FbdPanelKey::kDown);
  Scan();
  EXPECT_EQ(Lcd()[0], " AT01= 0023.5oC ");
  ClickFbdPanelKey(FbdPanelKey::kLeft);
  Scan();
  EXPECT_EQ(Lcd()[0], " AT01= 0074.3oF ");
  ClickFbdPanelKey(FbdPanelKey::kDown);
  fbdProgram->m_afSimAnalog[4] = 5.0f;  // as the analog tool sets it
  Scan();
  ASSERT_EQ(Lcd()[0], " A05=05.00V     ");
  ClickFbdPanelKey(FbdPanelKey::kRight);
  Scan();
  EXPECT_EQ(Lcd()[0], " A05=20.00mA    ");
  RunCommand(cmd::kSimulator);
}

TEST_F(CFBDPanelMainScreenTest, testLeftSwitchesTheCurrentsAfterTheClockShortcutWasLeft) {
  Add(2, "I01", {100, 100});
  Add(5, "Q01", {300, 100});
  Wire("I01", "Q01", "1");
  ASSERT_NO_FATAL_FAILURE(EnterPanel());
  ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);
  // Right button and OK on the main screen open the clock page; ESC leaves it.
  QTest::mouseClick(fbdView->viewport(), Qt::RightButton, {}, FbdPanelKeyCentre(fbd->DevicePanel().Panel(), FbdPanelKey::kOk));
  ClickFbdPanelKey(FbdPanelKey::kOk);
  ASSERT_EQ(fbdProgram->m_nPanelLevel, 2);
  ClickFbdPanelKey(FbdPanelKey::kEsc);
  ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);

  fbdProgram->m_afSimAnalog[4] = 5.0f;  // as the analog tool sets it
  for (int page = 1; page <= 7; ++page) ClickFbdPanelKey(FbdPanelKey::kUp);
  fbdView->viewport()->repaint();
  ASSERT_EQ(Lcd()[0], " A05=05.00V     ");
  ClickFbdPanelKey(FbdPanelKey::kLeft);
  fbdView->viewport()->repaint();
  EXPECT_EQ(Lcd()[0], " A05=20.00mA    ");
}

TEST_F(CFBDPanelMainScreenTest, testLeftUnderThePasswordPromptLeavesTheTemperatureUnitAlone) {
  AddAlwaysOnPage();
  fbdProgram->m_nPassword = 0x1234;
  ASSERT_NO_FATAL_FAILURE(EnterPanel());
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  Scan();
  Scan();
  if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
  fbdProgram->m_anAtValue[0] = 235;  // as the temperature tool sets it
  ClickFbdPanelKey(FbdPanelKey::kDown);
  Scan();
  ASSERT_EQ(Lcd()[0], " AT01= 0023.5oC ");
  // ESC asks for the password; Left there moves between its digits only.
  ClickFbdPanelKey(FbdPanelKey::kEsc);
  ASSERT_EQ(fbdProgram->m_nPasswordEntry, 1);
  ClickFbdPanelKey(FbdPanelKey::kLeft);
  ClickFbdPanelKey(FbdPanelKey::kEsc);
  ASSERT_EQ(fbdProgram->m_nPasswordEntry, 0);
  Scan();
  EXPECT_EQ(Lcd()[0], " AT01= 0023.5oC ");
  RunCommand(cmd::kSimulator);
}

TEST_F(CFBDPanelMainScreenTest, testAPasswordSetOnThePanelIsAskedOverTheRunsHmiPagesAndNoPaintCoversItsPrompt) {
  Add(2, "I01", {100, 100});
  Add(5, "Q01", {300, 100});
  Wire("I01", "Q01", "1");
  fbdProgram->m_nPassword = 0;
  fbdProgram->m_nLcdLanguage = 1;
  ASSERT_NO_FATAL_FAILURE(EnterPanel());
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
  // PASSWORD on the running menu: SEL, Up, OK sets 0001.
  ClickFbdPanelKey(FbdPanelKey::kEsc);
  ASSERT_EQ(fbdProgram->m_nPanelLevel, 2);
  const auto pointed = [&] { return LcdLines(fbd->DevicePanel().Panel().m_lcdCells, fbdProgram->m_nCursorCell / 16)[0]; };
  for (int i = 0; i < 20 && pointed().find("PASSWORD") == std::string::npos; ++i) {
    ClickFbdPanelKey(FbdPanelKey::kDown);
  }
  ClickFbdPanelKeys({FbdPanelKey::kOk, FbdPanelKey::kSel, FbdPanelKey::kUp, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_nPassword, 1);
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kEsc});
  ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);

  // No HMI page on the running main screen: ESC opens the running menu.
  ClickFbdPanelKey(FbdPanelKey::kEsc);
  EXPECT_EQ(fbdProgram->m_nPasswordEntry, 0);
  ASSERT_EQ(fbdProgram->m_nPanelLevel, 2);
  EXPECT_EQ(Lcd()[2], " STOP           ");
  ClickFbdPanelKey(FbdPanelKey::kEsc);
  RunCommand(cmd::kSimulator);

  // Over an HMI page the running relay asks: a wrong password keeps the
  // prompt, the right one opens the menu.
  AddAlwaysOnPage();
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  Scan();
  Scan();
  if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
  ASSERT_EQ(fbdProgram->m_nHmiCount, 1);
  const auto asks = [&](const char* digits) {
    EXPECT_EQ(fbdProgram->m_nPasswordEntry, 1);
    EXPECT_EQ(fbdProgram->m_nPanelLevel, 1);
    EXPECT_EQ(fbdProgram->m_nCursorCell, 39);
    EXPECT_EQ(Lcd()[2].substr(4, 4), digits) << Lcd()[2];
  };
  ClickFbdPanelKey(FbdPanelKey::kEsc);
  asks("****");
  ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kUp, FbdPanelKey::kUp});
  asks("0002");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  asks("****");
  ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kUp, FbdPanelKey::kOk});
  EXPECT_EQ(fbdProgram->m_nPasswordEntry, 0);
  ASSERT_EQ(fbdProgram->m_nPanelLevel, 2);
  ClickFbdPanelKey(FbdPanelKey::kEsc);
  Scan();

  // The prompt open when the run ends stays on the LCD through the paints
  // that follow, and takes the password typed there.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kSel, FbdPanelKey::kUp});
  asks("0001");
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 0);
  fbdView->viewport()->repaint();
  asks("0001");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->m_nPasswordEntry, 0);
  EXPECT_EQ(fbdProgram->m_nPanelLevel, 2);
}

TEST_F(CFBDPanelMainScreenTest, testTheMonitoredMainScreenShowsTheRelaysStatesRunWordTimeAndDate) {
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);
  relay.SetValue("I01", 1);
  relay.SetValue("Q01", 1);
  ASSERT_NO_FATAL_FAILURE(MonitorRunningRelay(relay));
  EXPECT_TRUE(WaitFor([&] { return Lcd()[0] == "I.#23456789ABC  " && Lcd()[2] == "Q.#2345678      "; }))
      << Lcd()[0] << "|" << Lcd()[2];
  const std::string clockLine = Lcd()[3];
  EXPECT_EQ(clockLine.substr(0, 9), "RUN  WED.") << clockLine;
  EXPECT_EQ(clockLine.substr(10, 2) + clockLine.substr(13, 2), "1430") << clockLine;
  // Up: the relay's date under its expansion slots.
  ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(Lcd()[3].substr(4, 10), "2026.07.15") << Lcd()[3];

  // The monitor stops; the station stays linked: the stopped word, the relay's time, no live states.
  RunCommand(cmd::kMonitor);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 0);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
  if (fbdProgram->m_nStatusPage != 0) ClickFbdPanelKey(FbdPanelKey::kDown);
  const auto stopped = Lcd();
  EXPECT_EQ(stopped[0], "I.123456789ABC  ");
  EXPECT_EQ(stopped[3].substr(0, 9), "STOP WED.") << stopped[3];
  EXPECT_EQ(stopped[3].substr(10, 2) + stopped[3].substr(13, 2), "1430") << stopped[3];
  // A language past the ten a project file can hold: Saturday keeps its name.
  fbdProgram->m_nLcdLanguage = 12;
  relay.Update([](RelayState& s) { s.clock = ModuleClock{26, 7, 18, 6, 9, 5, 0}; });
  EXPECT_TRUE(WaitFor([&] { return Lcd()[3].substr(0, 12) == "STOP SAT. 09" && Lcd()[3].substr(13, 2) == "05"; }))
      << Lcd()[3];
  // English Tuesday and Thursday: four letters, no point.
  fbdProgram->m_nLcdLanguage = 1;
  for (const auto& [weekday, shown] : {std::pair{2, "STOP TUES 09"}, std::pair{4, "STOP THUR 09"}}) {
    relay.Update([weekday = weekday](RelayState& s) { s.clock = ModuleClock{26, 7, 14, weekday, 9, 5, 0}; });
    EXPECT_TRUE(WaitFor([&, shown = shown] { return Lcd()[3].substr(0, 12) == shown; })) << Lcd()[3];
  }
  LeaveMonitorAndPanel();
}

TEST_F(CFBDPanelMainScreenTest, testThePwmPageOfAMonitoredRelayShowsTheStepInForceThere) {
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);
  auto& pwm = dynamic_cast<CPWM&>(Add(CPWM::kType, "P01", {500, 100}));
  pwm.m_nMode = 1;
  for (std::size_t step = 0; step < 8; ++step) {
    pwm.m_anWidth[step] = 100 * static_cast<int>(step + 1);
    pwm.m_anPeriod[step] = 1000 + static_cast<int>(step);
  }
  Add(2, "I02", {300, 100});
  Wire("I02", "P01", "1");
  relay.SetValue("P01:step", 3);  // the relay's third step
  ASSERT_NO_FATAL_FAILURE(MonitorRunningRelay(relay));
  fbdProgram->m_pCurrentModelType->m_nPwm = 2;  // the linked model drives PWM outputs
  ASSERT_TRUE(WaitFor([&] { return pwm.m_nEntry == 2; }));
  // The block item showing P01, as OK opens it.
  fbdProgram->m_nPanelLevel = 2;
  fbdProgram->m_nMenuItem = 2;
  fbdProgram->m_nPanelSubState = 0;
  fbdProgram->m_pPanelBlock = &pwm;
  fbdProgram->m_nCursorCell = 0;
  fbdView->viewport()->repaint();
  const auto page = Lcd();
  EXPECT_EQ(page[1].substr(0, 6), " SET 3") << page[1];
  EXPECT_EQ(page[2], " TP3=00300      ");
  EXPECT_EQ(page[3], " TT3=01002      ");
  fbdProgram->m_pPanelBlock = nullptr;
  LeaveMonitorAndPanel();
}

TEST_F(CFBDPanelMainScreenTest, testEscAfterSteppingALinkToSendKeepsItsLinkWordsAndOkTakesTheStationsGroup) {
  auto& link = dynamic_cast<CLink&>(Add(CLink::kType, "L01", {300, 100}));
  link.m_nDirection = 1;  // receives
  link.m_nCoilKind = 1;
  link.m_nStartCoil = 9;
  link.m_nPoints = 4;
  link.m_nTableStart = 17;
  Add(2, "I01", {100, 100});
  Wire("I01", "L01", "1");
  fbdProgram->m_nStationNo = 3;
  ASSERT_NO_FATAL_FAILURE(EnterPanel());
  // The block item showing L01, as OK opens it, the cursor on the mode.
  fbdProgram->m_nPanelLevel = 2;
  fbdProgram->m_nMenuItem = 2;
  fbdProgram->m_nPanelSubState = 0;
  fbdProgram->m_pPanelBlock = &link;
  fbdProgram->m_nCursorCell = FbdBlockPageCell::kLinkMode;
  fbd->DevicePanel().Panel().RenderPanelBlock(*fbdProgram);
  fbdView->viewport()->repaint();
  EXPECT_EQ(Lcd()[2].substr(3, 3) + Lcd()[2].substr(7, 3), "X09W17") << Lcd()[2];
  ClickFbdPanelKey(FbdPanelKey::kSel);
  ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(Lcd()[1].substr(6, 1), "1");
  ClickFbdPanelKey(FbdPanelKey::kEsc);
  EXPECT_EQ(link.m_nDirection, 1);
  EXPECT_EQ(link.m_nTableStart, 17);
  fbdView->viewport()->repaint();
  EXPECT_EQ(Lcd()[2].substr(8, 2), "17") << Lcd()[2];
  // OK on the send: the block sends from the station's group.
  ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kUp, FbdPanelKey::kOk});
  EXPECT_EQ(link.m_nDirection, 0);
  EXPECT_EQ(link.m_nTableStart, 25);
  fbdProgram->m_pPanelBlock = nullptr;
}

}  // namespace
}  // namespace qm::tests
