/*
 * Drives the MU page model through typed hex fields, list choices and port changes, then checks
 * the shown texts against the element's raw record bytes. Typed numbers are hex but are stored as
 * decimal digits, two to a byte. Byte 2 holds the function in its high digit and the port in its
 * low one, bytes 3 to 5 the address or its register, byte 7 the data register, and bytes 9 and 10
 * the slave ID. Records lie ten bytes apart in m_Table, so some tests write there directly and
 * call ShowElement.
 */
#include "PageModelFixture.h"

#include <core/ladder/MuPageModel.h>
#include <core/ui/NumberListTyping.h>
#include <core/model/ElementTypes.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {
namespace {

using V = std::vector<int>;
using List = MuPageModel::RegisterList;

class MuPageModelTest : public ::testing::Test, public PageModelFixture<MuPageModel> {
protected:
  MuPageModelTest() : PageModelFixture(ElemType::MU) {}

  std::vector<int> Bytes(int at, int count) const {
    std::vector<int> bytes;
    for (int k = 0; k < count; ++k) bytes.push_back(page->RecordByte(at + k));
    return bytes;
  }
  // Builds the expected text from the same string table, so the tests pin the message id and its
  // arguments, not the wording.
  static std::string Text(int id, std::initializer_list<MessageArg> args) {
    return FormatMessageText(LoadString(id), args);
  }
};

struct HexCase {
  const char* typed;
  bool accepted;
  // Expected record bytes 3 to 5 after the edit; for a refused entry these are the digits of the
  // address 0001 that was there before.
  V bytes;
};

class MuAddressTest : public MuPageModelTest, public ::testing::WithParamInterface<HexCase> {};

TEST_P(MuAddressTest, TypedAddressIsStoredAsFiveDecimalDigits) {
  const HexCase& c = GetParam();
  // FFFF is 65535 and is stored as 06 55 35; 10000 would be 65536, one more than four hex digits
  // can hold.
  const HexNumberField::Edit edit = page->EditAddress("0001", c.typed);
  EXPECT_EQ(edit.accepted, c.accepted);
  EXPECT_EQ(Bytes(3, 3), c.bytes);
  if (c.accepted) {
    EXPECT_EQ(edit.text, c.typed);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Addresses, MuAddressTest, ::testing::Values(
    HexCase{"FFFF",  true,  {0x06, 0x55, 0x35}},
    HexCase{"00A0",  true,  {0x00, 0x01, 0x60}},
    HexCase{"ffff",  true,  {0x06, 0x55, 0x35}},
    HexCase{"10000", false, {0x00, 0x00, 0x01}},
    HexCase{"00G0",  false, {0x00, 0x00, 0x01}}));
// clang-format on

TEST_F(MuPageModelTest, StoredAddressAndSlaveIdShowAsHex) {
  page->EditAddress("0001", "00A0");
  page->ShowElement(0);
  EXPECT_EQ(page->AddressText(), "00A0");
  EXPECT_EQ(page->DialogAddress(), 160);
  EXPECT_EQ(page->EditSlaveId("01", "G1").text, "01");  // no number: undone
  // Past 7F or empty: kept as typed, nothing stored, OK refused with the range.
  for (const char* typed : {"80", ""}) {
    const HexNumberField::Edit held = page->EditSlaveId("01", typed);
    EXPECT_FALSE(held.accepted) << typed;
    EXPECT_EQ(held.text, typed);
    EXPECT_EQ(page->SlaveText(), typed);
    EXPECT_EQ(Bytes(9, 2), (V{0x00, 0x01})) << typed;
    const std::optional<EditRefusal> refusal = page->HeldNumberRefusal();
    ASSERT_TRUE(refusal.has_value()) << typed;
    EXPECT_NE(refusal->text.find("from 00 to 7F"), std::string::npos) << refusal->text;
  }
  EXPECT_TRUE(page->EditSlaveId("01", "7F").accepted);
  EXPECT_FALSE(page->HeldNumberRefusal().has_value());
  // 7F is 127, stored as 01 27. The accepted edit also ends the refusal that the held text had
  // caused.
  EXPECT_EQ(Bytes(9, 2), (V{0x01, 0x27}));
  EXPECT_EQ(page->SlaveText(), "7F");
  EXPECT_TRUE(page->EditSlaveId("7F", "0A").accepted);
  EXPECT_EQ(Bytes(9, 2), (V{0x00, 0x10}));
}

TEST_F(MuPageModelTest, AddressInARegisterAndItsHints) {
  page->ChooseAddressInRegister(true);
  // 0x80 in the first byte marks a register instead of a constant, and the next byte is the list
  // entry plus one, so entry 0 is stored as 1.
  EXPECT_EQ(Bytes(3, 3), (V{0x80, 0x01, 0x00}));
  EXPECT_EQ(page->AddressRegisterSelection(), 0);
  EXPECT_EQ(page->AddressText(), "");
  EXPECT_EQ(page->AddressHint(), Text(61758, {1LL, 2LL}));
  EXPECT_EQ(page->DataHint(), Text(61759, {1LL}));
  EXPECT_EQ(page->DataLabelId(), 61757);
  page->ChooseAddressInRegister(false);
  EXPECT_EQ(Bytes(3, 3), (V{0x00, 0x00, 0x01}));
  EXPECT_EQ(page->AddressText(), "0001");
  page->ChooseFunction(4);  // function 5, write single coil
  EXPECT_EQ(page->RecordByte(2) >> 4, 5);
  EXPECT_EQ(page->DataHint(), Text(61771, {1LL}));
  EXPECT_EQ(page->AddressHint(), "");
  EXPECT_EQ(page->DataLabelId(), 61762);
  page->m_strEdition = "BRAVEN";
  // The address hint was empty just above; with this edition both hints become a single space,
  // which is not the same as no text.
  EXPECT_EQ(page->AddressHint(), " ");
  EXPECT_EQ(page->DataHint(), " ");
}

TEST_F(MuPageModelTest, TwoKeysInTheRegisterListsStopAtEachListsEnd) {
  page->ChooseAddressInRegister(true);
  const auto type = [&](List list) {
    // F is typed first, then 0 with the last argument true, which joins the two keys into F0 where
    // the list reaches that far.
    page->TypeRegisterKey(list, VirtualKey::LetterA + 5, false);
    return page->TypeRegisterKey(list, VirtualKey::Digit0, true).entry;
  };
  EXPECT_EQ(type(List::Address), 0);  // F0 is above EF: the 0 alone
  EXPECT_EQ(page->RecordByte(4), 0x01);
  EXPECT_EQ(type(List::Data), 0xEF);
  EXPECT_EQ(page->RecordByte(7), 0xF0);
}

TEST_F(MuPageModelTest, ThePortShownFollowsTheModelAndShowingWritesNothing) {
  // A previous-generation program has RS485 only: shown, not stored.
  p->m_nGeneration = 1;
  p->m_nModelCode = 0x34;
  page->m_Table[10 * 2 + 2] = 0x31;
  page->ShowElement(2);
  EXPECT_EQ(page->Port(), 0);
  EXPECT_EQ(page->RecordByte(2), 0x31);
  EXPECT_FALSE(page->TcpIpAllowed());
  page->ChoosePort(1);
  EXPECT_EQ(page->RecordByte(2), 0x31);
  // Without bit 5 the model has no RS485: TCP/IP is shown over a stored RS485.
  p->m_nGeneration = 0;
  // 0x82 has bit 5 (0x20) clear, while 0x34 above has it set.
  p->m_nModelCode = 0x82;
  page->m_Table[10 * 2 + 2] = 0x30;
  page->ShowElement(2);
  EXPECT_EQ(page->Port(), 1);
  EXPECT_EQ(page->RecordByte(2), 0x30);
  page->ChoosePort(0);
  EXPECT_EQ(page->RecordByte(2), 0x30);
  // Port 1 was already shown, but only choosing it writes the byte: 0x30 becomes 0x31.
  page->ChoosePort(1);
  EXPECT_EQ(page->RecordByte(2), 0x31);
}

TEST_F(MuPageModelTest, RecordReachesTheNextElementsFirstByte) {
  page->ShowElement(3);
  page->EditSlaveId("01", "63");  // 99
  // Byte 10 of element 3 is at 10 * 3 + 10 = 40, where element 4's ten bytes begin. Code that
  // changes either element has to allow for this shared byte.
  EXPECT_EQ(page->m_Table[10 * 4], 0x99);
  // Choosing the number writes the defaults again, so the slave ID goes back to 01; ShowElement
  // alone would leave the bytes as they are.
  page->ChooseNumber(3);
  EXPECT_EQ(page->m_Table[10 * 4], 0x01);
}

TEST_F(MuPageModelTest, LiveSlaveIdAndAddressWhileRunning) {
  // While monitoring, the page shows these live values, the slave ID with four digits, and refuses
  // edits of the address.
  p->m_runState.aMU[0] = {0x7F, 0x1234, 0, 0, 0};
  p->m_bMonitoring = 1;
  EXPECT_EQ(page->SlaveText(), "007F");
  EXPECT_EQ(page->AddressText(), "1234");
  EXPECT_FALSE(page->EditAddress("1234", "0002").accepted);
  p->m_bMonitoring = 0;
}

TEST_F(MuPageModelTest, DialogAddressIsStoredAsAConstant) {
  page->ChooseFunction(3);
  EXPECT_EQ(page->DialogFunction(), 4);
  page->TakeDialogAddress(0x10000);
  // 0x10000 is one past the largest address, so the default address 1 stays stored.
  EXPECT_EQ(Bytes(3, 3), (V{0x00, 0x00, 0x01}));
  page->TakeDialogAddress(0x4E20);  // 20000
  EXPECT_EQ(Bytes(3, 3), (V{0x02, 0x00, 0x00}));
}

}  // namespace
}  // namespace qm::tests
