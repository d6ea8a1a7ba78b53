// Painting a 1,500-row ladder program: the visible window (what a repaint of
// the view costs) and the whole program, through a null drawing context (the
// painters' own cost) and through the recording context of the tests.

#include "LadderBenchProgram.h"

#include <core/ladder/LadderGridPainter.h>
#include <support/RecordingDrawContext.h>

#include <benchmark/benchmark.h>

namespace {

using namespace qm;

/// Draws nothing; counts the calls so that nothing is optimised away.
class NullDrawContext final : public DrawContext {
public:
  void drawLine(Point, Point) override { ++calls; }
  void drawRect(const Rect&) override { ++calls; }
  void fillRect(const Rect&, Color) override { ++calls; }
  void drawEllipse(const Rect&) override { ++calls; }
  void drawPolygon(std::span<const Point>) override { ++calls; }
  void drawPolyline(std::span<const Point>) override { ++calls; }
  void drawText(Point, std::string_view text) override { calls += text.size(); }
  void drawText(const Rect&, std::string_view text, TextFormat) override { calls += text.size(); }
  Size measureText(std::string_view text, int) const override { return {static_cast<int>(text.size()) * 8, 16}; }
  void drawPicture(int, Point) override { ++calls; }
  void drawPicture(int, const Rect&) override { ++calls; }
  void drawBitmap(const Rect&, Size, std::span<const std::uint8_t>, Color, Color) override { ++calls; }
  std::size_t calls = 0;
};

/// Scroll position of the window: the middle of the program.
constexpr int kMiddle = 62 * 700;

template <class Context>
void PaintBench(benchmark::State& state, bool wholeDocument) {
  const auto setup = bench::MakeLadderBenchSetup(state.range(0) != 0);
  const LadderPaintInput input = bench::BenchInput(*setup, kMiddle, wholeDocument);
  std::size_t drawn = 0;
  for (auto _ : state) {
    Context dc;
    LadderGridPainter(dc, input).Paint();
    if constexpr (std::is_same_v<Context, RecordingDrawContext>) {
      drawn = dc.entries().size();
    } else {
      drawn = dc.calls;
    }
    benchmark::DoNotOptimize(drawn);
  }
  state.counters["draw_calls"] = static_cast<double>(drawn);
  state.SetLabel(state.range(0) != 0 ? "5-contact" : "3-contact");
}

void BM_VisibleWindow_Null(benchmark::State& s) { PaintBench<NullDrawContext>(s, false); }
void BM_WholeProgram_Null(benchmark::State& s) { PaintBench<NullDrawContext>(s, true); }
void BM_VisibleWindow_Recording(benchmark::State& s) { PaintBench<RecordingDrawContext>(s, false); }
void BM_WholeProgram_Recording(benchmark::State& s) { PaintBench<RecordingDrawContext>(s, true); }

BENCHMARK(BM_VisibleWindow_Null)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeProgram_Null)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VisibleWindow_Recording)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeProgram_Recording)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
