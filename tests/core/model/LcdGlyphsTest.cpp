#include <core/model/LcdGlyphs.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace qm::tests {
namespace {

TEST(LcdGlyphsTest, MapGivesTheGlyphOfEachCharacterRange) {
  const struct {
    int ch;
    int variant0;
    int variant1;
  } cases[] = {
      {0, 279, 279},     {15, 279, 279},   {16, 263, 263},   {32, 279, 279},   {48, 295, 295},
      {122, 369, 369},   {123, 507, 507},  {127, 511, 511},  {128, 375, 375},  {159, 406, 406},
      {160, 423, 423},   {161, 646, 646},  {178, 663, 663},  {179, 664, 702},  {200, 685, 723},
      {216, 701, 739},   {217, 487, 487},  {228, 498, 498},  {229, 279, 279},  {231, 279, 279},
      {232, 499, 499},   {239, 506, 506},  {240, 279, 279},  {241, 139, 139},  {242, 279, 279},
      {243, 279, 279},   {244, 471, 471},  {245, 470, 470},  {246, 475, 475},  {247, 483, 483},
      {248, 800, 800},   {252, 804, 804},  {253, 473, 473},  {254, 279, 279},  {255, 279, 279},
  };
  CharGlyphMap v0{};
  CharGlyphMap v1{};
  BuildLcdGlyphMap(v0, 0);
  BuildLcdGlyphMap(v1, 1);
  for (const auto& c : cases) {
    EXPECT_EQ(v0[c.ch], c.variant0) << c.ch;
    EXPECT_EQ(v1[c.ch], c.variant1) << c.ch;
  }
}

TEST(LcdGlyphsTest, RelayBlocksAreTransposed) {
  // Relay byte 0 (block 0,0, column 0 after transposition) with only bit 0 set is
  // the top-left dot of the glyph: program byte 0, bit 7.
  UserGlyph glyph{};
  ASSERT_TRUE(HexGlyphToBytes("01" + std::string(62, '0'), glyph));
  UserGlyph expected{};
  expected[0] = 0x80;
  EXPECT_EQ(glyph, expected);
  // Relay byte 31 (block 1,1, last column) bit 7 is the bottom-right dot:
  // program byte 31, bit 0.
  ASSERT_TRUE(HexGlyphToBytes(std::string(62, '0') + "80", glyph));
  expected.fill(0);
  expected[31] = 0x01;
  EXPECT_EQ(glyph, expected);
  EXPECT_EQ(BytesToHexGlyph(expected), std::string(62, '0') + "80");
}

TEST(LcdGlyphsTest, HexTextRoundTrips) {
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    std::string text;
    for (int i = 0; i < 64; ++i) text += "0123456789ABCDEF"[rng() % 16];
    UserGlyph glyph{};
    ASSERT_TRUE(HexGlyphToBytes(text, glyph));
    EXPECT_EQ(BytesToHexGlyph(glyph), text);
  }
}

TEST(LcdGlyphsTest, ShortOrOddTextIsBounded) {
  UserGlyph glyph{};
  glyph.fill(0xFF);
  EXPECT_FALSE(HexGlyphToBytes("ABC", glyph));
  EXPECT_EQ(glyph, UserGlyph{});
  // Characters above '9' other than A..F count 0: "Z1" reads as 0x01.
  std::string text(64, '0');
  text[0] = 'Z';
  text[1] = '1';
  ASSERT_TRUE(HexGlyphToBytes(text, glyph));
  EXPECT_EQ(glyph[0], 0x80);
}

}  // namespace
}  // namespace qm::tests
