/*
 * Draws a block as labels, picture, value text and selection corners, in that order, so later
 * parts lie over earlier ones. Paint first records the block's screen position and page cells,
 * then works out one scroll offset that all four parts share. For a printed page, PaintAll picks
 * the blocks that reach it and stores the page in each, and the scroll offset is derived from that
 * stored page. ValueRect repeats the font and placement steps of the value text without drawing.
 */
#include "FbdBlockPainter.h"

#include "FbdValueText.h"

#include <core/model/CItemBase.h>
#include <core/model/CItemList.h>
#include <core/platform/DrawContext.h>
#include <core/ui/PaintFaces.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace qm {

namespace {

int Trunc(float value) noexcept { return FbdPaintInput::ToDevice(value); }

}  // namespace

FbdBlockPainter::FbdBlockPainter(DrawContext& dc, const FbdPaintInput& input) noexcept
  : mDc(dc), mInput(input) {}

int FbdBlockPainter::FontPixels(float zoom) noexcept {
  const int tenths = Trunc(zoom * 100.0f);
  // Zoom 1.0 gives 100 tenths, and 100 x 96 / 720 = 13.3 rounds to 13 pixels; zoom 1.5 gives 20.
  return static_cast<int>(std::lround(tenths * 96.0 / 720.0));
}

int FbdBlockPainter::PictureFor(const CItemBase& block, const FbdBlockStyle& style,
                                FbdPaintTarget target) noexcept {
  // The mode indexes the style's picture sets, so a mode outside them gives 0 and DrawPicture
  // draws nothing.
  const int mode = block.PictureMode();
  if (mode < 0 || mode >= static_cast<int>(style.pictures.size())) return 0;
  const FbdPictureSet& set = style.pictures[static_cast<std::size_t>(mode)];
  // A plain block on screen shows its off picture unless a display mode runs.
  const bool plainOnScreen = style.base && target == FbdPaintTarget::Screen;
  const bool showsOff =
      block.m_nState == 0 || (plainOnScreen && block.m_bSimulate == 0 && block.m_bMonitor == 0);
  if (showsOff) return set[0];
  // Entry 1 is the simulated picture. Entry 2 serves every other block that is on, monitored or
  // not.
  return block.m_bSimulate != 0 ? set[1] : set[2];
}

void FbdBlockPainter::SelectFont(const FbdBlockStyle& style) {
  const bool plainOnScreen = style.base && mInput.target == FbdPaintTarget::Screen;
  mDc.setFont(Font{plainOnScreen ? uistyle::kDefaultFace : uistyle::kFace, FontPixels(mInput.zoom), false, 0});
}

void FbdBlockPainter::Paint(CItemBase& block) {
  const FbdBlockStyle& style = FbdBlockStyles::For(block.m_nType);
  mDc.save();
  SelectFont(style);
  // The scroll is left out of the recorded position; only the drawing calls subtract it.
  block.m_ptScreen = {Trunc(block.m_ptPos.x * mInput.zoom + mInput.origin.x),
                      Trunc(block.m_ptPos.y * mInput.zoom + mInput.origin.y)};
  block.UpdatePageCells(mInput.pageRows);
  const Point scroll = PageScroll(block);
  DrawLabels(block, style, scroll);
  DrawPicture(block, style, scroll);
  DrawValue(block, style, scroll);
  DrawSelection(block, scroll);
  mDc.restore();
}

void FbdBlockPainter::PaintAll(CItemList& list, int page) {
  for (const auto& block : list.m_aItems) {
    if (page != -1) {
      // OnPage reads the page cells, so they must be brought up to date before the test.
      block->UpdatePageCells(mInput.pageRows);
      if (!OnPage(*block, page)) continue;
      // PageScroll reads this page during Paint, so it has to be set first. A block that reaches
      // two pages gets a new value for each.
      block->m_nPrintPage = page;
    }
    Paint(*block);
  }
}

Point FbdBlockPainter::Device(int x, int y, Point scroll) const noexcept {
  return mInput.Device(x, y, scroll);
}

Rect FbdBlockPainter::DeviceRect(int left, int top, int right, int bottom,
                                 Point scroll) const noexcept {
  const Point a = Device(left, top, scroll);
  const Point b = Device(right, bottom, scroll);
  return {a.x, a.y, b.x, b.y};
}

bool FbdBlockPainter::OnPage(const CItemBase& block, int page) const noexcept {
  if (page == block.m_nPage || page == block.m_nPageBelow || page == block.m_nPageRight ||
      page == block.m_nPageBelowRight)
    return true;
  // Without a window only the block's own cells count. With one, a drawn rectangle that merely
  // touches the window's edge is also accepted.
  if (mInput.window.isEmpty()) return false;
  const Rect drawn = block.DrawnRect();
  const Rect& w = mInput.window;
  return drawn.left <= w.right && w.left <= drawn.right && drawn.top <= w.bottom && w.top <= drawn.bottom;
}

Point FbdBlockPainter::PageScroll(const CItemBase& block) const noexcept {
  // A printed page places the block on its cell whatever the block's own flag.
  const bool onPage = block.m_bPrinting != 0 || mInput.target == FbdPaintTarget::Print;
  if (!onPage || block.m_nPrintPage <= 0) return mInput.scroll;
  // The offset of the printed page's cell, whichever of the block's cells (or
  // none, for a block in the page's margin) it is.
  const int rows = std::max(1, mInput.pageRows);
  // Pages run down a column first, counted from 1. With 3 rows, page 5 gives column 4 / 3 = 1 and
  // row 4 % 3 = 1. The lower bound of 1 on the rows keeps both divisions from dividing by zero.
  const int column = (block.m_nPrintPage - 1) / rows;
  const int row = (block.m_nPrintPage - 1) % rows;
  return {Trunc(static_cast<float>(mInput.scroll.x) +
                static_cast<float>(g_nPageCellWidth) * mInput.zoom * static_cast<float>(column)),
          Trunc(static_cast<float>(mInput.scroll.y) +
                static_cast<float>(g_nPageCellHeight) * mInput.zoom * static_cast<float>(row))};
}

void FbdBlockPainter::DrawLabels(const CItemBase& block, const FbdBlockStyle& style, Point scroll) {
  const Point pos = block.m_ptPos;
  const bool split = style.labels == FbdLabelKind::Split;
  if (!block.m_strLabel2.empty()) {
    const int above = split ? CItemBase::kSplitLabelAbove : CItemBase::kLabelAbove;
    mDc.drawText(Device(block.LabelX(block.m_strLabel2.size()), pos.y - above, scroll), block.m_strLabel2);
  }
  // Split blocks show no name, only the second label at its own height.
  if (!split)
    mDc.drawText(Device(block.LabelX(block.m_strName.size()), pos.y - CItemBase::kNameAbove, scroll),
                 block.m_strName);
}

void FbdBlockPainter::DrawPicture(const CItemBase& block, const FbdBlockStyle& style,
                                  Point scroll) {
  const int id = PictureFor(block, style, mInput.target);
  if (id == 0) return;
  const Size size = block.Footprint();
  const Point at = Device(block.m_ptPos.x, block.m_ptPos.y, scroll);
  mDc.drawPicture(id, Rect::fromSize(at.x, at.y, Trunc(static_cast<float>(size.width) * mInput.zoom),
                                     Trunc(static_cast<float>(size.height) * mInput.zoom)));
}

void FbdBlockPainter::DrawValue(CItemBase& block, const FbdBlockStyle& style, Point scroll) {
  const std::optional<std::string> text = FbdValueText::Compose(block, style.value, mInput);
  if (!text) return;
  if (FbdValueText::IsColoured(style.value)) mDc.setTextColor(kValueColour);
  // The text is measured with the font Paint has selected, and its size decides how far it moves
  // left.
  mDc.drawText(PlaceValue(block, mDc.measureText(*text), scroll), *text);
  if (FbdValueText::IsColoured(style.value)) mDc.setTextColor(0x000000);
}

Rect FbdBlockPainter::PlaceValue(const CItemBase& block, Size extent, Point scroll) const noexcept {
  const Point at = Device(block.m_ptPos.x, block.m_ptPos.y + block.Footprint().height, scroll);
  // The page lines are 2 pixels wide, centred on the border.
  const int column = std::max(0, block.m_ptPos.x) / g_nPageCellWidth;
  const int left = Device(column * g_nPageCellWidth, 0, scroll).x + 1;
  const int border = Device((column + 1) * g_nPageCellWidth, 0, scroll).x - 1;
  // The first term moves the text left until it ends at the border; the second stops it at the
  // column's left edge. With the block at 500, left 1 and border 599, a width of 150 gives 449,
  // and a width of 700 gives 1. A block already left of that edge keeps its own x as the limit.
  const int x = std::max(std::min(at.x, border - extent.width), std::min(at.x, left));
  return Rect::fromSize(x, at.y, extent.width, extent.height);
}

Rect FbdBlockPainter::ValueRect(CItemBase& block) {
  const FbdBlockStyle& style = FbdBlockStyles::For(block.m_nType);
  const std::optional<std::string> text = FbdValueText::Compose(block, style.value, mInput);
  if (!text) return {};
  mDc.save();
  // The same font as in Paint must be selected before measuring, or the rectangle would not match
  // the drawn text. Saving and restoring leaves the caller's font as it was.
  SelectFont(style);
  const Rect place = PlaceValue(block, mDc.measureText(*text), PageScroll(block));
  mDc.restore();
  return place;
}

void FbdBlockPainter::DrawSelection(const CItemBase& block, Point scroll) {
  // Paper shows no selection.
  if (block.m_bSelected == 0 || mInput.target == FbdPaintTarget::Print) return;
  const Size size = block.Footprint();
  const int x = block.m_ptPos.x;
  const int y = block.m_ptPos.y;
  mDc.setBrush(Brush{kSelectionColour, BrushStyle::Solid});
  // The 4 units on each side are block coordinates, so the corner squares grow and shrink with the
  // zoom.
  for (const Point corner : {Point{x, y}, Point{x + size.width, y}, Point{x, y + size.height},
                             Point{x + size.width, y + size.height}})
    mDc.drawRect(DeviceRect(corner.x - 4, corner.y - 4, corner.x + 4, corner.y + 4, scroll));
}

}  // namespace qm
