/*
 * Checks the model behind the network settings tables, which works directly on the form it is
 * given. Entries with the same address share one of eight numbered slots: AssignSlotsFromEntries
 * finds the slots from the entries' addresses, and ApplyIpSlots copies slot addresses back into
 * the entries that refer to them. Slot numbers start at 1, and 0 stands for no slot. The rows and
 * drop-down lists shown for each table are covered as well.
 */
#include <core/app/NetworkSetModel.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iterator>

namespace qm::tests {
namespace {

// Fills the address both as bytes and as text, so the two forms agree. Slot 0 by default leaves
// the entry without a slot.
CNetIoEntry At(std::array<std::uint8_t, 4> ip, int kind = 6, int index = 1, int slot = 0) {
  CNetIoEntry e;
  e.m_abIp = ip;
  e.m_strIp = EditableListData::ipText(ip);
  e.m_nKind = kind;
  e.m_nIndex = index;
  e.m_nRemoteNo = slot;
  return e;
}

TEST(NetworkSetModelTest, testSharedAddressesShareASlot) {
  NetworkSettingsForm form;
  form.netIoNI[0] = At({127, 0, 0, 2});   // J01
  form.netIoNQ[4] = At({127, 0, 0, 2});   // K05
  form.netIoAI[2] = At({127, 0, 0, 3}, 7);  // NAI03
  NetworkSetModel model(form);
  model.AssignSlotsFromEntries();
  EXPECT_EQ(form.netIoNI[0].m_nRemoteNo, 1);
  EXPECT_EQ(form.netIoNQ[4].m_nRemoteNo, 1);
  EXPECT_EQ(form.netIoAI[2].m_nRemoteNo, 2);
  // Slots count from 1 and the array from 0, so slot 2 is element 1.
  EXPECT_EQ(form.modbusServers2[1].m_strIp, "127.0.0.3");
  EXPECT_EQ(model.Rows(NetworkSetModel::kNai)[2].ip, "2:127.0.0.3");
  EXPECT_EQ(model.Rows(NetworkSetModel::kK)[4].label, "K05");
}

TEST(NetworkSetModelTest, testNineAddressesLeaveTheLastWithoutASlot) {
  NetworkSettingsForm form;
  for (std::uint8_t i = 0; i < 9; ++i) form.netIoNI[i] = At({127, 0, 1, static_cast<std::uint8_t>(i + 1)});
  NetworkSetModel model(form);
  model.AssignSlotsFromEntries();
  EXPECT_EQ(form.netIoNI[7].m_nRemoteNo, 8);
  // A row shows the slot number, a colon and the address. The ninth address finds all eight slots
  // taken, so it keeps its address but shows slot 0.
  EXPECT_EQ(model.Rows(NetworkSetModel::kJ)[8].ip, "0:127.0.1.9");
  EXPECT_FALSE(model.AllIpSlotsEmpty());
}

TEST(NetworkSetModelTest, testTablesAndTheirDropDownLists) {
  NetworkSettingsForm form;
  form.modbusServers2[0] = {0, "127.0.0.4", {127, 0, 0, 4}};
  NetworkSetModel model(form);
  EXPECT_EQ(model.Rows(NetworkSetModel::kNai).size(), 31u);
  EXPECT_EQ(model.Rows(NetworkSetModel::kNaq).back().label, "NAQ0F");
  // The list begins with the entry for no slot, which makes the position in the list equal to the
  // slot number: slot 1 selects item 1.
  const auto ip = model.ComboChoice(NetworkSetModel::kJ, NetworkSetModel::kIpColumn, At({127, 0, 0, 4}, 6, 1, 1));
  EXPECT_EQ(ip.items.front(), "0:NULL");
  EXPECT_EQ(ip.items[1], "1:127.0.0.4");
  EXPECT_EQ(ip.selected, 1);
  // The selection is the position in this table's list, not the kind's own number: kind 26 is the
  // third item, "N".
  const auto kinds = model.ComboChoice(NetworkSetModel::kK, NetworkSetModel::kTypeColumn, At({}, 26));
  EXPECT_EQ(kinds.items, (std::vector<std::string>{"Q", "M", "N", "Y"}));
  EXPECT_EQ(kinds.selected, 2);
  struct Case {
    int table, kind, index;
    std::size_t count;
    const char* first;
    const char* last;
  };
  // Numbers are shown in hex. In these cases the lists of up to 12 use one digit, ending in "C"
  // for 12, and those from 31 up use two, ending in "1F" for 31 and "F0" for 240.
  const Case cases[] = {{NetworkSetModel::kJ, 1, 3, 8, "1", "8"},       {NetworkSetModel::kJ, 6, 1, 127, "01", "7F"},
                        {NetworkSetModel::kK, 5, 12, 12, "1", "C"},     {NetworkSetModel::kNai, 31, 2, 240, "01", "F0"},
                        {NetworkSetModel::kNaq, 30, 4, 4, "1", "4"},    {NetworkSetModel::kNai, 7, 1, 31, "01", "1F"}};
  for (const Case& c : cases) {
    const auto n = model.ComboChoice(c.table, NetworkSetModel::kNumColumn, At({}, c.kind, c.index));
    ASSERT_EQ(n.items.size(), c.count) << c.kind;
    EXPECT_EQ(n.items.front(), c.first);
    EXPECT_EQ(n.items.back(), c.last);
    EXPECT_EQ(n.selected, c.index - 1);
  }
  // A kind the table does not offer has no numbers.
  EXPECT_TRUE(model.ComboChoice(NetworkSetModel::kJ, NetworkSetModel::kNumColumn, At({}, 31)).items.empty());
}

TEST(NetworkSetModelTest, testOpeningGivesEachEntryTheSlotOfItsOwnAddress) {
  NetworkSettingsForm form;
  form.modbusServers2[0] = {0, "127.0.0.2", {127, 0, 0, 2}};
  form.modbusServers2[1] = {0, "127.0.0.3", {127, 0, 0, 3}};
  struct Case {
    CNetIoEntry entry;
    int slot;  ///< after opening
  };
  const Case cases[] = {
      {At({127, 0, 0, 2}, 6, 1, 1), 1},  // its slot holds its address
      {At({127, 0, 0, 4}, 6, 1, 1), 3},  // its address changed since: a new slot
      {At({127, 0, 0, 3}, 6, 1, 1), 2},  // the slot of its address
      {At({}, 6, 1, 2), 0},              // its address cleared since: no slot
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) form.netIoNI[i] = cases[i].entry;
  NetworkSetModel model(form);
  model.AssignSlotsFromEntries();
  model.ApplyIpSlots();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(form.netIoNI[i].m_nRemoteNo, cases[i].slot) << i;
    EXPECT_EQ(form.netIoNI[i].m_abIp, cases[i].entry.m_abIp) << i;
  }
}

TEST(NetworkSetModelTest, testSlotsReachTheEntriesThatReferToThem) {
  NetworkSettingsForm form;
  form.netIoAQ[0] = At({127, 0, 0, 2}, 7, 1, 3);
  NetworkSetModel model(form);
  auto cells = model.SlotCells();
  // Element 2 is slot 3, the one the entry names. No slots are assigned from the entries here, so
  // the slot's address has to replace the entry's old 127.0.0.2.
  cells[2] = {0, "127.0.0.9", {127, 0, 0, 9}};
  model.SetSlotCells(cells);
  model.ApplyIpSlots();
  EXPECT_EQ(form.netIoAQ[0].m_strIp, "127.0.0.9");
  // The new address goes into the first empty slot, 1, not into the one after the last slot in
  // use, which would be 4.
  EXPECT_EQ(model.AddIpSlot({127, 0, 0, 10}), 1);
  EXPECT_EQ(model.FindIpSlot({127, 0, 0, 9}), 3);
  EXPECT_EQ(model.FindIpSlot({127, 0, 0, 11}), 0);
}

}  // namespace
}  // namespace qm::tests
