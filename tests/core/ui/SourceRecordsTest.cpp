/*
 * Checks how operands, constants and output settings pass between the text a user types and the
 * bytes or registers of a program. The record and list tests compare raw bytes with the displayed
 * text, where a kind code comes first and the number or decimal digits follow. The analog output
 * tests go through a whole program: load, edit, store, then load again, with the registers changed
 * in between.
 */
#include <core/device/AqOutputModel.h>
#include <core/model/CLADProgram.h>
#include <core/ui/DrSourceFormat.h>
#include <core/ui/IoDisplayModel.h>
#include <core/ui/NqOutputRecord.h>
#include <core/ui/OperandNumberRule.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

TEST(OperandNumberRuleTest, testNumbersByKind) {
  struct Case {
    int kind;
    const char* text;
    bool accepted;
  };
  // A third character does not enter the number but is still checked: 012 counts as 01 and passes,
  // while 01G is refused, and so is 019 for kind 2, although 01 is in its range.
  const Case cases[] = {{4, "1f", true},  {4, "1F", true},  {4, "20", false}, {8, "F0", true},  {8, "F1", false},
                        {2, "08", true},  {2, "09", false}, {2, "10", false}, {6, "4", true},   {6, "5", false},
                        {13, "G", false}, {4, "012", true},  {4, "", true},   {1, "1", false},  {14, "1", false},
                        {4, "1F9", true}, {4, "01G", false}, {2, "019", false}};
  for (const Case& c : cases) EXPECT_EQ(OperandNumberRule::Accepts(c.kind, c.text), c.accepted) << c.kind << c.text;
  // Zero and empty text both give 1, the lowest operand number.
  EXPECT_EQ(OperandNumberRule::Number("0"), 1);
  EXPECT_EQ(OperandNumberRule::Number(""), 1);
  EXPECT_EQ(OperandNumberRule::Number("1f"), 31);
  EXPECT_EQ(OperandNumberRule::Number("012"), 1);
}

TEST(NqOutputRecordTest, testKindsConstantsAndOperands) {
  std::array<std::uint8_t, 10> bytes{0x81, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // The record works on this array itself, not on a copy, so the test can read its writes in bytes
  // and change the kind behind its back.
  NqOutputRecord r(bytes);
  EXPECT_EQ(r.KindIndex(), 0);
  EXPECT_EQ(r.ConstantText(), "0000");
  EXPECT_FALSE(r.ChooseKind(0));  // already a constant: nothing written
  EXPECT_TRUE(r.ChooseKind(3));   // T
  EXPECT_EQ(bytes[1], 0x40);
  EXPECT_EQ(r.OperandText(), "01");
  EXPECT_TRUE(r.SetOperandText("1f"));
  EXPECT_EQ(bytes[2], 0x1F);
  EXPECT_TRUE(r.SetOperandText("012"));  // the first two characters make the number
  EXPECT_EQ(bytes[2], 0x01);
  EXPECT_TRUE(r.ChooseKind(0));
  for (const auto& [text, ok] : std::vector<std::pair<const char*, bool>>{{"2047", true}, {"2048", false}, {"12345", false}}) {
    EXPECT_EQ(r.SetConstantText(text), ok) << text;
  }
  EXPECT_TRUE(r.SetConstantText("12"));
  // Constants are stored as decimal digits, two to a byte: 12 becomes 00 12, not 0x0C.
  EXPECT_EQ((std::array{bytes[1], bytes[2], bytes[3]}), (std::array<std::uint8_t, 3>{0x00, 0x00, 0x12}));
  EXPECT_EQ(bytes[0], 0x81);  // the marker stays
  bytes[1] = 0x15;  // a negative constant read from a relay
  EXPECT_EQ(r.KindIndex(), 0);
  bytes[1] = 0xE0;
  EXPECT_EQ(r.KindIndex(), -1);
}

TEST(IoDisplayModelTest, testMaskAndBoxes) {
  const auto all = IoDisplayModel::CheckedFromMask(0);
  EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](bool b) { return b; }));
  EXPECT_EQ(IoDisplayModel::MaskFromChecked(all), 0);
  // The mask is inverted: a set bit hides a box, so 0 means all are checked. The bit is not the
  // box index either, as box 5 owns bit 6.
  auto noTimers = all;
  noTimers[5] = false;  // "T(T01~T1F)"
  EXPECT_STREQ(IoDisplayModel::Boxes()[5].text, "T(T01~T1F)");
  EXPECT_EQ(IoDisplayModel::MaskFromChecked(noTimers), 0x0040);
  // Bits of no box are dropped when the mask is made anew.
  EXPECT_EQ(IoDisplayModel::MaskFromChecked(IoDisplayModel::CheckedFromMask(0x4001 | 0x0400)), 0x0400);
}

TEST(DrSourceFormatTest, testRowsOfConstantsAndOperands) {
  EditableListData data;
  data.mode = ListMode::DataRegister;
  data.signedFlag = 1;
  const DrSourceRow fresh = DrRegisterRow(data, 0);
  EXPECT_EQ((std::array{fresh.number, fresh.type, fresh.value, fresh.range}),
            (std::array<std::string, 4>{"DR01", "N ", "00000", "-32768~32767"}));
  EXPECT_TRUE(data.commitEdit(4, "-32768").stored);
  // The high half of the first byte is the sign and the low half the leading digit, so -32768 is
  // stored as 1, 3, 27, 68.
  EXPECT_EQ(data.registerBytes(4), (std::array<std::uint8_t, 3>{0x13, 0x27, 0x68}));
  EXPECT_EQ(DrRegisterRow(data, 4).value, "-32768");
  // The key is judged by the text it would make: -32769 falls below the signed range.
  EXPECT_EQ(data.editChar(5, "-3276", 5, 5, '9'), ListCharAction::Refuse);
  data.setRegisterBytes(6, {0x80, 0xF0, 0});
  const DrSourceRow dr = DrRegisterRow(data, 6);
  EXPECT_EQ((std::array{dr.type, dr.value, dr.range}), (std::array<std::string, 3>{"DR", "F0", "01~F0"}));
  data.setRegisterBytes(7, {0x40, 0x1F, 0});
  EXPECT_EQ(DrRegisterRow(data, 7).type, "T ");
  data.signedFlag = 0;
  // Unsigned, the same check lets 65535 through and stops 65536.
  EXPECT_EQ(data.editChar(8, "6553", 4, 4, '5'), ListCharAction::Insert);
  EXPECT_EQ(data.editChar(8, "6553", 4, 4, '6'), ListCharAction::Refuse);
}

class AqOutputModelTest : public ::testing::Test {
protected:
  AqOutputModelTest() : program(ShippedCatalogueDir()) {}
  // Returns a reference, so a test can plant a register value before Load and read back what Store
  // wrote.
  int& Register(int index) { return program.m_dataRegisterValues[static_cast<std::size_t>(index)][0]; }
  CLADProgram program;
  AqOutputModel model;
};

TEST_F(AqOutputModelTest, testPresetsScaleToTheConstantAndCurrentModesClamp) {
  model.Load(program);
  EXPECT_TRUE(model.SetPresetText(1, "4095"));
  EXPECT_EQ(model.Record(1).Constant(), 1000);
  EXPECT_NE(model.Description(1).find("10.00 V"), std::string::npos);
  // Mode 1 ends at 2047, so the preset of 4095 is cut to that and its constant falls from 1000 to
  // 500.
  model.SetMode(1, 1);
  EXPECT_EQ(model.Preset(1), 2047);
  EXPECT_EQ(model.Record(1).Constant(), 500);
  EXPECT_NE(model.Description(1).find("20.00 mA"), std::string::npos);
  EXPECT_FALSE(model.SetPresetText(1, "2048"));
  EXPECT_TRUE(model.ChooseKind(1, 7));  // DR
  EXPECT_EQ(model.Preset(1), 0);
  model.Store(program);
  EXPECT_EQ(Register(AqOutputModel::kFirstModeRegister), 1);
  EXPECT_EQ(program.m_aqParams.bytes[2], 0x80);
}

TEST_F(AqOutputModelTest, testOpeningTakesPresetsFromTheConstantsAndBadModes) {
  Register(AqOutputModel::kFirstModeRegister + 1) = 5;
  model.Load(program);
  EXPECT_EQ(model.Mode(2), 0);  // a mode register above 3 opens as mode 0
  model.SetPresetText(2, "2047");  // constant 500: 0x05 0x00
  model.Store(program);
  // With the preset register at 0 the preset must come from the constant. Scaling back is not
  // exact: 500 * 4095 / 1000 is 2047.5, which opens as 2048 although 2047 was typed.
  Register(AqOutputModel::kFirstPresetRegister + 1) = 0;
  AqOutputModel again;
  again.Load(program);
  EXPECT_EQ(again.Preset(2), 2048);  // one zero BCD byte no longer loses the preset
  // In mode 1 the same constant of 500 is the top of the range and opens as 2047.
  Register(AqOutputModel::kFirstModeRegister + 1) = 1;
  Register(AqOutputModel::kFirstPresetRegister + 1) = 0;
  again.Load(program);
  EXPECT_EQ(again.Preset(2), 2047);
}

}  // namespace
}  // namespace qm::tests
