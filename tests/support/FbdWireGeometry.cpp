/*
 * Looks through an FBD program's drawn wires for a spot that reads as a connection where there is
 * none, and words the first one found. Wires are cut into straight runs between pins and corners,
 * tagged with their net, and each run is held in turn against pins, junction dots, blocks with
 * their texts, and the runs of other nets. Runs keep pointers into the program's wires, so they
 * must not outlive the call.
 */
#include "FbdWireGeometry.h"

#include <core/model/FbdJunctions.h>
#include <core/model/FbdTextRoom.h>
#include <core/model/FbdWireRouter.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace qm::tests {
namespace {

struct Run {
  int net;
  const CWire* wire;
  Point a;
  Point b;
};

std::string Where(const Run& r) {
  return r.wire->m_strSource + ">" + r.wire->m_strTarget + " (" + std::to_string(r.a.x) + "," +
         std::to_string(r.a.y) + ")-(" + std::to_string(r.b.x) + "," + std::to_string(r.b.y) + ")";
}

// Clamps the point into the run's bounding box, which for a level or upright run is the run
// itself, and takes the larger of the two offsets: (5,7) against (0,0)-(10,0) gives 7.
int Distance(Point c, const Run& r) {
  const int x = std::clamp(c.x, std::min(r.a.x, r.b.x), std::max(r.a.x, r.b.x));
  const int y = std::clamp(c.y, std::min(r.a.y, r.b.y), std::max(r.a.y, r.b.y));
  return std::max(std::abs(c.x - x), std::abs(c.y - y));
}

bool Crosses(const Run& r, const Rect& box) {
  Point a = r.a;
  Point b = r.b;
  return !box.isEmpty() && FbdWireRouter::ClipSegment(a, b, box);
}

bool CrossesAnyBlock(const CFBDProgram& p, const Run& gap) {
  return std::any_of(p.m_Blocks.m_aItems.begin(), p.m_Blocks.m_aItems.end(),
                     [&](const auto& block) { return Crosses(gap, block->DrawnRect()); });
}

/// Two runs of different nets that read as one line, described; empty when not.
std::string OnOneLine(const CFBDProgram& p, const Run& r, const Run& o) {
  const bool level = r.a.y == r.b.y && o.a.y == o.b.y;
  const bool upright = r.a.x == r.b.x && o.a.x == o.b.x;
  const int apart = level ? std::abs(r.a.y - o.a.y) : std::abs(r.a.x - o.a.x);
  if ((!level && !upright) || apart >= 8) return {};
  const auto lo = [](int a, int b) { return std::min(a, b); };
  const auto hi = [](int a, int b) { return std::max(a, b); };
  // The shared stretch goes from the larger start to the smaller end: 0..50 and 40..90 give
  // 40..50, an overlap, while 0..50 and 80..120 give from 80 and to 50, a gap of 30.
  const int from = level ? hi(lo(r.a.x, r.b.x), lo(o.a.x, o.b.x)) : hi(lo(r.a.y, r.b.y), lo(o.a.y, o.b.y));
  const int to = level ? lo(hi(r.a.x, r.b.x), hi(o.a.x, o.b.x)) : lo(hi(r.a.y, r.b.y), hi(o.a.y, o.b.y));
  if (to > from) return "beside another net";
  if (apart != 0 || from - to > 100) return {};
  // The gap, from the end of one to the start of the other.
  const Run gap = level ? Run{0, nullptr, {to, r.a.y}, {from, r.a.y}} : Run{0, nullptr, {r.a.x, to}, {r.a.x, from}};
  // The gap carries no wire, so it may go to Crosses but not to Where, which reads one.
  return CrossesAnyBlock(p, gap) ? std::string() : "on the line of another net";
}

}  // namespace

std::string FbdWiresReadAsJoined(const CFBDProgram& p) {
  std::vector<Run> runs;
  for (const CWire& w : p.m_Wires.m_aWires) {
    const CPinRecord* s = p.m_Pins.PinById(w.m_nSourcePinId);
    const CPinRecord* t = p.m_Pins.PinById(w.m_nTargetPinId);
    if (s == nullptr || t == nullptr) return w.m_strSource + ">" + w.m_strTarget + ": a pin is missing";
    // The output pin's id names the net whichever end of the wire it sits at, so wires fed by one
    // output count as joined.
    const int net = s->m_bOutput != 0 ? s->m_nId : t->m_nId;
    Point from = s->m_ptPos;
    for (const Point& c : w.m_aPath) {
      // A corner that repeats the point before it would make a run of no length.
      if (c != from) runs.push_back({net, &w, from, c});
      from = c;
    }
    if (from != t->m_ptPos) runs.push_back({net, &w, from, t->m_ptPos});
  }
  const std::vector<FbdJunctions::Dot> dots = FbdJunctions::Dots(p.m_Pins, p.m_Wires);
  for (const Run& r : runs) {
    for (const CPinRecord& pin : p.m_Pins.m_aPins) {
      if (pin.m_nId == r.wire->m_nSourcePinId || pin.m_nId == r.wire->m_nTargetPinId) continue;
      if (Distance(pin.m_ptPos, r) < 8) return Where(r) + " passes pin " + pin.m_strOwner + "/" + pin.m_strPinNo;
    }
    for (const FbdJunctions::Dot& dot : dots) {
      if (dot.net != r.net && Distance(dot.at, r) < 10) {
        return Where(r) + " passes a junction at " + std::to_string(dot.at.x) + "," + std::to_string(dot.at.y);
      }
    }
    for (const auto& block : p.m_Blocks.m_aItems) {
      const bool own = block->m_strName == r.wire->m_strSource || block->m_strName == r.wire->m_strTarget;
      const Size size = block->Footprint();
      // One unit in on each side, so a run along the footprint's edge is no crossing.
      const Rect inside(block->m_ptPos.x + 1, block->m_ptPos.y + 1, block->m_ptPos.x + size.width - 1,
                        block->m_ptPos.y + size.height - 1);
      if (!own && Crosses(r, inside)) return Where(r) + " crosses " + block->m_strName;
      // Texts are tested for the wire's own blocks too.
      for (const Rect& text : FbdTextRoom::BoxesOf(*block)) {
        if (Crosses(r, text)) return Where(r) + " strikes through a text of " + block->m_strName;
      }
    }
    for (const Run& o : runs) {
      if (o.net == r.net) continue;
      if (const std::string fault = OnOneLine(p, r, o); !fault.empty()) return Where(r) + " " + fault + ": " + Where(o);
    }
  }
  return {};
}

}  // namespace qm::tests
