// The FBD station's device panel when the run ends, whatever the path (Stop
// Simulation, Quit, Stop and Monitor while monitoring, a relay that stops by
// itself): the panel leaves the running menu list and shows the stopped one
// from its first line, and an HMI page held up with SEL goes with the run;
// through the main frame, the panel's keys and the simulated relay.

#include "../app/FbdStationWindow.h"
#include "../../core/panel/LcdText.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdFrameTimers.h>
#include <core/model/CHMI.h>
#include <core/panel/fbd/FbdPanel.h>

#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>

#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

constexpr int kMenuLevel = 2;

/// One way of changing the run mode, from the mode it starts in.
struct RunModeSwitch {
  const char* name;
  bool monitored;  ///< it starts monitoring a running relay, else simulating
  std::function<void(FbdStationWindow&, SimulatedRelay&)> change;
};

/// A failure names the way, not the bytes of the record.
void PrintTo(const RunModeSwitch& way, std::ostream* os) { *os << way.name; }

/// The run mode the way starts in: a running relay monitored, or the simulator.
void StartIn(const RunModeSwitch& way, FbdStationWindow& window, SimulatedRelay& relay) {
  if (way.monitored) {
    relay.Update([](RelayState& r) { r.running = true; });
    window.LinkTo(relay);
    ASSERT_EQ(window.fbdProgram->m_bMonitoring, 1);
  } else {
    window.RunCommand(cmd::kSimulator);
    ASSERT_EQ(window.fbdProgram->m_bSimulating, 1);
  }
}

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
  ASSERT_NO_FATAL_FAILURE(StartIn(s, *this, relay));
  OpenMenuOnLineFour();
  // The running list: its fifth line, the marker on it, copies to the card where
  // the stopped one clears the program.
  ASSERT_EQ(LcdLines(fbd->DevicePanel().Panel().m_lcdCells, fbdProgram->m_nCursorCell / 16)[0], ">QM3->CARD      ");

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

/// Every way a run ends, from the run it starts in.
std::vector<RunModeSwitch> RunEnds() {
  return {
      RunModeSwitch{"StopSimulation", false,
                    [](FbdStationWindow& w, SimulatedRelay&) { w.fbd->ExecuteCommand(fbdcmd::kStopSimulation); }},
      RunModeSwitch{"QuitSimulation", false, [](FbdStationWindow& w, SimulatedRelay&) { w.RunCommand(cmd::kQuit); }},
      RunModeSwitch{"StopWhileMonitoring", true, [](FbdStationWindow& w, SimulatedRelay&) { w.RunCommand(cmd::kStop); }},
      RunModeSwitch{"MonitorOff", true, [](FbdStationWindow& w, SimulatedRelay&) { w.RunCommand(cmd::kMonitor); }},
      RunModeSwitch{"RelayStoppedByItself", true,
                    [](FbdStationWindow&, SimulatedRelay& relay) { relay.Update([](RelayState& r) { r.running = false; }); }}};
}

std::string RunEndName(const ::testing::TestParamInfo<RunModeSwitch>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Paths, CFBDFrameRunModeTest, ::testing::ValuesIn(RunEnds()), RunEndName);

/// The writable program with page H01, fed by I01 (off): SEL held on the main
/// screen of a run brings the page up.
class CFBDFrameRunModeHmiTest : public ::testing::TestWithParam<RunModeSwitch>, public FbdStationWindow {
protected:
  void SetUp() override {
    OpenFbdProject([](const std::string& folder) {
      auto program = MakeWritableProgram(folder);
      auto& page = static_cast<CHMI&>(AddFbdBlock(*program, CHMI::kType, "H01", {240, 200}));
      page.m_szText.fill(' ');
      const std::string top = "PAGE H01";
      std::copy(top.begin(), top.end(), page.m_szText.begin());
      program->ConnectPins(FbdPin(*program, "I01", "0", 1), FbdPin(*program, "H01", "1", 0), 1);
      return program;
    });
    fbd->showMaximized();
    RunCommand(fbdframecmd::kEnterPanel);
    ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  }
  std::string Top() const { return LcdLines(fbd->DevicePanel().Panel().m_lcdCells)[0]; }
  /// The scan tick, or the monitor's keep-alive, then the paint.
  void Tick() {
    const int timer = fbdProgram->m_bMonitoring != 0 ? FbdFrameTimer::kKeepAlive : FbdFrameTimer::kScan;
    fbd->Controller().OnTimer(timer);
    PaintAfterKey(fbdView->viewport(), fbd->DevicePanel().Panel().m_bBlinkPhase);
  }
  /// SEL held on the main screen until the frame's page timer has fired: page H01 shows.
  void HoldSelForThePage() {
    ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);
    const QPoint sel = FbdPanelKeyCentre(fbd->DevicePanel().Panel(), FbdPanelKey::kSel);
    QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, sel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Top() == kPage; }, 5000)) << Top();
    QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, sel);
    Tick();
    ASSERT_EQ(Top(), kPage);
  }

  static constexpr const char* kPage = "PAGE H01        ";
  RecordingUiHost host;  // no reading first, no relinking
};

TEST_P(CFBDFrameRunModeHmiTest, testAPageHeldUpWithSelGoesWithTheRun) {
  const RunModeSwitch& s = GetParam();
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);
  ASSERT_NO_FATAL_FAILURE(StartIn(s, *this, relay));
  if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
  Tick();
  const std::string mainScreen = Top();
  ASSERT_NE(mainScreen, kPage);
  HoldSelForThePage();

  s.change(*this, relay);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (s.monitored ? fbdProgram->m_bMonitoring.load() : fbdProgram->m_bSimulating) == 0; }, 20000));
  PaintAfterKey(fbdView->viewport(), fbd->DevicePanel().Panel().m_bBlinkPhase);
  EXPECT_EQ(Top(), mainScreen);
  // The keys are the main screen's: Down steps its status pages, no HMI page comes back.
  ClickFbdPanelKey(FbdPanelKey::kDown);
  EXPECT_NE(Top(), kPage);
  EXPECT_NE(fbdProgram->m_nStatusPage, 0);
  ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(Top(), mainScreen);
  if (!s.monitored) {
    // The next run starts on the main screen too.
    RunCommand(cmd::kSimulator);
    Tick();
    EXPECT_NE(Top(), kPage);
    RunCommand(cmd::kSimulator);
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, CFBDFrameRunModeHmiTest, ::testing::ValuesIn(RunEnds()), RunEndName);

TEST_F(CFBDFrameRunModeHmiTest, testAPageHeldUpWithSelGoesWhenThePanelIsLeft) {
  RunCommand(cmd::kSimulator);
  Tick();
  const std::string mainScreen = Top();
  HoldSelForThePage();
  host.SetAnswer(false);  // the blocks stay where they are
  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 0);
  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  // Back on the panel the run shows its main screen, scan after scan.
  Tick();
  Tick();
  EXPECT_EQ(Top(), mainScreen);
  RunCommand(cmd::kSimulator);
}

}  // namespace
}  // namespace qm::tests
