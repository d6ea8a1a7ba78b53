// The FBD panel's data-register list with a DR block on each of the 240
// registers, half of them showing a wired operand: the data-register item
// draws it on entry and after every commit, so it must take under 1 ms; and
// the live refresh of its window, which runs at every paint. And each
// function block type's live parameter screen, which the painter composes at
// every paint while the block item shows it: under 1 ms each.

#include <core/model/CAR.h>
#include <core/model/CAnd.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CRTC.h>
#include <core/model/FbdBlockTypes.h>
#include <core/model/CTimer.h>
#include <core/panel/fbd/FbdDataRegisterList.h>
#include <core/panel/fbd/FbdParamScreen.h>
#include <core/panel/LcdBuffer.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/SystemClock.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <support/TestPaths.h>

namespace {

using namespace qm;

std::unique_ptr<CFBDProgram> ProgramWith240Registers() {
  g_pFontFile = nullptr;
  auto program = std::make_unique<CFBDProgram>(qm::tests::ShippedCatalogueDir());
  CFBDProgram& p = *program;
  auto& source = p.m_Blocks.Add(CFBDProgram::CreateBlock(CAnd::kType));
  source.SetName("B999");
  for (int n = 1; n <= 240; ++n) {
    auto& dr = static_cast<CDR&>(p.m_Blocks.Add(CFBDProgram::CreateBlock(CDR::kType)));
    char name[16];  // room for any int, as the compiler counts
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

/// The live screen of a block of the type given as the argument, in a running program.
void BM_FbdBlockParameterScreen(benchmark::State& state) {
  g_pFontFile = nullptr;
  CFBDProgram program(qm::tests::ShippedCatalogueDir());
  program.m_bSimulating = 1;
  CItemBase& block = program.m_Blocks.Add(FbdBlockTypes::CreateForEditor(static_cast<int>(state.range(0))));
  block.SetName("B001");
  if (auto* timer = dynamic_cast<CTimer*>(&block)) timer->m_nMode = 6;  // both timers
  if (auto* rtc = dynamic_cast<CRTC*>(&block)) rtc->m_nMode = 3;       // the longest live row
  if (auto* ar = dynamic_cast<CAR*>(&block)) ar->m_nMode = 2;
  const SystemClock clock;
  LcdBuffer lcd;
  for (auto _ : state) {
    RenderBlockParameterScreen(lcd, program, &block, -1, -1, clock);
    benchmark::DoNotOptimize(lcd.Cells().data());
  }
}
BENCHMARK(BM_FbdBlockParameterScreen)
    ->ArgName("type")
    ->Arg(20)->Arg(21)->Arg(22)->Arg(23)->Arg(39)->Arg(50)->Arg(51)->Arg(52)->Arg(53)->Arg(54)->Arg(57)->Arg(66)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
