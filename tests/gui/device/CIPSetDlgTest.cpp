/*
 * Checks the address list dialog, whose entries are edited in place in a table and reach m_entries
 * on OK but not on Cancel. The fixture fills one entry before showing the dialog and waits for it
 * to be active, so typed keys arrive.
 */
#include <gui/device/CIPSetDlg.h>
#include <gui/ui/CEditableListCtrl.h>
#include <gui/ui/CListIpEdit.h>

#include <QApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

struct CIPSetDlgTest : ::testing::Test {
  gui::CIPSetDlg dlg;
  CIPSetDlgTest() {
    dlg.m_entries[2] = {3, "127.0.0.3", {127, 0, 0, 3}};
    dlg.show();
    dlg.activateWindow();
    QApplication::setActiveWindow(&dlg);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
  }
};

TEST_F(CIPSetDlgTest, testAnAddressEditedInPlaceComesBackOnOk) {
  ASSERT_EQ(dlg.m_list->rowCount(), 8);
  EXPECT_EQ(dlg.m_list->item(2, gui::CIPSetDlg::kIpColumn)->text(), "127.0.0.3");
  // Rows count from 0 and the shown numbers from 1, so row 7 reads 8.
  EXPECT_EQ(dlg.m_list->item(7, 1)->text(), "8");
  dlg.EditRow(5);
  gui::CListIpEdit* edit = dlg.m_list->openIpEdit();
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, "127.0.1.60");
  // The editor is still open here; OK must take its text as well.
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.m_entries[5].text, "127.0.1.60");
  EXPECT_EQ(dlg.m_entries[5].bytes, (std::array<std::uint8_t, 4>{127, 0, 1, 60}));
  EXPECT_EQ(dlg.m_entries[2].text, "127.0.0.3");
}

TEST_F(CIPSetDlgTest, testCancelLeavesTheEntries) {
  dlg.EditRow(2);
  QTest::keyClicks(dlg.m_list->openIpEdit(), "1");
  dlg.reject();
  EXPECT_EQ(dlg.m_entries[2].text, "127.0.0.3");
}

}  // namespace
}  // namespace qm::tests
