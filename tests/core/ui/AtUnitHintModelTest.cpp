/*
 * Arms the hint for a temperature input and for an analog output, then checks how the two choices
 * change the operand. The first choice refers to the channel itself, the second to the register
 * picked from the list, and both use the same index.
 */
#include <core/ui/AtUnitHintModel.h>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {
namespace {

TEST(AtUnitHintModelTest, TemperatureChoicesReferToTheChannelOrItsRegister) {
  AtUnitHintModel hint;
  std::vector<int> posted;
  hint.m_notify = [&](int message) { posted.push_back(message); };
  hint.Arm(1, 3);
  EXPECT_EQ(hint.m_strFirstText, "C(-1000~6000)");
  EXPECT_EQ(hint.m_strLabel, "--AT01");
  EXPECT_EQ(hint.m_entries, (std::vector<std::string>{"CA", "CB", "CC", "CD"}));
  EXPECT_FALSE(hint.m_bListEnabled);
  EXPECT_EQ(hint.m_nChoice, 0);
  EXPECT_EQ(hint.m_bShown, 1);
  // Arming selects neither choice, so the operand stays empty until one is made.
  EXPECT_TRUE(hint.Operand().family.empty());

  hint.ChooseSecond();
  hint.ChooseRegister(2);
  EXPECT_EQ(hint.m_nChoice, 2);
  EXPECT_EQ(hint.m_nIndex, 2);
  EXPECT_EQ(hint.m_strLabel, "--AT03");
  EXPECT_EQ(hint.Operand(), (HintOperand{"DR", 0xCC}));
  ASSERT_FALSE(posted.empty());
  for (const int message : posted) EXPECT_EQ(message, 1063);

  // The list is switched off but its index 2 is kept, so the operand changes from register 0xCC to
  // channel 3.
  hint.ChooseFirst();
  EXPECT_FALSE(hint.m_bListEnabled);
  EXPECT_EQ(hint.m_nIndex, 2);
  EXPECT_EQ(hint.m_strLabel, "--AT03");
  EXPECT_EQ(hint.Operand(), (HintOperand{"AT", 3}));
}

TEST(AtUnitHintModelTest, AnalogOutputsAndSlotsWithoutAMessage) {
  AtUnitHintModel hint;
  int posted = 0;
  hint.m_notify = [&](int) { ++posted; };
  hint.Arm(2, 8);  // no such slot
  EXPECT_EQ(hint.m_strSecondText, "12 bit(0~4095)");
  EXPECT_EQ(hint.m_strLabel, "--AQ01");
  EXPECT_EQ(hint.m_entries.front(), "D4");
  hint.ChooseSecond();
  hint.ChooseRegister(3);
  // Index 3 counts from D4, giving 0xD7; the choices work although this slot posts nothing.
  EXPECT_EQ(hint.Operand(), (HintOperand{"DR", 0xD7}));
  EXPECT_EQ(posted, 0);
  hint.Hide();
  EXPECT_EQ(hint.m_bShown, 0);
}

}  // namespace
}  // namespace qm::tests
