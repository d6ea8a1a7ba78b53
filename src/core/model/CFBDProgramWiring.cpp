// Connecting pins and routing wires.
#include "CFBDProgram.h"

#include "FbdWireRouter.h"

#include <array>
#include <utility>

namespace qm {
namespace {

// A route has four corners in path order; simpler shapes repeat points, so a straight wire is one
// point four times.
struct Route {
  std::array<Point, 4> p;
};

Route Same(int x, int y) { return {{Point{x, y}, Point{x, y}, Point{x, y}, Point{x, y}}}; }
Route Corners(Point a, Point b, Point c, Point d) { return {{a, b, c, d}}; }

/// The four corners of a wire from output S to input T whose lane is off units left.
Route ForwardRoute(Point s, Point t, int off) {
  const int ym = (s.y + t.y) / 2;
  if (t.x - off == s.x) return Corners(s, s, {t.x - off, t.y}, {t.x - off, t.y});
  if (s.y == t.y && s.x <= t.x) return Same((s.x + t.x) / 2, s.y);
  if (s.y == t.y) return Corners(s, s, {t.x - 5, t.y}, {t.x - 5, t.y});
  // The lane lies left of the output, so the wire leaves 20 to the right, crosses at mid height
  // and drops 20 left of the lane: S (200,40), T (100,80), off 10 gives (220,40), (220,60),
  // (70,60), (70,80).
  if (t.x - off < s.x) {
    return Corners({s.x + 20, s.y}, {s.x + 20, ym}, {t.x - off - 20, ym}, {t.x - off - 20, t.y});
  }
  // One vertical run halfway between output and lane: S (100,40), T (200,80), off 10 gives x =
  // (100 + 190) / 2 = 145.
  const int xm = (s.x + t.x - off) / 2;
  return Corners({xm, s.y}, {xm, s.y}, {xm, t.y}, {xm, t.y});
}

/// A wire recorded from its input end S to the output T.
Route ReverseRoute(Point s, Point t, int off) {
  const int xs = s.x - off;
  const int ym = (s.y + t.y) / 2;
  if (xs == t.x) return Corners({xs, s.y}, {xs, s.y}, t, t);
  if (s.y == t.y) return Same((s.x + t.x) / 2, s.y);
  const int xm = (s.x + t.x) / 2;
  if (xs < t.x) return Corners({xs, s.y}, {xm, s.y}, {xm, t.y}, {xm, t.y});
  return Corners({xs, s.y}, {xs, ym}, {t.x, ym}, {t.x, ym});
}

// Both pairs must differ, as in ForwardRoute's way back to a lane left of the output; a route with
// one doubled pair counts as cornerless.
bool HasCorner(const std::array<Point, 4>& p) { return p[0] != p[1] && p[2] != p[3]; }

}  // namespace

// LaneOffsetOf tests the pin number against this count: a pin above it gets no lane of its own but
// offset 0.
int CFBDProgram::InputLaneCount(int type, int mode) noexcept {
  switch (type) {
  case 11: return 4;
  case 12: case 17: case 30: return 2;
  case 20: return (mode == 1 || mode == 4 || mode == 7) ? 2 : (mode == 8 ? 4 : 3);
  case 21: return mode == 7 ? 5 : 4;
  case 23: return (mode == 3 || mode == 4 || mode == 6 || mode == 7) ? 3 : 4;
  case 24: case 25: case 26: case 27: case 28: case 29: return 3;
  case 39: return 2;
  case 50: case 51: return 4;
  case 52: case 53: return 7;
  case 54: return 10;
  // The filter's mode is not among those the routing reads: it takes mode 0.
  case 59: return (mode == 1 || mode == 2) ? 3 : 2;
  case 66: return 6;
  default: return 1;
  }
}

// The indices are not checked here; ConnectPins has found both by id.
void CFBDProgram::AddWire(int sourceIndex, int targetIndex) {
  CPinRecord& source = m_Pins.m_aPins[static_cast<std::size_t>(sourceIndex)];
  CPinRecord& target = m_Pins.m_aPins[static_cast<std::size_t>(targetIndex)];
  CWire wire;
  // RerouteLink skips a wire that has a path, so the new one must start empty.
  wire.ClearPath();
  wire.m_nSourcePinId = source.m_nId;
  wire.m_strSource = source.m_strOwner;
  wire.m_nTargetPinId = target.m_nId;
  wire.m_strTarget = target.m_strOwner;
  m_Wires.Append(std::move(wire));
  // Counted before the routing, because RerouteLink shares a run only when the output has more
  // than one link.
  ++source.m_nLinkCount;
  target.m_strSource = source.m_strOwner;
  target.m_nSourceId = source.m_nId;
  target.m_bConnected = 1;
  RerouteLink(m_Wires.m_nCount - 1);
}

// The parameters are copies, so the ids look up the live records that AddWire changes. A trusted
// pair skips the check and keeps its given order, even from input to output; otherwise the output
// becomes the source.
void CFBDProgram::ConnectPins(CPinRecord a, CPinRecord b, int bTrusted) {
  const int ia = m_Pins.IndexOfId(a.m_nId);
  const int ib = m_Pins.IndexOfId(b.m_nId);
  if (ia < 0 || ib < 0) return;
  if (bTrusted != 0) {
    AddWire(ia, ib);
    return;
  }
  if (CheckConnection(a, b, 0, 0) == 0) return;
  if (a.m_bOutput != 0) {
    AddWire(ia, ib);
  } else {
    AddWire(ib, ia);
  }
}

int CFBDProgram::LaneOffsetOf(const CPinRecord& input) const {
  // Only the first character counts: '3' on a block with three or more lanes gives offset 20,
  // while a letter gives at least 17, above every lane count, and so offset 0.
  const int n = input.m_strPinNo.empty() ? -48 : input.m_strPinNo[0] - '0';
  const CItemBase* block = nullptr;
  for (const auto& item : m_Blocks.m_aItems) {
    if (item->m_strName == input.m_strOwner) {
      block = item.get();
      break;
    }
  }
  const int lanes = block != nullptr ? InputLaneCount(block->m_nType, RuleMode(block)) : 1;
  return n <= lanes ? (n - 1) * 10 : 0;
}

// Works on a wire that already has four corners, where RerouteLink needs an empty path. If the
// router finds no detour, the old corners stay.
void CFBDProgram::KeepLinkClear(int nWire) {
  if (nWire < 0 || nWire >= static_cast<int>(m_Wires.m_aWires.size())) return;
  CWire& wire = m_Wires.m_aWires[static_cast<std::size_t>(nWire)];
  const CPinRecord* s = m_Pins.PinById(wire.m_nSourcePinId);
  const CPinRecord* t = m_Pins.PinById(wire.m_nTargetPinId);
  if (s == nullptr || t == nullptr || wire.m_aPath.size() != 4) return;
  const FbdWireRouter::Corners path{wire.m_aPath[0], wire.m_aPath[1], wire.m_aPath[2], wire.m_aPath[3]};
  const FbdWireRouter router(*this, nWire);
  if (router.IsClear(path)) return;
  if (const auto detour = router.Detour(path, LaneOffsetOf(s->m_bOutput != 0 ? *t : *s))) {
    wire.m_aPath.assign(detour->begin(), detour->end());
  }
}

void CFBDProgram::RerouteLink(int nWire) {
  if (nWire < 0 || nWire >= static_cast<int>(m_Wires.m_aWires.size())) return;
  CWire& wire = m_Wires.m_aWires[static_cast<std::size_t>(nWire)];
  const CPinRecord* s = m_Pins.PinById(wire.m_nSourcePinId);
  const CPinRecord* t = m_Pins.PinById(wire.m_nTargetPinId);
  if (s == nullptr || t == nullptr || !wire.m_aPath.empty()) return;
  const bool forward = s->m_bOutput != 0;
  const CPinRecord& output = forward ? *s : *t;
  const int off = LaneOffsetOf(forward ? *t : *s);
  const Point ps = s->m_ptPos;
  const Point pt = t->m_ptPos;
  Route route = forward ? ForwardRoute(ps, pt, off) : ReverseRoute(ps, pt, off);
  if (forward && output.m_nLinkCount > 1) {
    const int first = m_Wires.FirstAtPin(s->m_nId);
    const CWire& f = m_Wires.m_aWires[static_cast<std::size_t>(first)];
    const CPinRecord* fs = m_Pins.PinById(f.m_nSourcePinId);
    const CPinRecord* ft = m_Pins.PinById(f.m_nTargetPinId);
    // The first wire at the pin can be this one; its path is still empty, so the size test leaves
    // the route as it is.
    if (f.m_aPath.size() >= 4 && fs != nullptr && ft != nullptr) {
      const std::array<Point, 4> fp{f.m_aPath[0], f.m_aPath[1], f.m_aPath[2], f.m_aPath[3]};
      ShareOutputRun(route.p, fp, ps, pt, fs->m_ptPos, ft->m_ptPos);
    }
  }
  // The rules know nothing of the other blocks and wires: where their shape
  // crosses a block or runs on another net, the nearest clear one is taken.
  const FbdWireRouter router(*this, nWire);
  if (!router.IsClear(route.p)) {
    // Without a detour the rule's shape is stored even though it is not clear.
    if (const auto detour = router.Detour(route.p, off)) route.p = *detour;
  }
  wire.m_aPath.assign(route.p.begin(), route.p.end());
}

// Bends the new route p towards the route f of the first wire at the same output, so that both
// leave along a common run. The caller checks the result against blocks and other nets afterwards.
void CFBDProgram::ShareOutputRun(std::array<Point, 4>& p, const std::array<Point, 4>& f, Point s,
                                 Point t, Point fs, Point ft) noexcept {
  if (fs.x == ft.x || fs.y == ft.y || s.x == t.x || s.y == t.y) return;
  const bool fCorner = HasCorner(f);
  const bool pCorner = HasCorner(p);
  const int xh = (s.x + ft.x) / 2;
  const int ym = (s.y + t.y) / 2;
  // Widened before multiplying so the product cannot overflow int. With s.y 40, t.y 80 and ft.y 20
  // it is 40 * -20 = -800: the targets lie on opposite sides.
  const bool sameSide = static_cast<long long>(t.y - s.y) * (ft.y - s.y) >= 0;
  const auto crossAtMiddle = [&] { p = {Point{s.x, s.y}, {s.x, ym}, {t.x, ym}, {t.x, t.y}}; };
  if (!fCorner && !pCorner) {
    if (s.x < f[0].x) p = {Point{t.x, s.y}, {t.x, s.y}, {t.x, t.y}, {t.x, t.y}};
    // Overrides the line above, whose shape survives only when both targets have the same height.
    // S (100,40) and a first target at x 200 put the run at x 150.
    if (ft.y != t.y) p = {Point{xh, s.y}, {xh, s.y}, {xh, t.y}, {xh, t.y}};
  } else if (!fCorner) {
    if (!sameSide || ft.y == t.y) {
      p = {Point{xh, s.y}, {xh, ym}, {t.x, ym}, {t.x, t.y}};
    } else {
      // Leaves on the first wire's vertical run but keeps its own crossing height in p[1].y.
      p[0] = f[0];
      p[1].x = f[1].x;
    }
  } else if (s.x < t.x) {
    if (t.x < f[0].x) {
      p = {Point{s.x, s.y}, {s.x, s.y}, {s.x, t.y}, {s.x, t.y}};
    } else {
      // The new array is complete before it is assigned, so p[0].y and p[2].y still come from the
      // old route.
      p = {Point{f[0].x, p[0].y}, {f[0].x, p[0].y}, {f[0].x, p[2].y}, {f[0].x, p[2].y}};
    }
  } else if (t.y == (s.y + ft.y) / 2) {
    p = {f[0], {f[0].x, ym}, {t.x, ym}, {t.x, t.y}};
  } else if (t.x > f[3].x) {
    const int yf = (s.y + ft.y) / 2;
    if (ft.y == t.y) {
      p = {f[0], {f[0].x, yf}, {ft.x, yf}, {ft.x, ft.y}};
    } else if (sameSide) {
      p = {f[0], f[1], f[2], {f[2].x, t.y}};
    } else {
      crossAtMiddle();
    }
  } else if (sameSide) {
    // Follows the first wire to its crossing height and runs on along it; p[2].x and p[3] stay, so
    // the wire still comes in at its own lane.
    p[0] = f[0];
    p[1] = f[1];
    p[2].y = f[2].y;
  } else {
    crossAtMiddle();
  }
}

}  // namespace qm
