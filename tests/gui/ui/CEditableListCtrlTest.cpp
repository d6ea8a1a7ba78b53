#include <gui/ui/CEditListCtrl.h>
#include <gui/ui/CEditableListCtrl.h>
#include <gui/ui/CListCellEdit.h>
#include <gui/ui/CListCombo.h>
#include <gui/ui/CListEdit.h>
#include <gui/ui/CListIpEdit.h>

#include <QApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace qm::gui::tests {
namespace {

using Bytes = std::array<std::uint8_t, 3>;

/// A data-register list of three rows shown in an active window, so that the
/// in-place edits get and lose the focus as they do for the user.
struct CEditableListCtrlTest : ::testing::Test {
  CEditableListCtrl list;
  std::vector<QString> ends;  ///< each end with a text an editor reported: "row,column,text"

  CEditableListCtrlTest() {
    QObject::connect(&list, &CEditableListCtrl::labelEditEnded,
                     [this](int row, int column, const QString& text) {
                       ends.push_back(QStringLiteral("%1,%2,%3").arg(row).arg(column).arg(text));
                     });
    list.setRowCount(3);
    list.setColumnCount(5);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 5; ++c) list.setItem(r, c, new QTableWidgetItem("00000"));
    }
    list.data().mode = qm::ListMode::DataRegister;
    list.data().signedFlag = 0;
    list.resize(500, 200);
    list.show();
    list.activateWindow();
    QApplication::setActiveWindow(&list);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&list));
  }

  /// Opens the edit on the cell, types, then moves the focus away (the commit).
  void editCell(int row, int column, const char* typed, bool escape = false) {
    CListEdit* edit = list.EditSubItem(row, column);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, typed);
    if (escape) {
      QTest::keyClick(edit, Qt::Key_Escape);
    } else {
      list.setFocus();
    }
    QApplication::processEvents();
    EXPECT_EQ(list.openEdit(), nullptr);
  }
};

TEST_F(CEditableListCtrlTest, editRefusesBadCellsAndCommitsRegisterValues) {
  EXPECT_EQ(list.EditSubItem(0, 0), nullptr);
  EXPECT_EQ(list.EditSubItem(3, 3), nullptr);
  EXPECT_EQ(list.EditSubItem(0, 5), nullptr);

  // The opened edit has its whole text selected: typing replaces it.
  editCell(0, 3, "65536");
  EXPECT_EQ(list.item(0, 3)->text(), "6553");
  editCell(0, 3, "65535");
  EXPECT_EQ(list.item(0, 3)->text(), "65535");
  EXPECT_EQ(list.data().registerBytes(0), (Bytes{0x06, 0x55, 0x35}));

  // Esc leaves the record and the cell as they were.
  editCell(0, 3, "123", true);
  EXPECT_EQ(list.item(0, 3)->text(), "65535");
  EXPECT_EQ(list.data().registerBytes(0), (Bytes{0x06, 0x55, 0x35}));
}

TEST_F(CEditableListCtrlTest, downMovesTheEditAndCommitsTheRowItLeaves) {
  list.data().setRegisterBytes(1, {0x80, 0x01, 0x00});  // row 1 refers to a DR
  CListEdit* edit = list.EditSubItem(0, 3);
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, "7");
  QTest::keyClick(edit, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(list.data().registerBytes(0), (Bytes{0x00, 0x00, 0x07}));
  CListEdit* next = list.openEdit();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->row(), 1);
  // The filter follows the new row: hex digits up to F0.
  QTest::keyClicks(next, "F1");
  EXPECT_EQ(next->text(), "F");
  QTest::keyClick(next, Qt::Key_Backspace);
  QTest::keyClicks(next, "0");
  list.setFocus();
  QApplication::processEvents();
  EXPECT_EQ(list.item(1, 3)->text(), "01");
  EXPECT_EQ(list.data().registerBytes(1), (Bytes{0x80, 0x01, 0x00}));
}

TEST_F(CEditableListCtrlTest, ipEditStoresAWholeAddressAndLeavesABrokenOneForOkToRefuse) {
  list.data().mode = qm::ListMode::IpList;
  const auto typeInto = [this](const char* text) {
    CListIpEdit* edit = list.EditIpSubItem(2, 1);
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(list.openIpEdit(), edit);
    edit->clear();
    QTest::keyClicks(edit, text);
    list.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(list.openIpEdit(), nullptr);
  };
  typeInto("127.0.255.0");
  EXPECT_EQ(list.item(2, 1)->text(), "127.0.255.0");
  EXPECT_EQ(list.data().ipCells[2].text, "127.0.255.0");
  EXPECT_EQ(list.data().ipCells[2].bytes, (std::array<std::uint8_t, 4>{127, 0, 255, 0}));
  // A missing group or one above 255 is no address: the cell shows it as
  // typed and the address stays, never completed or cut to 255 unseen.
  typeInto("127..300");
  EXPECT_EQ(ends, (std::vector<QString>{"2,1,127.0.255.0", "2,1,127..300"}));
  EXPECT_EQ(list.item(2, 1)->text(), "127..300");
  EXPECT_EQ(list.data().ipCells[2].text, "127.0.255.0");
  EXPECT_EQ(list.data().ipCells[2].bytes, (std::array<std::uint8_t, 4>{127, 0, 255, 0}));
}

TEST_F(CEditableListCtrlTest, comboWritesEachChoiceAndEndsWhenTheListTakesTheFocus) {
  list.setCurrentRow(1);
  CListCombo* combo = list.ComboSubItem(1, 2);
  ASSERT_NE(combo, nullptr);
  combo->addItems({"N", "X", "Y", "M", "R", "T", "C", "DR"});
  combo->setCurrentIndex(7);
  emit combo->activated(7);
  EXPECT_EQ(list.data().registerBytes(1), (Bytes{0x80, 0x01, 0x00}));
  EXPECT_EQ(list.item(1, 3)->text(), "01");
  EXPECT_EQ(list.item(1, 4)->text(), "01~F0");
  EXPECT_TRUE(ends.empty());
  // Its own drop-down takes the focus without ending it.
  combo->showPopup();
  QApplication::processEvents();
  EXPECT_EQ(list.openCombo(), combo);
  combo->hidePopup();
  QApplication::processEvents();
  EXPECT_EQ(list.openCombo(), combo);
  EXPECT_TRUE(ends.empty());

  list.setFocus();
  QApplication::processEvents();
  EXPECT_EQ(list.openCombo(), nullptr);
  EXPECT_EQ(ends, std::vector<QString>{"1,2,DR"});
  EXPECT_EQ(list.item(1, 2)->text(), "DR");
}

TEST(CEditListCtrlTest, cellEditRefusesTheFirstColumnsAndReportsEmptiedCells) {
  CEditListCtrl list;
  list.setRowCount(2);
  list.setColumnCount(6);
  for (int c = 0; c < 6; ++c) list.setItem(0, c, new QTableWidgetItem("x"));
  list.resize(600, 200);
  list.show();
  QApplication::setActiveWindow(&list);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
  EXPECT_EQ(list.EditSubItem(0, 0), nullptr);
  EXPECT_EQ(list.EditSubItem(0, 1), nullptr);

  int emptied = 0;
  QObject::connect(&list, &CEditListCtrl::cellEmptied, [&](int row, int column) {
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 5);
    ++emptied;
  });
  CListCellEdit* edit = list.EditSubItem(0, 5);
  ASSERT_NE(edit, nullptr);
  QTest::keyClick(edit, Qt::Key_Backspace);
  // Shift+Tab opens column 4; the old edit ends and the cell takes its text.
  QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_EQ(emptied, 1);
  EXPECT_EQ(list.item(0, 5)->text(), "");
  ASSERT_NE(list.openEdit(), nullptr);
  EXPECT_EQ(list.openEdit()->column(), 4);
}

}  // namespace
}  // namespace qm::gui::tests
