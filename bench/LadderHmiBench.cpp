// Ladder HMI/Text pages: all 31 pages into the print glyph grid, and one page
// with live values into the panel's LCD, on pages full of fields. The bound
// is 1 ms for each. Opening the HMI/Text editor on the same pages (lists,
// palettes and the preview of every page) is bound by 10 ms.

#include <core/hmi/HmiPageWriter.h>
#include <core/hmi/LadHmiEditorModel.h>
#include <core/hmi/LadderHmiPage.h>
#include <core/hmi/LadderHmiWriter.h>
#include <core/hmi/RenderHmiPages.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>

#include <support/ManualClock.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <support/TestPaths.h>

namespace {

using namespace qm;

/// Every page: a parameter row, a current-value row, a row of two-cell
/// characters and text, and a row with a value field; clocks, timers and
/// counters configured.
std::unique_ptr<CLADProgram> MakeProgram() {
  auto p = std::make_unique<CLADProgram>(qm::tests::ShippedCatalogueDir());
  for (int n = 1; n <= 31; ++n) {
    p->m_timerParams.Record(n)[1] = static_cast<std::uint8_t>(0x10 | (n % 4 + 1));
    p->m_timerParams.Record(n)[2] = 0x12;
    p->m_counterParams.Record(n)[1] = n % 2 != 0 ? 0x30 : 0x80;
    p->m_rtcParams.Record(n)[1] = static_cast<std::uint8_t>((n % 4 + 1) << 4);
    p->m_runState.aTimers[static_cast<std::size_t>(n - 1)][0] = 100 * n;
  }
  const char rows[] = "TCGDO";
  for (int n = 1; n <= 31; ++n) {
    HmiPage page;
    if (n % 5 == 0) {
      WriteLadderRowField(page, 0, 240, 'R', n, 1);
    } else {
      WriteLadderRowField(page, 0, 240, rows[n % 5], n, 1);
      WriteLadderRowField(page, 1, 241, 'T', n, 1);
      for (int c = 0; c < 16; c += 2) {
        page.bytes[static_cast<std::size_t>(32 + c)] = 255;
        page.bytes[static_cast<std::size_t>(33 + c)] = static_cast<std::uint8_t>(c);
      }
    }
    WriteLadderInlineField(page, *p, 48, 242, 'T', n, 1);
    WriteLadderInlineField(page, *p, 56, 242, 'C', n, 1);
    StoreLadderHmiPage(*p, n, page);
    p->m_hmiParams.Record(n)[1] = 0x10;
  }
  return p;
}

void BM_AllPagesIntoTheGrid(benchmark::State& state) {
  const auto program = MakeProgram();
  HmiGlyphGrid grid;
  for (auto _ : state) {
    grid.Clear();
    RenderHmiPages(*program, grid);
    benchmark::DoNotOptimize(grid.pages[30][63]);
  }
}
BENCHMARK(BM_AllPagesIntoTheGrid)->Unit(benchmark::kMicrosecond);

void BM_OneLivePageOnTheLcd(benchmark::State& state) {
  auto program = MakeProgram();
  program->m_bSimulating = 1;
  program->m_nPanelRunState = 1;
  qm::tests::ManualClock clock;
  LadderPanel panel(clock);
  int page = 1;
  for (auto _ : state) {
    panel.RenderLcdHmiScreen(*program, page);
    page = page % 31 + 1;
    benchmark::DoNotOptimize(panel.m_lcdCells.Get(63));
  }
}
BENCHMARK(BM_OneLivePageOnTheLcd)->Unit(benchmark::kMicrosecond);

void BM_OpenTheEditorOnFullPages(benchmark::State& state) {
  const auto program = MakeProgram();
  // Every timer, counter, clock and comparator driven by a coil line.
  for (int line = 0; line < 4 * 31 && line < program->m_lineCount; ++line) {
    const int at = program->LineOffset(line) + program->m_bytesPerLine - kCellBytes;
    const int n = line % 31 + 1;
    program->m_grid[static_cast<std::size_t>(at)] = 7;
    program->m_grid[static_cast<std::size_t>(at + 1)] = static_cast<std::uint8_t>("TCRG"[line / 31]);
    program->m_grid[static_cast<std::size_t>(at + 2)] = "0123456789ABCDEF"[n >> 4];
    program->m_grid[static_cast<std::size_t>(at + 3)] = "0123456789ABCDEF"[n & 15];
  }
  for (int n = 1; n <= 31; ++n) program->m_compareParams.Record(n)[1] = 0x10;
  const LadHmiOpenRequest request;
  for (auto _ : state) {
    LadHmiEditorModel editor(*program, "YRE");
    editor.Open(request);
    benchmark::DoNotOptimize(editor.Glyphs(30)[63]);
  }
}
BENCHMARK(BM_OpenTheEditorOnFullPages)->Unit(benchmark::kMicrosecond);

}  // namespace
