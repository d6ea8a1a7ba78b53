// The FBD upload and monitor at capacity: 250 function blocks in 25 chains of
// ten gates (inputs I01..I0C, each chain ending at a marker), plus the
// coil tables, as the download writes them into a simulated relay's image.
// Figures: the frames and bytes of a whole upload and the time they take on
// a 19,200-baud line (10 bits a byte) against the PC's own time for the run
// (replies answered in-process); the rebuild of the uploaded diagram; one
// monitor cycle's frames and line time, and the apply of its snapshot.
#include <core/device/CDeviceProtocol.h>
#include <core/device/CommandTable.h>
#include <core/device/ImageLink.h>
#include <core/device/TransferProgress.h>
#include <core/fbd/FbdDownload.h>
#include <core/fbd/FbdFrameControllerHost.h>
#include <core/fbd/FbdMonitorCycle.h>
#include <core/fbd/FbdMonitorSwitch.h>
#include <core/fbd/FbdUpload.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/SystemClock.h>
#include <core/platform/TimerHost.h>
#include <support/FbdTestDiagram.h>
#include <support/SimulatedFbdImage.h>

#include <support/TestPaths.h>
#include "Numbered.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace qm {
namespace {

// Together these give 1,920 bytes a second, about 0.52 ms a byte.
constexpr double kBitsPerByte = 10.0;
constexpr double kBaud = 19200.0;


// Wires gates B001 to B250 with input 1 on the block before and input 2 on one of the twelve
// inputs. The number pools are reset before the blocks go in and rebuilt after the last wire.
std::unique_ptr<CFBDProgram> Capacity() {
  auto p = std::make_unique<CFBDProgram>(qm::tests::ShippedCatalogueDir());
  p->m_nProgramKind = 1;
  p->LoadModelCatalogue();
  p->ResetNumberPools();
  const auto wire = [&](const std::string& from, const std::string& to, const char* input) {
    p->ConnectPins(tests::FbdPin(*p, from, "0", 1), tests::FbdPin(*p, to, input, 0), 1);
  };
  for (int i = 1; i <= 12; ++i) tests::AddFbdBlock(*p, 2, Numbered("I%.2X", i), {0, 0});
  for (int c = 0; c < 25; ++c) {
    std::string previous = Numbered("I%.2X", c % 12 + 1);
    for (int g = 0; g < 10; ++g) {
      const std::string name = Numbered("B%.3d", c * 10 + g + 1);
      tests::AddFbdBlock(*p, 24, name, {0, 0});
      wire(previous, name, "1");
      // The second inputs step through I01..I0C, shifted by one per chain: chain 3, gate 9 gives
      // 12 % 12 + 1, so I01. The first gate of a chain has the same input on both pins.
      wire(Numbered("I%.2X", (c + g) % 12 + 1), name, "2");
      previous = name;
    }
    const std::string marker = Numbered("M%.2X", c + 1);
    tests::AddFbdBlock(*p, 8, marker, {0, 0});
    wire(previous, marker, "1");
  }
  p->RebuildNumberPools();
  return p;
}

/// The relay in-process: the image's reads, fixed status and settings
/// replies, and every query of the monitor answered from its live state
/// through the image's relay handlers' layouts (zeros).
class ImageReplies final : public ImageLink {
public:
  explicit ImageReplies(tests::SimulatedFbdImage& image) : m_image(image) {}
  int Exchange(std::span<const std::uint8_t> request, int index, std::span<std::uint8_t> reply) override {
    // Takes off five bytes in front and three behind, so a request must hold at least eight; the
    // rest is the command text.
    const std::string command(request.begin() + 5, request.end() - 3);
    std::string body;
    if (command.starts_with("MR")) body = "MR131B40";
    else if (command.starts_with("SR") && command.size() == 2) body = "SR010000";
    else if (command == "SRM" || command == "SRN" || command == "SRR" || command == "XR" || command.starts_with("CR") ||
             command.starts_with("BR") || command.starts_with("HRA") || command.starts_with("HRP") ||
             command.starts_with("HRN") || command.starts_with("HRM") || command.starts_with("HRC")) {
      // Echoes at most the first five characters of the command; the resize below fills the rest
      // with '0'.
      body = command.substr(0, command.size() > 5 ? 5 : command.size());
    } else {
      const tests::RelayAnswer a = m_image.Answer(command);
      // Returns before the counters move, so a failed query adds neither a frame nor bytes.
      if (a.kind != tests::RelayAnswer::Kind::kData) return CDeviceProtocol::kResultFailed;
      body = a.body;
    }
    // A reply is replyLength(index) bytes long, or 16 where that is not positive. Eight bytes are
    // framing, so 16 leaves a body of eight characters; a longer body is cut, a shorter one filled
    // with '0'.
    const std::size_t n = static_cast<std::size_t>(replyLength(index) > 0 ? replyLength(index) : 16);
    body.resize(n > 8 ? n - 8 : 0, '0');
    std::fill(reply.begin(), reply.end(), 0);
    // Five bytes before the body and three after it are the eight taken off above. The two
    // characters before the closing 0x03 are a fixed 00, not computed from the body.
    const std::string frame = std::string("\x02#011") + body + "00\x03";
    std::copy_n(frame.begin(), std::min(frame.size(), reply.size()), reply.begin());
    ++frames;
    bytes += static_cast<long long>(request.size() + n);
    return CDeviceProtocol::kResultGood;
  }
  int frames = 0;
  long long bytes = 0;

private:
  tests::SimulatedFbdImage& m_image;
};

// Feeds the command text of each planned download frame to the image, which the uploads then read
// back. relay must stay declared before image, because image is constructed from it and members
// initialise in declaration order.
struct Fixture {
  Fixture() : program(Capacity()), relay(tests::PeerKind::kTcp), image(relay) {
    for (const FbdFrame& f : FbdDownload::Plan(*program, TableContext{}, RecordContext{}, 0).frames) {
      image.Answer(std::string(f.bytes.begin() + 5, f.bytes.end() - 3));
    }
  }
  // A program without the diagram, set up as in Capacity, for an upload to fill.
  std::unique_ptr<CFBDProgram> Scratch() const {
    auto s = std::make_unique<CFBDProgram>(qm::tests::ShippedCatalogueDir());
    s->m_nProgramKind = 1;
    s->LoadModelCatalogue();
    s->ResetNumberPools();
    return s;
  }
  std::unique_ptr<CFBDProgram> program;
  tests::SimulatedRelay relay;
  tests::SimulatedFbdImage image;
};

// Built on the first call and kept until exit, so the download is planned once and the four
// benchmarks share one program and image.
Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_FbdUploadRun(benchmark::State& state) {
  Fixture& f = Shared();
  NoTransferProgress progress;
  const std::atomic<bool> cancel{false};
  int frames = 0;
  long long bytes = 0;
  for (auto _ : state) {
    // Each iteration needs a fresh target and zeroed counters; the pause keeps their construction
    // out of the measured time.
    state.PauseTiming();
    auto scratch = f.Scratch();
    FbdUploadRebuild rebuild(*scratch);
    ImageReplies link(f.image);
    state.ResumeTiming();
    const FbdUploadOutcome out = FbdUpload::Run(*scratch, rebuild, FbdUploadContext{}, link, progress, cancel);
    benchmark::DoNotOptimize(out);
    if (!out.Ok()) state.SkipWithError(FbdUpload::Describe(out).c_str());
    frames = link.frames;
    bytes = link.bytes;
  }
  // For example, 9,600 bytes are 96,000 bits and take 5 s on the line.
  const double lineSeconds = static_cast<double>(bytes) * kBitsPerByte / kBaud;
  state.counters["frames"] = frames;
  state.counters["bytes"] = static_cast<double>(bytes);
  // The run's own time per iteration set against this gives the PC's overhead.
  state.counters["line_s_19200"] = lineSeconds;
}
BENCHMARK(BM_FbdUploadRun)->Unit(benchmark::kMillisecond);

void BM_FbdUploadRebuild(benchmark::State& state) {
  Fixture& f = Shared();
  NoTransferProgress progress;
  const std::atomic<bool> cancel{false};
  for (auto _ : state) {
    state.PauseTiming();
    auto scratch = f.Scratch();
    FbdUploadRebuild rebuild(*scratch);
    ImageReplies link(f.image);
    (void)FbdUpload::Run(*scratch, rebuild, FbdUploadContext{}, link, progress, cancel);
    // Finish works on what Run gathered in rebuild, so the transfer must come first, and only the
    // rebuild is timed.
    state.ResumeTiming();
    FbdUpload::Finish(rebuild);
    benchmark::DoNotOptimize(scratch->m_Wires.m_nCount);
  }
}
BENCHMARK(BM_FbdUploadRebuild)->Unit(benchmark::kMillisecond);

// Ignores every request and never ticks, so no timer drives the monitor while Apply is measured.
class NoTimers final : public TimerHost {
public:
  void SetTickHandler(TickHandler) override {}
  void StartTimer(int, int) override {}
  void StopTimer(int) override {}
  bool IsTimerRunning(int) const override { return false; }
  int TimerPeriod(int) const override { return 0; }
};

void BM_FbdMonitorCycle(benchmark::State& state) {
  Fixture& f = Shared();
  ImageReplies link(f.image);
  FbdMonitorCycle cycle(link);
  cycle.PrepareCycle(*f.program);
  for (auto _ : state) {
    // Zeroed each time so that the figures after the loop describe one cycle, not the sum of all
    // iterations.
    link.frames = 0;
    link.bytes = 0;
    benchmark::DoNotOptimize(cycle.PollMonitor());
  }
  state.counters["frames"] = link.frames;
  state.counters["line_ms_19200"] = static_cast<double>(link.bytes) * kBitsPerByte / kBaud * 1000.0;
}
BENCHMARK(BM_FbdMonitorCycle)->Unit(benchmark::kMicrosecond);

void BM_FbdMonitorApply(benchmark::State& state) {
  Fixture& f = Shared();
  ImageReplies link(f.image);
  FbdMonitorCycle cycle(link);
  cycle.PrepareCycle(*f.program);
  // One untimed poll provides the snapshot; each iteration applies the same values again.
  cycle.PollMonitor();
  const auto values = cycle.Latest();
  NoTimers timers;
  FbdFrameControllerHost host;
  SystemClock clock;
  CDeviceProtocol protocol;
  FbdMonitorSwitch monitor([&] { return f.program.get(); }, protocol, timers, host, clock);
  for (auto _ : state) monitor.Apply(*f.program, *values);
}
BENCHMARK(BM_FbdMonitorApply)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
