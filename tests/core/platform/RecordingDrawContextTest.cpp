/*
 * Pins down the drawing double that other tests can inspect: each draw call becomes an entry
 * carrying a snapshot of pen, brush, font, text colour and clip at that moment. Setters add no
 * entry, so their order relative to the draw calls matters. Save and restore nest and bring back
 * pen and clip together. Text is measured by a fixed rule, which makes layout results independent
 * of installed fonts.
 */
#include <support/RecordingDrawContext.h>

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using RecordingDrawContextKind = RecordingDrawContext::Kind;

TEST(RecordingDrawContextTest, testRecordsCallsWithTheirState) {
  RecordingDrawContext dc;
  const Pen red{0xFF0000, 2, PenStyle::Dash};
  const Font song{"SimSun", 16, true, 1};
  dc.setPen(red);
  dc.setBrush(Brush::null());
  dc.drawLine({1, 2}, {30, 2});
  dc.drawRect(Rect::fromSize(10, 20, 30, 40));
  dc.setFont(song);
  dc.setTextColor(0x0000FA);
  dc.drawText({5, 6}, "X0");
  dc.drawText(Rect{0, 0, 100, 20}, "中文", {HAlign::Center, VAlign::Bottom, true});
  const std::array<Point, 3> triangle{{{0, 0}, {10, 0}, {5, 8}}};
  dc.drawPolygon(triangle);
  dc.drawPicture(506, Point{7, 8});
  dc.drawPicture(514, Rect{0, 0, 16, 16});
  dc.fillRect(Rect{1, 1, 3, 3}, 0x00FF00);

  const auto& e = dc.entries();
  // Eight draw calls were made. The five setter calls show up only in the state of later entries.
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[0].kind, RecordingDrawContextKind::Line);
  EXPECT_EQ(e[0].points, (std::vector<Point>{{1, 2}, {30, 2}}));
  EXPECT_EQ(e[0].state.pen, red);
  EXPECT_EQ(e[0].state.brush, Brush::null());
  // fromSize takes width and height while Rect holds edges: 10 + 30 = 40 and 20 + 40 = 60.
  EXPECT_EQ(e[1].rect, (Rect{10, 20, 40, 60}));
  EXPECT_EQ(e[1].state.font, Font{});  // the font came later
  EXPECT_EQ(e[2].points, (std::vector<Point>{{5, 6}}));
  EXPECT_EQ(e[2].state.font, song);
  EXPECT_EQ(e[2].state.textColor, 0x0000FAu);
  EXPECT_EQ(e[3].kind, RecordingDrawContextKind::TextInRect);
  EXPECT_EQ(e[3].format, (TextFormat{HAlign::Center, VAlign::Bottom, true}));
  EXPECT_EQ(e[4].points.size(), 3u);
  EXPECT_EQ(e[4].points[2], (Point{5, 8}));
  EXPECT_EQ(e[5].pictureId, 506);
  EXPECT_EQ(e[6].kind, RecordingDrawContextKind::ScaledPicture);
  EXPECT_EQ(e[6].rect.width(), 16);
  EXPECT_EQ(e[7].color, 0x00FF00u);

  // Query helpers
  EXPECT_EQ(dc.texts(), (std::vector<std::string>{"X0", "中文"}));
  ASSERT_NE(dc.findText("中文"), nullptr);
  EXPECT_EQ(dc.findText("中文")->rect, (Rect{0, 0, 100, 20}));
  // The search compares whole texts, so a prefix of "X0" finds nothing.
  EXPECT_EQ(dc.findText("X"), nullptr);
  EXPECT_EQ(dc.count(RecordingDrawContextKind::Polygon), 1u);
  EXPECT_EQ(dc.count(RecordingDrawContextKind::Ellipse), 0u);
  // The picture drawn into a rectangle has its own kind and is not counted here.
  ASSERT_EQ(dc.ofKind(RecordingDrawContextKind::Picture).size(), 1u);
  EXPECT_EQ(dc.ofKind(RecordingDrawContextKind::Picture)[0]->points[0], (Point{7, 8}));
  dc.clear();
  EXPECT_TRUE(dc.entries().empty());
}

TEST(RecordingDrawContextTest, testRestoreReturnsPenAndClip) {
  RecordingDrawContext dc;
  const Pen blue{0x0000FF, 1, PenStyle::Solid};
  dc.setPen(blue);
  dc.save();
  dc.setPen(Pen{0xFF0000, 3, PenStyle::Dot});
  dc.clipTo(Rect{0, 0, 100, 50});
  dc.clipTo(Rect{20, 10, 200, 200});  // narrows to the common part
  dc.drawEllipse(Rect{0, 0, 10, 10});
  dc.save();
  dc.clipTo(Rect{500, 500, 600, 600});  // nothing in common
  dc.drawLine({0, 0}, {1, 1});
  dc.restore();
  dc.drawLine({0, 0}, {1, 1});
  dc.restore();
  dc.drawLine({0, 0}, {1, 1});
  dc.restore();  // unmatched: ignored
  dc.drawLine({0, 0}, {1, 1});

  const auto& e = dc.entries();
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].state.clip, (Rect{20, 10, 100, 50}));
  EXPECT_EQ(e[0].state.pen.width, 3);
  // A clip with no area is still a clip: the call is recorded with an empty rectangle. An absent
  // clip, as in e[3], means drawing is not limited.
  ASSERT_TRUE(e[1].state.clip);
  EXPECT_TRUE(e[1].state.clip->isEmpty());
  EXPECT_EQ(e[2].state.clip, (Rect{20, 10, 100, 50}));
  EXPECT_EQ(e[3].state.pen, blue);
  EXPECT_FALSE(e[3].state.clip);
  // The surplus restore changed nothing, so both lines carry the same state.
  EXPECT_EQ(e[4].state, e[3].state);
}

TEST(RecordingDrawContextTest, testMeasuresWithFixedMetric) {
  struct Case {
    const char* text;
    int pixelSize, extraSpacing, wrapWidth;
    Size expected;
  };
  // clang-format off
  const Case cases[] = {
    {"AB",          16, 0,  0, {16, 16}},
    {"中文",        16, 0,  0, {32, 16}},  // wide characters, UTF-8
    {"A\nBCD\n",    12, 0,  0, {18, 36}},  // widest line; a final newline opens a line
    {"AB",          16, 1,  0, {18, 16}},  // extra spacing after each character
    {"",            16, 0,  0, {0, 16}},
    {"aa bb cc",    16, 0, 40, {40, 32}},  // "aa bb" fits 40, "cc" wraps
    {"aa bb cc",    16, 0, 39, {16, 48}},
    {"longword x",  16, 0, 20, {64, 32}},  // a word wider than the width stays whole
  };
  // clang-format on
  RecordingDrawContext dc;
  for (const Case& c : cases) {
    dc.setFont(Font{"", c.pixelSize, false, c.extraSpacing});
    EXPECT_EQ(dc.measureText(c.text, c.wrapWidth), c.expected) << c.text << " / " << c.wrapWidth;
  }
}

}  // namespace
}  // namespace qm::tests
