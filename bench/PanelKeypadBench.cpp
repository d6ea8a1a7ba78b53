// One key of the simulated relay's keypad: ESC from the menu to the main
// screen and back, Down on the main menu (which redraws the menu), and OK
// confirming a coil on the LCD ladder of a full program (the double-use scan
// of every line, the undo snapshot, the usage recount, the HMI purge and the
// block screen it opens), OK on a timer's preset field of an HMI/Text page of
// that program, not linked (the cells into the record, the undo snapshot, the
// page drawn again), Left on the longest cursor rule (the ramp screen's page 1
// in an edit) and Left committing a coil on a full program. A key answers a
// click at once: each must take well under a millisecond.

#include <support/TestPaths.h>
#include "LadderBenchProgram.h"

#include <core/ladder/LadderPanelEdits.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LcdLadderSteps.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <core/panel/PanelKeyHost.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/SystemClock.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace qm;

const std::string kCatalogue = qm::tests::ShippedCatalogueDir();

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

/// The LCD ladder item of a full program, edited through the ladder editor's rows.
struct FullLadder {
  FullLadder() {
    program.m_nPanelMode = 1;
    program.m_nLcdLanguage = 1;
    program.m_nPanelLevel = 2;
    program.m_nMenuItem = 1;
    panel.RenderLcdLadderProgram(program);
  }
  const std::unique_ptr<bench::LadderBenchSetup> setup = bench::MakeLadderBenchSetup(false);
  CLADProgram& program = *setup->program;
  SystemClock clock;
  LadderPanel panel{clock};
  EditingHost host;
  LadderPanelKeypad keypad{[this] { return &program; }, panel, host};

  static constexpr int kCoilCell = 16 * 5 + 12;
  /// The LCD ladder again with a coil typed on line 5 (its number alternating
  /// between 1E and 1F, so that each key writes), the edit open and the
  /// cursor on a cell of it.
  void TypeCoil(int prefix, char letter, int cursor) {
    panel.RenderLcdLadderProgram(program);
    panel.m_lcdCells.Set(kCoilCell, prefix);
    panel.m_lcdCells.Set(kCoilCell + 1, CharToGlyph(letter));
    panel.m_lcdCells.Set(kCoilCell + 2, CharToGlyph('1'));
    panel.m_lcdCells.Set(kCoilCell + 3, CharToGlyph(m_bLow ? 'E' : 'F'));
    m_bLow = !m_bLow;
    program.m_nPanelSubState = 1;
    program.m_nCursorCell = cursor;
    panel.m_nCursorGlyph = panel.m_lcdCells.Get(cursor);  // as the keys keep it
  }

private:
  bool m_bLow = false;
};

void BM_OkConfirmsACoilOnAFullProgram(benchmark::State& state) {
  FullLadder ladder;
  CLADProgram& program = ladder.program;
  EditingHost& host = ladder.host;
  LadderPanelKeypad& keypad = ladder.keypad;
  constexpr int kCoilCell = FullLadder::kCoilCell;
  // H1F is on no other line (the program's H coils run to H0F): no refusal.
  for (auto _ : state) {
    state.PauseTiming();
    ladder.TypeCoil(LcdLadderSteps::kNormalPrefix, 'H', kCoilCell + 3);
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

void BM_LeftOnTheRampScreensLongestRule(benchmark::State& state) {
  Panel p;
  CLADProgram& program = *p.program;
  program.m_nPanelLevel = 2;
  program.m_nMenuItem = 2;
  program.m_nPanelSubState = 4;
  p.panel.m_bBlockScreenOpen = 1;
  // An AR screen of mode 1 on page 1 with its letter at 45: Left there passes every row.
  p.panel.m_lcdCells.Clear();
  p.panel.m_lcdCells.Set(2, CharToGlyph('1'));
  p.panel.m_lcdCells.Set(44, CharToGlyph('A'));
  p.panel.m_lcdCells.Set(45, CharToGlyph('R'));
  p.panel.m_lcdCells.Set(46, CharToGlyph('0'));
  p.panel.m_lcdCells.Set(47, CharToGlyph('1'));
  p.panel.m_lcdCells.Set(63, CharToGlyph('1'));
  for (auto _ : state) {
    program.m_nCursorCell = 45;
    p.panel.m_nCursorGlyph = CharToGlyph('R');
    p.keypad.PressKey(static_cast<int>(PanelKey::Left));
    benchmark::DoNotOptimize(program.m_nCursorCell);
  }
  if (program.m_nCursorCell != 2) state.SkipWithError("the scan did not end on the mode digit");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LeftOnTheRampScreensLongestRule)->Unit(benchmark::kMicrosecond);

void BM_LeftCommitsACoilOnAFullProgram(benchmark::State& state) {
  FullLadder ladder;
  CLADProgram& program = ladder.program;
  LadderPanelKeypad& keypad = ladder.keypad;
  constexpr int kCoilCell = FullLadder::kCoilCell;
  for (auto _ : state) {
    state.PauseTiming();
    ladder.TypeCoil(LcdLadderSteps::kSetPrefix, 'M', kCoilCell);  // Left on the prefix commits
    state.ResumeTiming();
    keypad.PressKey(static_cast<int>(PanelKey::Left));
    benchmark::DoNotOptimize(program.m_grid[static_cast<std::size_t>(kCoilCell + 3)]);
  }
  if (program.m_nPanelSubState != 0 || ladder.host.modified != static_cast<long>(state.iterations())) {
    state.SkipWithError("a coil was not committed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LeftCommitsACoilOnAFullProgram)->Unit(benchmark::kMicrosecond);

void BM_OkOnAnHmiTimerField(benchmark::State& state) {
  FullLadder full;
  CLADProgram& program = full.program;
  LadderPanel& panel = full.panel;
  program.m_nPanelLevel = 1;  // the main screen
  program.m_nMenuItem = 0;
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
