#include <core/device/RelayFixture.h>
#include <gui/device/CPasswordEntryDlg.h>
#include <gui/device/PasswordEdit.h>

#include <QCheckBox>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class CPasswordEntryDlgTest : public ::testing::Test, public RelayFixture {
protected:
  CPasswordEntryDlgTest() : RelayFixture(PeerKind::kPty) {}
};

TEST_F(CPasswordEntryDlgTest, testTypedDigitsAreFilteredAndTheRelayUnlocks) {
  gui::CPasswordEntryDlg dlg(program);
  dlg.m_model.m_bPasswordOnly = 1;
  dlg.show();
  EXPECT_FALSE(dlg.m_chkClearAll->isEnabled());
  QTest::keyClicks(dlg.m_edtPassword, "12G");
  EXPECT_EQ(dlg.m_edtPassword->text(), "12");
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.m_model.m_bAccepted, 1);
  EXPECT_EQ(Body(Frames("PA").at(0)), "PA0012");
}

TEST_F(CPasswordEntryDlgTest, testClearAllDisablesThePasswordAndSendsNothing) {
  gui::CPasswordEntryDlg dlg(program);
  dlg.show();
  dlg.m_chkClearAll->click();
  EXPECT_FALSE(dlg.m_edtPassword->isEnabled());
  dlg.accept();
  EXPECT_EQ(dlg.m_model.m_bMayProceed, 1);
  EXPECT_EQ(relay.FrameCount(), 0);
}

}  // namespace
}  // namespace qm::tests
