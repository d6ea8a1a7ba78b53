/*
 * Covers the pages built from operand rows: AS, MD, MX, CV, MV, DR and LG. A row pairs a kind list
 * with a constant field and a source number, and the tests follow each choice from widget to
 * stored bytes. In the AS, MX and CV records a row takes three bytes: a constant is decimal digits
 * with a sign digit in front, a source is a kind byte and a number. Further tests cover leaving an
 * element by changing its number, the hex field beside the decimal one, and the locked pages of a
 * running program.
 */
#include <gui/ladder/CLadAsPage.h>
#include <gui/ladder/CLadCvPage.h>
#include <gui/ladder/CLadDrPage.h>
#include <gui/ladder/CLadLgPage.h>
#include <gui/ladder/CLadMdPage.h>
#include <gui/ladder/CLadMvPage.h>
#include <gui/ladder/CLadMxPage.h>

#include "InstructionPageKit.h"

#include <core/ladder/OperandRowsPage.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadOperandNotes.h>
#include <gui/ui/CLadNumberCombo.h>
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/CAtUnitHintDlg.h>
#include <gui/ui/CHexMaskEdit.h>
#include <gui/ui/COperandCombo.h>

#include <QDir>
#include <QImage>
#include <QAbstractItemView>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace qm::gui::tests {
namespace {

/// Bytes first..first + count - 1 of a record.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> table, int size, int index, int first, int count) {
  const std::vector<std::uint8_t> record = InstructionPageKit::Record(table, size, index);
  return {record.begin() + first, record.begin() + first + count};
}

using B = std::vector<std::uint8_t>;

/// Chooses a kind through the AT/AQ popup of a row: the second unit and a
/// register entry.
void ChooseSecondUnit(CLadPresetRow& row, int kind, int channel) {
  // Choosing the kind opens the unit popup, which must be visible before its buttons are used. A
  // failed ASSERT leaves only this helper, not the calling test.
  Choose(*row.m_cbxType, kind);
  CAtUnitHintDlg* unit = row.m_cbxType->UnitHint();
  ASSERT_NE(unit, nullptr);
  ASSERT_TRUE(unit->isVisible());
  unit->m_rbtnSecond->click();
  QApplication::processEvents();
  unit->m_cbxRegister->setCurrentIndex(channel);
  // Setting the index from code does not make Qt emit activated, so the signal is sent by hand to
  // act like a user's pick.
  emit unit->m_cbxRegister->activated(channel);
  QApplication::processEvents();
}

/// A whole text put into a field at once, as pasting does.
void Paste(QLineEdit& edit, const QString& text) {
  // setText emits textChanged but not textEdited, the signal of a user's edit, so it is emitted
  // separately. The field sees the complete text at once, with no shorter text in between.
  edit.setText(text);
  emit edit.textEdited(text);
}

TEST(CLadOperandPageTest, AddSubtractWritesOperandsErrorCoilAndNote) {
  InstructionPageKit kit;
  CLadAsPage* page = kit.Open<CLadAsPage>(ElemType::AS, 'S', 2);
  ASSERT_NE(page, nullptr);
  // The expected record starts as a copy of the stored one and gets only the changed bytes below,
  // so the comparison also proves that the other bytes were kept.
  std::vector<std::uint8_t> expected = InstructionPageKit::Record(kit.program.m_asParams.bytes, 20, 1);

  TypeOver(*page->m_rows[0]->m_edtValue, "-32768");
  Paste(*page->m_rows[0]->m_edtValue, "32768");  // refused: the stored value comes back
  EXPECT_EQ(page->m_rows[0]->m_edtValue->text(), "-32768");
  Choose(*page->m_rows[1]->m_cbxType, 7);  // DR
  EXPECT_FALSE(page->m_rows[1]->m_edtValue->isEnabled());
  EXPECT_TRUE(page->m_rows[1]->m_edtSource->isEnabled());
  EXPECT_EQ(page->m_rows[1]->m_edtSource->text(), "01");
  TypeOver(*page->m_rows[1]->m_edtSource, "F5");
  // F0 is the highest register, so after F5 is typed the field settles on F0.
  EXPECT_EQ(page->m_rows[1]->m_edtSource->text(), "F0");
  ChooseSecondUnit(*page->m_rows[2], 5, 1);  // AT, degrees Fahrenheit, AT2
  // The AT channel with the second unit is not kept as AT: the row becomes a DR source, with
  // register CB standing for AT2 in Fahrenheit.
  EXPECT_EQ(page->m_rows[2]->m_cbxType->currentText(), "DR");
  EXPECT_EQ(page->m_rows[2]->m_edtSource->text(), "CB");
  Choose(*page->m_cbxErrorKind, 1);
  ASSERT_TRUE(page->m_edtErrorNumber->isEnabled());
  TypeOver(*page->m_edtErrorNumber, "40");
  page->Model().m_strSymbol = "pump";
  SaveScreenshot(*page, "ladder-page-as.png");

  ASSERT_TRUE(kit.Ok());
  // -32768 is stored as 13 27 68, where the leading 1 is the minus sign and 32768 follows digit by
  // digit. Bytes 5 to 7 are DR F0, bytes 8 to 10 are DR CB, and bytes 11 and 12 are the error
  // coil's kind and number.
  for (const auto& [at, value] : {std::pair{2, 0x13}, {3, 0x27}, {4, 0x68}, {5, 0x80}, {6, 0xF0}, {7, 0},
                                 {8, 0x80}, {9, 0xCB}, {10, 0}, {11, 1}, {12, 0x40}}) {
    expected[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value);
  }
  EXPECT_EQ(InstructionPageKit::Record(kit.program.m_asParams.bytes, 20, 1), expected);
  // The symbol typed into the page's model is saved by OK as the operand note of index 1, the same
  // element as the record.
  EXPECT_EQ(LadOperandNotes::GetOperandNote(kit.program, ElemType::AS, 1), "pump");
}

TEST(CLadOperandPageTest, AnotherNumberAndBackShowsTheStoredValuesAndCancelKeepsTheProgram) {
  InstructionPageKit kit;
  const std::vector<std::uint8_t> before(kit.program.m_mdParams.bytes.begin(), kit.program.m_mdParams.bytes.end());
  CLadMdPage* page = kit.Open<CLadMdPage>(ElemType::MD, 'D', 1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_rows[0]->m_edtValue->text(), "00001");
  TypeOver(*page->m_rows[0]->m_edtValue, "123");
  Choose(*page->m_rows[2]->m_cbxType, 3);  // T: the value field shows what "N" writes
  EXPECT_EQ(page->m_rows[2]->m_edtValue->text(), "00001");
  // Going to another number and back without OK drops the edits: 123 is gone and the third row has
  // its first kind again.
  Choose(*page->m_cbxNumber, 1);
  Choose(*page->m_cbxNumber, 0);
  EXPECT_EQ(page->m_rows[0]->m_edtValue->text(), "00001");
  EXPECT_EQ(page->m_rows[2]->m_cbxType->currentIndex(), 0);
  TypeOver(*page->m_rows[1]->m_edtValue, "-7");
  kit.dialog.m_btnCancel->click();
  EXPECT_EQ(kit.dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), kit.program.m_mdParams.bytes.begin()));
}

TEST(CLadOperandPageTest, MultiplexerValuesAndSelectors) {
  InstructionPageKit kit;
  CLadMxPage* page = kit.Open<CLadMxPage>(ElemType::MX, 'X', 1);
  ASSERT_NE(page, nullptr);
  QTest::keyClick(page->m_cbxNumber, Qt::Key_1);
  QTest::keyClick(page->m_cbxNumber->view(), Qt::Key_A);  // 1A is above 0F: MX0A
  // The index counts from zero, so MX0A, number 10, is index 9.
  EXPECT_EQ(page->Model().m_nIndex, 9);
  TypeOver(*page->m_rows[0]->m_edtValue, "-5");
  Choose(*page->m_rows[1]->m_cbxType, 15);  // F
  // For a source kind this page hides the constant field and shows the source field in its place,
  // whereas the AS page keeps the constant field but disables it.
  EXPECT_FALSE(page->m_rows[1]->m_edtValue->isVisible());
  EXPECT_TRUE(page->m_rows[1]->m_edtSource->isVisible());
  TypeOver(*page->m_rows[1]->m_edtSource, "3");
  Choose(*page->m_rows[2]->m_cbxType, 11);  // MX
  TypeOver(*page->m_rows[2]->m_edtSource, "1F");  // MX1F does not exist: kept for OK to refuse
  EXPECT_EQ(page->m_rows[2]->m_edtSource->text(), "1F");
  // MX1F has to be replaced by an existing number before OK is pressed, or OK would refuse the
  // page.
  TypeOver(*page->m_rows[2]->m_edtSource, "1");
  Choose(*page->m_cbxSelector[0], 2);  // X
  TypeOver(*page->m_edtSelector[0], "0D");
  EXPECT_EQ(page->m_edtSelector[0]->text(), "0D");
  TypeOver(*page->m_edtSelector[0], "0C");

  ASSERT_TRUE(kit.Ok());
  EXPECT_EQ(kit.dialog.Model().m_nNumber, 10);
  // -5 becomes 10 00 05. A kind is normally its list position plus one in the high digit, so MX,
  // entry 11, gives C0; F, entry 15, no longer fits and is F1. The last two bytes belong to the
  // second selector, which was not touched.
  EXPECT_EQ(Bytes(kit.program.m_mxParams.bytes, 20, 9, 3, 16),
            (B{0x10, 0x00, 0x05, 0xF1, 0x03, 0x00, 0xC0, 0x01, 0x00, 0x00, 0x00, 0x00, 'X', 0x0C, 'L', 'o'}));
}

TEST(CLadOperandPageTest, MoveAndConversionShowTheRangeOfEachRowsKind) {
  InstructionPageKit kit;
  CLadCvPage* cv = kit.Open<CLadCvPage>(ElemType::CV, 'V', 3);
  ASSERT_NE(cv, nullptr);
  Choose(*cv->m_rows[2]->m_cbxType, 2);  // A for Max.1
  EXPECT_EQ(cv->m_lblRanges[2]->text(), "(0~999)");
  EXPECT_EQ(cv->m_rows[2]->m_edtSource->text(), "01");
  EXPECT_EQ(cv->m_rows[2]->m_cbxType->count(), 16);
  ASSERT_TRUE(kit.Ok());
  // Max.1 is the third row, and rows start at byte 3 with three bytes each, so it begins at 3 + 2
  // * 3 = 9. A01 is stored as 30 01 00.
  EXPECT_EQ(Bytes(kit.program.m_cvParams.bytes, 20, 2, 9, 3), (B{0x30, 0x01, 0x00}));

  InstructionPageKit move;
  CLadMvPage* mv = move.Open<CLadMvPage>(ElemType::MV, 'M', 1);
  ASSERT_NE(mv, nullptr);
  Choose(*mv->m_rows[1]->m_cbxType, 7);
  EXPECT_EQ(mv->m_lblRanges[1]->text(), "(0~65535)");
  // The range label belongs to its own row: the second row changes to the DR range while the first
  // still shows the range of a constant.
  EXPECT_EQ(mv->m_lblRanges[0]->text(), "(-32768~32767)");
}

TEST(CLadOperandPageTest, DataRegisterDecimalHexAndRole) {
  InstructionPageKit kit;
  CLadDrPage* page = kit.Open<CLadDrPage>(ElemType::DR, 'R', 1);
  ASSERT_NE(page, nullptr);
  QTest::keyClick(page->m_cbxNumber, Qt::Key_F);
  QTest::keyClick(page->m_cbxNumber->view(), Qt::Key_5);  // F5 is above F0: DR05
  EXPECT_EQ(page->Model().m_nIndex, 4);
  TypeOver(*page->m_rows[0]->m_edtValue, "65535");
  // Decimal and hex are two views of one value, and an edit in either must refresh the other.
  EXPECT_EQ(page->m_edtHex->text(), "FFFF");
  TypeOver(*page->m_edtHex, "8000");
  EXPECT_EQ(page->m_rows[0]->m_edtValue->text(), "32768");
  // List entries count from zero, so register E8 is entry E8 - 1.
  Choose(*page->m_cbxNumber, 0xE8 - 1);
  EXPECT_EQ(page->m_lblRole->text(), "A01 current value 0~4095");
  SaveScreenshot(*page, "ladder-page-dr.png");
  Choose(*page->m_cbxNumber, 4);
  // The value is typed again because the trip to register E8 discarded the earlier edit.
  TypeOver(*page->m_rows[0]->m_edtValue, "65535");
  ASSERT_TRUE(kit.Ok());
  // 65535 needs five digits, stored as 06 55 35 in bytes 2 to 4.
  EXPECT_EQ(Bytes(kit.program.m_drParams.bytes, 10, 4, 2, 3), (B{0x06, 0x55, 0x35}));

  InstructionPageKit signedKit;
  // Signed display changes only how the 16 bits are read: FFFF is -1 and 8000 is -32768, instead
  // of 65535 and 32768.
  signedKit.program.m_nDrSigned = 1;
  CLadDrPage* signedPage = signedKit.Open<CLadDrPage>(ElemType::DR, 'R', 1);
  TypeOver(*signedPage->m_rows[0]->m_edtValue, "-1");
  EXPECT_EQ(signedPage->m_edtHex->text(), "FFFF");
  TypeOver(*signedPage->m_edtHex, "8000");
  EXPECT_EQ(signedPage->m_rows[0]->m_edtValue->text(), "-32768");
  Choose(*signedPage->m_rows[0]->m_cbxType, 7);
  // The hex field belongs to a constant. Once the row takes its value from a register, it is
  // locked and shows 0000.
  EXPECT_FALSE(signedPage->m_edtHex->isEnabled());
  EXPECT_EQ(signedPage->m_edtHex->text(), "0000");
}

TEST(CLadOperandPageTest, LogRefusesNegativeHexAndPutsBothFieldsBack) {
  InstructionPageKit kit;
  // These three bytes hold -12345: the first digit 1 is the sign, then 1 23 45.
  kit.program.m_lgParams.bytes[3] = 0x11;
  kit.program.m_lgParams.bytes[4] = 0x23;
  kit.program.m_lgParams.bytes[5] = 0x45;
  CLadLgPage* page = kit.Open<CLadLgPage>(ElemType::LG, 'G', 1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_rows[0]->m_edtValue->text(), "-12345");
  // The hex text is the 16-bit two's complement: 65536 - 12345 = 53191, which is CFC7.
  EXPECT_EQ(page->m_edtHex->text(), "CFC7");
  // 8000 has the sign bit set and is refused as input, although a stored negative value may be
  // shown in hex. Both fields must return to the stored value, not just the one edited.
  Paste(*page->m_edtHex, "8000");
  EXPECT_EQ(page->m_edtHex->text(), "CFC7");
  EXPECT_EQ(page->m_rows[0]->m_edtValue->text(), "-12345");
  TypeOver(*page->m_edtHex, "0100");
  EXPECT_EQ(page->m_rows[0]->m_edtValue->text(), "0256");
  QTest::keyClick(page->m_cbxNumber, Qt::Key_2);
  QTest::keyClick(page->m_cbxNumber->view(), Qt::Key_0);  // LG01
  EXPECT_EQ(page->Model().m_nIndex, 0);
  EXPECT_EQ(page->m_rows[0]->m_edtValue->text(), "-12345");  // the edit went with the number change
}

TEST(CLadOperandPageTest, WhileSimulatingEveryFieldIsLockedAndLiveValuesShow) {
  InstructionPageKit kit;
  kit.program.m_bSimulating = 1;
  // Live entries 3 and 4 of the first element feed the two live fields. Positive numbers get a
  // blank where the minus sign would stand.
  kit.program.m_runState.aCV[0][3] = 250;
  kit.program.m_runState.aCV[0][4] = -10;
  kit.program.m_cvParams.bytes[6] = 0x20;  // Min.1 is V01: its kind shows, its number is locked
  kit.program.m_cvParams.bytes[7] = 0x01;
  CLadCvPage* cv = kit.Open<CLadCvPage>(ElemType::CV, 'V', 1);
  ASSERT_NE(cv, nullptr);
  EXPECT_EQ(cv->m_edtLive[0]->text(), " 00250");
  EXPECT_EQ(cv->m_edtLive[1]->text(), "-00010");
  EXPECT_FALSE(cv->m_cbxNumber->isEnabled());
  for (CLadPresetRow* row : cv->m_rows) {
    EXPECT_FALSE(row->m_cbxType->isEnabled());
    EXPECT_FALSE(row->m_edtValue->isEnabled());
    EXPECT_FALSE(row->m_edtSource->isEnabled());
  }

  InstructionPageKit as;
  as.program.m_bMonitoring = 1;
  // The first live value is the output and the next two are the operands, which replace the stored
  // constants in the locked rows.
  as.program.m_runState.aAS[0] = {42, 7, -3};
  CLadAsPage* page = as.Open<CLadAsPage>(ElemType::AS, 'S', 1);
  EXPECT_EQ(page->m_edtOutput->text(), "00042");
  EXPECT_EQ(page->m_rows[0]->m_edtValue->text(), "00007");
  EXPECT_EQ(page->m_rows[1]->m_edtValue->text(), "-00003");
  EXPECT_FALSE(page->m_cbxErrorKind->isEnabled());
}

}  // namespace
}  // namespace qm::gui::tests
