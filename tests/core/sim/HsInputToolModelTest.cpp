/*
 * Checks that the high-speed input tool validates its two text fields together and stores either
 * both values or neither.
 */
#include "SimToolFixture.h"

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class HsInputToolModelTest : public ::testing::Test, public SimToolFixture {};

TEST_F(HsInputToolModelTest, testBothValuesApplyOnlyWhenBothAreInRange) {
  HsInputToolModel& tool = tools.HsInput();
  tool.LoadFromProgram();
  EXPECT_EQ(tool.Value(0), 1);
  EXPECT_EQ(tool.Value(1), 1);
  EXPECT_EQ(tool.Apply("1000", "0"), HsInputToolModel::kApplied);
  EXPECT_EQ(prog->m_anSimHsInput, (std::array<int, 2>{1000, 0}));
  // A rejected Apply returns the index of the offending field. The 5 is valid by itself, yet the
  // stored 1000 stays because 1001 is past the upper limit of 1000.
  EXPECT_EQ(tool.Apply("5", "1001"), 1);
  EXPECT_EQ(tool.Apply("", "7"), 0);
  EXPECT_EQ(tool.Apply("12a", "7"), 0);
  EXPECT_EQ(prog->m_anSimHsInput, (std::array<int, 2>{1000, 0}));
  active = nullptr;
  EXPECT_EQ(tool.Apply("3", "4"), HsInputToolModel::kApplied);
  EXPECT_EQ(prog->m_anSimHsInput, (std::array<int, 2>{1000, 0}));
}

}  // namespace
}  // namespace qm::tests
