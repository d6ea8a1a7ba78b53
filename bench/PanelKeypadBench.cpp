// One key of the simulated relay's keypad: ESC from the menu to the main
// screen and back, Down on the main menu (which redraws the menu), and OK
// confirming a coil on the LCD ladder of a full program (the double-use scan
// of every line, the undo snapshot, the usage recount, the HMI purge and the
// block screen it opens), and OK on a timer's preset field of an HMI/Text page
// of that program, not linked (the cells into the record, the undo snapshot,
// the page drawn again). A key answers a click at once: each must take well
// under a millisecond.

#include "LadderBenchProgram.h"

#include <core/ladder/LadderPanelEdits.h>
#include <core/model/CLADProgram.h>
#include <core/panel/LcdLadderSteps.h>
#include <core/sim/CharToGlyph.h>
#include <core/panel/LadderPanel.h>
#include <core/panel/LadderPanelKeypad.h>
#include <core/panel/PanelKeyHost.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/SystemClock.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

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

/// A window whose panel edits the program through the ladder editor's rows.
class EditingHost final : public PanelKeyHost {
public:
  void Repaint() override {}
  void SetCursor(int) override {}
  void ShowMessage(int) override {}
  void SetModified() override { ++modified; }
  PanelLadderEdits* LadderEdits() override { return &edits; }

  long modified = 0;
  std::unique_ptr<CursorMarks> marks = std::make_unique<CursorMarks>();
  LadderProgramExtras extras;
  LadderPanelEdits edits{*marks, [this] { return &extras; }};
};

/// The panel of a full program whose edits go through the ladder editor's rows.
struct FullProgramPanel {
  FullProgramPanel() {
    program.m_nPanelMode = 1;
    program.m_nLcdLanguage = 1;
  }
  const std::unique_ptr<bench::LadderBenchSetup> setup = bench::MakeLadderBenchSetup(false);
  CLADProgram& program = *setup->program;
  SystemClock clock;
  LadderPanel panel{clock};
  EditingHost host;
  LadderPanelKeypad keypad{[this] { return &program; }, panel, host};
};

void BM_OkConfirmsACoilOnAFullProgram(benchmark::State& state) {
  FullProgramPanel full;
  CLADProgram& program = full.program;
  LadderPanel& panel = full.panel;
  EditingHost& host = full.host;
  LadderPanelKeypad& keypad = full.keypad;
  program.m_nPanelLevel = 2;
  program.m_nMenuItem = 1;
  panel.RenderLcdLadderProgram(program);
  constexpr int kLine = 5;
  constexpr int kCoilCell = 16 * kLine + 12;
  // H1F is on no other line (the program's H coils run to H0F): no refusal.
  bool low = false;
  for (auto _ : state) {
    state.PauseTiming();
    panel.RenderLcdLadderProgram(program);
    panel.m_lcdCells.Set(kCoilCell, LcdLadderSteps::kNormalPrefix);
    panel.m_lcdCells.Set(kCoilCell + 1, CharToGlyph('H'));
    panel.m_lcdCells.Set(kCoilCell + 2, CharToGlyph('1'));
    panel.m_lcdCells.Set(kCoilCell + 3, CharToGlyph(low ? 'E' : 'F'));
    low = !low;
    program.m_nPanelSubState = 1;
    program.m_nCursorCell = kCoilCell + 3;
    panel.m_nCursorGlyph = panel.m_lcdCells.Get(kCoilCell + 3);  // as the keys keep it
    state.ResumeTiming();
    keypad.PressKey(static_cast<int>(PanelKey::Ok));
    benchmark::DoNotOptimize(program.m_grid[static_cast<std::size_t>(kCoilCell + 3)]);
  }
  if (program.m_nPanelSubState != 3 || host.modified != static_cast<long>(state.iterations())) {
    state.counters["sub"] = program.m_nPanelSubState;
    state.SkipWithError("a coil was not confirmed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OkConfirmsACoilOnAFullProgram)->Unit(benchmark::kMicrosecond);

void BM_OkOnAnHmiTimerField(benchmark::State& state) {
  FullProgramPanel full;
  CLADProgram& program = full.program;
  LadderPanel& panel = full.panel;
  // Page 1 shows timer T05's preset (time base 1) on line 1.
  program.m_hmiParams.Record(1)[1] = 0x10;
  auto& screen = program.m_hmiScreens[1];
  std::fill(screen.begin(), screen.begin() + 64, static_cast<std::uint8_t>(' '));
  const std::string field = "\xF0T05 1";
  std::copy(field.begin(), field.end(), screen.begin() + 16);
  program.m_timerParams.Record(5)[1] = 0x11;
  panel.RenderLcdMainScreen(program);
  program.m_nHmiPage = 1;
  program.m_bHmiEditMode = 1;
  panel.RenderLcdHmiScreen(program, 1);
  int value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string digits = std::to_string(1000 + ++value % 9000);
    const std::string shown = digits.substr(0, 2) + "." + digits.substr(2, 2);
    for (int i = 0; i < 5; ++i) panel.m_lcdCells.Put(1, 5 + i, CharToGlyph(shown[static_cast<std::size_t>(i)]));
    program.m_bHmiFieldSelected = 1;
    program.m_bHmiFieldEdit = 1;
    program.m_nCursorCell = 21;
    panel.m_nCursorGlyph = panel.m_lcdCells.Get(21);
    state.ResumeTiming();
    full.keypad.PressKey(static_cast<int>(PanelKey::Ok));
    benchmark::DoNotOptimize(program.m_timerParams.Record(5)[2]);
  }
  if (program.m_bHmiFieldEdit != 0 || full.host.modified != static_cast<long>(state.iterations())) {
    state.SkipWithError("a field was not confirmed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OkOnAnHmiTimerField)->Unit(benchmark::kMicrosecond);

}  // namespace
