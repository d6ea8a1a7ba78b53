/*
 * Checks how the link page's lists depend on each other and what they store. Direction, count and
 * operand kind decide what the From, To and First lists offer, so the tests choose in that order
 * and read the lists again after a choice. OK writes the ten-byte record in m_linkParams, Cancel
 * leaves the table as it was, and monitoring locks the lists.
 */
#include <gui/ladder/CLadLinkPage.h>

#include "InstructionPageKit.h"

#include <core/model/ElementTypes.h>
#include <gui/ui/CLadNumberCombo.h>
#include <gui/ui/UiText.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace qm::gui::tests {
namespace {

using CLadLinkPageBType = std::vector<std::uint8_t>;

QStringList Entries(const QComboBox& list) {
  QStringList entries;
  for (int i = 0; i < list.count(); ++i) entries << list.itemText(i);
  return entries;
}

TEST(CLadLinkPageTest, SendingShowsTheStationsGroupAndReceivingStoresTheChosenOne) {
  InstructionPageKit kit;
  kit.program.m_nStationNo = 8;
  CLadLinkPage* page = kit.Open<CLadLinkPage>(ElemType::L, 'L', 1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_grpNumber->title(), TableText(61648));
  EXPECT_EQ(page->m_lblDirection->text(), TableText(61521));
  EXPECT_EQ(page->m_cbxFrom->currentText(), "I01-01");
  EXPECT_EQ(Entries(*page->m_cbxTo), QStringList{"W01-01"});
  EXPECT_FALSE(page->m_cbxTo->isEnabled());

  Choose(*page->m_cbxDirection, 1);
  // Receiving turns the roles round: the W groups move to the From list, eight of them, and To
  // becomes selectable.
  EXPECT_EQ(page->m_cbxFrom->count(), 8);
  EXPECT_EQ(page->m_cbxFrom->currentText(), "W01-01");
  EXPECT_TRUE(page->m_cbxTo->isEnabled());
  Choose(*page->m_cbxTo, 1);  // X
  EXPECT_EQ(page->m_cbxFirst->currentText(), "X01");
  // Entry 7 means a count of eight. From groups now span eight each, so the third one runs from 2
  // * 8 + 1 = 17 to 24.
  Choose(*page->m_cbxCount, 7);
  EXPECT_EQ(page->m_cbxFrom->itemText(2), "W17-24");
  Choose(*page->m_cbxFrom, 2);
  Choose(*page->m_cbxFirst, 4);
  // Entry 4 is X05, and eight inputs from there end at 5 + 7 = 12, written in hex as 0C. W numbers
  // are decimal instead, as W17-24 shows.
  EXPECT_EQ(page->m_cbxTo->currentText(), "X05-0C");

  ASSERT_TRUE(kit.Ok());
  const CLadLinkPageBType record = InstructionPageKit::Record(kit.program.m_linkParams.bytes, 10, 0);
  // The last three bytes are the kind letter, the first X number and the first W number, with 17
  // stored as the digits 0x17.
  EXPECT_EQ(CLadLinkPageBType(record.begin() + 2, record.begin() + 6), (CLadLinkPageBType{0x82, 'X', 0x05, 0x17}));
}

TEST(CLadLinkPageTest, QWithCountEightOffersOnlyQ01AndCancelKeepsTheTable) {
  InstructionPageKit kit;
  const CLadLinkPageBType before(kit.program.m_linkParams.bytes.begin(), kit.program.m_linkParams.bytes.end());
  CLadLinkPage* page = kit.Open<CLadLinkPage>(ElemType::L, 'L', 2);
  ASSERT_NE(page, nullptr);
  Choose(*page->m_cbxCount, 7);
  Choose(*page->m_cbxFrom, 2);  // Q
  // With a count of eight the run fits only when it starts at Q01, so the list shrinks to one
  // entry.
  EXPECT_EQ(Entries(*page->m_cbxFirst), QStringList{"Q01"});
  kit.dialog.m_btnCancel->click();
  EXPECT_EQ(kit.dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), kit.program.m_linkParams.bytes.begin()));
}

TEST(CLadLinkPageTest, WhileMonitoredEveryListIsLocked) {
  InstructionPageKit kit;
  kit.program.m_bMonitoring = 1;
  CLadLinkPage* page = kit.Open<CLadLinkPage>(ElemType::L, 'L', 1);
  ASSERT_NE(page, nullptr);
  // The cast gives the braced list one element type; without it the number combo's own pointer
  // type would clash with the plain QComboBox pointers.
  for (QComboBox* list : {static_cast<QComboBox*>(page->m_cbxNumber), page->m_cbxDirection, page->m_cbxFirst,
                          page->m_cbxCount, page->m_cbxFrom, page->m_cbxTo}) {
    EXPECT_FALSE(list->isEnabled()) << list->objectName().toStdString();
  }
  EXPECT_TRUE(page->m_btnSymbol->isEnabled());
  kit.program.m_bMonitoring = 0;
}

}  // namespace
}  // namespace qm::gui::tests
