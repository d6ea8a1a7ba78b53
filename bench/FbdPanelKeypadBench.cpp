// The FBD panel's keypad on a program of 500 function blocks: Up on a timer's
// preset digit while the field is edited, and Left from an output's input into
// the block B005 that drives it (the source looked up among all blocks, its
// link screen drawn), Down on the ones digit of the output block's number on
// the link screen (the block of the new name looked up, made when absent, and
// drawn), and Up on the data-register list. Each must stay under 1 ms.

#include <core/model/CFBDProgram.h>
#include <core/model/CTimer.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/panel/fbd/FbdPanelHost.h>
#include <core/panel/fbd/FbdPanelKeypad.h>
#include <core/panel/fbd/FbdPanelKeys.h>
#include <core/panel/PanelKeyHost.h>
#include <core/platform/AppGlobals.h>

#include <support/FbdTestDiagram.h>
#include <support/ManualClock.h>

#include <support/TestPaths.h>
#include "Numbered.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace qm;

constexpr int kFunctionBlocks = 500;

class QuietHost final : public PanelKeyHost {
public:
  void Repaint() override {}
  void SetCursor(int) override {}
  void ShowMessage(int) override {}
  void SetModified() override {}
};

/// Timers and AND blocks B001..B500, B005 feeding Q01.
std::unique_ptr<CFBDProgram> MakeProgram() {
  g_pFontFile = nullptr;
  auto p = std::make_unique<CFBDProgram>(qm::tests::ShippedCatalogueDir());
  for (int n = 1; n <= kFunctionBlocks; ++n) {
    const std::string name = Numbered("B%03d", n);
    tests::AddFbdBlock(*p, n % 2 == 0 ? CTimer::kType : 24, name, {100 + 10 * (n % 40), 100 + 10 * (n / 40)});
  }
  tests::AddFbdBlock(*p, 5, "Q01", {900, 100});
  p->ConnectPins(tests::FbdPin(*p, "B005", "0", 1), tests::FbdPin(*p, "Q01", "1", 0), 1);
  p->m_nPanelMode = 1;
  return p;
}

struct Keypad {
  tests::ManualClock clock;
  FbdPanel panel{clock};
  FbdPanelCallbacks host;
  FbdPanelKeys keys{panel, host};
  QuietHost keyHost;
  FbdPanelKeypad keypad{panel, keys, keyHost};

  /// The block programming item on Q01, the cursor on its name.
  void OpenLinkItem(CFBDProgram& program) {
    program.m_nPanelLevel = 2;
    program.m_nMenuItem = 1;
    keys.OpenFbdLinkItem(program);
  }
};

void BM_UpOnATimerDigit(benchmark::State& state) {
  auto program = MakeProgram();
  Keypad k;
  CItemBase* timer = program->BlockNamed("B500");
  program->m_pPanelBlock = timer;
  k.panel.RenderBlockParameterScreen(*program, timer, -1, -1);
  program->m_nPanelLevel = 2;
  program->m_nMenuItem = 2;
  program->m_nPanelSubState = 2;
  program->m_nCursorCell = 38;
  for (auto _ : state) {
    benchmark::DoNotOptimize(k.keypad.PressKey(*program, FbdPanelKey::kUp));
  }
}
BENCHMARK(BM_UpOnATimerDigit)->Unit(benchmark::kMicrosecond);

void BM_LeftIntoTheDrivingBlock(benchmark::State& state) {
  auto program = MakeProgram();
  Keypad k;
  k.OpenLinkItem(*program);
  k.keypad.PressKey(*program, FbdPanelKey::kLeft);  // from the name onto the input
  const int input = program->m_nCursorCell;
  CItemBase* output = program->m_pPanelBlock;
  for (auto _ : state) {
    program->m_pPanelBlock = output;
    program->m_nCursorCell = input;
    k.panel.m_blockPath.clear();
    k.keypad.PressKey(*program, FbdPanelKey::kLeft);
    if (program->m_pPanelBlock == output) state.SkipWithError("Left did not follow the input");
  }
}
BENCHMARK(BM_LeftIntoTheDrivingBlock)->Unit(benchmark::kMicrosecond);

void BM_DownOnAnOutputNumber(benchmark::State& state) {
  auto program = MakeProgram();
  Keypad k;
  k.OpenLinkItem(*program);
  program->m_nCursorCell = 40;  // the ones digit of Q01
  k.panel.m_nGlyphUnderCursor = k.panel.m_lcdCells.Get(40);
  for (auto _ : state) {
    benchmark::DoNotOptimize(k.keypad.PressKey(*program, FbdPanelKey::kDown));
  }
  if (program->m_pPanelBlock == nullptr || program->m_pPanelBlock->m_strName.front() != 'Q') {
    state.SkipWithError("Down did not show an output block");
  }
}
BENCHMARK(BM_DownOnAnOutputNumber)->Unit(benchmark::kMicrosecond);

void BM_UpOnTheRegisterList(benchmark::State& state) {
  auto program = MakeProgram();
  Keypad k;
  program->m_nPanelLevel = 2;
  program->m_nMenuItem = 4;
  program->m_nPanelSubState = 0;  // moving in the list
  k.panel.RenderDataRegisterList(*program);
  constexpr int kMiddle = 16 * 120 + 7;
  for (auto _ : state) {
    program->m_nCursorCell = kMiddle;
    k.panel.m_nDrTopLine = 120;
    k.keypad.PressKey(*program, FbdPanelKey::kUp);
    if (program->m_nCursorCell != kMiddle - 16) state.SkipWithError("Up did not move the cursor");
  }
}
BENCHMARK(BM_UpOnTheRegisterList)->Unit(benchmark::kMicrosecond);

}  // namespace
