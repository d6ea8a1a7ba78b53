/*
 * Applies hex digits to a group of four grid rows and compares the link and connector bytes that
 * ApplyLinkDigit writes. Each bit of the digit stands for one row, the highest bit for the top
 * one. Both buffers start with marker values, so a byte the digit should leave alone shows up when
 * it changes. The later tests cover a link arriving from above, a group with no row above it, and
 * input that must be refused.
 */
#include <core/model/LinkDigits.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace qm::tests {
namespace {

constexpr int kWidth = 16;
constexpr std::uint8_t kKeep = 0x77;  // a connector the digit must not touch

struct Group {
  std::vector<std::uint8_t> grid = std::vector<std::uint8_t>(6 * kWidth, kKeep);
  std::vector<std::uint8_t> link = std::vector<std::uint8_t>(6 * kWidth, 0x55);
  int anchor;  // third byte of the second cell of row `firstRow`
  explicit Group(int firstRow) : anchor(firstRow * kWidth + 4 + 2) {}
  // The link byte sits at the anchor column and the connector one byte further on. k = -1 reads
  // the row above the group, so G(-1) must not be used when firstRow is 0: the index would be 6 -
  // 16 + 1 = -9.
  std::uint8_t L(int k) const { return link[anchor + k * kWidth]; }
  std::uint8_t G(int k) const { return grid[anchor + k * kWidth + 1]; }
};

constexpr std::uint8_t K = kKeep;
constexpr std::uint8_t A = 3;  // "above": the upper end of a run, or the row above the group

// A set bit writes link 3. Connectors mark runs of set bits: 3 above the run, 5 inside it, 13 at
// its end. '6' is 0110, so rows 1 and 2 are linked, G0 is 3, G1 is 5 and G2 is 13, while G(-1) and
// G3 keep their value.
TEST(LinkDigitsTest, EveryDigitWritesLinksAndConnectors) {
  const struct {
    char digit;
    std::array<std::uint8_t, 4> links;
    std::array<std::uint8_t, 5> connectors;  // G(-1), G0..G3
  } cases[] = {
      {'0', {0, 0, 0, 0}, {K, K, K, K, K}},     {'1', {0, 0, 0, 3}, {K, K, K, A, 13}},
      {'2', {0, 0, 3, 0}, {K, K, A, 13, K}},    {'3', {0, 0, 3, 3}, {K, K, A, 5, 13}},
      {'4', {0, 3, 0, 0}, {K, A, 13, K, K}},    {'5', {0, 3, 0, 3}, {K, A, 13, A, 13}},
      {'6', {0, 3, 3, 0}, {K, A, 5, 13, K}},    {'7', {0, 3, 3, 3}, {K, A, 5, 5, 13}},
      {'8', {3, 0, 0, 0}, {A, 13, K, K, K}},    {'9', {3, 0, 0, 3}, {A, 13, K, A, 13}},
      {'A', {3, 0, 3, 0}, {A, 13, A, 13, K}},   {'B', {3, 0, 3, 3}, {A, 13, A, 5, 13}},
      {'C', {3, 3, 0, 0}, {A, 5, 13, K, K}},    {'D', {3, 3, 0, 3}, {A, 5, 13, A, 13}},
      {'E', {3, 3, 3, 0}, {A, 5, 5, 13, K}},    {'F', {3, 3, 3, 3}, {A, 5, 5, 5, 13}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digit);
    Group g(1);
    ASSERT_TRUE(ApplyLinkDigit(c.digit, g.anchor, g.grid, g.link, kWidth));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(g.L(k), c.links[k]) << "L" << k;
    for (int k = -1; k < 4; ++k) EXPECT_EQ(g.G(k), c.connectors[k + 1]) << "G" << k;
  }
}

TEST(LinkDigitsTest, LinkFromAboveEndingThereContinuesThrough) {
  Group g(1);
  // The row above already ends a link with 13. As '8' carries on from there, that end must become
  // the through connector 5; a 3 would cut the upper link off.
  g.grid[g.anchor - kWidth + 1] = 13;
  ASSERT_TRUE(ApplyLinkDigit('8', g.anchor, g.grid, g.link, kWidth));
  EXPECT_EQ(g.G(-1), 5);
  EXPECT_EQ(g.G(0), 13);
}

TEST(LinkDigitsTest, GroupInTheFirstRowHasNoRowAbove) {
  Group g(0);
  const auto before = g.grid;
  ASSERT_TRUE(ApplyLinkDigit('8', g.anchor, g.grid, g.link, kWidth));
  EXPECT_EQ(g.L(0), 3);
  EXPECT_EQ(g.G(0), 13);
  auto expected = before;
  expected[g.anchor + 1] = 13;
  EXPECT_EQ(g.grid, expected);
}

TEST(LinkDigitsTest, BadDigitsAndAnchorsChangeNothing) {
  for (const char digit : {'a', 'G', ' ', '\0'}) {
    Group g(1);
    const auto grid = g.grid;
    const auto link = g.link;
    EXPECT_FALSE(ApplyLinkDigit(digit, g.anchor, g.grid, g.link, kWidth)) << int(digit);
    EXPECT_EQ(g.grid, grid);
    EXPECT_EQ(g.link, link);
  }
  Group g(1);
  const auto grid = g.grid;
  EXPECT_FALSE(ApplyLinkDigit('F', -1, g.grid, g.link, kWidth));
  EXPECT_FALSE(ApplyLinkDigit('F', 2 * kWidth + 15, g.grid, g.link, kWidth));  // rows 2..5: last connector past the end
  // The bytes for this anchor would fit even at width 2 (22 + 3 * 2 + 1 = 29, below 96), so it is
  // the width itself that is refused.
  EXPECT_FALSE(ApplyLinkDigit('F', g.anchor, g.grid, g.link, 2));
  EXPECT_EQ(g.grid, grid);
  EXPECT_TRUE(ApplyLinkDigit('F', 2 * kWidth + 14, g.grid, g.link, kWidth));  // last byte is the connector
}

}  // namespace
}  // namespace qm::tests
