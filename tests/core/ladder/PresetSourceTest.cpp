/*
 * Checks the conversions between operands and their three stored bytes, without a page or a
 * program. The older encoding squeezes some kinds and their number into the first byte and spells
 * out the others, while the newer one gives the kind and the number a byte each. Parameter tables
 * drive the encoders, decoders and hint choices through typical and boundary cases. The remaining
 * tests cover constants, unknown codes, range texts and error coil numbers.
 */
#include <core/ladder/PresetRowsPage.h>
#include <core/ladder/PresetSource.h>

#include <gtest/gtest.h>

#include <optional>

namespace qm::tests {
namespace {

struct OlderCase {
  // Entry number of the kind in the pages' lists, then the source number.
  SourceRef ref;
  PresetBytes bytes;
};

class PresetSourceOlderTest : public ::testing::TestWithParam<OlderCase> {};

TEST_P(PresetSourceOlderTest, EncodesAndReadsBack) {
  const OlderCase& c = GetParam();
  // Short kinds add the number to a base: T0F is 0xB0 + 0x0F = 0xBF, and from T10 on the base is
  // 0xE0, so T1F is 0xEF. A01 begins at 0xA1, which leaves 0xA0 free to mark the long form, where
  // a kind code and the number follow. Those kind codes are not entry numbers: F is entry 15 but
  // code 0x0B.
  EXPECT_EQ(PresetSource::EncodeOlder(c.ref), c.bytes);
  // Decoding must give back the same entry and number, so no two cases may share their bytes.
  EXPECT_EQ(PresetSource::DecodeOlder(c.bytes), std::optional<SourceRef>(c.ref));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SourceNumbersByType, PresetSourceOlderTest, ::testing::Values(
    OlderCase{{1, 8},     {0xD8, 0x00, 0x00}},   // V08
    OlderCase{{2, 1},     {0xA1, 0x00, 0x00}},   // A01
    OlderCase{{3, 0x0F},  {0xBF, 0x00, 0x00}},   // T0F
    OlderCase{{3, 0x1F},  {0xEF, 0x00, 0x00}},   // T1F in the upper bank
    OlderCase{{4, 0x10},  {0xF0, 0x00, 0x00}},   // C10
    OlderCase{{5, 4},     {0xA0, 0x01, 0x04}},   // AT04
    OlderCase{{7, 0xF0},  {0xA0, 0x03, 0xF0}},   // DR F0
    OlderCase{{15, 0x1F}, {0xA0, 0x0B, 0x1F}},   // F1F
    OlderCase{{16, 0x0F}, {0xA0, 0x0C, 0x0F}}    // CV0F, kind code 12
));
// clang-format on

struct NewerCase {
  SourceRef ref;
  PresetBytes bytes;
};

class PresetSourceNewerTest : public ::testing::TestWithParam<NewerCase> {};

TEST_P(PresetSourceNewerTest, EncodesAndNamesItsEntry) {
  const NewerCase& c = GetParam();
  // Up to entry 14 the high nibble is the entry plus one, so DR, entry 7, gives 0x80. Entries 15
  // and 16 no longer fit that pattern and take 0xF1 and 0xF2.
  EXPECT_EQ(PresetSource::EncodeNewer(c.ref), c.bytes);
  // The first byte alone identifies the kind; the number plays no part.
  EXPECT_EQ(PresetSource::NewerItem(c.bytes[0]), c.ref.item);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PidSources, PresetSourceNewerTest, ::testing::Values(
    NewerCase{{1, 8},     {0x20, 0x08, 0x00}},   // V
    NewerCase{{3, 0x1F},  {0x40, 0x1F, 0x00}},   // T
    NewerCase{{7, 0xCA},  {0x80, 0xCA, 0x00}},   // DR
    NewerCase{{14, 0x0F}, {0xF0, 0x0F, 0x00}},   // NQ
    NewerCase{{15, 2},    {0xF1, 0x02, 0x00}},   // F
    NewerCase{{16, 3},    {0xF2, 0x03, 0x00}}    // CV, kept though never offered
));
// clang-format on

TEST(PresetSourceTest, ConstantsAndUnknownCodesStayApart) {
  // An empty result means the bytes are a constant. A reference with an unknown kind does give a
  // result, with entry -1, so callers can tell the two apart.
  EXPECT_EQ(PresetSource::DecodeOlder({0x12, 0x34, 0}), std::nullopt);
  EXPECT_EQ(PresetSource::DecodeOlder({0xA0, 0x0C, 1})->item, 16);  // CV: named, never offered
  EXPECT_EQ(PresetSource::DecodeOlder({0xA0, 0x0D, 1})->item, -1);  // no kind 13
  EXPECT_EQ(PresetSource::DecodeOlder({0xA0, 0x00, 1})->item, -1);
  // 0xF2 for CV is the last code with an entry.
  EXPECT_EQ(PresetSource::NewerItem(0xF3), -1);
  EXPECT_EQ(PresetSource::Name(16), "CV");
  EXPECT_EQ(PresetSource::NumberRange(16).highest, 0x0F);
  EXPECT_EQ(PresetSource::Constant(32767), (PresetBytes{0x03, 0x27, 0x67}));
  // The second argument lands in the high nibble of the first byte, beside the leading digit: 1
  // and 3 make 0x13.
  EXPECT_EQ(PresetSource::Constant(32768, 1), (PresetBytes{0x13, 0x27, 0x68}));
  EXPECT_EQ(PresetSource::ConstantDigits({0x03, 0x27, 0x6F}), "32769");  // a damaged nibble reads 9
}

struct HintCase {
  HintChoice hint;
  // Empty when the choice leads to no operand.
  std::optional<SourceRef> ref;
};

class PresetSourceHintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(PresetSourceHintTest, AChoiceNamesItsOperand) {
  // The last field of a choice is a channel counted from 0, so 2 becomes number 3. When both flags
  // are set the first one decides, and with neither set there is no operand. A channel that is too
  // high is limited: 9 ends at register D7.
  EXPECT_EQ(PresetSource::FromHint(GetParam().hint), GetParam().ref);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(HintPopups, PresetSourceHintTest, ::testing::Values(
    HintCase{{true,  false, 1, 1, 2}, SourceRef{2, 3}},       // A03
    HintCase{{true,  true,  1, 2, 0}, SourceRef{7, 0xE8}},    // the range hint is asked first
    HintCase{{true,  false, 1, 3, 1}, SourceRef{7, 0xE5}},
    HintCase{{true,  false, 1, 4, 1}, std::nullopt},
    HintCase{{false, true,  1, 2, 0}, SourceRef{7, 0xCA}},    // AT in its register
    HintCase{{false, true,  2, 1, 2}, SourceRef{6, 3}},       // AQ03
    HintCase{{false, true,  2, 2, 9}, SourceRef{7, 0xD7}},    // channel bounded
    HintCase{{false, false, 1, 1, 0}, std::nullopt}
));
// clang-format on


struct OperandCase {
  // Stored form of the operand, used as the input and, where it can be encoded again, as the
  // expected output.
  PresetBytes bytes;
  bool constant;
  int value;  ///< the constant, or the reference's number
  int item;   ///< the reference's entry (-1: none the lists hold)
};

// The plain tests further down use the same suite name. They do not clash, because gtest puts the
// Examples prefix before the name of the parameterised suite.
class FiveDigitOperandTest : public ::testing::TestWithParam<OperandCase> {};

TEST_P(FiveDigitOperandTest, ReadsAsThePagesShowIt) {
  const OperandCase& c = GetParam();
  // A first byte of 0x13 or less in these cases is a constant, its high nibble being 0 or 1 for
  // the sign; from 0x20 upwards the byte is a kind code.
  const PresetSource::Operand op = PresetSource::DecodeOperand(c.bytes);
  EXPECT_EQ(op.constant, c.constant);
  if (c.constant) {
    EXPECT_EQ(op.value, c.value);
    // Encoding the value again must give the same bytes, for example -12345: sign 1 with digit 1,
    // then 23 and 45.
    EXPECT_EQ(PresetSource::SignedConstant(c.value), c.bytes);
  } else {
    EXPECT_EQ(op.ref.item, c.item);
    // The number is read even when the kind is unknown, so a page can still show it.
    EXPECT_EQ(op.ref.number, c.value);
    // An unknown kind has no entry to encode from, so only known ones are checked in the other
    // direction.
    if (c.item >= 0) {
      EXPECT_EQ(PresetSource::EncodeNewer(op.ref), c.bytes);
    }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Examples, FiveDigitOperandTest, ::testing::Values(
    OperandCase{{0x13, 0x27, 0x68}, true,  -32768, 0},
    OperandCase{{0x03, 0x27, 0x67}, true,  32767,  0},
    OperandCase{{0x10, 0x00, 0x05}, true,  -5,     0},
    OperandCase{{0x11, 0x23, 0x45}, true,  -12345, 0},
    OperandCase{{0x00, 0x00, 0x01}, true,  1,      0},
    OperandCase{{0x20, 0x05, 0x00}, false, 5,      1},     // V05
    OperandCase{{0x30, 0x01, 0x00}, false, 1,      2},     // A01
    OperandCase{{0x80, 0xCB, 0x00}, false, 0xCB,   7},     // DR CB: AT2 in Fahrenheit
    OperandCase{{0xC0, 0x01, 0x00}, false, 1,      11},    // MX01
    OperandCase{{0xE0, 0x02, 0x00}, false, 2,      13},    // NI02
    OperandCase{{0xF0, 0x0F, 0x00}, false, 0x0F,   14},    // NQ0F
    OperandCase{{0xF1, 0x03, 0x00}, false, 3,      15},    // F03
    OperandCase{{0xF2, 0x03, 0x00}, false, 3,      16},    // CV03
    OperandCase{{0xF5, 0x02, 0x00}, false, 2,      -1}     // no kind: no entry, number kept
));
// clang-format on

TEST(FiveDigitOperandTest, NegativeZeroShowsAsZeroAndHintsWriteTheirOperands) {
  // A minus sign with all digits zero still counts as a constant, and its value is plain 0.
  const PresetSource::Operand zero = PresetSource::DecodeOperand({0x10, 0x00, 0x00});
  EXPECT_TRUE(zero.constant);
  EXPECT_EQ(zero.value, 0);
  // AT with the F unit: the register of the AT input, in either encoding.
  const HintChoice atF{false, true, 1, 2, 0};
  // One choice gives the same register in both encodings: the older writes 0xA0, code 3 and CA,
  // the newer 0x80 and then the number.
  EXPECT_EQ(PresetSource::EncodeOlder(*PresetSource::FromHint(atF)), (PresetBytes{0xA0, 0x03, 0xCA}));
  EXPECT_EQ(PresetSource::DecodeOlder({0xA0, 0x03, 0xCA}), (SourceRef{7, 0xCA}));
  const HintChoice atFSecond{false, true, 1, 2, 1};
  EXPECT_EQ(PresetSource::EncodeNewer(*PresetSource::FromHint(atFSecond)), (PresetBytes{0x80, 0xCB, 0x00}));
  const HintChoice aqFirst{false, true, 2, 1, 0};
  EXPECT_EQ(PresetSource::EncodeNewer(*PresetSource::FromHint(aqFirst)), (PresetBytes{0x70, 0x01, 0x00}));
  // The upper T bank starts at 0xE0 for T10, so 0xE3 is 0x10 + 3.
  EXPECT_EQ(PresetSource::DecodeOlder({0xE3, 0, 0}), (SourceRef{3, 0x13}));  // E3 is T13
}

TEST(FiveDigitOperandTest, RangeTextsByKind) {
  // Kind 0 is a constant. The flag is the sign mode of the data registers, which changes the text
  // for kind 7 below.
  EXPECT_EQ(PresetSource::RangeTextOfKind(0, false), "(-32768~32767)");
  EXPECT_EQ(PresetSource::RangeTextOfKind(2, false), "(0~999)");
  EXPECT_EQ(PresetSource::RangeTextOfKind(3, false), "(0~9999)");
  EXPECT_EQ(PresetSource::RangeTextOfKind(4, false), "(0~999999)");
  EXPECT_EQ(PresetSource::RangeTextOfKind(5, false), "(0~6000)");
  EXPECT_EQ(PresetSource::RangeTextOfKind(6, false), "(0~1000)");
  EXPECT_EQ(PresetSource::RangeTextOfKind(7, false), "(0~65535)");
  EXPECT_EQ(PresetSource::RangeTextOfKind(7, true), "(-32768~32767)");
  EXPECT_EQ(PresetSource::RangeTextOfKind(12, false), "(0~32767)");
  EXPECT_EQ(PresetSource::RangeTextOfKind(14, false), "(0~999)");
  EXPECT_EQ(PresetSource::RangeTextOfKind(15, false), "(0~9999)");
  EXPECT_EQ(PresetSource::RangeTextOfKind(16, false), "(-32768~32767)");
  // A kind without an entry has no known range, so the text stays empty.
  EXPECT_EQ(PresetSource::RangeTextOfKind(-1, false), "");
}

TEST(FiveDigitOperandTest, ErrorCoilNumbersReachTheGenerationsHighestMarker) {
  // The last argument selects the wider range: with it 40 is accepted, without it 3F is the
  // highest number.
  EXPECT_TRUE(PresetRowsPage::ReformatErrorNumberText("01", "40", 2, true).accepted);
  EXPECT_FALSE(PresetRowsPage::ReformatErrorNumberText("01", "40", 2, false).accepted);
  EXPECT_TRUE(PresetRowsPage::ReformatErrorNumberText("01", "3f", 2, false).accepted);
  // The typed lower case is kept in the text.
  EXPECT_EQ(PresetRowsPage::ReformatErrorNumberText("01", "3f", 2, false).text, "3f");
  // A single 0 may be the start of a number such as 05, so it is accepted and counts as 1 for now.
  // With both digits typed, 00 is final and refused.
  const HexNumberField::Edit zero = PresetRowsPage::ReformatErrorNumberText("01", "0", 1, true);
  EXPECT_TRUE(zero.accepted);
  EXPECT_EQ(zero.number, 1);
  EXPECT_FALSE(PresetRowsPage::ReformatErrorNumberText("01", "00", 2, true).accepted);
  EXPECT_FALSE(PresetRowsPage::ReformatErrorNumberText("01", "0G", 2, true).accepted);
}

}  // namespace
}  // namespace qm::tests
