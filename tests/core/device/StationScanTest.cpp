/*
 * Runs station scans against the fixture's relay over a pty and over TCP, and checks the station
 * found, the outcome and how many frames the relay saw. A test sets the relay's station and faults
 * first, then runs the scan directly or inside a DeviceJob, which carries its progress and its
 * cancellation. The frame counts show how often a station was asked, which the result alone would
 * not. A last test checks the bytes of a query without a relay.
 */
#include "RelayFixture.h"

#include <core/device/DeviceJob.h>
#include <core/device/StationScan.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace qm::tests {
namespace {

using namespace std::chrono_literals;

/// Short waits: a silent station costs 30 ms.
constexpr ScanTiming kFast{0, 0, 30};

class StationScanTest : public ::testing::TestWithParam<PeerKind>, public RelayFixture {
protected:
  // The relay answers as station 57 until a test moves it with Update.
  StationScanTest() : RelayFixture(GetParam(), 57) { program.m_bLinked = 0; }
};

TEST_P(StationScanTest, testFindsTheRelayAmongZeroTo99AsAJob) {
  StationScan scan(program, 99, 0, kFast);  // the smaller ID goes first
  DeviceJob job;
  ASSERT_TRUE(job.Start([&](DeviceJob& j) { return scan.Run(&j); }));
  job.Wait();
  EXPECT_EQ(job.Result(), 1);
  EXPECT_EQ(scan.m_nFoundStation, 57);
  EXPECT_EQ(scan.GetOutcome(), StationScan::Outcome::kFound);
  EXPECT_EQ(job.Position(), 57);
  EXPECT_EQ(job.Range(), 99);
  const std::vector<std::string> commands = relay.Commands();
  ASSERT_EQ(commands.size(), 58u);  // stations 0..57, one probe each
  EXPECT_EQ(commands.back(), "MR");
  EXPECT_EQ(program.m_port.replyTimeout(), kAnsweredReplyTimeoutMs);  // the port's own time-out is back
}

TEST_P(StationScanTest, testAnExhaustedRangeAsksStationOneAndReportsIt) {
  relay.Update([](RelayState& s) { s.station = 1; });
  // The range holds station 5 alone and the relay sits at 1. Station 5 stays silent and station 1
  // is asked afterwards, which makes the two frames counted below.
  StationScan scan(program, 5, 5, kFast);
  EXPECT_EQ(scan.Run(), 1);
  EXPECT_EQ(scan.m_nFoundStation, 1);
  EXPECT_EQ(relay.FrameCount(), 2);
  // The same scan object runs again; with the relay at 40 neither 5 nor 1 answers, so the result
  // is 0.
  relay.Update([](RelayState& s) { s.station = 40; });
  EXPECT_EQ(scan.Run(), 0);
  EXPECT_EQ(scan.GetOutcome(), StationScan::Outcome::kExhausted);
}

TEST_P(StationScanTest, testAnErrorReplyEndsTheScan) {
  relay.Update([](RelayState& s) { s.station = 12; });
  relay.Inject({RelayFault::kErrorDigit, "MR", 0, -1, '2'});
  StationScan scan(program, 10, 20, kFast);
  EXPECT_EQ(scan.Run(), 0);
  EXPECT_EQ(scan.GetOutcome(), StationScan::Outcome::kErrorReply);
  // A silent station is asked once, but an error reply is asked for again until three have come.
  // The scan then stops, and stations 13 to 20 get no frame.
  EXPECT_EQ(relay.CountOf("MR"), 2 + 3);  // stations 10 and 11, then three errors from 12
}

TEST_P(StationScanTest, testCancelStopsTheScanWithoutAResult) {
  relay.Update([](RelayState& s) { s.station = 99; });
  // At 30 ms for a silent station the 99 stations before the relay take about 3 s, so the scan is
  // still running when it is cancelled after 200 ms. At most 6 such waits fit into that time, well
  // below the bound of 20 frames.
  StationScan scan(program, 0, 99, {0, 50, 30});
  DeviceJob job;
  ASSERT_TRUE(job.Start([&](DeviceJob& j) { return scan.Run(&j); }));
  std::this_thread::sleep_for(200ms);
  job.Cancel();
  job.Wait();
  EXPECT_EQ(job.Result(), 0);
  EXPECT_EQ(scan.GetOutcome(), StationScan::Outcome::kCancelled);
  EXPECT_LT(relay.FrameCount(), 20);
}

TEST(StationScanQueryTest, testTheQueryOfAStation) {
  // Ten bytes hold the whole query: STX, the question mark, two station digits, the tag, two
  // command letters, two checksum digits and ETX.
  std::array<std::uint8_t, 10> frame{};
  StationScan::BuildStationQuery(12, frame.data());
  // STX ? 1 2 tag M R, the low byte of the sum of these seven bytes (0x174) and ETX.
  EXPECT_EQ(std::string(frame.begin(), frame.end()), std::string("\x02?121MR74\x03", 10));
}

// The TEST_P cases above run once for each peer kind; the query test is a plain TEST and runs
// once.
INSTANTIATE_TEST_SUITE_P(Transports, StationScanTest, ::testing::Values(PeerKind::kPty, PeerKind::kTcp), KindName);

}  // namespace
}  // namespace qm::tests
