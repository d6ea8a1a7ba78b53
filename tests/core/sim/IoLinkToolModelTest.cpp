/*
 * Checks that the I/O link tool shows and toggles the 64 link bits the ladder exchanges, and
 * refuses to toggle while monitoring.
 */
#include "SimToolFixture.h"

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class IoLinkToolModelTest : public ::testing::Test, public SimToolFixture {};

TEST_F(IoLinkToolModelTest, testABitTogglesTheLadderLinkBitsExceptWhileMonitoring) {
  IoLinkToolModel& tool = tools.IoLink();
  // The table the ladder's I/O link elements exchange, not the base's.
  auto& bits = prog->m_pSimIoTable->m_anFirst;
  bits[63] = 1;
  // The bit was set directly in the table, so the tool has to be refreshed before it shows the new
  // value.
  tools.RefreshTools();
  EXPECT_EQ(tool.Bit(63), 1);
  EXPECT_TRUE(tool.ToggleBit(5));
  EXPECT_EQ(bits[5], 1);
  EXPECT_EQ(prog->m_pIntPairTable->m_anFirst[5], 0);
  EXPECT_TRUE(tool.ToggleBit(5));
  EXPECT_EQ(bits[5], 0);
  prog->m_bMonitoring = 1;
  EXPECT_FALSE(tool.ToggleBit(5));
  EXPECT_FALSE(tool.ToggleBit(64));
  EXPECT_EQ(tool.Bit(5), 0);
}

}  // namespace
}  // namespace qm::tests
