// Preparing a ladder print job of a full program: 600 program lines with
// function coils on most of them, comment rows between them. The block
// texts, the plan (rows, pages, link flags) and the layout of every table
// page, as a print job makes them before its first page.

#include "LadderBenchProgram.h"

#include <core/print/LadderPrintJob.h>
#include <core/print/LadderTableLayout.h>

#include <benchmark/benchmark.h>

namespace {

using namespace qm;

void BM_PrintPlanListsAndTables(benchmark::State& state) {
  auto setup = bench::MakeLadderBenchSetup(false);
  CLADProgram& program = *setup->program;
  LadderPrintJob job;
  int tablePages = 0;
  for (auto _ : state) {
    job.Prepare(program, LadderHmiPrintRenderer());
    tablePages = job.Plan().tablePages;
    for (int a = 1; a <= tablePages; ++a) benchmark::DoNotOptimize(LadderTablePage::PrintTable(job.Texts(), a));
  }
  state.counters["pages"] = job.PageCount();
  state.counters["tablePages"] = tablePages;
  state.counters["lines"] = job.Texts().LineCount();
}
BENCHMARK(BM_PrintPlanListsAndTables)->Unit(benchmark::kMillisecond);

}  // namespace
