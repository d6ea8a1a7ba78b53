/*
 * Checks the counter page against the 10-byte counter records, whose bytes change meaning with the
 * mode. In mode 1 bytes 5 to 8 hold the direction and reset inputs as letter and number pairs; in
 * mode 8 the same bytes hold preset digits, so the page locks the reset input. The tests type into
 * the fields, then compare the page's table before OK or the program's table after it. Others
 * cover refusal on OK, Cancel, and the locked display during simulation.
 */
#include <gui/ladder/CLadCounterPage.h>

#include "InstructionPageKit.h"

#include <core/ladder/CounterPageModel.h>
#include <core/model/ElementTypes.h>
#include <gui/ladder/CLadModePicture.h>
#include <gui/ui/CLadNumberCombo.h>
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/CDecimalMaskEdit.h>
#include <gui/ui/CMaskEdit.h>
#include <gui/ui/COperandCombo.h>
#include <gui/ui/UiText.h>

#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>

namespace qm::gui::tests {
namespace {

using CLadCounterPageBType = std::vector<std::uint8_t>;

TEST(CLadCounterPageTest, ModeEightFieldsWriteTheRecordAndOkStoresIt) {
  InstructionPageKit kit;
  CLadCounterPage* page = kit.Open<CLadCounterPage>(ElemType::C, 'C', 3);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_cbxMode->count(), 10);
  EXPECT_FALSE(page->m_edtInterval->isVisible());

  // C03: preset 123 in mode 1, then mode 8 with a second preset and an
  // interval time; the preset's digits 49 and the second preset's 01 stand
  // where a reset input I01 would.
  TypeOver(*page->m_edtPreset, "123449");
  // The preset is typed before the mode changes, so its six digits have to survive the move to the
  // mode 8 layout.
  Choose(*page->m_cbxMode, 8);
  EXPECT_TRUE(page->m_edtInterval->isVisible());
  EXPECT_TRUE(page->m_edtPreset2->isVisible());
  EXPECT_FALSE(page->m_cbxDirection->isEnabled());
  EXPECT_TRUE(page->m_edtDirection->isEnabled());
  EXPECT_FALSE(page->m_cbxReset->isEnabled());
  EXPECT_EQ(page->m_cbxDirection->currentText(), "I");
  EXPECT_EQ(page->m_grpDirection->title(), TableText(61627));
  EXPECT_EQ(page->m_lblModeText->text(), TableText(61508));
  TypeOver(*page->m_edtPreset2, "000001");
  TypeOver(*page->m_edtInterval, "1.5");
  TypeOver(*page->m_edtDirection, "02");
  SaveScreenshot(*page, "ladder-page-counter.png");
  ASSERT_TRUE(kit.Ok()) << (kit.refusals.empty() ? "" : kit.refusals.back());
  const auto& counters = kit.program.m_counterParams.bytes;
  // Preset 123449 is split: 12 34 in bytes 3 and 4, 49 in byte 7. The second preset 000001 has 00
  // 00 in bytes 5 and 6 and 01 in byte 8. The interval 01.50 leaves its 01 in byte 9.
  EXPECT_EQ(InstructionPageKit::Record(counters, 10, 2),
            (CLadCounterPageBType{0, 0x83, 0x82, 0x12, 0x34, 0x00, 0x00, 0x49, 0x01, 0x01}));
  // C03 is index 2 and fills bytes 20 to 29, so byte 30 already lies in the record of C04. Code
  // that copies or clears one record must allow for this overlap.
  EXPECT_EQ(counters[30], 0x50);  // the interval's second byte: the next record's first
}

TEST(CLadCounterPageTest, InputsAndCancelKeepTheProgram) {
  InstructionPageKit kit;
  const CLadCounterPageBType before(kit.program.m_counterParams.bytes.begin(), kit.program.m_counterParams.bytes.end());
  CLadCounterPage* page = kit.Open<CLadCounterPage>(ElemType::C, 'C', 1);
  ASSERT_NE(page, nullptr);
  Choose(*page->m_cbxDirection, 1);  // I
  TypeOver(*page->m_edtDirection, "D");
  EXPECT_EQ(page->m_edtDirection->text(), "D");  // kept as typed, for OK to refuse
  TypeOver(*page->m_edtDirection, "C");
  // A valid single digit is padded to two places, unlike the D above, which stays as typed.
  EXPECT_EQ(page->m_edtDirection->text(), "0C");
  Choose(*page->m_cbxReset, 2);  // X
  // Bytes 5 and 6 are the direction input I0C, bytes 7 and 8 the reset input X01. The number 1 was
  // never typed; it came with the choice of type X.
  EXPECT_EQ(InstructionPageKit::Record(page->Model().m_Table, 10, 0), (CLadCounterPageBType{0, 0x81, 0x10, 0, 0, 'I', 0x0C, 'X', 1, 0}));
  // Mode 0 uses neither a preset nor a reset input, so both fields are locked.
  Choose(*page->m_cbxMode, 0);
  EXPECT_FALSE(page->m_edtPreset->isEnabled());
  EXPECT_FALSE(page->m_cbxReset->isEnabled());
  kit.dialog.m_btnCancel->click();
  EXPECT_EQ(kit.dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), kit.program.m_counterParams.bytes.begin()));
}

TEST(CLadCounterPageTest, AResetOnTheHighSpeedInputIsRefusedOnOk) {
  InstructionPageKit kit;
  CLadCounterPage* page = kit.Open<CLadCounterPage>(ElemType::C, 'C', 1);
  ASSERT_NE(page, nullptr);
  Choose(*page->m_cbxMode, 7);
  // Choosing the type alone fills in 01, which is enough to clash with the high-speed input of
  // mode 7.
  Choose(*page->m_cbxReset, 1);  // I, number 01
  // The clash is allowed while editing and reported on OK, once, through the kit's list of
  // refusals.
  EXPECT_FALSE(kit.Ok());
  ASSERT_EQ(kit.refusals.size(), 1u);
  EXPECT_EQ(kit.refusals[0], "High-speed input conflicts with the reset output!");
}

TEST(CLadCounterPageTest, WhileSimulatingEveryFieldIsLockedAndLiveValuesShow) {
  InstructionPageKit kit;
  // Sets mode 8 in the high half of the byte, so that the interval and second current value are in
  // use when the page opens.
  kit.program.m_counterParams.Record(1)[1] = 0x81;
  kit.program.m_bSimulating = 1;
  kit.program.m_runState.aCounters[0][0] = 42;
  // Times are whole hundredths, so 150 reads 01.50 and 7 reads 00.07, while the count 42 is shown
  // as a plain six-digit number.
  kit.program.m_runState.aCounters[0][2] = 150;
  kit.program.m_runState.aCounters[0][3] = 7;
  CLadCounterPage* page = kit.Open<CLadCounterPage>(ElemType::C, 'C', 1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_edtCurrent->text(), "000042");
  EXPECT_EQ(page->m_edtCurrent2->text(), "00.07");
  EXPECT_EQ(page->m_edtInterval->text(), "01.50");
  EXPECT_FALSE(page->m_cbxNumber->isEnabled());
  EXPECT_FALSE(page->m_cbxMode->isEnabled());
  EXPECT_FALSE(page->m_edtDirection->isEnabled());
  for (CLadPresetRow* row : page->m_rows) {
    EXPECT_FALSE(row->m_cbxType->isEnabled());
    EXPECT_FALSE(row->m_edtValue->isEnabled());
  }
}

}  // namespace
}  // namespace qm::gui::tests

namespace qm::gui::tests {
namespace {

TEST(CLadCounterPageTest, OperandNumbersAreTypedAsTheyAreShown) {
  InstructionPageKit kit;
  CLadCounterPage* page = kit.Open<CLadCounterPage>(ElemType::C, 'C', 2);
  ASSERT_NE(page, nullptr);
  Choose(*page->m_cbxReset, 1);  // I
  for (const char* typed : {"03", "05"}) {
    TypeOver(*page->m_edtReset, typed);
    EXPECT_EQ(page->m_edtReset->text(), typed);
    // The number is stored as shown, with no shift to a zero-based index: 03 gives 3.
    EXPECT_EQ(page->Model().RecordByte(8), typed[1] - '0');
  }
  page->m_edtReset->clear();
  // clear() does not emit textEdited, so the signal is sent by hand to pass for a user's edit.
  emit page->m_edtReset->textEdited(QString());
  EXPECT_EQ(page->m_edtReset->text(), "") << "a cleared field stays empty while the number is typed";
  // The number is typed again so that OK finds a complete reset input to store.
  TypeOver(*page->m_edtReset, "05");
  // The preset as counter C1F.
  CLadPresetRow& preset = *page->m_rows[CounterPageModel::kPreset];
  Choose(*preset.m_cbxType, 4);
  TypeOver(*preset.m_edtSource, "1F");
  EXPECT_EQ(preset.m_edtSource->text(), "1F");
  ASSERT_TRUE(kit.Ok());
  const auto record = kit.program.m_counterParams.Record(2);
  // The program's Record counts from 1 and starts one byte later than the page's record, so the
  // number checked above as RecordByte(8) is element 7 here.
  EXPECT_EQ(record[6], 'I');
  EXPECT_EQ(record[7], 0x05);
  // Type and number of the preset's operand share this one byte.
  EXPECT_EQ(record[2], 0xFF);  // C1F
}

}  // namespace
}  // namespace qm::gui::tests
