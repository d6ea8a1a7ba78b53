// The FBD station window when its monitor ends, whatever the way out (the
// Monitor command, the program bar's button, Stop, Quit, the relay stopping by
// itself, the link lost): the editing tools bar the user put away during the
// run is back on the diagram, and stays away while the panel shows; through
// the main frame, the frame's own tool bar menu and the simulated relay.

#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdFrameHost.h>

#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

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
  /// A right click on the editing tools bar opens the frame's bar menu; its
  /// entry for that bar is chosen.
  void PutEditingToolsAway() {
    QToolBar& bar = EditingTools();
    QAction* entry = bar.toggleViewAction();
    bool chosen = false;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      if (menu->actions().contains(entry)) {
        entry->trigger();
        chosen = true;
      }
      menu->close();
    });
    const QPoint at(4, bar.height() / 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, bar.mapToGlobal(at));
    QApplication::sendEvent(&bar, &click);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen; }, 2000));
    ASSERT_FALSE(EditingToolsShown());
  }
  [[nodiscard]] bool WaitForMonitorEnd() {
    return QTest::qWaitFor([&] { return fbdProgram->m_bMonitoring.load() == 0; }, 15000);
  }

  RecordingUiHost host;  // no reading first, no relinking
  SimulatedRelay relay{PeerKind::kPty};
  SimulatedFbdImage image{relay};  // the monitor reads the block outputs too
};

TEST_P(CFBDFrameMonitorEndTest, testTheEditingToolsAreBackOnTheDiagram) {
  PutEditingToolsAway();
  GetParam().leave(*this, relay);
  ASSERT_TRUE(WaitForMonitorEnd());
  EXPECT_TRUE(EditingToolsShown());
  // Its tools work again: the selection arrow is offered.
  EXPECT_TRUE(ToolAction(FbdCommandPolicy::ToolBarButtons(FbdFrameHost::kEditBar)[0])->isEnabled());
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
