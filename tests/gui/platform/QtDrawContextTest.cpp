/*
 * Draws shapes, text, pictures and bitmaps through QtDrawContext onto a small white image and
 * reads the pixels back. Each paint call has a painter and context of its own, both gone before
 * the test looks at the image. The image stays for the whole test, so a second paint adds to what
 * the first one left.
 */
#include <gui/platform/QtDrawContext.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace qm::gui::tests {
namespace {

// These carry full alpha because pixel() on an RGB32 image returns it, while the drawing calls
// take plain 0xRRGGBB values.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kGreen = 0xFF00FF00;

/// A white image with a painter and a drawing context over it.
class QtDrawContextTest : public ::testing::Test {
protected:
  QtDrawContextTest() { mImage.fill(Qt::white); }

  /// Paints through a fresh context and ends the painter, so pixels can be read.
  template <typename Fn>
  void paint(Fn&& fn, PictureProvider pictures = {}) {
    QPainter painter(&mImage);
    QtDrawContext dc(painter, std::move(pictures));
    fn(dc);
  }

  QRgb at(int x, int y) const { return mImage.pixel(x, y); }

  // Counts by darkness and not by exact black, as smoothed glyph edges come out in shades between
  // ink and paper.
  int darkPixels() const {
    int count = 0;
    for (int y = 0; y < mImage.height(); ++y) {
      for (int x = 0; x < mImage.width(); ++x) count += qGray(mImage.pixel(x, y)) < 128;
    }
    return count;
  }

  QImage mImage{64, 48, QImage::Format_RGB32};
};

// A rectangle's right and bottom edges lie outside it: the fill from 5 to 15 covers pixels 5 to
// 14, and the outline from 20 to 30 has its far sides on 29. A line includes both end points, here
// 0 and 63.
TEST_F(QtDrawContextTest, testShapesCoverTheirPixels) {
  paint([](DrawContext& dc) {
    dc.setPen(Pen{0, 1, PenStyle::Null});
    dc.setBrush(Brush{0xFF0000});
    dc.drawRect(Rect{5, 5, 15, 15});  // fill only
    dc.setPen(Pen{0x0000FF});
    dc.setBrush(Brush::null());
    dc.drawRect(Rect{20, 20, 30, 30});  // outline only
    dc.setPen(Pen{0x00FF00});
    dc.drawLine({0, 40}, {63, 40});
  });
  // clang-format off
  const struct { int x, y; QRgb color; } cases[] = {
    {5, 5, kRed},    {14, 14, kRed},   {15, 15, kWhite}, {4, 5, kWhite},
    {20, 20, kBlue}, {29, 29, kBlue},  {29, 20, kBlue},  {25, 25, kWhite}, {30, 30, kWhite},
    {0, 40, kGreen}, {63, 40, kGreen}, {30, 39, kWhite}, {30, 41, kWhite},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(at(c.x, c.y), c.color) << c.x << "," << c.y;
}

TEST_F(QtDrawContextTest, testClipLastsUntilRestore) {
  paint([](DrawContext& dc) {
    dc.save();
    dc.clipTo(Rect{0, 0, 10, 10});
    dc.fillRect(Rect{0, 0, 64, 48}, 0xFF0000);
    dc.restore();
    dc.fillRect(Rect{40, 0, 50, 10}, 0x0000FF);
  });
  EXPECT_EQ(at(9, 9), kRed);
  EXPECT_EQ(at(10, 9), kWhite);
  // Inside the red fill but outside the clip, so it must stay white.
  EXPECT_EQ(at(20, 20), kWhite);
  EXPECT_EQ(at(45, 5), kBlue);  // the clip is gone
}

TEST_F(QtDrawContextTest, testTextDrawsAndMeasures) {
  Size one, three, twoLines;
  paint([&](DrawContext& dc) {
    dc.setFont(Font{"", 16});
    dc.drawText({2, 2}, "H中");
    one = dc.measureText("H");
    three = dc.measureText("HHH");
    twoLines = dc.measureText("H\nH");
  });
  EXPECT_GT(darkPixels(), 10);
  EXPECT_GT(one.width, 0);
  EXPECT_GT(three.width, 2 * one.width);
  // A line break adds height but no width: the widest line counts, and both hold one H.
  EXPECT_EQ(twoLines.width, one.width);
  EXPECT_GE(twoLines.height, 2 * one.height);
}

TEST_F(QtDrawContextTest, testPicturesComeFromTheProvider) {
  const auto provider = [](int id) {
    QPixmap picture;
    if (id == 7) {
      picture = QPixmap(4, 4);
      picture.fill(Qt::green);
    }
    return picture;
  };
  paint(
      [](DrawContext& dc) {
        // At a point the picture keeps its own size: 4 x 4 from (1, 1) ends on pixel 4, so (5, 5)
        // is white.
        dc.drawPicture(7, Point{1, 1});
        dc.drawPicture(7, Rect{10, 10, 18, 18});  // scaled to 8 x 8
        dc.drawPicture(8, Point{30, 30});         // unknown: nothing
      },
      provider);
  EXPECT_EQ(at(1, 1), kGreen);
  EXPECT_EQ(at(4, 4), kGreen);
  EXPECT_EQ(at(5, 5), kWhite);
  EXPECT_EQ(at(17, 17), kGreen);
  EXPECT_EQ(at(18, 18), kWhite);
  EXPECT_EQ(at(31, 31), kWhite);
  paint([](DrawContext& dc) { dc.drawPicture(7, Point{40, 40}); });  // no provider
  EXPECT_EQ(at(40, 40), kWhite);
}

TEST_F(QtDrawContextTest, testBitmapInkAndPaperScaledIntoTheTarget) {
  // 10 x 2: row 0 ink in columns 0 and 9, row 1 all paper; a stride of two bytes.
  const std::uint8_t bits[] = {0x80, 0x40, 0x00, 0x00};
  // Each bitmap pixel becomes 2 x 2 here, from 20 / 10 and 4 / 2. Bits are read from the high end,
  // so 0x80 is column 0 and 0x40 in the second byte is column 8 + 1 = 9, painted at x 18 and 19.
  paint([&](DrawContext& dc) { dc.drawBitmap(Rect{0, 0, 20, 4}, Size{10, 2}, bits, 0xFF0000, 0x0000FF); });
  EXPECT_EQ(at(0, 0), kRed);
  EXPECT_EQ(at(1, 1), kRed);
  EXPECT_EQ(at(2, 0), kBlue);
  EXPECT_EQ(at(19, 0), kRed);
  EXPECT_EQ(at(0, 3), kBlue);
  EXPECT_EQ(at(20, 0), kWhite);
  // A span shorter than the bitmap: the missing bits are paper.
  paint([&](DrawContext& dc) { dc.drawBitmap(Rect{30, 30, 40, 32}, Size{10, 2}, std::span(bits, 1), 0xFF0000, 0x0000FF); });
  EXPECT_EQ(at(30, 30), kRed);
  // The span holds only the first byte of row 0; row 1 would start at byte 2, past its end.
  EXPECT_EQ(at(30, 31), kBlue);
}

}  // namespace
}  // namespace qm::gui::tests
