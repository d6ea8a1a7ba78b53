/*
 * Checks how AssignIpModel brings a typed MAC and IP address into one form. Accept stores the two
 * texts only if both are valid; otherwise it returns false and leaves the stored ones alone.
 */
#include <core/device/AssignIpModel.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qm::tests {
namespace {

struct MacCase {
  const char* typed;
  std::optional<std::string> normalised;
};

class AssignIpModelMacTest : public ::testing::TestWithParam<MacCase> {};

TEST_P(AssignIpModelMacTest, testNormaliseMac) {
  // Missing groups are filled with zeros from the left, so "AB" lands in the last one. A group is
  // judged by its value, not its length: 0FF is 255 and passes, 100 is 256 and fails.
  EXPECT_EQ(AssignIpModel::NormaliseMac(GetParam().typed), GetParam().normalised);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, AssignIpModelMacTest, ::testing::Values(
    MacCase{"0a-1b-2c-3d-4e-5f",  "0A-1B-2C-3D-4E-5F"},
    MacCase{"0A-1B-2C-3D-4E-5G",  std::nullopt},
    MacCase{"1-2-3-4-5-6",        "01-02-03-04-05-06"},
    MacCase{"AB",                 "00-00-00-00-00-AB"},
    MacCase{"0A-1B-2C-3D-4E-100", std::nullopt},
    MacCase{"0A-1B-2C-3D-4E-0FF", "0A-1B-2C-3D-4E-FF"},
    MacCase{"0A:1B:2C:3D:4E:5F",  std::nullopt},
    MacCase{"1-2-3-4-5-6-7",      std::nullopt}));
// clang-format on

TEST(AssignIpModelTest, testAcceptKeepsTheTextsOnlyWhenBothAreValid) {
  AssignIpModel model;
  EXPECT_FALSE(model.Accept("0A-1B-2C-3D-4E-5G", "127.0.0.1"));
  EXPECT_EQ(model.m_strError, "Illegal characters for MAC!");
  EXPECT_EQ(model.m_strMac, AssignIpModel::kDefaultMac);
  // The MAC is valid this time, so the 256 in the IP address alone causes the refusal.
  EXPECT_FALSE(model.Accept("0a-1b-2c-3d-4e-5f", "127.0.0.256"));
  EXPECT_TRUE(model.Accept("0a-1b-2c-3d-4e-5f", AssignIpModel::kDefaultIp));
  // Leading zeros (as the default text has them) are dropped.
  ASSERT_TRUE(model.Accept("0a-1b-2c-3d-4e-5f", "127.000.000.003"));
  EXPECT_EQ(model.m_strMac, "0A-1B-2C-3D-4E-5F");
  EXPECT_EQ(model.m_strIp, "127.0.0.3");
}

}  // namespace
}  // namespace qm::tests
