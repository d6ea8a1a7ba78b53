// Printing an FBD program of 500 blocks (480 gates in chains, inputs and
// outputs, every tenth gate labelled) on a 2 x 2 page grid: the job (plan,
// the diagram's copy, routing, junction dots, HMI/Text screens) and every
// page into a recording context, as one print of the program does.

#include <support/RecordingDrawContext.h>
#include <core/print/FbdPrintJob.h>
#include <support/ManualClock.h>
#include <support/PrintFbdProgram.h>

#include <benchmark/benchmark.h>
#include <support/TestPaths.h>

namespace {

using namespace qm;

void BM_FbdPrintJobAndEveryPage(benchmark::State& state) {
  auto program = tests::MakeLargePrintFbdProgram(qm::tests::ShippedCatalogueDir(), 480);
  tests::ManualClock clock;
  FbdPrintJob job;
  std::size_t drawn = 0;
  for (auto _ : state) {
    const int pages = job.Prepare(*program, clock);
    drawn = 0;
    for (int page = 1; page <= pages; ++page) {
      RecordingDrawContext dc;
      PrintPageInfo info;
      info.page = page;
      info.drawing = Rect(0, 0, 7016, 4960);  // A4 landscape at 600 dpi
      job.PaintPage(dc, *program, info);
      drawn += dc.entries().size();
    }
    benchmark::DoNotOptimize(drawn);
  }
  state.counters["blocks"] = static_cast<double>(program->m_Blocks.GetCount());
  state.counters["pages"] = job.PageCount();
  state.counters["drawCalls"] = static_cast<double>(drawn);
}
BENCHMARK(BM_FbdPrintJobAndEveryPage)->Unit(benchmark::kMillisecond);

}  // namespace
