/*
 * Drives the filter instruction's page through its own widgets and judges the outcome by the bytes
 * left in the program. Each test builds an InstructionPageKit, opens the page for one F number and
 * works or reads the fields. The editing tests end with OK, which must store the record, or with
 * Cancel, which must leave the table alone. State the page has to show, such as the monitoring
 * flag and a live value, is set before Open.
 */
#include <gui/ladder/CLadFilterPage.h>

#include "InstructionPageKit.h"

#include <core/ladder/FilterPageModel.h>
#include <core/model/ElementTypes.h>
#include <gui/ui/CLadNumberCombo.h>
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/CDecimalMaskEdit.h>
#include <gui/ui/COperandCombo.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace qm::gui::tests {
namespace {

using CLadFilterPageBType = std::vector<std::uint8_t>;
using CLadFilterPagePage = FilterPageModel;

TEST(CLadFilterPageTest, FieldsWriteTheRecordAndOkStoresIt) {
  InstructionPageKit kit;
  CLadFilterPage* page = kit.Open<CLadFilterPage>(ElemType::F, 'F', 4);
  ASSERT_NE(page, nullptr);
  Choose(*page->m_cbxMode, 1);
  EXPECT_TRUE(page->m_cbxSampleRate->isVisible());
  EXPECT_FALSE(page->m_cbxTimeBase->isVisible());
  EXPECT_FALSE(page->m_rows[CLadFilterPagePage::kSn]->m_cbxType->isEnabled());
  // This has to come before mode entry 2 is chosen: the sample rate list was checked as visible
  // for entry 1, and entry 2 brings up the time base.
  Choose(*page->m_cbxSampleRate, 1);  // 5 samples
  Choose(*page->m_cbxMode, 2);
  EXPECT_TRUE(page->m_cbxTimeBase->isVisible());
  EXPECT_EQ(page->m_cbxTimeBase->currentText(), "0.1SEC");
  TypeOver(*page->m_edtValue[CLadFilterPagePage::kData], "12");
  Choose(*page->m_rows[CLadFilterPagePage::kSn]->m_cbxType, 8);  // AS
  TypeOver(*page->m_rows[CLadFilterPagePage::kSn]->m_edtSource, "5");
  ASSERT_TRUE(kit.Ok());
  const CLadFilterPageBType record = InstructionPageKit::Record(kit.program.m_filterParams.bytes, 10, 3);
  // F04 is record index 3. The range is half open, so seven bytes are compared, 2 to 8.
  EXPECT_EQ(CLadFilterPageBType(record.begin() + 2, record.begin() + 9), (CLadFilterPageBType{0x22, 0x00, 0x12, 0x00, 0xA0, 0x04, 0x05}));
}

TEST(CLadFilterPageTest, CancelKeepsTheProgram) {
  InstructionPageKit kit;
  const CLadFilterPageBType before(kit.program.m_filterParams.bytes.begin(), kit.program.m_filterParams.bytes.end());
  CLadFilterPage* page = kit.Open<CLadFilterPage>(ElemType::F, 'F', 1);
  ASSERT_NE(page, nullptr);
  Choose(*page->m_cbxMode, 3);
  TypeOver(*page->m_edtValue[CLadFilterPagePage::kData], "99");
  kit.dialog.m_btnCancel->click();
  EXPECT_EQ(kit.dialog.result(), QDialog::Rejected);
  // The whole table is compared, not just the record of F01, so an edit that lands in another
  // element also fails.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), kit.program.m_filterParams.bytes.begin()));
}

TEST(CLadFilterPageTest, WhileMonitoringEveryFieldIsLockedAndTheLiveValueShows) {
  InstructionPageKit kit;
  kit.program.m_filterParams.Record(1)[1] = 0x22;
  kit.program.m_bMonitoring = 1;
  kit.program.m_runState.aFilters[0].anFields[0] = 123;
  CLadFilterPage* page = kit.Open<CLadFilterPage>(ElemType::F, 'F', 1);
  ASSERT_NE(page, nullptr);
  // With the stored byte 0x22, the raw live value 123 appears with two decimals and a padded
  // front: 01.23.
  EXPECT_EQ(page->m_edtLive->text(), "01.23");
  EXPECT_FALSE(page->m_cbxNumber->isEnabled());
  EXPECT_FALSE(page->m_cbxMode->isEnabled());
  EXPECT_FALSE(page->m_cbxTimeBase->isEnabled());
  for (CLadPresetRow* row : page->m_rows) {
    EXPECT_FALSE(row->m_cbxType->isEnabled());
    EXPECT_FALSE(row->m_edtValue->isEnabled());
  }
}

}  // namespace
}  // namespace qm::gui::tests
