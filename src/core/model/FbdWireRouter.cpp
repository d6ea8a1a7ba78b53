#include "FbdWireRouter.h"

#include "CFBDProgram.h"
#include "FbdJunctions.h"
#include "FbdTextRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace qm {
namespace {

constexpr int kStep = 5;
/// Room kept from the blocks a wire passes, and the distance below which two
/// parallel runs, a run and another net's bend, or a run and a pin read as joined.
/// Input lanes lie 10 apart: wires into one block keep theirs.
constexpr int kClearance = 2;
constexpr int kParallelGap = 10;
/// Runs this close to one line read as on it, and a gap along it up to which
/// two runs read as one wire broken.
constexpr int kOneLine = 3;
constexpr int kLineGap = 100;
/// A junction dot is drawn 3 units round: a run keeps as far from its rim.
constexpr int kDotGap = kParallelGap + 3;
/// The runs tried next to the pins, and how far above and below them a wire may go.
constexpr int kRunChoices = 8;
constexpr int kDetourHeight = 240;
/// The shapes one wire may try: a crowded diagram must not stall the editor.
constexpr int kMostTries = 300;
/// The pieces the wide search may test for one wire.
constexpr int kMostWideTests = 20000;
/// How far around its pins a route may go: what lies further never meets it.
constexpr int kReach = kDetourHeight + kRunChoices * kStep + 2 * kParallelGap;

Rect Grown(const Rect& r, int by) noexcept { return Rect(r.left - by, r.top - by, r.right + by, r.bottom + by); }

bool Meets(const Rect& a, const Rect& b) noexcept {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

Rect BoundsOf(Point a, Point b) noexcept {
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

bool Within(int v, int a, int b) noexcept { return v >= std::min(a, b) && v <= std::max(a, b); }

/// The distance (the larger of the two axes) from c to the segment a-b.
int DistanceTo(Point c, Point a, Point b) noexcept {
  const int x = std::clamp(c.x, std::min(a.x, b.x), std::max(a.x, b.x));
  const int y = std::clamp(c.y, std::min(a.y, b.y), std::max(a.y, b.y));
  return std::max(std::abs(c.x - x), std::abs(c.y - y));
}

}  // namespace

bool FbdWireRouter::ClipSegment(Point& a, Point& b, const Rect& r) noexcept {
  // Liang-Barsky on the closed rectangle.
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  double t0 = 0;
  double t1 = 1;
  const auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!edge(-dx, static_cast<double>(a.x) - r.left) || !edge(dx, static_cast<double>(r.right) - a.x) ||
      !edge(-dy, static_cast<double>(a.y) - r.top) || !edge(dy, static_cast<double>(r.bottom) - a.y))
    return false;
  const Point from = a;
  const auto at = [&](double t) {
    return Point{static_cast<int>(std::lround(from.x + t * dx)), static_cast<int>(std::lround(from.y + t * dy))};
  };
  if (t1 < 1) b = at(t1);
  if (t0 > 0) a = at(t0);
  return true;
}

void FbdWireRouter::AddBlock(const CItemBase& block, bool own, const Rect& region) {
  const auto add = [&](const Rect& r) {
    if (Meets(r, region)) m_blocks.push_back(r);
  };
  if (!own) {
    const Rect r = Grown(block.DrawnRect(), kClearance);
    // A pin under another block (blocks piled up, as a read program's are
    // before they are arranged) leaves no clear route to look for.
    m_pinBuried = m_pinBuried || r.contains(m_out) || r.contains(m_in);
    add(r);
    return;
  }
  // The wire's pins are on the edges of its blocks' pictures: it keeps out of
  // their insides and off their texts.
  const Size size = block.Footprint();
  add(Rect(block.m_ptPos.x + 1, block.m_ptPos.y + 1, block.m_ptPos.x + size.width - 1,
           block.m_ptPos.y + size.height - 1));
  for (const Rect& text : FbdTextRoom::BoxesOf(block)) {
    const Rect r = Grown(text, kClearance);
    if (text.isEmpty() || r.contains(m_out) || r.contains(m_in)) continue;
    add(r);
  }
}

FbdWireRouter::FbdWireRouter(const CFBDProgram& program, int self) {
  const CWire& wire = program.m_Wires.m_aWires[static_cast<std::size_t>(self)];
  const CPinRecord& s = *program.m_Pins.PinById(wire.m_nSourcePinId);
  const CPinRecord& t = *program.m_Pins.PinById(wire.m_nTargetPinId);
  m_forward = s.m_bOutput != 0;
  const CPinRecord& out = m_forward ? s : t;
  const CPinRecord& in = m_forward ? t : s;
  m_source = s.m_ptPos;
  m_target = t.m_ptPos;
  m_out = out.m_ptPos;
  m_in = in.m_ptPos;
  const Rect region = Grown(BoundsOf(m_out, m_in), kReach);
  // No block or label reaches further than this from its position.
  const Rect near = Grown(region, 2 * kReach);
  for (const auto& block : program.m_Blocks.m_aItems) {
    if (!near.contains(block->m_ptPos)) continue;
    AddBlock(*block, block->m_strName == out.m_strOwner || block->m_strName == in.m_strOwner, region);
  }
  for (const CPinRecord& pin : program.m_Pins.m_aPins) {
    if (pin.m_nId != s.m_nId && pin.m_nId != t.m_nId && region.contains(pin.m_ptPos)) m_pins.push_back(pin.m_ptPos);
  }
  std::unordered_set<int> netsNear;
  for (std::size_t i = 0; i < program.m_Wires.m_aWires.size(); ++i) {
    const CWire& other = program.m_Wires.m_aWires[i];
    if (static_cast<int>(i) == self || other.m_aPath.empty()) continue;
    const CPinRecord* os = program.m_Pins.PinById(other.m_nSourcePinId);
    const CPinRecord* ot = program.m_Pins.PinById(other.m_nTargetPinId);
    if (os == nullptr || ot == nullptr) continue;
    const int net = os->m_bOutput != 0 ? os->m_nId : ot->m_nId;
    if (net == out.m_nId) {
      if (m_forward && os->m_bOutput != 0) {
        m_siblings.push_back({FbdJunctions::RoutePoints(other, ot->m_ptPos), ot->m_ptPos, static_cast<int>(i) > self});
      }
      continue;
    }
    Point from = os->m_ptPos;
    const auto add = [&](Point to) {
      if (from != to && Meets(BoundsOf(from, to), region)) {
        m_otherNets.push_back({from, to});
        netsNear.insert(net);
      }
      from = to;
    };
    for (const Point& corner : other.m_aPath) {
      add(corner);
      if (corner != os->m_ptPos && corner != ot->m_ptPos && Meets(BoundsOf(corner, corner), region)) {
        m_otherCorners.push_back(corner);
      }
    }
    add(ot->m_ptPos);
  }
  // The dots of the other nets that come near, where the painter puts them.
  const auto dots = FbdJunctions::Dots(program.m_Pins, program.m_Wires, [&](int net) { return netsNear.contains(net); });
  for (const FbdJunctions::Dot& dot : dots) {
    if (region.contains(dot.at)) m_otherDots.push_back(dot.at);
  }
}

bool FbdWireRouter::CrossesBlock(const Segment& s) const {
  return std::any_of(m_blocks.begin(), m_blocks.end(), [&s](const Rect& r) {
    Point a = s.a;
    Point b = s.b;
    return ClipSegment(a, b, r);
  });
}

bool FbdWireRouter::PassesForeignPoint(const Segment& s) const {
  const auto within = [&s](const std::vector<Point>& points, int gap) {
    return std::any_of(points.begin(), points.end(), [&](Point c) { return DistanceTo(c, s.a, s.b) < gap; });
  };
  return within(m_pins, kParallelGap) || within(m_otherCorners, kParallelGap) || within(m_otherDots, kDotGap);
}

bool FbdWireRouter::ContinuesOtherNet(const Segment& s, const Segment& o) const {
  // On one line (or all but), apart along it with nothing drawn in the gap.
  const bool across = s.a.y == s.b.y && o.a.y == o.b.y && std::abs(o.a.y - s.a.y) < kParallelGap;
  const bool down = s.a.x == s.b.x && o.a.x == o.b.x && std::abs(o.a.x - s.a.x) < kParallelGap;
  if (!across && !down) return false;
  const auto gapOf = [](int a0, int a1, int b0, int b1) {
    return std::make_pair(std::min(std::max(a0, a1), std::max(b0, b1)), std::max(std::min(a0, a1), std::min(b0, b1)));
  };
  const auto [from, to] = across ? gapOf(s.a.x, s.b.x, o.a.x, o.b.x) : gapOf(s.a.y, s.b.y, o.a.y, o.b.y);
  if (to - from < kParallelGap) return true;  // overlapping, or ends that all but touch
  // Apart along the line: they read as one wire with a gap only on one line (a
  // run a few units off reads as the other wire's jog).
  if ((across ? std::abs(o.a.y - s.a.y) : std::abs(o.a.x - s.a.x)) > kOneLine || to - from > kLineGap) return false;
  const Segment gap = across ? Segment{Point{from, s.a.y}, Point{to, s.a.y}} : Segment{Point{s.a.x, from}, Point{s.a.x, to}};
  return !CrossesBlock(gap);
}

bool FbdWireRouter::RunsOnOtherNet(const Segment& s) const {
  if (PassesForeignPoint(s)) return true;
  return std::any_of(m_otherNets.begin(), m_otherNets.end(), [&](const Segment& o) { return ContinuesOtherNet(s, o); });
}

bool FbdWireRouter::EndsOnOtherNet(Point c) const {
  return std::any_of(m_otherNets.begin(), m_otherNets.end(), [c](const Segment& o) {
    if (o.a.y == o.b.y) return std::abs(o.a.y - c.y) < kParallelGap && Within(c.x, o.a.x, o.b.x);
    if (o.a.x == o.b.x) return std::abs(o.a.x - c.x) < kParallelGap && Within(c.y, o.a.y, o.b.y);
    return false;
  });
}

bool FbdWireRouter::IsClear(const Corners& corners) const {
  Point from = m_source;
  for (const Point& to : {corners[0], corners[1], corners[2], corners[3], m_target}) {
    const Segment s{from, to};
    from = to;
    if (s.a != s.b && (CrossesBlock(s) || RunsOnOtherNet(s))) return false;
  }
  return OwnDotsClear(corners) && std::none_of(corners.begin(), corners.end(), [this](Point c) {
    return c != m_source && c != m_target && EndsOnOtherNet(c);
  });
}

bool FbdWireRouter::OwnDotsClear(const Corners& corners) const {
  return std::none_of(m_siblings.begin(), m_siblings.end(), [&](const Sibling& sibling) {
    // The painter pairs a later wire first.
    const Point dot = sibling.later ? FbdJunctions::DotOf(m_out, sibling.route, sibling.target, corners, m_target)
                                    : FbdJunctions::DotOf(m_out, corners, m_target, sibling.route, sibling.target);
    return std::any_of(m_otherNets.begin(), m_otherNets.end(),
                       [dot](const Segment& o) { return DistanceTo(dot, o.a, o.b) < kDotGap; });
  });
}

FbdWireRouter::Corners FbdWireRouter::Oriented(const Corners& fromOutput) const {
  if (m_forward) return fromOutput;
  return {fromOutput[3], fromOutput[2], fromOutput[1], fromOutput[0]};
}

bool FbdWireRouter::CrossesAcross(int y, int x0, int x1) const {
  return x0 != x1 && CrossesBlock({Point{x0, y}, Point{x1, y}});
}

std::optional<FbdWireRouter::Corners> FbdWireRouter::StraightRun(int preferredX, int lane) const {
  // Out along the output's row and in along the input's: a run beyond the
  // first block on either row can only cross it, so the search stays between.
  std::vector<int> runs;
  for (int x = m_out.x + kStep; x < lane; x += kStep) runs.push_back(x);
  if (m_out.x + kStep <= lane) runs.push_back(lane);
  std::erase_if(runs, [this](int x) { return CrossesAcross(m_out.y, m_out.x, x) || CrossesAcross(m_in.y, x, m_in.x); });
  std::stable_sort(runs.begin(), runs.end(),
                   [preferredX](int a, int b) { return std::abs(a - preferredX) < std::abs(b - preferredX); });
  int tries = 0;
  for (const int x : runs) {
    const Corners c = Oriented({Point{x, m_out.y}, {x, m_out.y}, {x, m_in.y}, {x, m_in.y}});
    if (IsClear(c)) return c;
    if (++tries == kMostTries) break;
  }
  return std::nullopt;
}

std::vector<int> FbdWireRouter::DetourRows() const {
  std::vector<int> rows;
  const int low = std::min(m_out.y, m_in.y);
  const int high = std::max(m_out.y, m_in.y);
  for (int ym = low - kDetourHeight; ym <= high + kDetourHeight; ym += kStep) rows.push_back(ym);
  const int middle = (low + high) / 2;
  const auto detour = [&](int ym) { return std::max({0, low - ym, ym - high}); };
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    return std::make_pair(detour(a), std::abs(a - middle)) < std::make_pair(detour(b), std::abs(b - middle));
  });
  return rows;
}

std::optional<FbdWireRouter::Corners> FbdWireRouter::RowDetour(int lane) const {
  // Out to x1, across at ym to x2, into the input's row: the rows in their
  // order, then the runs nearest the pins.
  const std::vector<int> rows = DetourRows();
  // Every shape of a row crosses at ym what lies between its nearest runs: a
  // row blocked there is passed over without trying its shapes.
  const int innerX1 = m_out.x + kStep * kRunChoices;
  const int innerX2 = lane - kStep * kRunChoices;
  int tries = 0;
  for (const int ym : rows) {
    if (innerX1 < innerX2 && CrossesAcross(ym, innerX1, innerX2)) continue;
    for (int k1 = 1; k1 <= kRunChoices; ++k1) {
      const int x1 = m_out.x + kStep * k1;
      if (CrossesAcross(m_out.y, m_out.x, x1)) break;
      for (int k2 = 0; k2 <= kRunChoices; ++k2) {
        const int x2 = lane - kStep * k2;
        const Corners c = Oriented({Point{x1, m_out.y}, {x1, ym}, {x2, ym}, {x2, m_in.y}});
        if (IsClear(c)) return c;
        if (++tries == kMostTries) return std::nullopt;
      }
    }
  }
  return std::nullopt;
}

std::optional<FbdWireRouter::Corners> FbdWireRouter::Detour(const Corners& preferred, int laneOffset) const {
  if (m_pinBuried) return std::nullopt;
  const int lane = m_in.x - laneOffset;
  // Each way of searching has a budget of its own: the straight runs of pins
  // far apart must not use up what a way round the blocks between needs.
  if (auto straight = StraightRun(Oriented(preferred)[1].x, lane)) return straight;
  if (auto row = RowDetour(lane)) return row;
  return WideDetour(lane);
}

bool FbdWireRouter::RunClear(Point a, Point b) const {
  const Segment s{a, b};
  return a == b || (!CrossesBlock(s) && !RunsOnOtherNet(s));
}

std::optional<FbdWireRouter::Corners> FbdWireRouter::WideDetour(int lane) const {
  // Where the runs next to the pins are all taken (a column of blocks fed from
  // one side, lanes of other nets beside the pins), the runs anywhere between
  // and a little beyond the pins: each piece is tested on its own first, so a
  // crowded stretch costs a few tests, not every shape through it.
  const int reachX = kStep * kRunChoices;
  const auto runsFrom = [&](int first, int last, Point pin, bool down) {
    std::vector<int> runs;
    for (int x = first; x <= last; x += kStep) {
      if (down ? RunClear(pin, {x, pin.y}) : RunClear({x, pin.y}, pin)) runs.push_back(x);
    }
    return runs;
  };
  // An output level with another net's input may only turn at once: any run
  // along its row would read as the other wire with a gap.
  const std::vector<int> outRuns = runsFrom(m_out.x, std::max(lane, m_out.x + reachX), m_out, true);
  const std::vector<int> inRuns = runsFrom(std::min(lane, m_out.x) - reachX, m_in.x, m_in, false);
  if (outRuns.empty() || inRuns.empty()) return std::nullopt;
  const std::vector<int> rows = DetourRows();
  int tests = 0;
  for (const int ym : rows) {
    std::vector<int> ups;
    std::vector<int> downs;
    for (const int x : outRuns) {
      if (RunClear({x, m_out.y}, {x, ym})) ups.push_back(x);
    }
    if (!ups.empty()) {
      for (const int x : inRuns) {
        if (RunClear({x, ym}, {x, m_in.y})) downs.push_back(x);
      }
    }
    tests += static_cast<int>(outRuns.size() + (ups.empty() ? 0 : inRuns.size()));
    for (const int x1 : ups) {
      for (const int x2 : downs) {
        if (++tests > kMostWideTests) return std::nullopt;
        if (!RunClear({x1, ym}, {x2, ym})) continue;
        const Corners c = Oriented({Point{x1, m_out.y}, {x1, ym}, {x2, ym}, {x2, m_in.y}});
        if (IsClear(c)) return c;
      }
    }
    if (tests > kMostWideTests) return std::nullopt;
  }
  return std::nullopt;
}

// --- Junction dots: where the wires of one output part, for the painters and the router alike.

namespace {

long long DotApart(int a, int b) noexcept { return std::llabs(static_cast<long long>(a) - b); }

/// Far from s: apart by more than one unit in both coordinates.
bool FarFromOutput(Point p, Point s) noexcept { return DotApart(p.x, s.x) > 1 && DotApart(p.y, s.y) > 1; }

bool OnRoute(Point p, Point s, const std::array<Point, 4>& r, Point t) noexcept {
  return FbdJunctions::PointOnSegment(p, s, r[0]) || FbdJunctions::PointOnSegment(p, r[0], r[1]) ||
         FbdJunctions::PointOnSegment(p, r[1], r[2]) || FbdJunctions::PointOnSegment(p, r[2], r[3]) ||
         FbdJunctions::PointOnSegment(p, r[3], t);
}

}  // namespace

bool FbdJunctions::PointOnSegment(Point p, Point a, Point b) noexcept {
  const long long left = std::min(a.x, b.x) - 1LL;
  const long long right = std::max(a.x, b.x) + 1LL;
  const long long top = std::min(a.y, b.y) - 1LL;
  const long long bottom = std::max(a.y, b.y) + 1LL;
  if (p.x < left || p.x >= right || p.y < top || p.y >= bottom) return false;
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0) return false;
  const double px = static_cast<double>(p.x) - a.x;
  const double py = static_cast<double>(p.y) - a.y;
  const double projection = (px * dx + py * dy) / length;
  const double distance = std::sqrt(px * px + py * py);
  return std::abs(projection - distance) < 1.0;
}

Point FbdJunctions::DotOf(Point s, std::array<Point, 4> a, Point ta, std::array<Point, 4> b, Point tb) noexcept {
  if (tb.x < s.x && s.x < ta.x) {
    std::swap(a, b);
    std::swap(ta, tb);
  }
  if (OnRoute(a[3], s, b, tb)) return FarFromOutput(ta, s) ? a[3] : PointOnSegment(b[0], s, ta) ? b[0] : ta;
  if (OnRoute(b[3], s, a, ta)) return FarFromOutput(tb, s) ? b[3] : PointOnSegment(a[0], s, tb) ? a[0] : tb;
  if (OnRoute(a[2], s, b, tb)) return FarFromOutput(ta, s) || tb.x < s.x ? a[2] : ta;
  if (OnRoute(b[2], s, a, ta)) return FarFromOutput(tb, s) ? b[2] : s.x < ta.x ? tb : b[2];
  if (OnRoute(a[1], s, b, tb)) {
    if (FarFromOutput(ta, s) || tb.x < s.x) return a[1];
    return PointOnSegment(b[0], s, ta) ? b[0] : ta;
  }
  if (OnRoute(b[1], s, a, ta)) {
    if (FarFromOutput(tb, s) || ta.x >= s.x) return b[1];
    return PointOnSegment(a[0], s, tb) ? a[0] : tb;
  }
  if (OnRoute(a[0], s, b, tb)) {
    if (DotApart(a[0].x, s.x) > 1 || DotApart(a[0].y, s.y) > 1) return a[0];
    return OnRoute(b[0], s, a, ta) ? b[0] : s;
  }
  if (OnRoute(b[0], s, a, ta)) return b[0];
  return s;
}

std::array<Point, 4> FbdJunctions::RoutePoints(const CWire& w, Point target) noexcept {
  std::array<Point, 4> r{target, target, target, target};
  for (std::size_t i = 0; i < r.size() && i < w.m_aPath.size(); ++i) r[i] = w.m_aPath[i];
  return r;
}

std::vector<FbdJunctions::Dot> FbdJunctions::Dots(const CPinList& pins, const CWireList& wires,
                                                  const std::function<bool(int net)>& wanted) {
  std::vector<Dot> dots;
  // The links of every output, in link order, from one pass over the links.
  std::unordered_map<int, std::vector<int>> bySource;
  for (int i = 0; i < wires.m_nCount && i < static_cast<int>(wires.m_aWires.size()); ++i) {
    const int source = wires.m_aWires[static_cast<std::size_t>(i)].m_nSourcePinId;
    if (!wanted || wanted(source)) bySource[source].push_back(i);
  }
  for (const CPinRecord& pin : pins.m_aPins) {
    if (pin.m_bOutput == 0 || pin.m_nLinkCount <= 1) continue;
    const auto found = bySource.find(pin.m_nId);
    if (found == bySource.end()) continue;
    const std::vector<int>& links = found->second;
    const Point s = pin.m_ptPos;
    for (std::size_t ia = 1; ia < links.size(); ++ia) {
      const CWire& a = wires.m_aWires[static_cast<std::size_t>(links[ia])];
      const CPinRecord* ta = pins.PinById(a.m_nTargetPinId);
      if (ta == nullptr) continue;
      for (std::size_t ib = 0; ib < ia; ++ib) {
        const CWire& b = wires.m_aWires[static_cast<std::size_t>(links[ib])];
        const CPinRecord* tb = pins.PinById(b.m_nTargetPinId);
        if (tb == nullptr) continue;
        dots.push_back({DotOf(s, RoutePoints(a, ta->m_ptPos), ta->m_ptPos, RoutePoints(b, tb->m_ptPos), tb->m_ptPos),
                        pin.m_nId});
      }
    }
  }
  return dots;
}

}  // namespace qm
