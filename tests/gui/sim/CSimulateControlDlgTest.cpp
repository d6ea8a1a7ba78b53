/*
 * Works the rule dialog through its own widgets and slots without showing it, and compares three
 * views of the same list: the tree, the page of the selected rule and the stored rules. Page edits
 * go into the current rule at once, so selecting, adding or deleting needs no separate save. Rule
 * names follow position, which is why deleting a rule renames those after it.
 */
#include <gui/sim/CSimRuleDlg.h>
#include <gui/sim/CSimulateControlDlg.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

// Lists the root first, then its direct children in order; the tree must have a root.
QStringList TreeTexts(const QTreeWidget* tree) {
  QStringList texts;
  const QTreeWidgetItem* root = tree->topLevelItem(0);
  texts << root->text(0);
  for (int i = 0; i < root->childCount(); ++i) texts << root->child(i)->text(0);
  return texts;
}

TEST(CSimulateControlDlgTest, testAddEditAndDeleteRenumberTheRules) {
  gui::CSimulateControlDlg dlg({});
  EXPECT_EQ(TreeTexts(dlg.m_tree), QStringList{"Simulate Control"});
  EXPECT_TRUE(dlg.m_page->isHidden());

  dlg.OnAdd();
  EXPECT_FALSE(dlg.m_page->isHidden());
  EXPECT_EQ(dlg.m_page->m_grpCondition->title(), "Rule1 Condition");
  EXPECT_EQ(dlg.m_page->m_cbxOutput1->currentText(), "Q01");
  EXPECT_EQ(dlg.m_page->m_cbxInput->currentText(), "I01");
  EXPECT_FALSE(dlg.m_page->m_cbxOutput2->isEnabled());
  dlg.m_page->m_chkAnd->setChecked(true);  // enables the second output at once and stores the flag
  EXPECT_TRUE(dlg.m_page->m_cbxOutput2->isEnabled());
  // Index 19 is the entry "Y0C", which the page must show again once Rule1 is reselected below.
  dlg.m_page->m_cbxOutput2->setCurrentIndex(19);
  dlg.m_page->m_cbxInput->setCurrentIndex(23);
  QTest::keyClicks(dlg.m_page->m_edtDelay, "25");
  // Adding moves the page to a new rule, so the values read back below prove that Rule1 kept its
  // edits.
  dlg.OnAdd();
  dlg.OnAdd();
  EXPECT_EQ(TreeTexts(dlg.m_tree), (QStringList{"Simulate Control", "Rule1", "Rule2", "Rule3"}));
  const SimRule& first = dlg.Rules()[0];
  EXPECT_EQ(first.andFlag, 1);
  EXPECT_EQ(first.output2, 19);
  EXPECT_EQ(first.input, 23);
  EXPECT_EQ(first.delayMs, 25);
  EXPECT_EQ(dlg.m_page->m_cbxOutput2->currentText(), "Q01");  // the new Rule3 is shown

  dlg.m_tree->setCurrentItem(dlg.m_tree->topLevelItem(0)->child(0));
  EXPECT_EQ(dlg.m_page->m_cbxOutput2->currentText(), "Y0C");
  EXPECT_TRUE(dlg.m_page->m_cbxOutput2->isEnabled());
  dlg.m_tree->setCurrentItem(dlg.m_tree->topLevelItem(0)->child(1));  // a rule without AND
  EXPECT_FALSE(dlg.m_page->m_cbxOutput2->isEnabled());
  // Marks Rule2 before it is deleted: the status 0 found at index 1 afterwards proves that the old
  // Rule3 sits there, not the marked rule under the same name.
  dlg.m_page->m_cbxStatus->setCurrentIndex(1);
  dlg.OnDelete();  // Rule3 moves up into Rule2's place and is shown
  EXPECT_EQ(TreeTexts(dlg.m_tree), (QStringList{"Simulate Control", "Rule1", "Rule2"}));
  EXPECT_EQ(dlg.m_page->m_grpCondition->title(), "Rule2 Condition");
  EXPECT_EQ(dlg.Rules()[1].status, 0);

  dlg.m_tree->setCurrentItem(dlg.m_tree->topLevelItem(0));
  EXPECT_TRUE(dlg.m_page->isHidden());
  dlg.OnDelete();  // the root: nothing
  EXPECT_EQ(dlg.Rules().size(), 2u);
}

TEST(CSimulateControlDlgTest, testTheTwoHundredFiftySeventhRuleAndABadDelayAreRefused) {
  // Starting at 255 leaves room for exactly one more: the first add is taken, the second only sets
  // the message.
  gui::CSimulateControlDlg dlg(std::vector<SimRule>(255));
  dlg.OnAdd();
  EXPECT_EQ(dlg.Rules().size(), 256u);
  EXPECT_EQ(dlg.m_tree->currentItem()->text(0), "Rule256");
  dlg.OnAdd();
  EXPECT_EQ(dlg.Rules().size(), 256u);
  EXPECT_EQ(dlg.m_lblMessage->text(), "Error:The number of rules is larger than 256.");

  // One above the largest accepted delay, so the rule keeps its 0 while the field holds the bad
  // text.
  dlg.m_page->m_edtDelay->setText("3600001");
  EXPECT_EQ(dlg.Rules()[255].delayMs, 0);  // not stored
  dlg.accept();
  // A new dialog's result is already Rejected, so this shows that accept() did not go through.
  EXPECT_EQ(dlg.result(), QDialog::Rejected);  // stays open
  // The limit itself is allowed: it is stored at once, and the dialog can then be accepted.
  dlg.m_page->m_edtDelay->setText("3600000");
  EXPECT_EQ(dlg.Rules()[255].delayMs, 3600000);
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace qm::tests
