#ifndef QM_CORE_FBD_FBDPAINTINPUT_H
#define QM_CORE_FBD_FBDPAINTINPUT_H

#include <core/platform/DrawContext.h>

#include <span>

namespace qm {

class CFBDProgram;

/// Where a paint goes: the editor's screen or a printed page.
enum class FbdPaintTarget { Screen, Print };

/**
 * @brief Everything one paint of FBD blocks reads besides the blocks: the page
 *        grid, whether run values show, the program's value tables (entry n - 1
 *        belongs to channel n) and the mapping of diagram units to the device.
 *
 * A device point is trunc(zoom x v - scroll + origin) per coordinate.
 */
struct FbdPaintInput {
  FbdPaintTarget target = FbdPaintTarget::Screen;
  Point origin;
  Point scroll;
  float zoom = 1.0f;
  int pageRows = 1;
  bool showRunValues = false;
  /// Printing: the device area a page's wires are cut to; empty, none.
  Rect clip;
  /// Printing: the diagram area a page shows (its cell and the margins round
  /// it); a block reaching into it is drawn there too. Empty: the cells alone.
  Rect window;
  std::span<const float> analogIn;
  std::span<const int> analogGain;
  std::span<const int> analogOffset;
  std::span<const int> atValue;
  std::span<const int> aqValue;
  std::span<const int> nqValue;

  /// The device point of a diagram point with these scroll offsets.
  Point Device(int x, int y, Point scrollBy) const noexcept {
    return {ToDevice(zoom * static_cast<float>(x) - static_cast<float>(scrollBy.x) + static_cast<float>(origin.x)),
            ToDevice(zoom * static_cast<float>(y) - static_cast<float>(scrollBy.y) + static_cast<float>(origin.y))};
  }
  /// Towards zero, held inside the int range: a damaged file may put a point
  /// far beyond any device.
  static int ToDevice(float v) noexcept {
    if (!(v > -2147483520.0f)) return v != v ? 0 : -2147483520;
    if (!(v < 2147483520.0f)) return 2147483520;
    return static_cast<int>(v);
  }
  /// The page cell of a diagram point: column x page rows + row + 1.
  int PageOf(Point p) const noexcept;

  /// The input for painting a program's blocks; the spans refer into the program.
  static FbdPaintInput ForProgram(const CFBDProgram& program, FbdPaintTarget target, Point origin,
                                  Point scroll, float zoom);
};

}  // namespace qm

#endif
