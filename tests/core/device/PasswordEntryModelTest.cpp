/*
 * Tests the password prompt, whose Submit sends PA and puts the relay's verdict in the model's
 * outputs. Its return value tells whether the dialog may close, not whether the password was
 * right.
 */
#include "RelayFixture.h"

#include <core/device/PasswordEntryModel.h>
#include <support/ReplyWaits.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class PasswordEntryModelTest : public ::testing::Test, public RelayFixture {
protected:
  PasswordEntryModelTest() : RelayFixture(PeerKind::kPty) {}
};

TEST_F(PasswordEntryModelTest, testClearAllProceedsWithoutSending) {
  PasswordEntryModel model(program);
  model.m_bClearAll = 1;
  EXPECT_TRUE(model.Submit("12"));
  EXPECT_EQ(model.m_bMayProceed, 1);
  EXPECT_EQ(relay.FrameCount(), 0);
}

TEST_F(PasswordEntryModelTest, testTheRelaysVerdictSetsTheOutputs) {
  PasswordEntryModel model(program);
  model.m_bPasswordOnly = 1;
  model.m_bClearAll = 1;  // ignored in password-only mode
  EXPECT_TRUE(model.Submit("1a2b"));
  EXPECT_EQ(model.m_bAccepted, 1);
  // The text is read as hexadecimal, in either case.
  EXPECT_EQ(model.m_nAccepted, 0x1A2B);
  Answer("PA", 7, "PA1");
  PasswordEntryModel refused(program);
  // The relay answered, so Submit returns true although it refused; only the missing answer
  // further down gives false.
  EXPECT_TRUE(refused.Submit("1111"));
  EXPECT_EQ(refused.m_bMayProceed, 0);
  relay.Inject({RelayFault::kDrop, "PA", 0, -1});
  const SilentReplyWait wait(program.m_port);
  EXPECT_FALSE(refused.Submit("1111"));  // the dialog stays open
}

}  // namespace
}  // namespace qm::tests
