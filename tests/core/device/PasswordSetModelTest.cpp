/*
 * Tests setting a new relay password. ReadPasswordState comes first and finds out whether the old
 * password is needed; Submit then checks the old one if so, stores the new one and sends it.
 */
#include "RelayFixture.h"

#include <core/device/PasswordSetModel.h>
#include <support/ReplyWaits.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class PasswordSetModelTest : public ::testing::Test, public RelayFixture {
protected:
  PasswordSetModelTest() : RelayFixture(PeerKind::kTcp) {}
  /// The relay reports a password in "MR" reply byte 12.
  void RelayHasPassword(bool has) { Answer("MR", 3, std::string("MR0B400") + (has ? '1' : '0')); }
};

TEST_F(PasswordSetModelTest, testWithAPasswordTheOldOneIsCheckedFirst) {
  RelayHasPassword(true);
  PasswordSetModel model(program);
  model.ReadPasswordState();
  EXPECT_TRUE(model.IsOldPasswordEnabled());
  // Both use PA: the first frame checks the old password 12 and the second sets the new one.
  EXPECT_EQ(model.Submit("beef", "12"), PasswordSetModel::Outcome::kClose);
  EXPECT_EQ(program.m_nPassword, 0xBEEF);
  ASSERT_EQ(Frames("PA").size(), 2u);
  EXPECT_EQ(Body(Frames("PA")[0]), "PA0012");
  EXPECT_EQ(Body(Frames("PA")[1]), "PABEEF");

  Answer("PA", 7, "PA1");
  // The old password is refused, so the new one does not reach the program.
  EXPECT_EQ(model.Submit("1", "99"), PasswordSetModel::Outcome::kWrongPassword);
  EXPECT_EQ(program.m_nPassword, 0xBEEF);
}

TEST_F(PasswordSetModelTest, testWithoutAPasswordTheNewOneIsStoredThenSent) {
  RelayHasPassword(false);
  PasswordSetModel model(program);
  model.ReadPasswordState();
  EXPECT_FALSE(model.IsOldPasswordEnabled());
  relay.Inject({RelayFault::kDrop, "PA", 0, -1});
  const SilentReplyWait wait(program.m_port);
  // The dialog stays open because the relay gave no answer.
  EXPECT_EQ(model.Submit("7", ""), PasswordSetModel::Outcome::kStay);
  EXPECT_EQ(program.m_nPassword, 7);  // already in the program
}

}  // namespace
}  // namespace qm::tests
