#include <gui/ladder/CLadTimerPage.h>

#include "InstructionPageKit.h"

#include <core/ladder/TimerPageModel.h>
#include <core/model/ElementTypes.h>
#include <gui/ui/CLadNumberCombo.h>
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/CDecimalMaskEdit.h>
#include <gui/ui/COperandCombo.h>
#include <gui/ui/CAnalogRangeHintDlg.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace qm::gui::tests {
namespace {

TEST(CLadTimerPageTest, FieldsWriteTheRecordAndAPairIsRefusedOnTheLastTimer) {
  InstructionPageKit kit;
  CLadTimerPage* page = kit.Open<CLadTimerPage>(ElemType::T, 'T', 3);
  ASSERT_NE(page, nullptr);

  // The last timer refuses P with a message and keeps its record.
  Choose(*page->m_cbxNumber, 30);
  const std::vector<std::uint8_t> last = InstructionPageKit::Record(page->Model().m_Table, 10, 30);
  page->m_rbtnOutput[3]->click();
  ASSERT_EQ(kit.refusals.size(), 1u);
  EXPECT_NE(kit.refusals[0].find("T1F"), std::string::npos);
  EXPECT_EQ(InstructionPageKit::Record(page->Model().m_Table, 10, 30), last);
  EXPECT_TRUE(page->m_rbtnOutput[0]->isChecked());
  Choose(*page->m_cbxMode, TimerPageModel::kPairMode);
  EXPECT_EQ(kit.refusals.size(), 2u);
  EXPECT_EQ(page->m_cbxMode->currentIndex(), 1);

  // T03 in mode 2 with time base 0.1 s, preset 12.5 and reset input X03.
  Choose(*page->m_cbxNumber, 2);
  Choose(*page->m_cbxMode, 2);
  Choose(*page->m_cbxBase[0], 1);
  TypeOver(*page->m_edtPreset[0], "12.5");
  Choose(*page->m_cbxReset, 2);  // X
  TypeOver(*page->m_edtReset, "3");
  EXPECT_EQ(page->m_edtReset->text(), "03");
  EXPECT_EQ(InstructionPageKit::Record(page->Model().m_Table, 10, 2),
            (std::vector<std::uint8_t>{0, 0x83, 0x22, 0x01, 0x25, 'X', 0x03, 0, 'L', 'o'}));

  // P pairs T03 with T04; the partner's column appears with its own preset.
  page->m_rbtnOutput[3]->click();
  EXPECT_TRUE(page->m_lblTimer[1]->isVisible());
  EXPECT_EQ(page->m_lblTimer[1]->text(), "T04");
  Choose(*page->m_rows[1]->m_cbxType, 3);  // T
  TypeOver(*page->m_rows[1]->m_edtSource, "1F");
  ASSERT_TRUE(kit.Ok());
  EXPECT_EQ(kit.dialog.Model().m_nPrefix, CoilPrefix::Pulse);
  const auto& timers = kit.program.m_timerParams.bytes;
  EXPECT_EQ(InstructionPageKit::Record(timers, 10, 2),
            (std::vector<std::uint8_t>{0, 0x83, 0x72, 0x01, 0x25, 'T', 0x04, 0, 'L', 'o'}));
  EXPECT_EQ(InstructionPageKit::Record(timers, 10, 3),
            (std::vector<std::uint8_t>{0, 0x84, 0x71, 0xEF, 0x00, 'T', 0x04, 0, 'L', 'o'}));
}

TEST(CLadTimerPageTest, TheNormalCoilUndoesAPairOnBothTimers) {
  InstructionPageKit kit;
  CLadTimerPage* page = kit.Open<CLadTimerPage>(ElemType::T, 'T', 3);
  ASSERT_NE(page, nullptr);
  page->m_rbtnOutput[3]->click();
  page->m_rbtnOutput[0]->click();
  EXPECT_FALSE(page->m_lblTimer[1]->isVisible());
  ASSERT_TRUE(kit.Ok());
  EXPECT_EQ(kit.dialog.Model().m_nPrefix, CoilPrefix::Normal);
  for (const int index : {2, 3}) {
    const std::vector<std::uint8_t> record = InstructionPageKit::Record(kit.program.m_timerParams.bytes, 10, index);
    EXPECT_EQ(record[2], 0x11) << index;
    EXPECT_EQ(record[5], 'L') << index;
    EXPECT_EQ(record[6], 'o') << index;
  }
}


/// The editor active with the focus in a field, as the user left it (the
/// hint windows show without taking the activation).
void FocusInTimerEditor(CEditContactCoilDlg& editor, QWidget& field) {
  QApplication::setActiveWindow(&editor);
  field.setFocus();
  QApplication::processEvents();
}

TEST(CLadTimerPageTest, TheAnalogRangeHintOfAPresetTypeWritesTheChosenRegister) {
  InstructionPageKit kit;
  CLadTimerPage* page = kit.Open<CLadTimerPage>(ElemType::T, 'T', 3);
  ASSERT_NE(page, nullptr);
  COperandCombo& type = *page->m_rows[0]->m_cbxType;
  FocusInTimerEditor(kit.dialog, type);
  // N, V, A: two steps down choose A, and the range hint shows beside the list.
  QTest::keyClick(&type, Qt::Key_Down);
  QTest::keyClick(&type, Qt::Key_Down);
  FocusInTimerEditor(kit.dialog, type);
  (void)kit.dialog.grab();
  ASSERT_EQ(type.currentText(), "A");
  ASSERT_NE(type.RangeHint(), nullptr);
  ASSERT_TRUE(type.RangeHint()->isVisible());
  // Opening the list to look and closing it again keeps the hint: the list is the combo's own.
  type.showPopup();
  QApplication::processEvents();
  ASSERT_TRUE(type.view()->isVisible());
  (void)kit.dialog.grab();
  type.hidePopup();
  FocusInTimerEditor(kit.dialog, type);
  ASSERT_TRUE(type.RangeHint()->isVisible());
  // 12 bit on channel 1: the preset refers to DR E8 (bytes 3, 4 and 7 of T03's record).
  QTest::mouseClick(type.RangeHint()->m_rbtnChoice[1], Qt::LeftButton);
  QApplication::processEvents();
  (void)kit.dialog.grab();
  EXPECT_EQ(page->m_rows[0]->m_edtSource->text(), "E8");
  const std::vector<std::uint8_t> record = InstructionPageKit::Record(page->Model().m_Table, 10, 2);
  EXPECT_EQ(record[3], 0xA0);
  EXPECT_EQ(record[4], 0x03);
  EXPECT_EQ(record[7], 0xE8);
  // The focus leaving the list for another field hides the hint.
  FocusInTimerEditor(kit.dialog, type);
  page->m_rows[0]->m_edtSource->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(type.RangeHint()->isVisible());
}

}  // namespace
}  // namespace qm::gui::tests
