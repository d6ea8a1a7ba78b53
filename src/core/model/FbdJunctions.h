#ifndef QM_CORE_MODEL_FBDJUNCTIONS_H
#define QM_CORE_MODEL_FBDJUNCTIONS_H

#include <core/platform/DrawContext.h>

#include <array>
#include <functional>
#include <vector>

namespace qm {

class CPinList;
class CWire;
class CWireList;

/**
 * @brief Where the junction dots of an FBD diagram go: one for each pair of
 *        wires leaving one output, where their routes part.
 *
 * The painters draw them and the wire router keeps other nets away from them,
 * so both ask here.
 */
class FbdJunctions final {
public:
  /// A dot and the id of the output pin whose wires part there.
  struct Dot {
    Point at;
    int net = 0;
  };

  FbdJunctions() = delete;

  /// Whether a point lies on the segment a-b (page units).
  static bool PointOnSegment(Point p, Point a, Point b) noexcept;
  /// Where the dot of two links from s goes: a and b are their route points 0..3,
  /// ta and tb their targets (the rules in their order; the first that applies).
  static Point DotOf(Point s, std::array<Point, 4> a, Point ta, std::array<Point, 4> b, Point tb) noexcept;
  /// The route points 0..3 of a wire, its target standing in for those it lacks.
  static std::array<Point, 4> RoutePoints(const CWire& wire, Point target) noexcept;
  /// Every junction dot of the wires, where an output feeds more than one
  /// wire: the dot of each pair of its wires, in wire order; only those of the
  /// outputs `wanted` answers yes for, when it is given.
  static std::vector<Dot> Dots(const CPinList& pins, const CWireList& wires,
                               const std::function<bool(int net)>& wanted = {});
};

}  // namespace qm

#endif
