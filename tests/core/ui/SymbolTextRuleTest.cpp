/*
 * Checks that symbol texts are cut to twelve stored bytes, counted at two per Chinese character.
 */
#include <core/ui/SymbolTextRule.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

TEST(SymbolTextRuleTest, TwelveStoredBytesWhereAChineseCharacterTakesTwo) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"ABCDEFGHIJKL", "ABCDEFGHIJKL"},
      {"ABCDEFGHIJKLM", "ABCDEFGHIJKL"},
      {"输入输出定时器计数", "输入输出定时"},
      {"A输入输出定时", "A输入输出定"},  // a half character never stays
      {"", ""},
  };
  // In the mixed case, A and five characters take 11 bytes; the sixth would need 13, so it goes
  // whole.
  for (const auto& c : cases) {
    EXPECT_EQ(SymbolTextRule::Clip(c.typed), c.kept) << c.typed;
    EXPECT_TRUE(SymbolTextRule::Fits(SymbolTextRule::Clip(c.typed)));
  }
  EXPECT_EQ(SymbolTextRule::StoredBytes("输入"), 4u);
  EXPECT_FALSE(SymbolTextRule::Fits("输入输出定时器"));
}

}  // namespace
}  // namespace qm::tests
