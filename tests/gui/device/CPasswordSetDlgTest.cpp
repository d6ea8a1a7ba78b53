/*
 * Changes a password with prepared relay answers on a TCP peer. The MR reply decides whether the
 * old password is asked for, and the PA reply whether the change goes through.
 */
#include <core/device/RelayFixture.h>
#include <gui/device/CPasswordSetDlg.h>
#include <gui/device/PasswordEdit.h>

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class CPasswordSetDlgTest : public ::testing::Test, public RelayFixture {
protected:
  CPasswordSetDlgTest() : RelayFixture(PeerKind::kTcp) {}
};

TEST_F(CPasswordSetDlgTest, testAWrongOldPasswordIsReportedAndTheProgramKeepsItsPassword) {
  // Prepared before show(), because the old-password field already reflects this reply once the
  // window is up.
  Answer("MR", 3, "MR0B4001");  // the relay has a password
  Answer("PA", 7, "PA1");       // and refuses the old one
  program.m_nPassword = 0x1234;
  gui::CPasswordSetDlg dlg(program);
  dlg.show();
  EXPECT_TRUE(dlg.m_edtOld->isEnabled());
  QTest::keyClicks(dlg.m_edtOld, "9999");
  QTest::keyClicks(dlg.m_edtNew, "abcd");
  dlg.accept();
  // A refusal also ends as Accepted, so only the message and the unchanged program password reveal
  // it.
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(host.Messages().back(), "Wrong password!!!");
  EXPECT_EQ(program.m_nPassword, 0x1234);
}

TEST_F(CPasswordSetDlgTest, testWithoutAPasswordTheNewOneIsSet) {
  Answer("MR", 3, "MR0B4000");
  gui::CPasswordSetDlg dlg(program);
  dlg.show();
  EXPECT_FALSE(dlg.m_edtOld->isEnabled());
  QTest::keyClicks(dlg.m_edtNew, "7");
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(program.m_nPassword, 7);
  EXPECT_EQ(Body(Frames("PA").at(0)), "PA0007");
}

}  // namespace
}  // namespace qm::tests
