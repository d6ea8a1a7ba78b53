/*
 * Checks how the operand pages turn list choices and typed text into the bytes of an element's
 * record, and how they show those bytes again. A test opens a page through the fixture, edits it,
 * then compares record bytes and displayed texts. An operand fills three bytes: a constant keeps
 * its sign in the first high nibble, followed by five decimal digits, while a reference holds a
 * kind code, a number and zero. The program stays shared with the open page, so its generation,
 * sign mode, model code and run flags can change between two calls and alter the next answer.
 */
#include <core/ladder/InstructionPageModel.h>
#include <core/ladder/OperandRowsPage.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/platform/AppGlobals.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

/// A program with one operand page over its table, as the editor opens it.
class OperandPageFixture : public ::testing::Test {
protected:
  OperandPageFixture() {
    // This global outlives a single test, so it is cleared before the program is built.
    g_pFontFile = nullptr;
    p = std::make_unique<CLADProgram>(ShippedCatalogueDir());
  }

  // Replaces the page held in owned, so a reference returned by an earlier call must not be used
  // afterwards. The table is taken from p here, which is why tests plant record bytes before they
  // call this. The shown element counts from 0.
  OperandRowsPage& Open(int type, int shown = 0) {
    owned = MakeInstructionPage(type, *p);
    // The type must be one whose page is an OperandRowsPage; for another page class the cast gives
    // null.
    auto* page = dynamic_cast<OperandRowsPage*>(owned.get());
    page->LoadTable(ProgramTableOf(std::as_const(*p), type));
    page->ShowElement(shown);
    return *page;
  }

  /// Three record bytes of the shown element.
  static std::vector<int> Bytes(const OperandRowsPage& page, int at) {
    // The offset counts bytes from the start of the record, not rows. AS, MD and DR have their
    // first row at byte 2, CV, MX and LG at byte 3, and rows follow three bytes apart.
    return {page.RecordByte(at), page.RecordByte(at + 1), page.RecordByte(at + 2)};
  }

  // Declared before the page so that it is destroyed after it: the page goes on reading the
  // program while it is open.
  std::unique_ptr<CLADProgram> p;
  std::unique_ptr<InstructionPageModel> owned;
};

using V = std::vector<int>;

TEST_F(OperandPageFixture, EveryOperandTypeHasItsPage) {
  for (const int type : {ElemType::AS, ElemType::MD, ElemType::MX, ElemType::MV, ElemType::CV, ElemType::DR,
                         ElemType::LG}) {
    EXPECT_NE(dynamic_cast<OperandRowsPage*>(MakeInstructionPage(type, *p).get()), nullptr) << type;
  }
}

TEST_F(OperandPageFixture, AddSubtractConstantsAndReferences) {
  OperandRowsPage& as = Open(ElemType::AS);
  EXPECT_TRUE(as.EditValue(0, "00000", "-32768").accepted);
  // The sign nibble 1 and the first digit 3 share a byte, then come 27 and 68.
  EXPECT_EQ(Bytes(as, 2), (V{0x13, 0x27, 0x68}));
  // One above the highest value: the edit hands back the old text, and the record keeps its bytes.
  const HexNumberField::Edit refused = as.EditValue(0, "-32768", "32768");
  EXPECT_FALSE(refused.accepted);
  EXPECT_EQ(refused.text, "-32768");
  EXPECT_EQ(Bytes(as, 2), (V{0x13, 0x27, 0x68}));
  as.EditValue(1, "00000", "-5");
  EXPECT_EQ(Bytes(as, 5), (V{0x10, 0x00, 0x05}));
  EXPECT_EQ(as.Row(1).valueText, "-00005");

  as.ChooseItem(1, 7);  // DR
  // The new kind replaces the -5 completely: code 0x80 for DR, then 1 as the starting number.
  EXPECT_EQ(Bytes(as, 5), (V{0x80, 0x01, 0x00}));
  EXPECT_EQ(as.Row(1).sourceText, "01");
  EXPECT_EQ(as.Row(1).valueText, "00000");
  // A number past the end of the DR range is lowered to the highest one, F0, and stored, whereas
  // 00 below is refused.
  const HexNumberField::Edit capped = as.EditSource(1, "01", "F5", 2);
  EXPECT_EQ(capped.text, "F0");
  EXPECT_EQ(Bytes(as, 5), (V{0x80, 0xF0, 0x00}));
  EXPECT_FALSE(as.EditSource(1, "F0", "00", 2).accepted);
  // "0" stays as typed but stands for no number: nothing stored, OK refuses it.
  const HexNumberField::Edit zero = as.EditSource(1, "", "0", 1);
  EXPECT_EQ(zero.text, "0");
  EXPECT_TRUE(zero.held);
  EXPECT_EQ(Bytes(as, 5), (V{0x80, 0xF0, 0x00}));
  EXPECT_TRUE(as.HeldNumberRefusal().has_value());
  // A number that can be stored ends the held state, so the refusal goes away with it.
  EXPECT_TRUE(as.EditSource(1, "0", "03", 2).accepted);
  EXPECT_FALSE(as.HeldNumberRefusal().has_value());
  EXPECT_EQ(as.EditValue(1, "00000", "7").accepted, false);  // a reference takes no constant
}

TEST_F(OperandPageFixture, ErrorCoilNumbersFollowTheGeneration) {
  OperandRowsPage& as = Open(ElemType::AS);
  // Choosing a kind writes it to byte 11 and starts the number in byte 12 at 1; kind 0 clears both
  // bytes and leaves the number text empty.
  as.ChooseErrorKind(1);
  EXPECT_EQ(as.RecordByte(11), 1);
  EXPECT_EQ(as.RecordByte(12), 1);
  EXPECT_EQ(as.ErrorNumberText(), "01");
  EXPECT_TRUE(as.EditErrorNumber("01", "40", 2).accepted);
  EXPECT_EQ(as.RecordByte(12), 0x40);
  as.ChooseErrorKind(0);
  EXPECT_EQ(as.RecordByte(11), 0);
  EXPECT_EQ(as.RecordByte(12), 0);
  EXPECT_EQ(as.ErrorNumberText(), "");

  // With generation 1 the number 40 is out of range, so the refused edit leaves the starting 1 in
  // byte 12.
  p->m_nGeneration = 1;
  OperandRowsPage& md = Open(ElemType::MD);
  md.ChooseErrorKind(2);
  EXPECT_FALSE(md.EditErrorNumber("01", "40", 2).accepted);
  EXPECT_EQ(md.RecordByte(12), 1);
}

TEST_F(OperandPageFixture, MultiplyDivideStartsFromOne) {
  OperandRowsPage& md = Open(ElemType::MD);
  md.ChooseItem(2, 3);  // T
  EXPECT_EQ(Bytes(md, 8), (V{0x40, 0x01, 0x00}));
  EXPECT_EQ(md.Row(2).valueText, "00001");
  // Going back to a constant on this row stores 1 rather than 0, yet a typed 0 is still accepted.
  md.ChooseItem(2, 0);
  EXPECT_EQ(Bytes(md, 8), (V{0x00, 0x00, 0x01}));
  EXPECT_TRUE(md.EditValue(2, "00001", "0").accepted);
  EXPECT_EQ(Bytes(md, 8), (V{0x00, 0x00, 0x00}));
}

TEST_F(OperandPageFixture, ConversionRowsShowTheRangeOfTheirKind) {
  OperandRowsPage& cv = Open(ElemType::CV, 2);
  cv.ChooseItem(2, 2);  // A for Max.1 of CV03
  // Row 2 begins at 3 + 3 * 2 = 9, and entry 2 is written as 0x30.
  EXPECT_EQ(Bytes(cv, 9), (V{0x30, 0x01, 0x00}));
  EXPECT_EQ(cv.RangeText(2), "(0~999)");
  cv.ChooseItem(0, 7);
  EXPECT_EQ(cv.RangeText(0), "(0~65535)");
  // The sign mode is read when the range text is asked for, so the open page changes its answer
  // without a reload.
  p->m_nDrSigned = 1;
  EXPECT_EQ(cv.RangeText(0), "(-32768~32767)");
  cv.ChooseHint(4, HintChoice{false, true, 1, 2, 1});  // AT, F unit, second input
  // The Fahrenheit reading of an AT input is held in a data register, so the row becomes a DR
  // reference: CA for the first input, CB for the second.
  EXPECT_EQ(Bytes(cv, 15), (V{0x80, 0xCB, 0x00}));
  EXPECT_EQ(cv.Row(4).sourceText, "CB");
  EXPECT_TRUE(cv.EditValue(3, "00000", "-1234").accepted);
  // Four digits are padded to five: sign 1 and digit 0 make 0x10, then 12 and 34.
  EXPECT_EQ(Bytes(cv, 12), (V{0x10, 0x12, 0x34}));
  EXPECT_FALSE(cv.EditValue(3, "-1234", "40000").accepted);
  EXPECT_EQ(Bytes(cv, 12), (V{0x10, 0x12, 0x34}));
}

TEST_F(OperandPageFixture, MoveAndConversionOfferEveryKindInEitherGeneration) {
  p->m_nGeneration = 1;
  // Sixteen entries run from 0 to 15, which leaves kind 16, CV, outside the list.
  EXPECT_EQ(Open(ElemType::MV).ItemCount(), 16);
  EXPECT_EQ(Open(ElemType::CV).ItemCount(), 16);
  EXPECT_EQ(Open(ElemType::MX).ItemCount(), 13);
}

TEST_F(OperandPageFixture, KindsTheListsLackAreShownWithoutEntryAndKept) {
  p->m_mxParams.bytes[6] = 0xF2;  // V1 of MX01: CV03, which no list holds
  p->m_mxParams.bytes[7] = 0x03;
  p->m_mxParams.bytes[9] = 0xF5;  // V2: no kind at all
  p->m_mxParams.bytes[10] = 0x02;
  p->m_nGeneration = 1;
  p->m_mxParams.bytes[15] = 'J';  // S1: a letter of the current generation only
  p->m_mxParams.bytes[16] = 0x05;
  OperandRowsPage& mx = Open(ElemType::MX);
  // No list entry is selected, but the kind and number are still decoded from the bytes.
  EXPECT_EQ(mx.Row(1).item, -1);
  EXPECT_EQ(mx.Row(1).kind, 16);
  EXPECT_EQ(mx.Row(1).sourceText, "03");
  EXPECT_EQ(mx.Row(2).item, -1);
  EXPECT_FALSE(mx.Row(2).constant);
  // A letter the list lacks falls back to the first entry for display only, and its number is left
  // blank.
  EXPECT_EQ(mx.SelectorSelection(0), 0);
  EXPECT_EQ(mx.SelectorNumberText(0), "");
  mx.ChooseSelector(0, 0);  // "Low" is what it shows: nothing changes
  // Showing the same element again must not rewrite the unlisted bytes either.
  mx.ChooseNumber(0);
  EXPECT_EQ(mx.RecordByte(15), 'J');
  EXPECT_EQ(mx.RecordByte(16), 0x05);
  EXPECT_EQ(Bytes(mx, 6), (V{0xF2, 0x03, 0x00}));
  EXPECT_EQ(Bytes(mx, 9), (V{0xF5, 0x02, 0x00}));
  EXPECT_TRUE(mx.EditSource(1, "03", "0F", 2).accepted);  // its own range, CV01..0F
  EXPECT_EQ(Bytes(mx, 6), (V{0xF2, 0x0F, 0x00}));
}

TEST_F(OperandPageFixture, MultiplexerSelectors) {
  OperandRowsPage& mx = Open(ElemType::MX);
  mx.ChooseItem(2, 11);
  EXPECT_EQ(Bytes(mx, 9), (V{0xC0, 0x01, 0x00}));
  EXPECT_FALSE(mx.EditSource(2, "01", "1F", 2).accepted);
  mx.ChooseSelector(0, 2);  // X
  // A selector is a letter with its number in the next byte. The first entry instead stores the
  // two letters L and o, so its second byte is no number and the number text is empty.
  EXPECT_EQ(mx.RecordByte(15), 'X');
  EXPECT_EQ(mx.RecordByte(16), 1);
  EXPECT_FALSE(mx.EditSelectorNumber(0, "01", "0D", 2).accepted);
  const HexNumberField::Edit typed = mx.EditSelectorNumber(0, "01", "c", 1);
  EXPECT_EQ(typed.text, "c");  // kept as typed
  EXPECT_EQ(mx.RecordByte(16), 0x0C);
  mx.ChooseSelector(0, 0);
  EXPECT_EQ(mx.RecordByte(15), 'L');
  EXPECT_EQ(mx.RecordByte(16), 'o');
  EXPECT_EQ(mx.SelectorNumberText(0), "");
  mx.ChooseSelector(1, 6);  // M
  // The highest M number depends on the model code at the moment of the edit: 7F passes with 130,
  // while 40 is already too high with 52.
  p->m_nModelCode = 130;
  EXPECT_TRUE(mx.EditSelectorNumber(1, "01", "7F", 2).accepted);
  p->m_nModelCode = 52;
  EXPECT_FALSE(mx.EditSelectorNumber(1, "01", "40", 2).accepted);
}

TEST_F(OperandPageFixture, DataRegisterDecimalAndHexBySignMode) {
  OperandRowsPage& dr = Open(ElemType::DR);
  EXPECT_TRUE(dr.EditValue(0, "00000", "65535").accepted);
  EXPECT_EQ(Bytes(dr, 2), (V{0x06, 0x55, 0x35}));
  EXPECT_EQ(dr.HexText(), "FFFF");
  EXPECT_FALSE(dr.EditValue(0, "65535", "65536").accepted);
  EXPECT_TRUE(dr.EditHex("FFFF", "8000").accepted);
  // Hex entry is converted to decimal digits before it is stored. 0x8000 is 32768 here, but -32768
  // once the signed mode is on, which adds the sign nibble and gives 0x13.
  EXPECT_EQ(Bytes(dr, 2), (V{0x03, 0x27, 0x68}));
  EXPECT_EQ(dr.Row(0).valueText, "32768");

  p->m_nDrSigned = 1;
  EXPECT_TRUE(dr.EditValue(0, "32768", "-1").accepted);
  EXPECT_EQ(Bytes(dr, 2), (V{0x10, 0x00, 0x01}));
  EXPECT_EQ(dr.HexText(), "FFFF");
  EXPECT_TRUE(dr.EditHex("FFFF", "8000").accepted);
  EXPECT_EQ(Bytes(dr, 2), (V{0x13, 0x27, 0x68}));
  EXPECT_EQ(dr.Row(0).valueText, "-32768");
  EXPECT_FALSE(dr.EditValue(0, "-32768", "40000").accepted);

  dr.ChooseItem(0, 7);
  EXPECT_EQ(Bytes(dr, 2), (V{0x80, 0x01, 0x00}));
  // A reference has no constant to show, so both the decimal and the hex field read zero.
  EXPECT_EQ(dr.Row(0).valueText, "00000");
  EXPECT_EQ(dr.HexText(), "0000");
  dr.ChooseItem(0, 0);
  EXPECT_EQ(Bytes(dr, 2), (V{0x00, 0x00, 0x00}));
}

TEST_F(OperandPageFixture, DataRegisterRoles) {
  // Elements count from 0, so register E8 is shown by passing E8 - 1.
  OperandRowsPage& dr = Open(ElemType::DR, 0xE8 - 1);
  EXPECT_EQ(dr.RoleText(), "A01 current value 0~4095");
  dr.ShowElement(0xCB - 1);
  EXPECT_EQ(dr.RoleText(), "AT02 current Fahrenheit");
  dr.ShowElement(0xC8 - 1);
  EXPECT_EQ(dr.RoleText(), "");
  dr.ShowElement(0xF0 - 1);
  EXPECT_EQ(dr.RoleText(), "Standby special status registers");
}

TEST_F(OperandPageFixture, LogValuesStayNonNegative) {
  p->m_lgParams.bytes[3] = 0x11;
  p->m_lgParams.bytes[4] = 0x23;
  p->m_lgParams.bytes[5] = 0x45;
  OperandRowsPage& lg = Open(ElemType::LG);
  EXPECT_EQ(lg.Row(0).valueText, "-12345");
  // A stored negative value is still displayed, in two's complement: 65536 - 12345 = 53191, which
  // is CFC7.
  EXPECT_EQ(lg.HexText(), "CFC7");
  EXPECT_TRUE(lg.EditValue(0, "-12345", "32767").accepted);
  EXPECT_EQ(Bytes(lg, 3), (V{0x03, 0x27, 0x67}));
  EXPECT_EQ(lg.HexText(), "7FFF");
  EXPECT_FALSE(lg.EditValue(0, "32767", "32768").accepted);
  // 0x8000 would be 32768, one above the highest value that can be entered here.
  const HexNumberField::Edit refused = lg.EditHex("7FFF", "8000");
  EXPECT_FALSE(refused.accepted);
  EXPECT_EQ(refused.text, "7FFF");  // both fields go back to the record
  EXPECT_EQ(Bytes(lg, 3), (V{0x03, 0x27, 0x67}));
  EXPECT_TRUE(lg.EditHex("7FFF", "0100").accepted);
  EXPECT_EQ(lg.Row(0).valueText, "0256");
  lg.ChooseItem(0, 15);
  EXPECT_EQ(Bytes(lg, 3), (V{0xF1, 0x01, 0x00}));
  EXPECT_EQ(lg.Row(0).valueText, "0000");
  EXPECT_EQ(lg.RecordByte(2), 1);  // the byte the page never writes
}

TEST_F(OperandPageFixture, AnotherNumberAndBackShowsTheStoredValues) {
  OperandRowsPage& mv = Open(ElemType::MV);
  mv.EditValue(0, "00000", "123");
  mv.ChooseNumber(1);
  mv.ChooseNumber(0);
  // The 123 was never carried over to the table, so coming back shows the value stored there.
  EXPECT_EQ(mv.Row(0).valueText, "00000");
}

TEST_F(OperandPageFixture, LiveValuesWhileTheProgramRuns) {
  p->m_runState.aCV[0][3] = 250;
  p->m_runState.aCV[0][4] = -10;
  p->m_runState.aAS[0][0] = 42;
  p->m_dataRegisterValues[4][0] = 77;
  OperandRowsPage& cv = Open(ElemType::CV);
  EXPECT_EQ(cv.LiveText(0), "");
  p->m_bSimulating = 1;
  // Row 0 reads run value 3 and row 1 run value 4. A positive CV value has a blank where the minus
  // would stand; the AS and DR texts below have no such place.
  EXPECT_EQ(cv.LiveText(0), " 00250");
  EXPECT_EQ(cv.LiveText(1), "-00010");
  EXPECT_EQ(cv.LiveOutputText(), "");
  EXPECT_EQ(Open(ElemType::AS).LiveOutputText(), "00042");
  EXPECT_EQ(Open(ElemType::DR, 4).LiveText(0), "00077");
}

}  // namespace
}  // namespace qm::tests
