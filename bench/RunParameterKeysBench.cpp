// The keys of the PARAMETER item: Up on a field being edited (a signed
// five-digit value within its range; the timer's time base), Up walking the
// fields, the alternate mode stepping the block shown, and OK storing a
// field. A key answers a click at once: each must take well under a
// millisecond.

#include "PanelBenchHost.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qm;

/// The PARAMETER item showing a block, the cursor on a cell, in a sub-state.
struct Screen : bench::KeypadBench {
  Screen(char first, char letter, int cell, int subState) : KeypadBench(3) {
    program->m_timerParams.Record(1)[1] = 0x11;
    program->m_asParams.Record(1)[1] = 0x01;
    panel.RenderRunParameterScreen(*program, first, letter, 1);
    program->m_nPanelSubState = subState;
    program->m_nCursorCell = cell;
    panel.m_nCursorGlyph = panel.m_lcdCells.Get(cell);
  }
  void Press(PanelKey key) { keypad.PressKey(static_cast<int>(key)); }
};

void BM_UpOnAFiveDigitField(benchmark::State& state) {
  Screen s('A', 'S', 23, 4);
  for (auto _ : state) {
    s.Press(PanelKey::Up);
    benchmark::DoNotOptimize(s.panel.m_lcdCells.Get(23));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpOnAFiveDigitField)->Unit(benchmark::kMicrosecond);

void BM_UpOnTheTimeBase(benchmark::State& state) {
  Screen s(' ', 'T', 41, 4);
  for (auto _ : state) {
    s.Press(PanelKey::Up);
    benchmark::DoNotOptimize(s.panel.m_lcdCells.Get(38));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpOnTheTimeBase)->Unit(benchmark::kMicrosecond);

void BM_UpWalkingTheFields(benchmark::State& state) {
  Screen s('A', 'S', 13, 3);
  for (auto _ : state) {
    s.Press(PanelKey::Up);
    benchmark::DoNotOptimize(s.program->m_nCursorCell);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpWalkingTheFields)->Unit(benchmark::kMicrosecond);

void BM_AlternateUpStepsTheBlock(benchmark::State& state) {
  Screen s(' ', 'T', 13, 3);
  s.keypad.m_bAltKeyMode = 1;
  for (auto _ : state) {
    s.Press(PanelKey::Up);
    benchmark::DoNotOptimize(s.panel.m_lcdCells.Get(15));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AlternateUpStepsTheBlock)->Unit(benchmark::kMicrosecond);

void BM_OkStoringAField(benchmark::State& state) {
  Screen s('A', 'S', 23, 4);
  for (auto _ : state) {
    s.Press(PanelKey::Up);  // the field changes, so every OK stores
    s.Press(PanelKey::Ok);
    s.program->m_nPanelSubState = 4;
    benchmark::DoNotOptimize(s.program->m_asParams.Record(1)[2]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OkStoringAField)->Unit(benchmark::kMicrosecond);

}  // namespace
