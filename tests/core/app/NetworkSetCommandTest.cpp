/*
 * Runs the network settings command against a scripted relay and checks what reaches the relay,
 * the program and the user. Run reads the addresses (SRI) and the role (SRS), then lets the host
 * edit a form; on OK with the write box ticked it stops a running relay, writes the role (SWS) and
 * the addresses (SWI) and starts the relay again. RelayFixture supplies the relay and its answers,
 * ScriptedHost the user. The ladder tests run over two transports, the FBD tests over the pty
 * alone.
 */
#include "../device/RelayFixture.h"
#include <support/ReplyWaits.h>

#include <core/app/NetworkSetCommand.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/StringTable.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

// Takes the value in network byte order, the order in_addr holds, so the program's address fields
// go in without conversion.
std::string AddressText(std::uint32_t networkOrder) {
  in_addr address{networkOrder};
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &address, text, sizeof text);
  return text;
}

/// A network dialog and message boxes answered by the test.
struct ScriptedHost final : NetworkSetHost {
  // What Edit returns: true for OK, false for Cancel.
  bool ok = true;
  bool tickWrite = true;
  // Left empty, the dialog keeps the address it was opened with.
  std::string newAddress;
  std::deque<bool> answers;
  std::vector<std::string> questions, messages, notices;
  NetworkSwitches seen;
  bool Edit(NetworkSettingsForm& form, const NetworkSwitches& switches) override {
    seen = switches;
    form.bWrite = tickWrite;
    if (!newAddress.empty()) form.addresses[0] = newAddress;
    // Role 1 is the one written as 'M' in SWS. The fixtures let the relay report 'S', role 0, so
    // the dialog asks for a different role.
    form.nNetRole = 1;
    return ok;
  }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    // A question without a scripted answer counts as No, so a test has to list each Yes it relies
    // on.
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowNotice(const std::string& text) override { notices.push_back(text); }
};

TEST(NetworkSetSwitchesTest, testVersionsAndEditions) {
  CProgramBase p(kShippedCatalogue);
  EXPECT_FALSE(NetworkSetCommand::Switches(p, "HALM").bWrite);
  EXPECT_TRUE(NetworkSetCommand::Switches(p, "HALM").bRole);  // unlinked: the group is shown
  p.m_bLinked = 1;
  p.m_fModuleVersion = 1.16f;
  // At 1.16 the edition decides: this one may not write yet, the next two may.
  EXPECT_FALSE(NetworkSetCommand::Switches(p, "HALM").bWrite);
  EXPECT_TRUE(NetworkSetCommand::Switches(p, "BRAVEN").bWrite);
  EXPECT_TRUE(NetworkSetCommand::Switches(p, "YRE").bWrite);
  p.m_fModuleVersion = 1.17f;
  EXPECT_TRUE(NetworkSetCommand::Switches(p, "HALM").bWrite);
  // Once linked, the role has a higher threshold than writing: at 1.17 writing is offered and the
  // role is not, at 1.28 the role is offered too.
  EXPECT_FALSE(NetworkSetCommand::Switches(p, "HALM").bRole);
  p.m_fModuleVersion = 1.28f;
  EXPECT_TRUE(NetworkSetCommand::Switches(p, "HALM").bRole);
}

// Each test runs once per transport. Version 1.30 lies above the thresholds for writing and for
// the role, so the dialog offers both unless a test changes that.
class NetworkSetCommandTest : public ::testing::TestWithParam<PeerKind>, public RelayFixture {
protected:
  NetworkSetCommandTest() : RelayFixture(GetParam()), link(program) {
    program.m_fModuleVersion = 1.30f;
    // SRI: 192.168.1.10, 255.255.255.0, 192.168.1.1, 192.168.1.2 as hex pairs at bytes 8..39.
    Answer("SRI", 309, "SRIC0A8010AFFFFFF00C0A80101C0A80102");
    Answer("SRS", 316, "SRSS");
  }
  ProtocolNetworkLink link;
  ScriptedHost host;
};

TEST_P(NetworkSetCommandTest, testWriteOkOnlyAfterEveryFrameAndTheRelayRunsAgain) {
  program.m_bModuleRunning = 1;
  host.answers = {true, true};  // stop the relay; run it again
  host.newAddress = "127.0.0.5";
  const WriteReport report = NetworkSetCommand::Run(program, link, host, "HALM");
  EXPECT_TRUE(report.bOk);
  EXPECT_EQ(host.notices, std::vector<std::string>{"Write OK!"});
  EXPECT_TRUE(host.messages.empty());
  // The mask comes from the SRI answer; the dialog replaced only the first address.
  EXPECT_EQ(AddressText(program.m_dwSubnetMask), "255.255.255.0");
  EXPECT_EQ(Body(Frames("SWS").at(0)).substr(0, 4), "SWSM");
  EXPECT_EQ(Body(Frames("SWI").at(0)), "SWI7F000005FFFFFF00C0A80101C0A80102");
  EXPECT_EQ(relay.Commands().back().substr(0, 2), "RU");
  EXPECT_EQ(host.questions.size(), 2u);
}

TEST_P(NetworkSetCommandTest, testTheRoleTheRelayReportsStaysWhenTheDialogIsCancelled) {
  host.ok = false;
  for (const auto& [reply, role] : {std::pair{"SRSM", 1}, std::pair{"SRSS", 0}, std::pair{"SRSX", 0}}) {
    SCOPED_TRACE(reply);
    // Starts from the opposite role, so the expected value can only come from the reply. A letter
    // other than 'M', such as the 'X' here, gives role 0.
    program.m_nNetRole = 1 - role;
    Answer("SRS", 316, reply);
    NetworkSetCommand::Run(program, link, host, "HALM");
    EXPECT_EQ(program.m_nNetRole, role);
  }
  // What was read from the relay stays in the program after Cancel; only the writing is left out.
  EXPECT_EQ(AddressText(program.m_dwGateway), "192.168.1.1");
  EXPECT_TRUE(Frames("SWS").empty());
}

TEST_P(NetworkSetCommandTest, testAFailedFrameIsReportedInsteadOfWriteOk) {
  // Only the address frame fails. The role frame going through must not be enough for "Write OK!".
  relay.Inject({RelayFault::kErrorDigit, "SWI", 0, -1, '1'});
  host.newAddress = "127.0.0.6";
  const WriteReport report = NetworkSetCommand::Run(program, link, host, "HALM");
  EXPECT_FALSE(report.bOk);
  EXPECT_EQ(host.messages, std::vector<std::string>{"Write failed: SWI!"});
}

TEST_P(NetworkSetCommandTest, testUnchangedAddressesAreNotWrittenForALadderProgram) {
  host.tickWrite = true;
  // The dialog changes no address here, so the form still equals what SRI returned and the role
  // frame goes out alone.
  EXPECT_TRUE(NetworkSetCommand::Run(program, link, host, "HALM").bOk);
  EXPECT_TRUE(Frames("SWI").empty());
  EXPECT_EQ(Frames("SWS").size(), 1u);
  host.tickWrite = false;
  host.newAddress = "127.0.0.7";
  NetworkSetCommand::Run(program, link, host, "HALM");
  EXPECT_TRUE(Frames("SWI").empty());  // stored, not written
  EXPECT_EQ(AddressText(program.m_dwIpAddress), "127.0.0.7");
}

TEST_P(NetworkSetCommandTest, testReadsTheRelayRefusesKeepTheLinkAndOkStillWrites) {
  // A refusal is still an answer, so the link and the port stay open and the dialog still offers
  // writing. Compare the dropped link in the next test.
  relay.Inject({RelayFault::kErrorDigit, "SRI", 0, -1, '1'});
  relay.Inject({RelayFault::kErrorDigit, "SRS", 0, -1, '1'});
  host.newAddress = "127.0.0.8";
  EXPECT_TRUE(NetworkSetCommand::Run(program, link, host, "HALM").bOk);
  EXPECT_EQ(relay.CountOf("SRS"), 3);  // tried three times, as any frame
  EXPECT_EQ(program.m_bLinked, 1);
  EXPECT_TRUE(program.m_port.IsOpen());
  EXPECT_TRUE(host.seen.bWrite);
  EXPECT_EQ(Frames("SWS").size(), 1u);
  ASSERT_EQ(Frames("SWI").size(), 1u);
  EXPECT_EQ(Body(Frames("SWI").at(0)).substr(0, 11), "SWI7F000008");
  EXPECT_EQ(host.notices, std::vector<std::string>{"Write OK!"});
  EXPECT_TRUE(host.messages.empty());
}

TEST_P(NetworkSetCommandTest, testALinkLostBeforeTheDialogIsNamedOnOkAndNothingIsWritten) {
  // The link breaks at the second read, after SRI was answered, so it is already gone when the
  // dialog opens.
  relay.Inject({RelayFault::kDrop, "SRS", 0, -1});
  const SilentReplyWait wait(program.m_port);
  host.newAddress = "127.0.0.10";
  // bOk is true although nothing reached the relay: OK without a link stores the settings and
  // shows the offline text. A caller cannot take bOk as proof of a write.
  EXPECT_TRUE(NetworkSetCommand::Run(program, link, host, "HALM").bOk);
  EXPECT_EQ(program.m_bLinked, 0);
  EXPECT_EQ(AddressText(program.m_dwIpAddress), "127.0.0.10");  // kept in the program
  EXPECT_TRUE(Frames("SWS").empty());
  EXPECT_TRUE(Frames("SWI").empty());
  EXPECT_EQ(host.messages, std::vector<std::string>{LoadString(NetworkSetCommand::kOfflineText)});
  EXPECT_TRUE(host.notices.empty());
}

/// A running FBD program with the default addresses, linked at station 1.
class FbdNetworkSetCommandTest : public ::testing::Test, public RelayFixture {
protected:
  FbdNetworkSetCommandTest() : RelayFixture(PeerKind::kPty, 1), fbd(kShippedCatalogue), link(fbd) {
    program.m_port.Close();  // the relay takes one port at a time
    // EXPECT and not ASSERT, because the ASSERT macros return from the function, which does not
    // compile in a constructor.
    EXPECT_EQ(relay.Open(fbd.m_port), CSerial::kOk);
    fbd.m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
    fbd.m_bLinked = 1;
    fbd.m_bModuleRunning = 1;
    fbd.m_nStationNo = 1;
    fbd.m_fModuleVersion = 1.30f;
    Answer("SRI", 309, "SRI00000000FFFFFF000000000000000000");
    Answer("SRS", 316, "SRSS");
    host.answers = {true, true};  // stop the relay; run it again
  }
  std::vector<std::string> Letters() const {
    std::vector<std::string> out;
    // Three letters are needed to tell SWS from SWI and SRS from SRI; for the others, such as ST
    // and RU, two are enough.
    for (const std::string& c : relay.Commands()) out.push_back(c.substr(0, c.starts_with("SW") || c.starts_with("SR") ? 3 : 2));
    return out;
  }
  // Has to stay above link, which is built on it: members are initialised in the order of their
  // declaration.
  CFBDProgram fbd;
  ProtocolNetworkLink link;
  ScriptedHost host;
};

TEST_F(FbdNetworkSetCommandTest, testARunningRelayIsStoppedWrittenAndStartedAgain) {
  EXPECT_TRUE(NetworkSetCommand::Run(fbd, link, host, "HALM").bOk);
  // SWI goes out although the dialog changed no address; for a ladder program it would be skipped.
  EXPECT_EQ(Letters(), (std::vector<std::string>{"SRI", "SRS", "ST", "SWS", "SWI", "RU"}));
  // 'M', seven zero bytes, the sum of bytes 0 to 15.
  EXPECT_EQ(Frames("SWS").at(0), std::string("\x02?011SWSM\0\0\0\0\0\0\0" "1D\x03", 19));
  // The two digits before the closing \x03 are the low byte, in hex, of the sum of all bytes
  // before them. Here the sum is 2122, and 2122 - 8 * 256 = 74, which is 4A.
  EXPECT_EQ(Frames("SWI").at(0), "\x02?011SWI00000000FFFFFF0000000000000000004A\x03");
  EXPECT_EQ(host.notices, std::vector<std::string>{"Write OK!"});
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(relay.State().running);
}

// Adds the command that fails as a parameter, since the fixture below it is a plain Test without
// one.
class FbdNetworkFaultTest : public FbdNetworkSetCommandTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FbdNetworkFaultTest, testAFaultAtEachFrameIsNamedWithoutWriteOk) {
  relay.Inject({RelayFault::kErrorDigit, GetParam(), 0, -1, '1'});
  EXPECT_FALSE(NetworkSetCommand::Run(fbd, link, host, "HALM").bOk);
  EXPECT_EQ(host.messages, std::vector<std::string>{std::string("Write failed: ") + GetParam() + "!"});
  EXPECT_TRUE(host.notices.empty());
}

INSTANTIATE_TEST_SUITE_P(Frames, FbdNetworkFaultTest, ::testing::Values("ST", "SWS", "SWI"));

TEST_F(FbdNetworkSetCommandTest, testAFailedRunIsReported) {
  relay.Inject({RelayFault::kErrorDigit, "RU", 0, -1, '1'});
  // Both write frames have succeeded by the time RU fails, so the result and the notice still say
  // OK and the failed start gets a message of its own.
  EXPECT_TRUE(NetworkSetCommand::Run(fbd, link, host, "HALM").bOk);
  EXPECT_EQ(host.notices, std::vector<std::string>{"Write OK!"});
  EXPECT_EQ(host.messages, std::vector<std::string>{LoadString(NetworkSetCommand::kRunFailedText)});
}

INSTANTIATE_TEST_SUITE_P(Transports, NetworkSetCommandTest, ::testing::Values(PeerKind::kPty, PeerKind::kTcp),
                         KindName);

}  // namespace
}  // namespace qm::tests
