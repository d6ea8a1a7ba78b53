#include <core/panel/PanelGeometry.h>

#include <gtest/gtest.h>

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
  EXPECT_EQ(g.origin, (Point{285, 106}));
  EXPECT_EQ(g.picture, (Size{590, 400}));
  // The LCD cells: 7 x 16, neighbours overlapping by two pixels.
  ASSERT_EQ(g.lcdCellRects.size(), 112U);
  EXPECT_EQ(g.lcdCellRects[0], (Rect{285 + 18, 106 + 156, 285 + 28, 106 + 177}));
  EXPECT_EQ(g.lcdCellRects[17].left, g.lcdCellRects[0].left + 8);
  EXPECT_EQ(g.lcdCellRects[17].top, g.lcdCellRects[0].top + 21);
}

TEST(PanelGeometryTest, SmallScreenMovesTheSimulationPictureUp) {
  PanelLayoutInput in = Input(0x04, true);
  in.panelWidth = 795;
  in.panelHeight = 445;
  in.screenWidth = 800;
  const PanelGeometry g = LayoutSimulatorPanel(in);
  EXPECT_EQ(g.origin, (Point{(795 - 398) / 2, (445 - 377) / 2 - 32}));
}

TEST(PanelGeometryTest, PointInsideEachKeyHitsItsSlotInAllLayouts) {
  for (int code : {0x04, 0x06}) {  // without and with the pad
    for (bool simulation : {false, true}) {
      const PanelGeometry g = LayoutSimulatorPanel(Input(code, simulation));
      for (int slot = 0; slot < PanelGeometry::kKeySlots; ++slot) {
        const Point inside = Centroid(g.keyRegions[static_cast<std::size_t>(slot)]);
        EXPECT_EQ(g.HitKeySlot(inside), slot) << code << " " << simulation << " " << slot;
      }
      EXPECT_EQ(g.HitKeySlot(g.origin), -1);
    }
  }
}

TEST(PanelGeometryTest, LayingOutAgainLeavesEightRegions) {
  PanelGeometry g = LayoutSimulatorPanel(Input(0x34, false));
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
    EXPECT_EQ(g.switchRects[0].left - g.origin.x, c.firstSwitchLeft) << c.code;
    EXPECT_EQ(g.expSwitchRects.size(), 12U);
    EXPECT_EQ(g.expLampRects.size(), 12U);
  }
  const PanelGeometry wide = LayoutSimulatorPanel(Input(0x10, true));
  EXPECT_EQ(wide.analogDigitRects[3][1], Rect::fromSize(wide.origin.x + 506, wide.origin.y + 330, 10, 10));
  EXPECT_EQ(wide.analogButtonRects[2][2], Rect::fromSize(wide.origin.x + 534, wide.origin.y + 272, 22, 14));
}

}  // namespace qm::tests
