#include <core/ui/NumberListTyping.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

constexpr int kNumpad0 = VirtualKey::Numpad0;

/// Types keys into a list that starts closed; each consumed key that drops
/// the list down leaves it dropped, a closing key closes it. Returns the
/// last entry chosen (-1 when no key was consumed).
int Type(NumberListTyping& typing, const std::vector<int>& keys, int bound, int entries, bool dropped = false) {
  int entry = -1;
  for (const int key : keys) {
    const NumberListTyping::Outcome outcome = typing.OnKey(key, dropped, bound, entries);
    if (!outcome.consumed) continue;
    entry = outcome.entry;
    if (outcome.dropDown) dropped = true;
    if (outcome.closeUp) dropped = false;
  }
  return entry;
}

TEST(NumberListTypingTest, TwoHexKeysPickTheElementOfBothDigits) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    int bound;
    int entries;
    int entry;
  };
  const Case cases[] = {
      {"1 then F, limit 31", {'1', 'F'}, 31, 31, 0x1F - 1},
      {"2 then 5 on Q: 25 beyond 8, 5 alone", {'2', '5'}, 8, 8, 4},
      {"keypad 0 twice: the first element", {kNumpad0, kNumpad0}, 31, 31, 0},
      {"a value above the bound whose digit is 0", {'2', '0'}, 8, 8, 0},
      {"7 then F on an extended M list", {'7', 'F'}, 127, 127, 0x7F - 1},
      {"1 then 5 on a list of 0F", {'1', '5'}, 0x0F, 0x0F, 4},
      {"a single digit past the list's end: its last entry", {'5'}, 2, 2, 1},
      {"M typing limit 127 on a 63-entry list", {'7', 'F'}, 127, 63, 62},
  };
  for (const Case& c : cases) {
    NumberListTyping typing;
    EXPECT_EQ(Type(typing, c.keys, c.bound, c.entries), c.entry) << c.what;
  }
}

TEST(NumberListTypingTest, AMainKeyboardZeroIsOnlyRememberedAndOtherKeysPass) {
  NumberListTyping typing;
  EXPECT_FALSE(typing.OnKey('0', false, 31, 31).consumed);
  EXPECT_EQ(typing.m_nLastKey, '0');
  // The user drops the list with the mouse; 0 and 5 make 05.
  EXPECT_EQ(typing.OnKey('5', true, 31, 31).entry, 4);
  EXPECT_FALSE(typing.OnKey('G', false, 31, 31).consumed);
  EXPECT_FALSE(typing.OnKey(0x0D, true, 31, 31).consumed);
}

TEST(NumberListTypingTest, ADroppedListWithoutAFirstDigitTakesTheKeyAlone) {
  NumberListTyping typing;  // no hex key typed yet
  const NumberListTyping::Outcome outcome = typing.OnKey('3', true, 31, 31);
  EXPECT_TRUE(outcome.consumed);
  EXPECT_TRUE(outcome.closeUp);
  EXPECT_EQ(outcome.entry, 2);
}

TEST(NumberListTypingTest, HexKeyValues) {
  EXPECT_EQ(NumberListTyping::HexKeyValue('0'), 0);
  EXPECT_EQ(NumberListTyping::HexKeyValue('9'), 9);
  EXPECT_EQ(NumberListTyping::HexKeyValue('A'), 10);
  EXPECT_EQ(NumberListTyping::HexKeyValue('F'), 15);
  EXPECT_EQ(NumberListTyping::HexKeyValue(kNumpad0 + 7), 7);
  EXPECT_EQ(NumberListTyping::HexKeyValue('G'), -1);
}

}  // namespace
}  // namespace qm::tests
