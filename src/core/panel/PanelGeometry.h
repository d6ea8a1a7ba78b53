#ifndef QM_CORE_PANEL_PANELGEOMETRY_H
#define QM_CORE_PANEL_PANELGEOMETRY_H

#include <core/platform/DrawContext.h>

#include <array>
#include <vector>

namespace qm {

/// What the panel's places depend on.
struct PanelLayoutInput {
  int modelCode = 0x34;     ///< the program's model code (bits 0x02 pad, 0x08, 0x10 wide, 0x40)
  bool simulation = false;  ///< simulator or monitor on: the pictures with switches and lamps
  int panelWidth = 0;       ///< the view's panel drawing area
  int panelHeight = 0;
  int screenWidth = 0;      ///< horizontal resolution of the view's screen
  int lcdShiftX = 0;        ///< the FBD view's LCD sits one pixel left of the ladder's (-1)
};

/**
 * @brief Every place on the simulated panel, in the view's pixels: the relay
 *        picture, the LCD cells, the eight keys, switches, lamps, analog boxes
 *        and expansion modules.
 *
 * Key regions are held by slot: 0 DEL, 1 SEL, 2 ESC, 3 OK, 4 Left, 5 Right,
 * 6 Down, 7 Up; the pressed-key places by key number: 0 DEL, 1 SEL, 2 ESC, 3 OK,
 * 4 Up, 5 Down, 6 Left, 7 Right.
 */
struct PanelGeometry {
  static constexpr int kKeySlots = 8;
  static constexpr int kLcdRows = 7;

  Point origin;         ///< top-left corner of the relay picture
  Size picture;         ///< its drawn size
  /// The panel's own scroll extent: the drawing area, grown to hold all that is
  /// drawn (the expansion modules may reach below a small screen's area).
  Size extent;
  Point lcdOrigin;
  Point expansionOrigin;  ///< top-left corner of the expansion modules
  bool wide = false;
  bool pad = false;
  bool simulation = false;
  std::vector<Rect> lcdCellRects;  ///< 7 rows x 16 columns, row-major
  std::array<std::vector<Point>, kKeySlots> keyRegions;
  std::array<Point, kKeySlots> keyCentres{};
  std::array<Point, kKeySlots> keyPressedPos{};
  std::vector<Rect> switchRects;
  std::vector<Rect> lampRects;
  std::vector<Rect> expSwitchRects;
  std::vector<Rect> expLampRects;
  std::array<std::array<Rect, 4>, 4> analogDigitRects{};
  std::array<std::array<Rect, 3>, 4> analogButtonRects{};
  int analogBoxes = 0;

  /// The key slot of each key number (DEL, SEL, ESC, OK, Up, Down, Left, Right).
  static constexpr std::array<int, kKeySlots> kSlotOfKey = {0, 1, 2, 3, 7, 6, 4, 5};

  /// The key number whose polygon holds the point, tested in key-number order; -1 for none.
  int HitKey(Point point) const noexcept;
  /// Where the detachable keypad-and-LCD pad is drawn beside the relay.
  Rect PadRect() const noexcept;
  /// The relay as the panel shows it, the program the user works on there:
  /// its picture (terminals, lamps, keys, LCD, analog boxes) and its pad.
  std::vector<Rect> RelayAreas() const;
};

/// The first rectangle holding the point; the expansion list counts only
/// the rectangles of the chosen expansion modules (ioCount 1..3, four each).
int FindPanelHitIndex(const std::vector<Rect>& rects, Point point, bool expansion, int ioCount) noexcept;

/// True when the point is inside the polygon by the winding rule.
bool PolygonContains(const std::vector<Point>& polygon, Point point) noexcept;

/// The panel's drawing area by the screen's size: 1020 x 612 on a 1024-wide
/// screen, 795 x 445 on an 800-wide one, else 200 x 100 less than the screen,
/// but never less than the 800-wide screen's area: on a smaller screen (or one
/// scaled down to it) the relay would start left of and above the view.
Size PanelCanvasSize(int screenWidth, int screenHeight) noexcept;

/// Lays the panel out; every list is built anew.
PanelGeometry LayoutSimulatorPanel(const PanelLayoutInput& input);

}  // namespace qm

#endif
