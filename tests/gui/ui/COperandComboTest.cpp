/*
 * Drives an operand combo on a shown page, with a line edit beside it to take the focus away. The
 * tests read the two hint windows right after a choice, since they follow it at once. The
 * kindChanged signal comes later, so it is counted only after the event loop has run.
 */
#include <gui/ui/CAnalogRangeHintDlg.h>
#include <gui/ui/CAtUnitHintDlg.h>
#include <gui/ui/COperandCombo.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

struct COperandComboTest : ::testing::Test {
  QWidget page;
  gui::COperandCombo* combo = new gui::COperandCombo(&page);
  QLineEdit* other = new QLineEdit(&page);

  COperandComboTest() {
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(combo);
    layout->addWidget(other);
    combo->addItems({"DR", "A", "AT", "AQ"});
    page.show();
    page.activateWindow();
    QApplication::setActiveWindow(&page);
    // The focus test needs an active window, because setFocus gives no real focus in an inactive
    // one.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
  }
  void Choose(int index) {
    combo->setCurrentIndex(index);
    // Setting the index from code does not emit Qt's activated signal, so the handler is called by
    // hand.
    combo->OnSelChange();
  }
};

TEST_F(COperandComboTest, testHintsFollowTheKindAndThePageHearsOfEveryChange) {
  // The combo posts its change only with a slot set; the signal carries that slot as its first
  // argument.
  combo->m_nSlot = 3;
  QSignalSpy changed(combo, &gui::COperandCombo::kindChanged);
  Choose(0);
  ASSERT_NE(combo->RangeHint(), nullptr);  // both made on the first change
  ASSERT_NE(combo->UnitHint(), nullptr);
  EXPECT_FALSE(combo->RangeHint()->isVisible());
  Choose(1);
  EXPECT_TRUE(combo->RangeHint()->isVisible());
  EXPECT_EQ(combo->RangeHint()->x(), combo->mapToGlobal(QPoint(0, 0)).x() + 80);
  Choose(2);
  EXPECT_FALSE(combo->RangeHint()->isVisible());
  EXPECT_TRUE(combo->UnitHint()->isVisible());
  EXPECT_EQ(combo->UnitHint()->m_rbtnFirst->text(), "C(-1000~6000)");
  Choose(3);
  EXPECT_EQ(combo->UnitHint()->m_rbtnFirst->text(), "10 bit");
  EXPECT_EQ(changed.count(), 0);  // posted, not sent
  QTest::qWait(20);
  ASSERT_EQ(changed.count(), 4);
  EXPECT_EQ(changed.at(0).at(0).toInt(), 3);
  EXPECT_EQ(changed.at(0).at(1).toInt(), 1024 + 49 + 3);
}

TEST_F(COperandComboTest, testFocusElsewhereHidesTheHintAndSlotZeroPostsNothing) {
  QSignalSpy changed(combo, &gui::COperandCombo::kindChanged);
  combo->setFocus();
  Choose(1);
  ASSERT_TRUE(combo->RangeHint()->isVisible());
  other->setFocus();
  // This wait also gives a posted signal time to arrive, so the zero count below means that none
  // was posted.
  QTest::qWait(10);
  EXPECT_FALSE(combo->RangeHint()->isVisible());
  EXPECT_EQ(changed.count(), 0);
}

}  // namespace
}  // namespace qm::tests
