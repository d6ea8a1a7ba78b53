// Linking only reads the relay: the project stays as it was saved, and its
// success is told as a notice, never in the error box. What the run mode
// leaves open while the link is busy, and the link's own faults.

#include "FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/device/TransferGuard.h>
#include <core/fbd/FbdMonitorSwitch.h>
#include <core/ladder/LadderGeometry.h>
#include <core/ladder/LadderImage.h>
#include <core/ladder/LadderImageEncoder.h>
#include <core/platform/StringTable.h>
#include <gui/device/CModuleSystemSetDlg.h>
#include <gui/device/CRTCSetDlg.h>
#include <gui/tools/CReplaceDlg.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/SimulatedLadderImage.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

class CMainFrameLinkTest : public ::testing::Test, public FbdStationWindow {
protected:
  static void ExpectLinkNoticed(const RecordingUiHost& host) {
    const std::string linked = LoadString(61705);
    EXPECT_EQ(host.Notices(), std::vector<std::string>{linked});
    const std::vector<std::string> errors = host.Messages();
    EXPECT_EQ(std::find(errors.begin(), errors.end(), linked), errors.end());
  }
};

TEST_F(CMainFrameLinkTest, testLinkingAnFbdStationLeavesTheProjectUnmodified) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  OpenFbdProject(nullptr);
  frame->GetDocument()->SetModifiedFlag(false);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  EXPECT_FALSE(frame->GetDocument()->IsModified());
  EXPECT_FALSE(frame->isWindowModified());
  ExpectLinkNoticed(host);
}

TEST_F(CMainFrameLinkTest, testLinkingALadderStationLeavesTheProjectUnmodified) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  frame->GetDocument()->SetModifiedFlag(false);
  LinkLadderTo(relay);
  ASSERT_EQ(program->m_bLinked, 1);
  EXPECT_FALSE(frame->GetDocument()->IsModified());
  EXPECT_FALSE(frame->isWindowModified());
  ExpectLinkNoticed(host);
}

// What the run mode leaves open, through the main window as the application
// makes it: while a ladder Write or an FBD Read runs, or the relay is
// monitored, the commands that would change the program or reach the relay
// are disabled, and their handlers refuse them when reached another way (the
// ladder window's own buttons and keys call the main window's handler).
// Also the link itself: a new station ID, and a link the user closed.

constexpr int kLinkTestWriteDone = 61708;
constexpr const char* kLinkTestRelinkQuestion = "Offline!Do you want to relink automatically?";

class CMainFrameRunModeRuleTest : public ::testing::Test, public FbdStationWindow {
protected:
  // The frames' keep-alive and monitor ticks run four times faster, and Idle
  // lets as many of them pass as before.
  static constexpr int kFaster = 4;
  CMainFrameRunModeRuleTest() { EXPECT_TRUE(RunTimersFaster(*ladder, kFaster)); }
  /// The station window shown now runs its timers as fast as the first one.
  void FasterShownFrame() {
    auto* shown = dynamic_cast<QObject*>(frame->ActiveFrame());
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(RunTimersFaster(*shown, kFaster));
  }
  bool Enabled(int id) {
    frame->UpdateCommandUi();
    return frame->Action(id)->isEnabled();
  }
  int Asked(const std::string& question) const {
    const std::vector<std::string> asked = host.Questions();
    return static_cast<int>(std::count(asked.begin(), asked.end(), question));
  }
  /// Lets the windows' timers run for what `ms` is at their own pace
  /// (keep-alive ticks among them).
  static void Idle(int ms) { QTest::qWait(ms / kFaster); }

  RecordingUiHost host;
};

TEST_F(CMainFrameRunModeRuleTest, testEditsWaitForALadderWrite) {
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedLadderImage image(relay, *CaptureLadderImage(*program), ImageContext{});
  LinkLadderTo(relay);
  ASSERT_EQ(program->m_bLinked, 1);
  RunCommand(cmd::kFiveContact);
  ASSERT_EQ(program->m_bFiveContact, 1);
  // Lines drawn with the mouse, the last taken back: an undo and a redo step.
  QCoreApplication::processEvents();
  view->setFocus();
  auto* line = ladder->findChild<QAction*>(QStringLiteral("cmd32796"));
  ASSERT_NE(line, nullptr);
  line->trigger();
  const int x0 = LadderGeometry::ForProgram(*program, view->ViewState().m_rcView).originX();
  for (int row = 0; row < 2; ++row)
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->ToViewport({x0 - 10, 62 * row + 30}));
  RunCommand(cmd::kUndo);
  const std::vector<int> edits = {cmd::kUndo,    cmd::kRedo,           cmd::kReplace,        cmd::kThreeContact,
                                  cmd::kHmiText, cmd::kDataRegisterSet, cmd::kAnalogOutputSet};
  for (const int id : edits) ASSERT_TRUE(Enabled(id)) << id;
  const std::vector<std::uint8_t> seen(program->m_grid.begin(), program->m_grid.end());

  host.SetAnswer(true);  // the relay's program is replaced
  RunCommand(cmd::kWrite);
  ASSERT_EQ(program->m_bWriteBusy, 1) << (host.Messages().empty() ? "" : host.Messages().back());
  for (const int id : edits) EXPECT_FALSE(Enabled(id)) << id;
  const int dialogsRun = prompts.runs;
  for (const int id : edits) frame->OnProgramCommand(id);
  EXPECT_EQ(program->m_bFiveContact, 1);  // not converted
  EXPECT_EQ(prompts.runs, dialogsRun);    // no editor opened
  EXPECT_TRUE(ladder->ReplaceDialog() == nullptr || !ladder->ReplaceDialog()->isVisible());
  EXPECT_TRUE(std::equal(seen.begin(), seen.end(), program->m_grid.begin(), program->m_grid.end()));

  ASSERT_TRUE(QTest::qWaitFor([&] { return host.Said(LoadString(kLinkTestWriteDone)); }, 30000));
  for (const int id : edits) EXPECT_TRUE(Enabled(id)) << id;
  // The relay holds the program lines the user saw; a line it was not sent
  // is empty on the PC too.
  int lines = 0;
  const ImageContext context = CaptureImageContext(*program, program->FrameStation());
  for (const ImageFrame& f : EncodeEveryRecord(*CaptureLadderImage(*program), context)) {
    if (f.group != ImageGroup::Grid) continue;
    const std::string_view text = f.Text();
    const std::string command(text.substr(5, text.size() - 8));
    if (const std::optional<std::string> stored = image.Stored(SimulatedLadderImage::KeyOf(command))) {
      EXPECT_EQ(*stored, command);
      ++lines;
    } else {
      EXPECT_EQ(command.find_first_not_of(" 0", 4), std::string::npos) << command;
    }
  }
  EXPECT_GT(lines, 0);
}

// Cut short, a Write would leave the relay with part of a program: the
// project stays until it has ended, whichever way it would go. The menus'
// New, Open, Close and recent files are off, and the ways around them (a
// handler reached another way, a recent or dropped file, quitting) are told
// to wait.
TEST_F(CMainFrameRunModeRuleTest, testTheProjectStaysUntilAWriteHasEnded) {
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedLadderImage image(relay, *CaptureLadderImage(*program), ImageContext{});
  LinkLadderTo(relay);
  ASSERT_EQ(program->m_bLinked, 1);
  const QString path = QString::fromStdString(appDir.file("line.kxp"));
  prompts.paths.push_back(path);
  RunCommand(cmd::kSaveAs);
  ASSERT_EQ(frame->RecentFiles().Size(), 1u);
  frame->GetDocument()->SetModifiedFlag(false);  // nothing to ask before the project goes
  const std::vector<int> projectCommands = {cmd::kNewProject, cmd::kOpenProject, cmd::kCloseProject};
  for (const int id : projectCommands) ASSERT_TRUE(Enabled(id)) << id;
  auto* recent = frame->findChild<QMenu*>(QStringLiteral("recentFilesMenu"));
  ASSERT_NE(recent, nullptr);
  ASSERT_TRUE(recent->isEnabled());

  host.SetAnswer(true);  // the relay's program is replaced
  RunCommand(cmd::kWrite);
  ASSERT_EQ(program->m_bWriteBusy, 1) << (host.Messages().empty() ? "" : host.Messages().back());
  // The relay takes its time over the next frames of the download.
  relay.Inject({RelayFault::kLate, "", 0, 6, '1', std::chrono::milliseconds(400)});
  for (const int id : projectCommands) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_FALSE(recent->isEnabled());
  const ShellDocument* project = frame->GetDocument();
  const QStringList wait{QString::fromStdString(TransferRunningText())};
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"New", [this] { frame->OnNewProject(); }},
      {"Open", [this] { frame->OnOpenProject(); }},
      {"Close", [this] { frame->OnCloseProject(); }},
      {"recent file", [this] { frame->OnOpenRecentFile(0); }},
      {"dropped file", [this, &path] { EXPECT_TRUE(frame->OpenProjectFromPath(path)); }},
      {"quit", [this] { EXPECT_FALSE(frame->close()); }}};
  for (const auto& [name, way] : ways) {
    SCOPED_TRACE(name);
    prompts.messages.clear();
    way();
    ASSERT_EQ(frame->GetDocument(), project);
    EXPECT_EQ(program->m_bWriteBusy, 1);
    EXPECT_EQ(prompts.messages, wait);
  }
  EXPECT_EQ(frame->RecentFiles().Size(), 1u);  // kept: the file did not fail
  EXPECT_TRUE(frame->isVisible());

  ASSERT_TRUE(QTest::qWaitFor([&] { return host.Said(LoadString(kLinkTestWriteDone)); }, 30000))
      << (host.Messages().empty() ? "" : host.Messages().back());
  for (const int id : projectCommands) EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_TRUE(recent->isEnabled());
}

TEST_F(CMainFrameRunModeRuleTest, testTheDiagramsWindowsWaitForAnFbdRead) {
  OpenFbdProject(MakeWritableProgram);
  SimulatedRelay relay(PeerKind::kPty);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  SimulatedFbdImage image(relay);
  AnswerWithProgram(image, *fbdProgram);
  const std::vector<int> commands = {cmd::kHmiText, cmd::kSymbol, cmd::kSimulator};
  for (const int id : commands) ASSERT_TRUE(Enabled(id)) << id;

  frame->GetDocument()->SetModifiedFlag(false);
  RunCommand(cmd::kRead);
  ASSERT_EQ(fbdProgram->m_bReadBusy, 1);
  for (const int id : commands) EXPECT_FALSE(Enabled(id)) << id;
  const int dialogsRun = prompts.runs;
  for (const int id : commands) frame->OnProgramCommand(id);
  EXPECT_EQ(prompts.runs, dialogsRun);
  EXPECT_EQ(fbd->SymbolGrid(), nullptr);
  EXPECT_EQ(fbdProgram->m_bSimulating, 0);

  ASSERT_TRUE(WaitForReadEnd());
  ASSERT_TRUE(fbd->ReadCommand().LastOutcome().Ok());
  for (const int id : commands) EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(CMainFrameRunModeRuleTest, testReadWhileMonitoringLeavesTheRelayRunning) {
  OpenFbdProject(MakeWritableProgram);
  FasterShownFrame();
  SimulatedRelay relay(PeerKind::kPty);
  LinkTo(relay);
  SimulatedFbdImage image(relay);
  ASSERT_TRUE(Enabled(cmd::kRead));
  host.SetAnswer(false);  // monitor without reading first
  RunCommand(cmd::kMonitor);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  ASSERT_TRUE(relay.State().running);

  EXPECT_FALSE(Enabled(cmd::kRead));
  frame->OnProgramCommand(cmd::kRead);
  fbd->ExecuteCommand(cmd::kRead);  // the window's own Read refuses too
  Idle(200);
  EXPECT_EQ(relay.CountOf("ST"), 0);
  EXPECT_TRUE(relay.State().running);
  EXPECT_EQ(fbdProgram->m_bMonitoring, 1);
  EXPECT_EQ(fbdProgram->m_bReadBusy, 0);
  RunCommand(cmd::kMonitor);
}

// The project going away from a monitored ladder station (Close, Open,
// quitting) ends the monitor as the Monitor command does: the relay hears
// "ST" and is not left running under a monitor nobody shows.
class CMainFrameMonitoredLadderGoesTest : public CMainFrameRunModeRuleTest,
                                          public ::testing::WithParamInterface<const char*> {
protected:
  void ProjectGoes(const QString& other) {
    const std::string way = GetParam();
    if (way == "Close") {
      RunCommand(cmd::kCloseProject);
      EXPECT_EQ(frame->GetDocument(), nullptr);
    } else if (way == "Open") {
      prompts.paths.push_back(other);
      RunCommand(cmd::kOpenProject);
      EXPECT_EQ(frame->GetDocument()->StationCount(), 1);
    } else {
      EXPECT_TRUE(frame->close());
      frame.reset();  // the application ends with its main window
    }
  }
};

TEST_P(CMainFrameMonitoredLadderGoesTest, testTheRelayIsToldTheMonitorHasEnded) {
  const QString other = QString::fromStdString(appDir.file("other.kxp"));
  prompts.paths.push_back(other);
  RunCommand(cmd::kSaveAs);
  SimulatedRelay relay(PeerKind::kPty);
  LinkLadderTo(relay);
  ASSERT_EQ(program->m_bLinked, 1);
  host.SetAnswer(false);  // monitor without reading first
  RunCommand(cmd::kMonitor);
  ASSERT_EQ(program->m_bMonitoring, 1);
  ASSERT_TRUE(relay.State().running);
  ASSERT_EQ(relay.CountOf("ST"), 0);
  frame->GetDocument()->SetModifiedFlag(false);  // nothing to ask before the project goes

  ProjectGoes(other);
  EXPECT_EQ(relay.CountOf("ST"), 1);
  EXPECT_FALSE(relay.State().running);
}

INSTANTIATE_TEST_SUITE_P(Ways, CMainFrameMonitoredLadderGoesTest, ::testing::Values("Close", "Open", "Quit"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(CMainFrameRunModeRuleTest, testALinkLostDuringAnFbdReadAsksToRelinkAsTheLadderWindowDoes) {
  OpenFbdProject(MakeWritableProgram);
  SimulatedRelay relay(PeerKind::kPty);
  LinkTo(relay);
  fbdProgram->m_port.setReplyTimeout(300);
  SimulatedFbdImage image(relay);
  AnswerWithProgram(image, *fbdProgram);
  frame->GetDocument()->SetModifiedFlag(false);
  RunCommand(cmd::kRead);
  ASSERT_EQ(fbdProgram->m_bReadBusy, 1);
  relay.Inject({RelayFault::kDrop, "", 2, -1});  // silent a few frames into the upload
  ASSERT_TRUE(WaitForReadEnd());
  EXPECT_FALSE(fbd->ReadCommand().LastOutcome().Ok());
  EXPECT_EQ(fbdProgram->m_bLinked, 0);
  EXPECT_FALSE(host.Messages().empty());  // the failure is told first
  EXPECT_EQ(Asked(kLinkTestRelinkQuestion), 1);
}

TEST_F(CMainFrameRunModeRuleTest, testSettingsARelayRefusesStillMarkTheProjectChanged) {
  SimulatedRelay relay(PeerKind::kPty);
  LinkLadderTo(relay);
  ASSERT_EQ(program->m_bLinked, 1);
  host.SetAnswer(false);  // no relinking when a refusal ends the link
  // Each window stores its settings into the program before its frames go out.
  struct Case {
    int command;
    const char* refused;
    std::function<QDialog*()> window;
  };
  const Case cases[] = {
      {cmd::kModuleSystemSet, "SWM", [this] { return static_cast<QDialog*>(frame->ModuleSystemDialog()); }},
      {cmd::kClockSet, "BWR", [this] { return static_cast<QDialog*>(frame->ClockDialog()); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    if (program->m_bLinked == 0) LinkLadderTo(relay);
    ASSERT_EQ(program->m_bLinked, 1);
    frame->GetDocument()->SetModifiedFlag(false);
    relay.Inject({RelayFault::kErrorDigit, c.refused, 0, -1, '4'});
    RunCommand(c.command);
    QDialog* window = c.window();
    ASSERT_NE(window, nullptr);
    window->accept();
    EXPECT_TRUE(window->isVisible());
    EXPECT_GT(relay.CountOf(c.refused), 0);
    window->reject();
    EXPECT_TRUE(frame->GetDocument()->IsModified());
  }
}

TEST_F(CMainFrameRunModeRuleTest, testANewStationIdKeepsTheLink) {
  OpenFbdProject(MakeWritableProgram);
  FasterShownFrame();
  SimulatedRelay relay(PeerKind::kPty);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  RunCommand(cmd::kModuleSystemSet);
  gui::CModuleSystemSetDlg* system = frame->ModuleSystemDialog();
  ASSERT_NE(system, nullptr);
  system->m_edtNewId->setText(QStringLiteral("7"));
  system->accept();
  ASSERT_FALSE(system->isVisible()) << (host.Messages().empty() ? "" : host.Messages().back());
  ASSERT_EQ(relay.State().station, 7);

  // The keep-alive goes on with the relay at its new number.
  const int frames = relay.FrameCount();
  Idle(2000);
  EXPECT_GT(relay.FrameCount(), frames + 2);
  EXPECT_EQ(fbdProgram->m_bLinked, 1);
  EXPECT_EQ(Asked(kLinkTestRelinkQuestion), 0);
  EXPECT_TRUE(host.Messages().empty()) << host.Messages().front();
}

TEST_F(CMainFrameRunModeRuleTest, testANewStationLeavesTheLinkOfTheOtherOneAlone) {
  SimulatedRelay relay(PeerKind::kPty);
  LinkLadderTo(relay);
  ASSERT_EQ(program->m_bLinked, 1);
  CLADProgram* linked = program;
  prompts.dialogs.push_back([](QDialog& dialog) {
    return static_cast<gui::CNewStationDlg&>(dialog).findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
  });
  RunCommand(cmd::kNewStation);
  ASSERT_EQ(frame->GetDocument()->StationCount(), 2);
  FasterShownFrame();
  Idle(1200);
  EXPECT_TRUE(host.Questions().empty()) << host.Questions().front();

  // Back on the linked station, its keep-alive goes on.
  ASSERT_TRUE(frame->SelectStation(0));
  const int frames = relay.FrameCount();
  Idle(1500);
  EXPECT_GT(relay.FrameCount(), frames);
  EXPECT_EQ(linked->m_bLinked, 1);
  EXPECT_TRUE(host.Questions().empty()) << host.Questions().front();
}

TEST_F(CMainFrameRunModeRuleTest, testDisconnectAsksNothing) {
  SimulatedRelay relay(PeerKind::kPty);
  RelayOfTheStationsModel(relay, *program, "310");
  prompts.ConnectThroughPortDialog(relay.DeviceName());
  RunCommand(cmd::kLink);
  ASSERT_EQ(program->m_bLinked, 1);

  prompts.dialogs.push_back([](QDialog& dialog) {
    dynamic_cast<gui::CCommPortDlg&>(dialog).m_btnDisconnect->click();
    return false;
  });
  RunCommand(cmd::kLink);
  EXPECT_EQ(program->m_bLinked, 0);
  Idle(1500);
  EXPECT_TRUE(host.Questions().empty()) << host.Questions().front();
  EXPECT_TRUE(Enabled(cmd::kLink));
  EXPECT_FALSE(Enabled(cmd::kRead));
}

}  // namespace
}  // namespace qm::tests
