/*
 * Checks where the simulator panel puts its parts, by laying out a picture for a given model code,
 * mode and window size and comparing the resulting rectangles and points. Each test fills a
 * PanelLayoutInput, passes it to LayoutSimulatorPanel and inspects the returned PanelGeometry; the
 * tests share no state. Some fix exact pixel positions, while others sweep screens and models for
 * rules: parts stay inside the extent, and a point within a key region hits that key.
 */
#include <core/panel/PanelGeometry.h>

#include <gtest/gtest.h>

#include <string>

namespace qm::tests {

namespace {

PanelLayoutInput Input(int code, bool simulation) {
  PanelLayoutInput in;
  in.modelCode = code;
  in.simulation = simulation;
  in.panelWidth = 1020;
  in.panelHeight = 612;
  in.screenWidth = 1024;
  return in;
}

// Averages the corners, which gives a point inside a convex polygon. The polygon needs at least
// one corner, as their count is the divisor.
Point Centroid(const std::vector<Point>& polygon) {
  Point sum;
  for (Point p : polygon) {
    sum.x += p.x;
    sum.y += p.y;
  }
  const int n = static_cast<int>(polygon.size());
  return {sum.x / n, sum.y / n};
}

}  // namespace

TEST(PanelGeometryTest, WideSimulationPictureOrigin) {
  const PanelGeometry g = LayoutSimulatorPanel(Input(0x34, true));
  // The height is centred: (612 - 400) / 2 = 106. Across, the centred value would be (1020 - 590)
  // / 2 = 215, and the picture stands 70 to the right of that.
  EXPECT_EQ(g.origin, (Point{285, 106}));
  EXPECT_EQ(g.picture, (Size{590, 400}));
  // The LCD cells: 7 x 16, neighbours overlapping by two pixels.
  ASSERT_EQ(g.lcdCellRects.size(), 112U);
  EXPECT_EQ(g.lcdCellRects[0], (Rect{285 + 18, 106 + 156, 285 + 28, 106 + 177}));
  // Index 17 is row 1, column 1. Cells are 10 wide but step by 8, hence the overlap; rows step by
  // the full height of 21.
  EXPECT_EQ(g.lcdCellRects[17].left, g.lcdCellRects[0].left + 8);
  EXPECT_EQ(g.lcdCellRects[17].top, g.lcdCellRects[0].top + 21);
}

TEST(PanelGeometryTest, SmallScreenMovesTheSimulationPictureUp) {
  PanelLayoutInput in = Input(0x04, true);
  in.panelWidth = 795;
  in.panelHeight = 445;
  in.screenWidth = 800;
  const PanelGeometry g = LayoutSimulatorPanel(in);
  // In integers this is 198 across and 34 - 32 = 2 down, so the raised picture still starts below
  // the top edge.
  EXPECT_EQ(g.origin, (Point{(795 - 398) / 2, (445 - 377) / 2 - 32}));
}

TEST(PanelGeometryTest, EverythingDrawnLiesInsideTheExtentOnAnyScreen) {
  // 640 x 512 and 512 x 384 are 1280 x 1024 and 1024 x 768 at scale 2.
  const auto inside = [](const Rect& r, Size extent) {
    // Right and bottom may equal the extent, since they are left plus width and top plus height.
    return r.left >= 0 && r.top >= 0 && r.right <= extent.width && r.bottom <= extent.height;
  };
  for (const Size screen : {Size{1920, 1080}, Size{1024, 768}, Size{800, 600}, Size{640, 512}, Size{512, 384}}) {
    const Size canvas = PanelCanvasSize(screen.width, screen.height);
    for (const int code : {0x04, 0x06, 0x0C, 0x14, 0x16, 0x34, 0x4C}) {
      for (const bool simulation : {false, true}) {
        PanelLayoutInput in = Input(code, simulation);
        in.panelWidth = canvas.width;
        in.panelHeight = canvas.height;
        in.screenWidth = screen.width;
        const PanelGeometry g = LayoutSimulatorPanel(in);
        const std::string where = std::to_string(screen.width) + " " + std::to_string(code) + " " +
                                  std::to_string(simulation);
        // The extent may outgrow the canvas, to hold a picture larger than it, but must not fall
        // below it.
        EXPECT_GE(g.extent.width, canvas.width) << where;
        EXPECT_GE(g.extent.height, canvas.height) << where;
        EXPECT_TRUE(inside(Rect::fromSize(g.origin.x, g.origin.y, g.picture.width, g.picture.height), g.extent)) << where;
        // The keypad beside a pad model's picture.
        if (g.pad) {
          // The keypad box begins 136 to the left of the picture, so a pad model needs an origin x
          // of at least 136.
          EXPECT_TRUE(inside(Rect::fromSize(g.origin.x - 136, g.origin.y + 86, 258, 164), g.extent)) << where;
        }
        for (const auto& key : g.keyRegions) {
          for (const Point p : key) EXPECT_TRUE(inside({p.x, p.y, p.x, p.y}, g.extent)) << where;
        }
        for (const auto* rects : {&g.lcdCellRects, &g.switchRects, &g.lampRects, &g.expSwitchRects, &g.expLampRects}) {
          for (const Rect& r : *rects) EXPECT_TRUE(inside(r, g.extent)) << where;
        }
      }
    }
  }
}

TEST(PanelGeometryTest, PointInsideEachKeyHitsThatKeyInAllLayouts) {
  for (int code : {0x04, 0x06}) {  // without and with the pad
    for (bool simulation : {false, true}) {
      const PanelGeometry g = LayoutSimulatorPanel(Input(code, simulation));
      for (int key = 0; key < PanelGeometry::kKeySlots; ++key) {
        // Regions are stored by slot while HitKey answers with the key number, so this table is
        // needed to find the region that belongs to a key.
        const int slot = PanelGeometry::kSlotOfKey[static_cast<std::size_t>(key)];
        const Point inside = Centroid(g.keyRegions[static_cast<std::size_t>(slot)]);
        EXPECT_EQ(g.HitKey(inside), key) << code << " " << simulation << " " << key;
      }
      // The picture's top-left corner lies in no key, which must give -1 and not some nearby key.
      EXPECT_EQ(g.HitKey(g.origin), -1);
    }
  }
}

TEST(PanelGeometryTest, LayingOutAgainLeavesEightRegions) {
  PanelGeometry g = LayoutSimulatorPanel(Input(0x34, false));
  // The second layout has to replace the first: 16 regions or 224 cells would mean that the lists
  // were appended to.
  g = LayoutSimulatorPanel(Input(0x34, true));
  for (const auto& region : g.keyRegions) EXPECT_FALSE(region.empty());
  EXPECT_EQ(g.keyRegions.size(), 8U);
  EXPECT_EQ(g.lcdCellRects.size(), 112U);
}

TEST(PanelGeometryTest, PlainPicturesHaveNoSwitchesLampsOrAnalogBoxes) {
  const PanelGeometry g = LayoutSimulatorPanel(Input(0x34, false));
  EXPECT_TRUE(g.switchRects.empty());
  EXPECT_TRUE(g.lampRects.empty());
  EXPECT_TRUE(g.expSwitchRects.empty());
  EXPECT_TRUE(g.expLampRects.empty());
  for (const auto& box : g.analogDigitRects) {
    for (const Rect& r : box) EXPECT_EQ(r, Rect{});
  }
}

TEST(PanelGeometryTest, SwitchLampAndAnalogCountsByModelBits) {
  // Two pairs of rows differ in bit 0x08 alone. From 0x10 to 0x18 the switches go from 8 to 12 and
  // the 4 boxes disappear; from 0x00 to 0x08 the 6 switches stay, the 2 boxes disappear and the
  // first switch moves from 88 to 124.
  struct Case {
    int code;
    std::size_t switches;
    std::size_t lamps;
    int boxes;
    int firstSwitchLeft;
  };
  // clang-format off
  const Case cases[] = {
      {0x10, 8,  8, 4, 107},
      {0x18, 12, 8, 0, 107},
      {0x00, 6,  4, 2, 88},
      {0x08, 6,  4, 0, 124},
      {0x48, 8,  4, 0, 88},
  };
  // clang-format on
  for (const Case& c : cases) {
    const PanelGeometry g = LayoutSimulatorPanel(Input(c.code, true));
    EXPECT_EQ(g.switchRects.size(), c.switches) << c.code;
    EXPECT_EQ(g.lampRects.size(), c.lamps) << c.code;
    EXPECT_EQ(g.analogBoxes, c.boxes) << c.code;
    // Measured from the origin, so the table does not depend on where the picture stands in the
    // window.
    EXPECT_EQ(g.switchRects[0].left - g.origin.x, c.firstSwitchLeft) << c.code;
    EXPECT_EQ(g.expSwitchRects.size(), 12U);
    EXPECT_EQ(g.expLampRects.size(), 12U);
  }
  const PanelGeometry wide = LayoutSimulatorPanel(Input(0x10, true));
  // Code 0x10 is used because its four boxes make index 3 a real box.
  EXPECT_EQ(wide.analogDigitRects[3][1], Rect::fromSize(wide.origin.x + 506, wide.origin.y + 330, 10, 10));
  EXPECT_EQ(wide.analogButtonRects[2][2], Rect::fromSize(wide.origin.x + 534, wide.origin.y + 272, 22, 14));
}

}  // namespace qm::tests
