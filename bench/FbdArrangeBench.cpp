// The FBD model's whole-program operations at capacity: 500 function blocks in
// 50 chains (an input, ten gates, an output), about 2,200 pins and 550 wires.
// The automatic arrangement of that program (it needs more than eight pages, so
// the layout is made and refused) and of the largest one that fits (44 chains
// of eight), the panel's source-block pass and its block lists.
#include <core/model/CFBDProgram.h>
#include <support/FbdTestDiagram.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace qm {
namespace {

std::string Numbered(const char* format, int n) {
  char text[16];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

/// chains of an input, `gates` gates and an output; blocks start scattered.
std::unique_ptr<CFBDProgram> ChainProgram(int chains, int gates) {
  auto program = std::make_unique<CFBDProgram>(QM_SOURCE_DIR "/data/catalogue");
  int block = 0;
  const auto add = [&](int type, const std::string& name) {
    tests::AddFbdBlock(*program, type, name, {(block * 97) % 8000, (block * 61) % 5000});
    ++block;
  };
  const auto wire = [&](const std::string& from, const std::string& to) {
    program->ConnectPins(tests::FbdPin(*program, from, "0", 1), tests::FbdPin(*program, to, "1", 0), 1);
  };
  for (int c = 0; c < chains; ++c) {
    std::string previous = Numbered("I%.2X", c);
    add(2, previous);
    for (int g = 0; g < gates; ++g) {
      const std::string name = Numbered("B%.3d", c * gates + g + 1);
      add(24, name);
      wire(previous, name);
      previous = name;
    }
    const std::string output = Numbered("Q%.2X", c);
    add(5, output);
    wire(previous, output);
  }
  return program;
}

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
