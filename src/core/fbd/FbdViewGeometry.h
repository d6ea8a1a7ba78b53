#ifndef QM_CORE_FBD_FBDVIEWGEOMETRY_H
#define QM_CORE_FBD_FBDVIEWGEOMETRY_H

#include <core/platform/DrawContext.h>

namespace qm {

class CFBDProgram;

/**
 * @brief The one coordinate rule of the FBD editor: page units times the zoom,
 *        minus the scroll position, plus the centring offsets; with the scroll
 *        sizes of the whole diagram and the area the simulated panel is centred in.
 *
 * Products are computed in floating point and truncated towards zero, as every
 * paint and mouse handler of the editor does.
 */
class FbdViewGeometry final {
public:
  // Constants
  /// The most page rows and columns a diagram has; counts beyond are held to it.
  static constexpr int kMaxPages = 8;

  // Constructors
  FbdViewGeometry() = default;
  /// The geometry of a diagram of columns x rows pages at a zoom in a client area.
  FbdViewGeometry(float zoom, int columns, int rows, Size client, Point scroll) noexcept;
  /// The same for a program's zoom and page settings.
  static FbdViewGeometry ForProgram(const CFBDProgram& program, Size client, Point scroll) noexcept;

  // Getters
  float Zoom() const noexcept { return mZoom; }
  int Columns() const noexcept { return mColumns; }
  int Rows() const noexcept { return mRows; }
  Size Client() const noexcept { return mClient; }
  Point Scroll() const noexcept { return mScroll; }
  /// The centring offsets: half the surplus of the client over the diagram, per axis.
  Point Offset() const noexcept { return mOffset; }
  /// The whole diagram in drawing units: the scroll sizes.
  Size ScrollSize() const noexcept;
  /// One page in drawing units (truncated).
  Size PageSize() const noexcept;
  /// The window shows less than one page in both directions.
  bool IsSmallWindow() const noexcept;

  // Conversions
  /// The client pixel of a page-unit point.
  Point ToClient(Point page) const noexcept;
  /// The client rectangle of a page-unit rectangle.
  Rect ToClient(const Rect& page) const noexcept;
  /// The page-unit point of a client pixel (zoom and centring removed).
  Point ToPage(Point client) const noexcept;

  /// The scroll sizes of a diagram.
  static Size ScrollSizeOf(float zoom, int columns, int rows) noexcept;
  /// a + b held inside the int range (positions read from a damaged file).
  static int Add(int a, int b) noexcept;
  /// The point moved by (dx, dy), each coordinate held inside the int range.
  static Point Moved(Point p, int dx, int dy) noexcept { return {Add(p.x, dx), Add(p.y, dy)}; }
  /// The rectangle grown by `by` on every side, held inside the int range.
  static Rect Grown(const Rect& r, int by) noexcept {
    return {Add(r.left, -by), Add(r.top, -by), Add(r.right, by), Add(r.bottom, by)};
  }

private:
  float mZoom = 1.0f;
  int mColumns = 1;
  int mRows = 1;
  Size mClient;
  Point mScroll;
  Point mOffset;
};

}  // namespace qm

#endif
