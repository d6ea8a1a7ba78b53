/*
 * Checks that title fields survive the way from a block through the model into another block, and
 * that an overlong field stops the store.
 */
#include <core/ui/PrintTitleModel.h>

#include <gtest/gtest.h>

#include <cstring>

namespace qm::tests {
namespace {

TEST(PrintTitleModelTest, testFieldsRoundTripAndLimitsHold) {
  LadTitleBlock block{};
  std::strcpy(block.acTitle.data(), "Pump station");
  std::strcpy(block.acRemarks[2].data(), "last remark");
  PrintTitleModel model;
  model.Load(block);
  EXPECT_EQ(model.m_strField[PrintTitleModel::kTitle], "Pump station");
  EXPECT_EQ(model.m_strField[PrintTitleModel::kRemark3], "last remark");
  model.m_strField[PrintTitleModel::kCompany] = std::string(20, 'c');
  model.m_strField[PrintTitleModel::kDate] = "2024-01-01";
  LadTitleBlock out{};
  ASSERT_TRUE(model.Store(out));
  EXPECT_EQ(std::string(out.acCompany.data()), std::string(20, 'c'));
  EXPECT_EQ(std::string(out.acDate.data()), "2024-01-01");
  EXPECT_EQ(std::string(out.acRemarks[2].data()), "last remark");
  // The fields stored above were accepted, so the version is the one at fault: 11 characters are
  // too many here, while the company may hold 20.
  model.m_strField[PrintTitleModel::kVersion] = std::string(11, 'v');
  EXPECT_EQ(model.FirstTooLong(), PrintTitleModel::kVersion);
  EXPECT_FALSE(model.Store(out));
}

}  // namespace
}  // namespace qm::tests
