/*
 * Checks the decoding of relay replies, the count of function blocks and the FBD frame's link to a
 * relay. The decoder tests pass fixed reply texts straight in and compare the fields. The frame
 * tests run the controller against a simulated relay: the recording host's port dialog opens it on
 * the global theCommPort, and the tests read the outcome from the program, the host's records and
 * the relay's command list. Timers fire when a test calls Tick, which leads to OnTimer.
 * ConnectModule must come before any step that needs a linked relay, and the fixture closes the
 * shared port at the end.
 */
#include <core/app/NetworkSetCommand.h>
#include <core/device/CCommPort.h>
#include <core/device/CommandTable.h>
#include <core/device/DeviceReplies.h>
#include <core/fbd/FbdFrameController.h>
#include <core/fbd/FbdFrameTimers.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CProgramBase.h>
#include <core/platform/StringTable.h>
#include <support/ManualTimerHost.h>
#include <support/ReplyWaits.h>
#include <support/SimulatedRelay.h>
#include <support/TestPaths.h>
#include <support/UdpResponder.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

namespace qm::tests {
namespace {

using namespace std::chrono_literals;

// AskYesNo and RelinkQuestions compare the whole text, so it must match the frame's question to
// the character; otherwise the answer is No and the count stays 0.
const std::string kRelinkQuestion = "Offline!Do you want to relink automatically?";

// The span borrows the string's bytes. A literal passed here becomes a temporary that lives to the
// end of the full expression, so decode within the same expression and don't keep the span.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// --- reply decoders --------------------------------------------------------------

struct StatusCase {
  const char* name;
  std::string reply;  ///< from STX on
  bool osv;
  bool running;
  // -1 when the reply has no digit at that place or ends before it.
  int major;
  // Read from two hex digits: the 9A in 1319A00 gives 0x9A. A character that is no hex digit
  // counts as 0, so Z5 gives 0x05.
  int code;
};

class FbdStatusReplyTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(FbdStatusReplyTest, testStatusReplyFields) {
  const StatusCase& c = GetParam();
  const ModuleStatus s = DeviceReplies::Status(Bytes(c.reply));
  EXPECT_EQ(s.osv, c.osv);
  EXPECT_EQ(s.running, c.running);
  EXPECT_EQ(s.major, c.major);
  EXPECT_EQ(s.code, c.code);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FbdStatusReplyTest, ::testing::Values(
  StatusCase{"Osv",        "\x02?012MR1319A00",  true,  true,  3, 0x9A},
  StatusCase{"Plain",      "\x02?011MR0282500",  false, false, 2, 0x25},
  StatusCase{"NoDigit",    "\x02?011MR1X1Z500",  false, true,  -1, 0x05},
  StatusCase{"Short",      "\x02?01",            false, false, -1, 0}),
  [](const auto& info) { return info.param.name; });
// clang-format on

TEST(FbdVersionReplyTest, testThreeVersionDigitsGiveTheTextOnlyWhenTheyAreDigits) {
  // The last place also takes a hex letter, hence 12B gives 1.2B. The refused texts sit right at
  // the borders: ':' follows '9' in ASCII and 'G' follows 'F'. A reply that stops after SRV has no
  // version at all.
  EXPECT_EQ(DeviceReplies::VersionText(Bytes("\x02?011SRV315")), "3.15");
  EXPECT_EQ(DeviceReplies::VersionText(Bytes("\x02?011SRV12B")), "1.2B");
  EXPECT_FLOAT_EQ(*DeviceReplies::Version(Bytes("\x02?011SRV315")), 3.15f);
  EXPECT_EQ(DeviceReplies::VersionText(Bytes("\x02?011SRV3:5")), std::nullopt);
  EXPECT_EQ(DeviceReplies::VersionText(Bytes("\x02?011SRV31G")), std::nullopt);
  EXPECT_EQ(DeviceReplies::Version(Bytes("\x02?011SRV")), std::nullopt);
  // Station digits are decimal: 12 is twelve, where hex would give 18. The '/' in the refused text
  // is the character just before '0'.
  EXPECT_EQ(DeviceReplies::Station(Bytes("\x02?011IR12")), 12);
  EXPECT_EQ(DeviceReplies::Station(Bytes("\x02?011IR1/")), std::nullopt);
  EXPECT_EQ(DeviceReplies::SdStatus(Bytes("\x02?011SDA100")), 100);
  EXPECT_EQ(DeviceReplies::SdStatus(Bytes("\x02?011SDA0 0")), std::nullopt);
  // Address bytes are hex pairs, so FF is 255, and half a pair gives no value instead of 15.
  EXPECT_EQ(DeviceReplies::AddressByte(Bytes("\x02?011SRIFF"), 0), 255);
  EXPECT_EQ(DeviceReplies::AddressByte(Bytes("\x02?011SRIF"), 0), std::nullopt);
  // The text depends on the flag and the code together: 0x9A is a mismatch with false but gives 0,
  // no text, with true. testAnotherGenerationIsNotLinked expects the same two texts from the
  // frame.
  EXPECT_EQ(DeviceReplies::GenerationMismatchText(true, 0x25), 62627);
  EXPECT_EQ(DeviceReplies::GenerationMismatchText(false, 0x9A), 62628);
  EXPECT_EQ(DeviceReplies::GenerationMismatchText(true, 0x9A), 0);
}

// Only function blocks use up the capacity. The 30 ANDs and the timer take 31 of 500, which leaves
// 469; the input block added last changes nothing.
TEST(FbdCapacityTest, testFunctionBlocksCountAgainstTheCapacity) {
  CFBDProgram program(ShippedCatalogueDir());
  EXPECT_EQ(CFBDProgram::kFunctionBlockCapacity - program.CountFunctionBlocks(), 500);
  for (int i = 0; i < 30; ++i) program.m_Blocks.Add(CFBDProgram::CreateBlock(24));  // AND
  program.m_Blocks.Add(CFBDProgram::CreateBlock(20));                                // timer
  program.m_Blocks.Add(CFBDProgram::CreateBlock(2));                                 // input I
  EXPECT_EQ(CFBDProgram::kFunctionBlockCapacity - program.CountFunctionBlocks(), 469);
}

// --- the frame against a simulated relay -----------------------------------------

/// A window that keeps what it showed and answers the relink question as told.
class FbdFrameControllerRecordingHost final : public FbdFrameControllerHost {
 public:
  explicit FbdFrameControllerRecordingHost(SimulatedRelay& relay) : m_relay(relay) {}
  void SetStatusPane(int pane, const std::string& text) override { panes[pane] = text; }
  // Any question other than the relink one is answered No, whatever relinkAnswer says, but it is
  // still recorded.
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    return text == kRelinkQuestion && relinkAnswer;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowNotice(const std::string& text) override { notices.push_back(text); }
  // Stands in for the user's choice: it opens the relay itself and returns the matching
  // PortChoice. A failed open returns nullopt, so the frame gets no port. The reply timeout is set
  // first because Kill may have left the short one on the shared port.
  std::optional<PortChoice> RunPortDialog() override {
    SimulatedRelay& target = relay != nullptr ? *relay : m_relay;
    theCommPort.setReplyTimeout(kAnsweredReplyTimeoutMs);
    if (target.Open(theCommPort) != CSerial::kOk) return std::nullopt;
    const bool tcp = target.kind() == PeerKind::kTcp;
    // A TCP relay is described by its MAC and an empty device name, a pty by its device name and
    // an empty MAC. The MAC is what the relink test relies on: its responder answers with one that
    // differs in the last byte.
    return PortChoice{true, tcp, tcp ? "" : target.DeviceName(), tcp ? "00-20-4a-bc-0d-ef" : "", 0, 0, 99, std::nullopt};
  }
  int RelinkQuestions() const { return static_cast<int>(std::count(questions.begin(), questions.end(), kRelinkQuestion)); }

  std::map<int, std::string> panes;
  std::vector<std::string> questions;
  std::vector<std::string> messages;
  std::vector<std::string> notices;
  bool relinkAnswer = false;
  SimulatedRelay* relay = nullptr;  ///< the port dialog opens this one instead

 private:
  SimulatedRelay& m_relay;
};

/// An FBD frame over one program, linked through the port dialog.
class FbdFrameControllerTest : public ::testing::TestWithParam<PeerKind> {
 protected:
  // The members are built in the order of their declaration, so the relay must stay before the
  // host, and the timers and the host before the frame that refers to them. The relay is told to
  // report the device code of the program's own model, since a link is refused when the
  // generations differ.
  FbdFrameControllerTest()
      : m_relay(GetParam()),
        m_program(std::make_unique<CFBDProgram>(ShippedCatalogueDir())),
        m_host(m_relay),
        m_frame([this] { return m_program.get(); }, m_timers, m_host) {
    m_timers.SetTickHandler([this](int id) { m_frame.OnTimer(id); });
    const int code = m_program->DeviceCodeOfModel(m_program->m_nModelNumber);
    m_program->m_nModelCode = code;
    m_relay.Update([code](RelayState& s) {
      s.version = "315";
      s.modelCode = code;
    });
  }
  // This body runs before the members are destroyed. The port and the global program pointer
  // outlive the fixture, so both are let go here, while the relay and the program still exist;
  // otherwise the next test would start with a pointer to a destroyed program.
  ~FbdFrameControllerTest() override {
    theCommPort.Close();
    g_pLinkProgram = nullptr;
  }
  /// The relay goes away after the frames it answered; the line's silence
  /// that follows is waited out briefly (a new link sets the long wait again).
  void Kill() {
    m_relay.DisconnectAfter(m_relay.FrameCount());
    theCommPort.setReplyTimeout(kSilentReplyTimeoutMs);
  }
  bool Linked() const { return m_program->m_bLinked != 0; }
  // A period of 0 means that the keep-alive timer is not running.
  int KeepAlive() const { return m_timers.TimerPeriod(FbdFrameTimer::kKeepAlive); }

  SimulatedRelay m_relay;
  std::unique_ptr<CFBDProgram> m_program;
  FbdFrameControllerRecordingHost m_host;
  ManualTimerHost m_timers;
  FbdFrameController m_frame;
};

// The relay reports the version as 315, which must reach the program and pane 0 as 3.15. The
// version request is the last command of the link, and the notice comes once.
TEST_P(FbdFrameControllerTest, testLinkByThePortDialogTakesVersionAndKeepsAlive) {
  m_frame.ConnectModule();
  ASSERT_TRUE(Linked());
  EXPECT_EQ(m_program->m_strModuleVersion, "3.15");
  EXPECT_EQ(m_host.panes[0], "3.15");
  EXPECT_EQ(m_host.panes[2], LoadString(61592));
  EXPECT_EQ(KeepAlive(), 400);
  EXPECT_TRUE(m_host.messages.empty());
  EXPECT_EQ(m_host.notices, std::vector<std::string>{LoadString(61705)});  // after the last exchange
  EXPECT_EQ(m_relay.Commands().back().substr(0, 3), "SRV");

  // Only growth is checked, so the number of frames a keep-alive tick sends may change without
  // breaking the test.
  const int frames = m_relay.FrameCount();
  ASSERT_TRUE(m_timers.Tick(FbdFrameTimer::kKeepAlive));
  EXPECT_GT(m_relay.FrameCount(), frames);
  EXPECT_TRUE(Linked());

  // Busy with a transfer: the tick sends nothing.
  m_program->m_bReadBusy = 1;
  const int busy = m_relay.FrameCount();
  ASSERT_TRUE(m_timers.Tick(FbdFrameTimer::kKeepAlive));
  EXPECT_EQ(m_relay.FrameCount(), busy);
  m_program->m_bReadBusy = 0;
}

// Each round sets the program's generation and lets the relay report a code of the other one. The
// refusal must leave the program unlinked, show a single message and start no keep-alive.
TEST_P(FbdFrameControllerTest, testAnotherGenerationIsNotLinked) {
  struct Case {
    int generation;
    int code;
    int text;
  };
  for (const Case c : {Case{0, 0x25, 62627}, Case{1, 0x9A, 62628}}) {
    m_program->m_nGeneration = c.generation;
    m_relay.Update([c](RelayState& s) { s.modelCode = c.code; });
    // Both rounds share one host, so without this the second would find two messages.
    m_host.messages.clear();
    m_frame.ConnectModule();
    EXPECT_FALSE(Linked()) << c.code;
    ASSERT_EQ(m_host.messages.size(), 1u);
    EXPECT_EQ(m_host.messages[0], LoadString(c.text));
    EXPECT_EQ(KeepAlive(), 0);
  }
}

// The host answers No by default. That must end the link, leave automatic relinking off and stop
// the timer, so that the question is not asked again on later ticks.
TEST_P(FbdFrameControllerTest, testAKilledRelayBringsTheQuestionAndNoStopsTheKeepAlive) {
  m_frame.ConnectModule();
  ASSERT_TRUE(Linked());
  Kill();
  // The loss may show at the first or the second tick. The loop stops as soon as the question has
  // come, so a second one could only stem from the same tick.
  for (int tick = 0; tick < 2 && m_host.RelinkQuestions() == 0; ++tick) m_timers.Tick(FbdFrameTimer::kKeepAlive);
  EXPECT_EQ(m_host.RelinkQuestions(), 1);
  EXPECT_FALSE(Linked());
  EXPECT_FALSE(m_frame.IsAutoRelink());
  EXPECT_EQ(KeepAlive(), 0);
  EXPECT_EQ(m_host.panes[2], LoadString(61590));
}

TEST_P(FbdFrameControllerTest, testAForceSendsItsFrameAndTheKeepAliveGoesOn) {
  m_frame.ConnectModule();
  ASSERT_TRUE(Linked());
  std::string frame;
  m_relay.SetCommand("CW", [&frame](const RelayRequest& r, RelayState&) {
    frame = r.frame;
    // The answer is padded to the length expected for this command, less 8. That is as many bytes
    // as the request checked below has around its data: five in front (\x02?011) and three behind
    // (58\x03).
    return RelayAnswer::Data(SimulatedRelay::Fit("CW", static_cast<std::size_t>(replyLength(198) - 8)));
  });
  EXPECT_TRUE(m_frame.ForceOperand("I0A", true));
  // The 58 is the low byte of the sum of all bytes from \x02 up to the 1 that forces the operand
  // on: 0x258 gives 58.
  EXPECT_EQ(frame, std::string("\x02?011CWI0A158\x03"));
  EXPECT_EQ(KeepAlive(), 400);
  m_relay.Inject({RelayFault::kErrorDigit, "CW", 0, -1, '1'});
  EXPECT_FALSE(m_frame.ForceOperand("I0B", false));
  // Whether one error answer also ends the link is left open here; the timer must merely agree
  // with the link state.
  EXPECT_EQ(KeepAlive(), Linked() ? 400 : 0);
}

// Without a link, start goes to the simulator hook. Stop does the same while the program simulates
// and sends no ST; once a relay is linked and nothing simulates, stop sends exactly one ST.
TEST_P(FbdFrameControllerTest, testRunAndStopWithoutSimulatorOrMonitor) {
  int simulator = 0;
  // The comma operator counts the call and then returns true. The hook doesn't touch
  // m_bSimulating, so the test sets that flag by hand.
  m_frame.Hooks().toggleSimulator = [&] { return ++simulator, true; };
  m_frame.StartRunOrMonitor();
  EXPECT_EQ(simulator, 1);
  m_program->m_bSimulating = 1;
  m_frame.StopModule();
  EXPECT_EQ(simulator, 2);
  EXPECT_EQ(m_relay.CountOf("ST"), 0);
  EXPECT_EQ(m_host.panes[1], LoadString(61709));
  m_program->m_bSimulating = 0;
  m_frame.ConnectModule();
  ASSERT_TRUE(Linked());
  m_frame.StopModule();
  EXPECT_EQ(m_relay.CountOf("ST"), 1);
}

TEST_P(FbdFrameControllerTest, testDeviceCommandsOfALinkedRelay) {
  m_frame.ConnectModule();
  ASSERT_TRUE(Linked());
  LadderDeviceCommands& d = m_frame.DeviceCommands();
  // "IR" answering 12: the later frames go to station 12.
  m_relay.SetCommand("IR", [](const RelayRequest&, RelayState& s) {
    // The relay has to change its own station together with the answer, or it would not match the
    // frames sent to station 12 afterwards.
    s.station = 12;
    // The 12 taken off is the 8 bytes around the data plus the 4 of IR12.
    return RelayAnswer::Data("IR12" + std::string(static_cast<std::size_t>(replyLength(0) - 12), '0'));
  });
  d.ReadModuleSystem();
  EXPECT_EQ(m_frame.Protocol().m_nStation, 12);
  EXPECT_EQ(m_program->m_nStationNo, 12);
  // Linking has already left a notice, which would spoil the comparison of the whole list.
  m_host.notices.clear();
  d.OnApiEnter();
  EXPECT_EQ(m_host.notices, std::vector<std::string>{LoadString(62565)});
  EXPECT_EQ(m_relay.Commands().back().substr(0, 4), "SWF1");

  // The network role and addresses of the Network Set command.
  m_relay.Update([](RelayState& s) { s.station = 1; });
  m_program->m_nStationNo = m_program->m_nLinkStation = 1;  // as a link to it leaves them
  m_relay.SetCommand("SWS", [](const RelayRequest&, RelayState&) {
    return RelayAnswer::Data(SimulatedRelay::Fit("SWS", static_cast<std::size_t>(replyLength(315) - 8)));
  });
  m_relay.SetCommand("SRI", [](const RelayRequest&, RelayState&) {
    std::string pairs = "7F000001";  // the first address; the other three all ones
    // Four pairs stand in the text and twelve are added, which makes 16 bytes, four for each
    // address.
    for (int i = 4; i < 16; ++i) pairs += "FF";
    return RelayAnswer::Data(SimulatedRelay::Fit("SRI" + pairs, static_cast<std::size_t>(replyLength(309) - 8)));
  });
  m_program->m_nNetRole = 0;
  ProtocolNetworkLink network(*m_program);
  EXPECT_TRUE(network.WriteRole());
  // The explicit length of 11 (SWSS plus seven zero bytes) is needed because a string built from
  // the literal alone would end at the first zero byte.
  EXPECT_EQ(m_relay.Commands().back(), std::string("SWSS\0\0\0\0\0\0\0", 11));
  EXPECT_TRUE(network.ReadAddresses());
  EXPECT_EQ(NetworkSettingsForm::FromProgram(*m_program).addresses[0], "127.0.0.1");
}

// The relay answers the status polls with 0 and then 100. On 0 the timer is armed again for 500
// ms; on 100 it stops and the recorded operation goes back to 0 without a message.
TEST_P(FbdFrameControllerTest, testTheSdPollReArmsOnZeroEndsSilentlyOnHundred) {
  m_frame.ConnectModule();
  ASSERT_TRUE(Linked());
  m_relay.Update([](RelayState& s) { s.sdStatus = {0, 100}; });
  m_host.messages.clear();
  m_frame.DeviceCommands().OnFormatSD();
  EXPECT_EQ(m_program->m_nSdCommand, 3);
  ASSERT_TRUE(m_timers.Tick(FbdFrameTimer::kSdPoll));
  EXPECT_EQ(m_timers.TimerPeriod(FbdFrameTimer::kSdPoll), 500);
  ASSERT_TRUE(m_timers.Tick(FbdFrameTimer::kSdPoll));
  EXPECT_EQ(m_program->m_nSdCommand, 0);
  EXPECT_FALSE(m_timers.IsTimerRunning(FbdFrameTimer::kSdPoll));
  EXPECT_TRUE(m_host.messages.empty());  // the FBD frame ends quietly

  // A failed status frame keeps the operation recorded.
  m_frame.DeviceCommands().OnFormatSD();
  m_relay.Inject({RelayFault::kErrorDigit, "SDA", 0, -1, '1'});
  ASSERT_TRUE(m_timers.Tick(FbdFrameTimer::kSdPoll));
  EXPECT_EQ(m_program->m_nSdCommand, 3);
  ASSERT_FALSE(m_host.messages.empty());
  EXPECT_EQ(m_host.messages.back(), LoadString(62480));
}

INSTANTIATE_TEST_SUITE_P(Peers, FbdFrameControllerTest, ::testing::Values(PeerKind::kPty, PeerKind::kTcp),
                         [](const auto& info) { return info.param == PeerKind::kPty ? "Pty" : "Tcp"; });

/// Over TCP, Yes to the question searches each tick for the lost relay only.
class FbdFrameRelinkTest : public FbdFrameControllerTest {};

TEST_P(FbdFrameRelinkTest, testYesSearchesAndAnotherMacIsNotTaken) {
  const UdpResponder::Mac other{0x00, 0x20, 0x4a, 0xbc, 0x0d, 0xee};
  // The lambda holds the MAC by reference, so that variable must be declared before the responder
  // and outlive it.
  UdpResponder responder([&](std::string_view) { return TimedReplies{{UdpResponder::answer(0xF7, other)}}; });
  SearchTarget target;
  target.broadcast = responder.address();
  target.port = responder.port();
  // Port 0 lets the system choose a free local port, so the search can't collide with a port in
  // use.
  target.localPort = 0;
  target.windowPolls = 3;
  m_frame.SetRelinkTarget(target);
  m_host.relinkAnswer = true;
  m_frame.ConnectModule();
  ASSERT_TRUE(Linked());
  Kill();
  // This tick meets the silent relay and asks the question. After Yes the timer keeps its 400 ms,
  // because the later ticks drive the search.
  ASSERT_TRUE(m_timers.Tick(FbdFrameTimer::kKeepAlive));
  ASSERT_EQ(m_host.RelinkQuestions(), 1);
  EXPECT_TRUE(m_frame.IsAutoRelink());
  EXPECT_EQ(KeepAlive(), 400);
  // Several searches come and go; the relay with another MAC is never taken.
  const auto until = std::chrono::steady_clock::now() + 2s;
  // Two received searches prove that a refused answer doesn't end the searching. The 2 s limit
  // keeps the loop finite, and the short sleep leaves the responder's answers time to arrive.
  while (responder.received().size() < 2 && std::chrono::steady_clock::now() < until) {
    ASSERT_TRUE(m_timers.Tick(FbdFrameTimer::kKeepAlive));
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_GE(responder.received().size(), 2u);
  EXPECT_TRUE(m_frame.IsAutoRelink());
  EXPECT_FALSE(Linked());
  // The description of the lost relay outlives the link; the search needs it to tell that relay
  // from others.
  EXPECT_TRUE(m_program->m_linkedRelay.tcp);
  // Linking by hand (here to another relay) ends the search: the keep-alive
  // talks to the relay again.
  SimulatedRelay again(PeerKind::kTcp);
  const int code = m_program->m_nModelCode;
  again.Update([code](RelayState& s) { s.modelCode = code; });
  theCommPort.Close();
  m_host.relay = &again;
  m_frame.ConnectModule();
  ASSERT_TRUE(Linked());
  EXPECT_FALSE(m_frame.IsAutoRelink());
  const int frames = again.FrameCount();
  ASSERT_TRUE(m_timers.Tick(FbdFrameTimer::kKeepAlive));
  EXPECT_GT(again.FrameCount(), frames);
  // The host outlives the local relay, so its pointer must not be left behind.
  m_host.relay = nullptr;
}

// A derived fixture does not inherit the parameter values of its base, so it needs its own list.
// Only TCP fits, as the dialog gives no MAC for a pty.
INSTANTIATE_TEST_SUITE_P(Peers, FbdFrameRelinkTest, ::testing::Values(PeerKind::kTcp),
                         [](const auto&) { return "Tcp"; });

}  // namespace
}  // namespace qm::tests
