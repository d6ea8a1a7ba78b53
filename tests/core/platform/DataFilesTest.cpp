// The data files the build makes beside the executables: the 16 x 16 font
// "CHS16.FON" and the Big5 to GB2312 table "b2g.dat".

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

constexpr std::size_t kGlyphBytes = 32;
constexpr std::size_t kFontBytes = 94 * 94 * kGlyphBytes;
constexpr std::size_t kTableBytes = 65536 * 2;

using Glyph = std::array<std::uint8_t, kGlyphBytes>;

std::optional<std::string> readDataFile(const char* name) {
  const char* dir = std::getenv("QM_DATA_DIR");
  if (dir == nullptr) return std::nullopt;
  std::ifstream in(std::string(dir) + "/" + name, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DataFilesTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    sFont = readDataFile("CHS16.FON");
    sTable = readDataFile("b2g.dat");
  }

  void SetUp() override {
    ASSERT_NE(std::getenv("QM_DATA_DIR"), nullptr) << "QM_DATA_DIR names the data file folder";
    ASSERT_TRUE(sFont) << "CHS16.FON is missing";
    ASSERT_TRUE(sTable) << "b2g.dat is missing";
    ASSERT_EQ(sFont->size(), kFontBytes);
    ASSERT_EQ(sTable->size(), kTableBytes);
  }

  static Glyph glyph(int hi, int lo) {
    Glyph g{};
    const std::size_t index = static_cast<std::size_t>(hi - 0xA1) * 94 + (lo - 0xA1);
    for (std::size_t i = 0; i < kGlyphBytes; ++i) {
      g[i] = static_cast<std::uint8_t>((*sFont)[index * kGlyphBytes + i]);
    }
    return g;
  }

  static bool isDark(const Glyph& g, int row, int column) {
    const std::uint8_t byte = g[2 * row + column / 8];
    return (byte & (0x80 >> (column % 8))) != 0;
  }

  static int darkPixels(const Glyph& g, int firstColumn, int lastColumn) {
    int count = 0;
    for (int row = 0; row < 16; ++row) {
      for (int column = firstColumn; column <= lastColumn; ++column) {
        count += isDark(g, row, column);
      }
    }
    return count;
  }

  static unsigned gbOfBig5(unsigned big5) {
    const auto hi = static_cast<unsigned char>((*sTable)[2 * big5]);
    const auto lo = static_cast<unsigned char>((*sTable)[2 * big5 + 1]);
    return hi << 8 | lo;
  }

  static inline std::optional<std::string> sFont;
  static inline std::optional<std::string> sTable;
};

TEST_F(DataFilesTest, testCommonCharacterHasMiddleStroke) {
  const Glyph zhong = glyph(0xD6, 0xD0);  // 中
  for (int row = 0; row < 16; ++row) {
    bool middle = false;
    for (int column = 6; column <= 9; ++column) middle = middle || isDark(zhong, row, column);
    EXPECT_TRUE(middle) << "row " << row << " of the vertical stroke";
  }
  // The box of the character reaches both halves.
  EXPECT_GT(darkPixels(zhong, 0, 5), 0);
  EXPECT_GT(darkPixels(zhong, 10, 15), 0);
}

TEST_F(DataFilesTest, testGlyphsBlankOnlyWhereGb2312HasNoCharacter) {
  struct Case {
    int hi, lo;
    bool blank;
  };
  // clang-format off
  const Case cases[] = {
    {0xA1, 0xA1, true},   // ideographic space
    {0xAA, 0xA1, true},   // rows 0xAA..0xAF are empty
    {0xAF, 0xFE, true},
    {0xF8, 0xA1, true},   // rows 0xF8..0xFE are empty
    {0xFE, 0xFE, true},
    {0xA2, 0xA1, true},   // a hole inside a used row
    {0xB0, 0xA1, false},  // first level-1 character
    {0xF7, 0xFE, false},  // last level-2 character
    {0xA3, 0xC1, false},  // full-width A
    {0xA4, 0xA2, false},  // hiragana
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(darkPixels(glyph(c.hi, c.lo), 0, 15) == 0, c.blank)
        << std::hex << c.hi << c.lo;
  }
}

TEST_F(DataFilesTest, testHalfWidthGlyphSitsInLeftHalf) {
  const Glyph alpha = glyph(0xA6, 0xA1);  // Greek capital alpha, eight pixels wide in the source
  EXPECT_GT(darkPixels(alpha, 0, 7), 0);
  EXPECT_EQ(darkPixels(alpha, 8, 15), 0);
}

TEST_F(DataFilesTest, testBig5Table) {
  struct Case {
    unsigned big5, gb;
  };
  // clang-format off
  const Case cases[] = {
    {0xA440, 0xD2BB},  // 一, the same character
    {0xA141, 0xA3AC},  // full-width comma
    {0xB0EA, 0xB9FA},  // 國 has no GB2312 form: its simplified 国
    {0xA5F9, 0x0000},  // 伋: neither GB2312 nor a simplified form has it
    {0x0000, 0x0000},  // not a Big5 code
    {0x4141, 0x0000},
    {0xA17F, 0x0000},  // not a trail byte
    {0xA3FF, 0x0000},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(gbOfBig5(c.big5), c.gb) << std::hex << c.big5;
}

TEST_F(DataFilesTest, testBig5TableHoldsOnlyTwoByteGb2312Codes) {
  std::size_t mapped = 0;
  for (unsigned big5 = 0; big5 < 65536; ++big5) {
    const unsigned gb = gbOfBig5(big5);
    if (gb == 0) continue;
    ++mapped;
    ASSERT_GE(gb >> 8, 0xA1u) << std::hex << big5;
    ASSERT_GE(gb & 0xFF, 0xA1u) << std::hex << big5;
    ASSERT_NE(gb & 0xFF, 0xFFu) << std::hex << big5;
  }
  // Thousands of shared and simplified characters, not a handful.
  EXPECT_GT(mapped, 5000u);
}

}  // namespace
}  // namespace qm::tests
