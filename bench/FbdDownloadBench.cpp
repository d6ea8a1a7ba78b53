// A full FBD download against the simulated relay answering at once, over a
// pseudo-terminal and over loopback TCP: 260 records of the longest kind (AR)
// and full network tables, then the device tables and "PA". The counters give
// its frames and bytes, the line time at 19,200 baud (ten bits a byte) and the
// measured time as a share of that line time.

#include <core/device/CDeviceProtocol.h>
#include <core/device/ImageLink.h>
#include <core/device/TransferProgress.h>
#include <core/fbd/FbdDownload.h>
#include <core/model/CAR.h>
#include <core/model/CFBDProgram.h>

#include <support/FbdTestDiagram.h>
#include <support/SimulatedFbdImage.h>
#include <support/SimulatedRelay.h>

#include <support/TestPaths.h>
#include "Numbered.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace {

using namespace qm;

constexpr int kRecords = 260;
constexpr double kBaud = 19200.0;
constexpr double kBitsPerByte = 10.0;  // start, eight data bits, stop

std::unique_ptr<CFBDProgram> MakeProgram() {
  auto p = std::make_unique<CFBDProgram>(qm::tests::ShippedCatalogueDir());
  for (int place = 1; place <= kRecords; ++place) {
    static_cast<CAR&>(tests::AddFbdBlock(*p, 54, Numbered("B%03d", place), {0, 0})).m_nNumber = place % 64 + 1;
  }
  for (auto& e : p->m_aNetIoNI) e.m_abIp = {127, 0, 0, 1};
  for (auto& e : p->m_aNetIoNQ) e.m_abIp = {127, 0, 0, 2};
  for (auto& e : p->m_aNetIoAI) e.m_abIp = {127, 0, 0, 3};
  for (auto& e : p->m_aNetIoAQ) e.m_abIp = {127, 0, 0, 4};
  p->m_nProgramKind = 1;
  return p;
}

void BM_FbdFullDownload(benchmark::State& state) {
  const auto kind = state.range(0) == 0 ? tests::PeerKind::kPty : tests::PeerKind::kTcp;
  const auto program = MakeProgram();
  tests::SimulatedRelay relay(kind);
  tests::SimulatedFbdImage image(relay);
  if (relay.Open(program->m_port) != 0) {
    state.SkipWithError("the simulated relay did not open");
    return;
  }
  program->m_port.setReplyTimeout(2000);
  program->m_bLinked = 1;
  const FbdDownloadPlan plan = FbdDownload::Plan(*program, TableContext{}, RecordContext{}, 0);
  CDeviceProtocol protocol;
  ProtocolImageLink link(protocol, *program);
  NoTransferProgress progress;
  const std::atomic<bool> cancel{false};
  FbdDownloadOutcome outcome;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    outcome = FbdDownload::Run(plan, link, progress, cancel);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!outcome.result.Ok()) {
      state.SkipWithError("the download did not complete");
      break;
    }
  }
  g_pLinkProgram = nullptr;
  const TransferResult& r = outcome.result;
  const double line = static_cast<double>(r.bytesSent + r.bytesReceived) * kBitsPerByte / kBaud;
  const double measured = seconds / static_cast<double>(state.iterations());
  state.counters["records"] = plan.records;
  state.counters["frames"] = r.frames;
  state.counters["bytes_sent"] = static_cast<double>(r.bytesSent);
  state.counters["bytes_received"] = static_cast<double>(r.bytesReceived);
  state.counters["line_s_19200"] = line;
  state.counters["measured_s"] = measured;
  state.counters["overhead_pct"] = 100.0 * measured / line;
}
BENCHMARK(BM_FbdFullDownload)->Arg(0)->Arg(1)->ArgName("tcp")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
