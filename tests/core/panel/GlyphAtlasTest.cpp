#include <core/panel/GlyphAtlas.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace qm::tests {

namespace {

int Pixel(const GlyphRows& rows, int x, int y) { return (rows[static_cast<std::size_t>(y)] >> (7 - x)) & 1; }

bool Blank(const GlyphRows& rows) {
  return std::all_of(rows.begin(), rows.end(), [](std::uint8_t r) { return r == 0; });
}

}  // namespace

TEST(GlyphAtlasTest, CharactersComeFromTheFontPaddedByABlankRow) {
  for (int code : {280, 295, 312, 337, 344, 369, 510, 970}) {
    const GlyphRows* g = GlyphAtlas::Find(code);
    ASSERT_NE(g, nullptr) << code;
    EXPECT_FALSE(Blank(*g)) << code;
    EXPECT_EQ((*g)[0], 0) << code;
    EXPECT_EQ((*g)[17], 0) << code;
  }
}

TEST(GlyphAtlasTest, InverseGlyphsArePixelInverses) {
  for (auto [inverse, plain] : {std::pair{240, 295}, {249, 304}, {257, 312}, {258, 313}, {262, 317}}) {
    const GlyphRows* i = GlyphAtlas::Find(inverse);
    const GlyphRows* p = GlyphAtlas::Find(plain);
    ASSERT_TRUE(i != nullptr && p != nullptr) << inverse;
    for (std::size_t r = 0; r < 18; ++r) EXPECT_EQ((*i)[r], static_cast<std::uint8_t>(~(*p)[r])) << inverse;
  }
}

TEST(GlyphAtlasTest, WiresAndLinksMeetAtTheCellEdges) {
  const GlyphRows* wire = GlyphAtlas::Find(942);
  const GlyphRows* thick = GlyphAtlas::Find(292);
  const GlyphRows* down = GlyphAtlas::Find(773);
  const GlyphRows* up = GlyphAtlas::Find(774);
  ASSERT_TRUE(wire && thick && down && up);
  // The wire runs from the left edge to the right edge on the same row.
  EXPECT_EQ((*wire)[9], 0xFF);
  EXPECT_EQ((*thick)[8] & (*thick)[9], 0xFF);
  // A link going down reaches the bottom edge and the one from above the top edge,
  // in the same column, so two cells on top of each other join.
  EXPECT_EQ(Pixel(*down, 3, 17), 1);
  EXPECT_EQ(Pixel(*down, 3, 0), 0);
  EXPECT_EQ(Pixel(*up, 3, 0), 1);
  EXPECT_EQ(Pixel(*up, 3, 17), 0);
  const GlyphRows* block = GlyphAtlas::Find(506);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ((*block)[0] & (*block)[17], 0xFF);
}

TEST(GlyphAtlasTest, UnlistedCodesHaveNoGlyph) {
  for (int code : {-1, 0, 279, 1216, 1210, 100000}) EXPECT_EQ(GlyphAtlas::Find(code), nullptr) << code;
}

}  // namespace qm::tests
