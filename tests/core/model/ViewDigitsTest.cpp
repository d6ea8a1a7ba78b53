/*
 * Checks two digit conversions that report no errors: unsuitable characters read as 0, and BCD
 * nibbles above 9 are still counted.
 */
#include <core/model/ViewDigits.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

TEST(ViewDigitsTest, HexCharToValueReadsDigitsAndLettersToZ) {
  const struct {
    char c;
    int value;
  } cases[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'F', 15}, {'G', 16}, {'Z', 35},
               {'a', 0}, {' ', 0}, {'\xF2', 0}, {'@', 0}, {'[', 0}};
  for (const auto& c : cases) EXPECT_EQ(HexCharToValue(c.c), c.value) << int(c.c);
}

TEST(ViewDigitsTest, BcdToDecimalDoesNotCheckNibbles) {
  // High nibble times ten plus low nibble: 0x1A gives 10 + 10 = 20.
  const struct {
    std::uint8_t byte;
    int value;
  } cases[] = {{0x00, 0}, {0x12, 12}, {0x99, 99}, {0x1A, 20}, {0xFF, 165}};
  for (const auto& c : cases) EXPECT_EQ(BcdToDecimal(c.byte), c.value) << int(c.byte);
}

}  // namespace
}  // namespace qm::tests
