#include "PwmPicturePainter.h"

#include <core/platform/DrawContext.h>

namespace qm {

namespace {

constexpr int kBaseline = 56;
constexpr int kHigh = 30;
constexpr int kLeft = 16;


/// A dimension line between x0 and x1 at y with end ticks, its label above
/// the line over the trace and below it under the trace.
void Dimension(DrawContext& dc, int x0, int x1, int y, const char* label) {
  dc.drawLine(Point{x0, y}, Point{x1, y});
  dc.drawLine(Point{x0, y - 3}, Point{x0, y + 3});
  dc.drawLine(Point{x1, y - 3}, Point{x1, y + 3});
  const Size size = dc.measureText(label);
  const int top = y < kBaseline ? y - 2 - size.height : y + 2;
  dc.drawText(Point{(x0 + x1 - size.width) / 2, top}, label);
}

/// Pulses of `high` pixels every `period` pixels from x, `count` of them.
void Pulses(DrawContext& dc, int x, int high, int period, int count) {
  for (int i = 0; i < count; ++i) {
    const int rise = x + i * period;
    const Point trace[] = {{rise, kBaseline}, {rise, kBaseline - kHigh}, {rise + high, kBaseline - kHigh},
                           {rise + high, kBaseline}, {rise + period, kBaseline}};
    dc.drawPolyline(trace);
  }
}

}  // namespace

void PwmPicturePainter::Paint(DrawContext& dc, int picture) {
  dc.save();
  dc.setPen(Pen{0x000000, 1, PenStyle::Solid});
  dc.setBrush(Brush::null());
  dc.drawRect(Rect(0, 0, kWidth, kHeight));
  dc.drawLine(Point{4, kBaseline}, Point{kLeft, kBaseline});
  if (picture == kTrainPicture) {
    // Three periods of a pulse train: t the high time, T the period.
    constexpr int kPeriod = 64;
    constexpr int kWidthT = 24;
    Pulses(dc, kLeft, kWidthT, kPeriod, 3);
    Dimension(dc, kLeft, kLeft + kWidthT, kBaseline - kHigh - 6, "t");
    Dimension(dc, kLeft + kPeriod, kLeft + 2 * kPeriod, kBaseline + 16, "T");
  } else {
    // A burst of PN pulses at PF Hz, then the output rests.
    constexpr int kPeriod = 24;
    Pulses(dc, kLeft, kPeriod / 2, kPeriod, 6);
    Dimension(dc, kLeft, kLeft + kPeriod, kBaseline - kHigh - 6, "PF(Hz)");
    Dimension(dc, kLeft, kLeft + 6 * kPeriod, kBaseline + 16, "PN");
  }
  dc.restore();
}

}  // namespace qm
