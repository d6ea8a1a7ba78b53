// Up and Down on a block screen of the ladder panel's FUN.BLOCK item: a digit
// of a timer's preset being edited, the walk to the next field, and a mode
// step that draws the new mode's fields. A key answers a click at once: each
// must take well under a millisecond.

#include "PanelBenchHost.h"

#include <core/panel/CharToGlyph.h>

#include <benchmark/benchmark.h>

namespace {

using namespace qm;

/// FUN.BLOCK on T01 (mode 2, time base 1), the cursor on a cell in a sub-state.
struct BlockScreen : bench::KeypadBench {
  BlockScreen(int cell, int subState) : bench::KeypadBench(0) {
    program->m_nPanelLevel = 1;  // the main screen
    program->m_timerParams.Record(1)[1] = 0x21;
    panel.RenderLcdMainScreen(*program);
    Press(PanelKey::Esc);   // the menu
    Press(PanelKey::Down);  // FUN.BLOCK
    Press(PanelKey::Ok);
    panel.m_lcdCells.Set(program->m_nCursorCell, panel.m_nCursorGlyph);
    program->m_nCursorCell = cell;
    panel.m_nCursorGlyph = panel.m_lcdCells.Get(cell);
    program->m_nPanelSubState = subState;
  }
  void Press(PanelKey key) { keypad.PressKey(static_cast<int>(key)); }
  /// FUN.BLOCK shows timer 1.
  bool Ready() const { return program->m_nMenuItem == 2 && panel.m_lcdCells.Get(45) == CharToGlyph('T'); }
};

void BM_UpOnAPresetDigit(benchmark::State& state) {
  BlockScreen s(39, 4);
  for (auto _ : state) {
    s.Press(PanelKey::Up);
    benchmark::DoNotOptimize(s.panel.m_nCursorGlyph);
  }
  if (!s.Ready() || s.program->m_nPanelSubState != 4) state.SkipWithError("not on the timer's preset");
  const int digit = s.panel.m_nCursorGlyph;
  s.Press(PanelKey::Up);
  if (s.panel.m_nCursorGlyph == digit) state.SkipWithError("the digit did not step");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpOnAPresetDigit)->Unit(benchmark::kMicrosecond);

void BM_DownWalksTheFields(benchmark::State& state) {
  BlockScreen s(4, 3);
  for (auto _ : state) {
    s.Press(PanelKey::Down);
    benchmark::DoNotOptimize(s.program->m_nCursorCell);
  }
  const int cell = s.program->m_nCursorCell;
  s.Press(PanelKey::Down);
  if (!s.Ready() || s.program->m_nCursorCell == cell) state.SkipWithError("not walking the timer's fields");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DownWalksTheFields)->Unit(benchmark::kMicrosecond);

void BM_UpOnTheModeDrawsItsFields(benchmark::State& state) {
  BlockScreen s(4, 4);
  for (auto _ : state) {
    s.Press(PanelKey::Up);
    benchmark::DoNotOptimize(s.panel.m_lcdCells.Get(48));
  }
  if (!s.Ready() || s.keypad.m_bBlockModeChanged == 0) state.SkipWithError("the mode did not step");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpOnTheModeDrawsItsFields)->Unit(benchmark::kMicrosecond);

}  // namespace
