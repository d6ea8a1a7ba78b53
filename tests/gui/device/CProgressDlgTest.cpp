#include <gui/device/CProgressDlg.h>

#include <QProgressBar>

#include <gtest/gtest.h>

namespace qm::gui::tests {
namespace {

TEST(CProgressDlgTest, AStepShowsItsTextAndRangeUntilHidden) {
  CProgressDlg dialog;
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
  dialog.BeginStep("Writing ladder...", 40);
  EXPECT_TRUE(dialog.IsShown());
  EXPECT_EQ(dialog.m_strText, "Writing ladder...");
  EXPECT_EQ(dialog.m_progress->maximum(), 40);
  EXPECT_EQ(dialog.m_progress->value(), 0);
  dialog.SetPosition(17);
  EXPECT_EQ(dialog.m_progress->value(), 17);
  dialog.Hide();
  EXPECT_FALSE(dialog.IsShown());
}

}  // namespace
}  // namespace qm::gui::tests
