// OK on a FUN.BLOCK screen: the timer's preset field read back from the LCD,
// stored into its record, one undo step and the usage recount. A key answers
// a click at once: well under a millisecond.

#include "PanelBenchHost.h"

#include <core/panel/PanelGlyphs.h>

#include <benchmark/benchmark.h>

namespace {

using namespace qm;

void BM_OkStoresATimerPreset(benchmark::State& state) {
  bench::KeypadBench b(2);
  auto& [program, clock, panel, host, keypad] = b;
  panel.m_bBlockScreenOpen = 1;
  panel.RenderBlockParameterScreen(*program, ' ', 'T', 1);
  constexpr int kPreset = 36;
  int digit = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each store changes the record: a new first digit every time.
    digit = (digit + 1) % 10;
    program->m_nPanelSubState = 4;
    program->m_nCursorCell = kPreset;
    panel.m_lcdCells.Set(kPreset, PanelGlyph::kDigit0 + digit);
    panel.m_nCursorGlyph = PanelGlyph::kDigit0 + digit;
    state.ResumeTiming();
    keypad.PressKey(static_cast<int>(PanelKey::Ok));
    benchmark::DoNotOptimize(program->m_timerParams.Record(1)[2]);
  }
  if (host.modified != static_cast<long>(state.iterations()) || program->m_timerParams.Record(1)[2] != digit << 4) {
    state.SkipWithError("the preset was not stored");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OkStoresATimerPreset)->Unit(benchmark::kMicrosecond);

}  // namespace
