// The FBD panel's data-register list with a DR block on each of the 240
// registers, half of them showing a wired operand: the data-register item
// draws it on entry and after every commit, so it must take under 1 ms; and
// the live refresh of its window, which runs at every paint.

#include <core/model/CAnd.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/panel/FbdDataRegisterList.h>
#include <core/panel/LcdBuffer.h>
#include <core/platform/AppGlobals.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace qm;

std::unique_ptr<CFBDProgram> ProgramWith240Registers() {
  g_pFontFile = nullptr;
  auto program = std::make_unique<CFBDProgram>(QM_SOURCE_DIR "/data/catalogue");
  CFBDProgram& p = *program;
  auto& source = p.m_Blocks.Add(CFBDProgram::CreateBlock(CAnd::kType));
  source.SetName("B999");
  for (int n = 1; n <= 240; ++n) {
    auto& dr = static_cast<CDR&>(p.m_Blocks.Add(CFBDProgram::CreateBlock(CDR::kType)));
    char name[8];
    std::snprintf(name, sizeof name, "B%.3d", n);
    dr.SetName(name);
    dr.m_nRegister = n;
    dr.m_nPreset = n % 2 == 0 ? -n * 37 : n * 41;
    dr.m_nCurrent = n * 3;
  }
  return program;
}

void BM_FbdRenderDataRegisterList(benchmark::State& state) {
  const auto program = ProgramWith240Registers();
  LcdBuffer lcd;
  for (auto _ : state) {
    RenderDataRegisterList(lcd, *program);
    benchmark::DoNotOptimize(lcd.Cells().data());
  }
}
BENCHMARK(BM_FbdRenderDataRegisterList)->Unit(benchmark::kMicrosecond);

void BM_FbdRefreshDataRegisterValues(benchmark::State& state) {
  const auto program = ProgramWith240Registers();
  LcdBuffer lcd;
  RenderDataRegisterList(lcd, *program);
  int top = 0;
  for (auto _ : state) {
    RefreshDataRegisterValues(lcd, *program, top);
    top = (top + 4) % 240;
    benchmark::DoNotOptimize(lcd.Cells().data());
  }
}
BENCHMARK(BM_FbdRefreshDataRegisterValues)->Unit(benchmark::kMicrosecond);

}  // namespace
