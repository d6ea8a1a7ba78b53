/*
 * Runs the glyph reader against an absent file, a hand-made 80-byte file and, where QM_DATA_DIR is
 * set, the built font. Each test opens its own reader and shares no state. Buffers are prefilled
 * with 0x55 where a read may fail, so zeros afterwards show that the reader cleared them.
 */
#include <core/platform/LcdFontFile.h>
#include <support/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace qm::tests {
namespace {

TEST(LcdFontFileTest, testMissingFileReadsBlank) {
  TempDir dir;
  LcdFontFile font;
  EXPECT_FALSE(font.Open(dir.file("CHS16.FON")));
  EXPECT_FALSE(font.IsOpen());
  EXPECT_FALSE(font.LastError().empty());
  LcdFontFile::Glyph glyph;
  glyph.fill(0x55);
  EXPECT_FALSE(font.ReadGb2312Glyph(0xB0, 0xA1, glyph));
  EXPECT_EQ(glyph, LcdFontFile::Glyph{});
}

TEST(LcdFontFileTest, testReadsAreBoundedToTheFile) {
  // Two whole glyphs (bytes 1 and 2) and half of a third.
  std::string bytes(32, '\x01');
  bytes += std::string(32, '\x02') + std::string(16, '\x03');
  TempDir dir;
  LcdFontFile font;
  ASSERT_TRUE(font.Open(dir.write("CHS16.FON", bytes)));

  struct Case {
    long long offset;
    bool ok;
    std::uint8_t first;
  };
  // Offset 48 is no multiple of 32 yet succeeds, because bytes 48 to 79 just fit. At 64 only 16
  // bytes remain, and the buffer must come back zeroed, not half filled with 3.
  const Case cases[] = {{0, true, 1}, {32, true, 2}, {48, true, 2}, {64, false, 0},
                        {-1, false, 0}, {1LL << 40, false, 0}};
  for (const Case& c : cases) {
    LcdFontFile::Glyph glyph;
    glyph.fill(0x55);
    EXPECT_EQ(font.ReadGlyphAt(c.offset, glyph), c.ok) << c.offset;
    EXPECT_EQ(glyph[0], c.first) << c.offset;
  }
  LcdFontFile::Glyph glyph;
  EXPECT_TRUE(font.ReadGb2312Glyph(0xA1, 0xA2, glyph));  // the second glyph
  EXPECT_EQ(glyph[31], 2);
  EXPECT_FALSE(font.ReadGb2312Glyph(0xA0, 0xA2, glyph));  // not a GB2312 byte
  EXPECT_FALSE(font.ReadGb2312Glyph(0xA1, 0xFF, glyph));
}

TEST(LcdFontFileTest, testBuiltFontHasEveryGb2312Glyph) {
  const char* folder = std::getenv("QM_DATA_DIR");
  if (folder == nullptr) GTEST_SKIP() << "QM_DATA_DIR not set";
  LcdFontFile font;
  ASSERT_TRUE(font.Open(std::string(folder) + "/" + LcdFontFile::kFileName)) << font.LastError();
  LcdFontFile::Glyph glyph;
  // The last cell, index 93 * 94 + 93 = 8835, so a truncated font fails here.
  EXPECT_TRUE(font.ReadGb2312Glyph(0xFE, 0xFE, glyph));
  // "中" (0xD6D0) is drawn: not a blank glyph.
  ASSERT_TRUE(font.ReadGb2312Glyph(0xD6, 0xD0, glyph));
  EXPECT_NE(glyph, LcdFontFile::Glyph{});
}

}  // namespace
}  // namespace qm::tests
