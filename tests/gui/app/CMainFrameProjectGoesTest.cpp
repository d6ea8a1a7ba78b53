// What runs on a program when it goes or gives way: every way the project
// goes (New, Open, Close, quitting) ends a monitor the way the Monitor command
// ends it, so the relay the monitor set running stops again, in a ladder and
// an FBD station alike; a ladder Read ends the simulation first.

#include "FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/app/ShellDocument.h>
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderImage.h>
#include <core/ladder/LadderImageEncoder.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/platform/StringTable.h>
#include <core/sim/RunStateText.h>
#include <gui/app/CCJTreeCtrl.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/SimulatedLadderImage.h>
#include <support/SimulatedRelay.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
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
  /// Every way the project goes, No to saving: New (its station dialog
  /// cancelled), Close, Open of the project at `other`, and quitting, last.
  std::vector<std::pair<const char*, std::function<void()>>> WaysTheProjectGoes(const std::string& other) {
    return {{"new",
             [this] {
               prompts.saves.push_back(QMessageBox::No);
               prompts.dialogs.push_back([](QDialog&) { return false; });  // the New Station dialog cancelled
               RunCommand(cmd::kNewProject);
               EXPECT_EQ(frame->GetDocument(), nullptr);
             }},
            {"close",
             [this] {
               prompts.saves.push_back(QMessageBox::No);
               RunCommand(cmd::kCloseProject);
               EXPECT_EQ(frame->GetDocument(), nullptr);
             }},
            {"open",
             [this, other] {
               const ShellDocument* before = frame->GetDocument();
               prompts.paths.push_back(QString::fromStdString(other));
               prompts.saves.push_back(QMessageBox::No);
               RunCommand(cmd::kOpenProject);
               ASSERT_NE(frame->GetDocument(), nullptr);
               EXPECT_NE(frame->GetDocument(), before) << "the project opened in place of the monitored one";
             }},
            {"quit", [this] { Quit(); }}};
  }

  RecordingUiHost host;
};

TEST_F(CMainFrameProjectGoesTest, testEachWayALadderProjectGoesStopsTheRelayItsMonitorRan) {
  // A project file for Open to open.
  prompts.paths.push_back(QString::fromStdString(appDir.file("other.kxp")));
  RunCommand(cmd::kSaveAs);
  for (const auto& [name, leave] : WaysTheProjectGoes(appDir.file("other.kxp"))) {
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

// An FBD station monitoring its relay lets the project go as a ladder station
// does: the monitor ends as the Monitor command ends it, then the project goes.
TEST_F(CMainFrameProjectGoesTest, testEachWayAnFbdProjectGoesEndsItsMonitorAndStopsTheRelay) {
  for (const auto& [name, leave] : WaysTheProjectGoes(appDir.file("fbd.kxp"))) {
    SCOPED_TRACE(name);
    SimulatedRelay relay(PeerKind::kPty);
    ASSERT_NO_FATAL_FAILURE(OpenFbdProject(MakeWritableProgram));
    LinkTo(relay);
    ASSERT_EQ(fbdProgram->m_bLinked, 1);
    SimulatedFbdImage image(relay);
    ASSERT_NO_FATAL_FAILURE(MonitorShownStation(relay));
    ASSERT_NO_FATAL_FAILURE(leave());
    EXPECT_FALSE(relay.State().running);
    EXPECT_GE(relay.CountOf("ST"), 1);
    theCommPort.Close();
  }
}

// A Read replaces the program a simulation runs: the simulation ends first,
// as the user agrees, as it does for Link, a new station or another model
// (an FBD station offers no Read while it simulates).
TEST_F(CMainFrameProjectGoesTest, testALadderReadWhileSimulatingEndsTheSimulationAsTheUserAgrees) {
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedLadderImage image(relay, *CaptureLadderImage(*program), ImageContext{});  // the relay's program is empty
  for (int column = 0; column < 3; ++column)
    std::copy_n(ContactCell('I', column + 1, true).begin(), 4, program->m_grid.begin() + 4 * column);
  std::copy_n(CoilCell(CoilPrefix::Normal, 'Q', 1).begin(), 4, program->m_grid.begin() + 12);
  view->OnInitialUpdate();
  LinkLadderTo(relay);
  ASSERT_EQ(program->m_bLinked, 1);
  relay.Update([](RelayState& s) { s.running = false; });
  frame->GetDocument()->SetModifiedFlag(false);
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  ScanAndPaint({1, 1});
  ASSERT_EQ(program->m_elemStates.anQ[0], 1);
  const std::string question = LoadString(RunStateText::kSimulatorEndsQuestion);

  host.SetAnswer(false);
  RunCommand(cmd::kRead);
  ASSERT_EQ(host.Questions(), std::vector<std::string>{question});
  EXPECT_EQ(program->m_bReadBusy, 0);
  EXPECT_EQ(program->m_bSimulating, 1) << "No keeps the simulation and the program";
  EXPECT_EQ(program->m_grid[0], ContactCell('I', 1, true)[0]);
  ScanAndPaint({1});

  host.SetAnswer(true);
  RunCommand(cmd::kRead);
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->m_bReadBusy == 0; }, 30000));
  QCoreApplication::processEvents();
  (void)frame->grab();
  EXPECT_EQ(program->m_bSimulating, 0);
  EXPECT_EQ(program->m_grid[0], ' ') << "the relay's empty program was read";
  EXPECT_EQ(program->m_elemStates.anQ[0], 0) << "no output of the program before stays lit";
  frame->UpdateCommandUi();
  EXPECT_TRUE(frame->Action(LadderCmd::Simulator)->isEnabled());
}

// The close box of a station's window: the ladder window hides, the FBD
// window goes; in both nothing runs on unseen.
TEST_F(CMainFrameProjectGoesTest, testTheLadderWindowsCloseBoxEndsWhatRunsOnItAsTheFbdWindowsDoes) {
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  ScanAndPaint({1});
  ladder->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(program->m_bSimulating, 0);
  frame->UpdateCommandUi();
  EXPECT_FALSE(frame->Action(LadderCmd::Pause)->isEnabled());

  ASSERT_TRUE(frame->SelectStation(0));  // shown again
  ASSERT_NO_FATAL_FAILURE(Bind());
  ASSERT_TRUE(ladder->isVisible());
  SimulatedRelay relay(PeerKind::kPty);
  LinkLadderTo(relay);
  ASSERT_EQ(program->m_bLinked, 1);
  ASSERT_NO_FATAL_FAILURE(MonitorShownStation(relay));
  ladder->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(program->m_bMonitoring, 0);
  EXPECT_FALSE(relay.State().running);
  EXPECT_GE(relay.CountOf("ST"), 1);

  OpenFbdProject(MakeWritableProgram);
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  fbd->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(fbdProgram->m_bSimulating, 0);
}

// Link ends a simulation only as the user agrees, in an FBD station as in a
// ladder station.
TEST_F(CMainFrameProjectGoesTest, testLinkAsksBeforeItEndsASimulationInEitherStation) {
  const std::string question = LoadString(RunStateText::kSimulatorEndsQuestion);
  const auto linkWhileSimulating = [&](const CProgramBase& shown) {
    RunCommand(LadderCmd::Simulator);
    ASSERT_EQ(shown.m_bSimulating, 1);
    QCoreApplication::processEvents();
    (void)frame->grab();
    const int dialogs = prompts.runs;
    const std::size_t asked = host.Questions().size();
    host.SetAnswer(false);
    RunCommand(cmd::kLink);
    ASSERT_EQ(host.Questions().size(), asked + 1);
    EXPECT_EQ(host.Questions().back(), question);
    EXPECT_EQ(shown.m_bSimulating, 1) << "No keeps the simulation";
    EXPECT_EQ(prompts.runs, dialogs) << "and links nothing";
    host.SetAnswer(true);
    prompts.dialogs.push_back([](QDialog&) { return false; });  // the port dialog cancelled
    RunCommand(cmd::kLink);
    EXPECT_EQ(shown.m_bSimulating, 0);
    EXPECT_EQ(prompts.runs, dialogs + 1);
    EXPECT_EQ(host.Questions().size(), asked + 2) << "one question a Link";
  };
  {
    SCOPED_TRACE("ladder");
    linkWhileSimulating(*program);
  }
  OpenFbdProject(MakeWritableProgram);
  SCOPED_TRACE("fbd");
  linkWhileSimulating(*fbdProgram);
}

// A transfer's end belongs to the station it started on: while it runs no
// station is deleted, as none is added (the delete would have to show another).
TEST_F(CMainFrameProjectGoesTest, testDeleteStationWaitsForAReadAsNewStationDoes) {
  prompts.dialogs.push_back([](QDialog& dialog) {
    return static_cast<gui::CNewStationDlg&>(dialog).findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
  });
  RunCommand(cmd::kNewStation);
  ASSERT_EQ(frame->GetDocument()->StationCount(), 2);
  ASSERT_NO_FATAL_FAILURE(Bind());
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedLadderImage image(relay, *CaptureLadderImage(*program), ImageContext{});
  LinkLadderTo(relay);
  ASSERT_EQ(program->m_bLinked, 1);
  relay.Update([](RelayState& s) { s.running = false; });
  frame->GetDocument()->SetModifiedFlag(false);
  RunCommand(cmd::kRead);
  ASSERT_EQ(program->m_bReadBusy, 1);
  frame->Tree()->setCurrentItem(frame->Tree()->FindItemByData(2));
  frame->UpdateCommandUi();
  EXPECT_FALSE(frame->Action(cmd::kNewStation)->isEnabled());
  EXPECT_FALSE(frame->Action(cmd::kDeleteStation)->isEnabled());
  const int asked = static_cast<int>(prompts.questions.size());
  prompts.answers.push_back(true);
  frame->OnDeleteStation();
  EXPECT_EQ(static_cast<int>(prompts.questions.size()), asked) << "no question the command cannot keep";
  EXPECT_EQ(frame->GetDocument()->StationCount(), 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->m_bReadBusy == 0; }, 30000));
  frame->UpdateCommandUi();
  EXPECT_TRUE(frame->Action(cmd::kDeleteStation)->isEnabled());
}

}  // namespace
}  // namespace qm::tests
