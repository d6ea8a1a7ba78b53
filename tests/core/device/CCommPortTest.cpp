/*
 * Exercises CCommPort against loopback peers. The read test runs once over a pseudo-terminal and
 * once over TCP: a poke makes the peer flood the port, then a read at the size limit is compared
 * with one just above it. The search tests start a UDP responder with a scripted handler, point a
 * SearchTarget at it and check the status, the device list and, in some, what the responder
 * received. The list given to DeviceSearch is input and output at once: its first entry names the
 * local address, and the results replace its contents.
 */
#include <core/device/CCommPort.h>

#include <support/LoopbackPeer.h>
#include <support/UdpResponder.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <string>
#include <sys/ioctl.h>
#include <thread>
#include <vector>

namespace qm::tests {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// --- Read limit -------------------------------------------------------------

class CCommPortReadTest : public ::testing::TestWithParam<PeerKind> {};

TEST_P(CCommPortReadTest, testReadOver160PurgesAndReadsNothing) {
  // The literal is split because a hex escape takes in every hex digit that follows; unsplit,
  // \x0200 would be read as one character.
  const std::string poke = "\x02" "00XX\x03";
  const std::string flood(100, 'F');
  LoopbackPeer peer(GetParam(), answerFrames([&](const std::string&) {
    return TimedReplies{{flood}};
  }));
  CCommPort port;
  ASSERT_EQ(peer.open(port), CSerial::kOk);
  std::uint8_t buffer[200];
  std::size_t got = 0;

  // Makes the peer send the flood and waits until all of it has arrived.
  const auto provoke = [&] {
    ASSERT_EQ(port.CommandSend(reinterpret_cast<const std::uint8_t*>(poke.data()), poke.size(),
                               buffer, 0),
              CSerial::kOk);
    // Polls for up to about a second (100 times 10 ms). Without this wait a purge could run before
    // the flood is in, and the late bytes would reach the next read.
    int pending = 0;
    for (int i = 0; i < 100 && pending < static_cast<int>(flood.size()); ++i) {
      std::this_thread::sleep_for(10ms);
      ASSERT_EQ(::ioctl(port.nativeHandle(), FIONREAD, &pending), 0);
    }
    ASSERT_EQ(pending, static_cast<int>(flood.size()));
  };

  provoke();
  EXPECT_EQ(port.Read(buffer, CCommPort::kMaxRead, got, nullptr, 500), CSerial::kOk);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), got), flood);

  provoke();
  // 0xAA differs from the flood's 'F' (0x46), so even one stored byte would show.
  buffer[0] = 0xAA;
  EXPECT_EQ(port.Read(buffer, CCommPort::kMaxRead + 1, got, nullptr, 500), CSerial::kOk);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(buffer[0], 0xAA);
  // An allowed size now finds nothing within 100 ms, so the oversized read threw away all 100
  // pending bytes. A read that times out empty still returns kOk.
  EXPECT_EQ(port.Read(buffer, CCommPort::kMaxRead, got, nullptr, 100), CSerial::kOk);
  EXPECT_EQ(got, 0u);  // purged
}

INSTANTIATE_TEST_SUITE_P(Transports, CCommPortReadTest,
                         ::testing::Values(PeerKind::kPty, PeerKind::kTcp),
                         [](const auto& info) { return peerKindName(info.param); });

// --- LAN search ---------------------------------------------------------------

const UdpResponder::Mac kMacA{0x00, 0x20, 0x4a, 0xbc, 0x0d, 0xef};
const UdpResponder::Mac kMacB{0xa0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5};

/// Short windows (about 220 ms) keep the suite quick; ample for loopback.
SearchTarget loopbackTarget(const UdpResponder& relay, unsigned windowPolls = 10) {
  SearchTarget target;
  target.broadcast = relay.address();
  target.port = relay.port();
  // Port 0 lets the system choose a free local port, so the search does not compete for a fixed
  // one.
  target.localPort = 0;
  target.windowPolls = windowPolls;
  return target;
}

/// A relay that answers every request at once.
DatagramHandler answerWith(const UdpResponder::Mac& mac) {
  return [mac](std::string_view) { return TimedReplies{{UdpResponder::answer(0xF7, mac)}}; };
}

/// A list as the port dialog passes it: its first entry names the local adapter.
std::vector<FoundDevice> adapterList(const std::string& localIp) {
  return {FoundDevice{"stale", localIp, "label", {}}, FoundDevice{"stale2", "", "", {}}};
}

TEST(CCommPortSearchTest, testFindsResponderWithMacAndAddress) {
  UdpResponder relay(answerWith(kMacA), "127.0.0.2");
  CCommPort port;
  std::vector<FoundDevice> found = adapterList("127.0.0.1");
  EXPECT_EQ(port.DeviceSearch(found, loopbackTarget(relay)), SearchStatus::kCompleted);

  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].strMac, "00-20-4a-bc-0d-ef");
  EXPECT_EQ(found[0].strIp, "127.0.0.2");
  EXPECT_EQ(found[0].strName, "");
  EXPECT_EQ(found[0].addr.sin_family, AF_INET);
  EXPECT_EQ(ntohs(found[0].addr.sin_port), relay.port());
  EXPECT_EQ(found[0].addr.sin_addr.s_addr, inet_addr("127.0.0.2"));
  // The explicit length 4 is needed: built from a plain C string, the text would end at its first
  // zero byte.
  EXPECT_EQ(relay.received(), std::vector<std::string>{std::string("\0\0\0\xf6", 4)});
}

TEST(CCommPortSearchTest, testIgnoresDatagramsThatAreNotAnswers) {
  // Cut to 29 bytes. The valid answer sent 50 ms later proves that the rejected datagrams do not
  // end the search.
  std::string truncated = UdpResponder::answer(0xF7, kMacB).substr(0, 29);
  UdpResponder relay([&](std::string_view) {
    return TimedReplies{
        {UdpResponder::answer(0xF6, kMacB)},  // our own request, heard back
        {UdpResponder::answer(0xF8, kMacB)},
        {UdpResponder::answer(0x00, kMacB)},
        {truncated},  // too short to hold a MAC
        {UdpResponder::answer(0xF7, kMacA), 50ms},
    };
  });
  CCommPort port;
  std::vector<FoundDevice> found;
  EXPECT_EQ(port.DeviceSearch(found, loopbackTarget(relay)), SearchStatus::kCompleted);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].strMac, "00-20-4a-bc-0d-ef");
}

TEST(CCommPortSearchTest, testReturnsTwoRelaysInArrivalOrderAfterAFullWindow) {
  UdpResponder relay([](std::string_view) {
    return TimedReplies{{UdpResponder::answer(0xF7, kMacB)},
                        {UdpResponder::answer(0xF7, kMacA), 300ms}};
  });
  CCommPort port;
  std::vector<FoundDevice> found;
  const auto start = Clock::now();
  EXPECT_EQ(port.DeviceSearch(found, loopbackTarget(relay, SearchTarget{}.windowPolls)),
            SearchStatus::kCompleted);
  const auto elapsed = Clock::now() - start;

  // MAC B is answered first although it sorts after MAC A, so this order can only be that of
  // arrival.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].strMac, "a0-b1-c2-d3-e4-f5");
  EXPECT_EQ(found[1].strMac, "00-20-4a-bc-0d-ef");
  EXPECT_GE(elapsed, 300ms + 1000ms);  // a whole quiet window after the last answer
  EXPECT_LT(elapsed, 3000ms);
}

TEST(CCommPortSearchTest, testStopsAtMaxDevices) {
  UdpResponder relay([](std::string_view) {
    return TimedReplies{{UdpResponder::answer(0xF7, kMacA)},
                        {UdpResponder::answer(0xF7, kMacA)},
                        {UdpResponder::answer(0xF7, kMacB)}};
  });
  SearchTarget target = loopbackTarget(relay);
  target.maxDevices = 2;
  CCommPort port;
  std::vector<FoundDevice> found;
  EXPECT_EQ(port.DeviceSearch(found, target), SearchStatus::kCompleted);
  ASSERT_EQ(found.size(), 2u);  // answers are not de-duplicated
  EXPECT_EQ(found[1].strMac, found[0].strMac);
}

TEST(CCommPortSearchTest, testSetupFailuresEndWithEmptyList) {
  UdpResponder relay(answerWith(kMacA));
  CCommPort port;
  struct Case {
    const char* localIp;
    const char* target;
    SearchStatus expected;
  };
  // clang-format off
  const Case cases[] = {
    {"not-an-ip",    "127.0.0.1", SearchStatus::kBindFailed},
    {"192.0.2.1",    "127.0.0.1", SearchStatus::kBindFailed},  // not an address of this host
    {"127.0.0.1",    "127.0.0",   SearchStatus::kSendFailed},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Each case gets a fresh list with two stale entries, so an empty list afterwards proves that
    // a failed search clears it as well.
    std::vector<FoundDevice> found = adapterList(c.localIp);
    SearchTarget target = loopbackTarget(relay);
    // In the last case the adapter address is valid, so binding succeeds and the incomplete target
    // 127.0.0 fails at sending.
    target.broadcast = c.target;
    EXPECT_EQ(port.DeviceSearch(found, target), c.expected) << c.localIp << " " << c.target;
    EXPECT_TRUE(found.empty());
  }
  EXPECT_TRUE(relay.received().empty());
}

}  // namespace
}  // namespace qm::tests
