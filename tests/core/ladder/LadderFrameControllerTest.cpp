#include "LadderImageTestKit.h"

#include <core/device/CCommPort.h>
#include <core/device/CommandTable.h>
#include <core/ladder/CompareResultModel.h>
#include <core/device/ImageLink.h>
#include <core/device/TransferProgress.h>
#include <core/ladder/LadderFrameController.h>
#include <core/ladder/LadderFrameTimers.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/ElementTypes.h>
#include <core/platform/StringTable.h>
#include <support/ManualTimerHost.h>
#include <support/ReplyWaits.h>
#include <support/SimulatedLadderImage.h>
#include <support/TransferableLadProgram.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <thread>

namespace qm::tests {
namespace {

using State = LadderFrameController::LinkState;
using namespace std::chrono_literals;

const std::string kRelinkQuestion = "Offline!Do you want to relink automatically?";

/// A window that answers Yes unless told otherwise and keeps what it showed.
class RecordingFrameHost final : public LadderFrameHost {
 public:
  explicit RecordingFrameHost(SimulatedRelay& relay) : m_relay(relay) {}

  void SetStatusPane(int pane, const std::string& text) override { panes[pane] = text; }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    if (text.find("model") != std::string::npos) {
      ++modelQuestions;
      return modelAnswer;
    }
    const auto it = answers.find(text);
    return it == answers.end() || it->second;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowNotice(const std::string& text) override { notices.push_back(text); }
  void ShowPanelMainMenu() override { ++panelMenus; }
  void PressPanelEsc() override { ++panelEscapes; }
  void RunModeChanged() override {
    ++runModeSteps;
    if (followRunMode) followRunMode();
  }
  void FollowHmiCoils() override { ++hmiFollows; }
  void ShowNextHmiPage(int from, int direction) override { hmiSteps.emplace_back(from, direction); }
  std::optional<PortChoice> RunPortDialog() override {
    theCommPort.setReplyTimeout(kAnsweredReplyTimeoutMs);
    if (m_relay.Open(theCommPort) != CSerial::kOk) return std::nullopt;
    return PortChoice{true, false, "", "", 0, 0, 99, std::nullopt};
  }
  std::optional<PasswordEntry> EnterPassword(bool writeMode) override {
    passwordModes.push_back(writeMode);
    return typedPassword;
  }
  void ShowCompareResult(const std::vector<CompareDifference>& differences) override {
    compared.SetDifferences(differences);
    ++compares;
  }

  std::map<int, std::string> panes;
  std::map<std::string, bool> answers;
  std::vector<std::string> questions;
  std::vector<std::string> messages;
  std::vector<std::string> notices;
  CompareResultModel compared;
  int compares = 0;
  int panelMenus = 0;
  int panelEscapes = 0;
  int runModeSteps = 0;
  std::function<void()> followRunMode;  ///< the panel's row of the window's run-mode step
  int hmiFollows = 0;
  std::vector<std::pair<int, int>> hmiSteps;  ///< (from, direction) of each HMI cycle start
  bool modelAnswer = true;
  int modelQuestions = 0;
  std::vector<bool> passwordModes;              ///< write mode of each password question
  std::optional<PasswordEntry> typedPassword;  ///< none: the dialog is cancelled

 private:
  SimulatedRelay& m_relay;
};

/// A ladder frame over one program, linked through the port dialog to a
/// simulated relay that holds a ladder image and reports operand states.
class LadderFrameControllerTest : public ::testing::Test {
 protected:
  LadderFrameControllerTest()
      : m_relay(PeerKind::kPty),
        m_program(NewLadderProgram()),
        m_host(m_relay),
        m_frame([this] { return m_program.get(); }, m_timers, m_host) {
    g_bMonitorAbort = 0;
    m_timers.SetTickHandler([this](int id) { m_frame.OnTimer(id); });
    // A current-generation relay reports its code with bit 7 set.
    const int code = m_program->DeviceCodeOfModel(m_program->m_nModelNumber);
    m_program->m_nModelCode = code;
    m_relay.Update([code](RelayState& s) {
      s.version = "310";
      s.modelCode = code;
    });
    m_image = std::make_unique<SimulatedLadderImage>(m_relay, *DefaultImage(), ImageContext{});
    // The monitor reads held registers beyond those the image keeps: all zero.
    m_relay.SetCommand("HRDR", [](const RelayRequest& r, RelayState&) {
      return RelayAnswer::Data(r.command.substr(0, 8) + std::string(24, '0'));
    });
    m_host.answers[LoadString(61616)] = false;  // monitor without reading first
    m_host.answers[kRelinkQuestion] = false;
    m_host.followRunMode = [this] { LadderPanelSwitch::FollowRunMode(*m_program, m_timers, m_host); };
  }
  ~LadderFrameControllerTest() override {
    theCommPort.Close();
    g_pLinkProgram = nullptr;
  }

  /// Line 0: I01 drives timer T01 (preset 5.0 s); line 1: T01 drives Q01.
  void PlaceProgram() {
    CLADProgram& p = *m_program;
    const auto put = [&p](int line, int column, const LadderCell& cell) {
      std::copy(cell.begin(), cell.end(), p.m_grid.begin() + p.LineOffset(line) + 4 * column);
    };
    put(0, 0, ContactCell('I', 1, false, kConnectorNext));
    put(0, 3, CoilCell(CoilPrefix::Normal, 'T', 1));
    put(1, 0, ContactCell('T', 1, false, kConnectorNext));
    put(1, 3, CoilCell(CoilPrefix::Normal, 'Q', 1));
    SetPreset(0x50);
    p.CollectUsedOperands();
  }
  void SetPreset(std::uint8_t bcd) {
    const auto timer = m_program->m_timerParams.Record(1);
    timer[2] = 0;
    timer[3] = bcd;
  }

  void LinkAndWrite() {
    m_frame.Link();
    ASSERT_EQ(m_frame.State(), State::kOnlineIdle);
    m_frame.OnWrite();
    ASSERT_TRUE(m_timers.Tick(FrameTimer::kWriteAll));
    ASSERT_TRUE(FinishTransfer());
    ASSERT_EQ(m_frame.State(), State::kOnlineIdle);
  }

  /// The rows of the compare result list after one more compare.
  std::vector<CompareResultModel::Row> Compare() {
    const int before = m_host.compares;
    m_frame.OnCompare();
    EXPECT_TRUE(FinishTransfer());
    EXPECT_EQ(m_host.compares, before + 1);
    return m_host.compared.Rows();
  }

  /// Ticks the transfer's poll timer, as the window does, until the transfer
  /// running on the worker has ended; false when it did not within the time.
  bool FinishTransfer(std::chrono::milliseconds limit = 20s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (m_timers.Tick(FrameTimer::kTransferPoll)) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(2ms);
    }
    return !m_frame.IsTransferRunning();
  }

  /// Ticks the keep-alive until the condition holds (the monitor worker runs
  /// between ticks); false when it did not within the time.
  bool TickUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      m_timers.Tick(FrameTimer::kKeepAlive);
      if (done()) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  /// The relay goes away after the frames it answered; the line's silence
  /// that follows is waited out briefly (a new link sets the long wait again).
  void Kill() {
    m_relay.DisconnectAfter(m_relay.FrameCount());
    theCommPort.setReplyTimeout(kSilentReplyTimeoutMs);
  }

  SimulatedRelay m_relay;
  std::unique_ptr<SimulatedLadderImage> m_image;
  std::unique_ptr<CLADProgram> m_program;
  ManualTimerHost m_timers;
  RecordingFrameHost m_host;
  LadderFrameController m_frame;
};

TEST_F(LadderFrameControllerTest, testLinkWriteCompareMonitorStopAndLoss) {
  PlaceProgram();
  LinkAndWrite();
  EXPECT_EQ(m_host.panes[2], LoadString(61592));

  auto rows = Compare();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][1], LoadString(61726));  // "No difference"

  SetPreset(0x75);
  rows = Compare();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "001");
  EXPECT_EQ(rows[0][1], "001");
  EXPECT_EQ(rows[0][2], LoadString(61714));  // "Parameter"

  // Monitor the running program: the relay's states reach the view's data.
  m_relay.SetValue("Q01", 1);
  m_frame.OnMonitor();
  EXPECT_TRUE(m_relay.State().running);
  ASSERT_EQ(m_frame.State(), State::kMonitoring);
  // Timer 7 starts the HMI cycle on page 1 once.
  ASSERT_TRUE(m_timers.Tick(FrameTimer::kHmiStart));
  EXPECT_EQ(m_host.hmiSteps, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_FALSE(m_timers.IsTimerRunning(FrameTimer::kHmiStart));
  ASSERT_TRUE(m_timers.Tick(FrameTimer::kMonitorStart));
  EXPECT_EQ(m_timers.TimerPeriod(FrameTimer::kKeepAlive), FrameTimer::kKeepAliveFastMs);
  ASSERT_TRUE(TickUntil([&] { return m_program->m_elemStates.anQ[0] == 1; }));
  EXPECT_GT(m_host.hmiFollows, 0) << "each poll lets the panel follow the HMI coils";
  EXPECT_EQ(m_program->m_elemStates.anI[0], 0);
  m_relay.SetValue("I01", 1);
  ASSERT_TRUE(TickUntil([&] { return m_program->m_elemStates.anI[0] == 1; }));

  // The relay is switched to STOP at its keys: the monitor ends.
  m_relay.Update([](RelayState& s) { s.running = false; });
  ASSERT_TRUE(TickUntil([&] { return m_frame.State() != State::kMonitoring; }));
  EXPECT_EQ(m_frame.State(), State::kOnlineIdle);
  EXPECT_EQ(m_host.panes[1], LoadString(61709));
  EXPECT_EQ(m_timers.TimerPeriod(FrameTimer::kKeepAlive), 400);

  // The relay dies: the re-link question, in the interface's language, comes
  // within two keep-alive ticks.
  struct ChineseWhile {
    ChineseWhile() { StringTable::instance().setLanguage(Language::Chinese); }
    ~ChineseWhile() { StringTable::instance().setLanguage(Language::English); }
  } chinese;
  const std::string question = "离线!是否自动重新连接?";
  m_host.answers[question] = false;
  Kill();
  const auto asked = [&] { return std::count(m_host.questions.begin(), m_host.questions.end(), question); };
  for (int tick = 0; tick < 2 && asked() == 0; ++tick) ASSERT_TRUE(m_timers.Tick(FrameTimer::kKeepAlive));
  EXPECT_EQ(asked(), 1);
  EXPECT_EQ(m_frame.State(), State::kOffline);
  EXPECT_FALSE(m_timers.IsTimerRunning(FrameTimer::kKeepAlive));  // No: no further questions
}

TEST_F(LadderFrameControllerTest, testTheMonitorPlaysTheIoLinksOfPoweredLinkCoils) {
  // I01 drives L01, which sends Q01..Q02 into the bits of station 1 (W09, W10).
  CLADProgram& p = *m_program;
  const LadderCell contact = ContactCell('I', 1, false, kConnectorNext);
  const LadderCell coil = CoilCell(CoilPrefix::Normal, 'L', 1);
  const LadderCell wire{'-', ' ', ' ', 0};
  std::copy(contact.begin(), contact.end(), p.m_grid.begin() + p.LineOffset(0));
  for (int column = 1; column < p.CellsPerLine() - 1; ++column) {
    std::copy(wire.begin(), wire.end(), p.m_grid.begin() + p.LineOffset(0) + 4 * column);
  }
  std::copy(coil.begin(), coil.end(), p.m_grid.begin() + p.LineOffset(0) + 4 * (p.CellsPerLine() - 1));
  p.m_nStationNo = 1;
  const auto link = p.m_linkParams.Record(1);
  ASSERT_GE(link.size(), 4u);
  link[1] = 0x21;  // two points, send
  link[2] = 'Q';
  link[3] = 1;     // from Q01
  p.CollectUsedOperands();
  LinkAndWrite();
  m_relay.SetValue("Q01", 1);
  m_frame.OnMonitor();
  ASSERT_TRUE(m_timers.Tick(FrameTimer::kMonitorStart));
  const auto w = [&](int n) { return p.m_pSimIoTable->m_anFirst[static_cast<std::size_t>(n - 1)]; };
  ASSERT_TRUE(TickUntil([&] { return p.m_elemStates.anQ[0] == 1; }));
  EXPECT_EQ(w(9), 0) << "the coil has no power yet";
  m_relay.SetValue("I01", 1);
  ASSERT_TRUE(TickUntil([&] { return w(9) == 1; }));
  EXPECT_EQ(w(10), 0);
  m_frame.OnMonitor();
}

TEST_F(LadderFrameControllerTest, testSwitchingTheMonitorWithThePanelShownOpensTheMainMenu) {
  PlaceProgram();
  LinkAndWrite();
  m_frame.OnMonitor();
  ASSERT_EQ(m_frame.State(), State::kMonitoring);
  m_frame.OnMonitor();
  EXPECT_EQ(m_host.panelMenus, 0);  // the ladder is shown, not the panel

  m_program->m_nPanelMode = 1;
  m_frame.OnMonitor();
  ASSERT_EQ(m_frame.State(), State::kMonitoring);
  EXPECT_EQ(m_host.panelMenus, 1);
  EXPECT_EQ(m_timers.TimerPeriod(FrameTimer::kBlink), 700);
  // A value still edited on the panel is left as ESC leaves it, on the way out too.
  m_program->m_nPanelSubState = 1;
  m_frame.OnMonitor();
  EXPECT_EQ(m_host.panelMenus, 2);
  EXPECT_EQ(m_host.panelEscapes, 1);
  // Every switch passed the frame's run-mode step.
  EXPECT_EQ(m_host.runModeSteps, 4);
}

TEST_F(LadderFrameControllerTest, testATransferRunsOffTheWindowsThread) {
  PlaceProgram();
  m_frame.Link();
  ASSERT_EQ(m_frame.State(), State::kOnlineIdle);
  m_frame.OnWrite();
  // The first replies come late: the tick still returns at once.
  m_relay.Inject({RelayFault::kLate, "", 0, 20, '1', 20ms});
  const auto before = std::chrono::steady_clock::now();
  ASSERT_TRUE(m_timers.Tick(FrameTimer::kWriteAll));
  EXPECT_LT(std::chrono::steady_clock::now() - before, 200ms);
  EXPECT_TRUE(m_frame.IsTransferRunning());
  EXPECT_EQ(m_frame.State(), State::kWriting);
  // Meanwhile the keep-alive and the other commands leave the link alone.
  const int queries = m_relay.CountOf("MR");
  m_timers.Tick(FrameTimer::kKeepAlive);
  m_frame.OnCompare();
  m_frame.OnRead();
  EXPECT_EQ(m_relay.CountOf("MR"), queries);
  ASSERT_TRUE(FinishTransfer());
  EXPECT_EQ(m_frame.State(), State::kOnlineIdle);
  EXPECT_EQ(m_host.compares, 0);
  // What was written is what the program holds.
  EXPECT_EQ(Compare().size(), 1u);
  EXPECT_EQ(m_host.compared.Rows()[0][1], LoadString(61726));
}

TEST_F(LadderFrameControllerTest, testRunStopAndQuitGoToTheRelayWhileLinked) {
  PlaceProgram();
  LinkAndWrite();
  // Run on a linked relay starts monitoring, not the simulator.
  m_frame.OnRun();
  ASSERT_EQ(m_frame.State(), State::kMonitoring);
  EXPECT_EQ(m_program->m_bSimulating, 0);
  EXPECT_TRUE(m_relay.State().running);

  // Stop ends the monitor and stops the relay once more: two "ST".
  const int stops = m_relay.CountOf("ST");
  m_frame.OnStop();
  EXPECT_EQ(m_frame.State(), State::kOnlineIdle);
  EXPECT_EQ(m_relay.CountOf("ST"), stops + 2);
  EXPECT_FALSE(m_relay.State().running);
  EXPECT_EQ(m_host.panes[1], LoadString(61709));

  // Quit ends the monitor and leaves the relay running.
  m_frame.OnRun();
  ASSERT_EQ(m_frame.State(), State::kMonitoring);
  m_frame.OnQuitSimulation();
  EXPECT_EQ(m_frame.State(), State::kOnlineIdle);
  EXPECT_EQ(m_relay.CountOf("ST"), stops + 2);
  EXPECT_TRUE(m_relay.State().running);
}

TEST_F(LadderFrameControllerTest, testFieldsTheRelayDoesNotKeepAreNoDifference) {
  FillTransferableProgram(*m_program, TransferFill::kSample);
  m_program->m_nModelCode = 0x34 | 0x80;
  m_relay.Update([](RelayState& s) { s.modelCode = 0x34 | 0x80; });
  m_frame.Link();
  ASSERT_EQ(m_frame.State(), State::kOnlineIdle);
  // The write-all alone: the model's write checks are not what this is about.
  ProtocolImageLink link(m_frame.Protocol(), *m_program);
  NoTransferProgress progress;
  const std::atomic<bool> cancel{false};
  ASSERT_TRUE(RunWriteAll(*CaptureLadderImage(*m_program), CaptureImageContext(*m_program, 1),
                          TransferParts{link, progress, cancel, nullptr})
                  .result.Ok());
  const auto rows = Compare();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][1], LoadString(61726));
}

class LadderFrameStateTest;

/// One step of the state machine and where it must leave the frame.
struct Step {
  const char* name;
  std::function<void(LadderFrameStateTest&)> act;
  State state;
  int keepAliveMs;  ///< 0: the keep-alive is stopped
};

class LadderFrameStateTest : public LadderFrameControllerTest {
 public:
  using LadderFrameControllerTest::m_frame;
  void Run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      s.act(*this);
      EXPECT_EQ(m_frame.State(), s.state) << s.name;
      EXPECT_EQ(m_timers.TimerPeriod(FrameTimer::kKeepAlive), s.keepAliveMs) << s.name;
    }
  }
  void Tick(int id) { EXPECT_TRUE(m_timers.Tick(id)) << id; }
  void Finish() { EXPECT_TRUE(FinishTransfer()); }
  using LadderFrameControllerTest::Kill;
  void AnswerRelink(bool yes) { m_host.answers[kRelinkQuestion] = yes; }
  CLADProgram& Program() { return *m_program; }
};

TEST_F(LadderFrameStateTest, testTransitions) {
  using T = LadderFrameStateTest;
  // clang-format off
  Run({
    {"offline at first",   [](T&) {},                                     State::kOffline,    0},
    {"link",               [](T& t) { t.m_frame.Link(); },                State::kOnlineIdle, 400},
    {"idle keep-alive",    [](T& t) { t.Tick(FrameTimer::kKeepAlive); },  State::kOnlineIdle, 400},
    {"read",               [](T& t) { t.m_frame.OnRead(); },              State::kReading,    400},
    {"read-all",           [](T& t) { t.Tick(FrameTimer::kReadAll); },    State::kReading,    400},
    {"read-all ends",      [](T& t) { t.Finish(); },                      State::kOnlineIdle, 400},
    {"write",              [](T& t) { t.m_frame.OnWrite(); },             State::kWriting,    400},
    {"write-all",          [](T& t) { t.Tick(FrameTimer::kWriteAll); },   State::kWriting,    400},
    {"write-all ends",     [](T& t) { t.Finish(); },                      State::kOnlineIdle, 400},
    {"monitor on",         [](T& t) { t.m_frame.OnMonitor(); },           State::kMonitoring, 0},
    {"monitor start",      [](T& t) { t.Tick(FrameTimer::kMonitorStart); }, State::kMonitoring, 100},
    {"monitor tick",       [](T& t) { t.Tick(FrameTimer::kKeepAlive); },  State::kMonitoring, 100},
    {"monitor off",        [](T& t) { t.m_frame.OnMonitor(); },           State::kOnlineIdle, 400},
    {"relay dies, No",     [](T& t) { t.Kill(); t.Tick(FrameTimer::kKeepAlive); }, State::kOffline, 0},
  });
  // clang-format on
  EXPECT_EQ(m_relay.State().running, false);  // monitor off sent "ST"
}

TEST_F(LadderFrameStateTest, testYesToTheRelinkQuestionSearchesOnlyForTheLostRelay) {
  using T = LadderFrameStateTest;
  AnswerRelink(true);
  // clang-format off
  Run({
    {"link",           [](T& t) { t.m_frame.Link(); },               State::kOnlineIdle, 400},
    {"relay dies",     [](T& t) { t.Kill(); t.Tick(FrameTimer::kKeepAlive); }, State::kSearching, 400},
    {"serial re-link", [](T& t) { t.Tick(FrameTimer::kKeepAlive); }, State::kSearching, 400},
  });
  // clang-format on
  // The serial link knew no device to reopen and no LAN search runs for it.
  EXPECT_FALSE(m_program->m_linkedRelay.tcp);
}

TEST(RelinkSearchTest, testOnlyTheLostRelayIsTaken) {
  std::vector<FoundDevice> found(2);
  found[0].strMac = "00-11-22-33-44-55";
  found[0].strIp = "127.0.0.2";
  found[1].strMac = "00-11-22-33-44-66";
  found[1].strIp = "127.0.0.3";
  EXPECT_EQ(RelinkSearch::FindLost(found, {true, "", "00-11-22-33-44-66", "127.0.0.2"}), &found[1]);
  EXPECT_EQ(RelinkSearch::FindLost(found, {true, "", "", "127.0.0.2"}), &found[0]);
  EXPECT_EQ(RelinkSearch::FindLost(found, {true, "", "00-11-22-33-44-77", "127.0.0.3"}), nullptr);
  EXPECT_EQ(RelinkSearch::FindLost(found, {true, "", "", ""}), nullptr);
}

TEST_F(LadderFrameControllerTest, testTheKeepAliveTakesAnotherModelOnlyWhenTheUserAgrees) {
  const int model = m_program->m_nModelNumber;
  int otherCode = -1;
  for (int i = 0; i < static_cast<int>(m_program->m_pModelTypes.size()) && otherCode < 0; ++i) {
    if (m_program->DeviceCodeOfModel(i) != m_program->m_nModelCode) otherCode = m_program->DeviceCodeOfModel(i);
  }
  ASSERT_GE(otherCode, 0x80);
  m_frame.Link();
  ASSERT_EQ(m_frame.State(), State::kOnlineIdle);
  m_relay.Update([otherCode](RelayState& s) { s.modelCode = otherCode; });

  m_host.modelAnswer = false;
  for (int tick = 0; tick < 2; ++tick) ASSERT_TRUE(m_timers.Tick(FrameTimer::kKeepAlive));
  EXPECT_EQ(m_host.modelQuestions, 1);  // asked once, not on every tick
  EXPECT_EQ(m_program->m_nModelNumber, model);
  EXPECT_EQ(m_frame.State(), State::kOnlineIdle);
}

TEST_F(LadderFrameControllerTest, testAForcedOperandReportsWhetherTheRelayTookIt) {
  m_frame.Link();
  ASSERT_EQ(m_frame.State(), State::kOnlineIdle);
  m_relay.SetCommand("CW", [](const RelayRequest&, RelayState&) {
    return RelayAnswer::Data(SimulatedRelay::Fit("CW", static_cast<std::size_t>(replyLength(50) - 8)));
  });
  EXPECT_TRUE(m_frame.DeviceCommands().WriteCoil("M1F", true));
  ASSERT_FALSE(m_relay.Commands().empty());
  EXPECT_EQ(m_relay.Commands().back().substr(0, 6), "CWM1F1");
  m_relay.Inject({RelayFault::kErrorDigit, "CW", 0, -1, '1'});
  EXPECT_FALSE(m_frame.DeviceCommands().WriteCoil("I03", false));
  EXPECT_FALSE(m_frame.DeviceCommands().WriteCoil("I", false));  // no operand to send
}

/// The frame's single device commands on a linked relay: each command's
/// frames and the messages the user sees.
class LadderDeviceCommandsTest : public LadderFrameControllerTest {
 protected:
  LadderDeviceCommandsTest() {
    m_frame.Link();
    EXPECT_EQ(m_frame.State(), State::kOnlineIdle);
    m_host.messages.clear();
  }
  LadderDeviceCommands& Device() { return m_frame.DeviceCommands(); }
  /// The commands the relay received since frame number mark.
  std::vector<std::string> SentSince(int mark) const {
    const std::vector<std::string> all = m_relay.Commands();
    return {all.begin() + mark, all.end()};
  }
  /// Ticks the SD poll once, as the window's timer does.
  bool PollSd() { return m_timers.Tick(FrameTimer::kSdPoll); }
};

TEST_F(LadderDeviceCommandsTest, testCheckErrorShowsTheTextOfTheRelaysDigit) {
  // clang-format off
  const struct { int digit; int text; } cases[] = {{0, 62470}, {4, 62474}, {9, 62479}};
  // clang-format on
  for (const auto& c : cases) {
    m_relay.Update([&](RelayState& s) { s.errorDigit = c.digit; });
    const int mark = m_relay.FrameCount();
    Device().OnCheckError();
    EXPECT_EQ(SentSince(mark), (std::vector<std::string>{"ER"}));
    ASSERT_FALSE(m_host.messages.empty());
    EXPECT_EQ(m_host.messages.back(), LoadString(c.text)) << c.digit;
  }
  // A failed read says nothing; so does a relay that is not linked.
  m_host.messages.clear();
  m_relay.Inject({RelayFault::kErrorDigit, "ER", 0, -1, '1'});
  Device().OnCheckError();
  m_program->m_bLinked = 0;
  const int mark = m_relay.FrameCount();
  Device().OnCheckError();
  EXPECT_EQ(m_relay.FrameCount(), mark);
  EXPECT_TRUE(m_host.messages.empty());
}

TEST_F(LadderDeviceCommandsTest, testUpdateModeEnterAndCancelReportTheirOutcome) {
  const int mark = m_relay.FrameCount();
  Device().OnApiEnter();
  Device().OnApiCancel();
  EXPECT_EQ(SentSince(mark), (std::vector<std::string>{"SWF1", "SWF0"}));
  // A refused frame says so (and, as every failed exchange, ends the link).
  m_relay.Inject({RelayFault::kErrorDigit, "SWF0", 0, -1, '1'});
  Device().OnApiCancel();
  m_frame.Link();
  m_relay.Inject({RelayFault::kErrorDigit, "SWF1", 0, -1, '1'});
  Device().OnApiEnter();
  // Successes are notices, refusals messages.
  EXPECT_EQ(m_host.notices, (std::vector<std::string>{LoadString(61705), LoadString(62565), LoadString(62567),
                                                      LoadString(61705)}));
  EXPECT_EQ(m_host.messages, (std::vector<std::string>{LoadString(62566), LoadString(62564)}));
}

TEST_F(LadderDeviceCommandsTest, testCardOperationsStartAndThePollReportsTheirEnd) {
  using Command = void (LadderDeviceCommands::*)();
  // clang-format off
  const struct {
    Command command;
    std::vector<std::string> sent;
    std::deque<int> statuses;
    std::vector<std::string> polls;  ///< the "SDA" frames until the end
    int text;
  } cases[] = {
    // A relay without a password: no password is sent before write and read.
    {&LadderDeviceCommands::OnWriteToSD,    {"MR", "SDW"}, {0, 100}, {"SDA100", "SDA100"}, 62481},
    {&LadderDeviceCommands::OnReadFromSD,   {"MR", "SDR"}, {103},    {"SDA200"},           62611},  // "File not found"
    {&LadderDeviceCommands::OnFormatSD,     {"SDC"},       {100},    {"SDA300"},           62481},
    // A status without a text of its own is a failure, not some other text.
    {&LadderDeviceCommands::OnModuleReadSD, {"SDU"},       {42},     {"SDA400"},           62480},
  };
  // clang-format on
  for (const auto& c : cases) {
    m_relay.Update([&](RelayState& s) { s.sdStatus = c.statuses; });
    int mark = m_relay.FrameCount();
    (Device().*c.command)();
    EXPECT_EQ(SentSince(mark), c.sent);
    EXPECT_TRUE(m_host.messages.empty()) << "the command itself shows nothing";
    EXPECT_EQ(m_timers.TimerPeriod(FrameTimer::kSdPoll), 500);
    mark = m_relay.FrameCount();
    while (m_timers.IsTimerRunning(FrameTimer::kSdPoll)) ASSERT_TRUE(PollSd());
    EXPECT_EQ(SentSince(mark), c.polls);
    EXPECT_EQ(m_host.messages, (std::vector<std::string>{LoadString(c.text)}));
    EXPECT_EQ(m_program->m_nSdCommand, 0);
    m_host.messages.clear();
  }
  // The output record of the panel's menu.
  const int mark = m_relay.FrameCount();
  Device().SendSDCommand('O');
  EXPECT_EQ(SentSince(mark), (std::vector<std::string>{"SDO"}));
  EXPECT_EQ(m_program->m_nSdCommand, 5);
}

TEST_F(LadderDeviceCommandsTest, testCardFailuresAndPasswordsStopTheOperation) {
  // A relay with a password takes the stored one without asking.
  m_relay.Update([](RelayState& s) { s.password = 0x1234; });
  m_program->m_nPassword = 0x1234;
  int mark = m_relay.FrameCount();
  Device().OnReadFromSD();
  EXPECT_EQ(SentSince(mark), (std::vector<std::string>{"MR", "PA1234", "SDR"}));
  EXPECT_TRUE(m_host.passwordModes.empty());
  EXPECT_EQ(m_program->m_nPasswordState, 1);
  m_timers.StopTimer(FrameTimer::kSdPoll);

  // A stored password the relay refuses: the question comes without "clear
  // everything", and Cancel sends nothing more.
  m_program->m_nPassword = 0x1111;
  mark = m_relay.FrameCount();
  Device().OnWriteToSD();
  EXPECT_EQ(SentSince(mark), (std::vector<std::string>{"MR", "PA1111"}));
  EXPECT_EQ(m_host.passwordModes, (std::vector<bool>{false}));
  // A typed password the relay refuses too: "Wrong password", no card operation.
  m_host.typedPassword = PasswordEntry{0x2222, false};
  mark = m_relay.FrameCount();
  Device().OnWriteToSD();
  EXPECT_EQ(SentSince(mark), (std::vector<std::string>{"MR", "PA1111", "PA2222"}));
  EXPECT_EQ(m_host.messages, (std::vector<std::string>{LoadString(61593)}));
  EXPECT_FALSE(m_timers.IsTimerRunning(FrameTimer::kSdPoll));

  // The relay refuses the card operation: the failure text, no poll.
  m_host.messages.clear();
  m_relay.Inject({RelayFault::kErrorDigit, "SDC", 0, -1, '1'});
  Device().OnFormatSD();
  EXPECT_EQ(m_host.messages, (std::vector<std::string>{LoadString(62480)}));
  EXPECT_FALSE(m_timers.IsTimerRunning(FrameTimer::kSdPoll));
  // Without a link (the failure ended it) nothing goes out.
  ASSERT_EQ(m_program->m_bLinked, 0);
  mark = m_relay.FrameCount();
  Device().OnFormatSD();
  EXPECT_EQ(m_relay.FrameCount(), mark);
}

}  // namespace
}  // namespace qm::tests
