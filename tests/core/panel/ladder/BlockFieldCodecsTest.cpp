/*
 * Checks the functions that turn the characters on a ladder block screen into the bytes a program
 * stores. Each test types text into LCD cells as glyphs and reads it back through a cell view
 * whose positions count from the screen's base. Digits become packed decimal or hexadecimal pairs,
 * operand names become letter or kind codes with a number, and text that fits no form gives an
 * empty result or 0. Signed values are also decoded again to prove the round trip. The buffer
 * lives through a test, so cells beyond a shorter text keep what was typed before.
 */
#include <core/model/ParamDecode.h>
#include <core/model/ElementTypes.h>
#include <core/panel/ladder/BlockFieldCodecs.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/CharToGlyph.h>

#include <gtest/gtest.h>

#include <string_view>

namespace qm::tests {

namespace {

using namespace BlockFieldCodecs;

/// A screen at an odd base, so that a codec reading buffer cells instead of
/// screen cells fails.
class BlockFieldCodecsTest : public ::testing::Test {
protected:
  static constexpr int kBase = 160;
  void Type(int r, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) lcd.Set(kBase + r + static_cast<int>(i), CharToGlyph(text[i]));
  }
  LcdBuffer lcd;
  // The view is built on lcd, so lcd has to be declared first.
  FieldCells cells{lcd, kBase};
};

}  // namespace

TEST_F(BlockFieldCodecsTest, testPairs) {
  Type(0, "12 A3");
  EXPECT_EQ(BcdPair(cells, 0, 1), 0x12);
  EXPECT_EQ(BcdPair(cells, 1, 2), 0x20);  // a blank counts 0
  EXPECT_EQ(HexPair(cells, 3), 0xA3);
  EXPECT_EQ(HexPair(cells, 2), 0x0A);
}

TEST_F(BlockFieldCodecsTest, testSignedValueAndItsOperandForm) {
  struct Case {
    std::string_view shown;  // sign cell and five more
    bool minus;
    ValueCode code;
  };
  // The high half of the first byte tells the form: 0 and 1 are plus and minus numbers, so -1234
  // is 10 12 34, while 4, 6 and 8 stand for T, AT and DR with the number in the second byte.
  const Case cases[] = {
      {" 01234", true, {0x10, 0x12, 0x34}},
      {" 65535", false, {0x06, 0x55, 0x35}},
      {" DR05 ", false, {0x80, 0x05, 0}},
      {"  T1F ", false, {0x40, 0x1F, 0}},
      {" AT02 ", false, {0x60, 0x02, 0}},
  };
  for (const Case& c : cases) {
    Type(20, c.shown);
    if (c.minus) lcd.Set(kBase + 20, kSignMinus);
    const auto code = SignedValue(cells, 20);
    ASSERT_TRUE(code) << c.shown;
    EXPECT_EQ(*code, c.code) << c.shown;
    // The transfer and the simulator read the newer encoding back.
    int value = 0;
    const int kind = DecodeParamWithKind(ParamBytes(*code), value, kParamNewer);
    if (c.code[0] < 0x20) {
      EXPECT_EQ(value, c.minus ? -1234 : 65535) << c.shown;
    } else if (c.code[0] == 0x80) {
      EXPECT_EQ(kind, ElemType::DR);
    }
  }
  Type(20, " ZZ01 ");
  EXPECT_FALSE(SignedValue(cells, 20)) << "a name of no operand stores nothing";
}

TEST_F(BlockFieldCodecsTest, testSignedValueWithAPointInside) {
  // A PI sampling time: the point in cell 56, the digits around it.
  Type(52, " 123.45");
  const SignedLayout layout{52, {53, 54, 55, 57, 58}, 57, 53};
  EXPECT_EQ(SignedValue(cells, layout), (ValueCode{0x01, 0x23, 0x45}));
  // A four-digit field with a point: the first digit is a 0 not shown.
  Type(36, "12.34");
  EXPECT_EQ(SignedValue(cells, SignedLayout{-1, {-1, 36, 37, 39, 40}, 40, 36}), (ValueCode{0, 0x12, 0x34}));
}

TEST_F(BlockFieldCodecsTest, testOperandsAndOutputs) {
  // Low stores its first two letters; the other operands keep their letter, in its own case, and
  // the hexadecimal number.
  Type(48, "Low");
  EXPECT_EQ(OperandWithLow(cells, 48), (BytePair{'L', 'o'}));
  Type(48, "I1A");
  EXPECT_EQ(OperandWithLow(cells, 48), (BytePair{'I', 0x1A}));
  Type(48, "m02");
  EXPECT_EQ(OperandWithLow(cells, 48), (BytePair{'m', 0x02}));
  Type(28, "Nop");
  EXPECT_EQ(OutputChoice(cells, 28), (BytePair{0, 0}));
  Type(28, "M1F");
  EXPECT_EQ(OutputChoice(cells, 28), (BytePair{1, 0x1F}));
  Type(28, "N03");
  EXPECT_EQ(OutputChoice(cells, 28), (BytePair{2, 0x03}));
}

TEST_F(BlockFieldCodecsTest, testValueReferences) {
  struct Case {
    std::string_view shown;
    ValueCode code;
  };
  // T and C use one high half for numbers up to 0F and another from 10 on: T0A is BA and T11 is
  // E1, C0C is CC and C1F is FF. Kinds without a half of their own store A0, a kind number and the
  // number.
  const Case cases[] = {
      {" T0A", {0xBA, 0, 0}}, {" T11", {0xE1, 0, 0}}, {" C0C", {0xCC, 0, 0}},    {" C1F", {0xFF, 0, 0}},
      {" A02", {0xA2, 0, 0}}, {" V03", {0xD3, 0, 0}}, {"AS03", {0xA0, 4, 3}},    {"DR1A", {0xA0, 3, 0x1A}},
      {" F02", {0xA0, 11, 2}}, {"NQ05", {0xA0, 10, 5}},
  };
  for (const Case& c : cases) {
    Type(36, c.shown);
    EXPECT_EQ(ValueReference(cells, 36), c.code) << c.shown;
  }
  Type(36, "I01 ");
  EXPECT_FALSE(ValueReference(cells, 36));
}

TEST_F(BlockFieldCodecsTest, testParamCodeFromCells) {
  Type(21, "12.34");
  // The width counts digits and not the point, so 12.34 fills the code from the left as 123400.
  EXPECT_EQ(ParamCodeFromCells(cells, 21, 4), 0x123400);
  EXPECT_EQ(ParamCodeFromCells(cells, 21, 5), 0) << "a constant of width 5 has no code";
  Type(37, "123456");
  EXPECT_EQ(ParamCodeFromCells(cells, 37, 6), 0x123456);
  Type(37, " T05  ");
  EXPECT_EQ(ParamCodeFromCells(cells, 37, 6), 0xB50000);
  Type(37, "MX02  ");
  EXPECT_EQ(ParamCodeFromCells(cells, 37, 6), 0xA00702);
  Type(37, "Q??   ");
  EXPECT_EQ(ParamCodeFromCells(cells, 37, 6), 0);
  EXPECT_EQ(CodeBytes(0xA00702), (ValueCode{0xA0, 0x07, 0x02}));
}

TEST_F(BlockFieldCodecsTest, testDecimalForms) {
  EXPECT_EQ(DecimalWord(0x3039), (ValueCode{1, 0x23, 0x45}));  // 12345
  EXPECT_EQ(DecimalWord(65535), (ValueCode{6, 0x55, 0x35}));
  EXPECT_EQ(DecimalByte(247), (BytePair{2, 0x47}));
}

}  // namespace qm::tests
