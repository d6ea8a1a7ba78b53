#ifndef QM_CORE_PRINT_FBDPAGEGEOMETRY_H
#define QM_CORE_PRINT_FBDPAGEGEOMETRY_H

#include <core/platform/DrawContext.h>

namespace qm {

/**
 * @brief The geometry every painter of a printed FBD page shares, derived from
 *        the page's drawing rectangle: the margins, the scale that fits one
 *        page cell between them, and the 288 x 201 grid of the page furniture.
 *
 * Both margins come from the height, as the pages have always been laid out.
 * Conversions to device units truncate toward zero.
 */
struct FbdPageGeometry {
  // Constants
  static constexpr int kGridColumns = 288;
  static constexpr int kGridRows = 201;

  // Data
  int W = 0;         ///< right edge of the drawing rectangle
  int H = 0;         ///< bottom edge
  int top = 0;       ///< top edge
  int mX = 0;        ///< horizontal margin
  int mY = 0;        ///< vertical margin
  double s = 0;      ///< device pixels per diagram unit
  double uX = 0;     ///< grid unit across
  double uY = 0;     ///< grid unit down

  // General methods
  static FbdPageGeometry Of(const Rect& drawing) noexcept;
  /// The device point of a diagram point on page cell (column, row).
  Point DiagramPoint(int x, int y, int column, int row) const noexcept;
  /// From the top line of a row to the top of its text.
  int TextOffset() const noexcept;
  /// A font of the fixed-pitch face of the page texts, `factor` x s tenths of
  /// a point at 96 dots per inch: the same size on every printer and screen.
  Font PageFont(double factor) const noexcept;

  static int Trunc(double value) noexcept;
};

}  // namespace qm

#endif
