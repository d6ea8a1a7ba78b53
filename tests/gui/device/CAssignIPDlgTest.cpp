/*
 * Drives the MAC and IP entry dialog through one refused and one accepted attempt, checking the
 * message, the open window and the values left in its model.
 */
#include <gui/device/CAssignIPDlg.h>
#include <support/RecordingUiHost.h>

#include <QLineEdit>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

TEST(CAssignIPDlgTest, testABadMacKeepsTheDialogOpenAndAGoodOneIsNormalised) {
  RecordingUiHost host;
  gui::CAssignIPDlg dlg;
  dlg.show();
  dlg.m_edtMac->setText("0A-1B-2C-3D-4E-5G");
  dlg.accept();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(host.Messages().back(), "Illegal characters for MAC!");
  // Single digits are padded, so 1-2-3-4-5-6 is stored as 01-02-03-04-05-06.
  dlg.m_edtMac->setText("1-2-3-4-5-6");
  dlg.m_edtIp->setText("127.1.2.3");
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.m_model.m_strMac, "01-02-03-04-05-06");
  EXPECT_EQ(dlg.m_model.m_strIp, "127.1.2.3");
}

}  // namespace
}  // namespace qm::tests
