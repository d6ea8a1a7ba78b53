#include "ModePicturePainter.h"

#include <core/platform/DrawContext.h>

#include <array>
#include <span>
#include <string_view>

namespace qm {

namespace {

/// Two traces of ten steps each: '1' high, '0' low.
struct Diagram {
  std::string_view input;
  std::string_view output;
};

// clang-format off
constexpr std::array<Diagram, 9> kTimerDiagrams = {{
    {"0011110000", "0011110000"},  // coil
    {"0011111100", "0000111100"},  // on-delay
    {"0110011000", "0000001111"},  // on-delay, kept until reset
    {"0111000000", "0111111000"},  // off-delay
    {"0110000000", "0111110000"},  // off-delay from the falling edge
    {"0111111110", "0101010100"},  // flash
    {"0111111110", "0110011000"},  // flash with reset
    {"0111111110", "0111001110"},  // flash of a pair: on and off times of their own
    {"0111100000", "0000011111"},  // stopwatch
}};
constexpr std::array<Diagram, 6> kClockDiagrams = {{
    {"0000000000", "0000000000"},  // coil
    {"0110001100", "0110001100"},  // days
    {"0111111100", "0111111100"},  // time span
    {"0011111110", "0011111110"},  // date span
    {"0100000000", "0111111111"},  // 30-second compensation
    {"0001111000", "0001111000"},  // sunrise to sunset
}};
// Counting pulses against the output: it switches when the count reaches the
// preset, and the high-speed modes count faster pulses.
constexpr std::array<Diagram, 10> kCounterDiagrams = {{
    {"0011110000", "0011110000"},  // coil
    {"0101010101", "0000001111"},  // no overflow, not retentive
    {"0101010101", "0000001100"},  // overflow, not retentive
    {"0101010101", "0000001111"},  // no overflow, retentive
    {"0101010101", "0000001100"},  // overflow, retentive
    {"0101010101", "0001110011"},  // compare counter, not retentive
    {"0101010101", "0001110011"},  // compare counter, retentive
    {"1010101010", "0000011111"},  // high-speed input
    {"1010101010", "0011100111"},  // high-speed compare counter
    {"1100110011", "0000111111"},  // A/B phase
}};
// clang-format on

/// The diagrams and the input trace's label of a kind.
struct KindPictures {
  std::span<const Diagram> diagrams;
  std::string_view inputLabel;
};

KindPictures PicturesOf(ModePictureKind kind) noexcept {
  switch (kind) {
    case ModePictureKind::Clock: return {kClockDiagrams, "Time"};
    case ModePictureKind::Counter: return {kCounterDiagrams, "Cnt"};
    default: return {kTimerDiagrams, "In"};
  }
}

constexpr int kLeft = 40;
constexpr int kStep = 24;
constexpr int kHigh = 14;

void Trace(DrawContext& dc, std::string_view levels, int baseline, std::string_view label) {
  dc.drawText(Point{6, baseline - kHigh}, label);
  int x = kLeft;
  int y = baseline - (levels.empty() || levels[0] == '0' ? 0 : kHigh);
  for (const char level : levels) {
    const int next = baseline - (level == '1' ? kHigh : 0);
    if (next != y) dc.drawLine(Point{x, y}, Point{x, next});
    dc.drawLine(Point{x, next}, Point{x + kStep, next});
    x += kStep;
    y = next;
  }
}

/// Ax rising and falling through the band Ay - Ref. .. Ay + Ref., and the
/// output on while Ax is inside it.
void PaintComparator(DrawContext& dc) {
  constexpr int kTop = 12;
  constexpr int kBottom = 62;
  const int right = kLeft + 10 * kStep;
  dc.drawText(Point{6, kTop}, "Ax");
  for (const int y : {kTop + 14, kBottom - 14}) {
    dc.setPen(Pen{0x000000, 1, PenStyle::Dash});
    dc.drawLine(Point{kLeft, y}, Point{right, y});
  }
  dc.setPen(Pen{0x000000, 1, PenStyle::Solid});
  const int middle = kLeft + 5 * kStep;
  dc.drawLine(Point{kLeft, kBottom}, Point{middle, kTop});
  dc.drawLine(Point{middle, kTop}, Point{right, kBottom});
  Trace(dc, "0111001110", 95, "Q");
}

/// The HMI/Text page's picture: a grid of dots over the whole frame.
void PaintDottedGrid(DrawContext& dc) {
  constexpr int kPitch = 6;
  for (int y = kPitch; y < ModePicturePainter::kHeight; y += kPitch) {
    for (int x = kPitch; x < ModePicturePainter::kWidth; x += kPitch) dc.drawLine(Point{x, y}, Point{x + 1, y});
  }
}

}  // namespace

void ModePicturePainter::Paint(DrawContext& dc, ModePictureKind kind, int mode) {
  dc.save();
  dc.setPen(Pen{0x000000, 1, PenStyle::Solid});
  dc.setBrush(Brush::null());
  dc.drawRect(Rect(0, 0, kWidth, kHeight));
  if (kind == ModePictureKind::Comparator || kind == ModePictureKind::HmiGrid) {
    kind == ModePictureKind::Comparator ? PaintComparator(dc) : PaintDottedGrid(dc);
    dc.restore();
    return;
  }
  const KindPictures pictures = PicturesOf(kind);
  if (mode >= 0 && static_cast<std::size_t>(mode) < pictures.diagrams.size()) {
    const Diagram& d = pictures.diagrams[static_cast<std::size_t>(mode)];
    Trace(dc, d.input, 45, pictures.inputLabel);
    Trace(dc, d.output, 95, "Q");
  }
  dc.restore();
}

}  // namespace qm
