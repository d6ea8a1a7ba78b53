/*
 * Covers the value helpers behind the panel: trimming texts, spreading an IP address over digit
 * slots, showing operands, and stepping their kind and number with the keys. The expected values
 * pin down the limits, such as octets above 255, slot positions past the array and digits that
 * wrap.
 */
#include <core/model/PanelValues.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace qm::tests {
namespace {

TEST(PanelValuesTest, TrimTrailingBlanksKeepsOtherWhiteSpace) {
  EXPECT_EQ(TrimTrailingBlanks("AB  "), "AB");
  EXPECT_EQ(TrimTrailingBlanks("A B\t "), "A B\t");
  EXPECT_EQ(TrimTrailingBlanks("   "), "");
  EXPECT_EQ(TrimTrailingBlanks(""), "");
}

TEST(PanelValuesTest, AddressDigitsRoundTripAndClampOctets) {
  std::array<int, kPanelDigitSlots> slots{};
  // The filler -5 shows which slots IpToDigits leaves alone: the three separators between octets
  // must still hold it afterwards.
  slots.fill(-5);
  const std::array<std::uint8_t, 4> address = {192, 168, 7, 255};
  std::uint32_t word = 0;
  // Copying the bytes keeps the address in memory order whatever the host's byte order.
  std::memcpy(&word, address.data(), 4);
  ASSERT_TRUE(IpToDigits(slots, 10, word));
  const std::array<int, 15> expected = {1, 9, 2, -5, 1, 6, 8, -5, 0, 0, 7, -5, 2, 5, 5};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(slots[10 + i], expected[i]) << i;
  std::array<std::uint8_t, 4> back{};
  ASSERT_TRUE(DigitsToIp(slots, 10, back));
  EXPECT_EQ(back, address);

  // The first octet now reads 299, which is clamped to 255.
  slots[10] = 2;
  slots[11] = 9;
  slots[12] = 9;
  ASSERT_TRUE(DigitsToIp(slots, 10, back));
  EXPECT_EQ(back[0], 255);

  // Slots that would run off the array are refused, not written.
  EXPECT_FALSE(IpToDigits(slots, 114, word));
  EXPECT_FALSE(IpToDigits(slots, -1, word));
  EXPECT_FALSE(DigitsToIp(slots, 120, back));
  // An address spans 15 slots, so a start of 113 ends at slot 127 and is the last that fits.
  EXPECT_TRUE(IpToDigits(slots, 113, word));
}

TEST(PanelValuesTest, PanelOperandTexts) {
  // One-letter kinds get a leading blank here, not the trailing 0 that FormatOperandCode gives.
  // Kinds without a panel text give four blanks.
  const struct {
    int kind, number;
    const char* text;
  } cases[] = {{1, 10, " I0A"}, {4, 8, " Q08"},  {6, 0x7F, " M7F"}, {7, 1, " T01"},
               {8, 31, " C1F"}, {26, 2, " N02"}, {31, 240, "DRF0"}, {40, 15, "LG0F"},
               {2, 1, "    "}, {0, 0, "    "}};
  for (const auto& c : cases) EXPECT_EQ(FormatPanelOperand(c.kind, c.number), c.text) << c.kind;
}

TEST(PanelValuesTest, KindsCycleInTheirTwoRings) {
  // Direction 1 walks 1, 4, 6, 26 or 7, 8, 31 forwards; 2 and 0 both walk backwards. Kinds in
  // neither ring stay put.
  const struct {
    int kind, direction, next;
  } cases[] = {{1, 1, 4},  {4, 1, 6},  {6, 1, 26}, {26, 1, 1}, {1, 2, 26}, {26, 0, 6},
               {7, 1, 8},  {8, 1, 31}, {31, 1, 7}, {7, 2, 31}, {2, 1, 2},  {40, 1, 40}};
  for (const auto& c : cases) {
    int kind = c.kind;
    // Both digits start at 5 to show that a change of kind resets the number to 01, while an
    // unchanged kind leaves it alone.
    int high = 5;
    int low = 5;
    CycleOperandKind(kind, high, low, c.direction);
    EXPECT_EQ(kind, c.next) << c.kind << " dir " << c.direction;
    const bool cycled = c.next != c.kind;
    EXPECT_EQ(high, cycled ? 0 : 5);
    EXPECT_EQ(low, cycled ? 1 : 5);
  }
}

TEST(PanelValuesTest, DigitStepsWrapInsideTheKindsRange) {
  enum { Up = 1, Down = 2, Low = 1, High = 2 };
  // A digit wraps without carrying into the other: 0x1F steps up to 0x10. Number 0 is skipped, so
  // 0x0F goes to 0x01 and 0x70, stepped up in its high digit, also to 0x01. Kind 31 ends at 0xF0,
  // so 0xE5 stepped up in the high digit loses its 5. A step of 3 changes nothing.
  const struct {
    int kind;
    int number;
    int step, digit;
    int result;
  } cases[] = {
      {1, 0x0C, Up, Low, 0x01},   {1, 0x01, Down, Low, 0x0C},  {1, 0x05, Up, High, 0x05},
      {4, 0x08, Up, Low, 0x01},   {4, 0x01, Down, Low, 0x08},  {4, 0x03, Up, High, 0x03},
      {6, 0x01, Down, Low, 0x0F}, {6, 0x0F, Up, Low, 0x01},    {6, 0x1F, Up, Low, 0x10},
      {6, 0x10, Down, Low, 0x1F}, {6, 0x7A, Up, High, 0x0A},   {6, 0x70, Up, High, 0x01},
      {6, 0x0A, Down, High, 0x7A}, {26, 0x10, Down, High, 0x01}, {7, 0x15, Up, High, 0x05},
      {8, 0x05, Down, High, 0x15}, {7, 0x10, Up, High, 0x01},   {31, 0xF0, Up, Low, 0xF0},
      {31, 0xE5, Up, High, 0xF0}, {31, 0x05, Down, High, 0xF0}, {31, 0xEF, Up, Low, 0xE0},
      {31, 0x01, Down, Low, 0x0F}, {31, 0xF0, Up, High, 0x01},  {2, 0x05, Up, Low, 0x05},
      {6, 0x05, 3, Low, 0x05},
  };
  for (const auto& c : cases) {
    int high = c.number >> 4;
    int low = c.number & 0x0F;
    StepOperandDigit(c.kind, high, low, c.step, c.digit);
    EXPECT_EQ(high * 16 + low, c.result)
        << "kind " << c.kind << " number " << std::hex << c.number << " step " << c.step
        << " digit " << c.digit;
  }
}

}  // namespace
}  // namespace qm::tests
