// OK on a FUN.BLOCK screen: the timer's preset field read back from the LCD,
// stored into its record, one undo step and the usage recount. A key answers
// a click at once: well under a millisecond.

#include <core/model/CLADProgram.h>
#include <core/panel/LadderPanel.h>
#include <core/panel/LadderPanelKeypad.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelKeyHost.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/SystemClock.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qm;

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

class CountingHost final : public PanelKeyHost {
public:
  void Repaint() override {}
  void SetCursor(int) override {}
  void ShowMessage(int) override {}
  void SetModified() override { ++modified; }
  long modified = 0;
};

void BM_OkStoresATimerPreset(benchmark::State& state) {
  g_pFontFile = nullptr;
  auto program = std::make_unique<CLADProgram>(kCatalogue);
  SystemClock clock;
  LadderPanel panel{clock};
  CountingHost host;
  LadderPanelKeypad keypad{[&program] { return program.get(); }, panel, host};
  program->m_nPanelMode = 1;
  program->m_nPanelLevel = 2;
  program->m_nMenuItem = 2;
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
