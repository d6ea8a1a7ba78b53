// The FBD model's whole-program operations at capacity: 500 function blocks in
// 50 chains (an input, ten gates, an output), about 2,200 pins and 550 wires.
// The automatic arrangement of that program (it needs more than eight pages, so
// the layout is made and refused) and of the largest one that fits (44 chains
// of eight), the panel's source-block pass and its block lists.
#include "FbdChainProgram.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace qm {
namespace {

CFBDProgram& Capacity() {
  static const std::unique_ptr<CFBDProgram> program = ChainProgram(50, 10);
  return *program;
}

void BM_AutoArrangeAtCapacity(benchmark::State& state) {
  CFBDProgram& program = Capacity();
  for (auto _ : state) benchmark::DoNotOptimize(program.AutoArrange());
  state.counters["blocks"] = program.m_Blocks.GetCount();
  state.counters["pins"] = program.m_Pins.m_nCount;
}
BENCHMARK(BM_AutoArrangeAtCapacity)->Unit(benchmark::kMillisecond);

void BM_AutoArrangeEightFullPages(benchmark::State& state) {
  static const std::unique_ptr<CFBDProgram> program = ChainProgram(44, 6);
  for (auto _ : state) benchmark::DoNotOptimize(program->AutoArrange());
  state.counters["blocks"] = program->m_Blocks.GetCount();
  state.counters["arranged"] = program->m_nErrorMessage == 0 ? 1 : 0;
}
BENCHMARK(BM_AutoArrangeEightFullPages)->Unit(benchmark::kMillisecond);

void BM_CreateMissingSourceBlocksAtCapacity(benchmark::State& state) {
  CFBDProgram& program = Capacity();
  for (auto _ : state) {
    program.CreateMissingSourceBlocks();
    benchmark::DoNotOptimize(program.m_Blocks.GetCount());
  }
  state.counters["blocks"] = program.m_Blocks.GetCount();
}
BENCHMARK(BM_CreateMissingSourceBlocksAtCapacity)->Unit(benchmark::kMillisecond);

void BM_BuildPanelBlockListsAtCapacity(benchmark::State& state) {
  CFBDProgram& program = Capacity();
  for (auto _ : state) {
    program.BuildPanelBlockLists();
    benchmark::DoNotOptimize(program.m_aPanelBlockNames.size());
  }
  state.counters["listed"] = static_cast<double>(program.m_aPanelBlockNames.size());
}
BENCHMARK(BM_BuildPanelBlockListsAtCapacity)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
