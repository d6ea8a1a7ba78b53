/*
 * Exercises the AR page from typed key to stored 30-byte record, in its first two modes and while
 * monitored. The row widgets are shared between modes, so a mode change relabels, hides or remasks
 * them over the same record bytes. Input is checked at two points: a field can refuse or adjust
 * text while it is edited, and OK can refuse a value that was allowed to stand as a partial entry.
 * The kit collects those refusals, and the page stays usable after one.
 */
#include <gui/ladder/CLadArPage.h>

#include "InstructionPageKit.h"

#include <core/ladder/ArPageModel.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadOperandNotes.h>
#include <gui/ui/CLadNumberCombo.h>
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/CAtUnitHintDlg.h>
#include <gui/ui/COperandCombo.h>
#include <gui/ui/UiText.h>

#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include <QApplication>

#include <gtest/gtest.h>

namespace qm::gui::tests {
namespace {

using CLadArPageBType = std::vector<std::uint8_t>;

// Cuts count bytes, starting at byte first, out of one 30-byte record. The index counts from zero,
// and first + count must not pass 30, since nothing here checks it.
CLadArPageBType Bytes(std::span<const std::uint8_t> table, int index, int first, int count) {
  const CLadArPageBType record = InstructionPageKit::Record(table, 30, index);
  return {record.begin() + first, record.begin() + first + count};
}

TEST(CLadArPageTest, RampFieldsWriteTheRecordAndOkStoresIt) {
  InstructionPageKit kit;
  CLadArPage* page = kit.Open<CLadArPage>(ElemType::AR, 'R', 1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_lblRows[2]->text(), "Preset MaxL:");
  EXPECT_EQ(page->m_rows[2]->m_edtValue->text(), "01000");
  EXPECT_EQ(page->m_rows[5]->m_edtValue->text(), "01.00");
  EXPECT_EQ(page->m_lblRanges[3]->text(), "(0~20000)");
  EXPECT_EQ(page->m_grpInput[0]->title(), "Sel");
  EXPECT_FALSE(page->m_edtInput[0]->isEnabled());
  EXPECT_EQ(page->m_lblModeText->text(), TableText(61738));

  TypeOver(*page->m_rows[0]->m_edtValue, "-10000");
  QLineEdit& level2 = *page->m_rows[1]->m_edtValue;
  level2.setText(QStringLiteral("20001"));  // pasted whole and refused: the stored value comes back
  // setText does not emit textEdited, so the signal is sent by hand to make the page treat the
  // text as user input.
  emit level2.textEdited(level2.text());
  EXPECT_EQ(page->m_rows[1]->m_edtValue->text(), "00000");
  // A 1 typed over the tens digit of the gain 05.00 gives 10.00.
  QLineEdit& gain = *page->m_rows[5]->m_edtValue;
  TypeOver(gain, "0500");
  EXPECT_EQ(gain.text(), "05.00");
  gain.setCursorPosition(0);
  // Plain overwriting would give 15.00; the field settles on 10.00 instead.
  QTest::keyClick(&gain, Qt::Key_1);
  EXPECT_EQ(gain.text(), "10.00");
  Choose(*page->m_rows[6]->m_cbxType, 15);  // F for the offset
  // Switching a row from a constant to an operand type fills in number 01, so the row is complete
  // before anything is typed.
  EXPECT_EQ(page->m_rows[6]->m_edtSource->text(), "01");
  EXPECT_TRUE(page->m_rows[5]->m_edtValue->isVisible());
  Choose(*page->m_cbxInput[0], 20);  // m
  EXPECT_EQ(page->m_edtInput[0]->text(), "01");
  TypeOver(*page->m_edtInput[0], "0A");
  Choose(*page->m_cbxErrorKind, 2);
  // The symbol is set straight on the model, and OK is what turns it into the operand note checked
  // at the end.
  page->Model().m_strSymbol = "ramp";
  SaveScreenshot(*page, "ladder-page-ar.png");

  ASSERT_TRUE(kit.Ok());
  const auto& table = kit.program.m_arParams.bytes;
  // The run starts at byte 2 and reaches the record's end. The gain 10.00 is 0x10 0x00 in bytes 19
  // and 20; the input is stored as its letter 'm' followed by the number 0x0A; the error kind 2 is
  // the last byte but one.
  EXPECT_EQ(Bytes(table, 0, 2, 28), (CLadArPageBType{0x10, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00,
                                       0x00, 0x00, 0x10, 0x00, 0x10, 0x00, 0xF1, 0x01, 0x00, 'm', 0x0A, 'L', 'o', 2,
                                       1}));
  // Operand notes count from zero, so index 0 is AR block 1.
  EXPECT_EQ(LadOperandNotes::GetOperandNote(kit.program, ElemType::AR, 0), "ramp");
}

TEST(CLadArPageTest, ModeTwoRelabelsAndCancelKeepsTheProgram) {
  InstructionPageKit kit;
  const CLadArPageBType before(kit.program.m_arParams.bytes.begin(), kit.program.m_arParams.bytes.end());
  CLadArPage* page = kit.Open<CLadArPage>(ElemType::AR, 'R', 2);
  ASSERT_NE(page, nullptr);
  Choose(*page->m_cbxMode, 1);
  EXPECT_FALSE(page->m_rows[6]->m_cbxType->isVisible());
  EXPECT_FALSE(page->m_lblRows[6]->isVisible());
  EXPECT_EQ(page->m_lblRows[5]->text(), "Ta:");
  EXPECT_EQ(page->m_rows[4]->m_edtValue->text(), "01000");
  // Row 5 keeps its digits and changes only its mask: the stored 0100 reads 01.00 as a gain and
  // 0010.0 as Ta.
  EXPECT_EQ(page->m_rows[5]->m_edtValue->text(), "0010.0");
  // Byte 19 holds the leading digits 01. Had the remasked text been taken for a user edit, this
  // byte could have changed.
  EXPECT_EQ(page->Model().RecordByte(19), 0x01);  // the new mask did not retype Ta
  EXPECT_EQ(page->m_grpInput[1]->title(), "Sel2");
  EXPECT_EQ(page->m_lblModeText->text(), TableText(61739));
  kit.dialog.m_btnCancel->click();
  EXPECT_EQ(kit.dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), kit.program.m_arParams.bytes.begin()));
}

/// Keys typed one by one into a selected field, the page painting between them.
void TypeKeysIntoSelected(QLineEdit& edit, const char* keys) {
  edit.setFocus();
  // With everything selected, the first key replaces the old text instead of being inserted into
  // it.
  edit.selectAll();
  for (const char* key = keys; *key != '\0'; ++key) {
    QTest::keyClicks(&edit, QString(QChar::fromLatin1(*key)));
    // Letting pending events run here exposes a repaint that would write the stored value back
    // over a half-typed one.
    QApplication::processEvents();
  }
}

TEST(CLadArPageTest, ModeTwoTakesATaOfOneTenthTypedIntoTheSelectedField) {
  InstructionPageKit kit;
  CLadArPage* page = kit.Open<CLadArPage>(ElemType::AR, 'R', 3);
  ASSERT_NE(page, nullptr);
  Choose(*page->m_cbxMode, 1);
  QLineEdit& ta = *page->m_rows[5]->m_edtValue;
  ASSERT_EQ(ta.text(), "0010.0");
  TypeKeysIntoSelected(ta, "0");
  EXPECT_EQ(ta.text(), "0");  // the start of 0.1, not the stored 10.0 back
  EXPECT_FALSE(kit.Ok());     // a Ta left at 0 is refused
  ASSERT_EQ(kit.refusals.size(), 1u);
  // The message has to name the smallest Ta, 0.1, so the user knows what to enter.
  EXPECT_NE(kit.refusals[0].find("0.1"), std::string::npos) << kit.refusals[0];
  // The refused OK left the page open, so the same field is corrected in place.
  TypeKeysIntoSelected(ta, "0.1");
  EXPECT_EQ(ta.text(), "0000.1");
  ASSERT_TRUE(kit.Ok()) << (kit.refusals.empty() ? "" : kit.refusals.back());
  // Reopened, the block shows the Ta it stored.
  page = kit.Open<CLadArPage>(ElemType::AR, 'R', 3);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_rows[5]->m_edtValue->text(), "0000.1");
}

TEST(CLadArPageTest, WhileMonitoredTheFieldsShowLiveValuesAndOnlyTheSymbolIsOpen) {
  InstructionPageKit kit;
  // Slot 1 feeds live field 0 and slot 6 feeds live field 5, so the field index is one less than
  // the slot. 150 shows as 01.50, with a leading place kept free in the text.
  kit.program.m_runState.aAR[0][1] = 1000;
  kit.program.m_runState.aAR[0][6] = 150;
  kit.program.m_bMonitoring = 1;
  CLadArPage* page = kit.Open<CLadArPage>(ElemType::AR, 'R', 1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_edtLive[0]->text(), " 01000");
  EXPECT_EQ(page->m_edtLive[5]->text(), " 01.50");
  // The list type is spelled out because the widgets have different pointer types and no common
  // one could be deduced.
  for (QWidget* field : std::initializer_list<QWidget*>{page->m_cbxNumber, page->m_cbxMode, page->m_rows[0]->m_cbxType,
                                                        page->m_rows[0]->m_edtValue, page->m_rows[5]->m_edtValue,
                                                        page->m_cbxInput[0], page->m_cbxErrorKind}) {
    EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
  }
  EXPECT_TRUE(page->m_btnSymbol->isEnabled());
  kit.program.m_bMonitoring = 0;
}

}  // namespace
}  // namespace qm::gui::tests
