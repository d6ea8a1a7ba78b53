#include <core/hmi/HmiPageWriter.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

/// A line of the page as text: codes 240..255 as letters a.. so a test reads them.
std::string Line(const HmiPage& page, int line) {
  std::string text;
  for (int k = 0; k < 16; ++k) {
    const std::uint8_t b = page.bytes[line * 16 + k];
    text += b >= 240 ? static_cast<char>('a' + (b - 240)) : static_cast<char>(b);
  }
  return text;
}

TEST(HmiPageWriterTest, testLineItemOwnsItsLine) {
  HmiPage page;
  WriteHmiCharacter(page, kFbdHmiPage, 17, 'x');
  WriteHmiLineItem(page, 1, HmiCode::kCurrentLine, 'T', 0x1A, 2);
  EXPECT_EQ(Line(page, 1), "bT1A 2          ");
  WriteHmiLineItem(page, 2, HmiCode::kParameterLine, 'A', 3, -1);
  EXPECT_EQ(Line(page, 2), "aA03            ");
  // A character written into a line item's line turns the line into blanks first.
  WriteHmiCharacter(page, kFbdHmiPage, 20, 'Q');
  EXPECT_EQ(Line(page, 1), "    Q           ");
}

TEST(HmiPageWriterTest, testFieldsAndPairsGoWhole) {
  HmiPage page;
  ASSERT_TRUE(WriteHmiField(page, kFbdHmiPage, 2, HmiCode::kValueField, 'C', 1, 6));
  ASSERT_TRUE(WriteHmiGlyphPair(page, kFbdHmiPage, 10, HmiCode::kUserPair, 5));
  EXPECT_EQ(Line(page, 0), "  cC01##  o\x05    ");
  // Writing over the last cell of the field removes all of it; over the pair's
  // second byte the pair.
  WriteHmiCharacter(page, kFbdHmiPage, 7, 'z');
  WriteHmiCharacter(page, kFbdHmiPage, 11, 'y');
  EXPECT_EQ(Line(page, 0), "       z   y    ");
  // A field over part of another replaces the other whole.
  ASSERT_TRUE(WriteHmiField(page, kFbdHmiPage, 16, HmiCode::kValueField, 'W', 2, 7));
  ASSERT_TRUE(WriteHmiField(page, kFbdHmiPage, 21, HmiCode::kValueField, 'I', 4, 4));
  EXPECT_EQ(Line(page, 1), "     cI04       ");
}

TEST(HmiPageWriterTest, testNothingIsWrittenAcrossALine) {
  HmiPage page;
  const HmiPage blank;
  EXPECT_FALSE(WriteHmiField(page, kFbdHmiPage, 12, HmiCode::kValueField, 'T', 1, 5));
  EXPECT_FALSE(WriteHmiField(page, kFbdHmiPage, 60, HmiCode::kValueField, 'D', 1, 6));
  EXPECT_FALSE(WriteHmiGlyphPair(page, kFbdHmiPage, 15, HmiCode::kDevicePair, 0));
  EXPECT_FALSE(WriteHmiField(page, kFbdHmiPage, -1, HmiCode::kValueField, 'I', 1, 4));
  EXPECT_FALSE(WriteHmiField(page, kFbdHmiPage, 64, HmiCode::kValueField, 'I', 1, 4));
  EXPECT_FALSE(WriteHmiGlyphPair(page, kFbdHmiPage, 64, HmiCode::kUserPair, 5));
  EXPECT_EQ(page, blank);
  EXPECT_TRUE(WriteHmiField(page, kFbdHmiPage, 11, HmiCode::kValueField, 'T', 1, 5));
}

TEST(HmiPageWriterTest, testPhonePages) {
  HmiPage page;
  EXPECT_FALSE(WriteHmiPhoneNumber(page, "1234567890123456"));
  EXPECT_FALSE(WriteHmiPhoneNumber(page, "12a"));
  ASSERT_TRUE(WriteHmiPhoneNumber(page, "0123456789"));
  EXPECT_EQ(Line(page, 0), "d0123456789     ");
  EXPECT_TRUE(HmiPhonePageAllowed(1));
  EXPECT_TRUE(HmiPhonePageAllowed(0x14));
  EXPECT_FALSE(HmiPhonePageAllowed(0x15));

  std::vector<HmiPage> pages(3);
  pages[0] = page;
  pages[0].bytes[20] = 242;  // fields and line items are allowed
  pages[0].bytes[32] = 240;
  pages[1].bytes[40] = 200;  // not a phone page: anything goes
  pages[2] = page;
  pages[2].bytes[63] = 123;
  EXPECT_TRUE(HmiPhonePageTextValid(pages[0]));
  EXPECT_TRUE(HmiPhonePageTextValid(pages[1]));
  EXPECT_FALSE(HmiPhonePageTextValid(pages[2]));
  pages[2] = page;
  pages[2].bytes[16] = 255;
  EXPECT_FALSE(HmiPhonePageTextValid(pages[2]));
}

}  // namespace
}  // namespace qm::tests
