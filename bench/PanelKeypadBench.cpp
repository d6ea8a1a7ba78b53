// One key of the simulated relay's keypad: ESC from the menu to the main
// screen and back, and Down on the main menu (which redraws the menu). A key
// answers a click at once: each must take well under a millisecond.

#include <core/model/CLADProgram.h>
#include <core/panel/LadderPanel.h>
#include <core/panel/LadderPanelKeypad.h>
#include <core/panel/PanelKeyHost.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/SystemClock.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qm;

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

/// A window that repaints nothing.
class NullHost final : public PanelKeyHost {
public:
  void Repaint() override {}
  void SetCursor(int) override {}
  void ShowMessage(int) override {}
  void SetModified() override {}
};

struct Panel {
  Panel() : program(std::make_unique<CLADProgram>(kCatalogue)) {
    g_pFontFile = nullptr;
    program->m_nPanelMode = 1;
    program->m_nLcdLanguage = 1;
    panel.RenderLcdMainScreen(*program);
  }
  SystemClock clock;
  LadderPanel panel{clock};
  NullHost host;
  std::unique_ptr<CLADProgram> program;
  LadderPanelKeypad keypad{[this] { return program.get(); }, panel, host};
};

void BM_EscToTheMainScreenAndBack(benchmark::State& state) {
  Panel p;
  for (auto _ : state) {
    p.keypad.PressKey(static_cast<int>(PanelKey::Esc));  // main screen -> menu
    p.keypad.PressKey(static_cast<int>(PanelKey::Esc));  // menu -> main screen
    benchmark::DoNotOptimize(p.panel.m_lcdCells.Get(0));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_EscToTheMainScreenAndBack)->Unit(benchmark::kMicrosecond);

void BM_DownOnTheMenu(benchmark::State& state) {
  Panel p;
  p.keypad.PressKey(static_cast<int>(PanelKey::Esc));
  for (auto _ : state) {
    // Down to the last line, then back to the top with Up.
    const int key = p.program->m_nCursorCell >= 16 * 19 ? static_cast<int>(PanelKey::Up) : static_cast<int>(PanelKey::Down);
    p.keypad.PressKey(key);
    if (key == static_cast<int>(PanelKey::Up)) p.program->m_nCursorCell = 0;
    benchmark::DoNotOptimize(p.program->m_nCursorCell);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DownOnTheMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
