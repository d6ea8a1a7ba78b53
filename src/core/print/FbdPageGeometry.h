#ifndef QM_CORE_PRINT_FBDPAGEGEOMETRY_H
#define QM_CORE_PRINT_FBDPAGEGEOMETRY_H

#include <core/platform/DrawContext.h>

namespace qm {

/// How far, in diagram units, a printed page shows past each edge of its page
/// cell: room for the blocks of the cell that reach over an edge, drawn whole.
struct FbdPrintMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const FbdPrintMargins&, const FbdPrintMargins&) = default;
};

/**
 * @brief The geometry every painter of a printed FBD page shares, derived from
 *        the page's drawing rectangle: the margins, the scale that fits one
 *        page cell between them, and the 288 x 201 grid of the page furniture.
 *
 * Both margins come from the height, as the pages have always been laid out.
 * The diagram of a page cell (and its print margins) is scaled into the frame
 * above the title block, so nothing of it is hidden or drawn outside the frame.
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
  double ds = 0;     ///< device pixels per diagram unit of the diagram pages
  FbdPrintMargins margins;
  Rect diagramArea;  ///< inside the frame, above the title block

  // General methods
  static FbdPageGeometry Of(const Rect& drawing, const FbdPrintMargins& margins = {}) noexcept;
  /// The device point of a diagram point on page cell (column, row).
  Point DiagramPoint(int x, int y, int column, int row) const noexcept;
  /// The diagram rectangle page cell (column, row) shows: the cell and its margins.
  static Rect Window(int column, int row, const FbdPrintMargins& margins) noexcept;
  /// From the top line of a row to the top of its text.
  int TextOffset() const noexcept;
  /// A font of the fixed-pitch face of the page texts, `factor` x s tenths of
  /// a point at 96 dots per inch: the same size on every printer and screen.
  Font PageFont(double factor) const noexcept;

  static int Trunc(double value) noexcept;
};

}  // namespace qm

#endif
