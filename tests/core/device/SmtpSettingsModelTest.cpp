/*
 * Exercises SmtpSettingsModel through its static text rules, through a fixture that loads one
 * account and edits the entries, and through the static host lookup. In the fixture tests the
 * entries such as senderText, portText and serverIp are set first. ValidateEmailAddresses then
 * checks them and carries them into model.account and model.server. The loaded addresses make a
 * refused or empty entry visible, because the old value is still there to compare with.
 */
#include <core/device/SmtpSettingsModel.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace qm::tests {
namespace {

TEST(SmtpSettingsModelTest, testEmailAddressRule) {
  // The accepted rows allow letters, underscore, hyphen and inner dots, and a domain without a
  // dot. The refused rows cover an empty side, a second @, a dot at either end of a part, a
  // doubled dot, a space, a plus sign and bytes outside ASCII.
  const std::pair<const char*, bool> cases[] = {
      {"relay@example.invalid", true}, {"a_b-c.d@mail-host.x_y", true}, {"me@localhost", true},
      {"@example.invalid", false},     {"me@", false},                  {"me@a@b", false},
      {".me@example.invalid", false},  {"me.@example.invalid", false},  {"me@.example", false},
      {"me@example.", false},          {"me@exa..mple", false},         {"m e@example.invalid", false},
      {"me+x@example.invalid", false}, {"me\xC3\xA4@example.invalid", false}, {"no-at-sign", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(SmtpSettingsModel::IsValidEmailAddress(text), valid) << text;
  // The limit is inclusive: 18 characters fit in 18 and 19 do not. The tab case has just 8
  // characters, so it is refused for its content and not its length.
  EXPECT_TRUE(SmtpSettingsModel::IsPrintableWithin(std::string(18, 'x'), 18));
  EXPECT_FALSE(SmtpSettingsModel::IsPrintableWithin(std::string(19, 'x'), 18));
  EXPECT_FALSE(SmtpSettingsModel::IsPrintableWithin("tab\there", 18));
}

class SmtpSettingsEntriesTest : public ::testing::Test {
protected:
  SmtpSettingsEntriesTest() {
    account.m_strSender = "old@example.invalid";
    account.m_strReceiver = "to@example.invalid";
    // The addresses are put into the account before Load, so the model starts with both of them.
    model.Load(account, server, 1, 0);
  }
  SmtpAccount account;
  SmtpServerSettings server;
  SmtpSettingsModel model;
};

TEST_F(SmtpSettingsEntriesTest, testClearedAddressesKeepTheStoredOnes) {
  model.senderText.clear();
  model.receiverText.clear();
  // Leading zeros do not make the port octal: "0025" gives 25, where an octal reading would give
  // 21.
  model.portText = "0025";
  model.serverIp = {127, 0, 0, 9};
  ASSERT_TRUE(model.ValidateEmailAddresses());
  EXPECT_EQ(model.account.m_strSender, "old@example.invalid");
  EXPECT_EQ(model.account.m_strReceiver, "to@example.invalid");
  EXPECT_EQ(model.account.m_nPort, 25);
  EXPECT_EQ(model.account.m_strServerIp, "127.0.0.9");
}

TEST_F(SmtpSettingsEntriesTest, testAMalformedAddressIsNamedAndNothingIsTaken) {
  model.senderText = "new@example.invalid";
  // The sender is valid here and the receiver is not. That the old sender survives shows that both
  // are checked before either one is stored.
  model.receiverText = "bad@";
  std::string error;
  EXPECT_FALSE(model.ValidateEmailAddresses(&error));
  EXPECT_EQ(error, "Incoming Email format is illegal! ");
  EXPECT_EQ(model.account.m_strSender, "old@example.invalid");
  // The receiver is still "bad@", so both entries are now wrong and the message about the sender
  // is the one reported.
  model.senderText = "bad";
  EXPECT_FALSE(model.ValidateEmailAddresses(&error));
  EXPECT_EQ(error, "Outgoing Email format is illegal! ");
}

TEST_F(SmtpSettingsEntriesTest, testALookupFillsTheListAndAFailedOneKeepsIt) {
  EXPECT_TRUE(model.ApplyLookup(std::vector<std::string>{"127.0.0.7", "127.0.0.8"}));
  EXPECT_EQ(model.selectedAddress, 0);
  // A lookup without a result returns false and leaves the two addresses of the earlier one in
  // place.
  EXPECT_FALSE(model.ApplyLookup(std::nullopt));
  EXPECT_EQ(model.addresses.size(), 2u);
  model.selectedAddress = 1;
  model.serverMode = 1;
  model.hostName = "mail.example.invalid";
  ASSERT_TRUE(model.ValidateEmailAddresses());
  EXPECT_EQ(model.server.m_abServerIp, (std::array<std::uint8_t, 4>{127, 0, 0, 8}));
  EXPECT_EQ(model.server.m_nCount, 2);
  EXPECT_EQ(model.server.m_nValue, 1);
  EXPECT_EQ(model.server.m_nMode, 1);
}

TEST_F(SmtpSettingsEntriesTest, testControlStatesFollowTheChoices) {
  // Looks a control up by its id in a fresh list and returns a copy, since the list dies with the
  // call. The result of the search is dereferenced directly, so the id asked for must be in the
  // list.
  const auto state = [this](int id, const std::string& edition = "HALM") {
    const auto states = model.ControlStates(edition);
    return *std::find_if(states.begin(), states.end(), [id](const auto& s) { return s.id == id; });
  };
  using M = SmtpSettingsModel;
  model.customServer = 0;
  EXPECT_EQ(state(M::kAddress), (M::ControlState{M::kAddress, false, false}));
  EXPECT_EQ(state(M::kAuthMask), (M::ControlState{M::kAuthMask, true, false}));
  EXPECT_EQ(state(M::kReceiver), (M::ControlState{M::kReceiver, true, true}));
  EXPECT_FALSE(state(M::kResolve).enabled);
  model.customServer = 1;
  model.serverMode = 1;
  EXPECT_TRUE(state(M::kResolve).enabled);
  EXPECT_EQ(state(M::kAddress), (M::ControlState{M::kAddress, true, false}));
  EXPECT_FALSE(state(M::kAuthMask).shown);
  EXPECT_FALSE(state(M::kHmiList).shown);
  // The choices are the same as in the line above; the edition text alone brings the list into
  // view.
  EXPECT_TRUE(state(M::kHmiList, "YRE").shown);
}

TEST(SmtpSettingsModelLookupTest, testTheLoopbackNameResolvesAndAnEmptyOneFails) {
  const auto found = SmtpSettingsModel::ResolveHost("localhost");
  ASSERT_TRUE(found.has_value());
  // A name can resolve to several addresses, so one in the 127 range is enough. The empty name
  // must give no value at all, not an empty list.
  EXPECT_TRUE(std::any_of(found->begin(), found->end(), [](const std::string& a) { return a.starts_with("127."); }));
  EXPECT_FALSE(SmtpSettingsModel::ResolveHost("").has_value());
}

}  // namespace
}  // namespace qm::tests
