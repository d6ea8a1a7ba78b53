#include <core/ui/EditableListData.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace qm::tests {
namespace {

using Bytes = std::array<std::uint8_t, 3>;

/// Types the text into an empty edit character by character, as the filter sees
/// it; returns the text the edit holds afterwards.
std::string typeInto(const EditableListData& data, int row, const std::string& typed) {
  std::string text;
  for (char ch : typed) {
    const int caret = static_cast<int>(text.size());
    if (data.editChar(row, text, caret, caret, ch) == ListCharAction::Insert) text += ch;
  }
  return text;
}

EditableListData registers(int signedFlag, int typeOfRow0) {
  EditableListData data;
  data.mode = ListMode::DataRegister;
  data.signedFlag = signedFlag;
  data.setRegisterBytes(0, {static_cast<std::uint8_t>(typeOfRow0 << 4), 1, 0});
  return data;
}

TEST(EditableListDataTest, filtersAndStoresRegisterValues) {
  struct Row {
    int signedFlag;
    int type;  // type nibble of the record
    const char* typed;
    const char* kept;  // what the filter lets through
    bool stored;
    Bytes bytes;
  };
  // clang-format off
  const Row rows[] = {
      {0, 0, "65535",  "65535",  true,  {0x06, 0x55, 0x35}},
      {0, 0, "65536",  "6553",   true,  {0x00, 0x65, 0x53}},
      {0, 0, "-12",    "12",     true,  {0x00, 0x00, 0x12}},
      {0, 0, "123456", "12345",  true,  {0x01, 0x23, 0x45}},
      {1, 0, "-32768", "-32768", true,  {0x13, 0x27, 0x68}},
      {1, 0, "-32769", "-3276",  true,  {0x10, 0x32, 0x76}},
      {1, 0, "32768",  "3276",   true,  {0x00, 0x32, 0x76}},
      {1, 0, "3-2",    "32",     true,  {0x00, 0x00, 0x32}},
      {-1, 1, "-5",    "-5",     true,  {0x10, 0x00, 0x05}},
      {1, 0, "--5",    "-5",     true,  {0x10, 0x00, 0x05}},
      {0, 8, "F0",     "F0",     true,  {0x80, 0xF0, 0x00}},
      {0, 8, "F1",     "F",      true,  {0x80, 0x0F, 0x00}},
      {0, 8, "0",      "0",      true,  {0x80, 0x01, 0x00}},
      {0, 2, "9",      "",       true,  {0x20, 0x01, 0x00}},
      {0, 2, "10",     "1",      true,  {0x20, 0x01, 0x00}},
      {0, 6, "5",      "",       true,  {0x60, 0x01, 0x00}},
      {0, 4, "1fg",    "1f",     true,  {0x40, 0x1F, 0x00}},
      {0, 13, "0F",    "0F",     true,  {0xD0, 0x0F, 0x00}}};
  // clang-format on
  for (const Row& r : rows) {
    EditableListData data = registers(r.signedFlag, r.type);
    const std::string kept = typeInto(data, 0, r.typed);
    EXPECT_EQ(kept, r.kept) << r.typed;
    const ListEditCommit commit = data.commitEdit(0, kept);
    EXPECT_EQ(commit.stored, r.stored) << r.typed;
    EXPECT_EQ(data.registerBytes(0), r.bytes) << r.typed;
  }
}

TEST(EditableListDataTest, commitShowsOneForAZeroReferenceAndRefusesBadText) {
  EditableListData data = registers(0, 8);
  ListEditCommit commit = data.commitEdit(0, "0");
  ASSERT_EQ(commit.cells.size(), 1u);
  EXPECT_EQ(commit.cells[0], (CellText{3, "01"}));
  // Text that no typing could produce (a paste, say) leaves the record alone.
  data = registers(0, 0);
  commit = data.commitEdit(0, "99999");
  EXPECT_FALSE(commit.stored);
  EXPECT_EQ(data.registerBytes(0), (Bytes{0x00, 0x01, 0x00}));
  // An empty value counts as 0; rows outside the table are never touched.
  EXPECT_TRUE(data.commitEdit(0, "").stored);
  EXPECT_EQ(data.registerBytes(0), (Bytes{0, 0, 0}));
  EXPECT_FALSE(data.commitEdit(EditableListData::registerRows(), "1").stored);
  EXPECT_EQ(data.registerBytes(-1), (Bytes{0, 0, 0}));
}

TEST(EditableListDataTest, filterReplacesTheSelectionAndHandlesControlKeys) {
  EditableListData data = registers(0, 0);
  // The whole text is selected when the edit opens: typing replaces it.
  EXPECT_EQ(data.editChar(0, "65535", 0, 5, '9'), ListCharAction::Insert);
  EXPECT_EQ(data.editChar(0, "6553", 4, 4, '9'), ListCharAction::Refuse);
  EXPECT_EQ(data.editChar(0, "1", 1, 1, '\b'), ListCharAction::Insert);
  EXPECT_EQ(data.editChar(0, "1", 1, 1, '\t'), ListCharAction::Drop);
  EXPECT_EQ(data.editChar(0, "1", 1, 1, '\r'), ListCharAction::Commit);
  EXPECT_EQ(data.editChar(0, "1", 1, 1, 27), ListCharAction::Cancel);
  data.mode = ListMode::NetIo;
  EXPECT_EQ(data.editChar(0, "abc", 3, 3, '#'), ListCharAction::Insert);
}

TEST(EditableListDataTest, ipListIdsStayWithin128) {
  EditableListData data;
  data.mode = ListMode::IpList;
  EXPECT_EQ(typeInto(data, 3, "129"), "12");
  EXPECT_EQ(typeInto(data, 3, "128"), "128");
  EXPECT_EQ(typeInto(data, 3, "1x"), "1");
  ListEditCommit commit = data.commitEdit(3, "128");
  EXPECT_TRUE(commit.stored);
  EXPECT_EQ(data.ipCells[3].id, 128);
  commit = data.commitEdit(3, "200");
  EXPECT_TRUE(commit.keepOpen);
  EXPECT_EQ(data.ipCells[3].id, 128);
  data.commitIpEdit(2, {127, 0, 0, 7}, "127.0.0.7");
  EXPECT_EQ(data.ipCells[2].text, "127.0.0.7");
  EXPECT_EQ(data.ipCells[2].bytes[3], 7);
}

TEST(EditableListDataTest, comboChoicesWriteTheRow) {
  EditableListData data;
  data.mode = ListMode::NetIo;
  data.netIo[5].m_nIndex = 9;
  auto cells = data.chooseInCombo(5, 3, 12, "DR");
  EXPECT_EQ(data.netIo[5].m_nKind, 31);
  EXPECT_EQ(data.netIo[5].m_nIndex, 1);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0], (CellText{4, "01"}));

  data.ipCells[1] = {7, "127.0.0.2", {127, 0, 0, 2}};
  data.chooseInCombo(5, 2, 2, "7:127.0.0.2");
  EXPECT_EQ(data.netIo[5].m_nRemoteNo, 2);
  EXPECT_EQ(data.netIo[5].m_strIp, "127.0.0.2");
  data.chooseInCombo(5, 2, 0, "0");
  EXPECT_EQ(data.netIo[5].m_strIp, "0.0.0.0");
  EXPECT_TRUE(data.netIo[5].IsAddressEmpty());
  data.chooseInCombo(5, 4, 6, "07");
  EXPECT_EQ(data.netIo[5].m_nIndex, 7);
  data.commitIpEdit(5, {1, 2, 3, 4}, "1.2.3.4");
  EXPECT_EQ(data.netIo[5].m_strIp, "1.2.3.4");

  data.mode = ListMode::DataRegister;
  data.signedFlag = 1;
  cells = data.chooseInCombo(2, 2, 7, "DR");
  EXPECT_EQ(data.registerBytes(2), (Bytes{0x80, 0x01, 0x00}));
  EXPECT_EQ(cells, (std::vector<CellText>{{3, "01"}, {4, "01~F0"}}));
  cells = data.chooseInCombo(2, 2, 0, "N");
  EXPECT_EQ(data.registerBytes(2), (Bytes{0, 0, 0}));
  EXPECT_EQ(cells, (std::vector<CellText>{{3, "00000"}, {4, "-32768~32767"}}));
}

TEST(EditableListDataTest, ipTextsReadLikeAnAddressControl) {
  using Ip = std::array<std::uint8_t, 4>;
  EXPECT_EQ(EditableListData::ipBytes("127.0.0.7"), (Ip{127, 0, 0, 7}));
  EXPECT_EQ(EditableListData::ipBytes("127..300"), (Ip{127, 0, 255, 0}));
  EXPECT_EQ(EditableListData::ipBytes("1.2.3.4.5"), (Ip{1, 2, 3, 4}));
  EXPECT_EQ(EditableListData::ipText({127, 0, 255, 0}), "127.0.255.0");
  for (const char* whole : {"127.0.0.7", "0.0.0.0", "255.255.255.255"}) {
    EXPECT_TRUE(EditableListData::isIpText(whole)) << whole;
  }
  for (const char* part :
       {"999.300.1.2", "1.2.3.256", "1.2.3", "1.2.3.4.5", "10..3.4", "1.2.3.4.", "", "1.2.3.0004", "a.b.c.d"}) {
    EXPECT_FALSE(EditableListData::isIpText(part)) << part;
  }
}

TEST(EditableListDataTest, rangeTextsByListPosition) {
  // clang-format off
  const char* expected[] = {"0~65535", "01~08", "01~08", "01~1F", "01~1F", "01~04", "01~04",
                            "01~F0", "01~1F", "01~1F", "01~0F", "01~0F", "01~0F", ""};
  // clang-format on
  for (int p = 0; p < 14; ++p) EXPECT_EQ(EditableListData::rangeText(p, false), expected[p]);
}

}  // namespace
}  // namespace qm::tests
