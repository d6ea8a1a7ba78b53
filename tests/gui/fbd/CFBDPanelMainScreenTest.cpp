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
#include <core/panel/fbd/FbdPanel.h>

#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/SimulatedRelay.h>

#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qm::tests {
namespace {

class CFBDPanelMainScreenTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override { OpenEmptyFbdStation(AnalogTestModel()); }
  CItemBase& Add(int type, const std::string& name, Point at) {
    CItemBase& block = AddFbdBlock(*fbdProgram, type, name, at);
    fbdProgram->RebuildNumberPools();
    return block;
  }
  void Wire(const std::string& from, const std::string& to, const std::string& pin) {
    fbdProgram->ConnectPins(FbdPin(*fbdProgram, from, "0", 1), FbdPin(*fbdProgram, to, pin, 0), 1);
    ASSERT_EQ(FbdPin(*fbdProgram, to, pin, 0).m_strSource, from);
  }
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
    ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  }
  void Scan() { fbd->Controller().OnTimer(FbdFrameTimer::kScan); }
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

}  // namespace
}  // namespace qm::tests
