// The FBD view at capacity: 500 gates on a 7 x 7 page diagram, each fed by the
// two gates before it, with the 31 HMI pages referring to timers, counters and
// inputs. Painting what a window shows through QtDrawContext, painting the
// whole diagram at the smallest zoom, and deleting one block and every block
// (the HMI repair included).
#include <support/TestPaths.h>
#include "GuiBenchMain.h"

#include <core/fbd/FbdDiagramPainter.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/platform/AppGlobals.h>
#include <gui/platform/PictureFactory.h>
#include <gui/platform/QtDrawContext.h>
#include <support/FbdTestDiagram.h>

#include <QImage>
#include <QPainter>

#include "Numbered.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace qm {
namespace {

// Times drawing and deletion on a function block diagram that CapacityProgram builds in memory.
// The paint benchmarks build one program and draw it repeatedly into a QImage through Paint,
// whereas Delete needs a fresh program for each pass because deleting uses it up. CapacityProgram
// leaves the zoom at 0.8, so a benchmark wanting another value sets it afterwards.
constexpr int kGates = 500;

std::string Name(int i) { return Numbered("B%03d", i + 1); }

std::unique_ptr<CFBDProgram> CapacityProgram() {
  g_pFontFile = nullptr;
  auto program = std::make_unique<CFBDProgram>(qm::tests::ShippedCatalogueDir());
  program->m_nPageRows = 7;
  program->m_nPageColumns = 7;
  // Columns of 20 gates, 300 apart, with 230 from row to row: gate 499 falls in column 24, row 19,
  // at (7240, 4410), so the HMI blocks at x = 7300 start to the right of every gate position.
  for (int i = 0; i < kGates; ++i) tests::AddFbdBlock(*program, 24, Name(i), {40 + (i / 20) * 300, 40 + (i % 20) * 230});
  // Gates 0 and 1 lack two predecessors, so wiring starts at 2 and makes 498 x 2 = 996
  // connections.
  for (int i = 2; i < kGates; ++i) {
    for (int k = 1; k <= 2; ++k) {
      program->ConnectPins(tests::FbdPin(*program, Name(i - k), "0", 1),
                           tests::FbdPin(*program, Name(i), std::to_string(k), 0), 1);
    }
  }
  for (int page = 1; page <= 31; ++page) {
    char name[8];
    std::snprintf(name, sizeof name, "H%.2X", page);
    auto& hmi = dynamic_cast<CHMI&>(tests::AddFbdBlock(*program, 10, name, {7300, 40 + page * 140}));
    hmi.m_szText.fill(' ');
    // Six bytes a line with no terminator, hence memcpy rather than a string copy; they land at
    // offsets 0, 16, 32 and 48, and the blanks filled in before remain after them.
    const char lines[4][6] = {{'\xF0', 'T', '0', '1', ' ', '0'}, {'\xF0', 'C', '0', '2', ' ', '0'},
                              {'\xF1', 'I', '0', '1', ' ', '0'}, {'\xF2', 'T', '0', '3', ' ', ' '}};
    for (int line = 0; line < 4; ++line) std::memcpy(hmi.m_szText.data() + line * 16, lines[line], 6);
  }
  program->m_fViewZoom = 0.8f;
  return program;
}

void Paint(CFBDProgram& program, QImage& image, Point scroll) {
  image.fill(Qt::white);
  QPainter painter(&image);
  gui::QtDrawContext dc(painter, gui::PictureFactory::FbdPictures());
  const FbdViewGeometry geometry = FbdViewGeometry::ForProgram(program, {image.width(), image.height()}, scroll);
  FbdDiagramPainter diagram(dc, program, geometry);
  diagram.Paint({}, Rect(0, 0, image.width(), image.height()), false);
}

void BM_PaintVisibleWindow(benchmark::State& state) {
  auto program = CapacityProgram();
  QImage image(1200, 800, QImage::Format_RGB32);
  for (auto _ : state) Paint(*program, image, {2000, 1200});
}
BENCHMARK(BM_PaintVisibleWindow)->Unit(benchmark::kMillisecond);

void BM_PaintWholeDiagramAtSmallestZoom(benchmark::State& state) {
  auto program = CapacityProgram();
  // Must precede ScrollSizeOf, which sizes the image from this zoom; the 7, 7 passed there has to
  // match the page counts in CapacityProgram.
  program->m_fViewZoom = 0.209715f;
  const Size whole = FbdViewGeometry::ScrollSizeOf(program->m_fViewZoom, 7, 7);
  QImage image(whole.width, whole.height, QImage::Format_RGB32);
  for (auto _ : state) Paint(*program, image, {0, 0});
}
BENCHMARK(BM_PaintWholeDiagramAtSmallestZoom)->Unit(benchmark::kMillisecond);

void Delete(benchmark::State& state, bool all) {
  for (auto _ : state) {
    state.PauseTiming();
    auto program = CapacityProgram();
    FbdEditHost host;
    FbdEditController edit([&program] { return program.get(); }, host);
    if (all) {
      edit.OnEditSelectAll();
    } else {
      edit.SelectBlock(kGates / 2);
      edit.m_bHasSelection = 1;
    }
    state.ResumeTiming();
    edit.DeleteSelection();
    benchmark::DoNotOptimize(program->m_Blocks.GetCount());
  }
}

void BM_DeleteOneBlock(benchmark::State& state) { Delete(state, false); }
// The count is fixed because the library would otherwise add passes until enough time is measured,
// and each pass also rebuilds all 500 gates with the clock stopped.
BENCHMARK(BM_DeleteOneBlock)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_DeleteEveryBlock(benchmark::State& state) { Delete(state, true); }
BENCHMARK(BM_DeleteEveryBlock)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace qm

// Qt needs its application object before text can be drawn, so RunGuiBenchmarks creates one ahead
// of the first benchmark.
int main(int argc, char** argv) { return qm::bench::RunGuiBenchmarks(argc, argv); }
