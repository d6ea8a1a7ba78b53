#include <core/panel/CharToGlyph.h>

#include <gtest/gtest.h>

namespace qm::tests {

TEST(CharToGlyphTest, MapsGlyphCharactersAndBlanksTheRest) {
  struct Case {
    char c;
    int glyph;
  };
  // clang-format off
  const Case cases[] = {
      {'-', 292}, {'.', 293}, {'/', 294}, {'0', 295}, {'9', 304}, {':', 305}, {'<', 307}, {'>', 309},
      {'A', 312}, {'M', 324}, {'Z', 337}, {'a', 344}, {'m', 356}, {'z', 369},
      // Bitmaps exist at these codes, but the map leaves them blank.
      {'=', 279}, {';', 279}, {'?', 279}, {'_', 279}, {'+', 279},
      {' ', 279}, {'\0', 279}, {'\x7f', 279}, {'\xb0', 279}, {'\xff', 279},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(CharToGlyph(c.c), c.glyph) << static_cast<int>(c.c);
}

}  // namespace qm::tests
