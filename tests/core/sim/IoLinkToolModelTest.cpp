#include "SimToolFixture.h"

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class IoLinkToolModelTest : public ::testing::Test, public SimToolFixture {};

TEST_F(IoLinkToolModelTest, testABitTogglesInTheProgramExceptWhileMonitoring) {
  IoLinkToolModel& tool = tools.IoLink();
  prog->m_pIntPairTable->m_anFirst[63] = 1;
  tools.RefreshTools();
  EXPECT_EQ(tool.Bit(63), 1);
  EXPECT_TRUE(tool.ToggleBit(5));
  EXPECT_EQ(prog->m_pIntPairTable->m_anFirst[5], 1);
  EXPECT_TRUE(tool.ToggleBit(5));
  EXPECT_EQ(prog->m_pIntPairTable->m_anFirst[5], 0);
  prog->m_bMonitoring = 1;
  EXPECT_FALSE(tool.ToggleBit(5));
  EXPECT_FALSE(tool.ToggleBit(64));
  EXPECT_EQ(tool.Bit(5), 0);
}

}  // namespace
}  // namespace qm::tests
