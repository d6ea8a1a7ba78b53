/*
 * Tests the password text rules, at most four hexadecimal digits with empty read as 0, and the PA
 * frame that carries the value to the relay on both transports.
 */
#include "RelayFixture.h"

#include <core/device/PasswordText.h>
#include <core/device/SettingsExchange.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

TEST(PasswordTextTest, testTypingAndParsing) {
  EXPECT_TRUE(PasswordText::IsAcceptable("12ab"));
  EXPECT_TRUE(PasswordText::IsAcceptable(""));
  EXPECT_FALSE(PasswordText::IsAcceptable("12G"));
  EXPECT_FALSE(PasswordText::IsAcceptable("12345"));
  EXPECT_EQ(PasswordText::Parse("12ab"), 0x12AB);
  EXPECT_EQ(PasswordText::Parse("f"), 0xF);
  EXPECT_EQ(PasswordText::Parse(""), 0);
}

class PasswordFrameTest : public ::testing::TestWithParam<PeerKind>, public RelayFixture {
protected:
  PasswordFrameTest() : RelayFixture(GetParam()) {}
};

TEST_P(PasswordFrameTest, testThePasswordGoesOutAsFourUpperCaseDigits) {
  SettingsExchange exchange(program);
  // Send returns 1 when the relay accepts the password and 0 when it refuses. The digit 1 in the
  // reply below means refused, the opposite of the return value.
  EXPECT_EQ(PasswordText::Send(exchange, PasswordText::Parse("a")), 1);
  Answer("PA", 7, "PA1");
  EXPECT_EQ(PasswordText::Send(exchange, 0xBEEF), 0);
  ASSERT_EQ(Frames("PA").size(), 2u);
  EXPECT_EQ(Body(Frames("PA")[0]), "PA000A");
  EXPECT_EQ(Body(Frames("PA")[1]), "PABEEF");
  EXPECT_EQ(Station(Frames("PA")[1]), "07");
}

INSTANTIATE_TEST_SUITE_P(Transports, PasswordFrameTest, ::testing::Values(PeerKind::kPty, PeerKind::kTcp), KindName);

}  // namespace
}  // namespace qm::tests
