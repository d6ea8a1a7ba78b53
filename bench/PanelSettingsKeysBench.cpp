// OK on the simulated relay's settings screens without a link: the system
// settings page stored and drawn again, the analog settings of two channels
// stored and drawn again. A key answers a click at once: well under a
// millisecond.

#include "PanelBenchHost.h"

#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/SystemClock.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qm;

void OkOnItem(benchmark::State& state, int item, int cursor) {
  bench::KeypadBench b(item);
  auto& [program, clock, panel, host, keypad] = b;
  program->m_nCursorCell = cursor;
  for (auto _ : state) {
    state.PauseTiming();
    program->m_nPanelSubState = kPanelEditSubState;
    state.ResumeTiming();
    keypad.PressKey(static_cast<int>(PanelKey::Ok));
    benchmark::DoNotOptimize(panel.m_lcdCells.Get(cursor));
  }
  if (host.modified != static_cast<long>(state.iterations()) || program->m_nPanelSubState != 0) {
    state.SkipWithError("the settings were not confirmed");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_OkOnSystemSettings(benchmark::State& state) { OkOnItem(state, 9, 30); }
BENCHMARK(BM_OkOnSystemSettings)->Unit(benchmark::kMicrosecond);

void BM_OkOnAnalogSettings(benchmark::State& state) { OkOnItem(state, 11, 11); }
BENCHMARK(BM_OkOnAnalogSettings)->Unit(benchmark::kMicrosecond);

}  // namespace
