#ifndef QM_CORE_FBD_FBDWIREPAINTER_H
#define QM_CORE_FBD_FBDWIREPAINTER_H

#include <core/fbd/FbdPaintInput.h>

#include <array>
#include <functional>
#include <vector>

namespace qm {

class CItemList;
class CPinList;
class CWire;
class CWireList;
class DrawContext;

/**
 * @brief Draws FBD wires on screen and on paper along their corner points, in the
 *        colour of their signal, with the selection marks of a selected wire.
 *
 * The pin table is read by reference through its id index, built once per paint.
 * A wire's page cells come from its pins at every paint, so a page filter never
 * reads the cells of a previous paint.
 */
class FbdWirePainter final {
public:
  // Constants
  static constexpr Color kSimulateColour = 0x00FA00;  ///< RGB(0, 250, 0)
  static constexpr Color kMonitorColour = 0xFF0000;   ///< RGB(255, 0, 0)
  static constexpr Color kEndColour = 0x0000FF;       ///< selection marks at the pins
  static constexpr Color kCornerColour = 0xFF0000;    ///< selection marks at the corners

  // Constructors / Destructor
  /// blocks gives the lane of a printed wire without corners; none draws such a
  /// wire straight through its pins' midpoints as if every block had one lane.
  FbdWirePainter(DrawContext& dc, const FbdPaintInput& input, const CPinList& pins,
                 const CItemList* blocks = nullptr) noexcept;
  FbdWirePainter(const FbdWirePainter&) = delete;
  FbdWirePainter& operator=(const FbdWirePainter&) = delete;

  // General methods
  /// Draws one wire; nothing when a pin is missing.
  void Paint(CWire& wire);
  /// Draws every wire with page -1, else those with an end on the page (or,
  /// printing, marked for it), each told the page.
  void PaintAll(CWireList& list, int page);
  /// Gives every wire without corners whose pins exist the path a printed page
  /// gives it, so that a job routes its wires once, before its pages.
  static void RouteForPrint(CWireList& list, const CPinList& pins, const CItemList* blocks);
  /// Marks every wire for each of pages 1..pages (at most 64) whose diagram
  /// window its path crosses; the other marks are cleared.
  static void MarkPages(CWireList& list, const CPinList& pins, int pages,
                        const std::function<Rect(int page)>& windowOf);
  /// The pen colour of a wire.
  static Color ColourOf(const CWire& wire) noexcept;
  /// The lanes a printed wire counts in front of a block.
  static int PrintLaneCount(int type, int mode) noexcept;

private:
  /// The page cells of both ends, from the pins; no when a pin is missing.
  bool UpdatePages(CWire& wire) const;
  /// The four corners a printed wire without any gets.
  static void AddPrintPath(CWire& wire, const CPinList& pins, const CItemList* blocks);
  void DrawMark(Point p, Point scroll, Color colour);
  /// One segment in device units, cut to the input's clip when it has one.
  void DrawSegment(Point a, Point b);
  /// The pins and the corners of a wire in drawing order; empty when a pin is missing.
  static std::vector<Point> PathPoints(const CWire& wire, const CPinList& pins);

  DrawContext& mDc;
  const FbdPaintInput& mInput;
  const CPinList& mPins;
  const CItemList* mBlocks;
};

}  // namespace qm

#endif
