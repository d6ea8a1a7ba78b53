/*
 * Paints a whole diagram in one pass, from back to front, so the order of the calls decides what
 * covers what. Paint first stores the exposed rectangle and the page cell size, which the later
 * steps rely on, then lays down background, grid, items, hover feedback, junction dots, margins
 * and the selection band. Blocks and wires are tested against the exposed rectangle in page units
 * turned into client pixels, while their drawing is left to separate painters sharing one paint
 * input. Hover state comes in with the call, and the only result handed back is what to do with
 * the route tooltip.
 */
#include "FbdDiagramPainter.h"

#include "FbdBlockPainter.h"
#include "FbdNotePainter.h"
#include "FbdPinLabels.h"
#include "FbdWirePainter.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CItemBase.h>
#include <core/model/FbdBlockTypes.h>
#include <core/model/FbdJunctions.h>
#include <core/model/FbdTextRoom.h>
#include <core/platform/StringTable.h>
#include <core/ui/PaintFaces.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace qm {
namespace {

// Blocks of this type get no caption, neither as text from CaptionOf nor as a box under the block.
constexpr int kDiagramPainterSplitType = 36;
// The tool value with which a hovered pin gets its marker and the route tooltip is considered.
constexpr int kWireTool = 35;
/// Page units around a block's measured texts that the font's own measure may
/// take beyond them.
constexpr int kBlockMargin = 24;
/// Page units around a link's points that its marks may reach.
constexpr int kWireMargin = 10;
/// Page units beyond which nothing of a diagram can lie.
constexpr int kFarOut = 1 << 20;

// Blocks of these types get their caption 110 page units below their position instead of 50.
bool IsTallType(int type) noexcept { return type == 52 || type == 53 || type == 54 || type == 66; }

Rect Grown(const Rect& r, int by) noexcept { return FbdViewGeometry::Grown(r, by); }

/// The page area a block's paint may touch: its picture with its labels and its
/// value or parameter text (a ramp's ten lines hang far below it), the text
/// possibly moved back left to stay inside its page, and a margin.
Rect PaintedArea(const CItemBase& block) {
  // The left edge moves out by the full text width, the furthest the text can be pushed back, so a
  // block is not culled while its shifted text is still in view.
  Rect area = block.DrawnRect();
  area.left = FbdViewGeometry::Add(area.left, -FbdTextRoom::Of(block).width);
  return Grown(area, kBlockMargin);
}

/// The box of a page point, one unit wide and high.
Rect Dot(Point p) noexcept { return {p.x, p.y, FbdViewGeometry::Add(p.x, 1), FbdViewGeometry::Add(p.y, 1)}; }

/// The square from p - r to p + r.
Rect Around(Point p, int r) noexcept {
  using G = FbdViewGeometry;
  // For p = (100, 50) and r = 8 this gives 92, 42, 108, 58, a square 16 units wide.
  return {G::Add(p.x, -r), G::Add(p.y, -r), G::Add(p.x, r), G::Add(p.y, r)};
}

// Takes the outer edges without asking whether a rectangle is empty, so an empty one at the origin
// would stretch the result. The callers pass Dot boxes, which have a width and height of one.
Rect Union(const Rect& a, const Rect& b) noexcept {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

// The geometry is copied, and the paint input takes its offset, scroll and zoom here, so a painter
// does not follow later scrolling or zooming. The context and program are held by reference and
// must outlive it.
FbdDiagramPainter::FbdDiagramPainter(DrawContext& dc, CFBDProgram& program, const FbdViewGeometry& geometry)
    : mDc(dc),
      mProgram(program),
      mGeo(geometry),
      mInput(FbdPaintInput::ForProgram(program, FbdPaintTarget::Screen, geometry.Offset(), geometry.Scroll(),
                                       geometry.Zoom())) {}

// --- the whole paint ------------------------------------------------------------

FbdRouteTip FbdDiagramPainter::Paint(const FbdDiagramState& state, const Rect& exposed, bool tipShown) {
  mExposed = exposed;
  const Size page{g_nPageCellWidth, g_nPageCellHeight};
  // Each block, note and wire receives the current cell size before anything is measured or
  // painted, so a change of the page size reaches them with the next paint.
  for (auto& block : mProgram.m_Blocks.m_aItems) block->m_szPage = page;
  for (CFBDNote& note : mProgram.m_Notes.m_aNotes) note.m_szPage = page;
  for (CWire& wire : mProgram.m_Wires.m_aWires) wire.m_szPage = page;

  PaintBackground();
  mDc.setBrush(Brush::null());
  DrawPageGrid();
  // The index is checked against the current block count because the hover state comes from the
  // caller; -1 means no block.
  const bool hot = state.hotBlock >= 0 && state.hotBlock < mProgram.m_Blocks.GetCount();
  // In a small window notes lie over the blocks and the caption over the wires; otherwise notes
  // lie under the blocks and wires run over the caption.
  if (mGeo.IsSmallWindow()) {
    PaintBlocks();
    PaintNotes();
    PaintWires();
    if (hot) DrawBlockCaption(state.hotBlock);
  } else {
    PaintNotes();
    PaintBlocks();
    if (hot) DrawBlockCaption(state.hotBlock);
    PaintWires();
  }
  // The item painters may leave their own pen and brush set, so the defaults are put back before
  // the feedback is drawn.
  mDc.setPen(Pen{});
  mDc.setBrush(Brush::null());
  const bool wireHover = state.tool == kWireTool && state.hotPin > 0;
  if (wireHover) DrawPinMarker(state.hotPin);
  const FbdRouteTip tip = RouteTip(state, tipShown);
  if (state.movingLinkEnd && state.hotPin > 0) DrawPinMarker(state.hotPin);
  DrawJunctionDots();
  mDc.setPen(Pen{});
  mDc.setBrush(Brush::null());
  const Point scroll = mGeo.Scroll();
  if (state.drawingWire) {
    // Both ends are in drawing units, which already include the zoom, so only the scroll is taken
    // off: a cursor at x 350 with scroll 200 lands at client x 150.
    mDc.drawLine({state.wireStart.x - scroll.x, state.wireStart.y - scroll.y},
                 {state.cursor.x - scroll.x, state.cursor.y - scroll.y});
  }
  if (state.movingLinkEnd) {
    const Point c{state.cursor.x - scroll.x, state.cursor.y - scroll.y};
    // The handle scales with the zoom and is cut to whole pixels: 4 each way at zoom 1, 2 at zoom
    // 0.5.
    const int half = static_cast<int>(4 * mGeo.Zoom());
    // Here the start is in page units, unlike that of a new wire, so it needs the full conversion
    // to client pixels.
    mDc.drawLine(mGeo.ToClient(state.wireStart), c);
    mDc.drawRect({c.x - half, c.y - half, c.x + half, c.y + half});
  }
  // The margins come after the items to cover whatever runs past the page area, and before the
  // band so that the band stays visible over them.
  PaintMargins();
  // The band spans its anchor (kept with the scroll of the press) and the
  // pointer, whichever way it is dragged.
  const Rect& r = state.rubber;
  // Only the anchor carries the scroll. With left 500, scroll 200 and the pointer at 120, the
  // anchor is at 300 and the band runs from 120 to 300.
  const int anchorLeft = FbdViewGeometry::Add(r.left, -scroll.x);
  const int anchorTop = FbdViewGeometry::Add(r.top, -scroll.y);
  const Rect band{std::min(anchorLeft, r.right), std::min(anchorTop, r.bottom), std::max(anchorLeft, r.right),
                  std::max(anchorTop, r.bottom)};
  if (!band.isEmpty()) {
    mDc.setPen(Pen{0x000000, 1, PenStyle::Dot});
    mDc.setBrush(Brush::null());
    mDc.drawRect(band);
  }
  return tip;
}

bool FbdDiagramPainter::Exposed(const Rect& page) const noexcept {
  return !mGeo.ToClient(page).intersected(mExposed).isEmpty();
}

void FbdDiagramPainter::PaintBackground() {
  const Size client = mGeo.Client();
  const Rect all{-1, -1, client.width + 2, client.height + 2};
  if (mGeo.IsSmallWindow()) {
    mDc.fillRect(all, 0xFFFFFF);
    return;
  }
  mDc.fillRect(all, kGrey);
  const Size whole = mGeo.ScrollSize();
  const Point off = mGeo.Offset();
  const Point scroll = mGeo.Scroll();
  mDc.setPen(Pen{});
  mDc.setBrush(Brush{0xFFFFFF});
  // The rectangle starts one pixel outside the page area, so its outline frames the page instead
  // of covering its first row and column.
  mDc.drawRect({off.x - 1 - scroll.x, off.y - 1 - scroll.y, whole.width + off.x - scroll.x,
                whole.height + off.y - scroll.y});
}

void FbdDiagramPainter::PaintMargins() {
  const Size client = mGeo.Client();
  const Size whole = mGeo.ScrollSize();
  const Point off = mGeo.Offset();
  // Without a pen the strips have no outline, which would otherwise show as lines along the page
  // edge.
  mDc.setPen(Pen{0, 1, PenStyle::Null});
  mDc.setBrush(Brush{kGrey});
  // Left, right, top and bottom strips. With offset 30, page width 800 and client width 1000, the
  // right one runs from 830 to 1001; a strip without extent is skipped below.
  const Rect margins[] = {{0, 0, off.x, client.height},
                          {off.x + whole.width, 0, client.width + 1, client.height},
                          {0, 0, client.width, off.y},
                          {0, off.y + whole.height, client.width, client.height + 1}};
  for (const Rect& r : margins) {
    if (!r.isEmpty()) mDc.drawRect(r);
  }
}

void FbdDiagramPainter::DrawPageGrid() {
  const int rows = mGeo.Rows();
  const int columns = mGeo.Columns();
  if (rows <= 1 && columns <= 1) return;
  const double zoom = mGeo.Zoom();
  const Point scroll = mGeo.Scroll();
  const Point off = mGeo.Offset();
  const int x0 = off.x - scroll.x;
  const int y0 = off.y - scroll.y;
  const int right = static_cast<int>(x0 + g_nPageCellWidth * zoom * columns);
  const int bottom = static_cast<int>(g_nPageCellHeight * zoom * rows - scroll.y + off.y);
  mDc.save();
  mDc.setPen(Pen{0x000000, 2, PenStyle::Solid});
  if (rows > 1) {
    // The count runs through the last row, so its lower edge is drawn too: two rows give lines at
    // one and two cell heights. Each position is computed from i, so rounding does not add up.
    for (int i = 1; i <= rows; ++i) {
      const int y = static_cast<int>(i * g_nPageCellHeight * zoom - scroll.y + off.y);
      mDc.drawLine({x0, y}, {right, y});
    }
  }
  if (columns > 1) {
    for (int j = 1; j <= columns; ++j) {
      const int x = static_cast<int>(x0 + j * g_nPageCellWidth * zoom);
      mDc.drawLine({x, y0}, {x, bottom});
    }
  }
  mDc.restore();
}

void FbdDiagramPainter::PaintBlocks() {
  FbdBlockPainter painter(mDc, mInput);
  for (const auto& block : mProgram.m_Blocks.m_aItems) {
    if (Exposed(PaintedArea(*block))) painter.Paint(*block);
  }
}

void FbdDiagramPainter::PaintNotes() {
  // Notes keep the geometry of their last paint for their hit tests: all are
  // painted, but for those a damaged file put far outside any diagram.
  FbdNotePainter painter(mDc, mInput);
  for (CFBDNote& note : mProgram.m_Notes.m_aNotes) {
    const Point p = note.m_ptPos;
    if (p.x >= -kFarOut && p.x <= kFarOut && p.y >= -kFarOut && p.y <= kFarOut) painter.Paint(note);
  }
}

void FbdDiagramPainter::PaintWires() {
  FbdWirePainter painter(mDc, mInput, mProgram.m_Pins, &mProgram.m_Blocks);
  for (CWire& wire : mProgram.m_Wires.m_aWires) {
    const CPinRecord* s = mProgram.m_Pins.PinById(wire.m_nSourcePinId);
    const CPinRecord* t = mProgram.m_Pins.PinById(wire.m_nTargetPinId);
    // A wire with a missing pin at either end has no end point to paint from and is skipped.
    if (s == nullptr || t == nullptr) continue;
    Rect box = Union(Dot(s->m_ptPos), Dot(t->m_ptPos));
    // The path points belong in the box because a route may leave the span of its ends: with pins
    // at y 100 and a bend at y 240, the part near 240 must still count as exposed.
    for (const Point& p : wire.m_aPath) box = Union(box, Dot(p));
    if (Exposed(Grown(box, kWireMargin))) painter.Paint(wire);
  }
}

// --- hover feedback -------------------------------------------------------------

std::string FbdDiagramPainter::CaptionOf(int type) {
  if (type == kDiagramPainterSplitType) return {};
  const FbdBlockType* row = FbdBlockTypes::Find(type);
  return row != nullptr ? std::string(row->caption) : std::string("New");
}

Font FbdDiagramPainter::CaptionFont() const {
  // The default face: the named face of old never existed on any system.
  return Font{uistyle::kDefaultFace, FbdBlockPainter::FontPixels(mGeo.Zoom()), false, 0};
}

void FbdDiagramPainter::DrawCaptionBox(Point pagePos, const std::string& text) {
  DrawCaptionAt(mGeo.ToClient(pagePos), text);
}

void FbdDiagramPainter::DrawCaptionAt(Point at, const std::string& text) {
  mDc.save();
  mDc.setFont(CaptionFont());
  mDc.setPen(Pen{});
  mDc.setBrush(Brush{kCaptionGreen});
  mDc.setTextColor(0x000000);
  // Measured after the font is set, since the box takes its size from the text in that font.
  const Size size = mDc.measureText(text);
  const Rect box = Rect::fromSize(at.x, at.y, size.width, size.height);
  mDc.drawRect(box);
  mDc.drawText(box, text);
  mDc.restore();
}

void FbdDiagramPainter::DrawBlockCaption(int index) {
  CItemBase* block = mProgram.m_Blocks.At(index);
  if (block == nullptr || block->m_nType == kDiagramPainterSplitType) return;
  const std::string caption = CaptionOf(block->m_nType);
  Point at = mGeo.ToClient(FbdViewGeometry::Moved(block->m_ptPos, 0, IsTallType(block->m_nType) ? 110 : 50));
  // The caption goes below the block's value text rather than over it.
  FbdBlockPainter blocks(mDc, mInput);
  const Rect value = blocks.ValueRect(*block);
  // Client pixels from here on. With the value text from y 240 to 280 and the caption at 250, an
  // overlap moves the caption to 281; a caption beside the text keeps its place.
  if (!value.isEmpty() && at.y < value.bottom) {
    mDc.save();
    mDc.setFont(CaptionFont());
    const Size size = mDc.measureText(caption);
    mDc.restore();
    if (!Rect::fromSize(at.x, at.y, size.width, size.height).intersected(value).isEmpty()) at.y = value.bottom + 1;
  }
  DrawCaptionAt(at, caption);
}

void FbdDiagramPainter::DrawPinMarker(int pinId) {
  const int index = mProgram.m_Pins.IndexOfId(pinId);
  if (index < 0) return;  // no pin has the id: neither label nor marker
  const Point pos = mProgram.m_Pins.m_aPins[static_cast<std::size_t>(index)].m_ptPos;
  if (mProgram.m_Pins.m_aPins[static_cast<std::size_t>(index)].m_bOutput != 0) {
    DrawOutputPinLabel(index, pos);
  } else {
    DrawInputPinLabel(index, pos);
  }
  mDc.save();
  mDc.setPen(Pen{kMarkerBlue});
  mDc.setBrush(Brush::null());
  // The square is 16 page units across, so it grows and shrinks with the zoom.
  mDc.drawRect(mGeo.ToClient(Around(pos, 8)));
  mDc.restore();
}

// The index must be valid, as DrawPinMarker ensures. The owner is found by name, the first match
// counting; without one there is no label, though DrawPinMarker still draws its square.
void FbdDiagramPainter::DrawInputPinLabel(int pinIndex, Point pos) {
  const CPinRecord& pin = mProgram.m_Pins.m_aPins[static_cast<std::size_t>(pinIndex)];
  const CItemBase* block = nullptr;
  for (const auto& b : mProgram.m_Blocks.m_aItems) {
    if (b->m_strName == pin.m_strOwner) {
      block = b.get();
      break;
    }
  }
  if (block == nullptr) return;
  DrawCaptionBox(FbdViewGeometry::Moved(pos, -40, 20),
                 FbdPinLabels::InputLabel(block->m_nType, FbdPinLabels::LabelMode(*block), pin.PinNumber()));
}

void FbdDiagramPainter::DrawOutputPinLabel(int pinIndex, Point pos) {
  const CPinRecord& pin = mProgram.m_Pins.m_aPins[static_cast<std::size_t>(pinIndex)];
  for (const auto& b : mProgram.m_Blocks.m_aItems) {
    if (b->m_strName != pin.m_strOwner) continue;
    // Some output pins have no label text; the search ends at the owning block either way.
    if (const auto text = FbdPinLabels::OutputLabel(b->m_nType, FbdPinLabels::LabelMode(*b), pin.PinNumber()))
      DrawCaptionBox(FbdViewGeometry::Moved(pos, 20, 10), *text);
    return;
  }
}

FbdRouteTip FbdDiagramPainter::RouteTip(const FbdDiagramState& state, bool tipShown) {
  FbdRouteTip tip;
  if (!(state.tool == kWireTool && state.hotPin > 0)) {
    // Removal is asked for only when a tooltip is registered and the pointer is no longer on a pin
    // with the wire tool; otherwise the default Keep stands.
    if (tipShown) tip.action = FbdRouteTip::Action::Remove;
    return tip;
  }
  if (!state.drawingWire) return tip;
  const int k = mProgram.m_Pins.IndexOfId(state.hotPin);
  const int start = state.wireStartPin;
  const int count = static_cast<int>(mProgram.m_Pins.m_aPins.size());
  // A pin can't be joined to itself, and an unknown hovered pin or a start index outside the list
  // leaves nothing to check.
  if (k < 0 || k == start || start < 0 || start >= count) return tip;
  const CPinRecord a = mProgram.m_Pins.m_aPins[static_cast<std::size_t>(k)];
  const CPinRecord b = mProgram.m_Pins.m_aPins[static_cast<std::size_t>(start)];
  // Zero means the connection is refused. The loop flag that picks the text is read only after
  // this check.
  if (mProgram.CheckConnection(a, b, 0, 0) != 0) return tip;
  tip.action = FbdRouteTip::Action::Show;
  tip.textId = mProgram.m_bLoopRefused == 1 ? kCircleLineText : kIncompatibleText;
  return tip;
}

// --- junction dots --------------------------------------------------------------

std::vector<Point> FbdDiagramPainter::JunctionPoints(const CPinList& pins, const CWireList& wires) {
  std::vector<Point> dots;
  for (const FbdJunctions::Dot& dot : FbdJunctions::Dots(pins, wires)) dots.push_back(dot.at);
  return dots;
}

void FbdDiagramPainter::DrawJunctionDots() {
  // The lists are emptied first, so repeated paints do not pile up the same dots.
  for (auto& list : mJunctions) list.clear();
  mDc.save();
  mDc.setPen(Pen{});
  mDc.setBrush(Brush{0x000000});
  for (const Point d : JunctionPoints(mProgram.m_Pins, mProgram.m_Wires)) {
    const Rect dot = mGeo.ToClient(Around(d, 3));
    if (!dot.intersected(mExposed).isEmpty()) mDc.drawEllipse(dot);
    const int row = d.y / g_nPageCellHeight;
    // Stored even when the dot was not drawn, so the lists cover the whole diagram and not just
    // the exposed part. With a cell height of 1000, y 2500 goes to list 2 and y 8200 to list 8.
    mJunctions[static_cast<std::size_t>(row >= 0 && row <= 7 ? row : 8)].push_back(d);
  }
  mDc.restore();
}

}  // namespace qm
