#include <core/device/CDeviceProtocol.h>
#include <core/device/LadderTransferRun.h>
#include <core/device/TransferProgress.h>
#include <core/fbd/FbdDownload.h>
#include <core/model/CAQ.h>
#include <core/model/CAR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CTimer.h>
#include <support/FbdTestDiagram.h>
#include <support/SimulatedFbdImage.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace qm::tests {
namespace {

using namespace std::chrono_literals;

constexpr unsigned kReplyTimeoutMs = 2000;

class RecordingProgress final : public TransferProgress {
public:
  void OnFrame(const ProgressMark& mark) override { marks.push_back(mark); }
  std::vector<ProgressMark> marks;
};

std::string FbdDownloadCommand(const std::vector<std::uint8_t>& b) { return std::string(b.begin() + 5, b.end() - 3); }

std::vector<std::uint8_t> ReplyOf(const RelayAnswer& a) {
  const std::string frame = SimulatedRelay::ReplyFrame(1, a.body);
  return std::vector<std::uint8_t>(frame.begin(), frame.end());
}

/// An FBD program on a simulated relay over one transport, written by the
/// download as a job on the transfer worker while this thread drains progress.
class FbdDownloadTest : public ::testing::TestWithParam<PeerKind> {
protected:
  FbdDownloadTest() : program(ShippedCatalogueDir()), relay(GetParam()), image(relay) {
    EXPECT_EQ(relay.Open(program.m_port), 0);
    program.m_port.setReplyTimeout(kReplyTimeoutMs);
    program.m_bLinked = 1;
    program.m_nProgramKind = 1;
  }
  ~FbdDownloadTest() override { g_pLinkProgram = nullptr; }

  void AddSample() {
    AddFbdBlock(program, 24, "B001", {0, 0});
    auto& timer = static_cast<CTimer&>(AddFbdBlock(program, 20, "B002", {0, 0}));
    timer.m_fPreset = 1.5f;
    AddFbdBlock(program, 18, "B003", {0, 0});  // an edge detector: no record
    AddFbdBlock(program, 2, "I01", {0, 0});
    AddFbdBlock(program, 5, "Q01", {0, 0});
    static_cast<CAQ&>(AddFbdBlock(program, 38, "AQ01", {0, 0})).m_nPreset = 77;
    const int from = FbdPin(program, "B001", "0", 1).m_nId;
    CPinRecord& to = FbdPin(program, "Q01", "1", 0);
    to.m_strSource = "B001";
    to.m_nSourceId = from;
  }

  FbdDownloadPlan Plan() { return FbdDownload::Plan(program, TableContext{}, RecordContext{}, 0); }

  FbdDownloadOutcome Run(const FbdDownloadPlan& plan) {
    FbdDownloadOutcome outcome;
    LadderTransferRun run(protocol, program);
    EXPECT_TRUE(run.Start([&](ImageLink& link, TransferProgress& progress, const std::atomic<bool>& cancel) {
      outcome = FbdDownload::Run(plan, link, progress, cancel);
    }));
    // The window's thread stays free: it only passes the marks on.
    while (!run.Drain(window)) std::this_thread::sleep_for(1ms);
    return outcome;
  }

  CFBDProgram program;
  SimulatedRelay relay;
  SimulatedFbdImage image;
  CDeviceProtocol protocol;
  RecordingProgress window;
};

TEST_P(FbdDownloadTest, testWritesRecordsTablesAndPassword) {
  AddSample();
  EXPECT_EQ(FbdDownload::EdgeDetectors(program), std::vector<std::string>{"B003"});
  const FbdDownloadPlan plan = Plan();
  ASSERT_FALSE(plan.refusal);
  EXPECT_EQ(plan.records, 2);
  const FbdDownloadOutcome out = Run(plan);
  ASSERT_TRUE(out.result.Ok()) << FbdDownload::Describe(out);
  EXPECT_EQ(FbdDownload::Describe(out), "Write complete.");
  EXPECT_EQ(out.result.frames, static_cast<int>(plan.frames.size()));
  EXPECT_EQ(image.Stored("B001"), FbdDownloadCommand(plan.frames[0].bytes));
  EXPECT_EQ(image.Stored("B002"), FbdDownloadCommand(plan.frames[1].bytes));
  EXPECT_FALSE(image.Stored("B003"));
  EXPECT_EQ(image.Stored("Q01"), "OWQ01B001");
  EXPECT_EQ(relay.CountOf("PA"), 1);
  EXPECT_EQ(relay.CountOf("UW"), 60);
  // The records read back from the relay's image decode to the same records.
  const auto map = FbdBlockRecord::DecodeBlockMap(ReplyOf(image.Answer("DRB999")));
  ASSERT_TRUE(map);
  EXPECT_EQ(map->count(), 2u);
  EXPECT_TRUE(map->test(1) && map->test(2));
  for (int place : {1, 2}) {
    const DecodedRecord back = FbdBlockRecord::Decode(ReplyOf(image.Answer(FbdDownloadCommand(FbdBlockRecord::ReadRequest(1, place)))), {});
    ASSERT_TRUE(back.block) << back.error;
    EXPECT_EQ(FbdDownloadCommand(FbdBlockRecord::Build(program, *back.block, {}).bytes).substr(2),
              FbdDownloadCommand(plan.frames[static_cast<std::size_t>(place - 1)].bytes).substr(2));
  }
  const DecodedRecord empty = FbdBlockRecord::Decode(ReplyOf(image.Answer("DRB003")), {});
  EXPECT_FALSE(empty.block);
  EXPECT_TRUE(empty.error.empty());
  ASSERT_FALSE(window.marks.empty());
  EXPECT_EQ(window.marks.front().textId, FbdDownload::kTextBlocks);
  EXPECT_EQ(window.marks.front().range, 2);
}

TEST_P(FbdDownloadTest, testAProgramWithoutBlocksStillSendsItsTables) {
  const FbdDownloadPlan plan = Plan();
  EXPECT_EQ(plan.records, 0);
  const FbdDownloadOutcome out = Run(plan);
  EXPECT_TRUE(out.result.Ok());
  EXPECT_EQ(relay.CountOf("EW"), 1);
  EXPECT_EQ(relay.CountOf("AW"), 8);
}

TEST_P(FbdDownloadTest, testARefusedValueSendsNothing) {
  AddSample();
  static_cast<CTimer*>(program.BlockNamed("B002"))->m_fPreset = 1000.0f;  // 100000 hundredths
  const FbdDownloadPlan plan = Plan();
  ASSERT_TRUE(plan.refusal);
  const FbdDownloadOutcome out = Run(plan);
  EXPECT_EQ(out.result.status, TransferStatus::kRefused);
  EXPECT_EQ(relay.FrameCount(), 0);
  EXPECT_NE(FbdDownload::Describe(out).find("B002"), std::string::npos);
  EXPECT_NE(FbdDownload::Describe(out).find("preset"), std::string::npos);
}

/// A failure at every tenth frame stops there with a message naming where,
/// leaves no job running and the PC program as it was; "IW" and "AW" frames
/// only make the closing message name them.
TEST_P(FbdDownloadTest, testFailureAtEveryTenthFrame) {
  AddSample();
  const FbdDownloadPlan plan = Plan();
  const std::vector<std::string> before = [&] {
    std::vector<std::string> commands;
    for (const FbdFrame& f : Plan().frames) commands.push_back(FbdDownloadCommand(f.bytes));
    return commands;
  }();
  for (std::size_t n = 0; n < plan.frames.size(); n += 10) {
    SCOPED_TRACE("failure at frame " + std::to_string(n));
    const FbdFrame& target = plan.frames[n];
    ASSERT_EQ(relay.Open(program.m_port), 0);  // a failed exchange may have closed the port
    program.m_bLinked = 1;
    // Frame n and the transaction's two repeats get an error.
    relay.Inject(FaultPlan{RelayFault::kErrorDigit, "", static_cast<int>(n), 3, '4'});
    const int sentBefore = relay.FrameCount();
    const FbdDownloadOutcome out = Run(plan);
    const std::string message = FbdDownload::Describe(out);
    EXPECT_NE(message.find(ImageGroupName(target.group)), std::string::npos) << message;
    if (target.optional || target.groupOnly) {
      EXPECT_NE(message.find("No good reply"), std::string::npos) << message;
      continue;
    }
    EXPECT_FALSE(out.result.Ok());
    EXPECT_EQ(out.result.frames, static_cast<int>(n) + 1);
    EXPECT_EQ(relay.FrameCount() - sentBefore, static_cast<int>(n) + 3);
    EXPECT_NE(message.find("partial program"), std::string::npos) << message;
    if (!target.name.empty()) {
      EXPECT_NE(message.find(target.name), std::string::npos) << message;
    }
  }
  std::vector<std::string> after;
  for (const FbdFrame& f : Plan().frames) after.push_back(FbdDownloadCommand(f.bytes));
  EXPECT_EQ(after, before);
}

TEST_P(FbdDownloadTest, testAnalogFailureSkipsTheRestOfItsGroupOnly) {
  // The third channel and the transaction's two repeats get an error.
  relay.Inject(FaultPlan{RelayFault::kErrorDigit, "AW", 2, 3, '4'});
  const FbdDownloadOutcome out = Run(Plan());
  EXPECT_EQ(relay.CountOf("AW"), 5);
  ASSERT_EQ(out.unconfirmed.size(), 1u);
  EXPECT_NE(FbdDownload::Describe(out).find("No good reply for: analog input settings A3."), std::string::npos)
      << FbdDownload::Describe(out);
}

/// The figures of a full download: 260 records of the longest kind and full
/// tables; the line time at 19,200 baud against the measured time with the
/// relay answering at once. The bound only catches waits for replies (one
/// timeout is a tenth of the line time); the benchmark gives the figure, since
/// a loaded test machine stretches it far beyond an idle one's 0.3 %.
TEST_P(FbdDownloadTest, testFullDownloadFigures) {
  for (int place = 1; place <= 260; ++place) {
    char name[16];
    std::snprintf(name, sizeof name, "B%03d", place);
    auto& ar = static_cast<CAR&>(AddFbdBlock(program, 54, name, {0, 0}));
    ar.m_nNumber = place % 64 + 1;
  }
  for (auto& e : program.m_aNetIoNI) e.m_abIp = {127, 0, 0, 1};
  for (auto& e : program.m_aNetIoNQ) e.m_abIp = {127, 0, 0, 2};
  for (auto& e : program.m_aNetIoAI) e.m_abIp = {127, 0, 0, 3};
  for (auto& e : program.m_aNetIoAQ) e.m_abIp = {127, 0, 0, 4};
  const FbdDownloadPlan plan = Plan();
  ASSERT_FALSE(plan.refusal);
  const auto start = std::chrono::steady_clock::now();
  const FbdDownloadOutcome out = Run(plan);
  const double measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(out.result.Ok()) << FbdDownload::Describe(out);
  const long long bytes = out.result.bytesSent + out.result.bytesReceived;
  const double line = static_cast<double>(bytes) * 10.0 / 19200.0;  // start, eight data bits, stop
  std::printf("full download over %s: %d frames, %lld bytes sent, %lld received, %.2f s at 19,200 baud, "
              "measured %.3f s (%.1f %%)\n",
              GetParam() == PeerKind::kPty ? "pty" : "tcp", out.result.frames, out.result.bytesSent,
              out.result.bytesReceived, line, measured, 100.0 * measured / line);
  EXPECT_EQ(plan.records, 260);
  EXPECT_LT(measured, 0.5 * line);
}

INSTANTIATE_TEST_SUITE_P(Transports, FbdDownloadTest, ::testing::Values(PeerKind::kPty, PeerKind::kTcp),
                         [](const auto& info) { return info.param == PeerKind::kPty ? "Pty" : "Tcp"; });

}  // namespace
}  // namespace qm::tests
