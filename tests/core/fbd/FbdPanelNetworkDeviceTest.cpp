// The FBD panel's network items with a linked relay (the simulated relay on
// a pseudo-terminal): the reads when NETCONFIG opens, "SWI" after each
// confirmed address, "Write OK!" only after an acknowledged "SWS", and the
// update mode's "SWF" 1, through the frame's panel actions.

#include <core/device/CommandTable.h>
#include <core/device/DeviceCommandHost.h>
#include <core/device/DeviceCommandIndex.h>
#include <core/device/LadderDeviceCommands.h>
#include <core/fbd/FbdPanelDeviceActions.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>

#include <support/FbdPanelScript.h>
#include <support/ManualTimerHost.h>
#include <support/ReplyWaits.h>
#include <support/SimulatedRelay.h>

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Counted from 0 with 16 cells to a line, so the cursor starts on cell 16 * 15 = 240.
constexpr int kNetConfigLine = 15;

/// The frame's message box for the device commands.
struct RecordingCommandHost final : DeviceCommandHost {
  // Kept apart from `notices`, so a test can tell which of the two boxes a command used.
  std::vector<std::string> messages;
  std::vector<std::string> notices;
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowNotice(const std::string& text) override { notices.push_back(text); }
};

// Connects the scripted panel to the simulated relay through the real device commands: a key press
// reaches `actions` by way of s.host, `commands` sends the frame over the program's port, and the
// handlers set by Answer log it and reply.
class FbdPanelNetworkDeviceTest : public ::testing::Test {
protected:
  FbdPanelNetworkDeviceTest()
      : relay(PeerKind::kPty),
        commands([this] { return &s.p(); }, protocol, timers, commandHost, DeviceCommandRules::Fbd()),
        actions(commands, s.host) {}

  void SetUp() override {
    g_pFontFile = nullptr;
    CFBDProgram& p = s.p();
    p.m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
    ASSERT_EQ(relay.Open(p.m_port), CSerial::kOk);
    p.m_bLinked = 1;
    // Above 1.27, so opening the screen also reads the role unless a test lowers the version.
    p.m_fModuleVersion = 1.30f;
    s.host.deviceActions = &actions;
    s.host.showText = [this](const std::string& text) { texts.push_back(text); };
    // The frame runs a settings run as a job and waits for it; here on the test's thread.
    s.host.runSettings = [this](const FbdPanelHost::SettingsRun& run) {
      SettingsExchange exchange(s.p(), s.p().m_nLinkStation);
      return run(exchange);
    };
    // SRI: 127.0.1.10, 255.255.255.0, 127.0.1.1, 127.0.1.2.
    Answer("SRI", devcmd::kSRI, "SRI7F00010AFFFFFF007F0001017F000102");
    Answer("SRS", devcmd::kSRS, "SRSS");
    Answer("SWI", devcmd::kSWI, "SWI");
    Answer("SWS", devcmd::kSWS, "SWS");
  }
  // The program dies with the fixture, so the global must not keep pointing at it.
  void TearDown() override { g_pLinkProgram = nullptr; }

  // Registers the reply to commands that start with `prefix`. The body is fitted to the reply
  // length of the command `index` less 8, and the command is logged before the answer goes out.
  void Answer(const std::string& prefix, int index, const std::string& body) {
    const std::size_t width = static_cast<std::size_t>(replyLength(index) - 8);
    relay.SetCommand(prefix, [this, body, width](const RelayRequest& r, RelayState&) {
      // The handler and the test both touch `frames`, hence the lock here and in Frames, which
      // returns a copy that can be read without it.
      std::lock_guard lock(mutex);
      frames.push_back(r.command);
      return RelayAnswer::Data(SimulatedRelay::Fit(body, width));
    });
  }
  std::vector<std::string> Frames() {
    std::lock_guard lock(mutex);
    return frames;
  }
  void OpenNetConfig() {
    s.panel.BuildMainMenuScreen(s.p());
    s.State(2, 0, 0, 16 * kNetConfigLine);
    s.Press("OK");
  }

  FbdPanelScript s;
  // Declared before `relay` and so destroyed after it, because the relay's handlers use both the
  // mutex and the list.
  std::mutex mutex;
  std::vector<std::string> frames;
  std::vector<std::string> texts;
  SimulatedRelay relay;
  CDeviceProtocol protocol;
  ManualTimerHost timers;
  RecordingCommandHost commandHost;
  LadderDeviceCommands commands;
  FbdPanelDeviceActions actions;
};

TEST_F(FbdPanelNetworkDeviceTest, testOpeningReadsTheAddressesAndTheRoleOfARelayThatHasOne) {
  struct Case {
    float version;
    std::vector<std::string> reads;
    int role;
  };
  // The role needs the extended features (above 1.27).
  for (const Case& c : {Case{1.30f, {"SRI", "SRS"}, 0}, Case{1.27f, {"SRI"}, 1}}) {
    {
      std::lock_guard lock(mutex);
      frames.clear();
    }
    s.p().m_fModuleVersion = c.version;
    // Role 1 and address 0 differ from what the relay sends, so a changed field proves the read.
    // At 1.27 the role is not read and stays 1.
    s.p().m_nNetRole = 1;
    s.p().m_dwIpAddress = 0;
    OpenNetConfig();
    std::vector<std::string> reads;
    for (const std::string& frame : Frames()) reads.push_back(frame.substr(0, 3));
    EXPECT_EQ(reads, c.reads) << c.version;
    std::array<std::uint8_t, 4> ip{};
    // Copies the address in memory order, so the check also pins the first octet to the first
    // byte.
    std::memcpy(ip.data(), &s.p().m_dwIpAddress, ip.size());
    EXPECT_EQ(ip, (std::array<std::uint8_t, 4>{127, 0, 1, 10}));
    EXPECT_EQ(s.p().m_nNetRole, c.role);  // the relay answers 'S'
    EXPECT_EQ(s.p().m_nPanelSubState, 0);
    EXPECT_TRUE(texts.empty());
  }
}

TEST_F(FbdPanelNetworkDeviceTest, testEachConfirmedAddressSendsAllFourAddresses) {
  OpenNetConfig();
  // The frames sent by opening the screen are counted here and skipped below, which leaves the
  // writes.
  const std::size_t reads = Frames().size();
  s.Press("OK SEL Up OK ESC Down OK SEL OK");  // the IP address's last digit 0 -> 1, then the mask unchanged
  const std::vector<std::string> sent = Frames();
  const std::vector<std::string> writes(sent.begin() + static_cast<std::ptrdiff_t>(reads), sent.end());
  ASSERT_EQ(writes.size(), 2U);
  EXPECT_EQ(writes[0], "SWI7F00010BFFFFFF007F0001017F000102");
  EXPECT_EQ(writes[1], writes[0]);
  EXPECT_TRUE(texts.empty());  // a good write says nothing
}

TEST_F(FbdPanelNetworkDeviceTest, testWriteOkOnlyAfterAnAcknowledgedRole) {
  OpenNetConfig();
  s.Press("Down*5 OK SEL Up OK");
  // Information, not the panel's error box.
  EXPECT_EQ(commandHost.notices, (std::vector<std::string>{WriteReport::kWriteOk}));
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(Frames().back().substr(0, 4), "SWSM");
  texts.clear();
  // Replaces the handler from SetUp, so from here on the relay refuses the role and the report
  // goes to the panel's own text box.
  relay.SetCommand("SWS", [](const RelayRequest&, RelayState&) { return RelayAnswer::Error('3'); });
  s.Press("SEL Up OK");
  EXPECT_EQ(texts, (std::vector<std::string>{WriteReport{false, "SWS"}.Text()}));
  EXPECT_EQ(s.p().m_nNetRole, 0);  // stored in the program all the same
}

TEST_F(FbdPanelNetworkDeviceTest, testIapSetYesEntersTheUpdateMode) {
  OpenNetConfig();
  s.Press("Down*4 OK Up OK");
  // Asks the relay for its count, since the fixture sets no Answer handler that would log SWF.
  EXPECT_EQ(relay.CountOf("SWF1"), 1);
  EXPECT_EQ(commandHost.notices, (std::vector<std::string>{LoadString(62565)}));
  EXPECT_TRUE(commandHost.messages.empty());
  // 16 * 4 = 64, the start of the line that Down*4 reached.
  EXPECT_EQ(s.p().m_nCursorCell, 64);
  EXPECT_TRUE(texts.empty());
}

TEST_F(FbdPanelNetworkDeviceTest, testCardQuestionsSendTheirCommandOnYesOnly) {
  struct Case {
    int item;
    bool running;
    const char* frame;
    int sent;  ///< the frames of the earlier cases
  };
  // Item 9 sends SDO again with the run values on, so its count starts at the 1 left by item 14
  // and ends at 2.
  for (const Case c : {Case{6, false, "SDW", 0}, Case{7, false, "SDR", 0}, Case{14, false, "SDO", 0},
                       Case{9, true, "SDO", 1}}) {
    SCOPED_TRACE(c.item);
    s.p().m_bShowRunValues = c.running ? 1 : 0;
    s.panel.BuildMainMenuScreen(s.p());
    s.State(2, 0, 0, 16 * (c.item - 1));
    s.Press("OK");
    ASSERT_EQ(s.p().m_nMenuItem, c.item);
    EXPECT_EQ(s.p().m_nCursorCell, 48) << "the question opens on no";
    // Confirms the preset no: the count stays as it was and the menu comes back.
    s.Press("OK");
    EXPECT_EQ(relay.CountOf(c.frame), c.sent);
    EXPECT_EQ(s.p().m_nMenuItem, 0);
    s.State(2, 0, 0, 16 * (c.item - 1));
    // Up moves from no to yes, so one more frame goes out. The cursor then returns to the item's
    // line, for item 6 cell 16 * 5 = 80.
    s.Press("OK Up OK");
    EXPECT_EQ(relay.CountOf(c.frame), c.sent + 1);
    EXPECT_EQ(s.p().m_nMenuItem, 0);
    EXPECT_EQ(s.p().m_nCursorCell, 16 * (c.item - 1));
  }
  EXPECT_TRUE(texts.empty());
}

}  // namespace
}  // namespace qm::tests
