// Every way the project goes (New, Open, Close, quitting) ends a monitor the
// way the Monitor command ends it: the relay the monitor set running is
// stopped again, in a ladder and in an FBD station alike.

#include "FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/SimulatedRelay.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

class CMainFrameProjectGoesTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// The station shown monitored on the relay, which runs from then on.
  void MonitorShownStation(SimulatedRelay& relay) {
    relay.Update([](RelayState& s) { s.running = false; });
    host.SetAnswer(false);  // monitor the program on the PC, without reading first
    RunCommand(cmd::kMonitor);
    const CProgramBase* shown = frame->GetActiveProgram();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->m_bMonitoring, 1);
    ASSERT_TRUE(relay.State().running);
    QCoreApplication::processEvents();
    (void)frame->grab();
  }
  /// The main window closed as the user closes it (No to saving), then gone.
  void Quit() {
    prompts.saves.push_back(QMessageBox::No);
    ASSERT_TRUE(frame->close());
    frame.reset();
  }

  RecordingUiHost host;
};

TEST_F(CMainFrameProjectGoesTest, testEachWayALadderProjectGoesStopsTheRelayItsMonitorRan) {
  const std::vector<std::pair<const char*, std::function<void()>>> ways{
      {"new",
       [this] {
         prompts.saves.push_back(QMessageBox::No);
         prompts.dialogs.push_back([](QDialog&) { return false; });  // the New Station dialog cancelled
         RunCommand(cmd::kNewProject);
       }},
      {"close",
       [this] {
         prompts.saves.push_back(QMessageBox::No);
         RunCommand(cmd::kCloseProject);
       }},
      {"open",
       [this] {
         prompts.paths.push_back(QString::fromStdString(appDir.file("other.kxp")));
         prompts.saves.push_back(QMessageBox::No);
         RunCommand(cmd::kOpenProject);
         ASSERT_NE(frame->GetDocument(), nullptr);
       }},
      {"quit", [this] { Quit(); }}};
  // A project file for Open to open.
  prompts.paths.push_back(QString::fromStdString(appDir.file("other.kxp")));
  RunCommand(cmd::kSaveAs);
  for (const auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    SimulatedRelay relay(PeerKind::kPty);
    if (frame->GetDocument() == nullptr) {
      prompts.dialogs.push_back([](QDialog& dialog) {
        return static_cast<gui::CNewStationDlg&>(dialog).findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
      });
      RunCommand(cmd::kNewProject);
    }
    ASSERT_NO_FATAL_FAILURE(Bind());
    LinkLadderTo(relay);
    ASSERT_EQ(program->m_bLinked, 1);
    ASSERT_NO_FATAL_FAILURE(MonitorShownStation(relay));
    ASSERT_NO_FATAL_FAILURE(leave());
    EXPECT_FALSE(relay.State().running);
    EXPECT_GE(relay.CountOf("ST"), 1);
    theCommPort.Close();
  }
}

TEST_F(CMainFrameProjectGoesTest, testQuittingWhileAnFbdStationMonitorsStopsTheRelay) {
  OpenFbdProject(MakeWritableProgram);
  SimulatedRelay relay(PeerKind::kPty);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  SimulatedFbdImage image(relay);
  ASSERT_NO_FATAL_FAILURE(MonitorShownStation(relay));
  ASSERT_NO_FATAL_FAILURE(Quit());
  EXPECT_FALSE(relay.State().running);
  EXPECT_GE(relay.CountOf("ST"), 1);
}

}  // namespace
}  // namespace qm::tests
