#include <core/hmi/HmiPageWriter.h>
#include <support/HmiFieldBytes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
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

/// Bytes from a cell on, as an editor leaves them.
void Put(HmiPage& page, int cell, std::initializer_list<std::uint8_t> bytes) {
  std::copy(bytes.begin(), bytes.end(), page.bytes.begin() + cell);
}

TEST(HmiPageWriterTest, testLineItemOwnsItsLine) {
  HmiPage page;
  Put(page, 17, {'x'});
  WriteHmiLineItem(page, 1, HmiCode::kCurrentLine, 'T', 0x1A, 2);
  EXPECT_EQ(Line(page, 1), "bT1A 2          ");
  WriteHmiLineItem(page, 2, HmiCode::kParameterLine, 'A', 3, -1);
  EXPECT_EQ(Line(page, 2), "aA03            ");
  // Clearing any cell of a line item's line blanks the whole line.
  ClearHmiCells(page, kFbdHmiPage, 20, 1);
  EXPECT_EQ(Line(page, 1), "                ");
  EXPECT_EQ(Line(page, 2), "aA03            ");
}

TEST(HmiPageWriterTest, testFieldsAndPairsGoWhole) {
  HmiPage page;
  PutHmiField(page, 2, HmiCode::kValueField, 'C', 1, 6);
  Put(page, 10, {HmiCode::kUserPair, 5});
  Put(page, 13, {'k'});
  // Clearing the last cell of the field removes all of it; the pair's second
  // byte the pair; a character stays.
  ClearHmiCells(page, kFbdHmiPage, 7, 1);
  ClearHmiCells(page, kFbdHmiPage, 11, 3);
  EXPECT_EQ(Line(page, 0), "             k  ");
  // Cells over part of a field take the field whole.
  PutHmiField(page, 16, HmiCode::kValueField, 'W', 2, 7);
  ClearHmiCells(page, kFbdHmiPage, 21, 4);
  EXPECT_EQ(Line(page, 1), "                ");
}

TEST(HmiPageWriterTest, testPhonePages) {
  HmiPage page;
  Put(page, 0, {HmiCode::kPhoneMark, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});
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
