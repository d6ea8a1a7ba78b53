// FBD connectivity at capacity: about 3,000 pins and 2,250 wires on an 8 x 8 page
// diagram. Painting one page cell of wires, picking a pin and a wire under the
// pointer, the connection check (a loop walk over the whole diagram), connecting
// with routing, and disconnecting with its clean-up.
#include <core/fbd/FbdWirePainter.h>
#include <core/model/CFBDProgram.h>
#include <support/RecordingDrawContext.h>
#include <support/FbdTestDiagram.h>

#include <support/TestPaths.h>
#include "Numbered.h"

#include <benchmark/benchmark.h>


namespace qm {
namespace {

constexpr int kBlocks = 750;  // 4 pins each

std::string Name(int i) { return Numbered("B%03d", i + 1); }

/// Each gate's three inputs are fed by the three gates before it.
std::unique_ptr<CFBDProgram> CapacityProgram() {
  auto program = std::make_unique<CFBDProgram>(qm::tests::ShippedCatalogueDir());
  program->m_nPageRows = 8;
  program->m_nPageColumns = 8;
  for (int i = 0; i < kBlocks; ++i) {
    tests::AddFbdBlock(*program, 28, Name(i), {40 + (i / 25) * 280, 40 + (i % 25) * 200});
  }
  tests::AddFbdBlock(*program, 24, "B999", {8400, 5200});
  for (int i = 3; i < kBlocks; ++i) {
    for (int k = 1; k <= 3; ++k) {
      program->ConnectPins(tests::FbdPin(*program, Name(i - k), "0", 1),
                           tests::FbdPin(*program, Name(i), std::to_string(k), 0), 1);
    }
  }
  return program;
}

CFBDProgram& Program() {
  static const std::unique_ptr<CFBDProgram> program = CapacityProgram();
  return *program;
}

void BM_PaintOnePageCellOfWires(benchmark::State& state) {
  CFBDProgram& program = Program();
  RecordingDrawContext dc;
  FbdPaintInput input;
  input.pageRows = program.m_nPageRows;
  for (auto _ : state) {
    dc.clear();
    FbdWirePainter(dc, input, program.m_Pins, &program.m_Blocks).PaintAll(program.m_Wires, 10);
    benchmark::DoNotOptimize(dc.entries().size());
  }
  state.counters["wires"] = static_cast<double>(program.m_Wires.m_nCount);
  state.counters["pins"] = static_cast<double>(program.m_Pins.m_nCount);
}
BENCHMARK(BM_PaintOnePageCellOfWires)->Unit(benchmark::kMillisecond);

void BM_FindPinAtAndWireHitTest(benchmark::State& state) {
  CFBDProgram& program = Program();
  const Point pt{5000, 3000};  // over no pin: both scans run to their end
  for (auto _ : state) {
    benchmark::DoNotOptimize(program.m_Pins.FindPinAt(pt.x, pt.y));
    benchmark::DoNotOptimize(program.m_Wires.HitTest(pt, program.m_Pins));
  }
}
BENCHMARK(BM_FindPinAtAndWireHitTest)->Unit(benchmark::kMicrosecond);

void BM_CheckConnection(benchmark::State& state) {
  CFBDProgram& program = Program();
  const CPinRecord out = tests::FbdPin(program, Name(kBlocks - 1), "0", 1);
  const CPinRecord in = tests::FbdPin(program, "B999", "1", 0);
  for (auto _ : state) benchmark::DoNotOptimize(program.CheckConnection(out, in, 0, 0));
}
BENCHMARK(BM_CheckConnection)->Unit(benchmark::kMicrosecond);

void BM_ConnectPinsWithRouting(benchmark::State& state) {
  CFBDProgram& program = Program();
  const CPinRecord out = tests::FbdPin(program, Name(kBlocks - 1), "0", 1);
  const CPinRecord in = tests::FbdPin(program, "B999", "1", 0);
  const CItemBase* target = program.BlockNamed("B999");
  for (auto _ : state) {
    program.ConnectPins(out, in, 0);
    state.PauseTiming();
    program.DisconnectPin(target, 1, 0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ConnectPinsWithRouting)->Unit(benchmark::kMicrosecond);

void BM_DisconnectPinWithPurge(benchmark::State& state) {
  CFBDProgram& program = Program();
  const CPinRecord out = tests::FbdPin(program, Name(kBlocks - 1), "0", 1);
  const CPinRecord in = tests::FbdPin(program, "B999", "1", 0);
  const CItemBase* target = program.BlockNamed("B999");
  for (auto _ : state) {
    state.PauseTiming();
    program.ConnectPins(out, in, 1);
    state.ResumeTiming();
    program.DisconnectPin(target, 1, 0);
  }
}
BENCHMARK(BM_DisconnectPinWithPurge)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
