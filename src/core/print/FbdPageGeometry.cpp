/*
 * Fits a diagram page and its frame into a drawing rectangle by deriving the margins, grid steps
 * and two scales once, from which points and font sizes are then computed. One scale fits the page
 * cell inside the frame margins; the other fits the cell plus its print margins into the area
 * above the title block.
 */
#include "FbdPageGeometry.h"

#include <core/model/CItemBase.h>
#include <core/ui/PaintFaces.h>

#include <algorithm>
#include <cmath>

namespace qm {

// The negated comparison also catches NaN, which fails every ordering test and becomes 0; casting
// it or an out-of-range double to int would be undefined.
int FbdPageGeometry::Trunc(double value) noexcept {
  // Held inside the int range: a damaged file may put a point far off the page.
  if (!(value > -2147483520.0)) return value != value ? 0 : -2147483520;
  if (!(value < 2147483520.0)) return 2147483520;
  return static_cast<int>(value);
}

FbdPageGeometry FbdPageGeometry::Of(const Rect& drawing, const FbdPrintMargins& margins) noexcept {
  FbdPageGeometry g;
  g.W = drawing.right;
  g.H = drawing.bottom;
  g.top = drawing.top;
  // The integer division comes first, so the margin is a whole multiple of a whole grid step; the
  // remainder of the height is dropped.
  g.mX = 5 * (g.H / kGridColumns);
  g.mY = 2 * (g.H / kGridRows);
  g.s = std::max(0.0, std::min(static_cast<double>(g.W - 2 * g.mX) / g_nPageCellWidth,
                               static_cast<double>(g.H - 2 * g.mY) / g_nPageCellHeight));
  g.uX = static_cast<double>(g.W / kGridColumns);
  g.uY = static_cast<double>(g.H / kGridRows);
  // The title block is 28 grid rows high over the frame's bottom line.
  g.diagramArea = Rect(g.mX, g.mY, g.W - g.mX, std::max(g.mY, Trunc(g.H - g.mY - 28 * g.uY)));
  g.margins = margins;
  const double across = g_nPageCellWidth + margins.left + margins.right;
  const double down = g_nPageCellHeight + margins.top + margins.bottom;
  // The smaller ratio keeps the proportions and fits both directions; the floor of 0 stops a tiny
  // drawing from mirroring the diagram.
  g.ds = std::max(0.0, std::min(g.diagramArea.width() / across, g.diagramArea.height() / down));
  return g;
}

// The origin is the same corner that Window gives for this column and row: with a left margin of
// 10, x = -10 in column 0 lands on diagramArea.left.
Point FbdPageGeometry::DiagramPoint(int x, int y, int column, int row) const noexcept {
  const double left = static_cast<double>(g_nPageCellWidth) * column - margins.left;
  const double top = static_cast<double>(g_nPageCellHeight) * row - margins.top;
  return {Trunc(diagramArea.left + ds * (static_cast<double>(x) - left)),
          Trunc(diagramArea.top + ds * (static_cast<double>(y) - top))};
}

Rect FbdPageGeometry::Window(int column, int row, const FbdPrintMargins& margins) noexcept {
  const int left = g_nPageCellWidth * column;
  const int top = g_nPageCellHeight * row;
  return Rect(left - margins.left, top - margins.top, left + g_nPageCellWidth + margins.right,
              top + g_nPageCellHeight + margins.bottom);
}

int FbdPageGeometry::TextOffset() const noexcept { return Trunc(3.3333333333333335 * s); }

Font FbdPageGeometry::PageFont(double factor) const noexcept {
  const int tenths = Trunc(factor * s);
  // Tenths of a point become pixels at 96 per inch: 100 tenths give 13.33, rounded to 13.
  return Font{uistyle::kFace, static_cast<int>(std::lround(tenths * 96.0 / 720.0)), false, 0};
}

}  // namespace qm
