/*
 * Pins down the panel's 5000-cell glyph buffer and two helpers, one that reads glyph codes back as
 * characters and one that writes numbers with a fixed count of digits. The buffer is addressed by
 * cell number or by line and column, 16 cells to a line, and a blank cell holds glyph 279. Each
 * buffer test builds its own buffer, so none depends on another's contents.
 */
#include "LcdText.h"

#include <core/panel/FormatFixedPoint.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdBuffer.h>

#include <gtest/gtest.h>

namespace qm::tests {

TEST(LcdBufferTest, ClearedBufferIsBlankAndAccessOutsideIsBounded) {
  LcdBuffer lcd;
  EXPECT_EQ(lcd.Get(0), 279);
  EXPECT_EQ(lcd.Get(4999), 279);
  lcd.Set(-1, 300);
  lcd.Set(5000, 300);
  lcd.Put(0, 16, 300);  // column past the line is not the next line's cell
  EXPECT_EQ(lcd.Get(16), 279);
  EXPECT_EQ(lcd.Get(5000), 279);
  EXPECT_EQ(lcd.Get(-7), 279);
  lcd.Put(2, 13, 301);
  EXPECT_EQ(lcd.Get(45), 301);
  EXPECT_EQ(lcd.At(2, 13), 301);
}

TEST(LcdBufferTest, WindowTopIsClampedInsideTheBuffer) {
  LcdBuffer lcd;
  lcd.Set(308 * 16, 295);
  lcd.Set(4991, 296);
  EXPECT_EQ(lcd.Window(308)[0], 295);
  EXPECT_EQ(lcd.Window(400)[0], 295);  // beyond 308: the last full window
  EXPECT_EQ(lcd.Window(400)[63], 296);
  lcd.Set(0, 297);
  EXPECT_EQ(lcd.Window(-3)[0], 297);
  EXPECT_EQ(LcdBuffer::ClampTop(309), 308);
}

TEST(LcdBufferTest, SaveAndRestoreKeepTheWholeBuffer) {
  LcdBuffer lcd;
  lcd.Set(4000, 300);
  lcd.Save();
  lcd.Clear();
  // Written after Save, so finding it blank after Restore shows that newer cells are replaced and
  // not merged.
  lcd.Set(1, 301);
  lcd.Restore();
  EXPECT_EQ(lcd.Get(4000), 300);
  EXPECT_EQ(lcd.Get(1), 279);
}

TEST(LcdBufferTest, ClearLinesBlanksOnlyItsLines) {
  LcdBuffer lcd;
  for (int cell = 0; cell < 80; ++cell) lcd.Set(cell, 300);
  lcd.ClearLines(1, 2);
  EXPECT_EQ(lcd.Get(15), 300);
  EXPECT_EQ(lcd.Get(16), 279);
  EXPECT_EQ(lcd.Get(47), 279);
  EXPECT_EQ(lcd.Get(48), 300);
  lcd.ClearLines(310, 50);  // past the end: only what exists
  EXPECT_EQ(lcd.Get(4999), 279);
}

TEST(GlyphToCharTest, ReadsDigitsLettersDotAndMinus) {
  struct Case {
    int glyph;
    char c;
  };
  // clang-format off
  const Case cases[] = {
      {942, '-'}, {292, '-'}, {293, '.'}, {295, '0'}, {304, '9'}, {312, 'A'}, {337, 'Z'},
      {344, 'a'}, {369, 'z'},
      {289, ' '}, {279, ' '}, {258, ' '}, {240, ' '}, {305, ' '}, {0, ' '}, {-1, ' '}, {1216, ' '},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(GlyphToChar(c.glyph), c.c) << c.glyph;
}

TEST(FormatFixedPointTest, TruncatesAfterAddingOneThousandth) {
  struct Case {
    double value;
    int intDigits;
    int decimals;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {-2.5,    2, 2, "-02.50"},
      {9.9996,  1, 2, "10.00"},
      {7.0,     3, 0, "007"},
      {25.0,    4, 1, "0025.0"},
      {77.0,    4, 1, "0077.0"},
      {5.0,     1, 2, "5.00"},
      {1.2349,  1, 2, "1.23"},   // cut, not rounded
      {0.0,     1, 8, "0.00100000"},
      {123.0,   1, 1, "123.0"},  // more digits than asked stay
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFixedPoint(c.value, c.intDigits, c.decimals), c.text) << c.value;
  }
}

}  // namespace qm::tests
