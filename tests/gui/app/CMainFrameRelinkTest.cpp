// A relay linked over loopback TCP through the port dialog, lost and switched
// on again, as a user meets it in the main window: one box tells the loss and
// asks about relinking, and Yes links again once the relay answers; a relay in
// RUN is monitored from the link on, and its loss is seen. The settings
// windows read and write the linked relay and leave the link as it was.

#include "FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/device/CommSettingsFile.h>
#include <core/device/DeviceJob.h>
#include <core/device/SettingsExchange.h>
#include <core/device/TransferGuard.h>
#include <core/ladder/LadderImage.h>
#include <core/platform/StringTable.h>
#include <gui/device/CModuleSystemSetDlg.h>
#include <gui/device/CRTCSetDlg.h>

#include <support/FramesDuringJobs.h>
#include <support/RecordingUiHost.h>
#include <support/ReplyWaits.h>
#include <support/SimulatedLadderImage.h>
#include <support/SimulatedRelay.h>
#include <support/UdpResponder.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

constexpr const char* kRelinkTestQuestion = "Offline!Do you want to relink automatically?";
constexpr int kRelinkTestOffline = 61590;
constexpr int kRelinkTestOnline = 61592;
constexpr int kRelinkTestRun = 61697;
constexpr int kRelinkTestStop = 61709;
constexpr int kRelinkTestPause = 65463;
constexpr UdpResponder::Mac kRelinkTestMac = {0x00, 0x20, 0x4a, 0x14, 0x02, 0x29};

/// The main window, a relay that a LAN search on the loopback address finds
/// while it is switched on, and the device host that records the boxes; a lost
/// link reaches the main window as the application posts it.
class CMainFrameRelinkTest : public ::testing::Test, public FbdStationWindow {
public:
  CMainFrameRelinkTest()
      : relay(PeerKind::kTcp), search([this](std::string_view request) { return SearchAnswer(request); }) {
    host.SetLinkLostHandler([this] {
      QMetaObject::invokeMethod(frame.get(), [this] { frame->OnLinkLost(); }, Qt::QueuedConnection);
    });
    // Each box stays open a while, so that a second one opened meanwhile is seen.
    host.SetMessageDwell([] { QTest::qWait(600); });
  }
  ~CMainFrameRelinkTest() override { frame.reset(); }  // while the relay still answers

  /// File > New Station, the dialog taken as it opens: a station of the shown one's kind.
  void NewStationOfTheSameKind() {
    prompts.dialogs.push_back([](QDialog& dialog) {
      return static_cast<gui::CNewStationDlg&>(dialog).findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
    });
    RunCommand(cmd::kNewStation);
  }

  /// Two stations of one kind, FBD or ladder, the first one shown.
  void OpenTwoStationsOfOneKind(bool fbdStations) {
    if (fbdStations) {
      OpenFbdStations({MakeWritableProgram, MakeWritableProgram});
    } else {
      NewStationOfTheSameKind();
      ASSERT_EQ(frame->GetDocument()->StationCount(), 2);
      ASSERT_TRUE(frame->SelectStation(0));
    }
  }

  /// A relay that is off does not answer the search either.
  TimedReplies SearchAnswer(std::string_view request) const {
    if (relay.IsGone() || request.size() < 4 || static_cast<std::uint8_t>(request[3]) != 0xF6) return {};
    return {{UdpResponder::answer(0xF7, kRelinkTestMac)}};
  }

  CProgramBase& Station() { return *frame->GetActiveProgram(); }

  /// Link through the port dialog: its search finds the relay on the loopback
  /// adapter, Connect opens TCP/IP to it.
  void LinkOverTcp() { LinkOverTcp(relay); }
  void LinkOverTcp(SimulatedRelay& relay) {
    const bool fbdStation = dynamic_cast<CFBDProgram*>(&Station()) != nullptr;
    RelayOfTheStationsModel(relay, Station(), fbdStation ? "315" : "310");
    relay.Update([fbdStation](RelayState& s) { s.editMode = fbdStation ? 1 : 0; });
    CSerial probe;
    ASSERT_EQ(relay.Open(probe), CSerial::kOk);
    const std::uint16_t relayPort = probe.tcpPort();
    probe.Close();
    appDir.write(CommSettingsFile::kFileName, "[Search]\nAddress=127.0.0.1\nPort=" + std::to_string(search.port()) +
                                                  "\nLocalPort=0\nWindowPolls=5\n[Link]\nTcpPort=" +
                                                  std::to_string(relayPort) + "\n");
    prompts.ConnectOverLoopbackThroughPortDialog();
    RunCommand(cmd::kLink);
    ASSERT_EQ(Station().m_bLinked, 1) << Told();
    ASSERT_EQ(Station().m_bLinkedOverTcp, 1);
  }

  /// The relay goes away at its next frame.
  void KillRelay() { relay.DisconnectAfter(relay.FrameCount()); }

  /// The keep-alive still reaches the relay, and nothing was said or asked.
  void ExpectTheLinkGoesOnQuietly() {
    const int frames = relay.FrameCount();
    QTest::qWait(1500);
    EXPECT_GT(relay.FrameCount(), frames);
    EXPECT_EQ(Station().m_bLinked, 1);
    EXPECT_TRUE(host.Messages().empty()) << Told();
    EXPECT_EQ(Asked(kRelinkTestQuestion), 0);
  }

  QString Pane(int pane) const {
    if (ladder != nullptr && frame->ActiveFrame() == ladder) return ladder->StatusPaneText(pane);
    return fbd != nullptr ? fbd->StatusPaneText(pane) : QString();
  }
  bool PaneSays(int pane, int text) const { return Pane(pane).contains(QString::fromStdString(LoadString(text))); }

  int Asked(const std::string& question) const {
    const std::vector<std::string> asked = host.Questions();
    return static_cast<int>(std::count(asked.begin(), asked.end(), question));
  }
  /// Boxes that told the loss: the relink question and any "Offline!" message.
  int LossBoxes() const {
    const QString offline = QString::fromStdString(LoadString(65147));
    const std::vector<std::string> device = host.Messages();
    return Asked(kRelinkTestQuestion) + static_cast<int>(prompts.messages.count(offline)) +
           static_cast<int>(std::count(device.begin(), device.end(), offline.toStdString()));
  }
  std::string Told() const {
    std::string all;
    for (const std::string& m : host.Messages()) all += "[" + m + "] ";
    for (const std::string& q : host.Questions()) all += "{" + q + "} ";
    for (const QString& m : prompts.messages) all += "<" + m.toStdString() + "> ";
    const std::vector<std::string> sent = relay.Commands();
    for (std::size_t i = sent.size() > 8 ? sent.size() - 8 : 0; i < sent.size(); ++i) all += "(" + sent[i] + ") ";
    return all;
  }

  /// After the loss: the one box, then, the relay switched on again, Yes links
  /// again on its own within 6 s and the relay hears from the PC.
  void ExpectOneBoxThenRelink() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return Asked(kRelinkTestQuestion) == 1; }, 20000)) << Told();
    QTest::qWait(m_quietMs);  // no second box comes after it
    EXPECT_EQ(LossBoxes(), 1) << Told();
    EXPECT_EQ(host.QuestionsOverMessages(), 0);
    EXPECT_EQ(Station().m_bLinked, 0);
    EXPECT_TRUE(PaneSays(2, kRelinkTestOffline)) << Pane(2).toStdString();

    relay.StartAgain();
    const int before = relay.CountOf("MR");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Station().m_bLinked == 1; }, 6000)) << Told();
    EXPECT_GT(relay.CountOf("MR"), before);
    EXPECT_TRUE(PaneSays(2, kRelinkTestOnline)) << Pane(2).toStdString();
    EXPECT_EQ(Asked(kRelinkTestQuestion), 1);
  }

  RecordingUiHost host;
  SimulatedRelay relay;
  UdpResponder search;

protected:
  /// How long no second box may come after the first: several ticks of the
  /// keep-alive and the monitor's polls, which would tell the loss again.
  int m_quietMs = 1500;
};

/// How the link to a ladder station's relay is lost.
struct LadderLoss {
  const char* name;
  bool running;  ///< the relay runs: the link monitors it
  void (*lose)(CMainFrameRelinkTest&);
};

class CMainFrameLadderRelinkTest : public CMainFrameRelinkTest, public ::testing::WithParamInterface<LadderLoss> {
public:
  // The ladder frame's keep-alive, monitor and re-link ticks run four times
  // faster, and the boxes and the quiet after them as many ticks as before.
  static constexpr int kFaster = 4;
  CMainFrameLadderRelinkTest() {
    EXPECT_TRUE(RunTimersFaster(*ladder, kFaster));
    host.SetMessageDwell([] { QTest::qWait(600 / kFaster); });
    m_quietMs = 1500 / kFaster;
  }
};

const LadderLoss kLadderLosses[] = {
    {"DuringAWrite", false,
     [](CMainFrameRelinkTest& t) {
       t.host.SetAnswer(true);  // the relay's program is replaced
       t.RunCommand(cmd::kWrite);
       ASSERT_EQ(t.program->m_bWriteBusy, 1) << t.Told();
       t.KillRelay();  // before the program's first frame
     }},
    {"WhileMonitoring", true, [](CMainFrameRelinkTest& t) { t.KillRelay(); }},
    {"StopWithTheRelayGone", true,
     [](CMainFrameRelinkTest& t) {
       t.KillRelay();
       t.RunCommand(cmd::kStop);
     }},
};

TEST_P(CMainFrameLadderRelinkTest, testOneBoxThenYesRelinksOnceTheRelayIsBack) {
  const LadderLoss& loss = GetParam();
  relay.Update([&](RelayState& s) { s.running = loss.running; });
  SimulatedLadderImage image(relay, *CaptureLadderImage(*program), ImageContext{});
  LinkOverTcp();
  ASSERT_EQ(program->m_bMonitoring, loss.running ? 1 : 0) << Told();
  host.SetAnswer(true);  // Yes to relinking, and to reading a running relay's program first
  frame->GetDocument()->SetModifiedFlag(false);  // so that the read asks for no save
  loss.lose(*this);
  ExpectOneBoxThenRelink();
  // A running relay is monitored again: its states are polled.
  if (!loss.running) return;
  EXPECT_EQ(program->m_bMonitoring, 1);
  const int polled = relay.CountOf("CRI");
  EXPECT_TRUE(QTest::qWaitFor([&] { return relay.CountOf("CRI") > polled + 1; }, 5000)) << Told();
}

INSTANTIATE_TEST_SUITE_P(Losses, CMainFrameLadderRelinkTest, ::testing::ValuesIn(kLadderLosses),
                         [](const ::testing::TestParamInfo<LadderLoss>& info) { return std::string(info.param.name); });

class CMainFrameRunningRelayTest : public CMainFrameRelinkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CMainFrameRunningRelayTest, testARunningRelayIsMonitoredFromEachLinkOnAndItsLossIsSeen) {
  if (GetParam()) OpenFbdProject(MakeWritableProgram);
  SimulatedFbdImage image(relay);  // the FBD monitor's reads
  relay.Update([](RelayState& s) { s.running = true; });
  // Linked by hand, a second time after the first link was lost and not relinked.
  for (const int round : {1, 2}) {
    SCOPED_TRACE(round);
    relay.StartAgain();
    LinkOverTcp();  // No to reading the relay's program first
    ASSERT_EQ(Station().m_bMonitoring, 1) << Told();
    // The monitor polls the relay's states.
    const int polled = relay.CountOf("CRI");
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.CountOf("CRI") > polled + 1; }, 5000)) << Told();
    EXPECT_TRUE(PaneSays(1, kRelinkTestRun)) << Pane(1).toStdString();

    KillRelay();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Station().m_bMonitoring == 0 && PaneSays(2, kRelinkTestOffline); }, 8000))
        << Pane(1).toStdString() << " / " << Pane(2).toStdString() << " " << Told();
    EXPECT_FALSE(PaneSays(1, kRelinkTestRun)) << Pane(1).toStdString();
    EXPECT_EQ(Station().m_bLinked, 0);
    QTest::qWait(1000);
    EXPECT_EQ(LossBoxes(), round) << Told();  // No to relinking
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CMainFrameRunningRelayTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Fbd" : "Ladder"; });

class CMainFrameSecondStationTest : public CMainFrameRelinkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CMainFrameSecondStationTest, testANewStationAsksNothingAndLinksBesideTheLinkedOne) {
  if (GetParam()) OpenFbdProject(MakeWritableProgram);
  LinkOverTcp();
  CProgramBase* first = &Station();
  NewStationOfTheSameKind();
  ASSERT_EQ(frame->GetDocument()->StationCount(), 2);
  ASSERT_NE(&Station(), first);
  Bind();
  QTest::qWait(1500);
  EXPECT_TRUE(host.Questions().empty()) << Told();

  // The new station links to a relay of its own, while the first keeps its link.
  SimulatedRelay second(PeerKind::kTcp);
  LinkOverTcp(second);
  EXPECT_TRUE(host.Messages().empty()) << Told();
  ASSERT_TRUE(frame->SelectStation(0));
  const int frames = relay.FrameCount();
  const int elsewhere = second.FrameCount();
  QTest::qWait(1500);
  EXPECT_GT(relay.FrameCount(), frames);
  EXPECT_EQ(second.FrameCount(), elsewhere);
  EXPECT_EQ(first->m_bLinked, 1);
  EXPECT_TRUE(host.Questions().empty()) << Told();
}

INSTANTIATE_TEST_SUITE_P(Kinds, CMainFrameSecondStationTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "FbdFirst" : "LadderFirst"; });

class CMainFrameSecondFbdStationTest : public CMainFrameRelinkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CMainFrameSecondFbdStationTest, testAnFbdStationLinksItsOwnRelayAndTheFirstKeepsItsOwn) {
  if (GetParam()) OpenFbdProject(MakeWritableProgram);
  LinkOverTcp();
  CProgramBase* first = &Station();
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto* kind = dialog.findChild<QComboBox*>(QStringLiteral("cbxKind"));
    if (kind == nullptr) return false;
    kind->setCurrentIndex(1);
    return dialog.findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
  });
  RunCommand(cmd::kNewStation);
  ASSERT_EQ(frame->GetDocument()->StationCount(), 2);
  ASSERT_NE(dynamic_cast<CFBDProgram*>(&Station()), nullptr);
  BindFbd();

  // The FBD station's port dialog opens a port of its own: the first station's stays.
  SimulatedRelay second(PeerKind::kTcp);
  LinkOverTcp(second);
  CProgramBase* other = &Station();
  EXPECT_TRUE(host.Messages().empty()) << Told();
  ASSERT_TRUE(frame->SelectStation(0));
  if (!GetParam()) Bind();
  const int frames = relay.FrameCount();
  const int elsewhere = second.FrameCount();
  QTest::qWait(1500);
  EXPECT_GT(relay.FrameCount(), frames) << Told();
  EXPECT_EQ(second.FrameCount(), elsewhere);
  EXPECT_EQ(first->m_bLinked, 1);
  EXPECT_EQ(other->m_bLinked, 1);
  EXPECT_TRUE(host.Questions().empty()) << Told();
}

INSTANTIATE_TEST_SUITE_P(Kinds, CMainFrameSecondFbdStationTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "FbdFirst" : "LadderFirst"; });

class CMainFrameSerialLineTest : public CMainFrameRelinkTest, public ::testing::WithParamInterface<bool> {
public:
  /// Links the station shown through the port dialog onto the relay's serial line.
  void LinkOverSerial(SimulatedRelay& line) {
    const bool fbdStation = dynamic_cast<CFBDProgram*>(&Station()) != nullptr;
    RelayOfTheStationsModel(line, Station(), fbdStation ? "315" : "310");
    line.Update([fbdStation](RelayState& s) { s.editMode = fbdStation ? 1 : 0; });
    prompts.ConnectThroughPortDialog(line.DeviceName());
    RunCommand(cmd::kLink);
    ASSERT_EQ(Station().m_bLinked, 1) << Told();
  }
};

// Stations of one serial line are told apart by their numbers: the second
// one linked shares the line's one open port, and the first keeps its link.
TEST_P(CMainFrameSerialLineTest, testTwoStationsOfOneSerialLineLinkOverItsOnePort) {
  ASSERT_NO_FATAL_FAILURE(OpenTwoStationsOfOneKind(GetParam()));
  SimulatedRelay line(PeerKind::kPty);
  ASSERT_NO_FATAL_FAILURE(LinkOverSerial(line));
  CProgramBase* first = &Station();
  ASSERT_TRUE(frame->SelectStation(1));
  ASSERT_NO_FATAL_FAILURE(LinkOverSerial(line));
  EXPECT_TRUE(host.Messages().empty()) << Told();

  ASSERT_TRUE(frame->SelectStation(0));
  const int frames = line.FrameCount();
  QTest::qWait(1500);
  EXPECT_GT(line.FrameCount(), frames) << Told();
  EXPECT_EQ(first->m_bLinked, 1);
  EXPECT_TRUE(host.Questions().empty()) << Told();
}

INSTANTIATE_TEST_SUITE_P(Kinds, CMainFrameSerialLineTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Fbd" : "Ladder"; });

TEST_F(CMainFrameRelinkTest, testDeletingALinkedStationLeavesTheOtherStationsLink) {
  NewStationOfTheSameKind();
  ASSERT_EQ(frame->CurrentStation(), 1);
  LinkOverTcp();  // station 2 to the fixture's relay
  ASSERT_TRUE(frame->SelectStation(0));
  SimulatedRelay second(PeerKind::kTcp);
  LinkOverTcp(second);  // station 1 to a relay of its own
  CProgramBase* kept = &Station();

  // Station 2 chosen in the tree and deleted: station 1 is shown again, linked as before.
  ASSERT_TRUE(frame->SelectStation(1));
  frame->SelectCurrentStationItem();
  prompts.answers.push_back(true);
  RunCommand(cmd::kDeleteStation);
  ASSERT_EQ(frame->GetDocument()->StationCount(), 1);
  ASSERT_EQ(&Station(), kept);
  const int frames = second.FrameCount();
  QTest::qWait(1500);
  EXPECT_GT(second.FrameCount(), frames) << Told();
  EXPECT_EQ(kept->m_bLinked, 1);
  EXPECT_TRUE(host.Questions().empty()) << Told();
  EXPECT_TRUE(host.Messages().empty()) << Told();
}

class CMainFrameRelinkSwitchTest : public CMainFrameRelinkTest, public ::testing::WithParamInterface<bool> {
protected:
  /// Two stations of one kind (FBD with the parameter, ladder without) in the
  /// station window, the first shown, its timers running faster.
  void OpenTwoStationsRunningFaster() {
    ASSERT_NO_FATAL_FAILURE(OpenTwoStationsOfOneKind(GetParam()));
    ASSERT_TRUE(RunTimersFaster(GetParam() ? static_cast<QObject&>(*fbd) : *ladder, 4));
  }
};

TEST_P(CMainFrameRelinkSwitchTest, testASearchForALostRelayEndsWithItsStationAndLinksNoOther) {
  ASSERT_NO_FATAL_FAILURE(OpenTwoStationsRunningFaster());
  LinkOverTcp();
  CProgramBase* lost = &Station();
  host.SetAnswer(true);  // Yes to relinking
  KillRelay();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Asked(kRelinkTestQuestion) == 1; }, 8000)) << Told();
  ASSERT_EQ(lost->m_bLinked, 0);

  // The user turns to the other station while the search runs; the relay comes back.
  ASSERT_TRUE(frame->SelectStation(1));
  CProgramBase* other = &Station();
  ASSERT_NE(other, lost);
  QTest::qWait(100);
  relay.StartAgain();
  EXPECT_FALSE(QTest::qWaitFor([&] { return other->m_bLinked != 0; }, 3000)) << Told();
  EXPECT_EQ(other->m_bLinked, 0);
  EXPECT_TRUE(PaneSays(2, kRelinkTestOffline)) << Pane(2).toStdString();
}

TEST_P(CMainFrameRelinkSwitchTest, testALostRelayIsLookedForAsItsOwnStationLinkedItNotAsTheLastLinkWent) {
  ASSERT_NO_FATAL_FAILURE(OpenTwoStationsRunningFaster());
  LinkOverTcp();
  CProgramBase* lost = &Station();
  // The other station, shown in the same window, links to a relay of its own.
  ASSERT_TRUE(frame->SelectStation(1));
  SimulatedRelay second(PeerKind::kTcp);
  LinkOverTcp(second);
  ASSERT_TRUE(frame->SelectStation(0));

  host.SetAnswer(true);  // Yes to relinking
  KillRelay();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Asked(kRelinkTestQuestion) == 1; }, 8000)) << Told();
  const int elsewhere = second.CountOf("MR");
  const int before = relay.CountOf("MR");
  relay.StartAgain();
  ASSERT_TRUE(QTest::qWaitFor([&] { return lost->m_bLinked != 0; }, 6000)) << Told();
  EXPECT_GT(relay.CountOf("MR"), before) << Told();
  EXPECT_EQ(second.CountOf("MR"), elsewhere);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CMainFrameRelinkSwitchTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Fbd" : "Ladder"; });

class CMainFrameStatusBarTest : public CMainFrameRelinkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CMainFrameStatusBarTest, testThePanesTellThePauseTheRelaysOneVersionAndTheLossWhileItIsTold) {
  if (GetParam()) OpenFbdProject(MakeWritableProgram);
  const auto refresh = [&] { GetParam() ? fbd->RefreshStatusBar() : ladder->RefreshStatusBar(); };
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(Station().m_bSimulating, 1);
  EXPECT_TRUE(PaneSays(1, kRelinkTestRun)) << Pane(1).toStdString();
  RunCommand(cmd::kPause);
  ASSERT_EQ(Station().m_bSimPaused, 1);
  EXPECT_TRUE(PaneSays(1, kRelinkTestPause)) << Pane(1).toStdString();
  refresh();  // as a station switch rewrites the panes
  EXPECT_TRUE(PaneSays(1, kRelinkTestPause)) << Pane(1).toStdString();
  RunCommand(cmd::kPause);
  EXPECT_TRUE(PaneSays(1, kRelinkTestRun)) << Pane(1).toStdString();
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(Station().m_bSimulating, 0);
  EXPECT_TRUE(PaneSays(1, kRelinkTestStop)) << Pane(1).toStdString();

  // The keep-alive's status replies carry two of the version's digits; the
  // pane keeps showing the relay's whole version.
  LinkOverTcp();
  const QString version = QString::fromLatin1(GetParam() ? "3.15" : "3.10");
  EXPECT_TRUE(Pane(0).endsWith(version)) << Pane(0).toStdString();
  const int polled = relay.CountOf("MR");
  ASSERT_TRUE(QTest::qWaitFor([&] { return relay.CountOf("MR") > polled + 1; }, 5000)) << Told();
  refresh();
  EXPECT_TRUE(Pane(0).endsWith(version)) << Pane(0).toStdString();

  // While the box tells the loss, the pane behind it already says offline.
  std::vector<QString> behindTheBox;
  const auto watch = [&] { behindTheBox.push_back(Pane(2)); };
  host.SetQuestionWatch(watch);
  host.SetMessageDwell(watch);
  KillRelay();
  ASSERT_TRUE(QTest::qWaitFor([&] { return LossBoxes() > 0; }, 8000)) << Told();
  ASSERT_FALSE(behindTheBox.empty());
  EXPECT_TRUE(behindTheBox.front().contains(QString::fromStdString(LoadString(kRelinkTestOffline))))
      << behindTheBox.front().toStdString();
  host.SetQuestionWatch({});
  host.SetMessageDwell({});
}

INSTANTIATE_TEST_SUITE_P(Kinds, CMainFrameStatusBarTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Fbd" : "Ladder"; });

TEST_F(CMainFrameRelinkTest, testAClosedProjectKeepsItsSettingsWindowsWhenTheSaveQuestionIsCancelled) {
  LinkOverTcp();
  RunCommand(cmd::kClockSet);
  RunCommand(cmd::kModuleSystemSet);
  ASSERT_TRUE(frame->ClockDialog() != nullptr && frame->ClockDialog()->isVisible()) << Told();
  ASSERT_TRUE(frame->ModuleSystemDialog() != nullptr && frame->ModuleSystemDialog()->isVisible()) << Told();
  frame->GetDocument()->SetModifiedFlag(true);
  prompts.saves.push_back(QMessageBox::Cancel);
  RunCommand(cmd::kCloseProject);
  ASSERT_NE(frame->GetDocument(), nullptr);
  EXPECT_TRUE(frame->ClockDialog() != nullptr && frame->ClockDialog()->isVisible());
  EXPECT_TRUE(frame->ModuleSystemDialog() != nullptr && frame->ModuleSystemDialog()->isVisible());
  EXPECT_TRUE(frame->GetDocument()->IsModified());
}

/// The relay as the settings windows meet it: its clock and module settings
/// differ from the PC's, so that what the windows show came from the relay.
void HoldRelaySettings(SimulatedRelay& relay) {
  relay.Update([](RelayState& s) {
    s.clock = ModuleClock{.nYear = 24, .nMonth = 3, .nDay = 9, .nWeekday = 6, .nHour = 14, .nMinute = 35, .nSecond = 7};
    s.settings["SWM"] = "SWM2400001";  // RS485 8/O/1, 57600 baud, signed data registers
  });
}

void TypeInto(QLineEdit* edit, const char* text) {
  edit->selectAll();
  QTest::keyClicks(edit, QString::fromLatin1(text));
}

TEST_F(CMainFrameRelinkTest, testModuleSystemOpensWithTheRelaysSettingsAndKeepsTheLink) {
  HoldRelaySettings(relay);
  LinkOverTcp();
  RunCommand(cmd::kModuleSystemSet);
  gui::CModuleSystemSetDlg* system = frame->ModuleSystemDialog();
  ASSERT_TRUE(system != nullptr && system->isVisible()) << Told();
  EXPECT_EQ(system->m_cbxRs485->currentIndex(), 2) << Told();
  EXPECT_EQ(system->m_cbxBaud->currentIndex(), 4);
  EXPECT_EQ(system->m_grpDrSign->checkedId(), 1);
  EXPECT_EQ(relay.CountOf("SRM"), 1) << Told();
  EXPECT_EQ(relay.StationsOf("SRM"), std::vector<int>{relay.State().station});

  // OK writes what the user chose; the link goes on.
  system->m_cbxBaud->setCurrentIndex(1);
  system->accept();
  ASSERT_FALSE(system->isVisible()) << Told();
  EXPECT_EQ(relay.State().settings.at("SWM").substr(0, 5), "SWM21") << Told();
  ExpectTheLinkGoesOnQuietly();
}

TEST_F(CMainFrameRelinkTest, testClockSetShowsTheRelaysClockAndOkWritesTheTypedOneKeepingTheLink) {
  HoldRelaySettings(relay);
  LinkOverTcp();
  RunCommand(cmd::kClockSet);
  gui::CRTCSetDlg* clock = frame->ClockDialog();
  ASSERT_TRUE(clock != nullptr && clock->isVisible()) << Told();
  EXPECT_EQ(clock->m_edtHour->text().toInt(), 14) << Told();
  EXPECT_EQ(clock->m_edtMinute->text().toInt(), 35);
  EXPECT_EQ(clock->m_edtDay->text().toInt(), 9);
  EXPECT_TRUE(host.Messages().empty()) << Told();  // no "link error!"

  clock->m_nSettleMs = 10;
  TypeInto(clock->m_edtHour, "9");
  TypeInto(clock->m_edtMinute, "41");
  TypeInto(clock->m_edtYear, "27");
  TypeInto(clock->m_edtMonth, "6");
  TypeInto(clock->m_edtDay, "15");
  clock->accept();
  ASSERT_FALSE(clock->isVisible()) << Told();
  ASSERT_EQ(relay.CountOf("BWR"), 1) << Told();
  const ModuleClock held = relay.State().clock;
  EXPECT_EQ(DateAndTime(held), (std::array<int, 5>{27, 6, 15, 9, 41}));
  EXPECT_EQ(held.nWeekday, 2);  // 15 June 2027 is a Tuesday
  ExpectTheLinkGoesOnQuietly();
}

/// The commands the relay received from frame `first` on, each cut to its letters' length in `letters`.
std::vector<std::string> FramesFrom(const SimulatedRelay& relay, int first, std::size_t letters = 3) {
  std::vector<std::string> frames;
  const std::vector<std::string> all = relay.Commands();
  for (std::size_t i = static_cast<std::size_t>(first); i < all.size(); ++i) frames.push_back(all[i].substr(0, letters));
  return frames;
}

class CMainFrameClockWindowTest : public CMainFrameRelinkTest, public ::testing::WithParamInterface<bool> {
protected:
  /// Waits until the window's exchanges ended and the link's periodic reads
  /// came back after frame `first`.
  void WaitForTheLinksReadsAfter(int first) {
    const auto linkReadAgain = [&] {
      const std::vector<std::string> frames = FramesFrom(relay, first, 2);
      return !DeviceJob::AnyRunning() && std::find(frames.begin(), frames.end(), "MR") != frames.end();
    };
    EXPECT_TRUE(QTest::qWaitFor(linkReadAgain, 10000)) << Told();
  }
};

// The clock window's reads and writes run while the windows paint; the link's
// periodic clock and status reads wait for them: one in between would put the
// relay's clock over the typed one before it is sent.
TEST_P(CMainFrameClockWindowTest, testTheLinksPeriodicReadsWaitForTheClockWindowsExchanges) {
  if (GetParam()) OpenFbdProject(MakeWritableProgram);
  HoldRelaySettings(relay);
  LinkOverTcp();
  ASSERT_TRUE(Station().IsQM3Family());
  // Each exchange outlasts two periods of the link's reads (400 ms in both windows).
  constexpr std::chrono::milliseconds kSlowReply{900};
  // Late on purpose: a loaded machine adds its own delay, which must not pass for a relay gone.
  Station().m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
  const FramesDuringJobs duringJobs(relay);
  relay.Inject({RelayFault::kLate, "BRR", 0, 1, '1', kSlowReply});
  int first = relay.FrameCount();
  RunCommand(cmd::kClockSet);
  gui::CRTCSetDlg* clock = frame->ClockDialog();
  ASSERT_TRUE(clock != nullptr && clock->isVisible()) << Told();
  WaitForTheLinksReadsAfter(first);
  EXPECT_EQ(duringJobs.Commands(), (std::vector<std::string>{"BRR", "SRN", "SRR"}));

  clock->m_nSettleMs = 10;
  TypeInto(clock->m_edtYear, "27");
  relay.Inject({RelayFault::kLate, "BWR", 0, 1, '1', kSlowReply});
  first = relay.FrameCount();
  clock->accept();
  ASSERT_FALSE(clock->isVisible()) << Told();
  WaitForTheLinksReadsAfter(first);
  EXPECT_EQ(duringJobs.Commands(), (std::vector<std::string>{"BRR", "SRN", "SRR", "BWR", "SWR"}));
  EXPECT_EQ(relay.State().clock.nYear, 27);
  EXPECT_EQ(Station().m_bLinked, 1) << Told();
}

// The clock window goes on with the station once the relay answered its
// write: the project's Close waits for that answer, in both kinds of station.
TEST_P(CMainFrameClockWindowTest, testTheProjectStaysWhileTheClockWindowWaitsForTheRelay) {
  if (GetParam()) OpenFbdProject(MakeWritableProgram);
  HoldRelaySettings(relay);
  LinkOverTcp();
  RunCommand(cmd::kClockSet);
  gui::CRTCSetDlg* clock = frame->ClockDialog();
  ASSERT_TRUE(clock != nullptr && clock->isVisible()) << Told();
  clock->m_nSettleMs = 10;
  TypeInto(clock->m_edtYear, "27");
  // Late on purpose: a loaded machine adds its own delay, which must not pass for a relay gone.
  Station().m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
  relay.Inject({RelayFault::kLate, "BWR", 0, 1, '1', std::chrono::milliseconds(900)});
  const CProgramBase* station = &Station();
  prompts.saves.push_back(QMessageBox::No);
  bool closeTried = false;
  QTimer::singleShot(std::chrono::milliseconds(300), frame.get(), [&] {
    closeTried = true;
    RunCommand(cmd::kCloseProject);
  });
  clock->accept();
  ASSERT_TRUE(closeTried);
  ASSERT_EQ(frame->GetActiveProgram(), station) << Told();
  EXPECT_FALSE(clock->isVisible()) << Told();
  EXPECT_EQ(relay.State().clock.nYear, 27);
  RunCommand(cmd::kCloseProject);
  EXPECT_EQ(frame->GetActiveProgram(), nullptr) << Told();
}

INSTANTIATE_TEST_SUITE_P(Kinds, CMainFrameClockWindowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Fbd" : "Ladder"; });

// A clock the relay refuses is told, not taken for written, and the zone
// still goes to the relay after it; the window stays open for another try.
TEST_F(CMainFrameRelinkTest, testAClockTheRelayRefusesIsToldAndTheZoneStillFollows) {
  HoldRelaySettings(relay);
  LinkOverTcp();
  ASSERT_TRUE(Station().IsQM3Family());
  RunCommand(cmd::kClockSet);
  gui::CRTCSetDlg* clock = frame->ClockDialog();
  ASSERT_TRUE(clock != nullptr && clock->isVisible()) << Told();
  clock->m_nSettleMs = 10;
  relay.Inject({RelayFault::kErrorDigit, "BWR", 0, -1});
  clock->accept();
  EXPECT_GE(relay.CountOf("BWR"), 1) << Told();
  EXPECT_EQ(relay.CountOf("SWR"), 1) << Told();
  EXPECT_TRUE(clock->isVisible());
  const std::vector<std::string> told = host.Messages();
  const std::vector<std::string> failed = {WriteReport{false, "BWR"}.Text()};
  EXPECT_EQ(told, failed) << Told();
  EXPECT_EQ(Station().m_bLinked, 1);
  clock->reject();
}

}  // namespace
}  // namespace qm::tests
