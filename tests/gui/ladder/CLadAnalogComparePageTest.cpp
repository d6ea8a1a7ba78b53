/*
 * Drives the analog compare page through its widgets and checks three things: what OK stores, what
 * Cancel leaves alone and what a running program shows. A test first sets up kit.program, then
 * opens the page, because the page takes its fields, mode and locks from the program on opening.
 * Edits go to the table in the page's own model, and OK carries them into m_compareParams.
 * Expected bytes are packed decimal digits, so they can be compared with the text typed.
 */
#include <gui/ladder/CLadAnalogComparePage.h>

#include "InstructionPageKit.h"

#include <core/ladder/AnalogComparePageModel.h>
#include <core/model/ElementTypes.h>
#include <gui/ui/CLadNumberCombo.h>
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/CDecimalMaskEdit.h>
#include <gui/ui/COperandCombo.h>

#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace qm::gui::tests {
namespace {

using CLadAnalogComparePageBType = std::vector<std::uint8_t>;
using CLadAnalogComparePagePage = AnalogComparePageModel;

TEST(CLadAnalogComparePageTest, FieldsWriteTheRecordAndOkStoresIt) {
  InstructionPageKit kit;
  CLadAnalogComparePage* page = kit.Open<CLadAnalogComparePage>(ElemType::G, 'G', 2);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_cbxMode->count(), 8);
  Choose(*page->m_cbxMode, 1);
  Choose(*page->m_rows[CLadAnalogComparePagePage::kAx]->m_cbxType, 0);  // N
  TypeOver(*page->m_edtValue[CLadAnalogComparePagePage::kAx], "2.5");
  Choose(*page->m_rows[CLadAnalogComparePagePage::kAy]->m_cbxType, 2);  // A
  TypeOver(*page->m_rows[CLadAnalogComparePagePage::kAy]->m_edtSource, "9");
  EXPECT_EQ(page->m_rows[CLadAnalogComparePagePage::kAy]->m_edtSource->text(), "9");  // past A08: held for OK
  TypeOver(*page->m_rows[CLadAnalogComparePagePage::kAy]->m_edtSource, "3");
  Choose(*page->m_rows[CLadAnalogComparePagePage::kRef]->m_cbxType, 0);
  TypeOver(*page->m_edtValue[CLadAnalogComparePagePage::kRef], "1.25");
  ASSERT_TRUE(kit.Ok());
  // The index here counts from zero, so 1 is block G 2; the program's own Record(1) used further
  // down belongs to G 1.
  const CLadAnalogComparePageBType record = InstructionPageKit::Record(kit.program.m_compareParams.bytes, 10, 1);
  // 0x12 joins mode 1 in the high half with the 02 of Ax 02.50, whose 50 sits three bytes later.
  // 0x01 0x25 between them is Ref. 01.25.
  EXPECT_EQ(CLadAnalogComparePageBType(record.begin() + 2, record.end()), (CLadAnalogComparePageBType{0x12, 0x01, 0x25, 0x50, 0x03, 0x02, 0xF3, 0x00}));

  // Mode 2 locks Ref., mode 4 locks Ay.
  CLadAnalogComparePage* again = kit.Open<CLadAnalogComparePage>(ElemType::G, 'G', 2);
  Choose(*again->m_cbxMode, 2);
  EXPECT_FALSE(again->m_rows[CLadAnalogComparePagePage::kRef]->m_cbxType->isEnabled());
  EXPECT_TRUE(again->m_rows[CLadAnalogComparePagePage::kAy]->m_cbxType->isEnabled());
  Choose(*again->m_cbxMode, 4);
  EXPECT_FALSE(again->m_rows[CLadAnalogComparePagePage::kAy]->m_cbxType->isEnabled());
  // Ref. was locked by mode 2 just before, so a mode change has to release old locks as well as
  // set new ones.
  EXPECT_TRUE(again->m_rows[CLadAnalogComparePagePage::kRef]->m_cbxType->isEnabled());
}

TEST(CLadAnalogComparePageTest, ModeTenShowsTheSetTypeAndCancelKeepsTheProgram) {
  InstructionPageKit kit;
  // The high half of the byte is the mode: A is 10.
  kit.program.m_compareParams.Record(1)[1] = 0xA2;
  kit.program.m_compareParams.Record(1)[2] = 7;
  // Copied after the two bytes are set, so the closing comparison covers them too.
  const CLadAnalogComparePageBType before(kit.program.m_compareParams.bytes.begin(), kit.program.m_compareParams.bytes.end());
  CLadAnalogComparePage* page = kit.Open<CLadAnalogComparePage>(ElemType::G, 'G', 1);
  ASSERT_NE(page, nullptr);
  // The list has eight entries and none for mode 10, so nothing is selected.
  EXPECT_EQ(page->m_cbxMode->currentIndex(), -1);
  EXPECT_TRUE(page->m_rbtnSetType[0]->isVisible());
  // The stored 7 matches neither button 0 nor 1, and the page falls back to the first.
  EXPECT_TRUE(page->m_rbtnSetType[0]->isChecked());
  EXPECT_FALSE(page->m_rows[CLadAnalogComparePagePage::kRef]->m_cbxType->isVisible());
  EXPECT_FALSE(page->m_edtValue[CLadAnalogComparePagePage::kRef]->isEnabled());
  page->m_rbtnSetType[1]->click();
  // The click replaces the 7 with 1, but in the page's table; the program still holds 7.
  EXPECT_EQ(InstructionPageKit::Record(page->Model().m_Table, 10, 0)[3], 1);
  kit.dialog.m_btnCancel->click();
  EXPECT_EQ(kit.dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), kit.program.m_compareParams.bytes.begin()));
}

TEST(CLadAnalogComparePageTest, WhileSimulatingEveryFieldIsLockedAndLiveValuesShow) {
  InstructionPageKit kit;
  kit.program.m_bMonitoring = 1;
  // Live values are whole hundredths: 1234 shows as 12.34 and -123 as -01.23.
  kit.program.m_runState.aComparators[0] = {1234, -123, 50, 0};  // Ax, Ay, Ref.
  CLadAnalogComparePage* page = kit.Open<CLadAnalogComparePage>(ElemType::G, 'G', 1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_edtLive[0]->text(), "12.34");
  EXPECT_EQ(page->m_edtLive[1]->text(), "-01.23");
  // The live Ref. appears in the preset field itself, while Ax and Ay have separate live fields.
  EXPECT_EQ(page->m_edtValue[CLadAnalogComparePagePage::kRef]->text(), "00.50");
  EXPECT_FALSE(page->m_cbxMode->isEnabled());
  EXPECT_FALSE(page->m_cbxNumber->isEnabled());
  for (CLadPresetRow* row : page->m_rows) {
    EXPECT_FALSE(row->m_cbxType->isEnabled());
    EXPECT_FALSE(row->m_edtValue->isEnabled());
    EXPECT_FALSE(row->m_edtSource->isEnabled());
  }
}

}  // namespace
}  // namespace qm::gui::tests
