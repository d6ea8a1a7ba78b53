#ifndef QM_CORE_FBD_FBDLINKSHAPES_H
#define QM_CORE_FBD_FBDLINKSHAPES_H

#include <core/platform/DrawContext.h>

#include <array>

namespace qm {

/// The first four route points of a link, p0 to p3 (page units).
using FbdRoute = std::array<Point, 4>;

/**
 * @brief How a link's route follows the mouse: the reshaping when a pin at one
 *        of its ends moves with its block, and the drag of one of its three
 *        segments. Both are tables of cases: which side of the other end the pin
 *        lay before and lies after the move; the link's shape and the segment.
 *
 * Every segment stays horizontal or vertical; a link whose target lies left of
 * its source runs backward with stubs of 20 units at both ends.
 */
class FbdLinkShapes final {
public:
  FbdLinkShapes() = delete;

  // Cursors of a segment under or in the pointer
  static constexpr int kVerticalCursor = 255;
  static constexpr int kHorizontalCursor = 256;

  /// The link's source pin moved from x `oldX` to `moved` by `delta`; `target`
  /// is its target pin and `lane` the input lane offset at that pin.
  static void SourceMoved(FbdRoute& p, int oldX, Point moved, Point delta, Point target, int lane) noexcept;
  /// The link's target pin moved from x `oldX` to `moved` by `delta`; `source`
  /// is its source pin.
  static void TargetMoved(FbdRoute& p, int oldX, Point moved, Point delta, Point source, int lane) noexcept;

  /// A segment drag: segment k (1..3) of the link from `source` to `target`,
  /// the route points recorded minus the press, the pointer in page units and
  /// the pages' size. Moves the points a case allows; answers the cursor of the
  /// case that holds, 0 when none does.
  static int DragSegment(FbdRoute& p, Point source, Point target, int k, const FbdRoute& offsets, Point pointer,
                         Size pages) noexcept;
  /// The cursor of a segment: vertical 255, horizontal 256, 0 for neither.
  static int SegmentCursor(Point a, Point b) noexcept;
};

}  // namespace qm

#endif
