/*
 * Arms the hint for channel 1 and switches through its three ranges, checking that the chosen
 * index drives label and operand together. In the current range index 2 gives label 5 + 2 = A07
 * and register 0xE4 + 2 = 0xE6.
 */
#include <core/ui/AnalogRangeHintModel.h>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {
namespace {

TEST(AnalogRangeHintModelTest, TheThreeRangesAndTheirRegisters) {
  AnalogRangeHintModel hint;
  std::vector<int> posted;
  hint.m_notify = [&](int message) { posted.push_back(message); };
  hint.Arm(1);
  EXPECT_EQ(hint.m_strLabel, "--A01");
  EXPECT_FALSE(hint.m_bListEnabled);

  hint.ChooseCurrent();
  EXPECT_EQ(hint.m_entries, (std::vector<std::string>{"E4", "E5", "E6", "E7"}));
  EXPECT_EQ(hint.m_nIndex, 0);
  EXPECT_EQ(hint.m_strLabel, "--A05");
  hint.ChooseRegister(2);
  EXPECT_EQ(hint.m_strLabel, "--A07");
  EXPECT_EQ(hint.Operand(), (HintOperand{"DR", 0xE6}));

  hint.ChooseTwelveBit();
  EXPECT_EQ(hint.m_entries.size(), 8u);
  EXPECT_EQ(hint.m_entries.front(), "E8");
  EXPECT_EQ(hint.m_strLabel, "--A01");
  EXPECT_EQ(hint.Operand(), (HintOperand{"DR", 0xE8}));

  // Index 7 means channel 8, which survives the switch to ten bit; with the list off, the operand
  // names the channel, not a DR register.
  hint.ChooseRegister(7);
  hint.ChooseTenBit();
  EXPECT_FALSE(hint.m_bListEnabled);
  EXPECT_EQ(hint.Operand(), (HintOperand{"A", 8}));
  for (const int message : posted) EXPECT_EQ(message, 1061);
  EXPECT_GE(posted.size(), 6u);  // every radio posts twice
}

}  // namespace
}  // namespace qm::tests
