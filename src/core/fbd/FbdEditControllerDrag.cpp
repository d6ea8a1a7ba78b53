// Dragging with the mouse: the selection kept on the pages, blocks moved with
// their links reshaped, and a segment of a selected link grabbed and dragged.
#include "FbdEditController.h"

#include "FbdLinkShapes.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CItemBase.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

namespace {

/// The shift along one axis that keeps [lo, hi] inside [0, limit]; none when
/// the span cannot fit.
std::optional<int> ClampAxis(int lo, int hi, int limit) noexcept {
  // With a limit of 500, the span [-30, 70] gives 30 and [450, 520] gives -20.
  if (lo < 0 && hi > limit) return std::nullopt;
  if (lo < 0) return -lo;
  if (hi > limit) return limit - hi;
  return 0;
}

/// Branch points are named by numbers: their pins are never grabbed.
bool EditControllerDragIsSplitName(const std::string& name) noexcept { return !name.empty() && name[0] >= '1' && name[0] <= '9'; }

// Points missing from a shorter path stay zero, so callers that reshape a route first check that
// the path has four points.
FbdRoute RouteOf(const CWire& wire) noexcept {
  FbdRoute p{};
  for (std::size_t i = 0; i < p.size() && i < wire.m_aPath.size(); ++i) p[i] = wire.m_aPath[i];
  return p;
}

// Writes back only the points the path already has and never lengthens it.
void SetRoute(CWire& wire, const FbdRoute& p) {
  for (std::size_t i = 0; i < p.size() && i < wire.m_aPath.size(); ++i) wire.m_aPath[i] = p[i];
}

}  // namespace

/// What one move step looks up again and again: blocks by name, links by pin id.
struct FbdEditController::DragIndex {
  // The maps hold views of the block names, raw block pointers and link positions. An index
  // therefore serves only while no block or link is added, removed or renamed, and is built anew
  // for a move step instead of being kept.
  explicit DragIndex(const CFBDProgram& program) {
    blocks.reserve(program.m_Blocks.m_aItems.size());
    for (const auto& block : program.m_Blocks.m_aItems) blocks[block->m_strName] = block.get();
    for (int w = 0; w < program.m_Wires.m_nCount; ++w) {
      const CWire& wire = program.m_Wires.m_aWires[static_cast<std::size_t>(w)];
      links[wire.m_nSourcePinId].push_back(w);
      // A link with the same pin id at both ends is entered once, so a move does not handle it
      // twice.
      if (wire.m_nTargetPinId != wire.m_nSourcePinId) links[wire.m_nTargetPinId].push_back(w);
    }
  }
  const CItemBase* Block(const std::string& name) const {
    const auto it = blocks.find(name);
    return it != blocks.end() ? it->second : nullptr;
  }
  // A name that matches no block counts as not selected.
  bool Selected(const std::string& name) const {
    const CItemBase* block = Block(name);
    return block != nullptr && block->m_bSelected != 0;
  }
  /// The lane offset of an input pin: 10 units per input before it, on blocks
  /// whose inputs run in lanes.
  int Lane(const CPinRecord& input) const {
    const CItemBase* block = Block(input.m_strOwner);
    if (block == nullptr || input.m_strPinNo.empty()) return 0;
    // Only the first character of the pin number is read. Pin "3" on a block with at least three
    // lanes gives 20; on a block with two lanes it gives 0.
    const int k = input.m_strPinNo[0] - '0';
    if (k < 1 || k > 9) return 0;
    return CFBDProgram::InputLaneCount(block->m_nType, CFBDProgram::RuleMode(block)) >= k ? (k - 1) * 10 : 0;
  }
  std::unordered_map<std::string_view, const CItemBase*> blocks;
  std::unordered_map<int, std::vector<int>> links;
};

Size FbdEditController::PagesOf(const FbdViewGeometry& g) noexcept {
  return {g_nPageCellWidth * g.Columns(), g_nPageCellHeight * g.Rows()};
}

// --- moving blocks with their links ---------------------------------------------------

void FbdEditController::MoveBlockWithLinks(int dx, int dy, int index, bool keepSelectedLinks) {
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr || index < 0 || index >= program->m_Blocks.GetCount()) return;
  // Builds an index for this single call. DragSelection uses the other overload so that one index
  // serves all the blocks of a step.
  MoveBlockWithLinks(*program, DragIndex(*program), {dx, dy}, index, keepSelectedLinks);
}

// Moves the pins of the block and reshapes their links, but leaves the block's own position to the
// caller. A link that joins two moved blocks without being selected is reshaped twice, once for
// each end.
void FbdEditController::MoveBlockWithLinks(CFBDProgram& program, const DragIndex& index, Point delta, int block,
                                           bool keepSelectedLinks) {
  const std::vector<int> pins = program.m_Pins.IndexesOfOwner(program.m_Blocks.At(block)->m_strName);
  for (const int i : pins) {
    CPinRecord& pin = program.m_Pins.m_aPins[static_cast<std::size_t>(i)];
    // The reshaping needs the pin's x from before the move, so it is saved before the position is
    // overwritten.
    const int oldX = pin.m_ptPos.x;
    pin.m_ptPos = FbdViewGeometry::Moved(pin.m_ptPos, delta.x, delta.y);
    const auto links = index.links.find(pin.m_nId);
    if (links == index.links.end()) continue;
    for (const int w : links->second) {
      CWire& wire = program.m_Wires.m_aWires[static_cast<std::size_t>(w)];
      // A selected link between two selected blocks moves whole with them.
      if (keepSelectedLinks && wire.m_bSelected != 0 && index.Selected(wire.m_strSource) &&
          index.Selected(wire.m_strTarget))
        continue;
      const bool atSource = wire.m_nSourcePinId == pin.m_nId;
      const CPinRecord* other = program.m_Pins.PinById(atSource ? wire.m_nTargetPinId : wire.m_nSourcePinId);
      if (other == nullptr) continue;
      if (wire.m_aPath.size() < 4) {
        // A link without its four route points is routed afresh.
        wire.m_aPath.clear();
        program.RerouteLink(w);
        continue;
      }
      FbdRoute route = RouteOf(wire);
      if (atSource) {
        FbdLinkShapes::SourceMoved(route, oldX, pin.m_ptPos, delta, other->m_ptPos, index.Lane(*other));
      } else {
        // The lane belongs to the input end. Here the moved pin is that input, whereas in the
        // branch above it is the pin at the other end.
        const int lane = other->m_bOutput != 0 ? index.Lane(pin) : 0;
        FbdLinkShapes::TargetMoved(route, oldX, pin.m_ptPos, delta, other->m_ptPos, lane);
      }
      // KeepLinkClear is given only the link's index, so the new shape has to be stored in the
      // wire first.
      SetRoute(wire, route);
      // The shape follows the block; where it now crosses a block or another
      // net the router finds the nearest clear one.
      program.KeepLinkClear(w);
    }
  }
}

void FbdEditController::DragSelection(CFBDProgram& program, const FbdPointer& pointer) {
  // The drag bounds and the offsets are relative to the pointer, so adding the page position gives
  // where the selection would land.
  const Point page = pointer.geometry.ToPage(pointer.client);
  const Size pages = PagesOf(pointer.geometry);
  // The selection stays on the pages: clamped along one edge, held at a corner.
  const auto dx = ClampAxis(page.x + m_rcDragBounds.left, page.x + m_rcDragBounds.right, pages.width);
  const auto dy = ClampAxis(page.y + m_rcDragBounds.top, page.y + m_rcDragBounds.bottom, pages.height);
  if (!dx || !dy || (*dx != 0 && *dy != 0)) return;
  // With the pointer at x 20 and a left bound of -35 the selection would start at -15, so dx is 15
  // and the reference x becomes 35.
  const Point reference{page.x + *dx, page.y + *dy};
  // Offsets are matched to the selection by position in the lists. If the lengths differ they no
  // longer belong together, and the step is dropped.
  if (m_dqDragBlockOffsets.size() != m_dqSelBlocks.size() || m_dqDragNoteOffsets.size() != m_dqSelNotes.size()) return;
  std::optional<DragIndex> index;
  Point last{};
  bool movedBlock = false;
  for (std::size_t k = 0; k < m_dqSelBlocks.size(); ++k) {
    CItemBase* held = program.m_Blocks.At(m_dqSelBlocks[k]);
    if (held == nullptr) continue;
    CItemBase& block = *held;
    const Point to = FbdViewGeometry::Moved(reference, m_dqDragBlockOffsets[k].x, m_dqDragBlockOffsets[k].y);
    if (block.m_ptPos == to) continue;
    // The index is built at the first block that really moves, so a step that changes no block
    // costs no lookup tables.
    if (!index) index.emplace(program);
    // The shift must be worked out before the block takes its new position, or it would come out
    // as zero.
    last = {to.x - block.m_ptPos.x, to.y - block.m_ptPos.y};
    block.m_ptPos = to;
    MoveBlockWithLinks(program, *index, last, m_dqSelBlocks[k], true);
    movedBlock = true;
  }
  if (movedBlock) {
    // Selected links between two selected blocks were passed over by MoveBlockWithLinks. They are
    // shifted here once as a whole, so their shape is kept. The index exists at this point because
    // a block has moved.
    for (const int w : m_dqSelLinks) {
      if (w < 0 || w >= program.m_Wires.m_nCount) continue;
      CWire& wire = program.m_Wires.m_aWires[static_cast<std::size_t>(w)];
      if (!index->Selected(wire.m_strSource) || !index->Selected(wire.m_strTarget)) continue;
      for (Point& p : wire.m_aPath) p = FbdViewGeometry::Moved(p, last.x, last.y);
    }
    m_bMovingSelection = 1;
  }
  // Notes have no pins or links, so setting the position is enough.
  for (std::size_t k = 0; k < m_dqSelNotes.size(); ++k) {
    if (m_dqSelNotes[k] < 0 || m_dqSelNotes[k] >= static_cast<int>(program.m_Notes.m_aNotes.size())) continue;
    CFBDNote& note = program.m_Notes.m_aNotes[static_cast<std::size_t>(m_dqSelNotes[k])];
    const Point to = FbdViewGeometry::Moved(reference, m_dqDragNoteOffsets[k].x, m_dqDragNoteOffsets[k].y);
    if (note.m_ptPos == to) continue;
    note.m_ptPos = to;
    m_bMovingSelection = 1;
  }
}

// --- link segments ----------------------------------------------------------------------

void FbdEditController::HoldDragLink(const CFBDProgram& program, int link) {
  const CWire& wire = program.m_Wires.m_aWires[static_cast<std::size_t>(link)];
  m_nDragLink = link;
  m_nDragLinkSourcePin = wire.m_nSourcePinId;
  m_nDragLinkTargetPin = wire.m_nTargetPinId;
}

// Tries the remembered index first and accepts it only if the link there still has the same two
// pins. Otherwise it searches all links by pin ids and returns -1 if none matches.
int FbdEditController::DragLinkIndex(const CFBDProgram& program) const {
  const auto held = [this](const CWire& w) {
    return w.m_nSourcePinId == m_nDragLinkSourcePin && w.m_nTargetPinId == m_nDragLinkTargetPin;
  };
  const auto& wires = program.m_Wires.m_aWires;
  if (m_nDragLink >= 0 && m_nDragLink < static_cast<int>(wires.size()) &&
      held(wires[static_cast<std::size_t>(m_nDragLink)]))
    return m_nDragLink;
  const auto found = std::find_if(wires.begin(), wires.end(), held);
  return found != wires.end() ? static_cast<int>(found - wires.begin()) : -1;
}

// Segment k joins route points k - 1 and k, so the four points give segments 1 to 3. Nothing is
// changed unless the point lies on one of them.
bool FbdEditController::GrabSegment(CFBDProgram& program, int link, Point page, bool firstHitOnly) {
  if (link < 0 || link >= program.m_Wires.m_nCount) return false;
  CWire& wire = program.m_Wires.m_aWires[static_cast<std::size_t>(link)];
  const CPinRecord* source = program.m_Pins.PinById(wire.m_nSourcePinId);
  const CPinRecord* target = program.m_Pins.PinById(wire.m_nTargetPinId);
  if (source == nullptr || target == nullptr || wire.m_aPath.size() < 4) return false;
  const FbdRoute p = RouteOf(wire);
  bool grabbed = false;
  for (int k = 1; k <= 3; ++k) {
    const Point a = p[static_cast<std::size_t>(k - 1)];
    const Point b = p[static_cast<std::size_t>(k)];
    if (!PointOnSegment(page, a, b)) continue;
    HoldDragLink(program, link);
    // The pin positions at the moment of grabbing are stored in the wire, and DragSegment passes
    // them on with each later step.
    wire.m_ptSavedSource = source->m_ptPos;
    wire.m_ptSavedTarget = target->m_ptPos;
    m_ptSegmentOffsets = {};
    // Both ends are kept relative to the pointer so the segment does not jump to it. Grabbing
    // (100,40)-(100,90) at (100,60) stores (0,-20) and (0,30).
    m_ptSegmentOffsets[static_cast<std::size_t>(k - 1)] = {a.x - page.x, a.y - page.y};
    m_ptSegmentOffsets[static_cast<std::size_t>(k)] = {b.x - page.x, b.y - page.y};
    m_bLinkSegmentDrag = 1;
    m_nDragSegment = k;
    // This copy is what EndSegmentDrag compares with to tell whether the route changed.
    m_aGrabbedRoute = wire.m_aPath;
    grabbed = true;
    // At a shared corner a later segment wins, unless the first hit decides.
    if (firstHitOnly) break;
  }
  return grabbed;
}

// Segments of all selected links are tried before any link end, so where both lie under the
// pointer the segment wins.
bool FbdEditController::GrabSelectedLinks(CFBDProgram& program, Point page) {
  for (const int i : m_dqSelLinks) {
    if (GrabSegment(program, i, page, true)) return true;
  }
  // No segment: an end of a selected link at its pin is grabbed for re-attaching;
  // a later link's end replaces an earlier one.
  for (const int i : m_dqSelLinks) {
    if (i < 0 || i >= program.m_Wires.m_nCount) continue;
    const CWire& wire = program.m_Wires.m_aWires[static_cast<std::size_t>(i)];
    // 0 stands for the source end and 1 for the target end. The break leaves only this inner loop,
    // so the source wins within one link while later links are still examined.
    for (const int end : {0, 1}) {
      const CPinRecord* pin = program.m_Pins.PinById(end == 0 ? wire.m_nSourcePinId : wire.m_nTargetPinId);
      if (pin == nullptr || EditControllerDragIsSplitName(pin->m_strOwner) ||
          !IsNearPoint(page.x, page.y, pin->m_ptPos.x, pin->m_ptPos.y))
        continue;
      HoldDragLink(program, i);
      m_nDragLinkEnd = end;
      m_bMovingLinkEnd = 1;
      m_ptWireStart = pin->m_ptPos;
      break;
    }
  }
  return m_bMovingLinkEnd != 0;
}

// Looks the link up again on each step and reshapes its stored route. The result is the cursor to
// show, or 0 if the link is gone or has fewer than four route points.
int FbdEditController::DragSegment(CFBDProgram& program, const FbdPointer& pointer) {
  const int link = DragLinkIndex(program);
  if (link < 0) return 0;
  CWire& wire = program.m_Wires.m_aWires[static_cast<std::size_t>(link)];
  if (wire.m_aPath.size() < 4) return 0;
  FbdRoute route = RouteOf(wire);
  const int cursor = FbdLinkShapes::DragSegment(route, wire.m_ptSavedSource, wire.m_ptSavedTarget, m_nDragSegment,
                                                m_ptSegmentOffsets, pointer.geometry.ToPage(pointer.client),
                                                PagesOf(pointer.geometry));
  SetRoute(wire, route);
  return cursor;
}

int FbdEditController::SegmentCursorAt(const CFBDProgram& program, const FbdViewGeometry& g, Point page) const {
  // A segment cursor is offered only when links alone are selected; a block or note in the
  // selection rules it out.
  if (m_nSelLinks == 0 || m_nSelBlocks + m_nSelNotes > 0) return 0;
  const Size pages = PagesOf(g);
  // The last two units at the right and bottom are excluded: on pages 1000 wide, x 997 still
  // counts and 998 does not.
  if (page.x < 0 || page.y < 0 || page.x >= pages.width - 2 || page.y >= pages.height - 2) return 0;
  for (const int i : m_dqSelLinks) {
    if (i < 0 || i >= program.m_Wires.m_nCount) continue;
    const CWire& wire = program.m_Wires.m_aWires[static_cast<std::size_t>(i)];
    for (std::size_t k = 1; k < 4 && k < wire.m_aPath.size(); ++k) {
      if (!PointOnSegment(page, wire.m_aPath[k - 1], wire.m_aPath[k])) continue;
      // A result of 0 does not end the search; the next segment or link may still give a cursor.
      if (const int cursor = FbdLinkShapes::SegmentCursor(wire.m_aPath[k - 1], wire.m_aPath[k])) return cursor;
    }
  }
  return 0;
}

// The drag flags are lowered before the lookup, so the drag ends even if the link can no longer be
// found; that case reports no change.
bool FbdEditController::EndSegmentDrag(const CFBDProgram& program) {
  m_bLinkSegmentDrag = 0;
  m_nDragSegment = 0;
  const int link = DragLinkIndex(program);
  if (link < 0) return false;
  // Only a segment that moved is a change.
  return program.m_Wires.m_aWires[static_cast<std::size_t>(link)].m_aPath != m_aGrabbedRoute;
}

}  // namespace qm
