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

// A transfer marks the record it sends; a lone record numbered past its group's range
// shows the bar full, not left where it was.
TEST(CProgressDlgTest, APositionPastTheRangeShowsTheBarAtItsEnd) {
  CProgressDlg dialog;
  dialog.BeginStep("Writing AS...", 15);
  dialog.ShowMark({.textId = -1, .range = -1, .position = 31});
  EXPECT_EQ(dialog.m_progress->value(), 15);
  dialog.SetPosition(-4);
  EXPECT_EQ(dialog.m_progress->value(), 0);
}

}  // namespace
}  // namespace qm::gui::tests
