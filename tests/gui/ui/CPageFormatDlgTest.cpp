/*
 * Opens the page format dialog with 4 rows and 3 columns, then picks one row count that holds the
 * pages and one that does not. The recording host answers the question, so no message box waits
 * for a user.
 */
#include <gui/ui/CPageFormatDlg.h>
#include <support/RecordingUiHost.h>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

TEST(CPageFormatDlgTest, testTooFewPagesAskAndNoPutsTheRowsBack) {
  RecordingUiHost host;
  gui::CPageFormatDlg dlg;
  dlg.Load(4, 3, 6);
  dlg.show();
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Page Format"));
  auto* form = dlg.findChild<QFormLayout*>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(qobject_cast<QLabel*>(form->labelForField(dlg.m_cbxColumns))->text(), QStringLiteral("Pages across:"));
  EXPECT_EQ(qobject_cast<QLabel*>(form->labelForField(dlg.m_cbxRows))->text(), QStringLiteral("Pages down:"));
  dlg.m_cbxRows->setCurrentIndex(1);
  // Index 1 is 2 rows; by 3 columns that makes 6 pages, just the number loaded.
  emit dlg.m_cbxRows->activated(1);  // 2 rows fit
  EXPECT_TRUE(host.Questions().empty());
  dlg.m_cbxRows->setCurrentIndex(0);
  host.SetAnswer(false);
  // One row gives only 3 pages, so the dialog asks; the answer must be set before this signal.
  emit dlg.m_cbxRows->activated(0);
  ASSERT_EQ(host.Questions().size(), 1u);
  EXPECT_EQ(dlg.m_cbxRows->currentIndex(), 3);  // the rows it opened with
  QSignalSpy chosen(&dlg, &gui::CPageFormatDlg::pageFormatChosen);
  dlg.accept();
  EXPECT_EQ(dlg.m_nPageRows, 4);
  EXPECT_EQ(dlg.m_nPageColumns, 3);
  EXPECT_EQ(chosen.count(), 1);
}

}  // namespace
}  // namespace qm::tests
