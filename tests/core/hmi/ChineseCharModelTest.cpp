// The user glyph grid of the Chinese character dialog and the b2g.dat table.
#include <core/hmi/B2gTable.h>
#include <core/hmi/ChineseCharModel.h>
#include <core/platform/LcdFontFile.h>
#include <support/RecordingDrawContext.h>
#include <core/platform/TextCodec.h>

#include <support/TempDir.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

/// A font whose glyph of each code pair is filled with a byte of its own.
class FontFixture : public ::testing::Test {
protected:
  FontFixture() {
    std::string bytes(94 * 94 * 32, '\0');
    for (std::size_t g = 0; g < 94 * 94; ++g) bytes[g * 32] = static_cast<char>(g % 251 + 1);
    EXPECT_TRUE(font.Open(dir.write("CHS16.FON", bytes)));
  }
  static std::uint8_t Mark(int high, int low) { return static_cast<std::uint8_t>(((high - 0xA1) * 94 + (low - 0xA1)) % 251 + 1); }

  TempDir dir;
  LcdFontFile font;
  ChineseCharModel model;
};

TEST_F(FontFixture, testTwoCharactersFillTheCursorSlotAndTheNext) {
  model.m_cursor = 59;
  EXPECT_EQ(model.AddGb2312(Utf8ToGbk("中文"), font), 2);  // D6D0 CEC4
  EXPECT_EQ(model.m_glyphs[59][0], Mark(0xD6, 0xD0));
  EXPECT_EQ(model.m_glyphs[0][0], Mark(0xCE, 0xC4));
  EXPECT_EQ(model.m_cursor, 1);  // wrapped after slot 59
  EXPECT_EQ(model.m_changed, 1);
}

TEST_F(FontFixture, testOnlyPairsOfA1ToFECount) {
  EXPECT_EQ(model.AddGb2312("AB", font), 0);
  EXPECT_EQ(model.AddGb2312(std::string("\xB0\xFF\xB0\xA1", 4), font), 1);  // B0FF is no character
  EXPECT_EQ(model.m_glyphs[0][0], Mark(0xB0, 0xA1));
  EXPECT_EQ(model.m_cursor, 1);
  EXPECT_EQ(model.m_changed, 1);
}

TEST_F(FontFixture, testCellsPickClearAndPaintInBothGeometries) {
  EXPECT_EQ(ChineseCharModel::CellRect(25, false), Rect::fromSize(22 * 5 + 15, 22 + 20, 20, 20));
  EXPECT_EQ(ChineseCharModel::CellRect(25, true), Rect::fromSize(24 * 5 + 50, 24 + 30, 20, 20));
  model.m_glyphs[25].fill(0xFF);
  EXPECT_TRUE(model.Pick({22 * 5 + 15 + 3, 22 + 20 + 3}));
  EXPECT_FALSE(model.Pick({0, 0}));
  EXPECT_EQ(model.m_cursor, 25);
  model.Clear();
  EXPECT_EQ(model.m_glyphs[25], UserGlyph{});
  EXPECT_EQ(model.m_cursor, 26);

  RecordingDrawContext dc;
  model.Paint(dc);
  const auto fills = dc.ofKind(RecordingDrawContext::Kind::FillRect);
  ASSERT_EQ(fills.size(), 61u);  // 60 cells and the bar
  EXPECT_EQ(fills.back()->rect, Rect::fromSize(22 * 6 + 15, 22 + 20 + 18, 20, 2));
  EXPECT_EQ(fills.back()->color, 0x000000u);
  model.Blink();
  dc.clear();
  model.Paint(dc);
  EXPECT_EQ(dc.ofKind(RecordingDrawContext::Kind::FillRect).back()->color, 0xFFFFFFu);
  EXPECT_EQ(dc.ofKind(RecordingDrawContext::Kind::Bitmap)[0]->rect, Rect::fromSize(17, 22, 16, 16));
}

TEST(B2gTableTest, testDoubleByteCodesGoThroughTheTableAndAShortTableLoadsNothing) {
  TempDir dir;
  std::string bytes(B2gTable::kFileSize, '\0');
  bytes[2 * 0xA4A4] = static_cast<char>(0xD6);  // one Big5 code with a GB2312 code
  bytes[2 * 0xA4A4 + 1] = static_cast<char>(0xD0);
  B2gTable table;
  EXPECT_FALSE(table.ToGb2312("x").has_value());
  EXPECT_FALSE(table.Load(dir.write("short.dat", bytes.substr(0, 1000))));
  EXPECT_FALSE(table.IsLoaded());
  EXPECT_FALSE(table.Load(dir.file("missing.dat")));
  ASSERT_TRUE(table.Load(dir.write("b2g.dat", bytes)));
  // ASCII stays, a code without an entry goes, a lead byte cut off at the end goes.
  EXPECT_EQ(table.ToGb2312(std::string("A\xA4\xA4\xA5\xA5\xA4", 6)), std::string("A\xD6\xD0", 3));
}

}  // namespace
}  // namespace qm::tests
