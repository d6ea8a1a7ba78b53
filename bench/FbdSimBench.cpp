// One scan tick of the FBD simulator over 500 function blocks of every kind
// with their operand blocks: chains of ten function blocks, each chain fed by
// an input I and ending in a marker M. The frame scans every 400 ms.

#include <core/fbd/FbdSimHost.h>
#include <core/fbd/FbdSimulator.h>
#include <core/model/CFBDProgram.h>

#include <support/FbdTestDiagram.h>
#include <support/ManualClock.h>
#include <support/QuietSimHosts.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <support/TestPaths.h>

namespace {

using namespace qm;

// 500 blocks in chains of 10 make 50 chains; the count must divide evenly, as the loop below adds
// whole chains only.
constexpr int kFunctionBlocks = 500;
constexpr int kChain = 10;
// Block n takes entry n % 25, so 500 blocks use each of the 25 types 20 times: B001 gets type 25,
// B025 type 24.
constexpr int kKinds[] = {24, 25, 26, 27, 28, 29, 30, 31, 16, 17, 18, 19, 20, 21, 22,
                          23, 58, 50, 51, 53, 66, 39, 59, 52, 54};

std::string Name(const char* format, int n) {
  char text[16];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

// Both blocks must be added before this call, since their pins are found by block name. Output 0
// goes to input 1; no other input is wired.
void Wire(CFBDProgram& p, const std::string& from, const std::string& to) {
  p.ConnectPins(tests::FbdPin(p, from, "0", 1), tests::FbdPin(p, to, "1", 0), 1);
}

std::unique_ptr<CFBDProgram> MakeProgram() {
  auto p = std::make_unique<CFBDProgram>(qm::tests::ShippedCatalogueDir());
  for (int chain = 0; chain < kFunctionBlocks / kChain; ++chain) {
    const std::string input = Name("I%.2X", chain % 12 + 1);
    // Twelve inputs serve the 50 chains: chains 0 and 12 share I01, and the lookup keeps it from
    // being added twice.
    if (p->BlockNamed(input) == nullptr) tests::AddFbdBlock(*p, 2, input, {0, chain * 100});
    std::string previous = input;
    for (int k = 0; k < kChain; ++k) {
      const int n = chain * kChain + k + 1;
      const std::string name = Name("B%.3d", n);
      tests::AddFbdBlock(*p, kKinds[n % std::size(kKinds)], name, {100 + k * 100, chain * 100});
      Wire(*p, previous, name);
      previous = name;
    }
    const std::string marker = Name("M%.2X", chain + 1);
    tests::AddFbdBlock(*p, 8, marker, {1200, chain * 100});
    Wire(*p, previous, marker);
  }
  return p;
}

void BM_FbdScanTick(benchmark::State& state) {
  auto program = MakeProgram();
  tests::QuietFbdSimHost host;
  tests::ManualClock clock;
  FbdSimulator sim(*program, host, clock);
  sim.Start();
  int tick = 0;
  for (auto _ : state) {
    for (auto& item : program->m_Blocks.m_aItems) {
      // The inputs hold each level for three ticks: 0 on ticks 0 to 2, 1 on ticks 3 to 5.
      if (item->m_nType == 2) item->m_nState = (tick / 3) % 2;
    }
    sim.ScanTick();
    sim.TimerTick();
    // The clock is moved by hand, so 400 ms pass for the simulator without any waiting.
    clock.AdvanceMs(400);
    ++tick;
  }
  state.counters["blocks"] = static_cast<double>(program->m_Blocks.m_aItems.size());
}
BENCHMARK(BM_FbdScanTick)->Unit(benchmark::kMicrosecond);

}  // namespace
