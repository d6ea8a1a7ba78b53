#ifndef QM_CORE_FBD_FBDDIAGRAMPAINTER_H
#define QM_CORE_FBD_FBDDIAGRAMPAINTER_H

#include <core/fbd/FbdPaintInput.h>
#include <core/fbd/FbdViewGeometry.h>
#include <core/platform/DrawContext.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace qm {

class CFBDProgram;
class CPinList;
class CPinRecord;
class CWire;
class CWireList;

/// What the editor's gestures add to a paint (all points as the view keeps them).
struct FbdDiagramState {
  int hotBlock = -1;      ///< block whose type caption shows; -1 none
  int tool = 0;           ///< current tool
  int hotPin = 0;         ///< id of the pin under the pointer; 0 and below none
  int wireStartPin = 0;   ///< pin-list index where the wire being drawn starts
  bool drawingWire = false;
  bool movingLinkEnd = false;
  Point wireStart;        ///< rubber line start: drawing units (a wire), page units (a link end)
  Point cursor;           ///< pointer in drawing units
  Rect rubber;            ///< selection band: anchor (plus the scroll) and pointer, client pixels
};

/// What the paint found about the route-failure tooltip.
struct FbdRouteTip {
  enum class Action { Keep, Show, Remove };
  Action action = Action::Keep;
  int textId = 0;  ///< Show: the string number of the text
};

/**
 * @brief Paints an FBD diagram on a DrawContext: the page area and boundaries,
 *        blocks, notes and links through their painters, the hover caption, the
 *        pin marker and label, the junction dots where links of one output part,
 *        the rubber line and the selection band.
 *
 * Only what meets the exposed rectangle is painted; the rest is culled. Every
 * paint refills the nine junction-dot lists (one per page row 0..7, the ninth
 * for the rest) that printing reads.
 */
class FbdDiagramPainter final {
public:
  // Types and constants
  static constexpr int kJunctionLists = 9;
  using JunctionLists = std::array<std::deque<Point>, kJunctionLists>;
  static constexpr Color kGrey = 0x808080;
  static constexpr Color kCaptionGreen = 0x00C800;  ///< RGB(0, 200, 0)
  static constexpr Color kMarkerBlue = 0x0000FF;
  static constexpr int kCircleLineText = 61464;
  static constexpr int kIncompatibleText = 61465;

  // Constructors
  FbdDiagramPainter(DrawContext& dc, CFBDProgram& program, const FbdViewGeometry& geometry);
  FbdDiagramPainter(const FbdDiagramPainter&) = delete;
  FbdDiagramPainter& operator=(const FbdDiagramPainter&) = delete;

  // General methods
  /// Paints what meets the exposed client rectangle; tells what the route
  /// tooltip should do (tipShown: whether one is registered now).
  FbdRouteTip Paint(const FbdDiagramState& state, const Rect& exposed, bool tipShown);
  const JunctionLists& JunctionDots() const noexcept { return mJunctions; }

  // The parts of a paint
  void DrawPageGrid();
  /// The type caption under block `index`; nothing for a branch point.
  void DrawBlockCaption(int index);
  /// The label and marker of the pin with that id; nothing when no pin has it.
  void DrawPinMarker(int pinId);
  void DrawInputPinLabel(int pinIndex, Point pos);
  void DrawOutputPinLabel(int pinIndex, Point pos);
  void DrawJunctionDots();

  // Static helpers
  /// The caption of a type: the type table's; none for a branch point; "New" outside it.
  static std::string CaptionOf(int type);
  /// Every junction dot of the wires (diagram points), where an output feeds
  /// more than one wire: the dot of each pair of its wires, in wire order.
  static std::vector<Point> JunctionPoints(const CPinList& pins, const CWireList& wires);

private:
  // Methods
  bool Exposed(const Rect& page) const noexcept;
  void PaintBackground();
  void PaintMargins();
  void PaintBlocks();
  void PaintNotes();
  void PaintWires();
  void DrawCaptionBox(Point pagePos, const std::string& text);
  Font CaptionFont() const;
  /// The caption box at a client point.
  void DrawCaptionAt(Point at, const std::string& text);
  FbdRouteTip RouteTip(const FbdDiagramState& state, bool tipShown);

  // Data
  DrawContext& mDc;
  CFBDProgram& mProgram;
  FbdViewGeometry mGeo;
  FbdPaintInput mInput;
  Rect mExposed;
  JunctionLists mJunctions;
};

}  // namespace qm

#endif
