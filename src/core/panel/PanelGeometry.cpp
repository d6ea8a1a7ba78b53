/*
 * Computes where everything on the simulated panel lies and finds what a point hits.
 * LayoutSimulatorPanel takes the picture size from the model code and simulation flag, centres it
 * to get the origin, and derives the other places from there. Switches, lamps, analog boxes and
 * expansion modules are laid out only in simulation. The order matters: the expansions hang below
 * the picture, and the extent needs their origin. The hit tests then work on the finished
 * rectangles and polygons without changing them.
 */
#include "PanelGeometry.h"

#include <algorithm>

namespace qm {

namespace {

constexpr int kPadBit = 0x02;
// When set, the panel has no analog boxes and a different row of switches.
constexpr int kBit08 = 0x08;
constexpr int kWideBit = 0x10;
// Matters only together with 0x08 on a picture that is not wide, where it gives eight switches
// instead of six.
constexpr int kBit40 = 0x40;

/// The four key layouts: A no pad, plain; B no pad, simulation; C pad, plain;
/// D pad, simulation. Points relative to the picture's origin.
struct KeyShape {
  // Corners in either direction round the shape, without repeating the first: PolygonContains
  // joins the last corner to it.
  std::vector<Point> polygon;
  Point centre;
};
using KeyLayout = std::array<KeyShape, PanelGeometry::kKeySlots>;

// clang-format off
const std::array<KeyLayout, 4> kKeyLayouts = {{
    {{  // A
        {{{155, 134}, {183, 134}, {155, 162}}, {170, 143}},
        {{{215, 134}, {243, 134}, {243, 162}}, {230, 149}},
        {{{155, 198}, {155, 225}, {185, 225}}, {170, 213}},
        {{{215, 225}, {245, 225}, {245, 196}}, {230, 211}},
        {{{176, 161}, {158, 180}, {176, 200}, {188, 180}}, {176, 180}},
        {{{224, 162}, {211, 180}, {224, 199}, {241, 189}}, {224, 180}},
        {{{200, 192}, {181, 204}, {200, 222}, {219, 204}}, {200, 204}},
        {{{200, 139}, {181, 158}, {200, 169}, {218, 158}}, {196, 158}},
    }},
    {{  // B
        {{{155, 143}, {155, 170}, {186, 143}}, {170, 150}},
        {{{214, 143}, {245, 143}, {245, 170}}, {230, 152}},
        {{{155, 206}, {155, 234}, {186, 234}}, {170, 221}},
        {{{215, 234}, {245, 206}, {245, 234}}, {230, 221}},
        {{{178, 174}, {155, 188}, {178, 203}, {186, 188}}, {178, 188}},
        {{{225, 174}, {217, 188}, {225, 203}, {248, 188}}, {225, 188}},
        {{{202, 203}, {188, 210}, {202, 235}, {215, 210}}, {202, 210}},
        {{{201, 140}, {188, 166}, {201, 174}, {215, 166}}, {201, 166}},
    }},
    {{  // C
        {{{17, 115}, {47, 115}, {17, 143}}, {32, 126}},
        {{{77, 115}, {107, 115}, {107, 142}}, {92, 126}},
        {{{18, 180}, {18, 208}, {48, 208}}, {33, 195}},
        {{{77, 208}, {106, 180}, {106, 208}}, {92, 195}},
        {{{37, 142}, {20, 162}, {38, 180}, {50, 161}}, {38, 162}},
        {{{86, 142}, {73, 162}, {86, 180}, {103, 162}}, {86, 162}},
        {{{62, 173}, {43, 185}, {62, 203}, {82, 186}}, {62, 186}},
        {{{62, 120}, {43, 138}, {62, 151}, {80, 138}}, {62, 138}},
    }},
    {{  // D
        {{{18, 124}, {18, 152}, {47, 124}}, {33, 134}},
        {{{76, 124}, {106, 124}, {106, 151}}, {91, 134}},
        {{{18, 189}, {18, 217}, {47, 217}}, {30, 203}},
        {{{106, 188}, {77, 217}, {106, 217}}, {92, 203}},
        {{{38, 151}, {20, 171}, {38, 190}, {51, 171}}, {38, 171}},
        {{{86, 151}, {74, 170}, {86, 189}, {103, 170}}, {86, 170}},
        {{{61, 182}, {43, 195}, {62, 211}, {80, 195}}, {62, 195}},
        {{{62, 129}, {43, 146}, {62, 159}, {79, 146}}, {62, 146}},
    }},
}};

/// Pressed-key places by key number, per layout.
const std::array<std::array<Point, 8>, 4> kPressedPos = {{
    {{{154, 132}, {214, 132}, {154, 197}, {214, 197}, {179, 137}, {179, 189}, {157, 159}, {209, 159}}},
    {{{154, 141}, {214, 141}, {154, 206}, {214, 206}, {179, 146}, {179, 198}, {157, 168}, {209, 168}}},
    {{{18, 114},  {78, 114},  {18, 179},  {78, 179},  {43, 119},  {43, 171},  {21, 141},  {73, 141}}},
    {{{18, 123},  {78, 123},  {18, 188},  {78, 188},  {43, 128},  {43, 180},  {21, 150},  {73, 150}}},
}};
// clang-format on

Point Offset(Point p, Point by) noexcept { return {p.x + by.x, p.y + by.y}; }

Rect OffsetRect(int l, int t, int r, int b, Point by) noexcept { return {l + by.x, t + by.y, r + by.x, b + by.y}; }

/// Runs of switches: count rectangles of width 13 from left with step 18.
void AddSwitches(std::vector<Rect>& out, int count, int left, int bottom, Point o) {
  // From left 88 the third switch spans 124 to 137, leaving 5 pixels before the next at 142.
  for (int i = 0; i < count; ++i) out.push_back(OffsetRect(left + 18 * i, 12, left + 13 + 18 * i, bottom, o));
}

void LayoutIo(PanelGeometry& g, int code) {
  const Point o = g.origin;
  const bool bit08 = (code & kBit08) != 0;
  if (g.wide) {
    // Groups of four start 90 pixels apart, which is five steps of 18, so one switch place stays
    // empty between them. With 0x08 a third group makes twelve switches.
    AddSwitches(g.switchRects, 4, 107, 40, o);
    AddSwitches(g.switchRects, 4, 197, 40, o);
    if (bit08) AddSwitches(g.switchRects, 4, 287, 40, o);
    for (int i = 0; i < 8; ++i) g.lampRects.push_back(OffsetRect(32 + 54 * i, 352, 51 + 54 * i, 371, o));
  } else {
    // The six switches from 124 take the last six of the eight places that start at 88 (88 + 2 *
    // 18 = 124); both rows end at 227. Their indices still start at 0.
    if (!bit08) AddSwitches(g.switchRects, 6, 88, 41, o);
    else if ((code & kBit40) == 0) AddSwitches(g.switchRects, 6, 124, 41, o);
    else AddSwitches(g.switchRects, 8, 88, 41, o);
    for (int i = 0; i < 4; ++i) g.lampRects.push_back(OffsetRect(49 + 54 * i, 352, 68 + 54 * i, 371, o));
  }
  // analogBoxes stays 0 here and the analog rectangles keep their defaults, so readers must go by
  // the count.
  if (bit08) return;
  g.analogBoxes = g.wide ? 4 : 2;
  const int x = o.x + (g.wide ? 496 : 310);
  const int xb = o.x + (g.wide ? 480 : 296);
  // The zeros only fill the array: a picture that is not wide has two boxes, and the loop below
  // stops before them.
  const std::array<int, 4> digitTops = g.wide ? std::array<int, 4>{66, 154, 242, 330} : std::array<int, 4>{72, 182, 0, 0};
  const std::array<int, 4> buttonTops = g.wide ? std::array<int, 4>{96, 184, 272, 360} : std::array<int, 4>{108, 220, 0, 0};
  for (int b = 0; b < g.analogBoxes; ++b) {
    const std::size_t bi = static_cast<std::size_t>(b);
    for (int d = 0; d < 4; ++d) {
      // Four digits side by side without a gap: on a wide picture digit 2 of box 1 starts at 496 +
      // 20 = 516, 154 from the origin.
      g.analogDigitRects[bi][static_cast<std::size_t>(d)] = Rect::fromSize(x + 10 * d, o.y + digitTops[bi], 10, 10);
    }
    for (int k = 0; k < 3; ++k) {
      g.analogButtonRects[bi][static_cast<std::size_t>(k)] = Rect::fromSize(xb + 27 * k, o.y + buttonTops[bi], 22, 14);
    }
  }
}

void LayoutExpansions(PanelGeometry& g, const PanelLayoutInput& in) {
  int ex = (in.panelWidth - 583) / 2;
  // Needs the final origin and picture size, so the caller must set both before this runs.
  int ey = g.origin.y + g.picture.height + 10;
  if (g.wide) {
    ex -= 80;
    if (in.screenWidth == 800) ey -= 33;
  }
  g.expansionOrigin = {ex, ey};
  constexpr std::array<int, 3> kXLeft = {0, 88, 176};
  constexpr std::array<int, 3> kYLeft = {283, 397, 511};
  // Both arrays hold x offsets from ex, the first for switches and the second for lamps. Each
  // module adds four of each in turn, so index 5 is the second switch of the second module;
  // FindPanelHitIndex relies on this order.
  for (std::size_t m = 0; m < 3; ++m) {
    for (int i = 0; i < 4; ++i) {
      const int xl = ex + kXLeft[m] + 18 * i;
      g.expSwitchRects.push_back({xl, ey + 8, xl + (m == 0 ? 16 : 13), ey + 35});
      const int yl = ex + kYLeft[m] + 23 * i;
      g.expLampRects.push_back({yl, ey + 17, yl + 16, ey + 47});
    }
  }
}

/// The drawing area, grown to the right and bottom edges of the picture and
/// of the expansion modules (three of them at most) with a small margin.
Size PanelExtent(const PanelGeometry& g, const PanelLayoutInput& in) noexcept {
  constexpr int kMargin = 5;
  constexpr int kExpansionsWidth = 282 + 2 * 114 + 91;
  constexpr int kExpansionsHeight = 55;
  int right = g.origin.x + g.picture.width;
  int bottom = g.origin.y + g.picture.height;
  // Only a simulation sets expansionOrigin. On a 795 x 445 area with the 398 x 377 picture and an
  // 800-wide screen the origin is at y 2 and the modules at 389; they end at 444, and the margin
  // makes the extent 795 x 449.
  if (in.simulation) {
    right = std::max(right, g.expansionOrigin.x + kExpansionsWidth);
    bottom = std::max(bottom, g.expansionOrigin.y + kExpansionsHeight);
  }
  return {std::max(in.panelWidth, right + kMargin), std::max(in.panelHeight, bottom + kMargin)};
}

}  // namespace

// Counts the edges that cross the point's height on one side of it, adding 1 for one vertical
// direction and subtracting 1 for the other. The test includes an edge's lower y and excludes its
// higher one, so a corner shared by two edges is not counted twice. Any nonzero sum is inside,
// whichever way the corners run. For the triangle (155,134), (183,134), (155,162) and the point
// (160,140) only the second edge counts, with cross 476, giving 1. An empty polygon holds nothing.
bool PolygonContains(const std::vector<Point>& polygon, Point p) noexcept {
  int winding = 0;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = polygon[i];
    const Point b = polygon[(i + 1) % n];
    const long long cross = static_cast<long long>(b.x - a.x) * (p.y - a.y) - static_cast<long long>(p.x - a.x) * (b.y - a.y);
    if (a.y <= p.y) {
      if (b.y > p.y && cross > 0) ++winding;
    } else if (b.y <= p.y && cross < 0) {
      --winding;
    }
  }
  return winding != 0;
}

int FindPanelHitIndex(const std::vector<Rect>& rects, Point point, bool expansion, int ioCount) noexcept {
  int n = static_cast<int>(rects.size());
  // ioCount 2 searches the first 8 rectangles; a count outside 1 to 3 searches none and gives -1.
  if (expansion && n > 0) n = ioCount >= 1 && ioCount <= 3 ? std::min(n, 4 * ioCount) : 0;
  for (int i = 0; i < n; ++i) {
    // Where rectangles overlap the lower index wins, as between neighbouring LCD cells, which
    // share 2 pixels.
    if (rects[static_cast<std::size_t>(i)].contains(point)) return i;
  }
  return -1;
}

int PanelGeometry::HitKey(Point point) const noexcept {
  for (int key = 0; key < kKeySlots; ++key) {
    // Regions are stored by slot but the result is a key number: key 4 (Up) tests slot 7. Use the
    // result directly on keyPressedPos, but go through kSlotOfKey for keyRegions and keyCentres.
    const int slot = kSlotOfKey[static_cast<std::size_t>(key)];
    if (PolygonContains(keyRegions[static_cast<std::size_t>(slot)], point)) return key;
  }
  return -1;
}

Size PanelCanvasSize(int screenWidth, int screenHeight) noexcept {
  constexpr Size kSmallest{795, 445};
  if (screenWidth == 1024) return {1020, 612};
  if (screenWidth == 800) return kSmallest;
  // Each side has its own lower limit: a 1280 x 500 screen gives 1080 x 445.
  return {std::max(screenWidth - 200, kSmallest.width), std::max(screenHeight - 100, kSmallest.height)};
}

Rect PanelGeometry::PadRect() const noexcept {
  // The pad reaches from 136 pixels left of the picture to 122 inside it, so the two rectangles of
  // RelayAreas overlap. In simulation it sits 9 pixels lower, as do its keys.
  return Rect::fromSize(origin.x - 136, origin.y + (simulation ? 95 : 86), 258, 155);
}

std::vector<Rect> PanelGeometry::RelayAreas() const {
  std::vector<Rect> areas{Rect::fromSize(origin.x, origin.y, picture.width, picture.height)};
  if (pad) areas.push_back(PadRect());
  return areas;
}

PanelGeometry LayoutSimulatorPanel(const PanelLayoutInput& in) {
  PanelGeometry g;
  const int code = in.modelCode;
  g.wide = (code & kWideBit) != 0;
  g.pad = (code & kPadBit) != 0;
  g.simulation = in.simulation;
  g.picture = in.simulation ? (g.wide ? Size{590, 400} : Size{398, 377}) : (g.wide ? Size{449, 377} : Size{263, 377});
  int x0 = (in.panelWidth - g.picture.width) / 2;
  int y0 = (in.panelHeight - g.picture.height) / 2;
  if (in.simulation) {
    // These shifts come before the origin is stored, so the LCD, keys, switches and lamps all move
    // with the picture.
    if (in.screenWidth == 800) y0 -= g.wide ? 15 : 32;
    if (g.wide) x0 += 70;
  }
  g.origin = {x0, y0};
  // With a pad the LCD starts 118 pixels left of the picture's edge, otherwise 18 inside it.
  // lcdShiftX moves the LCD cells alone, not the keys or the picture.
  g.lcdOrigin = g.pad ? Point{x0 - 118 + in.lcdShiftX, y0 + (in.simulation ? 139 : 129)}
                      : Point{x0 + 18 + in.lcdShiftX, y0 + (in.simulation ? 156 : 147)};
  for (int r = 0; r < PanelGeometry::kLcdRows; ++r) {
    for (int c = 0; c < 16; ++c) {
      const int l = g.lcdOrigin.x + 8 * c;
      const int t = g.lcdOrigin.y + 21 * r;
      // Cells are 10 wide at a step of 8. Row-major order makes the index 16 * r + c: cell 35 is
      // row 2, column 3, at 24 right of and 42 below lcdOrigin.
      g.lcdCellRects.push_back({l, t, l + 10, t + 21});
    }
  }
  if (in.simulation) {
    LayoutIo(g, code);
    LayoutExpansions(g, in);
  }
  g.extent = PanelExtent(g, in);
  // Gives 0 to 3 for layouts A to D: a pad in simulation is 2 + 1 = 3, layout D.
  const std::size_t layout = (g.pad ? 2U : 0U) + (in.simulation ? 1U : 0U);
  for (std::size_t slot = 0; slot < PanelGeometry::kKeySlots; ++slot) {
    const KeyShape& shape = kKeyLayouts[layout][slot];
    for (Point p : shape.polygon) g.keyRegions[slot].push_back(Offset(p, g.origin));
    g.keyCentres[slot] = Offset(shape.centre, g.origin);
    // Here the counter stands for a key number, not a slot: entry 4 is the pressed place of Up,
    // while region 4 is Left. One loop serves both because each has eight entries.
    g.keyPressedPos[slot] = Offset(kPressedPos[layout][slot], g.origin);
  }
  return g;
}

}  // namespace qm
