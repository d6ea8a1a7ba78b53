// The FBD panel on a program of 500 function blocks: one HMI page on the LCD
// (the page renderer, the clock rows and the copy into the LCD) while values
// are live, and one OK on a block's field that wires an operand and one that
// stores a number; ESC and OK between the main screen, the menu and the
// parameter list (no device traffic). Each must stay under 1 ms.

#include <core/hmi/HmiPageWriter.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/panel/fbd/FbdPanelHost.h>
#include <core/panel/fbd/FbdPanelKeys.h>
#include <core/platform/AppGlobals.h>
#include <core/panel/CharToGlyph.h>

#include <support/HmiFieldBytes.h>
#include <support/ManualClock.h>

#include <support/TestPaths.h>
#include "Numbered.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace qm;

constexpr int kFunctionBlocks = 500;

/// Adds a block with its pins, as the editor places it.
CItemBase& Place(CFBDProgram& p, std::unique_ptr<CItemBase> block) {
  p.BuildNewBlockPins(block.get());
  for (const CPinRecord& pin : p.m_NewBlockPins.m_aPins) p.m_Pins.Append(pin);
  return p.m_Blocks.Add(std::move(block));
}

/// Timers, counters, clocks and registers numbered 1..31 over and over, and a
/// page of line items, a clock row and value fields.
std::unique_ptr<CFBDProgram> MakeProgram() {
  g_pFontFile = nullptr;
  auto p = std::make_unique<CFBDProgram>(qm::tests::ShippedCatalogueDir());
  for (int n = 0; n < kFunctionBlocks; ++n) {
    const int number = n % 31 + 1;
    std::unique_ptr<CItemBase> block;
    switch (n % 4) {
      case 0: {
        auto t = std::make_unique<CTimer>();
        t->m_nTimerNo = number, t->m_fCurValue = 12.3f;
        block = std::move(t);
        break;
      }
      case 1: {
        auto c = std::make_unique<CCounter>();
        c->m_nCounterNo = number, c->m_nCurValue = 1234;
        block = std::move(c);
        break;
      }
      case 2: {
        auto r = std::make_unique<CRTC>();
        r->m_nRtcNo = number;
        block = std::move(r);
        break;
      }
      default: {
        auto d = std::make_unique<CDR>();
        d->m_nRegister = number, d->m_nCurrent = -42;
        block = std::move(d);
        break;
      }
    }
    block->m_strName = Numbered("B%03d", n);
    Place(*p, std::move(block));
  }
  HmiPage text;
  WriteHmiLineItem(text, 0, HmiCode::kCurrentLine, 'T', 1, 1);
  WriteHmiLineItem(text, 1, HmiCode::kParameterLine, 'R', 3, 1);
  tests::PutHmiField(text, 32, HmiCode::kValueField, 'T', 5, 5);
  tests::PutHmiField(text, 42, HmiCode::kValueField, 'D', 4, 6);
  tests::PutHmiField(text, 48, HmiCode::kValueField, 'C', 2, 6);
  auto hmi = std::make_unique<CHMI>();
  hmi->m_strName = HmiPageName(1);
  hmi->m_szText = text.ToText();
  p->m_Blocks.Add(std::move(hmi));
  p->m_bSimulating = 1;
  p->m_bShowRunValues = 1;
  return p;
}

void BM_PanelHmiPage(benchmark::State& state) {
  auto program = MakeProgram();
  tests::ManualClock clock;
  FbdPanel panel(clock);
  for (auto _ : state) {
    panel.RenderLcdHmiScreen(*program, 1);
    benchmark::DoNotOptimize(panel.m_lcdCells.Get(0));
  }
}
BENCHMARK(BM_PanelHmiPage)->Unit(benchmark::kMicrosecond);

void Type(FbdPanel& panel, int cell, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) panel.m_lcdCells.Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
}

/// OK on the last timer's preset row: an operand (a V register, wired) or a number.
void Entry(benchmark::State& state, const std::string& cells) {
  auto program = MakeProgram();
  tests::ManualClock clock;
  FbdPanel panel(clock);
  CItemBase* timer = nullptr;
  for (const auto& block : program->m_Blocks.m_aItems) {
    if (block->m_nType == CTimer::kType) timer = block.get();
  }
  // The preset's input, which the editor adds with the block's picture.
  if (program->m_Pins.FindPin(timer->m_strName, "2", 0) < 0) {
    CPinRecord pin;
    pin.m_nId = program->m_Pins.GetMaxPinId() + 1;
    pin.m_strOwner = timer->m_strName;
    pin.m_strPinNo = "2";
    program->m_Pins.Append(pin);
  }
  for (auto _ : state) {
    Type(panel, 36, cells);
    program->m_pPanelBlock = timer;
    program->m_nCursorCell = 38;
    program->m_nPanelSubState = 2;
    const FbdEntryResult result = panel.CommitBlockParameterField(*program);
    if (result != FbdEntryResult::Stored) state.SkipWithError("the field was not stored");
    benchmark::DoNotOptimize(result);
  }
}

void BM_PanelEntryWiresAnOperand(benchmark::State& state) { Entry(state, " V03 "); }
BENCHMARK(BM_PanelEntryWiresAnOperand)->Unit(benchmark::kMicrosecond);

void BM_PanelEntryStoresANumber(benchmark::State& state) { Entry(state, "12.34"); }
BENCHMARK(BM_PanelEntryStoresANumber)->Unit(benchmark::kMicrosecond);

/// ESC from the main screen into the menu and OK on its line 1 (the parameter
/// list of 500 blocks sorted, the first block's screen), then ESC twice back.
void BM_PanelEscAndOk(benchmark::State& state) {
  auto program = MakeProgram();
  program->m_bSimulating = 0;
  program->m_bShowRunValues = 0;
  tests::ManualClock clock;
  FbdPanel panel(clock);
  FbdPanelCallbacks host;
  FbdPanelKeys keys(panel, host);
  for (auto _ : state) {
    program->m_nPanelLevel = 1;
    program->m_nPanelSubState = -1;
    keys.OnPanelKeyEsc(*program);  // the menu
    program->m_nCursorCell = 16;
    keys.OnPanelKeyOk(*program);   // the parameter list
    keys.OnPanelKeyEsc(*program);  // back to line 1
    keys.OnPanelKeyEsc(*program);  // the main screen
    benchmark::DoNotOptimize(panel.m_lcdCells.Get(0));
  }
  state.counters["keys"] = benchmark::Counter(4.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate |
                                                                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_PanelEscAndOk)->Unit(benchmark::kMicrosecond);

}  // namespace
