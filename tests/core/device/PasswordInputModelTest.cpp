/*
 * Tests that a typed password is read as hexadecimal, stored in the program and sent as four
 * digits.
 */
#include "RelayFixture.h"

#include <core/device/PasswordInputModel.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class PasswordInputModelTest : public ::testing::Test, public RelayFixture {
protected:
  PasswordInputModelTest() : RelayFixture(PeerKind::kPty) {}
};

TEST_F(PasswordInputModelTest, testFFFFMeansNoPassword) {
  PasswordInputModel model(program);
  // ffff is turned into 0 before both storing and sending.
  EXPECT_TRUE(model.Submit("ffff"));
  EXPECT_EQ(program.m_nPassword, 0);
  EXPECT_EQ(Body(Frames("PA").at(0)), "PA0000");
  EXPECT_TRUE(model.Submit("c3"));
  EXPECT_EQ(program.m_nPassword, 0xC3);
  EXPECT_EQ(Body(Frames("PA").at(1)), "PA00C3");
}

}  // namespace
}  // namespace qm::tests
