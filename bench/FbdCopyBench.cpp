// The FBD copy buffer: copying 100 linked gates, pasting them into a program of
// 400 and of 500 blocks (the paste's undo entry included; the paste is taken
// back outside the timing so that every round starts from the same program).
#include <support/TestPaths.h>
#include "FbdChainProgram.h"

#include <core/fbd/FbdCopyBuffer.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace qm {
namespace {

/// 100 gates in one linked chain, and the selection of all of them.
struct Gates {
  CFBDProgram program{qm::tests::ShippedCatalogueDir()};
  FbdCopyBuffer::Selection all;
  Gates() {
    for (int g = 0; g < 100; ++g) {
      const std::string name = Numbered("B%.3d", g + 1);
      tests::AddFbdBlock(program, 24, name, {(g % 10) * 100, (g / 10) * 100});
      if (g > 0) {
        program.ConnectPins(tests::FbdPin(program, Numbered("B%.3d", g), "0", 1), tests::FbdPin(program, name, "1", 0), 1);
        all.links.push_back(g - 1);
      }
      all.blocks.push_back(g);
    }
  }
};

void BM_Copy100LinkedGates(benchmark::State& state) {
  const Gates gates;
  FbdCopyBuffer buffer;
  for (auto _ : state) {
    buffer.Copy(gates.program, gates.all);
    benchmark::DoNotOptimize(buffer.copyPasteLinks.size());
  }
  state.counters["links"] = static_cast<double>(buffer.copyPasteLinks.size());
}
BENCHMARK(BM_Copy100LinkedGates)->Unit(benchmark::kMillisecond);

void BM_Paste100LinkedGates(benchmark::State& state) {
  // Chains of five blocks (three of them gates): 100 more gates stay within 500.
  const std::unique_ptr<CFBDProgram> program = ChainProgram(static_cast<int>(state.range(0)) / 5, 3);
  program->RebuildNumberPools();
  program->ResetUndoHistory();
  const Gates gates;
  FbdCopyBuffer buffer;
  buffer.Copy(gates.program, gates.all);
  for (auto _ : state) {
    if (buffer.Paste(*program, 0, 0) != FbdCopyBuffer::PasteResult::Pasted) state.SkipWithError("refused");
    state.PauseTiming();
    program->Undo();
    state.ResumeTiming();
  }
  state.counters["blocks"] = program->m_Blocks.GetCount();
}
BENCHMARK(BM_Paste100LinkedGates)->Arg(400)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
