/*
 * Makes choices in the link page model and checks both the lists it offers and the bytes it
 * stores. Byte 2 holds the count in its high digit and the direction in its low one, byte 3 the
 * range letter, byte 4 the first number and byte 5 the group's first W number as decimal digits.
 * These values limit one another, so the order of the choices matters in the tests.
 */
#include "PageModelFixture.h"

#include <core/ladder/LinkPageModel.h>
#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

using Texts = std::vector<std::string>;

class LinkPageModelTest : public ::testing::Test, public PageModelFixture<LinkPageModel> {
protected:
  LinkPageModelTest() : PageModelFixture(ElemType::L) {}

  std::uint8_t& Byte(int at) { return page->m_Table[static_cast<std::size_t>(at)]; }
};

TEST_F(LinkPageModelTest, SendingUsesTheStationsGroup) {
  for (const auto& [station, group, bcd] : {std::tuple{8, "W01-01", 0x01}, std::tuple{1, "W09-09", 0x09}}) {
    p->m_nStationNo = station;
    // Choosing the number again applies the changed station: the second pass must replace the 0x01
    // left by station 8 with 0x09.
    page->ChooseNumber(0);
    EXPECT_TRUE(page->Sending());
    EXPECT_EQ(page->DirectionTextId(), 61521);
    EXPECT_EQ(page->GroupEntries(), Texts{group});
    EXPECT_EQ(page->RecordByte(5), bcd);
    EXPECT_EQ(page->RangeEntries(), (Texts{"I01-01", "X01-01", "Q01-01", "Y01-01", "M01-01", "N01-01"}));
    EXPECT_EQ(page->RangeSelection(), 0);
    EXPECT_EQ(page->CountEntries().size(), 8U);
  }
}

TEST_F(LinkPageModelTest, ReceivingChoosesAGroupAndTheCountLimitsTheLists) {
  page->ChooseDirection(1);
  EXPECT_EQ(page->RecordByte(2), 0x12);
  // Choices are list indexes, so 7 means a count of 8, and the groups then span eight numbers, as
  // in W17-24.
  page->ChooseCount(7);
  EXPECT_EQ(page->GroupEntries().size(), 8U);
  EXPECT_EQ(page->GroupEntries()[2], "W17-24");
  EXPECT_EQ(page->GroupSelection(), 1);  // station 1 had written W09 while sending
  page->ChooseGroup(2);
  EXPECT_EQ(page->RecordByte(5), 0x17);
  EXPECT_EQ(page->GroupSelection(), 2);
  page->ChooseRange(1);  // X: the range starts at X01
  EXPECT_EQ(page->RecordByte(3), 'X');
  EXPECT_EQ(page->RecordByte(4), 1);
  page->ChooseFirst(3);
  page->ChooseRange(1);  // the same letter changes nothing
  EXPECT_EQ(page->RecordByte(4), 4);
  page->ChooseRange(2);  // Q with count 8: only Q01 fits
  EXPECT_EQ(page->FirstEntries(), Texts{"Q01"});
}

TEST_F(LinkPageModelTest, ListsOfferOnlyRangesThatFit) {
  page->ChooseFirst(9);  // I0A
  EXPECT_EQ(page->CountEntries(), (Texts{"1", "2", "3"}));
  page->ChooseCount(2);
  EXPECT_EQ(page->FirstEntries().back(), "I0A");
  EXPECT_EQ(page->RangeEntries()[0], "I0A-0C");
}

TEST_F(LinkPageModelTest, StoredBytesTheListsLackShowNoSelectionAndStay) {
  page->ChooseDirection(1);
  Byte(3) = 'Z';
  Byte(4) = 0x40;
  Byte(5) = 0x05;
  Byte(2) = 0x92;  // count 9
  EXPECT_EQ(page->RangeSelection(), -1);
  EXPECT_EQ(page->FirstSelection(), -1);
  EXPECT_EQ(page->CountSelection(), -1);
  EXPECT_EQ(page->GroupSelection(), -1);
  // Read after the selections, to show that asking for them did not correct the stored bytes.
  EXPECT_EQ(page->RecordByte(5), 0x05);
  EXPECT_EQ(page->RecordByte(4), 0x40);
}

}  // namespace
}  // namespace qm::tests
