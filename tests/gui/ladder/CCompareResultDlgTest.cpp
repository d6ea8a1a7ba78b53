/*
 * Checks how the compare result list turns differences into rows, and how a click on a row reaches
 * the mark handler. SetDifferences() fills the list; a click then selects its row and reports a
 * line and a mark column, while the single row shown without differences reports nothing.
 */
#include <gui/ladder/CCompareResultDlg.h>

#include <core/platform/StringTable.h>
#include <gui/ui/CHoverEditListCtrl.h>

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {
namespace {

TEST(CCompareResultDlgTest, testRowsFollowTheDifferences) {
  gui::CCompareResultDlg dlg;
  gui::CHoverEditListCtrl& list = *dlg.List();
  ASSERT_EQ(list.rowCount(), 1);
  EXPECT_EQ(list.item(0, 1)->text(), "0");
  EXPECT_EQ(list.item(0, 2)->text().toStdString(), LoadString(61726));

  dlg.SetDifferences({{5, 3, CompareKind::kParameter}, {0, 1, CompareKind::kLink}});
  ASSERT_EQ(list.rowCount(), 2);
  EXPECT_EQ(list.columnCount(), 4);
  EXPECT_EQ(list.columnWidth(0), 0);  // the first column stays invisible
  EXPECT_EQ(list.item(0, 1)->text(), "001");
  EXPECT_EQ(list.item(0, 2)->text(), "006");
  EXPECT_EQ(list.item(1, 2)->text(), "001");
  EXPECT_EQ(list.item(0, 3)->text().toStdString(), LoadString(61714));
  EXPECT_EQ(list.item(1, 3)->text().toStdString(), LoadString(61715));
}

TEST(CCompareResultDlgTest, testAClickedRowIsSelectedAndReportsItsMark) {
  gui::CCompareResultDlg dlg;
  std::vector<std::pair<int, int>> marks;
  dlg.SetMarkHandler([&](const CompareResultModel::Mark& m) { marks.emplace_back(m.line, m.markColumn); });
  dlg.show();
  gui::CHoverEditListCtrl& list = *dlg.List();
  // Without differences the single row chooses nothing.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0, 1)).center());
  EXPECT_TRUE(marks.empty());

  dlg.SetDifferences({{5, 3, CompareKind::kParameter}, {7, 1, CompareKind::kLink}});
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1, 2)).center());
  ASSERT_EQ(marks.size(), 1u);
  // Mark columns count two per cell: link cell 1 gives 2 * 1 + 1 = 3.
  EXPECT_EQ(marks[0], std::make_pair(7, 3));  // a link difference marks the link column right of its cell
  EXPECT_EQ(list.selectedRow(), 1);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0, 3)).center());
  ASSERT_EQ(marks.size(), 2u);
  // A parameter difference marks the cell itself: 2 * 3 = 6.
  EXPECT_EQ(marks[1], std::make_pair(5, 6));
}

}  // namespace
}  // namespace qm::tests
