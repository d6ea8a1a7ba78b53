#ifndef QM_CORE_MODEL_FBDWIREROUTER_H
#define QM_CORE_MODEL_FBDWIREROUTER_H

#include <core/platform/DrawContext.h>

#include <array>
#include <optional>
#include <vector>

namespace qm {

class CFBDProgram;
class CItemBase;

/**
 * @brief Keeps one wire of an FBD program clear of the blocks it does not end at
 *        and of the other nets: a reader must never see a wire cross a block or
 *        two nets on one line, as if they were joined.
 *
 * A net is the output pin a wire leaves; wires of one net may share their runs.
 * Another net's runs, bends and junction dots, every pin but the wire's own two
 * and every label and value text (its own blocks' as well) are kept a few units
 * away, and no run lies on the line of another net's run with nothing between:
 * a reader would take the two for one wire with a gap.
 * Every shape tried has the four corners of a routed wire: out along the
 * output's row to x1, to row ym, to x2, to the input's row and into the input.
 */
class FbdWireRouter final {
public:
  using Corners = std::array<Point, 4>;

  /// The router for wire `self` of the program, which must have both pins.
  FbdWireRouter(const CFBDProgram& program, int self);

  /// Whether the corners, drawn between the wire's pins, keep off every block
  /// (the wire's own blocks by their pictures only) and every other net.
  bool IsClear(const Corners& corners) const;
  /// The clear corners nearest to `preferred` on a grid of 5 units; none when
  /// the grid around the pins has none. In the wire's drawing order.
  std::optional<Corners> Detour(const Corners& preferred, int laneOffset) const;

  /// Cuts segment a-b to the rectangle (edges included); false when no part of
  /// it lies inside.
  static bool ClipSegment(Point& a, Point& b, const Rect& r) noexcept;

private:
  struct Segment {
    Point a;
    Point b;
  };
  bool CrossesBlock(const Segment& s) const;
  /// Whether the run along row y from x0 to x1 crosses a block.
  bool CrossesAcross(int y, int x0, int x1) const;
  /// One vertical run between the pins, nearest the preferred x first.
  std::optional<Corners> StraightRun(int preferredX, int lane) const;
  /// The rows a detour may cross at: those that add the least length first
  /// (none between the pins, nearest the middle first).
  std::vector<int> DetourRows() const;
  /// Out, across on another row and in: round what lies between the pins.
  std::optional<Corners> RowDetour(int lane) const;
  /// Out, across and in with runs anywhere between the pins and a little beyond.
  std::optional<Corners> WideDetour(int lane) const;
  /// Whether the run a-b keeps off the blocks and the other nets.
  bool RunClear(Point a, Point b) const;
  bool RunsOnOtherNet(const Segment& s) const;
  /// Whether the run passes a point that is not its own: a pin, another net's
  /// bend or junction dot.
  bool PassesForeignPoint(const Segment& s) const;
  /// Whether the run continues the line of another net's run.
  bool ContinuesOtherNet(const Segment& s, const Segment& o) const;
  /// Adds what a route must not touch of one block: all of another block; of
  /// its own blocks the inside of the picture and the texts around it.
  void AddBlock(const CItemBase& block, bool own, const Rect& region);
  bool EndsOnOtherNet(Point corner) const;
  /// Whether the dots the corners make with the other wires of the output keep
  /// off the other nets.
  bool OwnDotsClear(const Corners& corners) const;
  /// Drawing-order corners of a shape given from the output to the input.
  Corners Oriented(const Corners& fromOutput) const;

  Point m_source;  ///< the wire's source pin, where its drawing starts
  Point m_target;
  Point m_out;     ///< the output pin of the wire
  Point m_in;      ///< the input pin
  bool m_forward = true;
  bool m_pinBuried = false;  ///< a pin lies on another block
  std::vector<Rect> m_blocks;       ///< what a route must not touch
  std::vector<Segment> m_otherNets;  ///< segments of the wires of other nets
  std::vector<Point> m_otherCorners;  ///< their bends
  std::vector<Point> m_otherDots;     ///< their junction dots
  std::vector<Point> m_pins;          ///< the pins other than the wire's two
  /// The other wires of the wire's output: their route points, their target and
  /// whether they come later in the wire list.
  struct Sibling {
    Corners route;
    Point target;
    bool later = false;
  };
  std::vector<Sibling> m_siblings;
};

}  // namespace qm

#endif
