/*
 * Pins the text helpers to exact results: numbers with a minimum of digits, GB2312 bytes turned
 * into display text, cuts at a byte limit and the blank before a full-width number.
 */
#include <core/ladder/LadderText.h>

#include <gtest/gtest.h>

#include <climits>

namespace qm::tests {
namespace {

TEST(LadderTextTest, NumbersLikeTheCConversions) {
  EXPECT_EQ(DecText(7, 3), "007");
  // The width counts digits and not the sign: -12 padded to 5 gives a minus and five digits.
  EXPECT_EQ(DecText(-12, 5), "-00012");
  EXPECT_EQ(DecText(123456, 4), "123456");
  EXPECT_EQ(DecText(0), "0");
  EXPECT_EQ(DecText(INT_MIN), "-2147483648");
  EXPECT_EQ(HexText(0x1A, 2), "1A");
  EXPECT_EQ(HexText(0x1A, 2, false), "1a");
  EXPECT_EQ(HexText(5, 4), "0005");
  EXPECT_EQ(HexText(static_cast<std::uint32_t>(-1), 2), "FFFFFFFF");
}

TEST(LadderTextTest, DisplayBytesStopAtZeroAndReadGb2312) {
  // The explicit length 4 carries the embedded zero in; without it the view would already end
  // after "T0".
  EXPECT_EQ(DisplayBytes(std::string_view("T0\0A", 4)), "T0");
  EXPECT_EQ(DisplayBytes("\xD6\xD0\xCE\xC4"), "中文");
  EXPECT_EQ(DisplayBytes(""), "");
}

TEST(LadderTextTest, LeadingBytesNeverSplitACharacter) {
  EXPECT_EQ(LeadingBytes("ABCDEFGHIJ", 8), "ABCDEFGH");
  EXPECT_EQ(LeadingBytes("ABC", 8), "ABC");
  // Seven ASCII characters and then a double-byte character: it does not fit.
  EXPECT_EQ(LeadingBytes("ABCDEFG\xD6\xD0", 8), "ABCDEFG");
  EXPECT_EQ(LeadingBytes("\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0", 8), "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4");
}

TEST(LadderTextTest, BlankBeforeWidth) {
  EXPECT_EQ(BlankBeforeWidth("12345", 5), " 12345");
  EXPECT_EQ(BlankBeforeWidth("1234", 5), "1234");
  EXPECT_EQ(BlankBeforeWidth("-12345", 5), "-12345");
}

}  // namespace
}  // namespace qm::tests
