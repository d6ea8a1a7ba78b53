/*
 * Presses OK in the password input dialog twice, once with an answering relay and once with the PA
 * exchange dropped, and checks the window, the signal and the program's password.
 */
#include <core/device/RelayFixture.h>
#include <gui/device/CPasswordInputDlg.h>
#include <gui/device/PasswordEdit.h>
#include <support/ReplyWaits.h>

#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class CPasswordInputDlgTest : public ::testing::Test, public RelayFixture {
protected:
  CPasswordInputDlgTest() : RelayFixture(PeerKind::kPty) {}
};

TEST_F(CPasswordInputDlgTest, testOkSetsTheProgramAndAFailedSendKeepsTheDialogOpen) {
  gui::CPasswordInputDlg dlg(program);
  QSignalSpy modified(&dlg, &gui::CPasswordInputDlg::programModified);
  dlg.show();
  // FFFF is stored as 0, not as 0xFFFF.
  QTest::keyClicks(dlg.m_edtPassword, "FFFF");
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(program.m_nPassword, 0);
  EXPECT_EQ(modified.count(), 1);

  gui::CPasswordInputDlg again(program);
  relay.Inject({RelayFault::kDrop, "PA", 0, -1});
  const SilentReplyWait wait(program.m_port);
  again.show();
  QTest::keyClicks(again.m_edtPassword, "42");
  again.accept();
  EXPECT_TRUE(again.isVisible());
  // The text is read as hexadecimal, and the program holds it even though the send failed.
  EXPECT_EQ(program.m_nPassword, 0x42);
}

}  // namespace
}  // namespace qm::tests
