/*
 * Checks the conversions from characters to numbers: single digits, a version number made of three
 * characters, and a hexadecimal string. Most of the cases lie at the edges, where a character just
 * misses being a digit or a value no longer fits 32 bits.
 */
#include <core/model/Digits.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace qm::tests {
namespace {

// Single-character conversions over the characters the callers meet.
struct DigitCase {
  char c;
  int hex;          // HexDigitValue
  int decimal;      // DecimalDigitValue
  int hexOrZero;    // HexDigitOrZero
};

// The three functions differ on the same character. Lower case is a digit for HexDigitValue but
// gives 0 in HexDigitOrZero, and only the first two report a failure as -1. The characters next to
// the digit ranges are included, as is 0xC6, which is F (0x46) with the top bit set and must not
// count as 15.
class DigitsTest : public ::testing::TestWithParam<DigitCase> {};

TEST_P(DigitsTest, testCharacterConversions) {
  const DigitCase& p = GetParam();
  EXPECT_EQ(HexDigitValue(p.c), p.hex);
  EXPECT_EQ(DecimalDigitValue(p.c), p.decimal);
  // The cast keeps bytes above 127 positive where char is signed: 200 stays 200 instead of
  // becoming -56.
  EXPECT_EQ(HexDigitOrZero(static_cast<unsigned char>(p.c)), p.hexOrZero);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Characters, DigitsTest, ::testing::Values(
    DigitCase{'0',                      0,  0,  0},
    DigitCase{'9',                      9,  9,  9},
    DigitCase{'a',                     10, -1,  0},
    DigitCase{'f',                     15, -1,  0},
    DigitCase{'A',                     10, -1, 10},
    DigitCase{'F',                     15, -1, 15},
    DigitCase{'G',                     -1, -1,  0},
    DigitCase{'g',                     -1, -1,  0},
    DigitCase{' ',                     -1, -1,  0},
    DigitCase{'/',                     -1, -1,  0},
    DigitCase{':',                     -1, -1,  0},
    DigitCase{'@',                     -1, -1,  0},
    DigitCase{static_cast<char>(200),  -1, -1,  0},
    DigitCase{static_cast<char>(0xC6), -1, -1,  0}));
// clang-format on

struct VersionCase {
  char units, tenths, third;
  double expected;
};

// A third character from 0 to 9 counts hundredths. From A on, thousandths are added to .09, so A
// gives 1.2 + .09 + .001 = 1.291. G has the value -1, ten below 9, which gives 1.29 - .010 = 1.28.
TEST(DigitsVersionTest, testVersionFromDigitsExamples) {
  // clang-format off
  const VersionCase cases[] = {
      {'3', '7', '5', 3.75},
      {'2', '0', '9', 2.09},
      {'1', '2', 'A', 1.291},
      {'0', '9', 'F', 0.996},
      {'1', '2', 'G', 1.28},   // not a hex digit: counts as -1 above .09
      {'1', '2', 'a', 1.291},  // lower case continues in thousandths too
  };
  // clang-format on
  for (const VersionCase& c : cases) {
    // The expected value is rounded to float first, because a decimal such as 3.75 may be exact
    // but 1.291 isn't, and the comparison allows no tolerance.
    EXPECT_EQ(VersionFromDigits(c.units, c.tenths, c.third), static_cast<float>(c.expected))
        << c.units << c.tenths << c.third;
  }
  // x.y9 < x.yA < ... < x.yF < x.(y+1)0
  const char order[] = "9ABCDEF";
  // The loop ends at the last pair, E and F, so the terminating zero is never passed on as a
  // digit.
  for (int i = 0; order[i + 1] != '\0'; ++i) {
    EXPECT_LT(VersionFromDigits('1', '2', order[i]), VersionFromDigits('1', '2', order[i + 1]));
  }
  EXPECT_LT(VersionFromDigits('1', '2', 'F'), VersionFromDigits('1', '3', '0'));
}

struct HexStringCase {
  std::string_view text;
  std::uint32_t expected;
};

// Blanks, a sign and a 0x prefix may come first, and reading stops at the first character that
// isn't a hex digit. A minus wraps round in 32 bits, so -2 gives 4294967294. A value too large for
// 32 bits gives the maximum, with a minus as well: -100000000 doesn't wrap to 0.
TEST(DigitsHexStringTest, testHexStringValue) {
  // clang-format off
  const HexStringCase cases[] = {
      {"1F", 31},          {"1FZ", 31},          {"", 0},
      {"Z1", 0},           {"  \t1f", 31},       {"0x1F", 31},
      {"0X", 0},           {"+10", 16},          {"-1", 4294967295u},
      {"-2", 4294967294u}, {"FFFFFFFF", 4294967295u},
      {"100000000", 4294967295u},  {"-100000000", 4294967295u},
      {"123456789ABCDEF", 4294967295u},
  };
  // clang-format on
  for (const HexStringCase& c : cases) {
    EXPECT_EQ(HexStringValue(c.text), c.expected) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace qm::tests
