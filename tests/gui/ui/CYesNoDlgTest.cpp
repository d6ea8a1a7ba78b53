/*
 * Checks the answers of the yes/no and yes/no/cancel dialogs and how the first one sizes itself to
 * its text. The answer tests run a dialog modally and click or close it from a queued action,
 * while the size tests call FitToText on a dialog that is not shown and compare the geometry
 * before and after.
 */
#include <gui/ui/CYesNoCancelDlg.h>
#include <gui/ui/CYesNoDlg.h>

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace qm::gui::tests {
namespace {

/// Runs the dialog modally and lets the action answer it once it is up.
template <typename Dialog, typename Action>
int RunAnswered(Dialog& dialog, Action action) {
  // Queued before exec, which blocks until the dialog is answered. The reference stays valid
  // because the dialog belongs to the caller.
  QTimer::singleShot(0, &dialog, [&dialog, action] { action(dialog); });
  return dialog.exec();
}

TEST(CYesNoDlgTest, YesAcceptsAndNoOrClosingRejects) {
  CYesNoDlg yes;
  yes.m_strText = "Stop the relay?";
  EXPECT_EQ(RunAnswered(yes, [](CYesNoDlg& d) { d.m_btnYes->click(); }), QDialog::Accepted);
  CYesNoDlg no;
  EXPECT_EQ(RunAnswered(no, [](CYesNoDlg& d) { d.m_btnNo->click(); }), QDialog::Rejected);
  CYesNoDlg closed;
  EXPECT_EQ(RunAnswered(closed, [](CYesNoDlg& d) { d.close(); }), QDialog::Rejected);
}

TEST(CYesNoDlgTest, AShortTextKeepsTheTemplateSize) {
  CYesNoDlg dialog;
  const QSize before = dialog.size();
  dialog.m_strText = "OK?";
  dialog.FitToText();
  EXPECT_EQ(dialog.size(), before);
  EXPECT_EQ(dialog.m_rcText.topLeft(), QPoint(10, 10));
}

TEST(CYesNoDlgTest, LongAndTallTextsGrowTheDialogAroundTheButtons) {
  CYesNoDlg dialog;
  const QSize before = dialog.size();
  const QRect yesBefore = dialog.m_btnYes->geometry();
  const QRect noBefore = dialog.m_btnNo->geometry();
  // The 120 wide letters force more width, and the four lines force more height.
  dialog.m_strText = QString(120, 'W') + "\nsecond line\nthird line\nfourth line";
  dialog.FitToText();
  const int widening = dialog.width() - before.width();
  ASSERT_GT(widening, 0);
  ASSERT_GT(dialog.height(), before.height());
  // Both buttons move by the same whole number, half the widening, so the gap between them stays;
  // a widening of 101 moves each by 50.
  EXPECT_EQ(dialog.m_btnYes->x() - yesBefore.x(), widening / 2);
  EXPECT_EQ(dialog.m_btnNo->x() - noBefore.x(), widening / 2);
  // The space below the buttons stays as it was, so added height goes above them.
  EXPECT_EQ(dialog.height() - dialog.m_btnNo->geometry().bottom(),
            before.height() - noBefore.bottom());
  EXPECT_GE(dialog.m_btnYes->y(), dialog.m_rcText.bottom());
}

TEST(CYesNoCancelDlgTest, EachButtonGivesItsAnswer) {
  struct Case {
    QPushButton* CYesNoCancelDlg::*button;
    int result;
    int code;
  };
  // No and Cancel both end with Rejected, so only m_nResult tells them apart.
  const Case cases[] = {{&CYesNoCancelDlg::m_btnYes, CYesNoCancelDlg::kYes, QDialog::Accepted},
                        {&CYesNoCancelDlg::m_btnNo, CYesNoCancelDlg::kNo, QDialog::Rejected},
                        {&CYesNoCancelDlg::m_btnCancel, CYesNoCancelDlg::kCancel, QDialog::Rejected}};
  for (const Case& c : cases) {
    CYesNoCancelDlg dialog;
    // Preset so that a value left from construction cannot pass for the answer.
    dialog.m_nResult = -1;
    EXPECT_EQ(RunAnswered(dialog, [&c](CYesNoCancelDlg& d) { (d.*c.button)->click(); }), c.code);
    EXPECT_EQ(dialog.m_nResult, c.result);
  }
  CYesNoCancelDlg closed;
  closed.m_nResult = -1;
  EXPECT_EQ(RunAnswered(closed, [](CYesNoCancelDlg& d) { d.close(); }), QDialog::Rejected);
  EXPECT_EQ(closed.m_nResult, CYesNoCancelDlg::kCancel);
}

}  // namespace
}  // namespace qm::gui::tests
