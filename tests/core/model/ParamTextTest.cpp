/*
 * Checks how a three-byte parameter is shown as text for a given width and encoding, 1 being the
 * older and 2 the newer. Constants come out as digits, operands as a two-character prefix with a
 * hex number. The prefixes are also tested by themselves, including kinds out of range.
 */
#include <core/model/ParamText.h>
#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qm::tests {
namespace {

struct FormatCase {
  std::array<std::uint8_t, 3> bytes;
  // A requested width, not a promise: the result may be shorter, as " V03" for 5, or longer, as
  // "999999" for 5.
  int width;
  int encoding;
  std::string expected;
};

class ParamTextFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ParamTextFormatTest, FormatsTheEncodedValue) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatParamText(ParamBytes(c.bytes), c.width, c.encoding), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(OlderWidth4, ParamTextFormatTest, ::testing::Values(
    FormatCase{{0x12, 0x34, 0x00}, 4, 1, "1234"},
    FormatCase{{0x00, 0x07, 0x00}, 4, 1, "0007"},
    FormatCase{{0xA1, 0x00, 0x00}, 4, 1, " A01"},
    FormatCase{{0xB0, 0x00, 0x00}, 4, 1, " A00"},   // last of a range shows 00
    FormatCase{{0xB1, 0x00, 0x00}, 4, 1, " T01"},
    FormatCase{{0xC5, 0x00, 0x00}, 4, 1, " C05"},
    FormatCase{{0xD1, 0x00, 0x00}, 4, 1, " V01"},
    FormatCase{{0xE0, 0x00, 0x00}, 4, 1, " T10"},   // 0xE0 is the second timer range
    FormatCase{{0xEF, 0x00, 0x00}, 4, 1, " T1F"},
    FormatCase{{0xF3, 0x00, 0x00}, 4, 1, " C13"},
    FormatCase{{0xA0, 0x06, 0x02}, 4, 1, "PI02"},
    FormatCase{{0xA0, 0x01, 0x01}, 4, 1, "AT01"},
    FormatCase{{0xA0, 0x0B, 0x03}, 4, 1, " F03"},
    FormatCase{{0xA0, 0x0D, 0x02}, 4, 1, "0000"}));  // unknown family: empty, then filled

// Constant bytes hold two decimal digits each, so 0x01, 0x23, 0x45 reads 12345. Width 6 fills an
// operand with blanks on the right, but an unknown family becomes six zeros. Width 5 also drops
// the blank before a one-letter name.
INSTANTIATE_TEST_SUITE_P(OlderWidth5And6, ParamTextFormatTest, ::testing::Values(
    FormatCase{{0x12, 0x34, 0x56}, 6, 1, "123456"},
    FormatCase{{0xC5, 0x00, 0x00}, 6, 1, " C05  "},
    FormatCase{{0xB1, 0x00, 0x00}, 6, 1, " T01  "},
    FormatCase{{0xA0, 0x01, 0x03}, 6, 1, "AT03  "},
    FormatCase{{0xA0, 0x0D, 0x02}, 6, 1, "000000"},
    FormatCase{{0x01, 0x23, 0x45}, 5, 1, "12345"},
    FormatCase{{0x99, 0x99, 0x99}, 5, 1, "999999"},  // more digits than the width
    FormatCase{{0xA1, 0x00, 0x00}, 5, 1, "A01"},      // width 5 is not filled
    FormatCase{{0x12, 0x34, 0x56}, 7, 1, ""}));      // no constant of another width

// The first byte's high nibble is the source: 0 a positive constant, 1 a negative one, 2 and up an
// operand whose number is the second byte. The minus sign comes on top of the width, so 0x10,
// 0x12, 0x34 at width 5 gives the six characters "-01234". Under 0xF the low nibble decides: 1 is
// F, 2 is CV, while 0 and 7 give NQ.
INSTANTIATE_TEST_SUITE_P(Newer, ParamTextFormatTest, ::testing::Values(
    FormatCase{{0x01, 0x23, 0x45}, 5, 2, "12345"},
    FormatCase{{0x11, 0x23, 0x45}, 5, 2, "-12345"},
    FormatCase{{0x10, 0x12, 0x34}, 5, 2, "-01234"},
    FormatCase{{0x10, 0x12, 0x34}, 6, 2, "-001234"},
    FormatCase{{0x00, 0x01, 0x50}, 4, 2, "0150"},     // width 4: the last four digits
    FormatCase{{0x00, 0x10, 0x00}, 4, 2, "1000"},
    FormatCase{{0x00, 0x00, 0x07}, 6, 2, "000007"},
    FormatCase{{0x20, 0x03, 0x00}, 5, 2, " V03"},
    FormatCase{{0x30, 0x0A, 0x00}, 5, 2, " A0A"},
    FormatCase{{0x40, 0x1F, 0x00}, 5, 2, " T1F"},
    FormatCase{{0x50, 0x02, 0x00}, 5, 2, " C02"},
    FormatCase{{0x60, 0x01, 0x00}, 4, 2, "AT01"},
    FormatCase{{0x70, 0x02, 0x00}, 5, 2, "AQ02"},
    FormatCase{{0x80, 0x05, 0x00}, 5, 2, "DR05"},
    FormatCase{{0x90, 0x03, 0x00}, 5, 2, "AS03"},
    FormatCase{{0xA0, 0x03, 0x00}, 5, 2, "MD03"},
    FormatCase{{0xB0, 0x03, 0x00}, 5, 2, "PI03"},
    FormatCase{{0xC0, 0x03, 0x00}, 5, 2, "MX03"},
    FormatCase{{0xD0, 0x03, 0x00}, 5, 2, "AR03"},
    FormatCase{{0xE0, 0x03, 0x00}, 5, 2, "NI03"},
    FormatCase{{0xF1, 0x02, 0x00}, 5, 2, " F02"},
    FormatCase{{0xF2, 0x02, 0x00}, 5, 2, "CV02"},
    FormatCase{{0xF7, 0x02, 0x00}, 5, 2, "NQ02"},
    FormatCase{{0xF0, 0xFF, 0x00}, 6, 2, "NQFF"}));

// Encodings other than 1 and 2 give an empty text here, whereas DecodeParamWithKind reads encoding
// 0 as the newer one.
INSTANTIATE_TEST_SUITE_P(OtherEncodings, ParamTextFormatTest, ::testing::Values(
    FormatCase{{0x12, 0x34, 0x56}, 4, 3, ""},
    FormatCase{{0xA1, 0x00, 0x00}, 6, 0, ""}));
// clang-format on

TEST(ParamTextTest, SourcePrefixes) {
  // Indexes 2 to 14 match the newer encoding's source nibbles. CV and F take 0 and 1, which as
  // nibbles mark constants. One-letter names carry a leading blank to keep every prefix two
  // characters wide.
  const char* expected[] = {"CV", " F", " V", " A", " T", " C", "AT", "AQ",
                            "DR", "AS", "MD", "PI", "MX", "AR", "NI", "NQ"};
  for (unsigned kind = 0; kind < 16; ++kind) EXPECT_EQ(ParamSourcePrefix(kind), expected[kind]) << kind;
  EXPECT_EQ(ParamSourcePrefix(16), "  ");
  // This is the value -1 turns into when passed as unsigned; it must not index the table.
  EXPECT_EQ(ParamSourcePrefix(0xFFFFFFFFu), "  ");
}

}  // namespace
}  // namespace qm::tests
