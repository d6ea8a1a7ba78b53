/*
 * Tests reading and changing the relay's web login. ReadLogin asks with WR and must come first,
 * since Write uses the login it found to decide whether an old password has to match. Write also
 * asks for the relay's state with MR and sends WW only to a relay that is not running. The outcome
 * holds the message and whether the dialog closes.
 */
#include "RelayFixture.h"

#include <core/device/NetPasswordModel.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

/// A ladder program linked to the simulated relay at station 1.
class NetPasswordModelTest : public ::testing::Test, public RelayFixture {
protected:
  // The fixed station 1 lets the tests compare whole frames, checksum included. RelayFixture is a
  // base, so its program exists before the model is built on it.
  NetPasswordModelTest() : RelayFixture(PeerKind::kPty, 1), model(program) {}
  void SetPassword(const std::string& password) {
    relay.Update([password](RelayState& s) { s.webPassword = password; });
  }
  NetPasswordModel model;
};

TEST_F(NetPasswordModelTest, testWithoutAPasswordThePasswordEntryIsWritten) {
  // Replaces the simulated relay's own answer, so it has to record the frame itself for
  // Frames("WR") to find it. The reply holds eight characters for the user and eight for the
  // password; the second eight are blank, which means no password.
  relay.SetCommand("WR", [this](const RelayRequest& r, RelayState&) {
    Record(r.frame);
    return RelayAnswer::Data("WR  ad min        ");
  });
  ASSERT_TRUE(model.ReadLogin());
  EXPECT_EQ(Frames("WR"), std::vector<std::string>{"\x02?011WR7C\x03"});
  EXPECT_EQ(model.ModuleUser(), "admin");  // blanks anywhere are dropped
  EXPECT_FALSE(model.HasPassword());
  // Without a password on the relay the third argument is the new password and the last one is not
  // used.
  const NetPasswordModel::Outcome outcome = model.Write(false, "user1", "pw1", "ignored");
  EXPECT_EQ(outcome.message, "Write OK!");
  EXPECT_TRUE(outcome.closes);
  EXPECT_EQ(relay.State().webUser, "user1");
  EXPECT_EQ(relay.State().webPassword, "pw1");
}

TEST_F(NetPasswordModelTest, testTheOldPasswordMustMatchBeforeTheLoginIsWritten) {
  SetPassword("Secret");
  ASSERT_TRUE(model.ReadLogin());
  EXPECT_TRUE(model.HasPassword());
  // The entry differs from the stored password only in the case of one letter, so this shows that
  // case counts.
  const NetPasswordModel::Outcome wrong = model.Write(false, "tovek", "secret", "new1");
  EXPECT_EQ(wrong.message, "Confirm old password!");
  EXPECT_FALSE(wrong.closes);
  EXPECT_EQ(relay.CountOf("WW"), 0);
  EXPECT_TRUE(model.Write(false, "tovek", "Secret", "new1").closes);
  EXPECT_EQ(relay.State().webPassword, "new1");
}

TEST_F(NetPasswordModelTest, testClearWritesTheFactoryLogin) {
  SetPassword("Secret");
  // Records the WW frame, which is compared whole below.
  Answer("WW", 319);
  ASSERT_TRUE(model.ReadLogin());
  // Clearing needs no old password: the entry is empty although the relay holds one.
  const NetPasswordModel::Outcome outcome = model.Write(true, "", "", "");
  EXPECT_EQ(outcome.message, "Clear OK!");
  EXPECT_EQ(Frames("WW"), std::vector<std::string>{"\x02?011WW   tovek   tovek93\x03"});
}

TEST_F(NetPasswordModelTest, testARunningRelayGetsNothing) {
  relay.Update([](RelayState& s) { s.running = true; });
  ASSERT_TRUE(model.ReadLogin());
  const NetPasswordModel::Outcome outcome = model.Write(false, "tovek", "pw", "");
  EXPECT_EQ(outcome.message, "The module is running!Write failed!");
  EXPECT_FALSE(outcome.closes);
  EXPECT_EQ(relay.CountOf("WW"), 0);
}

// The base already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test.
class NetPasswordFaultTest : public NetPasswordModelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NetPasswordFaultTest, testAFailedFrameIsNamedAndTheDialogStays) {
  const std::string step = GetParam();
  relay.Inject({RelayFault::kErrorDigit, step, 0, -1, '1'});
  const bool read = model.ReadLogin();
  EXPECT_EQ(read, step != "WR");
  // After a failed WR, Write reports that read failure and sends neither MR nor WW.
  const NetPasswordModel::Outcome outcome = model.Write(false, "tovek", "pw", "");
  EXPECT_FALSE(outcome.closes);
  EXPECT_EQ(outcome.message, step == "WR" ? "Read failed: WR!" : "Write failed: " + step + "!");
  if (step == "WR") {
    EXPECT_EQ(relay.CountOf("MR") + relay.CountOf("WW"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, NetPasswordFaultTest, ::testing::Values("WR", "MR", "WW"));

TEST(NetPasswordRuleTest, testLoginTextsAndFrames) {
  // Eight characters are the limit. A user name refuses blanks and the full stop, while a password
  // may hold punctuation but no blank.
  EXPECT_TRUE(NetPasswordModel::IsValidUser("User0123"));
  EXPECT_FALSE(NetPasswordModel::IsValidUser("User01234"));
  EXPECT_FALSE(NetPasswordModel::IsValidUser("us er"));
  EXPECT_FALSE(NetPasswordModel::IsValidUser("user."));
  EXPECT_TRUE(NetPasswordModel::IsValidPassword("p@ss!~"));
  EXPECT_FALSE(NetPasswordModel::IsValidPassword("pa ss"));
  EXPECT_FALSE(NetPasswordModel::IsValidPassword("123456789"));
  EXPECT_EQ(NetPasswordModel::PadLeftTo8("tovek"), "   tovek");
  EXPECT_EQ(NetPasswordModel::PadLeftTo8(""), std::string(8, ' '));
  CLADProgram program(kShippedCatalogue);
  SettingsExchange exchange(program);
  SettingsExchange::Frame frame{};
  // The login is checked before the frame is touched, so a refused one leaves the first byte at 0.
  EXPECT_FALSE(NetPasswordModel::BuildWWFrame(exchange, frame, "a b", "pw"));
  EXPECT_EQ(frame[0], 0);  // nothing built
  EXPECT_TRUE(NetPasswordModel::BuildWWFrame(exchange, frame, "ab", "pw"));
}

}  // namespace
}  // namespace qm::tests
