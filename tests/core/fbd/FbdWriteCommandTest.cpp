/*
 * Runs the whole Write command against a simulated relay, over a pseudo-terminal and over TCP.
 * StartWrite does the checks, the questions, the clearing and the settings, then leaves the
 * download timer pending; a test ticks that timer and keeps ticking the poll timer until the
 * transfer ends. No timer fires by itself, so a test can look at the state between the two stages.
 * Results are read from the commands the relay received, the image it stored, the recorded
 * dialogs, the progress window and the timers left running.
 */
#include <core/device/CDeviceProtocol.h>
#include <core/fbd/FbdDownload.h>
#include <core/fbd/FbdFrameController.h>
#include <core/fbd/FbdFrameTimers.h>
#include <core/fbd/FbdTransferHost.h>
#include <core/fbd/FbdWriteCommand.h>
#include <core/model/CAR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CTimer.h>
#include <core/platform/StringTable.h>
#include <support/FbdTestDiagram.h>
#include <support/ManualTimerHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <set>
#include <thread>

namespace qm::tests {
namespace {

using namespace std::chrono_literals;

constexpr unsigned kFbdWriteCommandReplyTimeoutMs = 2000;

/// The frame's dialogs: questions answered as scripted (Yes by default),
/// messages and password prompts kept.
class ScriptedDialogs final : public FbdFrameControllerHost {
public:
  // Matches the complete text, so a refusal works only if `no` holds exactly the string the
  // command builds. Any other question gets Yes.
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    return !no.count(text);
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowNotice(const std::string& text) override { notices.push_back(text); }
  // Each prompt uses up one scripted password. Once the queue is empty the prompt counts as
  // cancelled, but it is still added to `prompts`, so an unexpected second prompt shows up there.
  std::optional<PasswordEntry> EnterPassword(bool) override {
    ++prompts;
    if (passwords.empty()) return std::nullopt;
    const int typed = passwords.front();
    passwords.pop_front();
    return PasswordEntry{typed, false};
  }
  // True for a question that was put, whichever way it was answered.
  bool Asked(int id) const { return std::count(questions.begin(), questions.end(), LoadString(id)) > 0; }

  std::vector<std::string> questions;
  std::vector<std::string> messages;
  std::vector<std::string> notices;
  std::set<std::string> no;
  std::deque<int> passwords;
  int prompts = 0;
};

/// The window side: whether the progress window was shown and the marks it got.
class RecordingWindow final : public FbdTransferHost, private TransferProgress {
public:
  // The window is its own progress sink; the private base keeps OnFrame reachable only through
  // this reference.
  TransferProgress& Progress() override { return *this; }
  void ShowProgress() override { ++shown; }
  void HideProgress() override { ++hidden; }
  void SetTransferRunning(bool running) override { runs.push_back(running); }

  int shown = 0;
  int hidden = 0;
  std::vector<bool> runs;
  std::vector<ProgressMark> marks;

private:
  void OnFrame(const ProgressMark& mark) override { marks.push_back(mark); }
};

/// An FBD program linked to a simulated relay in FBD edit mode, its frame's
/// controller and Write command on hand-ticked timers.
class FbdWriteCommandTest : public ::testing::TestWithParam<PeerKind> {
protected:
  FbdWriteCommandTest()
      : program(ShippedCatalogueDir()),
        relay(GetParam()),
        image(relay),
        frame([this] { return &program; }, timers, dialogs),
        write([this] { return &program; }, frame, timers, dialogs, window) {
    // Ticks go to frame.OnTimer alone, so the command has to be attached to the frame's hooks
    // before a test ticks anything.
    write.Attach(frame.Hooks());
    timers.SetTickHandler([this](int id) { frame.OnTimer(id); });
    EXPECT_EQ(relay.Open(program.m_port), 0);
    program.m_port.setReplyTimeout(kFbdWriteCommandReplyTimeoutMs);
    program.m_bLinked = 1;
    // The relay is given the same model code below, so that the model check passes.
    program.m_nModelCode = program.DeviceCodeOfModel(program.m_nModelNumber);
    const int code = program.m_nModelCode;
    relay.Update([code](RelayState& s) {
      s.modelCode = code;
      // 1 is FBD edit mode; the ladder tests set 0.
      s.editMode = 1;
    });
  }
  // The program is destroyed with the fixture, so a link pointer left in this global would dangle
  // in the next test.
  ~FbdWriteCommandTest() override { g_pLinkProgram = nullptr; }

  // Links two pins by hand: the output gets a higher link count, the input the name and id of its
  // source. No CWire is added, since these tests need only the pin records.
  void Wire(const std::string& from, const std::string& to, const std::string& pin = "1") {
    CPinRecord& out = FbdPin(program, from, "0", 1);
    ++out.m_nLinkCount;
    CPinRecord& in = FbdPin(program, to, pin, 0);
    in.m_strSource = from;
    in.m_nSourceId = out.m_nId;
    in.m_bConnected = 1;
  }

  /// I01 -> AND B001 -> timer B002 (preset 1.5 s) -> Q01.
  void AddSample() {
    AddFbdBlock(program, 2, "I01", {0, 0});
    AddFbdBlock(program, 24, "B001", {0, 0});
    static_cast<CTimer&>(AddFbdBlock(program, 20, "B002", {0, 0})).m_fPreset = 1.5f;
    AddFbdBlock(program, 5, "Q01", {0, 0});
    Wire("I01", "B001");
    Wire("B001", "B002");
    Wire("B002", "Q01");
  }

  /// Timer 12 fires, then the transfer poll until the download has ended.
  void RunDownload() {
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
    ASSERT_TRUE(timers.Tick(FbdFrameTimer::kDownload));
    // The transfer advances in real time while the timers are ticked by hand. The sleep gives it
    // time between polls, and the deadline turns a hung transfer into a failure instead of an
    // endless loop.
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (write.IsRunning() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(2ms);
      timers.Tick(FbdFrameTimer::kTransferPoll);
    }
    ASSERT_FALSE(write.IsRunning());
    EXPECT_FALSE(timers.IsTimerRunning(FbdFrameTimer::kTransferPoll));
  }

  /// Commands the relay got, from the first one starting with a prefix.
  std::vector<std::string> CommandsFrom(const std::string& prefix) const {
    // Held in a local so that both iterators belong to the same vector. The result runs from the
    // first match to the last command, whatever the later ones start with; without a match it is
    // empty.
    const std::vector<std::string> all = relay.Commands();
    auto it = std::find_if(all.begin(), all.end(), [&](const std::string& c) { return c.starts_with(prefix); });
    return {it, all.end()};
  }
  // Shortens commands to their leading letters, for at most `count` of them.
  static std::vector<std::string> Letters(const std::vector<std::string>& commands, std::size_t count) {
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < count && i < commands.size(); ++i) {
      const std::string& c = commands[i];
      // Three letters are kept for "SRV" and for "SW" followed by a capital, so the settings stay
      // apart: "SWU..." gives "SWU", "SW11..." gives "SW". An "SW" command of exactly eight
      // characters is cut to "SW" even if its third one is a capital.
      const bool three = c.starts_with("SRV") || (c.starts_with("SW") && c.size() > 2 && std::isupper(static_cast<unsigned char>(c[2])) != 0 && c.size() != 8);
      letters.push_back(c.substr(0, three ? 3 : 2));
    }
    return letters;
  }
  bool KeepAliveRuns() const { return timers.IsTimerRunning(FbdFrameTimer::kKeepAlive); }

  // The order of these members matters. The image is built from the relay, and the frame and the
  // command from the timers, dialogs and window, so those must be declared first; destruction then
  // runs the other way round.
  CFBDProgram program;
  SimulatedRelay relay;
  SimulatedFbdImage image;
  ManualTimerHost timers;
  ScriptedDialogs dialogs;
  RecordingWindow window;
  FbdFrameController frame;
  FbdWriteCommand write;
};

TEST_P(FbdWriteCommandTest, testWriteChecksClearsSendsSettingsAndDownloadsOnTimer12) {
  AddSample();
  write.StartWrite();
  EXPECT_TRUE(dialogs.Asked(61632));  // the data in the relay will be lost
  ASSERT_TRUE(timers.IsTimerRunning(FbdFrameTimer::kDownload)) << ::testing::PrintToString(dialogs.messages);
  EXPECT_EQ(program.m_bWriteBusy, 1);
  EXPECT_TRUE(KeepAliveRuns());
  // Checks, then "CL" and the settings after it; nothing of the program yet.
  EXPECT_EQ(Letters(relay.Commands(), 10),
            (std::vector<std::string>{"SRV", "MR", "SR", "CL", "SW", "SWU", "SWM", "SWN", "SWR", "XW"}));
  EXPECT_EQ(relay.CountOf("DW"), 0);
  EXPECT_EQ(image.Stored("SW")->substr(2, 2), "11");  // language 1, program kind 1 (FBD)
  // Marks the end of the first stage. The count below matches only if the first frame after this
  // point is a "DW" and nothing else was sent before it.
  const int before = relay.FrameCount();

  RunDownload();
  EXPECT_EQ(dialogs.notices, std::vector<std::string>{LoadString(61708)});
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(program.m_bWriteBusy, 0);
  EXPECT_TRUE(KeepAliveRuns());
  EXPECT_EQ(window.shown, 1);
  EXPECT_GE(window.hidden, 1);
  EXPECT_EQ(window.runs, (std::vector<bool>{true, false}));
  ASSERT_FALSE(window.marks.empty());
  EXPECT_EQ(window.marks.front().textId, FbdDownload::kTextBlocks);
  const std::vector<std::string> sent = CommandsFrom("DW");
  EXPECT_EQ(static_cast<int>(sent.size()), relay.FrameCount() - before);
  EXPECT_EQ(Letters(sent, 2), (std::vector<std::string>{"DW", "DW"}));
  EXPECT_TRUE(sent.back().starts_with("PA"));
  EXPECT_TRUE(image.Stored("B001") && image.Stored("B002"));
  EXPECT_EQ(image.Stored("Q01"), "OWQ01B002");
}

TEST_P(FbdWriteCommandTest, testMonitoringRefusesAndSendsNothing) {
  AddSample();
  program.m_bMonitoring = 1;
  write.StartWrite();
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{LoadString(61594)});
  // Not even the version query, which otherwise opens a write, goes out.
  EXPECT_EQ(relay.FrameCount(), 0);
  EXPECT_TRUE(KeepAliveRuns());
  EXPECT_FALSE(timers.IsTimerRunning(FbdFrameTimer::kDownload));
}

TEST_P(FbdWriteCommandTest, testArModeTwoOnAnOldRelaySendsNothingAfterTheVersionQuery) {
  AddSample();
  auto& ar = static_cast<CAR&>(AddFbdBlock(program, 54, "B003", {0, 0}));
  ar.m_nMode = 2;
  ar.m_nNumber = 1;
  AddFbdBlock(program, 5, "Q02", {0, 0});
  Wire("B003", "Q02");
  program.m_nGeneration = 1;  // a QM2 model
  program.m_fModuleVersion = 3.2f;
  // Relay and program agree on version 3.2, so the mode 2 block is the only thing left to refuse.
  // The check needs the relay's answer, which is why one "SRV" is still sent.
  relay.Update([](RelayState& s) { s.version = "320"; });
  write.StartWrite();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("AR01 mode 2"), std::string::npos) << dialogs.messages[0];
  EXPECT_EQ(relay.Commands(), std::vector<std::string>{"SRV"});
}

TEST_P(FbdWriteCommandTest, testARunningRelayIsStoppedAndOfferedToRunAgain) {
  AddSample();
  relay.Update([](RelayState& s) { s.running = true; });
  bool runCommand = false;
  // Replaces the hook so that the request to run again is only recorded. It is reached after the
  // download, once question 61707 has been answered Yes.
  frame.Hooks().toggleMonitor = [&] {
    runCommand = true;
    return true;
  };
  write.StartWrite();
  EXPECT_TRUE(dialogs.Asked(61706));
  EXPECT_FALSE(dialogs.Asked(61632));  // no data-loss question once it was stopped
  EXPECT_EQ(relay.CountOf("ST"), 1);
  EXPECT_FALSE(relay.State().running);
  RunDownload();
  EXPECT_TRUE(dialogs.Asked(61707));
  EXPECT_TRUE(runCommand);
}

TEST_P(FbdWriteCommandTest, testALadderRelayIsSwitchedToFbdWithItsPassword) {
  AddSample();
  relay.Update([](RelayState& s) {
    s.editMode = 0;
    s.password = 0x1234;
  });
  // Only one password is queued: a second prompt would be cancelled and raise the count to 2.
  dialogs.passwords = {0x1234};
  write.StartWrite();
  EXPECT_TRUE(dialogs.Asked(62550));
  // The relay refused the stored password; the typed one opens it, again at
  // the second password step without asking, and the program keeps its own.
  EXPECT_EQ(dialogs.prompts, 1);
  EXPECT_EQ(program.m_nPassword, 0);
  EXPECT_EQ(relay.State().editMode, 1);
  // The list holds everything after the first "SW", so it also fixes that no other command slips
  // in between. Here "PA" follows "SWR", where a relay already in FBD mode gets "XW".
  EXPECT_EQ(Letters(CommandsFrom("SW"), 6), (std::vector<std::string>{"SW", "SWU", "SWM", "SWN", "SWR", "PA"}));
  ASSERT_TRUE(timers.IsTimerRunning(FbdFrameTimer::kDownload));
  RunDownload();
  EXPECT_EQ(dialogs.notices.back(), LoadString(61708));
}

TEST_P(FbdWriteCommandTest, testAWrongPasswordOrNoEndsBeforeAnythingIsWritten) {
  AddSample();
  relay.Update([](RelayState& s) {
    s.editMode = 0;
    s.password = 0x1234;
  });
  dialogs.passwords = {0x4321};
  write.StartWrite();
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{LoadString(61593)});
  EXPECT_EQ(relay.CountOf("SW"), 0);
  EXPECT_EQ(relay.CountOf("CL"), 0);

  // Switching the mode declined, then the data-loss question declined.
  dialogs.no = {LoadString(62550)};
  // The password queue is empty by now, so this run has nothing to type if it should be prompted.
  write.StartWrite();
  relay.Update([](RelayState& s) { s.editMode = 1; });
  dialogs.passwords = {0x1234};
  // Replaces the earlier answer instead of adding to it. With the mode and the password now right,
  // only the data-loss question can end this run.
  dialogs.no = {LoadString(61632)};
  write.StartWrite();
  // The relay counts over the whole test, so zero covers all three attempts.
  EXPECT_EQ(relay.CountOf("CL"), 0);
  EXPECT_EQ(program.m_bWriteBusy, 0);
  EXPECT_TRUE(KeepAliveRuns());
  EXPECT_FALSE(timers.IsTimerRunning(FbdFrameTimer::kDownload));
}

TEST_P(FbdWriteCommandTest, testAProgramWithoutBlocksShowsNoProgressAndStillSendsTables) {
  write.StartWrite();
  RunDownload();
  // With no blocks there are no records to show progress for, but the tables still have to reach
  // the relay.
  EXPECT_EQ(window.shown, 0);
  EXPECT_EQ(relay.CountOf("EW"), 1);
  EXPECT_EQ(relay.CountOf("UW"), FbdDeviceTables::kGlyphsWritten);
  EXPECT_EQ(dialogs.notices, std::vector<std::string>{LoadString(61708)});
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_P(FbdWriteCommandTest, testEdgeDetectorsAreNamedFirstAndNoSendsNothing) {
  AddSample();
  AddFbdBlock(program, 2, "I02", {0, 0});
  AddFbdBlock(program, 18, "B003", {0, 0});
  AddFbdBlock(program, 5, "Q02", {0, 0});
  Wire("I02", "B003");
  Wire("B003", "Q02");
  // Has to equal the command's wording to the letter, line break included, or the scripted No
  // would not match and the write would go ahead.
  const std::string question =
      "The edge detectors B003 have no record in the relay and are not written.\nWrite the program without them?";
  dialogs.no = {question};
  write.StartWrite();
  EXPECT_EQ(dialogs.questions, std::vector<std::string>{question});
  // The question comes before any contact with the relay, so declining it leaves no frame at all.
  EXPECT_EQ(relay.FrameCount(), 0);

  dialogs.no.clear();
  write.StartWrite();
  RunDownload();
  EXPECT_EQ(dialogs.notices.back(), LoadString(61708));
  EXPECT_FALSE(image.Stored("B003"));
}

TEST_P(FbdWriteCommandTest, testAValueNoFieldHoldsIsRefusedBeforeAnythingIsWritten) {
  AddSample();
  static_cast<CTimer*>(program.BlockNamed("B002"))->m_fPreset = 1000.0f;
  write.StartWrite();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("B002"), std::string::npos) << dialogs.messages[0];
  EXPECT_NE(dialogs.messages[0].find("preset"), std::string::npos) << dialogs.messages[0];
  EXPECT_EQ(relay.CountOf("CL"), 0);
  // "ST" is checked too: a refused value must not leave a running relay stopped.
  EXPECT_EQ(relay.CountOf("ST"), 0);

  // A module setting no digit carries: refused the same way.
  dialogs.messages.clear();
  // The preset is made valid again first, so that the module setting is the only cause left for a
  // refusal.
  static_cast<CTimer*>(program.BlockNamed("B002"))->m_fPreset = 1.5f;
  program.m_nBacklight = 16;
  write.StartWrite();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("module setting 16"), std::string::npos) << dialogs.messages[0];
  EXPECT_EQ(relay.CountOf("CL"), 0);
}

/// A failure at every tenth frame of the whole command (checks, settings,
/// records, tables): it stops there with a message naming where, or goes on
/// naming the frame that had no good reply; the write-busy flag is clear, the
/// keep-alive runs while linked, no job is left and the PC program is as it was.
TEST_P(FbdWriteCommandTest, testFailureAtEveryTenthFrameLeavesNothingStuck) {
  AddSample();
  // A clean run first: its command list tells which command sits at which frame number, and so
  // what to expect when that frame fails.
  write.StartWrite();
  RunDownload();
  const int total = relay.FrameCount();
  const std::vector<std::string> sent = relay.Commands();
  // Renders the program's download frames as text. Comparing this before and after the loop shows
  // whether a failed write changed the program on the PC.
  const auto plan = [&] {
    std::vector<std::string> commands;
    for (const FbdFrame& f : FbdDownload::Plan(program, FbdWriteCommand::TablesOf(program, 1),
                                               FbdWriteCommand::RecordsOf(program, 1), program.m_nPassword)
                                 .frames) {
      commands.emplace_back(f.bytes.begin(), f.bytes.end());
    }
    return commands;
  };
  const std::vector<std::string> before = plan();
  int clears = relay.CountOf("CL");
  for (int n = 0; n < total; n += 10) {
    SCOPED_TRACE("failure at frame " + std::to_string(n) + " (" + sent[static_cast<std::size_t>(n)] + ")");
    ASSERT_EQ(relay.Open(program.m_port), 0);  // a failed exchange may have closed the port
    program.m_bLinked = 1;
    dialogs.messages.clear();
    dialogs.notices.clear();
    // The relay's frame count runs on from one pass to the next, so each pass measures from its
    // own start.
    const int start = relay.FrameCount();
    const std::string& what = sent[static_cast<std::size_t>(n)];
    // Lets n frames through and then spoils three replies in a row, enough to use up the tries for
    // one frame.
    relay.Inject(FaultPlan{RelayFault::kErrorDigit, "", n, 3, '4'});
    write.StartWrite();
    // Frames of the first stage fail inside StartWrite, and then no download timer is left to
    // tick.
    if (timers.IsTimerRunning(FbdFrameTimer::kDownload)) RunDownload();
    EXPECT_FALSE(write.IsRunning());
    EXPECT_EQ(program.m_bWriteBusy, 0);
    if (n < 3) {
      // "SRV", "MR" and "SR" come before "CL": the command ends, nothing is written.
      EXPECT_EQ(relay.CountOf("CL"), clears);
      continue;
    }
    clears = relay.CountOf("CL");
    EXPECT_EQ(KeepAliveRuns(), program.m_bLinked != 0);
    ASSERT_FALSE(dialogs.messages.empty() && dialogs.notices.empty());
    // A write that ends early reports through a message, one that reaches its end may have only a
    // notice, so messages are looked at first.
    const std::string& message = dialogs.messages.empty() ? dialogs.notices.back() : dialogs.messages.back();
    // The digit test separates the plain "SW" frame from "SWU", "SWM", "SWN" and "SWR", whose
    // failure does stop the write.
    if (what.starts_with("IW") || what.starts_with("AW") || what.starts_with("XW") ||
        (what.starts_with("SW") && std::isdigit(static_cast<unsigned char>(what[2])) != 0)) {
      // Frames whose failure does not stop the sequence are named at its end.
      EXPECT_TRUE(message.starts_with(LoadString(61708)) || message.find("No good reply") != std::string::npos)
          << message;
      continue;
    }
    EXPECT_NE(message.find("partial program"), std::string::npos) << message;
    // n good frames plus three tries of the failing one, and nothing after it: a failure at frame
    // 20 makes 23.
    EXPECT_EQ(relay.FrameCount() - start, n + 3);
  }
  EXPECT_EQ(plan(), before);
}

// Every test in the fixture runs once per transport, with the transport's name at the end of the
// test name.
INSTANTIATE_TEST_SUITE_P(Transports, FbdWriteCommandTest, ::testing::Values(PeerKind::kPty, PeerKind::kTcp),
                         [](const auto& info) { return info.param == PeerKind::kPty ? "Pty" : "Tcp"; });

}  // namespace
}  // namespace qm::tests
