// The FBD station's device panel when the run ends, whatever the path (Stop
// Simulation, Quit, Stop and Monitor while monitoring, a relay that stops by
// itself): the panel leaves the running menu list and shows the stopped one
// from its first line; through the main frame, the panel's keys and the
// simulated relay.

#include "../app/FbdStationWindow.h"
#include "../../core/panel/LcdText.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/panel/fbd/FbdPanel.h>

#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>

#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace qm::tests {
namespace {

constexpr int kMenuLevel = 2;

/// One way of changing the run mode, from the mode it starts in.
struct RunModeSwitch {
  const char* name;
  bool monitored;  ///< it starts monitoring a running relay, else simulating
  std::function<void(FbdStationWindow&, SimulatedRelay&)> change;
};

class CFBDFrameRunModeTest : public ::testing::TestWithParam<RunModeSwitch>, public FbdStationWindow {
protected:
  void SetUp() override {
    OpenFbdProject(MakeWritableProgram);
    fbd->showMaximized();
    RunCommand(fbdframecmd::kEnterPanel);
    ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  }
  std::array<std::string, 4> Lcd() const { return LcdLines(fbd->DevicePanel().Panel().m_lcdCells); }
  /// The menu list opened from the main screen (ESC), the cursor moved down four lines.
  void OpenMenuOnLineFour() {
    ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);
    ClickFbdPanelKey(FbdPanelKey::kEsc);
    ASSERT_EQ(fbdProgram->m_nPanelLevel, kMenuLevel);
    ClickFbdPanelKeys({FbdPanelKey::kDown, FbdPanelKey::kDown, FbdPanelKey::kDown, FbdPanelKey::kDown});
    ASSERT_NE(fbdProgram->m_nCursorCell, 0);
  }

  RecordingUiHost host;  // no reading first, no relinking
};

TEST_P(CFBDFrameRunModeTest, testThePanelShowsTheMenuListOfTheNewRunMode) {
  const RunModeSwitch& s = GetParam();
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);
  if (s.monitored) {
    relay.Update([](RelayState& r) { r.running = true; });
    LinkTo(relay);
    ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  } else {
    RunCommand(cmd::kSimulator);
    ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  }
  OpenMenuOnLineFour();
  // The running list: its fifth line copies to the card where the stopped one clears the program.
  ASSERT_EQ(LcdLines(fbd->DevicePanel().Panel().m_lcdCells, fbdProgram->m_nCursorCell / 16)[0], " QM3->CARD      ");

  s.change(*this, relay);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (s.monitored ? fbdProgram->m_bMonitoring.load() : fbdProgram->m_bSimulating) == 0; }, 20000));
  // The stopped relay's menu list from its first line (RUN where the running
  // one has STOP): OK there clears nothing.
  EXPECT_EQ(fbdProgram->m_nPanelLevel, kMenuLevel);
  EXPECT_EQ(fbdProgram->m_nMenuItem, 0);
  EXPECT_EQ(fbdProgram->m_nCursorCell, 0);
  EXPECT_EQ(Lcd(), (std::array<std::string, 4>{" FBD            ", " PARAMETER      ", " RUN            ",
                                                " DATA REGISTER  "}));

  if (fbdProgram->m_bMonitoring != 0) RunCommand(cmd::kMonitor);
  if (fbdProgram->m_bSimulating != 0) RunCommand(cmd::kSimulator);
  RunCommand(fbdframecmd::kEnterPanel);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CFBDFrameRunModeTest,
    ::testing::Values(
        RunModeSwitch{"StopSimulation", false,
                      [](FbdStationWindow& w, SimulatedRelay&) { w.fbd->ExecuteCommand(fbdcmd::kStopSimulation); }},
        RunModeSwitch{"QuitSimulation", false, [](FbdStationWindow& w, SimulatedRelay&) { w.RunCommand(cmd::kQuit); }},
        RunModeSwitch{"StopWhileMonitoring", true, [](FbdStationWindow& w, SimulatedRelay&) { w.RunCommand(cmd::kStop); }},
        RunModeSwitch{"MonitorOff", true, [](FbdStationWindow& w, SimulatedRelay&) { w.RunCommand(cmd::kMonitor); }},
        RunModeSwitch{"RelayStoppedByItself", true,
                      [](FbdStationWindow&, SimulatedRelay& relay) { relay.Update([](RelayState& r) { r.running = false; }); }}),
    [](const ::testing::TestParamInfo<RunModeSwitch>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::tests
