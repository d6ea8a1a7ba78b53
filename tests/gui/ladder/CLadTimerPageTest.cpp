#include <gui/ladder/CLadTimerPage.h>

#include <core/ladder/InstructionPages.h>
#include <core/ladder/TimerPageModel.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/platform/AppGlobals.h>
#include <gui/ladder/CLadPresetRow.h>
#include <gui/ui/CAnalogRangeHintDlg.h>
#include <gui/ui/CAtUnitHintDlg.h>
#include <gui/ui/CDecimalMaskEdit.h>
#include <gui/ui/COperandCombo.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::gui::tests {
namespace {

const std::string kCatalogue = QM_TEST_DATA_DIR "/../../data/catalogue";

std::vector<std::uint8_t> Record(const std::vector<std::uint8_t>& table, int index) {
  return {table.begin() + 10 * index, table.begin() + 10 * index + 10};
}

TEST(CLadTimerPageTest, FieldsWriteTheRecordAndAPairIsRefusedOnTheLastTimer) {
  g_pFontFile = nullptr;
  CLADProgram program(kCatalogue);
  TimerPageModel model(*FindInstructionPage(ElemType::T), program);
  model.LoadTable(program.m_timerParams.bytes);
  model.ShowElement(2);
  CLadTimerPage page(model);
  std::vector<std::string> refusals;
  page.m_showRefusal = [&refusals](const EditRefusal& r) { refusals.push_back(r.text); };
  page.Refresh();
  page.show();

  // Mode 2 with time base 0.1 s, preset 12.5 and reset input X03.
  page.m_cbxMode->setCurrentIndex(2);
  emit page.m_cbxMode->activated(2);
  page.m_cbxBase[0]->setCurrentIndex(1);
  emit page.m_cbxBase[0]->activated(1);
  page.m_edtPreset[0]->setFocus();
  page.m_edtPreset[0]->selectAll();
  QTest::keyClicks(page.m_edtPreset[0], "12.5");
  page.m_cbxReset->setCurrentIndex(2);  // X
  emit page.m_cbxReset->activated(2);
  page.m_edtReset->setFocus();
  page.m_edtReset->selectAll();
  QTest::keyClicks(page.m_edtReset, "3");
  EXPECT_EQ(Record(model.m_Table, 2),
            (std::vector<std::uint8_t>{0, 0x83, 0x22, 0x01, 0x25, 'X', 0x03, 0, 'L', 'o'}));

  // P pairs T03 with T04; the partner's column appears.
  page.m_rbtnOutput[3]->click();
  EXPECT_TRUE(page.m_lblTimer[1]->isVisible());
  EXPECT_EQ(page.m_lblTimer[1]->text(), "T04");
  EXPECT_EQ(model.m_Table[32], 0x71);
  EXPECT_EQ(model.m_Table[36], 4);
  // A T reference for the partner, typed as 1F.
  page.m_rows[1]->m_cbxType->setCurrentIndex(3);
  page.m_rows[1]->m_cbxType->OnSelChange();
  QApplication::processEvents();
  page.m_rows[1]->m_edtSource->setFocus();
  page.m_rows[1]->m_edtSource->selectAll();
  QTest::keyClicks(page.m_rows[1]->m_edtSource, "1F");
  EXPECT_EQ(model.m_Table[33], 0xEF);
  // "-[" undoes the pair on both timers.
  page.m_rbtnOutput[0]->click();
  EXPECT_EQ(model.m_Table[22] >> 4, 1);
  EXPECT_EQ(model.m_Table[32] >> 4, 1);
  EXPECT_FALSE(page.m_lblTimer[1]->isVisible());

  // The last timer refuses P with a message and keeps its record.
  model.ChooseNumber(30);
  page.Refresh();
  const std::vector<std::uint8_t> last = Record(model.m_Table, 30);
  page.m_rbtnOutput[3]->click();
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_NE(refusals[0].find("T1F"), std::string::npos);
  EXPECT_EQ(Record(model.m_Table, 30), last);
  EXPECT_TRUE(page.m_rbtnOutput[0]->isChecked());
}

}  // namespace
}  // namespace qm::gui::tests
