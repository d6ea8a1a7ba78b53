/*
 * Turns wires, which are pairs of pin ids plus optional corner points, into line segments in
 * device units. Paint looks both pins up anew, follows the corners from source to target and hands
 * each leg to DrawSegment, which cuts it to the clip. Painting also writes to the wires: page
 * cells, the print page and, on paper, corners for a wire that had none. A print job depends on
 * the order RouteForPrint, MarkPages, then PaintAll for a page, because the marks are worked out
 * from the corners present at that moment.
 */
#include "FbdWirePainter.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CItemList.h>
#include <core/model/CPinList.h>
#include <core/model/CWire.h>
#include <core/model/FbdWireRouter.h>
#include <core/platform/DrawContext.h>

#include <algorithm>

namespace qm {

FbdWirePainter::FbdWirePainter(DrawContext& dc, const FbdPaintInput& input, const CPinList& pins,
                               const CItemList* blocks) noexcept
  : mDc(dc), mInput(input), mPins(pins), mBlocks(blocks) {}

// Signal 0 gives black whatever the simulate flag says; the flag matters only for a non-zero
// signal.
Color FbdWirePainter::ColourOf(const CWire& wire) noexcept {
  if (wire.m_nSignal == 0) return 0x000000;
  return wire.m_bSimulate != 0 ? kSimulateColour : kMonitorColour;
}

// The count decides which pins step aside in AddPrintPath. Type 21 in mode 7 gives 5, so pin "5"
// moves 40 units to the left; in its other modes it gives 4 and pin "5" keeps its own x.
int FbdWirePainter::PrintLaneCount(int type, int mode) noexcept {
  switch (type) {
  case 11: return 4;
  case 12: case 17: case 30: return 2;
  case 20: return (mode == 1 || mode == 4 || mode == 7) ? 2 : 3;
  case 21: return mode == 7 ? 5 : 4;
  case 23: return (mode == 3 || mode == 4) ? 3 : 4;
  case 24: case 25: case 26: case 27: case 28: case 29: return 3;
  default: return 1;
  }
}

bool FbdWirePainter::UpdatePages(CWire& wire) const {
  const CPinRecord* source = mPins.PinById(wire.m_nSourcePinId);
  const CPinRecord* target = mPins.PinById(wire.m_nTargetPinId);
  if (source == nullptr || target == nullptr) return false;
  wire.m_nSourcePage = mInput.PageOf(source->m_ptPos);
  wire.m_nTargetPage = mInput.PageOf(target->m_ptPos);
  return true;
}

// Both pins must exist, since the lookups are dereferenced untested; RouteForPrint and Paint check
// this first. Below, r is the input end and q the other one.
void FbdWirePainter::AddPrintPath(CWire& wire, const CPinList& pins, const CItemList* blocks) {
  const CPinRecord& source = *pins.PinById(wire.m_nSourcePinId);
  const CPinRecord& target = *pins.PinById(wire.m_nTargetPinId);
  const bool fromInput = source.m_bOutput == 0;
  const CPinRecord& r = fromInput ? source : target;
  const CPinRecord& q = fromInput ? target : source;
  // Only the first character counts, so a pin "10" is handled as 1.
  const int n = r.m_strPinNo.empty() ? 0 : r.m_strPinNo[0] - '0';
  int lanes = 1;
  if (blocks != nullptr) {
    for (const auto& block : blocks->m_aItems) {
      if (block->m_strName != r.m_strOwner) continue;
      lanes = PrintLaneCount(block->m_nType, CFBDProgram::RuleMode(block.get()));
      break;
    }
  }
  // With 4 lanes, pin "3" gets d 20 units left of the pin, while a pin number above the lane count
  // stays at the pin's x.
  const int d = r.m_ptPos.x - (n <= lanes ? (n - 1) * 10 : 0);
  const int e = q.m_ptPos.x;
  const int ym = (r.m_ptPos.y + q.m_ptPos.y) / 2;
  std::array<Point, 4> p;
  if (d == e) {
    // The same point four times still makes the path non-empty, which keeps RouteForPrint and
    // Paint from routing the wire again.
    p.fill({d, ym});
  } else if (r.m_ptPos.y == q.m_ptPos.y) {
    p.fill({(d + e) / 2, q.m_ptPos.y});
  } else if (d < e) {
    p = {Point{d, ym}, {d, ym}, {e, ym}, {e, ym}};
  } else {
    // For an input at (200, 100) with d = 190 and an output at (100, 40), xm is 145 and the
    // corners are (145, 100) twice, then (145, 40) twice.
    const int xm = (d + e) / 2;
    p = {Point{xm, r.m_ptPos.y}, {xm, r.m_ptPos.y}, {xm, q.m_ptPos.y}, {xm, q.m_ptPos.y}};
  }
  // Counted from the input's side: a wire from its output runs the other way.
  if (fromInput) {
    wire.m_aPath.assign(p.begin(), p.end());
  } else {
    wire.m_aPath.assign(p.rbegin(), p.rend());
  }
}

void FbdWirePainter::RouteForPrint(CWireList& list, const CPinList& pins, const CItemList* blocks) {
  for (CWire& wire : list.m_aWires) {
    if (wire.m_aPath.empty() && pins.PinById(wire.m_nSourcePinId) != nullptr &&
        pins.PinById(wire.m_nTargetPinId) != nullptr)
      AddPrintPath(wire, pins, blocks);
  }
}

void FbdWirePainter::DrawSegment(Point a, Point b) {
  if (!mInput.clip.isEmpty() && !FbdWireRouter::ClipSegment(a, b, mInput.clip)) return;
  mDc.drawLine(a, b);
}

std::vector<Point> FbdWirePainter::PathPoints(const CWire& wire, const CPinList& pins) {
  const CPinRecord* source = pins.PinById(wire.m_nSourcePinId);
  const CPinRecord* target = pins.PinById(wire.m_nTargetPinId);
  if (source == nullptr || target == nullptr) return {};
  std::vector<Point> points{source->m_ptPos};
  points.insert(points.end(), wire.m_aPath.begin(), wire.m_aPath.end());
  points.push_back(target->m_ptPos);
  return points;
}

void FbdWirePainter::MarkPages(CWireList& list, const CPinList& pins, int pages,
                               const std::function<Rect(int page)>& windowOf) {
  const int last = std::min(pages, 64);
  for (CWire& wire : list.m_aWires) {
    wire.m_anPageMark.fill(0);
    // A missing pin gives an empty list, so the segment loop does not run and the marks stay
    // cleared.
    const std::vector<Point> points = PathPoints(wire, pins);
    for (int page = 1; page <= last; ++page) {
      const Rect window = windowOf(page);
      for (std::size_t i = 1; i < points.size(); ++i) {
        // Fresh copies, because ClipSegment may move the ends it is given and the next page has to
        // test the uncut segment.
        Point a = points[i - 1];
        Point b = points[i];
        if (FbdWireRouter::ClipSegment(a, b, window)) {
          wire.m_anPageMark[static_cast<std::size_t>(page - 1)] = 1;
          break;
        }
      }
    }
  }
}

// The 4 units are added in diagram units, before Device converts. The brush stays set on return;
// Paint's save and restore undo it.
void FbdWirePainter::DrawMark(Point p, Point scroll, Color colour) {
  mDc.setBrush(Brush{colour, BrushStyle::Solid});
  const Point a = mInput.Device(p.x - 4, p.y - 4, scroll);
  const Point b = mInput.Device(p.x + 4, p.y + 4, scroll);
  mDc.drawRect(Rect(a.x, a.y, b.x, b.y));
}

void FbdWirePainter::Paint(CWire& wire) {
  if (!UpdatePages(wire)) return;
  const bool print = mInput.target == FbdPaintTarget::Print;
  if (print && wire.m_aPath.empty()) AddPrintPath(wire, mPins, mBlocks);
  Point scroll = mInput.scroll;
  if ((print || wire.m_bPrinting != 0) && wire.m_nPrintPage > 0 && mInput.pageRows > 0) {
    const int cell = wire.m_nPrintPage - 1;
    // Pages count down each column first: with 3 rows, page 5 is cell 4, which is column 1 and row
    // 1 from zero, so the scroll grows by one zoomed page width and height.
    scroll.x += static_cast<int>(g_nPageCellWidth * mInput.zoom * static_cast<float>(cell / mInput.pageRows));
    scroll.y += static_cast<int>(g_nPageCellHeight * mInput.zoom * static_cast<float>(cell % mInput.pageRows));
  }
  // Neither lookup can be null here, as UpdatePages has already turned away a wire with a missing
  // pin.
  const Point s = mPins.PinById(wire.m_nSourcePinId)->m_ptPos;
  const Point t = mPins.PinById(wire.m_nTargetPinId)->m_ptPos;
  mDc.save();
  mDc.setPen(Pen{ColourOf(wire), 1, PenStyle::Solid});
  // Without corners no line is drawn at all, not even a direct one; a selected wire on screen
  // still gets its two pin marks.
  if (!wire.m_aPath.empty()) {
    Point from = s;
    for (const Point& corner : wire.m_aPath) {
      DrawSegment(mInput.Device(from.x, from.y, scroll), mInput.Device(corner.x, corner.y, scroll));
      from = corner;
    }
    DrawSegment(mInput.Device(from.x, from.y, scroll), mInput.Device(t.x, t.y, scroll));
  }
  mDc.restore();
  if (wire.m_bSelected == 0 || print) return;  // paper shows no selection
  mDc.save();
  DrawMark(s, scroll, kEndColour);
  DrawMark(t, scroll, kEndColour);
  for (const Point& corner : wire.m_aPath) DrawMark(corner, scroll, kCornerColour);
  mDc.restore();
}

void FbdWirePainter::PaintAll(CWireList& list, int page) {
  const bool print = mInput.target == FbdPaintTarget::Print;
  for (CWire& wire : list.m_aWires) {
    if (page == -1) {
      Paint(wire);
      continue;
    }
    if (!UpdatePages(wire)) continue;
    // The range test also guards the index: page p has its mark at p - 1.
    const bool marked = print && page >= 1 && page <= 64 &&
                        wire.m_anPageMark[static_cast<std::size_t>(page - 1)] != 0;
    if (wire.m_nSourcePage != page && wire.m_nTargetPage != page && !marked) continue;
    // Has to be set before Paint, which shifts the scroll by it. With page -1 the wire keeps the
    // number it had.
    wire.m_nPrintPage = page;
    Paint(wire);
  }
}

}  // namespace qm
