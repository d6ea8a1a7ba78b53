/*
 * Follows the FBD pictures from the factory to a painted block: sizes, state colours, caching,
 * replacement from an edition folder, and a block drawn by FbdBlockPainter through QtDrawContext.
 * The edition folder is set through a static call and outlasts a single test, so the fixture
 * points it at an empty folder before and after each one. Colours are mostly looked for anywhere
 * in an area with HasColour, which keeps the checks free of exact shapes.
 */
#include <gui/platform/FbdPictureArt.h>
#include <gui/platform/PictureFactory.h>
#include <gui/platform/QtDrawContext.h>

#include <core/fbd/FbdBlockPainter.h>
#include <core/fbd/FbdBlockStyles.h>
#include <core/model/CAQ.h>
#include <core/model/CAnd.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace qm::gui::tests {
namespace {

/// Whether any pixel of the image has the colour (opaque, within a little).
bool HasColour(const QImage& image, QColor colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // A channel may be off by at most 7, so a search for QColor(0, 0, 250) accepts blue from 243
      // up to 255. Half-transparent edge pixels do not count, as alpha must be 255.
      if (c.alpha() == 255 && std::abs(c.red() - colour.red()) < 8 &&
          std::abs(c.green() - colour.green()) < 8 && std::abs(c.blue() - colour.blue()) < 8)
        return true;
    }
  return false;
}

class PictureFactoryTest : public ::testing::Test {
protected:
  PictureFactoryTest() { PictureFactory::SetEditionFolder(mEmpty.path()); }
  // This body runs before mEmpty is destroyed, so the path is still valid; it also undoes a folder
  // that the test set for itself.
  ~PictureFactoryTest() override { PictureFactory::SetEditionFolder(mEmpty.path()); }
  QTemporaryDir mEmpty;
};

TEST_F(PictureFactoryTest, testEveryIdHasItsPictureAtItsSize) {
  const QList<int> ids = PictureFactory::FbdPictureIds();
  // The loop further down walks only the ids it is given, so an id missing from the list would go
  // unnoticed without this check.
  for (int id : {205, 633, 3007, 166, 167, 168, 3071, 934, 574, 624, 164, 169, 165, 200, 3046,
                 607, 3049, 622, 603, 619, 3038, 3055, 3021, 3023})
    EXPECT_TRUE(ids.contains(id)) << id;
  const QList<int> tallIds{164, 165, 169, 3009, 3030, 3029, 3040, 3042, 3041,
                           3008, 3028, 3027, 908, 3026, 3025};
  for (int id : ids) {
    const QPixmap picture = PictureFactory::FbdPicture(id);
    ASSERT_FALSE(picture.isNull()) << id;
    // Picks the expected height: 24 for 548, 549, 574, 575, 623 and 624, 96 for the tall ids, 48
    // for the others. The width is 48 throughout.
    const bool split = (id >= 548 && id <= 549) || (id >= 574 && id <= 575) || id == 623 || id == 624;
    const bool tall = tallIds.contains(id);
    EXPECT_EQ(picture.size(), QSize(48, split ? 24 : tall ? 96 : 48)) << id;
    EXPECT_EQ(picture.toImage().pixelColor(0, 0).alpha(), 0) << id;  // white stays transparent
  }
  EXPECT_TRUE(PictureFactory::FbdPicture(0).isNull());
  EXPECT_TRUE(PictureFactory::FbdPicture(12345).isNull());
  EXPECT_TRUE(PictureFactory::FbdPictureSize(12345).isEmpty());
}

TEST_F(PictureFactoryTest, testEveryBlockStyleFindsItsPicturesAtTheirSize) {
  for (const FbdBlockStyle& style : FbdBlockStyles::All())
    for (const FbdPictureSet& set : style.pictures)
      for (int id : set) {
        // An id of 0 has no picture, as the test above shows for FbdPicture(0), so there is no
        // size to compare.
        if (id == 0) continue;
        EXPECT_EQ(PictureFactory::FbdPictureSize(id),
                  QSize(style.pictureSize.width, style.pictureSize.height))
            << style.type << " " << id;
      }
}

TEST_F(PictureFactoryTest, testStatesAreYellowGreenMagenta) {
  const std::array<QColor, 3> colours{QColor(255, 255, 0), QColor(0, 200, 0), QColor(255, 0, 255)};
  // One id per state, in the order of the colours above: 231 must show yellow but neither green
  // nor magenta, 526 only the green, 604 only the magenta.
  const std::array<int, 3> and_{231, 526, 604};
  for (std::size_t state = 0; state < 3; ++state) {
    const QImage image = PictureFactory::FbdPicture(and_[state]).toImage();
    for (std::size_t other = 0; other < 3; ++other)
      EXPECT_EQ(HasColour(image, colours[other]), other == state) << and_[state] << " " << other;
    EXPECT_TRUE(HasColour(image, QColor(0, 0, 160)));  // the blue box
  }
}

TEST_F(PictureFactoryTest, testPicturesAreCachedBySize) {
  const QPixmap a = PictureFactory::FbdPicture(231, QSize(60, 60));
  // Equal cache keys mean that both pixmaps share the same data, so the second request got the
  // kept picture and not a newly drawn one.
  EXPECT_EQ(PictureFactory::FbdPicture(231, QSize(60, 60)).cacheKey(), a.cacheKey());
  const QPixmap b = PictureFactory::FbdPicture(231, QSize(48, 48));
  EXPECT_NE(b.cacheKey(), a.cacheKey());
  EXPECT_EQ(b.size(), QSize(48, 48));
}

TEST_F(PictureFactoryTest, testEditionPictureReplacesAnIdAndIsLookedUpOnce) {
  QTemporaryDir edition;
  QImage art(48, 48, QImage::Format_ARGB32);
  art.fill(QColor(10, 200, 30));
  const QString path = edition.filePath("231.png");
  ASSERT_TRUE(art.save(path));
  // The file is saved before the folder is set and the id requested, because the lookup happens
  // once and its result is kept.
  PictureFactory::SetEditionFolder(edition.path());
  EXPECT_EQ(PictureFactory::FbdPicture(231).toImage().pixelColor(20, 20), QColor(10, 200, 30));
  // The folder has no file for 604, so that id must keep its drawn picture.
  EXPECT_FALSE(HasColour(PictureFactory::FbdPicture(604).toImage(), QColor(10, 200, 30)));
  // Looked up once: the file may go, the picture stays, at any size.
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_EQ(PictureFactory::FbdPicture(231, QSize(30, 30)).toImage().pixelColor(5, 5),
            QColor(10, 200, 30));
}

TEST_F(PictureFactoryTest, testBlockPaintsThroughQtDrawContext) {
  // RGB32 has no alpha channel, so each pixel reads as opaque and HasColour compares the colour
  // alone.
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  CAQ aq;
  aq.m_strName = "AQ01";
  aq.m_ptPos = {40, 40};
  aq.m_bSelected = 1;
  const std::array<int, 8> aqValues{1000};
  FbdPaintInput input;
  input.aqValue = aqValues;
  {
    // The inner scope ends the painter before the image is copied and its pixels are read.
    QPainter painter(&image);
    QtDrawContext dc(painter, PictureFactory::FbdPictures());
    FbdBlockPainter(dc, input).Paint(aq);
  }
  const QImage block = image.copy(40, 40, 60, 60);
  EXPECT_TRUE(HasColour(block, QColor(255, 255, 0)));  // the off picture, stretched to 60
  // The strip begins at y = 40 + 60 = 100, right below the stretched picture.
  EXPECT_TRUE(HasColour(image.copy(40, 100, 100, 20), QColor(0, 0, 250)));  // value text
  EXPECT_TRUE(HasColour(image.copy(34, 34, 10, 10), QColor(250, 0, 0)));    // a corner
}

// Every picture in its three states, for docs/fbd-pictures.png:
//   QM_FBD_PICTURES_PATH=docs/fbd-pictures.png build-test/bin/qmgui_tests
//     --gtest_filter='PictureFactoryTest.testRenderPictureSheet'
TEST_F(PictureFactoryTest, testRenderPictureSheet) {
  const auto families = FbdPictureArt::Families();
  constexpr int kCell = 110;
  constexpr int kColumns = 6;  // two families a row, three states each
  // Rounded up so that an odd last family gets a row too: 5 families need (5 + 1) / 2 = 3 rows.
  const int rows = (static_cast<int>(families.size()) + 1) / 2;
  QImage sheet(kColumns * kCell, rows * kCell + 10, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  QFont font = painter.font();
  font.setPixelSize(11);
  painter.setFont(font);
  for (int f = 0; f < static_cast<int>(families.size()); ++f) {
    const FbdPictureArt::Family& family = families[static_cast<std::size_t>(f)];
    for (int state = 0; state < 3; ++state) {
      const int id = family.ids[static_cast<std::size_t>(state)];
      // Tall pictures keep their size and the others are doubled, so 48 x 48 becomes 96 x 96 and
      // still fits the 110 pixel cell.
      const QSize size = PictureFactory::FbdPictureSize(id) * (family.shape ==
                                                                  FbdPictureArt::Shape::Tall ? 1 : 2);
      const QPixmap picture = PictureFactory::FbdPicture(id, size);
      ASSERT_FALSE(picture.isNull()) << id;
      // Even families take cells 0 to 2 of a row and odd ones 3 to 5. Family 3 in state 1 lands in
      // cell 1 * 3 + 1 = 4 of row 3 / 2 = 1, at (440, 110).
      const int x = ((f % 2) * 3 + state) * kCell;
      const int y = (f / 2) * kCell;
      painter.drawPixmap(x + (kCell - size.width()) / 2, y + 4, picture);
      painter.setPen(Qt::black);
      painter.drawText(QRect(x, y + kCell - 14, kCell, 14), Qt::AlignCenter, QString::number(id));
    }
  }
  // Ended by hand, since the painter object lives to the end of the test while the sheet is read
  // and saved below.
  painter.end();
  EXPECT_TRUE(HasColour(sheet, QColor(255, 0, 255)));
  // Without the variable the pictures are still drawn and checked, but no file is written.
  if (const char* path = std::getenv("QM_FBD_PICTURES_PATH")) {
    ASSERT_TRUE(sheet.save(QString::fromLocal8Bit(path)));
  }
}

}  // namespace
}  // namespace qm::gui::tests
