/*
 * Tests the AR page model through the record bytes it writes and the texts it shows. Byte 2 holds
 * the mode, each row has a three-byte operand from byte 3 on, the two inputs follow in bytes 24 to
 * 27, and the error coil is in bytes 28 and 29. Choosing a mode changes the rows, their labels and
 * bounds, and writes default operands, so the tests choose the mode before they edit a row. Live
 * values come from the program's run state and not from the record.
 */
#include "PageModelFixture.h"

#include <core/ladder/ArPageModel.h>
#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

using V = std::vector<int>;

class ArPageModelTest : public ::testing::Test, public PageModelFixture<ArPageModel> {
protected:
  ArPageModelTest() : PageModelFixture(ElemType::AR) {}

  // The default count is one operand. Row r starts at byte 3 + 3 * r, so Bytes(18) is row 5 and
  // Bytes(21) is row 6.
  std::vector<int> Bytes(int at, int count = 3) const {
    std::vector<int> bytes;
    for (int k = 0; k < count; ++k) bytes.push_back(page->RecordByte(at + k));
    return bytes;
  }
  std::vector<std::string> Values() const {
    std::vector<std::string> texts;
    for (int row = 0; row < page->RowCount(); ++row) texts.push_back(page->Row(row).valueText);
    return texts;
  }
};

TEST_F(ArPageModelTest, NewElementShowsTheRampAndItsTexts) {
  EXPECT_EQ(page->ModeSelection(), 0);
  EXPECT_EQ(page->ModeTextId(), 61738);
  EXPECT_EQ(page->RowCount(), 7);
  EXPECT_EQ(Values(), (std::vector<std::string>{"00000", "00000", "01000", "00000", "00010", "01.00", "00000"}));
  EXPECT_EQ(page->Label(0), "Preset Level1:");
  EXPECT_EQ(page->Label(2), "Preset MaxL:");
  EXPECT_EQ(page->Label(5), "Preset Gain:");
  EXPECT_EQ(page->RangeText(0), "(-10000~\n20000)");
  EXPECT_EQ(page->RangeText(5), "(0~10.00)");
  EXPECT_EQ(page->ValueMask(5), "##.##");
  EXPECT_EQ(page->InputCaption(0), "Sel");
  EXPECT_EQ(page->InputCaption(1), "St");
  EXPECT_EQ(page->InputSelection(0), 0);
  EXPECT_EQ(page->InputNumberText(0), "");
  EXPECT_EQ(page->ErrorKind(), 0);
}

TEST_F(ArPageModelTest, ModeTwoWritesItsDefaultsAndKeepsInputsAndErrorCoil) {
  page->ChooseInput(0, 20);  // m
  page->ChooseErrorKind(2);
  // The inputs and the error coil get values of their own first, so a mode change that reset them
  // would show.
  const V kept = Bytes(24, 6);
  page->ChooseMode(1);
  EXPECT_EQ(page->RecordByte(2), 0x20);
  // The 0x10 is byte 16, the middle of row 4: 00 10 00 reads as 1000. The 0x01 is byte 19 in row
  // 5: 00 01 00 is 100 tenths, shown as 0010.0.
  EXPECT_EQ(Bytes(3, 21), (V{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0x01, 0, 0, 0, 0}));
  EXPECT_EQ(Bytes(24, 6), kept);
  EXPECT_EQ(page->RowCount(), 6);
  EXPECT_EQ(Values(), (std::vector<std::string>{"00000", "00000", "00000", "00000", "01000", "0010.0"}));
  EXPECT_EQ(page->Label(4), "Preset StSp:");
  EXPECT_EQ(page->Label(5), "Ta:");
  EXPECT_EQ(page->ValueMask(5), "####.#");
  EXPECT_EQ(page->InputCaption(0), "Sel1");
  EXPECT_EQ(page->ModeTextId(), 61739);
  EXPECT_FALSE(page->EditValue(6, "00000", "5").accepted);  // no offset row in mode 2
  page->ChooseMode(0);
  // Going back writes the ramp's defaults again: row 2 is 1000, row 4 is 10, and row 5 is 100
  // hundredths, shown as 01.00.
  EXPECT_EQ(Bytes(9), (V{0x00, 0x10, 0x00}));
  EXPECT_EQ(Bytes(15, 6), (V{0x00, 0x00, 0x10, 0x00, 0x01, 0x00}));
}

// Operands hold decimal digits, two to a byte, with a leading 1 for a minus: 32767 is 03 27 67 and
// -10000 is 11 00 00. A refused case leaves its bytes empty because the test compares with the
// operand from before.
struct ValueCase {
  int mode;  // entry of the mode list
  int row;
  const char* typed;
  bool accepted;
  V bytes;  // the row's operand after the keystroke
};

class ArValueTest : public ArPageModelTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ArValueTest, ConstantsKeepTheirModesBounds) {
  const ValueCase& c = GetParam();
  page->ChooseMode(c.mode);
  // Taken after the mode is chosen, since that writes the defaults a refused entry must leave in
  // place.
  const V before = Bytes(3 + 3 * c.row);
  const HexNumberField::Edit edit = page->EditValue(c.row, page->Row(c.row).valueText, c.typed);
  EXPECT_EQ(edit.accepted, c.accepted);
  EXPECT_EQ(Bytes(3 + 3 * c.row), c.accepted ? c.bytes : before);
  if (!c.accepted) {
    EXPECT_EQ(edit.text, page->Row(c.row).valueText);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, ArValueTest, ::testing::Values(
    ValueCase{0, 0, "-10000", true,  {0x11, 0x00, 0x00}},
    ValueCase{0, 0, "20001",  false, {}},
    ValueCase{0, 1, "-10001", false, {}},
    ValueCase{0, 3, "-1",     false, {}},    // a negative StSp
    ValueCase{0, 4, "0",      true,  {0x00, 0x00, 0x01}},  // rate 0 is stored as 1
    ValueCase{0, 4, "10001",  false, {}},
    ValueCase{0, 6, "-10000", true,  {0x11, 0x00, 0x00}},
    ValueCase{1, 0, "32767",  true,  {0x03, 0x27, 0x67}},
    ValueCase{1, 0, "-1",     false, {}},
    ValueCase{1, 4, "0",      true,  {0x00, 0x00, 0x01}},
    ValueCase{1, 5, "0000.0", false, {}},    // Ta 0
    ValueCase{1, 5, "0000.1", true,  {0x00, 0x00, 0x01}},
    ValueCase{1, 5, "0.1",    true,  {0x00, 0x00, 0x01}},
    ValueCase{1, 5, "3276.8", false, {}},
    ValueCase{0, 5, "00.50",  true,  {0x00, 0x00, 0x50}},
    ValueCase{0, 5, "10.01",  false, {}}));
// clang-format on

TEST_F(ArPageModelTest, ATypedOneOverTheGainsTensDigitGivesTheHighestGain) {
  ASSERT_TRUE(page->EditValue(5, "01.00", "05.00").accepted);
  // A 1 typed before 5.00 would make 15.00, above the limit. At this position the entry becomes
  // 10.00, stored as 1000; otherwise 10.00 could not be typed digit by digit from 05.00.
  const HexNumberField::Edit ten = page->EditValueAt(5, "05.00", "15.00", 1);
  EXPECT_EQ(ten.text, "10.00");
  EXPECT_EQ(Bytes(18), (V{0x00, 0x10, 0x00}));
  // Elsewhere a gain above 10.00 shows the stored one again.
  const HexNumberField::Edit refused = page->EditValueAt(5, "10.00", "12.00", 2);
  EXPECT_FALSE(refused.accepted);
  EXPECT_EQ(refused.text, "10.00");
}

TEST_F(ArPageModelTest, KindsReferencesAndPopups) {
  p->m_nGeneration = 0;
  // A reference is stored as a kind byte, a number and a zero. Changing row 6 must leave the
  // constant in row 5 alone.
  page->ChooseItem(6, 15);  // F for the offset
  EXPECT_EQ(Bytes(21), (V{0xF1, 0x01, 0x00}));
  EXPECT_EQ(page->Row(6).sourceText, "01");
  EXPECT_TRUE(page->Row(5).constant);
  page->ChooseItem(1, 3);  // T
  const HexNumberField::Edit typed = page->EditSource(1, "01", "1a", 2);
  EXPECT_TRUE(typed.accepted);
  EXPECT_EQ(typed.text, "1a");
  EXPECT_EQ(Bytes(6), (V{0x40, 0x1A, 0x00}));
  page->ChooseItem(2, 6);  // AQ, then its popup: 10 bit and 12 bit at the second entry
  page->ChooseHint(2, {false, true, 2, 1, 1});
  EXPECT_EQ(Bytes(9), (V{0x70, 0x02, 0x00}));
  page->ChooseHint(2, {false, true, 2, 2, 1});
  EXPECT_EQ(Bytes(9), (V{0x80, 0xD5, 0x00}));
}

TEST_F(ArPageModelTest, InputsAndErrorCoilFollowTheMarkerCapacity) {
  page->ChooseInput(0, 20);  // "m" in the current list
  EXPECT_EQ(Bytes(24, 2), (V{'m', 1}));
  EXPECT_EQ(page->InputNumberText(0), "01");
  // With this model code marker numbers end at 3F, so 40 is refused; with 130 they go up to 7F.
  // The numbers are hex, in the text as in the byte.
  p->m_nModelCode = 52;
  EXPECT_FALSE(page->EditInputNumber(0, "01", "40", 2).accepted);
  EXPECT_TRUE(page->EditInputNumber(0, "01", "3F", 2).accepted);
  p->m_nModelCode = 130;
  EXPECT_TRUE(page->EditInputNumber(0, "3F", "7F", 2).accepted);
  EXPECT_EQ(page->RecordByte(25), 0x7F);
  page->ChooseInput(0, 0);
  // The letters L and o stand for an input without an operand, so there is no number to edit.
  EXPECT_EQ(Bytes(24, 2), (V{'L', 'o'}));
  EXPECT_FALSE(page->EditInputNumber(0, "", "05", 2).accepted);
  page->ChooseErrorKind(1);
  EXPECT_EQ(Bytes(28, 2), (V{1, 1}));
  EXPECT_TRUE(page->EditErrorNumber("01", "7F", 2).accepted);
  p->m_nModelCode = 52;
  // The lower limit applies to new entries only: the stored 7F stays although this model would
  // refuse it.
  EXPECT_FALSE(page->EditErrorNumber("7F", "40", 2).accepted);
  EXPECT_EQ(page->RecordByte(29), 0x7F);
}

TEST_F(ArPageModelTest, LiveValuesWhileTheProgramRuns) {
  auto& live = p->m_runState.aAR[0];
  live = {};
  // Row r reads element r + 1, so 1000 belongs to row 0 and element 6 to row 5. A positive value
  // gets a blank in the sign's place.
  live[1] = 1000;
  live[6] = 150;  // the gain 1.5 in hundredths
  EXPECT_EQ(page->LiveText(0), "");
  p->m_bSimulating = 1;
  EXPECT_EQ(page->LiveText(0), " 01000");
  EXPECT_EQ(page->LiveText(5), " 01.50");
  live[6] = -150;
  EXPECT_EQ(page->LiveText(5), "-01.50");
  page->ChooseMode(1);
  // In this mode row 5 shows the same hundredths with one decimal: 1000 is 0010.0 and -1050 is
  // -0010.5. A positive value has no leading blank here.
  live[6] = 1000;  // Ta 10 s
  EXPECT_EQ(page->LiveText(5), "0010.0");
  live[6] = -1050;
  EXPECT_EQ(page->LiveText(5), "-0010.5");
}

}  // namespace
}  // namespace qm::tests
