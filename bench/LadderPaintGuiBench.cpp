// Painting a 1,500-row ladder program into an image through QtDrawContext:
// the visible window of the view (1200 x 800) and the whole program (every
// drawing call of the document made, the image clipping it to the window).

#include "GuiBenchMain.h"
#include "LadderBenchProgram.h"

#include <core/ladder/LadderGridPainter.h>
#include <gui/platform/QtDrawContext.h>

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace qm;

constexpr int kMiddle = 62 * 700;

void PaintIntoImage(benchmark::State& state, bool wholeDocument) {
  const auto setup = bench::MakeLadderBenchSetup(state.range(0) != 0);
  const LadderPaintInput input = bench::BenchInput(*setup, kMiddle, wholeDocument);
  QImage image(bench::kBenchViewWidth, bench::kBenchViewHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.translate(0, wholeDocument ? 0 : -kMiddle);
    gui::QtDrawContext dc(painter);
    LadderGridPainter(dc, input).Paint();
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetLabel(state.range(0) != 0 ? "5-contact" : "3-contact");
}

void BM_VisibleWindow_QImage(benchmark::State& s) { PaintIntoImage(s, false); }
void BM_WholeProgram_QImage(benchmark::State& s) { PaintIntoImage(s, true); }

BENCHMARK(BM_VisibleWindow_QImage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeProgram_QImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return qm::bench::RunGuiBenchmarks(argc, argv); }
