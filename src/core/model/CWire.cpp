/*
 * Finds which wire a point or rectangle touches and maintains the list of wires. A wire stores
 * only its corners, so both hit tests first fetch the end positions from the pin table by id and
 * fail if either pin is gone. The point test then walks the segments from source to target through
 * HitSegment; the rectangle test uses the box around the pins and corners. The list keeps its
 * separate count in step with its container.
 */
#include "CWire.h"

#include "CPinList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qm {

CWire::~CWire() = default;

// The block names, page data and saved points stay as they are.
void CWire::ClearPath() noexcept {
  m_aPath.clear();
  m_bSelected = 0;
  m_nSourcePinId = 0;
  m_nTargetPinId = 0;
}

bool CWire::HitSegment(Point pt, Point p1, Point p2) noexcept {
  const int minX = std::min(p1.x, p2.x);
  const int maxX = std::max(p1.x, p2.x);
  const int minY = std::min(p1.y, p2.y);
  const int maxY = std::max(p1.y, p2.y);
  // The margin gives horizontal and vertical segments, whose box has no thickness, an area that
  // can be hit.
  if (pt.x < minX - 3 || pt.x >= maxX + 3 || pt.y < minY - 3 || pt.y >= maxY + 3) return false;
  const double dx = maxX - minX;
  const double dy = maxY - minY;
  // Also the divisor below, so zero has to be handled first.
  const double length = std::sqrt(dx * dx + dy * dy);
  // A segment of no length is hit anywhere in its box.
  if (length == 0.0) return true;
  const long long vx = pt.x - p1.x;
  const long long vy = pt.y - p1.y;
  const double distance = std::sqrt(static_cast<double>(vx * vx + vy * vy));
  // The projection of the vector from p1 to the point onto the segment's direction; it is negative
  // behind p1.
  const double along = static_cast<double>((p2.x - p1.x) * vx) / length +
                       static_cast<double>((p2.y - p1.y) * vy) / length;
  // On the line ahead of p1 both lengths agree, and they part as the point moves sideways. For
  // (0,0) to (100,100), point (60,50) gives about 77.8 and 78.1, a hit; (50,20) gives 49.5 and
  // 53.9, a miss.
  return !(std::fabs(along - distance) > 1.0);
}

bool CWire::HitTest(Point pt, const CPinList& pins) const {
  const CPinRecord* source = pins.PinById(m_nSourcePinId);
  const CPinRecord* target = pins.PinById(m_nTargetPinId);
  if (source == nullptr || target == nullptr) return false;
  if (m_aPath.empty()) return HitSegment(pt, source->m_ptPos, target->m_ptPos);
  Point from = source->m_ptPos;
  for (const Point& corner : m_aPath) {
    if (HitSegment(pt, from, corner)) return true;
    from = corner;
  }
  // The last stretch, from the final corner to the target pin, is not in the path.
  return HitSegment(pt, from, target->m_ptPos);
}

bool CWire::HitRect(const Rect& rc, const CPinList& pins) const {
  const CPinRecord* source = pins.PinById(m_nSourcePinId);
  const CPinRecord* target = pins.PinById(m_nTargetPinId);
  if (source == nullptr || target == nullptr) return false;
  int left = std::min(source->m_ptPos.x, target->m_ptPos.x);
  int right = std::max(source->m_ptPos.x, target->m_ptPos.x);
  int top = std::min(source->m_ptPos.y, target->m_ptPos.y);
  int bottom = std::max(source->m_ptPos.y, target->m_ptPos.y);
  for (const Point& p : m_aPath) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Left and top edges count as inside, right and bottom do not, so a wire reaching x = rc.right
  // fails.
  const auto inside = [&rc](int x, int y) {
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
  };
  // Two opposite corners inside mean the whole box is, so a wire that only crosses the rectangle
  // does not count.
  return inside(left, top) && inside(right, bottom);
}

CWireList::~CWireList() = default;

int CWireList::HitTest(Point pt, const CPinList& pins) const {
  // Backwards, so where wires overlap the one added last is found.
  for (int i = static_cast<int>(m_aWires.size()) - 1; i >= 0; --i) {
    if (m_aWires[static_cast<std::size_t>(i)].HitTest(pt, pins)) return i;
  }
  return -1;
}

void CWireList::Append(CWire wire) {
  m_aWires.push_back(std::move(wire));
  ++m_nCount;
}

void CWireList::EraseAt(int index) {
  // An index of -1, as HitTest and FirstAtPin return for none, is ignored and the count stays
  // right.
  if (index < 0 || index >= static_cast<int>(m_aWires.size())) return;
  m_aWires.erase(m_aWires.begin() + index);
  --m_nCount;
}

int CWireList::FirstAtPin(int pinId) const noexcept {
  for (int i = 0; i < static_cast<int>(m_aWires.size()); ++i) {
    const CWire& wire = m_aWires[static_cast<std::size_t>(i)];
    if (wire.m_nTargetPinId == pinId || wire.m_nSourcePinId == pinId) return i;
  }
  return -1;
}

}  // namespace qm
