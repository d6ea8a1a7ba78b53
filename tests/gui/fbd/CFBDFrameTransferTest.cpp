// The FBD station window around a transfer of its program: nothing else
// reaches the relay while it runs, a Write to a relay that fell silent says
// where it stopped and shows the link as it is, and the monitor's read-first
// asks to save and keeps to the relay's own settings; through the main
// frame, the real dialogs and the simulated relay.

#include "../app/FbdStationWindow.h"
#include "../../core/panel/LcdText.h"

#include <core/app/CQM3Doc.h>
#include <core/app/ShellCommandIds.h>
#include <core/device/ImageGroup.h>
#include <core/device/TransferGuard.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdMonitorSwitch.h>
#include <core/fbd/FbdReadCommand.h>
#include <core/fbd/FbdUpload.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/model/MessageText.h>
#include <core/platform/Archive.h>
#include <core/platform/StringTable.h>
#include <gui/app/CCJTreeCtrl.h>
#include <gui/device/CAnalogSetDlg.h>
#include <gui/device/CModuleSystemSetDlg.h>
#include <gui/device/CPasswordEntryDlg.h>
#include <gui/device/PasswordEdit.h>
#include <gui/device/CRTCSetDlg.h>

#include <support/DamagedReplyData.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/TransferableFbdProgram.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace qm::tests {
namespace {

constexpr int kMsgWriteDone = 61708;
constexpr int kMsgOnline = 61592;
constexpr int kMsgOffline = 61590;
constexpr int kPaneOnline = 2;

class CFBDFrameTransferTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override { OpenFbdProject(MakeWritableProgram); }

  static bool WaitFor(const std::function<bool()>& done, int ms = 30000) {
    return QTest::qWaitFor(done, ms);
  }
  bool Said(const std::string& start) const { return host.Said(start); }
  /// What the window said and asked, for a failure's report.
  std::string LastMessage() const {
    std::string all;
    for (const std::string& m : host.Shown()) all += "[" + m + "] ";
    for (const std::string& q : host.Questions()) all += "{" + q + "} ";
    if (m_pRelay != nullptr) {
      for (const std::string& c : m_pRelay->Unknown()) all += "<" + c + "> ";
      const std::vector<std::string> sent = m_pRelay->Commands();
      for (std::size_t i = sent.size() > 6 ? sent.size() - 6 : 0; i < sent.size(); ++i) all += "(" + sent[i] + ") ";
    }
    return all;
  }
  /// Linked to the relay through the port dialog, the relay the one a failure's report lists.
  void LinkWatched(SimulatedRelay& relay) {
    m_pRelay = &relay;
    LinkTo(relay);
    ASSERT_EQ(fbdProgram->m_bLinked, 1) << LastMessage();
  }
  int Asked(const std::string& question) const {
    const std::vector<std::string> asked = host.Questions();
    return static_cast<int>(std::count(asked.begin(), asked.end(), question));
  }
  bool Enabled(int id) {
    frame->UpdateCommandUi();
    return frame->Action(id)->isEnabled();
  }
  bool OwnEnabled(int id) const {
    const std::optional<CommandUi> ui = fbd->UpdateOwnCommand(id);
    return ui && ui->enabled == std::optional<bool>(true);
  }

  RecordingUiHost host;
  const SimulatedRelay* m_pRelay = nullptr;  ///< the one whose unknown commands a report lists
};

TEST_F(CFBDFrameTransferTest, testTheDiagramHasTheKeysAfterARead) {
  SimulatedRelay relay(PeerKind::kPty);
  m_pRelay = &relay;
  LinkTo(relay);
  SimulatedFbdImage image(relay);
  fbd->showMaximized();
  frame->Tree()->setFocus();  // the user was elsewhere in the window
  ASSERT_TRUE(ReadFromRelay()) << LastMessage();
  // The window as the desktop gives it back when the progress window closes.
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  ASSERT_TRUE(fbdView->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
  // Page Down zooms out at once, without a click on the diagram first.
  const float zoom = fbdProgram->m_fViewZoom;
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  EXPECT_LT(fbdProgram->m_fViewZoom, zoom);
}

TEST_F(CFBDFrameTransferTest, testAnalogSetAndThePanelWaitForARead) {
  SimulatedRelay relay(PeerKind::kPty);
  ASSERT_NO_FATAL_FAILURE(LinkWatched(relay));
  SimulatedFbdImage image(relay);
  frame->GetDocument()->SetModifiedFlag(false);

  RunCommand(cmd::kRead);
  ASSERT_EQ(fbdProgram->m_bReadBusy, 1) << LastMessage();
  const int framesAtStart = relay.FrameCount();
  EXPECT_FALSE(OwnEnabled(fbdframecmd::kAnalogSet));
  EXPECT_FALSE(fbdView->isEnabled());  // the diagram and its panel's RUN and WRITE take no clicks
  // The Analog Set dialog (opened from the HMI editor, say) keeps its values to itself.
  gui::CAnalogSetDlg analog(*fbdProgram, nullptr);
  analog.show();
  analog.accept();
  EXPECT_TRUE(analog.isVisible());
  EXPECT_TRUE(Said(TransferRunningText())) << LastMessage();
  EXPECT_EQ(relay.FrameCount(), framesAtStart);

  ASSERT_TRUE(WaitForReadEnd());
  ASSERT_TRUE(fbd->ReadCommand().LastOutcome().Ok()) << LastMessage() << FbdUpload::Describe(fbd->ReadCommand().LastOutcome());
  EXPECT_TRUE(fbdView->isEnabled());
  EXPECT_TRUE(OwnEnabled(fbdframecmd::kAnalogSet));
  EXPECT_EQ(relay.CountOf("AW"), 0) << "the analog settings accepted during the Read";
}

TEST_F(CFBDFrameTransferTest, testClockAndModuleSystemWindowsOpenedBeforeAWriteWaitForIt) {
  SimulatedRelay relay(PeerKind::kPty);
  m_pRelay = &relay;
  LinkTo(relay);
  SimulatedFbdImage image(relay);
  RunCommand(cmd::kClockSet);
  gui::CRTCSetDlg* clock = frame->ClockDialog();
  ASSERT_NE(clock, nullptr);
  RunCommand(cmd::kModuleSystemSet);
  gui::CModuleSystemSetDlg* system = frame->ModuleSystemDialog();
  ASSERT_NE(system, nullptr);
  ASSERT_TRUE(clock->isVisible() && system->isVisible());

  host.SetAnswer(true);  // clear the relay's program
  RunCommand(cmd::kWrite);
  ASSERT_EQ(fbdProgram->m_bWriteBusy, 1) << LastMessage();
  fbdProgram->m_bModuleRunning = 1;  // the module system window would stop the relay first
  const std::size_t asked = host.Questions().size();
  clock->accept();
  system->accept();
  EXPECT_TRUE(clock->isVisible());
  EXPECT_TRUE(system->isVisible());
  EXPECT_EQ(host.Questions().size(), asked);
  EXPECT_TRUE(Said(TransferRunningText())) << LastMessage();
  ASSERT_TRUE(WaitFor([&] { return Said(LoadString(kMsgWriteDone)); })) << LastMessage();
  for (const char* command : {"BWR", "ST"}) EXPECT_EQ(relay.CountOf(command), 0) << command;
  // Afterwards the clock window writes as it does otherwise.
  clock->accept();
  EXPECT_FALSE(clock->isVisible());
  EXPECT_EQ(relay.CountOf("BWR"), 1);
  system->reject();
}

TEST_F(CFBDFrameTransferTest, testTheDiagramAndItsPanelTakeNoClicksOnceAWriteIsUnderWay) {
  using namespace FbdPanelKey;
  ASSERT_NO_FATAL_FAILURE(OpenFbdProject(MakeOlderWritableProgram));
  SimulatedRelay relay(PeerKind::kPty);
  ASSERT_NO_FATAL_FAILURE(LinkWatched(relay));
  SimulatedFbdImage image(relay);
  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  // The screen's text without column 0, where the cursor blinks.
  const auto lcd = [this] {
    auto lines = LcdLines(fbd->DevicePanel().Panel().m_lcdCells);
    for (auto& line : lines) line = line.substr(1);
    return lines;
  };
  // RUN's question open on its yes line before the Write starts.
  ClickFbdPanelKeys({kEsc, kDown, kDown, kOk});
  ASSERT_EQ(fbdProgram->m_nMenuItem, 3) << lcd()[0] << '|' << lcd()[1] << '|' << lcd()[2] << '|' << lcd()[3];
  const std::array<std::string, 4> runQuestion = lcd();

  host.SetAnswer(true);  // clear the relay's program
  RunCommand(cmd::kWrite);
  ASSERT_EQ(fbdProgram->m_bWriteBusy, 1) << LastMessage();
  // The settings went, the download waits for its timer: the diagram and its
  // panel already take no clicks, as while the download runs.
  EXPECT_FALSE(fbdView->isEnabled());
  const int framesBefore = relay.FrameCount();
  const std::size_t saidBefore = host.Shown().size();
  ClickFbdPanelKey(kOk);  // yes: run
  // WRITE would be three lines further down.
  ClickFbdPanelKeys({kDown, kDown, kDown, kOk});
  EXPECT_EQ(relay.FrameCount(), framesBefore) << LastMessage();
  EXPECT_EQ(host.Shown().size(), saidBefore) << LastMessage();
  EXPECT_EQ(lcd(), runQuestion) << "a click reached the panel";

  ASSERT_TRUE(WaitFor([&] { return Said(LoadString(kMsgWriteDone)); })) << LastMessage();
  ASSERT_TRUE(WaitFor([&] { return fbdProgram->m_bWriteBusy == 0 && fbdView->isEnabled(); }));
  EXPECT_EQ(relay.CountOf("RU"), 0) << LastMessage();
  EXPECT_EQ(relay.CountOf("CL"), 1) << LastMessage();

  // Afterwards the same RUN reaches the relay.
  ASSERT_EQ(lcd(), runQuestion);
  ClickFbdPanelKey(kOk);
  EXPECT_TRUE(WaitFor([&] { return relay.CountOf("RU") == 1; })) << LastMessage();
}

/// A Write to a relay that falls silent: at its first frame, or mid-way
/// through the download; what it says, and the link as it is then.
struct SilentRelayCase {
  const char* name;
  double from;       ///< where it falls silent, as a part of a whole Write's frames
  const char* says;  ///< the text of the failure says this
};

class CFBDFrameSilentWriteTest : public CFBDFrameTransferTest,
                                 public ::testing::WithParamInterface<SilentRelayCase> {};

TEST_P(CFBDFrameSilentWriteTest, testAWriteToASilentRelaySaysWhereItStoppedAndShowsOffline) {
  const SilentRelayCase& c = GetParam();
  host.SetAnswer(true);  // clear the relay's program
  SimulatedRelay relay(PeerKind::kPty);
  ASSERT_NO_FATAL_FAILURE(LinkWatched(relay));
  fbdProgram->m_port.setReplyTimeout(300);
  SimulatedFbdImage image(relay);
  ASSERT_EQ(fbd->StatusPaneText(kPaneOnline).toStdString(), " " + LoadString(kMsgOnline));
  int skip = 0;
  if (c.from > 0) {
    // A whole Write first, to know how many frames one takes.
    const int before = relay.FrameCount();
    RunCommand(cmd::kWrite);
    ASSERT_TRUE(WaitFor([&] { return Said(LoadString(kMsgWriteDone)); })) << LastMessage();
    skip = static_cast<int>((relay.FrameCount() - before) * c.from);
  }
  relay.Inject({RelayFault::kDrop, "", skip, -1});

  RunCommand(cmd::kWrite);
  ASSERT_TRUE(WaitFor([&] { return Said("Write failed!"); })) << LastMessage();
  EXPECT_NE(LastMessage().find(c.says), std::string::npos) << LastMessage();
  ASSERT_TRUE(WaitFor([&] { return fbdProgram->m_bWriteBusy == 0; }));
  EXPECT_EQ(fbdProgram->m_bLinked, 0);
  EXPECT_EQ(fbd->StatusPaneText(kPaneOnline).toStdString(), " " + LoadString(kMsgOffline));
  for (const int id : {cmd::kRead, cmd::kWrite, cmd::kMonitor}) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(cmd::kLink));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CFBDFrameSilentWriteTest,
    ::testing::Values(SilentRelayCase{"AtTheFirstFrame", 0.0, "Nothing was written"},
                      SilentRelayCase{"MidWay", 0.6, "The relay now holds a partial program"}),
    [](const ::testing::TestParamInfo<SilentRelayCase>& info) { return std::string(info.param.name); });

TEST_F(CFBDFrameTransferTest, testReadingFirstAsksToSaveAndTakesTheRelaysOwnMarkerSetting) {
  SimulatedRelay relay(PeerKind::kPty);
  m_pRelay = &relay;
  LinkTo(relay);
  SimulatedFbdImage image(relay);
  // The relay's "SR" reports FBD mode and its marker setting ("MKEEP").
  relay.SetCommand("SR", [](const RelayRequest& r, RelayState& s) {
    if (r.command.starts_with("SRU")) return RelayAnswer::Data(SimulatedRelay::Fit("SRU", 15));
    const char keep = s.values["MKEEP"] != 0 ? '1' : '0';
    return RelayAnswer::Data(SimulatedRelay::Fit(std::string("SR0") + (s.editMode != 0 ? '1' : '0') + keep, 8));
  });
  relay.SetValue("MKEEP", 1);
  frame->GetDocument()->SetModifiedFlag(false);
  RunCommand(cmd::kRead);
  ASSERT_TRUE(WaitForReadEnd());
  ASSERT_EQ(fbdProgram->m_nMKeepOff, 1);

  // The user edits; meanwhile the relay was set to keep no markers.
  relay.SetValue("MKEEP", 0);
  frame->GetDocument()->SetModifiedFlag(true);
  host.SetAnswer(true);  // read first, and save first
  RunCommand(cmd::kMonitor);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  EXPECT_EQ(Asked(LoadString(FbdMonitorSwitch::kMsgReadFirst)), 1);
  EXPECT_EQ(Asked(LoadString(FbdReadCommand::kMsgSave)), 1);
  EXPECT_FALSE(frame->GetDocument()->IsModified());  // saved before the upload replaces the diagram
  ASSERT_TRUE(WaitForReadEnd());
  EXPECT_EQ(fbdProgram->m_nMKeepOff, 0);
  RunCommand(cmd::kMonitor);

  // What was saved is the user's program, with the marker setting it had.
  CQM3Doc saved(appDir.path());
  ASSERT_TRUE(saved.LoadProject(frame->ProjectPath().toStdString()).bOk);
  saved.SelectProgram(0);
  ASSERT_NE(saved.GetCurrentProgram(), nullptr);
  EXPECT_EQ(saved.GetCurrentProgram()->m_nMKeepOff, 1);
}

// A Write stops a running relay before its last questions: one declined
// there leaves the relay running the program it holds; a Write that went on
// leaves it stopped unless the user starts it.
TEST_F(CFBDFrameTransferTest, testARelayAWriteStoppedRunsAgainOnlyWhenTheWriteChangedNothing) {
  SimulatedRelay relay(PeerKind::kPty);
  ASSERT_NO_FATAL_FAILURE(LinkWatched(relay));
  SimulatedFbdImage image(relay);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 0);
  struct Row {
    const char* what;
    int editMode;  ///< the relay's: 0 asks to switch it to FBD
    bool runsAfter;
  };
  const std::array<Row, 2> rows{{
      {"the switch to FBD declined", 0, true},
      {"written, and the offer to run it declined", 1, false},
  }};
  const std::string stopQuestion = LoadString(61706);
  const auto writesDone = [this] {
    const std::vector<std::string> shown = host.Shown();
    return std::count(shown.begin(), shown.end(), LoadString(kMsgWriteDone));
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    relay.Update([&row](RelayState& s) {
      s.running = true;  // started at the relay's keys
      s.editMode = row.editMode;
    });
    const int stops = relay.CountOf("ST");
    const int clears = relay.CountOf("CL");
    const auto written = writesDone();
    // Yes to stopping the relay, No to whatever comes after.
    host.SetAnswer(true);
    host.SetQuestionWatch([this, stopQuestion] { host.SetAnswer(host.Questions().back() == stopQuestion); });
    RunCommand(cmd::kWrite);
    ASSERT_TRUE(WaitFor([&] {
      return fbdProgram->m_bWriteBusy == 0 && (row.runsAfter ? Enabled(cmd::kWrite) : writesDone() > written);
    })) << LastMessage();
    host.SetQuestionWatch({});
    frame->grab();
    ASSERT_EQ(relay.CountOf("ST"), stops + 1) << LastMessage();
    EXPECT_EQ(relay.CountOf("CL") > clears, !row.runsAfter) << LastMessage();
    EXPECT_EQ(relay.State().running, row.runsAfter) << LastMessage();
    EXPECT_EQ(fbdProgram->m_bLinked, 1);
  }
}

TEST_F(CFBDFrameTransferTest, testAWriteSparesTheReadOfferOfItsOwnStationOnly) {
  OpenFbdStations({MakeWritableProgram, MakeWritableProgram});
  SimulatedRelay relay(PeerKind::kPty);
  m_pRelay = &relay;
  SimulatedFbdImage image(relay);
  const std::string readFirst = LoadString(FbdMonitorSwitch::kMsgReadFirst);
  const auto monitorOnOff = [&] {
    RunCommand(cmd::kMonitor);
    ASSERT_EQ(fbdProgram->m_bMonitoring, 1) << LastMessage();
    RunCommand(cmd::kMonitor);
    ASSERT_EQ(fbdProgram->m_bMonitoring, 0);
  };

  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  host.SetAnswer(true);  // clear the relay's program
  RunCommand(cmd::kWrite);
  ASSERT_TRUE(WaitFor([&] { return Said(LoadString(kMsgWriteDone)); })) << LastMessage();
  host.SetAnswer(false);  // no reading first

  // The second station was not written: its monitor offers to read.
  ASSERT_TRUE(frame->SelectStation(1));
  BindFbd();
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  monitorOnOff();
  EXPECT_EQ(Asked(readFirst), 1);

  // The first one's monitor still takes the relay's program as the written one.
  ASSERT_TRUE(frame->SelectStation(0));
  BindFbd();
  LinkTo(relay);
  monitorOnOff();
  EXPECT_EQ(Asked(readFirst), 1);
}

/// A relay in LADDER mode locked with another password opens to the one the
/// user types, once, though the Write opens it before and after switching it
/// to FBD; the program keeps its own password, which the Write leaves in the relay.
TEST_F(CFBDFrameTransferTest, testTheRelaysPasswordOpensItForAWriteAndTheProgramKeepsItsOwn) {
  fbdProgram->m_nPassword = 0x1111;
  SimulatedRelay relay(PeerKind::kPty);
  ASSERT_NO_FATAL_FAILURE(LinkWatched(relay));
  SimulatedFbdImage image(relay);
  relay.Update([](RelayState& s) {
    s.password = 0x2222;
    s.editMode = 0;
  });
  int asked = 0;
  prompts.dialogs.push_back([&asked](QDialog& dialog) {
    ++asked;
    auto& entry = dynamic_cast<gui::CPasswordEntryDlg&>(dialog);
    QTest::keyClicks(entry.m_edtPassword, "2222");
    return true;
  });
  frame->GetDocument()->SetModifiedFlag(false);
  host.SetAnswer(true);  // switch the relay to FBD, clear its program
  RunCommand(cmd::kWrite);
  ASSERT_TRUE(WaitFor([&] { return Said(LoadString(kMsgWriteDone)); })) << LastMessage();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(fbdProgram->m_nPassword, 0x1111);
  const std::vector<std::string> sent = relay.Commands();
  const auto lastPa = std::find_if(sent.rbegin(), sent.rend(), [](const std::string& c) { return c.starts_with("PA"); });
  ASSERT_NE(lastPa, sent.rend());
  EXPECT_EQ(*lastPa, "PA1111");
  EXPECT_FALSE(frame->GetDocument()->IsModified());
}

/// The saved form of the shown program: blocks, pins, wires and notes.
std::vector<std::uint8_t> TransferSavedForm(CFBDProgram& program) {
  Archive::Writer w;
  program.SaveToFile(w);
  return w.release();
}

/// A Read that meets a record of a kind no relay holds, or a record reply
/// that keeps arriving damaged, says what went wrong and where, and leaves the
/// diagram, its history and the document as they were.
TEST_F(CFBDFrameTransferTest, testAGarbledUploadSaysSoAndLeavesTheDiagram) {
  struct Case {
    const char* what;
    bool unknownKind;  ///< place 1 holds kind "0Z"; otherwise its replies fail their checksum
    std::string said;
  };
  const std::string unchanged = LoadString(65130);
  const std::vector<Case> cases = {
      {"unknown kind", true, std::string(FbdUpload::kDataError) + " block place 1"},
      {"damaged replies", false, FormatMessageText(LoadString(65123), {ImageGroupName(ImageGroup::FbdBlocks) + " block place 1", unchanged})},
  };
  const std::vector<std::uint8_t> before = TransferSavedForm(*fbdProgram);
  const int undoDepth = FbdUndoDepth(*fbdProgram);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimulatedRelay relay(PeerKind::kPty);
    ASSERT_NO_FATAL_FAILURE(LinkWatched(relay));
    SimulatedFbdImage image(relay);
    AnswerWithProgram(image, *MakeTransferableFbdProgram(appDir.path()));
    if (c.unknownKind) {
      image.Answer("DWB0010Z" + std::string(9, ' ') + "000");
    } else {
      relay.Inject({RelayFault::kGarble, "DRB0", 0, -1});
    }
    const std::size_t seen = host.Shown().size();
    frame->GetDocument()->SetModifiedFlag(false);
    RunCommand(cmd::kRead);
    ASSERT_TRUE(WaitForReadEnd()) << LastMessage();
    EXPECT_FALSE(fbd->ReadCommand().LastOutcome().Ok());
    const std::vector<std::string> shown = host.Shown();
    const auto read = std::find_if(shown.begin() + static_cast<std::ptrdiff_t>(seen), shown.end(),
                                   [&](const std::string& m) { return m.starts_with(c.said); });
    ASSERT_NE(read, shown.end()) << LastMessage();
    EXPECT_NE(read->find(unchanged), std::string::npos) << *read;
    EXPECT_EQ(TransferSavedForm(*fbdProgram), before);
    EXPECT_EQ(FbdUndoDepth(*fbdProgram), undoDepth);
    EXPECT_FALSE(frame->GetDocument()->IsModified());
    fbdProgram->m_port.Close();
    fbdProgram->m_bLinked = 0;
  }
}

/// What an FBD relay's replies are made of.
constexpr std::string_view kFbdReplyCharacters = "0123456789ABCDEF -+:.Z";

/// Replies framed well whose data are damaged (fixed seed) reach the upload's
/// record decoding, the diagram rebuild, the device tables and the monitor:
/// each Read ends with the window painted and no crash, and one that says it
/// failed leaves the diagram, its history and the document as they were.
TEST_F(CFBDFrameTransferTest, testRepliesWithDamagedDataEndEachReadAndMonitorCleanly) {
  SimulatedRelay relay(PeerKind::kPty);
  ASSERT_NO_FATAL_FAILURE(LinkWatched(relay));
  SimulatedFbdImage image(relay);
  AnswerWithProgram(image, *MakeTransferableFbdProgram(appDir.path()));
  fbdProgram->m_port.setReplyTimeout(300);
  std::mt19937 random(20261218);
  std::atomic<bool> damaging = false;
  relay.SetReplyFilter([&](const RelayRequest&, RelayAnswer& answer) {
    if (damaging && answer.kind == RelayAnswer::Kind::kData && random() % 5 == 0) DamageReplyData(answer.body, random, kFbdReplyCharacters);
  });
  host.SetAnswer(false);
  int failed = 0;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    if (fbdProgram->m_bLinked == 0) {
      LinkTo(relay);
      ASSERT_EQ(fbdProgram->m_bLinked, 1) << LastMessage();
    }
    const std::vector<std::uint8_t> before = TransferSavedForm(*fbdProgram);
    const int undoDepth = FbdUndoDepth(*fbdProgram);
    const std::size_t seen = host.Shown().size();
    damaging = true;
    ASSERT_TRUE(ReadFromRelay()) << LastMessage();
    damaging = false;
    fbd->grab();
    // A Read the relay's damaged status refused before it began leaves an earlier outcome.
    if (!fbd->ReadCommand().LastOutcome().Ok() && host.Shown().size() > seen) {
      ++failed;
      EXPECT_EQ(TransferSavedForm(*fbdProgram), before);
      EXPECT_EQ(FbdUndoDepth(*fbdProgram), undoDepth);
      EXPECT_FALSE(frame->GetDocument()->IsModified());
    }
    if (fbdProgram->m_bLinked == 0) continue;
    damaging = true;
    RunCommand(cmd::kMonitor);
    for (int tick = 0; tick < 2 && fbdProgram->m_bMonitoring != 0; ++tick) {
      QTest::qWait(450);
      fbd->grab();
    }
    damaging = false;
    if (fbdProgram->m_bMonitoring != 0) RunCommand(cmd::kMonitor);
  }
  EXPECT_GT(failed, 0);
  EXPECT_EQ(host.WindowCallsOffUiThread(), 0);
}

}  // namespace
}  // namespace qm::tests
