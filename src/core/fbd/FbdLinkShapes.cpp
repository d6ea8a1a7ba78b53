// The route cases of a link whose end moves with its block, and of a segment
// dragged by the mouse, as tables.
#include "FbdLinkShapes.h"

#include <algorithm>
#include <climits>

namespace qm {

namespace {

/// Sums and halves on route points: wide, then held inside int.
int Clamp(long long v) noexcept { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
int Sum(long long a, long long b) noexcept { return Clamp(a + b); }
int Half(long long a, long long b) noexcept { return Clamp((a - b) / 2); }

/// What a moved end does to the route: the old route, the moved pin (its new
/// place and the move) and the pin at the other end.
struct EndMove {
  Point moved;
  Point delta;
  Point other;
};
using Reshape = void (*)(FbdRoute&, const EndMove&) noexcept;

// The source end: [the target lay left of the source][it lies left now].
// clang-format off
constexpr Reshape kSourceCases[2][2] = {
  {  // the target lay right of the source
    // ...and still does: the first run follows the source.
    [](FbdRoute& p, const EndMove& m) noexcept {
      if (p[0].x < m.moved.x) p[0] = m.moved; else p[0].y = m.moved.y;
      p[1] = p[0]; p[2].x = p[0].x; p[3] = p[2]; },
    // ...now lies left: the backward shape with stubs of 20.
    [](FbdRoute& p, const EndMove& m) noexcept {
      const int h = Half(m.other.y, m.moved.y);
      p = {Point{Sum(m.moved.x, 20), m.moved.y}, {Sum(m.moved.x, 20), Sum(m.moved.y, h)},
           {Sum(m.other.x, -20), Sum(m.moved.y, h)}, {Sum(m.other.x, -20), m.other.y}}; },
  },
  {  // the target lay left of the source
    // ...now lies right: a forward route turning halfway.
    [](FbdRoute& p, const EndMove& m) noexcept {
      const int h = Half(m.other.x, m.moved.x);
      p = {Point{Sum(m.moved.x, h), m.moved.y}, {Sum(m.moved.x, h), m.other.y}, m.other, m.other}; },
    // ...and still does: the source stub moves along.
    [](FbdRoute& p, const EndMove& m) noexcept {
      p[0].x = Sum(p[0].x, m.delta.x); p[0].y = m.moved.y; p[1].x = p[0].x; },
  },
};
// clang-format on

// The target end: [it lay left of the source][it lies left now].
// clang-format off
constexpr Reshape kTargetCases[2][2] = {
  {  // it lay right of the source
    // ...and still does.
    [](FbdRoute& p, const EndMove& m) noexcept {
      if (p[3].x < m.moved.x) { p[3].y = Sum(p[3].y, m.delta.y); p[2] = p[3]; }
      else { p[3] = m.moved; p[2] = p[3]; p[0].x = p[3].x; p[1] = p[0]; } },
    // ...now lies left: the backward shape.
    [](FbdRoute& p, const EndMove& m) noexcept {
      const int h = Half(m.moved.y, m.other.y);
      p = {Point{Sum(m.other.x, 20), m.other.y}, {Sum(m.other.x, 20), Sum(m.other.y, h)},
           {Sum(m.moved.x, -20), Sum(m.other.y, h)}, {Sum(m.moved.x, -20), m.moved.y}}; },
  },
  {  // it lay left of the source
    // ...now lies right: forward, turning halfway.
    [](FbdRoute& p, const EndMove& m) noexcept {
      const int h = Half(m.moved.x, m.other.x);
      p[0] = {Sum(m.other.x, h), m.other.y}; p[1] = p[0];
      p[3] = {Sum(m.other.x, h), m.moved.y}; p[2] = p[3]; },
    // ...and still does: the target stub follows.
    [](FbdRoute& p, const EndMove& m) noexcept {
      if (m.moved.x < p[3].x) { p[3] = m.moved; p[2].x = m.moved.x; } else { p[3].y = m.moved.y; } },
  },
};
// clang-format on

/// A segment drag case: the link's shape, the segment and its direction, the
/// range the new place must keep and the points it moves.
enum class Shape { Collapsed, Forward, Backward };
struct SegmentMove {
  FbdRoute at;  ///< the pointer plus each recorded offset
  Point source;
  Point target;
  Size pages;
};
using SegmentRange = bool (*)(const SegmentMove&) noexcept;
using SegmentEffect = void (*)(FbdRoute&, const SegmentMove&) noexcept;
struct SegmentCase {
  Shape shape;
  int k;
  bool vertical;         ///< the segment shares its x (else its y)
  SegmentRange range;    ///< none: the case only shows its cursor
  SegmentEffect effect;
};

// The new x of a segment's first point between the two ends; the last segment's
// x left of the target and off the pages' left edge.
constexpr SegmentRange kBetweenEnds0 = [](const SegmentMove& m) noexcept {
  return m.source.x <= m.at[0].x && m.at[0].x <= m.target.x; };
constexpr SegmentRange kBetweenEnds1 = [](const SegmentMove& m) noexcept {
  return m.source.x <= m.at[1].x && m.at[1].x <= m.target.x; };
constexpr SegmentRange kLeftOfTarget = [](const SegmentMove& m) noexcept {
  return m.at[2].x <= m.target.x && m.at[2].x > 2; };
// The middle lane moves sideways, then the stubs fold onto it.
constexpr SegmentEffect kMiddleAcross = [](FbdRoute& p, const SegmentMove& m) noexcept {
  p[1].x = m.at[1].x; p[2].x = m.at[2].x; p[0] = p[1]; p[3] = p[2]; };
constexpr SegmentEffect kLastAcross = [](FbdRoute& p, const SegmentMove& m) noexcept {
  p[2].x = m.at[2].x; p[3].x = m.at[3].x; };
constexpr SegmentEffect kFirstAcross = [](FbdRoute& p, const SegmentMove& m) noexcept {
  p[0].x = m.at[0].x; p[1].x = m.at[1].x; };

// Tested in this order; the first case of the link's shape and segment decides.
// clang-format off
constexpr SegmentCase kSegmentCases[] = {
  {Shape::Collapsed, 1, true,  kBetweenEnds0,
   [](FbdRoute& p, const SegmentMove& m) noexcept {
     p[0].x = m.at[0].x; p[1] = p[0]; p[2].x = m.at[0].x; p[3] = p[2]; }},
  {Shape::Collapsed, 2, true,  kBetweenEnds1, kMiddleAcross},
  {Shape::Collapsed, 3, true,  kLeftOfTarget,
   [](FbdRoute& p, const SegmentMove& m) noexcept {
     p[2].x = m.at[2].x; p[0].x = m.at[2].x; p[1] = p[0]; p[3] = p[2]; }},
  {Shape::Forward,   1, true,  kBetweenEnds0, kFirstAcross},
  {Shape::Forward,   2, true,  kBetweenEnds1, kMiddleAcross},
  {Shape::Forward,   3, true,  kLeftOfTarget, kLastAcross},
  // A backward link's first lane stays right of its source and on the pages.
  {Shape::Backward,  1, true,
   [](const SegmentMove& m) noexcept { return m.at[0].x >= m.source.x && m.at[0].x < m.pages.width - 2; },
   kFirstAcross},
  {Shape::Backward,  2, true,  nullptr, nullptr},
  {Shape::Backward,  2, false,
   [](const SegmentMove& m) noexcept { return m.at[1].y > 2 && m.at[1].y < m.pages.height - 2; },
   [](FbdRoute& p, const SegmentMove& m) noexcept { p[1].y = m.at[1].y; p[2].y = m.at[2].y; }},
  {Shape::Backward,  3, true,  kLeftOfTarget, kLastAcross},
};
// clang-format on

}  // namespace

void FbdLinkShapes::SourceMoved(FbdRoute& p, int oldX, Point moved, Point delta, Point target, int lane) noexcept {
  const bool before = target.x < Sum(oldX, lane);
  const bool after = target.x < Sum(moved.x, lane);
  kSourceCases[before][after](p, {moved, delta, target});
}

void FbdLinkShapes::TargetMoved(FbdRoute& p, int oldX, Point moved, Point delta, Point source, int lane) noexcept {
  const bool before = oldX < Sum(source.x, lane);
  const bool after = moved.x < Sum(source.x, lane);
  kTargetCases[before][after](p, {moved, delta, source});
}

int FbdLinkShapes::DragSegment(FbdRoute& p, Point source, Point target, int k, const FbdRoute& offsets, Point pointer,
                               Size pages) noexcept {
  if (k < 1 || k > 3) return 0;
  const Shape shape = target.x < source.x             ? Shape::Backward
                      : p[0] == p[1] && p[2] == p[3] ? Shape::Collapsed
                                                       : Shape::Forward;
  SegmentMove move{{}, source, target, pages};
  for (std::size_t i = 0; i < move.at.size(); ++i) {
    move.at[i] = {Sum(pointer.x, offsets[i].x), Sum(pointer.y, offsets[i].y)};
  }
  const Point a = p[static_cast<std::size_t>(k - 1)];
  const Point b = p[static_cast<std::size_t>(k)];
  for (const SegmentCase& c : kSegmentCases) {
    if (c.shape != shape || c.k != k || (c.vertical ? a.x != b.x : a.y != b.y)) continue;
    if (c.range != nullptr && c.range(move)) c.effect(p, move);
    return c.vertical ? kVerticalCursor : kHorizontalCursor;
  }
  return 0;
}

int FbdLinkShapes::SegmentCursor(Point a, Point b) noexcept {
  if (a.x == b.x) return kVerticalCursor;
  if (a.y == b.y) return kHorizontalCursor;
  return 0;
}

}  // namespace qm
