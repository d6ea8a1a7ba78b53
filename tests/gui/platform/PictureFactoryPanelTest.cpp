/*
 * Checks panel pictures by size and by pixel: known ids give pixmaps of their tabled size, an id
 * without a picture gives a null pixmap, and a glyph picture carries ink only where the atlas has
 * that glyph.
 */
#include <gui/platform/PictureFactory.h>

#include <core/panel/PanelPictures.h>

#include <QImage>

#include <gtest/gtest.h>

namespace qm::gui::tests {

TEST(PictureFactoryPanelTest, PicturesHaveTheirDrawnSizes) {
  struct Case {
    int id;
    int width;
    int height;
  };
  // clang-format off
  const Case cases[] = {
      {3108, 449, 377}, {3107, 590, 400}, {3088, 263, 377}, {3087, 398, 377},
      {PanelPicture::kGenericPlain, 263, 377}, {902, 258, 155}, {913, 15, 15}, {910, 16, 31},
      {912, 19, 19}, {917, 246, 55}, {920, 91, 43}, {921, 32, 30}, {3079, 42, 34}, {3076, 23, 15},
      {514, 8, 2}, {PanelPicture::Glyph(312), 8, 18}, {PanelPicture::Glyph(1), 8, 18},
  };
  // clang-format on
  for (const Case& c : cases) {
    const QPixmap picture = PictureFactory::PanelPicture(c.id);
    EXPECT_EQ(picture.size(), QSize(c.width, c.height)) << c.id;
  }
  EXPECT_TRUE(PictureFactory::PanelPicture(12345).isNull());
}

TEST(PictureFactoryPanelTest, GlyphPicturesShowTheAtlasAndBlankWithout) {
  const QImage letter = PictureFactory::PanelPicture(PanelPicture::Glyph(312)).toImage();
  const QImage none = PictureFactory::PanelPicture(PanelPicture::Glyph(1)).toImage();
  // fromRgb ignores the alpha byte and makes an opaque colour; pixel() returns all four channels,
  // so the comparison needs that full alpha.
  const QRgb ink = QColor::fromRgb(static_cast<QRgb>(PanelPicture::kLcdInk)).rgb();
  int inkInLetter = 0;
  int inkInNone = 0;
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 8; ++x) {
      inkInLetter += letter.pixel(x, y) == ink;
      inkInNone += none.pixel(x, y) == ink;
    }
  }
  // More than five pixels rules out a stray dot without tying the test to the letter's exact
  // shape.
  EXPECT_GT(inkInLetter, 5);
  EXPECT_EQ(inkInNone, 0);
}

}  // namespace qm::gui::tests
