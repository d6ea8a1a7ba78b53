/*
 * Tests the port class over a pseudo-terminal and over TCP, against simulated peers that answer
 * each request frame with scripted and, where needed, delayed replies. Most tests open a port
 * through the peer, send one frame with exchange() and compare return code, reply text and elapsed
 * time. Copies of a port share one connection, so closing or opening one affects the rest. The
 * last part sends the address assignment request by UDP and checks which answers count as its
 * confirmation.
 */
#include <core/platform/CSerial.h>

#include <support/LoopbackPeer.h>
#include <support/UdpResponder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace qm::tests {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The literal is split because a hex escape takes in every hex digit after it: unsplit, the 0 and
// 1 would become part of \x02.
const std::string kRequest = "\x02" "01RS7C\x03";
const std::string kReply = "\x02" "01#RS0A3\x03";

struct Exchange {
  long rc;
  std::string reply;  ///< up to and including the first ETX
  // Measured with the steady clock, so a change of the system time cannot upset the bounds the
  // tests put on it.
  Clock::duration elapsed;
};

// Sends one request and waits for up to replyLen bytes. The buffer starts as zeros and the text is
// cut behind the first ETX; without an ETX the whole buffer, zeros included, is returned.
Exchange exchange(CSerial& port, const std::string& request, std::size_t replyLen) {
  std::vector<std::uint8_t> buffer(replyLen, 0);
  const auto start = Clock::now();
  const long rc = port.CommandSend(reinterpret_cast<const std::uint8_t*>(request.data()),
                                   request.size(), buffer.data(), buffer.size());
  const auto elapsed = Clock::now() - start;
  auto end = std::find(buffer.begin(), buffer.end(), CSerial::kEtx);
  if (end != buffer.end()) ++end;
  return {rc, std::string(buffer.begin(), end), elapsed};
}

// Replies only to a frame equal to the request and stays silent on others, so a damaged request
// shows up as a timeout. The lambda holds copies because it runs after this function has returned.
ChunkHandler answer(const std::string& request, TimedReplies replies) {
  return answerFrames([request, replies](const std::string& frame) {
    return frame == request ? replies : TimedReplies{};
  });
}

/// Waits until the port has input (a peer's answer has landed).
bool waitForInput(const CSerial& port) {
  // Up to 100 polls of 10 ms, so about a second before giving up.
  for (int i = 0; i < 100; ++i) {
    int pending = 0;
    // FIONREAD reports the waiting bytes without taking them, which leaves the input in place for
    // the test.
    if (::ioctl(port.nativeHandle(), FIONREAD, &pending) == 0 && pending > 0) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

// Each test runs once per transport, so both must show the same behaviour.
class CSerialTest : public ::testing::TestWithParam<PeerKind> {};

TEST_P(CSerialTest, testFrameAndReplyCross) {
  LoopbackPeer peer(GetParam(), answer(kRequest, {{kReply}}));
  CSerial port;
  ASSERT_EQ(peer.open(port), CSerial::kOk);
  EXPECT_EQ(port.IsTcp(), GetParam() == PeerKind::kTcp);
  // The second round shows that the first left neither unread bytes nor a closed port behind.
  for (int i = 0; i < 2; ++i) {
    const Exchange x = exchange(port, kRequest, kReply.size());
    EXPECT_EQ(x.rc, CSerial::kOk);
    EXPECT_EQ(x.reply, kReply);
  }
  EXPECT_EQ(peer.received(), kRequest + kRequest);
}

TEST_P(CSerialTest, testReplyInPiecesIsGathered) {
  // The 10-byte reply is cut after its fourth byte and the rest comes 80 ms later, so a port that
  // returned after its first read would deliver a fragment.
  const TimedReplies pieces{{kReply.substr(0, 4)}, {kReply.substr(4), 80ms}};
  LoopbackPeer peer(GetParam(), answer(kRequest, pieces));
  CSerial port;
  ASSERT_EQ(peer.open(port), CSerial::kOk);
  const Exchange x = exchange(port, kRequest, kReply.size());
  EXPECT_EQ(x.rc, CSerial::kOk);
  EXPECT_EQ(x.reply, kReply);
}

TEST_P(CSerialTest, testShortReplyEndsAtEtx) {
  const std::string errorReply = "\x02" "01%4" "7E\x03";
  LoopbackPeer peer(GetParam(), answer(kRequest, {{errorReply}}));
  CSerial port;
  // Much longer than the one second allowed below: a port that waited for all 40 bytes instead of
  // stopping at the ETX of this 8-byte reply would fail the time check.
  port.setReplyTimeout(3000);
  ASSERT_EQ(peer.open(port), CSerial::kOk);
  const Exchange x = exchange(port, kRequest, 40);
  EXPECT_EQ(x.rc, CSerial::kOk);
  EXPECT_EQ(x.reply, errorReply);
  EXPECT_LT(x.elapsed, 1000ms);  // did not wait for the 40 bytes
}

TEST_P(CSerialTest, testSilentPeerTimesOutWithinBound) {
  LoopbackPeer peer(GetParam(), {});
  CSerial port;
  port.setReplyTimeout(200);
  ASSERT_EQ(peer.open(port), CSerial::kOk);
  const Exchange x = exchange(port, kRequest, kReply.size());
  EXPECT_EQ(x.rc, CSerial::kErrTimeout);
  // The lower bound leaves 5 ms for timer granularity, the upper one 250 ms for a busy machine.
  EXPECT_GE(x.elapsed, 195ms);
  EXPECT_LT(x.elapsed, 200ms + 250ms);
  EXPECT_EQ(peer.received(), kRequest);
}

TEST_P(CSerialTest, testStaleInputIsDiscardedBeforeSending) {
  const std::string poke = "\x02" "00XX\x03";
  // The handler refers to poke, which is declared first and so outlives the peer. The poke frame
  // is answered with a stale text, other frames with the normal reply.
  LoopbackPeer peer(GetParam(), answerFrames([&](const std::string& frame) {
    return TimedReplies{{frame == poke ? std::string("\x02" "stale\x03") : kReply}};
  }));
  CSerial port;
  ASSERT_EQ(peer.open(port), CSerial::kOk);
  ASSERT_EQ(exchange(port, poke, 0).rc, CSerial::kOk);  // sends, reads nothing
  // The stale answer must have landed before the next send. If it came after the discard it would
  // be taken for the reply and the test would fail by chance.
  ASSERT_TRUE(waitForInput(port));
  const Exchange x = exchange(port, kRequest, kReply.size());
  EXPECT_EQ(x.rc, CSerial::kOk);
  EXPECT_EQ(x.reply, kReply);
}

TEST_P(CSerialTest, testCopiesShareTheConnectionAndCloseForAll) {
  LoopbackPeer peer(GetParam(), answer(kRequest, {{kReply}}));
  CSerial original;
  CSerial copy(original);  // copied before the open: still the same port
  ASSERT_EQ(peer.open(original), CSerial::kOk);
  CSerial assigned;
  assigned = original;
  // One mutex for all copies means that users of different copies still lock the same line.
  EXPECT_EQ(&copy.portMutex(), &original.portMutex());
  EXPECT_EQ(&assigned.portMutex(), &original.portMutex());
  EXPECT_EQ(copy.nativeHandle(), original.nativeHandle());
  EXPECT_EQ(exchange(assigned, kRequest, kReply.size()).reply, kReply);

  // Closes through a copy made before the open, which shows that the link between copies does not
  // depend on when they were made.
  EXPECT_EQ(copy.Close(), CSerial::kOk);
  EXPECT_FALSE(original.IsOpen());
  EXPECT_FALSE(assigned.IsOpen());
  EXPECT_EQ(exchange(original, kRequest, kReply.size()).rc, CSerial::kErrNotOpen);
  EXPECT_EQ(assigned.Close(), CSerial::kOk);  // closing a closed port is no error

  // The closed port released the line: it opens again, for every copy.
  ASSERT_EQ(peer.open(assigned), CSerial::kOk);
  // Opened through assigned, yet open for the copies too: they still share the port after a close.
  EXPECT_TRUE(copy.IsOpen());
  EXPECT_EQ(exchange(original, kRequest, kReply.size()).reply, kReply);
}

TEST_P(CSerialTest, testPeerHangUpFailsFastWithoutSignal) {
  LoopbackPeer peer(GetParam(), answer(kRequest, {{kReply}}));
  CSerial port;
  port.setReplyTimeout(2000);
  ASSERT_EQ(peer.open(port), CSerial::kOk);
  peer.hangUp();
  for (int i = 0; i < 2; ++i) {  // the second send meets a reset connection
    const Exchange x = exchange(port, kRequest, kReply.size());
    // Either code is right: a send may still be accepted and the loss noticed only when reading,
    // or the write itself fails. A write that raised SIGPIPE would end the test program instead.
    EXPECT_TRUE(x.rc == CSerial::kErrRead || x.rc == CSerial::kErrWrite) << x.rc;
    // Half the reply timeout, so a lost peer must be reported as such and not waited out.
    EXPECT_LT(x.elapsed, 1000ms);
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, CSerialTest, ::testing::Values(PeerKind::kPty, PeerKind::kTcp),
                         [](const auto& info) { return peerKindName(info.param); });

TEST(CSerialOpenTest, testOpenReportsWhyItFailed) {
  CSerial port;
  EXPECT_EQ(port.Open("/dev/qm-no-such-port"), CSerial::kErrOpenFailed);
  EXPECT_EQ(port.Open("/dev/null"), CSerial::kErrOpenFailed);  // not a terminal
  EXPECT_EQ(port.Open(CSerial::kTcpIpDevice), CSerial::kErrOpenFailed);  // no peer address
  EXPECT_FALSE(port.IsOpen());

  // A loopback port nobody listens on refuses the connection.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port number stays 0, so bind picks a free one and getsockname reads back which. Closing
  // the socket then leaves a port number without a listener.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&addr), len), 0);
  ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  ::close(probe);
  port.setPeerAddress(addr);
  port.setTcpPort(ntohs(addr.sin_port));
  EXPECT_EQ(port.Open(CSerial::kTcpIpDevice), CSerial::kErrOpenFailed);

  // A failed open leaves the port unopened, so sending is refused at once instead of touching a
  // half-open connection.
  EXPECT_EQ(exchange(port, kRequest, 4).rc, CSerial::kErrNotOpen);
}

// A serial port belongs to one opener at a time. The refused second open must not disturb the
// first, and after a close the same device can be opened again.
TEST(CSerialOpenTest, testSerialPortOpenElsewhereIsDenied) {
  PtyPair pty;
  CSerial first;
  CSerial second;
  ASSERT_EQ(first.Open(pty.slaveName()), CSerial::kOk);
  EXPECT_EQ(second.Open(pty.slaveName()), CSerial::kErrAccessDenied);
  EXPECT_TRUE(first.IsOpen());
  first.Close();
  EXPECT_EQ(second.Open(pty.slaveName()), CSerial::kOk);
}

TEST(CSerialOpenTest, testSetupAppliesLineSettings) {
  PtyPair pty;
  CSerial port;
  // Line settings need an open port; they are not stored for a later open.
  EXPECT_EQ(port.Setup(19200, 8, 0, 0), CSerial::kErrNotOpen);
  ASSERT_EQ(port.Open(pty.slaveName()), CSerial::kOk);

  termios tio{};
  // Read through the pair's own descriptor of the same terminal, so the check sees what the system
  // holds and not what the port believes it has set.
  ASSERT_EQ(::tcgetattr(pty.slave(), &tio), 0);  // the open's default: 19200 8N1 raw
  EXPECT_EQ(::cfgetospeed(&tio), B19200);
  EXPECT_EQ(tio.c_cflag & (CSIZE | PARENB | CSTOPB), static_cast<tcflag_t>(CS8));
  EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), 0u);

  // A pseudo-terminal keeps speed and stop bits but forces 8 bits, no parity.
  EXPECT_EQ(port.Setup(9600, 7, 2, 2), CSerial::kOk);
  ASSERT_EQ(::tcgetattr(pty.slave(), &tio), 0);
  EXPECT_EQ(::cfgetospeed(&tio), B9600);
  EXPECT_EQ(tio.c_cflag & CSTOPB, static_cast<tcflag_t>(CSTOPB));

  // One bad value per call: an unsupported speed, 9 data bits, and 3 as the third argument.
  EXPECT_EQ(port.Setup(12345, 8, 0, 0), CSerial::kErrInvalidArgument);
  EXPECT_EQ(port.Setup(19200, 9, 0, 0), CSerial::kErrInvalidArgument);
  EXPECT_EQ(port.Setup(19200, 8, 3, 0), CSerial::kErrInvalidArgument);
  EXPECT_EQ(port.SetupHandshaking(2), CSerial::kOk);
  // Of the two modes tried, 2 is accepted and 1 is refused as an argument error although the port
  // is open.
  EXPECT_EQ(port.SetupHandshaking(1), CSerial::kErrInvalidArgument);
}

// --- IP address assignment -------------------------------------------------

const UdpResponder::Mac kMac{0x00, 0x20, 0x4a, 0xbc, 0x0d, 0xef};
// Differs from the other address in its last byte only, so a comparison that stops early would
// accept the wrong device.
const UdpResponder::Mac kOtherMac{0x00, 0x20, 0x4a, 0xbc, 0x0d, 0xee};

struct SetIpCase {
  const char* name;
  const char* ip;
  const char* mac;
  int expected;
  bool sends;  ///< valid texts: the request goes out
  // What the simulated device sends back to the request, in this order.
  TimedReplies answers;
};

void PrintTo(const SetIpCase& c, std::ostream* os) { *os << c.name; }

class CSerialSetIpTest : public ::testing::TestWithParam<SetIpCase> {};

// Expects 1 only when a fitting confirmation arrives. Bad texts must be refused before anything is
// sent, even though a confirmation would be waiting.
TEST_P(CSerialSetIpTest, testSetIPAddress) {
  const SetIpCase& c = GetParam();
  UdpResponder relay([&](std::string_view) { return c.answers; });
  CSerial port;
  port.setSearchTarget(relay.address(), relay.port());
  EXPECT_EQ(port.setIPAddress(c.ip, c.mac), c.expected);
  const std::vector<std::string> received = relay.received();
  if (!c.sends) {
    EXPECT_TRUE(received.empty());
    return;
  }
  ASSERT_EQ(received.size(), 1u);
  const std::string request("\x00\x00\x00\xf8\x00\x20\x4a\xbc\x0d\xef\x7f\x00\x01\x3c", 14);
  EXPECT_EQ(received[0], request);
}

const TimedReply kConfirm{UdpResponder::answer(0xF9, kMac)};
// Arrives 100 ms after the unsuitable answers, so the port has to go on listening after it has
// rejected some.
const TimedReply kLateConfirm{UdpResponder::answer(0xF9, kMac), 100ms};
const TimedReply kOtherConfirm{UdpResponder::answer(0xF9, kOtherMac)};
// Right hardware address but code 0xF7 instead of 0xF9, so it must not count as a confirmation.
const TimedReply kSearchAnswer{UdpResponder::answer(0xF7, kMac)};
// Has the confirming code but ends before the hardware address, so nothing shows which device sent
// it.
const TimedReply kTooShort{std::string("\0\0\0\xf9", 4)};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CSerialSetIpTest, ::testing::Values(
  SetIpCase{"Confirmed",      "127.0.1.60",   "00-20-4a-bc-0d-ef", 1, true,  {kConfirm}},
  SetIpCase{"UpperCaseMac",   "127.0.1.60",   "00-20-4A-BC-0D-EF", 1, true,  {kConfirm}},
  SetIpCase{"ConfirmedLater", "127.0.1.60",   "00-20-4a-bc-0d-ef", 1, true,  {kOtherConfirm, kSearchAnswer, kLateConfirm}},
  SetIpCase{"NoConfirmation", "127.0.1.60",   "00-20-4a-bc-0d-ef", 0, true,  {kOtherConfirm, kSearchAnswer, kTooShort}},
  SetIpCase{"BadIp",          "127.0.1",      "00-20-4a-bc-0d-ef", 0, false, {kConfirm}},
  SetIpCase{"BadMac",         "127.0.1.60",   "00-20-4a-bc-0d-eg", 0, false, {kConfirm}},
  SetIpCase{"ShortMac",       "127.0.1.60",   "00-20-4a-bc-0d",    0, false, {kConfirm}}),
  [](const auto& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace qm::tests
