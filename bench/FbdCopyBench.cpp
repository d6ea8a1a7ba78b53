// The FBD copy buffer: copying 100 linked gates, pasting them into a program of
// 400 and of 500 blocks (the paste's undo entry included; the paste is taken
// back outside the timing so that every round starts from the same program).
#include <core/fbd/FbdCopyBuffer.h>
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

/// `chains` of an input, three gates and an output: five blocks each.
std::unique_ptr<CFBDProgram> Program(int chains) {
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
    std::string previous = Numbered("I%.2X", c % 255 + 1);
    add(2, previous);
    for (int g = 0; g < 3; ++g) {
      const std::string name = Numbered("B%.3d", c * 3 + g + 1);
      add(24, name);
      wire(previous, name);
      previous = name;
    }
    const std::string output = Numbered("Q%.2X", c % 255 + 1);
    add(5, output);
    wire(previous, output);
  }
  program->RebuildNumberPools();
  program->ResetUndoHistory();
  return program;
}

/// 100 gates in one linked chain, copied into the process's buffer.
FbdCopyBuffer& Buffer() {
  static FbdCopyBuffer& buffer = [] () -> FbdCopyBuffer& {
    static CFBDProgram source(QM_SOURCE_DIR "/data/catalogue");
    FbdCopyBuffer::Selection all;
    for (int g = 0; g < 100; ++g) {
      const std::string name = Numbered("B%.3d", g + 1);
      tests::AddFbdBlock(source, 24, name, {(g % 10) * 100, (g / 10) * 100});
      if (g > 0) {
        source.ConnectPins(tests::FbdPin(source, Numbered("B%.3d", g), "0", 1), tests::FbdPin(source, name, "1", 0), 1);
        all.links.push_back(g - 1);
      }
      all.blocks.push_back(g);
    }
    FbdCopyBuffer::Instance().Copy(source, all);
    return FbdCopyBuffer::Instance();
  }();
  return buffer;
}

void BM_Copy100LinkedGates(benchmark::State& state) {
  CFBDProgram source(QM_SOURCE_DIR "/data/catalogue");
  FbdCopyBuffer::Selection all;
  for (int g = 0; g < 100; ++g) {
    tests::AddFbdBlock(source, 24, Numbered("B%.3d", g + 1), {(g % 10) * 100, (g / 10) * 100});
    if (g > 0) {
      source.ConnectPins(tests::FbdPin(source, Numbered("B%.3d", g), "0", 1),
                         tests::FbdPin(source, Numbered("B%.3d", g + 1), "1", 0), 1);
      all.links.push_back(g - 1);
    }
    all.blocks.push_back(g);
  }
  FbdCopyBuffer buffer;
  for (auto _ : state) {
    buffer.Copy(source, all);
    benchmark::DoNotOptimize(buffer.copyPasteLinks.size());
  }
  state.counters["links"] = static_cast<double>(buffer.copyPasteLinks.size());
}
BENCHMARK(BM_Copy100LinkedGates)->Unit(benchmark::kMillisecond);

void BM_Paste100LinkedGates(benchmark::State& state) {
  const std::unique_ptr<CFBDProgram> program = Program(static_cast<int>(state.range(0)) / 5);
  FbdCopyBuffer& buffer = Buffer();
  for (auto _ : state) {
    const auto result = buffer.Paste(*program, 0, 0, true);
    if (result != FbdCopyBuffer::PasteResult::Pasted) state.SkipWithError("the paste was refused");
    state.PauseTiming();
    program->Undo();
    state.ResumeTiming();
  }
  state.counters["blocks"] = program->m_Blocks.GetCount();
}
BENCHMARK(BM_Paste100LinkedGates)->Arg(400)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
