// The FBD station window when its monitor ends, whatever the way out (the
// Monitor command, the program bar's button, Stop, Quit, the relay stopping
// by itself, the link lost): the editing tools are on the diagram
// and work, and stay away while the panel shows; the File and Station menus,
// which rest while the relay is monitored but for New, Open and Close, are
// back; through the main frame and the simulated relay.

#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/app/ShellDocument.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdFrameHost.h>

#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

/// One way out of the monitor.
struct MonitorWayOut {
  const char* name;
  std::function<void(FbdStationWindow&, SimulatedRelay&)> leave;
};
void PrintTo(const MonitorWayOut& way, std::ostream* out) { *out << way.name; }

class CFBDFrameMonitorEndTest : public ::testing::TestWithParam<MonitorWayOut>, public FbdStationWindow {
protected:
  void SetUp() override {
    OpenFbdProject(MakeWritableProgram);
    fbd->showMaximized();
    relay.Update([](RelayState& r) { r.running = true; });
    // The keep-alive and the monitor tick four times faster: a relay that
    // stops or falls silent is seen in as many ticks, not their seconds.
    ASSERT_TRUE(RunTimersFaster(*fbd, 4));
    LinkTo(relay);
    ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  }
  QToolBar& EditingTools() const { return *fbd->ToolBar(FbdFrameHost::kEditBar); }
  bool EditingToolsShown() const {
    fbd->grab();  // painted as the user sees it
    return EditingTools().isVisibleTo(fbd);
  }
  /// A right click on the editing tools bar: whether a menu opened.
  bool RightClickOpensAMenu() {
    QToolBar& bar = EditingTools();
    bool opened = false;
    QTimer::singleShot(0, [&] {
      if (QWidget* menu = QApplication::activePopupWidget()) {
        opened = true;
        menu->close();
      }
    });
    const QPoint at(4, bar.height() / 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, bar.mapToGlobal(at));
    QApplication::sendEvent(&bar, &click);
    QCoreApplication::processEvents();
    return opened;
  }
  /// The commands of the File and Station menus that the monitor holds, as
  /// the menus show them when opened.
  std::vector<int> EnabledProjectCommands() {
    std::vector<int> enabled;
    for (QAction* top : frame->menuBar()->actions()) {
      QMenu* menu = top->menu();
      if (menu == nullptr) continue;
      emit menu->aboutToShow();
      for (QAction* entry : menu->actions()) {
        const int id = entry->data().toInt();
        if (std::find(std::begin(kHeldCommands), std::end(kHeldCommands), id) != std::end(kHeldCommands) &&
            entry->isEnabled() && (top->isEnabled() && menu->isEnabled()))
          enabled.push_back(id);
      }
    }
    return enabled;
  }
  static constexpr int kHeldCommands[] = {cmd::kSave, cmd::kSaveAs, cmd::kNewStation, cmd::kExportProgram};
  [[nodiscard]] bool WaitForMonitorEnd() {
    return QTest::qWaitFor([&] { return fbdProgram->m_bMonitoring.load() == 0; }, 15000);
  }

  RecordingUiHost host;  // no reading first, no relinking
  SimulatedRelay relay{PeerKind::kPty};
  SimulatedFbdImage image{relay};  // the monitor reads the block outputs too
};

TEST_P(CFBDFrameMonitorEndTest, testTheEditingToolsAreOnTheDiagramAndWork) {
  // No menu of the bars puts them away behind the frame's back.
  EXPECT_FALSE(RightClickOpensAMenu());
  ASSERT_TRUE(EditingToolsShown());
  GetParam().leave(*this, relay);
  ASSERT_TRUE(WaitForMonitorEnd());
  EXPECT_TRUE(EditingToolsShown());
  // Its tools work again: the selection arrow is offered.
  EXPECT_TRUE(ToolAction(FbdCommandPolicy::ToolBarButtons(FbdFrameHost::kEditBar)[0])->isEnabled());
}

TEST_P(CFBDFrameMonitorEndTest, testTheFileAndStationMenusRestUntilTheMonitorEnds) {
  // The stations and the station shown stay while the relay runs under the
  // monitor; the project may go, which ends the monitor.
  EXPECT_EQ(EnabledProjectCommands(), std::vector<int>{});
  frame->UpdateCommandUi();
  for (const int id : {cmd::kNewProject, cmd::kOpenProject, cmd::kCloseProject})
    EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
  RunCommand(cmd::kNewStation);
  ASSERT_EQ(frame->GetDocument()->StationCount(), 1);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  GetParam().leave(*this, relay);
  ASSERT_TRUE(WaitForMonitorEnd());
  QCoreApplication::processEvents();
  // Back as soon as the monitor is over, in the menus and on the standard bar.
  std::vector<int> enabled = EnabledProjectCommands();
  std::sort(enabled.begin(), enabled.end());
  std::vector<int> held(std::begin(kHeldCommands), std::end(kHeldCommands));
  std::sort(held.begin(), held.end());
  EXPECT_EQ(enabled, held);
}

TEST_F(CFBDFrameMonitorEndTest, testThePanelKeepsTheDiagramsToolsAwayUntilItIsLeft) {
  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  ASSERT_FALSE(EditingToolsShown());
  RunCommand(cmd::kMonitor);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 0);
  EXPECT_FALSE(EditingToolsShown());
  host.SetAnswer(false);  // the blocks stay where they are
  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 0);
  EXPECT_TRUE(EditingToolsShown());
}

void ClickProgramBarButton(FbdStationWindow& w, int id) {
  w.frame->UpdateCommandUi();
  QWidget* button = w.frame->ProgramBar()->widgetForAction(w.frame->Action(id));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, CFBDFrameMonitorEndTest,
    ::testing::Values(
        MonitorWayOut{"MonitorCommand", [](FbdStationWindow& w, SimulatedRelay&) { w.RunCommand(cmd::kMonitor); }},
        MonitorWayOut{"MonitorButton", [](FbdStationWindow& w, SimulatedRelay&) { ClickProgramBarButton(w, cmd::kMonitor); }},
        MonitorWayOut{"Stop", [](FbdStationWindow& w, SimulatedRelay&) { w.RunCommand(cmd::kStop); }},
        MonitorWayOut{"Quit", [](FbdStationWindow& w, SimulatedRelay&) { w.RunCommand(cmd::kQuit); }},
        MonitorWayOut{"RelayStopsByItself",
                      [](FbdStationWindow&, SimulatedRelay& r) { r.Update([](RelayState& s) { s.running = false; }); }},
        MonitorWayOut{"LinkLost", [](FbdStationWindow&, SimulatedRelay& r) { r.Inject({RelayFault::kDrop, "", 0, -1}); }}),
    [](const ::testing::TestParamInfo<MonitorWayOut>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::tests
