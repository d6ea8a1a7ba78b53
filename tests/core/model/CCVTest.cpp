/*
 * Checks two calculating blocks by calling them directly: a linear conversion from one range to
 * another and a four-input truth table.
 */
#include <core/model/CBL.h>
#include <core/model/CCV.h>

#include <gtest/gtest.h>

#include <climits>

namespace qm::tests {
namespace {

struct ConvertCase {
  int source, min1, max1, min2, max2;
  bool enabled;
  int expected;
};

class CCVConvertTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(CCVConvertTest, testConvertedValue) {
  const ConvertCase& c = GetParam();
  CCV block;
  block.m_nSource = c.source;
  block.m_nMin1 = c.min1;
  block.m_nMax1 = c.max1;
  block.m_nMin2 = c.min2;
  block.m_nMax2 = c.max2;
  // The result is (source - min1) * (max2 - min2) / (max1 - min1) + min2, so 333 * 100 / 1000
  // gives 33. In the last case both factors are 2^32 - 1, and their product exceeds even a signed
  // 64-bit integer.
  EXPECT_EQ(block.ConvertedValue(c.enabled), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, CCVConvertTest, ::testing::Values(
  ConvertCase{500,  0, 1000, 0, 100, true,  50},
  ConvertCase{333,  0, 1000, 0, 100, true,  33},   // truncated
  ConvertCase{2000, 0, 1000, 0, 100, true,  200},  // extrapolated
  ConvertCase{-5,   0, 10,   0, 1,   true,  0},    // toward zero
  ConvertCase{77,   5, 5,    0, 100, true,  77},   // empty source range passes through
  ConvertCase{77,   0, 10,   9, 9,   true,  77},
  ConvertCase{500,  0, 1000, 0, 100, false, 0},
  ConvertCase{INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX, true, INT_MAX}));  // no overflow
// clang-format on

TEST(CBLTest, testTruthTableOutput) {
  CBL block;
  block.m_nTruthTable = 0x8000;
  // Four ones read bit 15 of the table, and four zeros read bit 0.
  EXPECT_EQ(block.Output(1, 1, 1, 1), 1);
  EXPECT_EQ(block.Output(1, 1, 1, 0), 0);
  block.m_nTruthTable = 0x0001;
  EXPECT_EQ(block.Output(0, 0, 0, 0), 1);
  EXPECT_EQ(block.Output(0, 0, 0, 1), 0);
  // Values beyond 0 and 1 count as they are: row 2, rows past the table, negative rows.
  block.m_nTruthTable = 0x0004;
  EXPECT_EQ(block.Output(2, 0, 0, 0), 1);
  EXPECT_EQ(block.Output(1, 1, 0, 0), 0);
  // If inputs were reduced to 0 and 1 first, 2 and 4 would give the same answer; here they differ.
  EXPECT_EQ(block.Output(0, 0, 0, 2), 0);
  EXPECT_EQ(block.Output(0, 0, 0, 4), 1);
  EXPECT_EQ(block.Output(-1, 0, 0, 0), 1);
}

}  // namespace
}  // namespace qm::tests
