/*
 * Checks the operand combo's lookups from a prefix to its hint and unit texts, and from a
 * selection to its message number.
 */
#include <core/ui/OperandComboRules.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

TEST(OperandComboRulesTest, testHintsTextsAndMessages) {
  EXPECT_EQ(OperandComboRules::HintFor("A"), OperandHint::kRange);
  EXPECT_EQ(OperandComboRules::HintFor("AT"), OperandHint::kUnit);
  EXPECT_EQ(OperandComboRules::HintFor("AQ"), OperandHint::kUnit);
  EXPECT_EQ(OperandComboRules::HintFor("DR"), OperandHint::kNone);
  EXPECT_EQ(OperandComboRules::UnitTexts("AT").texts[2], "--AT01");
  EXPECT_EQ(OperandComboRules::UnitTexts("AQ").nKind, 2);
  // 1 and 7 are the ends of the range, numbered 1073 plus the selection; 0 and 8 lie outside it
  // and give 0.
  EXPECT_EQ(OperandComboRules::SelectionMessage(1), 1074);
  EXPECT_EQ(OperandComboRules::SelectionMessage(7), 1080);
  EXPECT_EQ(OperandComboRules::SelectionMessage(0), 0);
  EXPECT_EQ(OperandComboRules::SelectionMessage(8), 0);
}

}  // namespace
}  // namespace qm::tests
