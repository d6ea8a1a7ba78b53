/*
 * Tests the simulated relay together with the program's real protocol code, over a pseudo-terminal
 * and over TCP. A test sets the relay's state or a fault, has the program build a frame and pass
 * it to Transact, and then checks the result, the reply bytes and the number of frames the relay
 * received. The link flag and the port are shared state that a failed exchange can change, so a
 * test that goes on after one must link again.
 */
#include <core/device/CDeviceProtocol.h>
#include <support/ReplyWaits.h>
#include <support/TestPaths.h>
#include <core/model/CProgramBase.h>
#include <core/platform/AppGlobals.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedRelay.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>

namespace qm::tests {
namespace {

using namespace std::chrono_literals;

const std::string kSimulatedRelayCatalogue = ::qm::tests::ShippedCatalogueDir();
constexpr int kIndexMR = 3;

/// A linked ladder program on a simulated relay.
class SimulatedRelayTest : public ::testing::TestWithParam<PeerKind> {
protected:
  SimulatedRelayTest() : m_relay(GetParam()), m_program(kSimulatedRelayCatalogue) {
    g_pFontFile = nullptr;
    m_program.m_nProgramKind = 0;
    m_program.m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
    EXPECT_EQ(m_relay.Open(m_program.m_port), 0);
    m_program.m_bLinked = 1;
    g_pLinkProgram = &m_program;
  }
  // The global must not keep pointing at m_program, which is destroyed right after this body.
  ~SimulatedRelayTest() override { g_pLinkProgram = nullptr; }

  // Sends one status query and leaves the answer in m_reply. In these tests 3 means a good
  // exchange and 0 a failed one.
  int StatusQuery() {
    std::array<std::uint8_t, 16> frame{};
    m_program.BuildMRFrame(frame.data());
    return m_program.Transact(frame, kIndexMR, m_reply);
  }

  RecordingUiHost m_host;
  // Declared before the program, so the program and its port are destroyed first, while the relay
  // still exists.
  SimulatedRelay m_relay;
  CProgramBase m_program;
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> m_reply{};
};

TEST_P(SimulatedRelayTest, AnswersWithItsStateAndKeepsWhatItIsTold) {
  m_relay.Update([](RelayState& s) {
    s.station = 7;
    s.modelCode = 0x34;
    s.running = true;
  });
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> idReply{};
  // The program has not been given station 7 yet; it learns the number from bytes 7 and 8 of this
  // reply.
  ASSERT_EQ(m_program.ReadStationId(idReply), 1);
  EXPECT_EQ(std::string(idReply.begin() + 7, idReply.begin() + 9), "07");

  m_program.m_nStation = 7;
  ASSERT_EQ(StatusQuery(), 3);
  // RUN, version "31", model code 0x34, no password; tag '1' (not OSV).
  EXPECT_EQ(std::string(m_reply.begin() + 4, m_reply.begin() + 13), "1MR131340");
  m_relay.Update([](RelayState& s) {
    s.osv = true;
    s.password = 0x12;
  });
  ASSERT_EQ(StatusQuery(), 3);
  // The tag becomes '2' for OSV, and the last digit becomes '1' because a password is now set.
  EXPECT_EQ(std::string(m_reply.begin() + 4, m_reply.begin() + 13), "2MR131341");

  std::array<std::uint8_t, 16> frame{};
  m_program.BuildSTFrame(frame.data());
  EXPECT_EQ(m_program.Transact(frame, 5, m_reply), 3);
  EXPECT_FALSE(m_relay.State().running);

  g_ModuleClock = {24, 7, 15, 3, 12, 34, 56};
  EXPECT_EQ(m_program.WriteClock(), 3);
  EXPECT_EQ(m_relay.State().clock, g_ModuleClock);
  // Only the relay's clock is changed, so reading 35 back proves that ReadClock took the time from
  // the relay and did not keep the 34 written before.
  m_relay.Update([](RelayState& s) { s.clock.nMinute = 35; });
  EXPECT_EQ(m_program.ReadClock(), 1);
  EXPECT_EQ(g_ModuleClock.nMinute, 35);
  EXPECT_EQ(g_ModuleClock.nYear, 24);
}

TEST_P(SimulatedRelayTest, RequestsToAnotherStationStayUnanswered) {
  m_program.m_nStation = 2;
  const SilentReplyWait wait(m_program.m_port);
  EXPECT_EQ(StatusQuery(), 0);
  // Silence is not followed by another send: one frame went out, and the link is given up.
  EXPECT_EQ(m_relay.FrameCount(), 1);
  EXPECT_EQ(m_program.m_bLinked, 0);
}

TEST_P(SimulatedRelayTest, AWrongPasswordIsRefusedInReplyByteSeven) {
  m_relay.Update([](RelayState& s) {
    s.password = 0x1234;
    s.unlocked = false;
  });
  std::array<std::uint8_t, 16> frame{};
  m_program.BuildPAFrame(frame.data(), 0x1233);
  // A refused password is still a good exchange, so the result is 3; the verdict is in byte 7
  // alone.
  EXPECT_EQ(m_program.Transact(frame, 7, m_reply), 3);
  EXPECT_EQ(m_reply[7], '1');
  EXPECT_FALSE(m_relay.State().unlocked);
  m_program.BuildPAFrame(frame.data(), 0x1234);
  EXPECT_EQ(m_program.Transact(frame, 7, m_reply), 3);
  EXPECT_EQ(m_reply[7], '0');
  EXPECT_TRUE(m_relay.State().unlocked);
}

/// A planned fault on the first status query and what the transaction makes of it.
struct FaultCase {
  const char* name;
  FaultPlan plan;
  int expectedResult;
  int expectedSends;
  bool silent = false;  ///< the query goes unanswered within the wait
};

class RelayFaultTest : public SimulatedRelayTest {};

// Silence ends the exchange after one send, while a garbled answer or an error digit leads to a
// repeat, up to three sends in all. One garbled answer therefore costs two sends and still
// succeeds. LaterFrames lets the first match pass, so the only query is answered normally.
TEST_P(RelayFaultTest, EachFaultEndsTheExchangeAsTheRulesSay) {
  // clang-format off
  const FaultCase cases[] = {
    {"Drop",        {RelayFault::kDrop,       "MR", 0, 1},              0, 1, true},
    {"GarbleOnce",  {RelayFault::kGarble,     "MR", 0, 1},              3, 2},
    {"GarbleAll",   {RelayFault::kGarble,     "MR", 0, -1},             0, 3},
    {"ErrorDigit",  {RelayFault::kErrorDigit, "MR", 0, -1, '2'},        0, 3},
    {"Late",        {RelayFault::kLate,       "MR", 0, 1, '1', 400ms},  0, 1, true},
    {"LaterFrames", {RelayFault::kDrop,       "MR", 1, 1},              3, 1},
  };
  // clang-format on
  for (const FaultCase& c : cases) {
    // Each case has its own relay, so frame counts and faults start afresh.
    SimulatedRelay relay(GetParam());
    relay.Inject(c.plan);
    ASSERT_EQ(relay.Open(m_program.m_port), 0);
    // A case that ended in silence has cleared the flag, so it is set again for the next one.
    m_program.m_bLinked = 1;
    // Made only for the silent cases, and gone at the end of each pass, so it does not affect the
    // next case.
    std::optional<SilentReplyWait> wait;
    if (c.silent) wait.emplace(m_program.m_port);
    EXPECT_EQ(StatusQuery(), c.expectedResult) << c.name;
    EXPECT_EQ(relay.FrameCount(), c.expectedSends) << c.name;
  }
}

TEST_P(RelayFaultTest, ADisconnectAfterFrameNEndsTheLink) {
  m_relay.DisconnectAfter(2);
  EXPECT_EQ(StatusQuery(), 3);
  EXPECT_EQ(StatusQuery(), 3);
  // The third frame still reaches the relay and is counted, but it gets no answer, and the port
  // ends up closed.
  EXPECT_EQ(StatusQuery(), 0);
  EXPECT_EQ(m_relay.FrameCount(), 3);
  EXPECT_EQ(m_program.m_bLinked, 0);
  EXPECT_FALSE(m_program.m_port.IsOpen());
}

TEST_P(RelayFaultTest, AFrameWithABadChecksumIsAnsweredWithAFrameError) {
  std::array<std::uint8_t, 16> frame{};
  m_program.BuildMRFrame(frame.data());
  // Byte 7 is the first checksum digit, after the start byte, the mark, two station digits, the
  // tag and two letters. Changing it once the frame is built leaves the command itself intact.
  frame[7] ^= 0x01;
  EXPECT_EQ(m_program.Transact(frame, kIndexMR, m_reply), 0);
  EXPECT_EQ(m_relay.FrameCount(), 3);
  // The last error reply stays in the buffer although Transact returned 0, with its error digit in
  // byte 5.
  EXPECT_EQ(m_reply[5], '1');
}

const auto kTransports = ::testing::Values(PeerKind::kPty, PeerKind::kTcp);
const auto kTransportName = [](const auto& info) { return std::string(peerKindName(info.param)); };

INSTANTIATE_TEST_SUITE_P(Transports, SimulatedRelayTest, kTransports, kTransportName);
INSTANTIATE_TEST_SUITE_P(Transports, RelayFaultTest, kTransports, kTransportName);

}  // namespace
}  // namespace qm::tests
