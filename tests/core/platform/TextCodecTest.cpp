/*
 * Converts text between GBK and UTF-8 and compares the exact bytes. Well-formed samples must
 * survive in both directions, while malformed or unmappable input goes one way only, because the
 * question mark put in its place cannot be turned back. A last test repeats a short text until it
 * is long enough to span several conversion buffers.
 */
#include <core/platform/TextCodec.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace qm::tests {
namespace {

struct CodecCase {
  const char* name;
  std::string gbk;
  std::string utf8;
};

void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.name; }

class TextCodecRoundTripTest : public ::testing::TestWithParam<CodecCase> {};

TEST_P(TextCodecRoundTripTest, testBothDirections) {
  const CodecCase& c = GetParam();
  EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8);
  EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, TextCodecRoundTripTest, ::testing::Values(
    CodecCase{"Chinese", "\xD6\xD0\xCE\xC4", "中文"},
    CodecCase{"Mixed",   "QM2 \xCD\xA8\xD0\xC5\xB4\xED\xCE\xF3!!!", "QM2 通信错误!!!"},
    CodecCase{"Ascii",   "Ver:1.8\n", "Ver:1.8\n"},
    CodecCase{"Empty",   "", ""}),
    [](const ::testing::TestParamInfo<CodecCase>& info) { return std::string(info.param.name); });
// clang-format on

struct BadCase {
  const char* name;
  // Picks the converter under test: input is GBK and output UTF-8 when true, the reverse when
  // false.
  bool fromGbk;
  std::string input;
  std::string output;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class TextCodecBadInputTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(TextCodecBadInputTest, testReplacedNeverLost) {
  const BadCase& c = GetParam();
  // The number of question marks matters as well. The cut sequence E4 B8 gives one, the overlong
  // C0 AF gives two, and after the bad GBK lead byte 81 the 7F is kept as a character of its own.
  EXPECT_EQ(c.fromGbk ? GbkToUtf8(c.input) : Utf8ToGbk(c.input), c.output);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Inputs, TextCodecBadInputTest, ::testing::Values(
    BadCase{"GbkLeadByteAtEnd",   true,  "A\xD6",              "A?"},
    BadCase{"GbkBadByte",         true,  "A\xFF" "B\xD6\xD0",  "A?B中"},
    BadCase{"GbkBadPair",         true,  "\x81\x7F" "C",       "?\x7F" "C"},
    BadCase{"Utf8CutSequence",    false, "\xE4\xB8",           "?"},
    BadCase{"Utf8StrayByte",      false, "a\x80" "b",          "a?b"},
    BadCase{"Utf8NotInGbk",       false, "x\xF0\x9F\x98\x80y", "x?y"},     // an emoji
    BadCase{"Utf8Overlong",       false, "\xC0\xAF" "z",       "??z"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(TextCodecTest, testLongTextCrossesBufferSizes) {
  std::string utf8;
  std::string gbk;
  // Each round adds 6 bytes of UTF-8 and 4 of GBK, 12000 and 8000 in the end. As UTF-8 takes three
  // bytes a character here, a buffer edge at a power of two falls inside a character.
  for (int i = 0; i < 2000; ++i) {
    utf8 += "中文";
    gbk += "\xD6\xD0\xCE\xC4";
  }
  EXPECT_EQ(Utf8ToGbk(utf8), gbk);
  EXPECT_EQ(GbkToUtf8(gbk), utf8);
}

}  // namespace
}  // namespace qm::tests
