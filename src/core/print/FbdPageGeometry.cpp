#include "FbdPageGeometry.h"

#include <core/model/CItemBase.h>
#include <core/ui/PaintFaces.h>

#include <algorithm>
#include <cmath>

namespace qm {

int FbdPageGeometry::Trunc(double value) noexcept {
  // Held inside the int range: a damaged file may put a point far off the page.
  if (!(value > -2147483520.0)) return value != value ? 0 : -2147483520;
  if (!(value < 2147483520.0)) return 2147483520;
  return static_cast<int>(value);
}

FbdPageGeometry FbdPageGeometry::Of(const Rect& drawing) noexcept {
  FbdPageGeometry g;
  g.W = drawing.right;
  g.H = drawing.bottom;
  g.top = drawing.top;
  g.mX = 5 * (g.H / kGridColumns);
  g.mY = 2 * (g.H / kGridRows);
  g.s = std::max(0.0, std::min(static_cast<double>(g.W - 2 * g.mX) / g_nPageCellWidth,
                               static_cast<double>(g.H - 2 * g.mY) / g_nPageCellHeight));
  g.uX = static_cast<double>(g.W / kGridColumns);
  g.uY = static_cast<double>(g.H / kGridRows);
  return g;
}

Point FbdPageGeometry::DiagramPoint(int x, int y, int column, int row) const noexcept {
  return {Trunc(mX + s * (static_cast<double>(x) - static_cast<double>(g_nPageCellWidth) * column)),
          Trunc(s * (static_cast<double>(y) - static_cast<double>(g_nPageCellHeight) * row))};
}

int FbdPageGeometry::TextOffset() const noexcept { return Trunc(3.3333333333333335 * s); }

Font FbdPageGeometry::PageFont(double factor) const noexcept {
  const int tenths = Trunc(factor * s);
  return Font{uistyle::kFace, static_cast<int>(std::lround(tenths * 96.0 / 720.0)), false, 0};
}

}  // namespace qm
