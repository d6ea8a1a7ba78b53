/*
 * Drives the page model of the analog comparator and checks the bytes it leaves in its own copy of
 * the parameter table. A test chooses an item, types a value or picks from a popup, then reads the
 * record back through Rec and the shown text through Row. Other tests write bytes with SetRec
 * first and check what the page makes of them. The high nibble of byte 2 is the mode, which
 * decides the rows that can be used.
 */
#include <core/ladder/AnalogComparePageModel.h>

#include "PageModelFixture.h"

#include <core/ladder/CompareOperandCodec.h>
#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {
namespace {

using AnalogComparePageModelPage = AnalogComparePageModel;

class AnalogComparePageModelTest : public PageModelFixture<AnalogComparePageModel>, public ::testing::Test {
protected:
  AnalogComparePageModelTest() : PageModelFixture(ElemType::G) {}
  // A record has ten bytes and starts at ten times the zero-based index, so byte 7 of the second
  // element is at 17. Ax uses bytes 7 and 5, Ay bytes 8 and 6, Ref bytes 3, 4 and 9.
  std::uint8_t Rec(int i) const { return page->m_Table[static_cast<std::size_t>(10 * page->m_nIndex + i)]; }
  void SetRec(int i, int v) { page->m_Table[static_cast<std::size_t>(10 * page->m_nIndex + i)] = static_cast<std::uint8_t>(v); }
};

TEST_F(AnalogComparePageModelTest, OperandsUseTheComparatorsOwnForm) {
  page->ChooseItem(AnalogComparePageModelPage::kAx, 2);  // A
  EXPECT_EQ(Rec(7), 0xF3);
  EXPECT_EQ(Rec(5), 0x01);
  EXPECT_EQ(page->Row(AnalogComparePageModelPage::kAx).sourceText, "01");
  // 9 is no analog input; the field keeps its text.
  EXPECT_FALSE(page->EditSource(AnalogComparePageModelPage::kAx, "01", "09", 2).accepted);
  page->ChooseItem(AnalogComparePageModelPage::kAx, 0);
  EXPECT_EQ(Rec(7), 0x00);
  EXPECT_EQ(Rec(5), 0x00);
  EXPECT_EQ(page->Row(AnalogComparePageModelPage::kAx).valueText, "00.00");

  // A constant is stored as decimal digits, two to a byte: 2.5 becomes 02.50, so byte 7 holds 0x02
  // and byte 5 holds 0x50.
  EXPECT_TRUE(page->EditValue(AnalogComparePageModelPage::kAx, "", "2.5").accepted);
  EXPECT_EQ(Rec(7), 0x02);
  EXPECT_EQ(Rec(5), 0x50);
  EXPECT_EQ(page->Row(AnalogComparePageModelPage::kAx).valueText, "02.50");
  EXPECT_TRUE(page->EditValue(AnalogComparePageModelPage::kAx, "", "75.00").accepted);
  EXPECT_EQ(Rec(7), 0x75);
  EXPECT_EQ(Rec(5), 0x00);
  EXPECT_EQ(page->Row(AnalogComparePageModelPage::kAx).valueText, "75.00");

  page->ChooseItem(AnalogComparePageModelPage::kAy, 15);  // F
  EXPECT_EQ(Rec(8), 0xF1);
  EXPECT_EQ(page->Row(AnalogComparePageModelPage::kAy).item, 15);
  // Ay through the AT popup: Fahrenheit, entry CB.
  page->ChooseHint(AnalogComparePageModelPage::kAy, HintChoice{false, true, 1, 2, 1});
  EXPECT_EQ(Rec(8), 0xF8);
  EXPECT_EQ(Rec(6), 0xCB);
  // DR numbers above F0 are taken as F0.
  const auto dr = page->EditSource(AnalogComparePageModelPage::kAy, "CB", "F5", 2);
  EXPECT_TRUE(dr.accepted);
  EXPECT_EQ(dr.text, "F0");
  EXPECT_EQ(Rec(6), 0xF0);
  // The constant handler writes only while its row holds a constant.
  EXPECT_FALSE(page->EditValue(AnalogComparePageModelPage::kAy, "00.00", "12").accepted);
  EXPECT_EQ(Rec(8), 0xF8);
}

TEST_F(AnalogComparePageModelTest, AStoredCvSourceShowsNoSelectionAndKeepsItsBytes) {
  // Kind 16 has no entry in the item list, hence -1. Reading the row must not rewrite the record,
  // or opening the page would alter a stored program.
  SetRec(7, 0xF0);
  SetRec(5, 0x03);
  const auto row = page->Row(AnalogComparePageModelPage::kAx);
  EXPECT_EQ(row.item, -1);
  EXPECT_EQ(row.kind, 16);
  EXPECT_EQ(row.sourceText, "03");
  EXPECT_EQ(Rec(7), 0xF0);
  EXPECT_EQ(CompareOperandCodec::Encode({16, 3}), (CompareOperandBytes{0xF0, 0x03}));
}

TEST_F(AnalogComparePageModelTest, RefIsAThreeByteParameter) {
  ASSERT_TRUE(page->EditValue(AnalogComparePageModelPage::kRef, "", "12.34").accepted);
  EXPECT_EQ((std::vector<std::uint8_t>{Rec(3), Rec(4), Rec(9)}), (std::vector<std::uint8_t>{0x12, 0x34, 0}));
  page->ChooseItem(AnalogComparePageModelPage::kRef, 9);  // MD: A0, kind code, number
  EXPECT_EQ((std::vector<std::uint8_t>{Rec(3), Rec(4), Rec(9)}), (std::vector<std::uint8_t>{0xA0, 0x05, 0x01}));
  EXPECT_EQ(page->Row(AnalogComparePageModelPage::kRef).valueText, "00.00");
  // The three bytes are written together; any left from the MD reference, such as 0x05 or 0x01,
  // would become part of the new operand.
  page->ChooseItem(AnalogComparePageModelPage::kRef, 3);  // T: the element in the first byte, the rest 0
  EXPECT_EQ((std::vector<std::uint8_t>{Rec(3), Rec(4), Rec(9)}), (std::vector<std::uint8_t>{0xB1, 0x00, 0x00}));
}

TEST_F(AnalogComparePageModelTest, ControlsFollowTheMode) {
  struct Case {
    int mode;
    bool ax, ay, ref;
  };
  // clang-format off
  for (const Case c : {Case{0, false, false, false}, Case{1, true, true, true}, Case{2, true, true, false},
                       Case{3, true, true, false},   Case{4, true, false, true}, Case{7, true, false, true},
                       Case{10, true, false, false}}) {
    // clang-format on
    SetRec(2, c.mode << 4);
    EXPECT_EQ(page->RowEnabled(AnalogComparePageModelPage::kAx), c.ax) << c.mode;
    EXPECT_EQ(page->RowEnabled(AnalogComparePageModelPage::kAy), c.ay) << c.mode;
    EXPECT_EQ(page->RowEnabled(AnalogComparePageModelPage::kRef), c.ref) << c.mode;
  }
  // Mode 8 only in the current generation of the YRE edition.
  EXPECT_EQ(page->ModeEntries(), 8);
  // The last case left mode 10 in the record. Mode 8 is not among the eight entries, so choosing
  // it must not put an 8 there.
  page->ChooseMode(8);
  EXPECT_NE(Rec(2) >> 4, 8);
  page->m_strEdition = "YRE";
  EXPECT_EQ(page->ModeEntries(), 9);
  EXPECT_EQ(page->ModeRangeText(), "(0~8)");
  SetRec(2, 0x12);
  page->ChooseMode(8);
  EXPECT_EQ(Rec(2), 0x82);  // the base nibble stays
  // The edition alone is not enough: with generation 1 the ninth entry goes away again.
  p->m_nGeneration = 1;
  EXPECT_EQ(page->ModeEntries(), 8);
}

TEST_F(AnalogComparePageModelTest, ModeTenStoresTheSetTypeInPlaceOfRef) {
  // Mode 10 is not in the mode list, so no entry is selected, and byte 3 holds the set type. The 7
  // is shown as entry 0.
  SetRec(2, 0xA2);
  SetRec(3, 7);
  EXPECT_EQ(page->ModeSelection(), -1);
  EXPECT_TRUE(page->UsesSetType());
  EXPECT_EQ(page->SetType(), 0);  // a stored 7 shows "max"
  // Leftovers of a Ref operand: choosing a set type has to clear both bytes as well as write byte
  // 3.
  SetRec(4, 0x55);
  SetRec(9, 0x66);
  page->ChooseSetType(1);
  EXPECT_EQ((std::vector<std::uint8_t>{Rec(3), Rec(4), Rec(9)}), (std::vector<std::uint8_t>{1, 0, 0}));
  EXPECT_EQ(AnalogComparePageModelPage::ModeTextId(10), 62455);
  EXPECT_EQ(AnalogComparePageModelPage::ModeTextId(12), 61650);
  // Another mode does not take a set type.
  SetRec(2, 0x12);
  page->ChooseSetType(2);
  EXPECT_EQ(Rec(3), 1);
}

TEST_F(AnalogComparePageModelTest, LiveValuesShowOneSign) {
  p->m_bSimulating = 1;
  // The values are in hundredths: -123 is drawn as -01.23, with one minus in front of the padded
  // number.
  p->m_runState.aComparators[0] = {1234, -123, 50, 0};  // Ax, Ay, Ref., as the simulator and the monitor fill them
  EXPECT_EQ(page->LiveText(AnalogComparePageModelPage::kAx), "12.34");
  EXPECT_EQ(page->LiveText(AnalogComparePageModelPage::kAy), "-01.23");
  EXPECT_EQ(page->LiveText(AnalogComparePageModelPage::kRef), "00.50");
  // Mode 4 does not use Ay, so its live text is empty although the run state still holds -123.
  SetRec(2, 0x42);
  EXPECT_EQ(page->LiveText(AnalogComparePageModelPage::kAy), "");
}

}  // namespace
}  // namespace qm::tests
