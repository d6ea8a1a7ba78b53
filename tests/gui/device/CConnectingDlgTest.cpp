/*
 * Runs the station scan dialog against a simulated relay that answers as station 30, starting from
 * an unlinked program. The tests set the range and timing before showing the dialog, then let the
 * event loop run until it closes itself or is cancelled.
 */
#include <core/device/RelayFixture.h>
#include <gui/device/CConnectingDlg.h>

#include <QProgressBar>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class CConnectingDlgTest : public ::testing::Test, public RelayFixture {
protected:
  CConnectingDlgTest() : RelayFixture(PeerKind::kPty, 30) { program.m_bLinked = 0; }
  /// Shows the dialog and waits until it closed itself.
  static void RunToEnd(gui::CConnectingDlg& dlg) {
    dlg.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); }, 20000));
  }
};

TEST_F(CConnectingDlgTest, testFindsTheStationAndFollowsTheProgress) {
  gui::CConnectingDlg dlg(program);
  dlg.m_nFirst = 20;
  dlg.m_nLast = 40;
  dlg.m_timing = {0, 5, 30};
  RunToEnd(dlg);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.m_bFound, 1);
  EXPECT_EQ(dlg.m_nFoundStation, 30);
  // The bar spans last minus first: 40 - 20 = 20.
  EXPECT_EQ(dlg.m_progress->maximum(), 20);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(CConnectingDlgTest, testAnExhaustedRangeReportsUnlessSilent) {
  for (const int silent : {0, 1}) {
    gui::CConnectingDlg dlg(program);
    dlg.m_nFirst = 5;
    dlg.m_nLast = 6;
    dlg.m_bSilent = silent;
    dlg.m_timing = {0, 0, 30};
    RunToEnd(dlg);
    EXPECT_EQ(dlg.m_bFound, 0);
  }
  // Both runs fail, but only the one with silent 0 adds a message, hence one in total.
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0], "Communication error!!!");
}

TEST_F(CConnectingDlgTest, testCancelEndsTheScan) {
  gui::CConnectingDlg dlg(program);
  dlg.m_nFirst = 0;
  // The range stops just short of station 30, so the scan cannot end by finding it. Fewer than 20
  // frames for 30 stations shows that Cancel cut it short.
  dlg.m_nLast = 29;
  dlg.m_timing = {0, 40, 30};
  dlg.show();
  QTest::qWait(150);
  dlg.m_btnCancel->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); }, 5000));
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_EQ(dlg.m_bFound, 0);
  EXPECT_LT(relay.FrameCount(), 20);
}

}  // namespace
}  // namespace qm::tests
