/*
 * Checks how the counter page packs mode, presets, inputs and interval into ten-byte records, and
 * how the bytes come back as text and selections. Tests act on the page through its Choose and
 * Edit calls and compare raw table bytes afterwards. The same bytes change meaning with the mode,
 * so a mode change has to move or reset them, and much of the checking sits around such changes.
 * The last tests cover live values during a simulation and the decimal text helper.
 */
#include <core/ladder/CounterPageModel.h>

#include "PageModelFixture.h"

#include <core/ladder/LadderText.h>
#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

using Input = CounterPageModel::Input;

class CounterPageModelTest : public PageModelFixture<CounterPageModel>, public ::testing::Test {
protected:
  CounterPageModelTest() : PageModelFixture(ElemType::C) {}
  // Byte i of the record shown, which starts at ten times the zero-based index. An i of 10 reaches
  // past the record: for index 30 it is table byte 310, just behind the 31 records.
  std::uint8_t Rec(int i) const { return page->m_Table[static_cast<std::size_t>(10 * page->m_nIndex + i)]; }
  std::vector<std::uint8_t> Bytes(int from, int to) const {
    std::vector<std::uint8_t> bytes;
    for (int i = from; i <= to; ++i) bytes.push_back(Rec(i));
    return bytes;
  }
  // A failed ASSERT in this helper leaves the helper, not the calling test, which runs on.
  void Type(int row, const char* text) { ASSERT_TRUE(page->EditValue(row, "", text).accepted) << text; }
};

TEST_F(CounterPageModelTest, ModeEightMovesThePresetAndBackToModeOneRestoresTheInputs) {
  page->ShowElement(2);
  Type(CounterPageModel::kPreset, "123");
  // The preset is stored as 000123, two digits a byte: 00 and 01 in bytes 3 and 4, 23 in byte 9.
  // Between them lie the direction and reset inputs, both "Lo".
  EXPECT_EQ(Bytes(3, 9), (std::vector<std::uint8_t>{0x00, 0x01, 'L', 'o', 'L', 'o', 0x23}));

  page->ChooseMode(8);
  // The high nibble is mode 8, the low nibble the number of the direction input, here I01.
  EXPECT_EQ(Rec(2), 0x81);
  // Preset 3, 4, 7; second preset 5, 6, 8 at zero; the interval starts at 9.
  EXPECT_EQ(Bytes(3, 9), (std::vector<std::uint8_t>{0x00, 0x01, 0, 0, 0x23, 0, 0}));
  EXPECT_EQ(page->Row(CounterPageModel::kPreset).valueText, "000123");
  EXPECT_EQ(page->Row(CounterPageModel::kPreset2).valueText, "000000");
  EXPECT_EQ(page->RowCount(), 3);
  EXPECT_EQ(page->InputSelection(Input::Direction), 1);
  EXPECT_EQ(page->InputNumberText(Input::Direction), "01");
  EXPECT_FALSE(page->UsesInput(Input::Reset));

  page->ChooseMode(1);
  // The comparison leaves out the low nibble, which held the input number in mode 8.
  EXPECT_EQ(Rec(2) >> 4, 1);
  EXPECT_EQ(Bytes(3, 9), (std::vector<std::uint8_t>{0x00, 0x01, 'L', 'o', 'L', 'o', 0x23}));
  EXPECT_EQ(page->Row(CounterPageModel::kPreset).valueText, "000123");
  EXPECT_EQ(page->InputSelection(Input::Direction), 0);
  EXPECT_EQ(page->InputSelection(Input::Reset), 0);
}

TEST_F(CounterPageModelTest, HighSpeedModesFixTheDirectionToInputI) {
  page->ChooseMode(7);
  EXPECT_EQ(Rec(2), 0x71);
  EXPECT_EQ(page->InputSelection(Input::Direction), 1);
  EXPECT_EQ(page->InputNumberText(Input::Direction), "01");
  EXPECT_FALSE(page->InputLetterEditable(Input::Direction));
  EXPECT_EQ(page->DirectionCaptionId(), 61627);
  // Only I1 and I2 count fast.
  EXPECT_FALSE(page->EditInputNumber(Input::Direction, "01", "03", 2).accepted);
  // The new number goes into the low nibble of the mode byte, so 0x71 becomes 0x72 and the mode
  // stays 7.
  EXPECT_TRUE(page->EditInputNumber(Input::Direction, "01", "02", 2).accepted);
  EXPECT_EQ(Rec(2), 0x72);
  page->ChooseMode(9);
  EXPECT_EQ(Rec(2), 0x91);
  EXPECT_FALSE(page->InputNumberEditable(Input::Direction));
  // Back below 7: direction "Low" again.
  page->ChooseMode(3);
  EXPECT_EQ(Rec(5), 'L');
  EXPECT_EQ(Rec(6), 'o');
  EXPECT_EQ(page->DirectionCaptionId(), 61628);
  // From mode 8 to 7 the direction bytes are blanks.
  page->ChooseMode(8);
  page->ChooseMode(7);
  EXPECT_EQ(Bytes(5, 6), (std::vector<std::uint8_t>{0x20, 0x20}));
  // The reset input, unlike the direction, is back at "Lo" after mode 8 had used its bytes for
  // presets.
  EXPECT_EQ(Rec(8), 'o');
}

TEST_F(CounterPageModelTest, IntervalTimeOfTheLastCounterReachesTheTableTail) {
  page->ShowElement(30);
  page->ChooseMode(8);
  // 1.5 is filled up to 01.50 and stored as 01 and 50. The second half falls into byte 310, since
  // index 30 is the last record.
  Type(CounterPageModel::kInterval, "1.5");
  EXPECT_EQ(Rec(9), 0x01);
  EXPECT_EQ(page->m_Table[310], 0x50);
  EXPECT_EQ(page->Row(CounterPageModel::kInterval).valueText, "01.50");
  Type(CounterPageModel::kInterval, "12");
  EXPECT_EQ(Bytes(9, 10), (std::vector<std::uint8_t>{0x12, 0x00}));
  // Two decimals are the limit; 1.555 is refused rather than rounded.
  EXPECT_FALSE(page->EditValue(CounterPageModel::kInterval, "12", "1.555").accepted);
  // A reference with a kind code keeps its number in table byte 380.
  page->ChooseItem(CounterPageModel::kInterval, 9);  // MD
  ASSERT_TRUE(page->EditSource(CounterPageModel::kInterval, "01", "05", 2).accepted);
  EXPECT_EQ(Rec(9), 0xA0);
  EXPECT_EQ(page->m_Table[380], 0x05);
  // The constant handler writes only while the row holds a constant.
  EXPECT_FALSE(page->EditValue(CounterPageModel::kInterval, "", "10").accepted);
  EXPECT_EQ(Rec(9), 0xA0);
  // Back to a short reference or a constant: no number of MD05 stays behind.
  for (const int item : {1, 0}) {  // V, N
    // MD05 is set up again in each pass, so that byte 380 holds 05 before the change and the check
    // for zero means something.
    page->ChooseItem(CounterPageModel::kInterval, 9);
    ASSERT_TRUE(page->EditSource(CounterPageModel::kInterval, "01", "05", 2).accepted);
    page->ChooseItem(CounterPageModel::kInterval, item);
    EXPECT_EQ(page->m_Table[380], 0x00) << item;
  }
  Type(CounterPageModel::kPreset2, "654321");
  // The second preset is split around byte 7, which belongs to the first: 65, 43 and 21 stand in
  // bytes 5, 6 and 8.
  EXPECT_EQ((std::vector<std::uint8_t>{Rec(5), Rec(6), Rec(8)}), (std::vector<std::uint8_t>{0x65, 0x43, 0x21}));
}

TEST_F(CounterPageModelTest, InputNumbersFollowTheLetterRanges) {
  page->ChooseInputLetter(Input::Direction, 1);  // I
  // Numbers are read as hexadecimal digits: for I, 0C is still allowed and 0D is not.
  EXPECT_FALSE(page->EditInputNumber(Input::Direction, "01", "0D", 2).accepted);
  EXPECT_TRUE(page->EditInputNumber(Input::Direction, "01", "0C", 2).accepted);
  EXPECT_EQ(Rec(6), 0x0C);
  page->ChooseInputLetter(Input::Reset, 2);  // X
  EXPECT_TRUE(page->EditInputNumber(Input::Reset, "01", "03", 2).accepted);
  EXPECT_EQ(Bytes(7, 8), (std::vector<std::uint8_t>{'X', 0x03}));
  // Mode 0 uses neither input nor the preset.
  page->ChooseMode(0);
  EXPECT_FALSE(page->UsesInput(Input::Reset));
  EXPECT_FALSE(page->EditValue(CounterPageModel::kPreset, "", "5").accepted);
}

TEST_F(CounterPageModelTest, ThePreviousGenerationEndsAtModeEightAndShowsJAsLow) {
  p->m_nGeneration = 1;
  page->m_Table[10 * 0 + 5] = 'J';
  page->ShowElement(0);
  // Modes 0 to 8 make nine entries, so 9 is no entry here and choosing it below ends at mode 1.
  EXPECT_EQ(page->ModeEntries(), 9);
  EXPECT_EQ(page->ModeRangeText(), "(0~8)");
  EXPECT_EQ(page->InputEntries().size(), 23u);
  EXPECT_EQ(page->InputSelection(Input::Direction), 0);
  page->ChooseMode(9);
  EXPECT_EQ(page->Mode(), 1);
}

TEST_F(CounterPageModelTest, StoredModesOutsideTheListShowNothingAndKeepTheirBytes) {
  // Both values fit the high nibble, 0xA0 and 0xF0, but lie above the last listed mode 9.
  for (const int mode : {10, 15}) {
    page->m_Table[2] = static_cast<std::uint8_t>(mode << 4);
    page->ShowElement(0);
    // The whole table is copied, so a write to another record would be noticed too.
    const std::vector<std::uint8_t> before = page->m_Table;
    EXPECT_EQ(page->ModeSelection(), -1);
    EXPECT_EQ(page->PictureMode(), -1);
    EXPECT_EQ(CounterPageModel::ModeTextId(page->Mode()), 0);
    EXPECT_FALSE(page->UsesInput(Input::Direction));
    page->ChooseInputLetter(Input::Reset, 2);
    EXPECT_EQ(page->m_Table, before);
  }
  EXPECT_EQ(CounterPageModel::ModeTextId(9), 62452);
  EXPECT_EQ(CounterPageModel::ModeTextId(5), 61505);
}

TEST_F(CounterPageModelTest, LiveValuesShowWhileSimulating) {
  page->ChooseMode(8);
  p->m_bSimulating = 1;
  // Slot 0 is the plain count; slots 2 and 3 are hundredths, so 150 reads as 01.50 and -123 as
  // -01.23.
  p->m_runState.aCounters[0][0] = 42;
  p->m_runState.aCounters[0][2] = 150;
  p->m_runState.aCounters[0][3] = -123;
  EXPECT_EQ(page->LiveCountText(), "000042");
  EXPECT_EQ(page->LiveIntervalText(), "01.50");
  EXPECT_EQ(page->LiveSecondText(), "-01.23");
  p->m_bSimulating = 0;
  EXPECT_EQ(page->LiveCountText(), "");
}

TEST(PointedTextTest, SignStandsOnceBeforeTheDigits) {
  // The arguments after the value are the digit count and the decimals. In C++ both -123 / 100 and
  // -123 % 100 are negative, so printing the two parts separately would give a second sign.
  EXPECT_EQ(PointedText(-123, 4, 2), "-01.23");
  EXPECT_EQ(PointedText(123, 4, 2), "01.23");
  EXPECT_EQ(PointedText(5, 4, 0), "0005");
}

}  // namespace
}  // namespace qm::tests
