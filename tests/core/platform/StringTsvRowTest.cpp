/*
 * Feeds single tab-separated lines to StringTsvRow::parse and checks either the row it fills or
 * the error text it returns. An empty error string means success, so one parameterized body can
 * serve good and bad lines alike and branches on the case's valid flag. Comment and blank lines
 * are tested apart, because isSkippable judges the raw line without parsing it.
 */
#include <core/platform/StringTsvRow.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace qm::tests {
namespace {

struct RowCase {
  const char* line;
  // Decides which fields count: id and the two texts when true, errorPart alone when false, where
  // the others are only fillers.
  bool valid;
  int id;
  const char* english;
  const char* chinese;
  const char* errorPart;  ///< for invalid lines
};

// GoogleTest finds this overload through the argument's namespace and names the failing line with
// it.
void PrintTo(const RowCase& c, std::ostream* os) { *os << "line '" << c.line << "'"; }

class StringTsvRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(StringTsvRowTest, testParse) {
  const RowCase& c = GetParam();
  StringTsvRow row;
  const std::string error = StringTsvRow::parse(c.line, row);
  if (!c.valid) {
    // A substring is enough, so the wording around errorPart may change. A bad line that parse
    // accepts fails here too, since an empty error cannot contain a non-empty part.
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << "'" << c.line << "': " << error;
    return;
  }
  // ASSERT ends the case here, so the fields of a row that failed to parse are not compared.
  ASSERT_EQ(error, "") << c.line;
  EXPECT_EQ(row.id, c.id);
  EXPECT_EQ(row.english, c.english);
  EXPECT_EQ(row.chinese, c.chinese);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, StringTsvRowTest, ::testing::Values(
    RowCase{"61586\tCommunication error!!!\t通信错误!!!", true, 61586, "Communication error!!!", "通信错误!!!", ""},
    RowCase{"61504\tHALM\t",                    true,  61504, "HALM", "", ""},
    RowCase{"61504\tHALM",                      true,  61504, "HALM", "", ""},
    RowCase{"1\tA\\tB\\nC\\\\D\t\r",            true,  1,     "A\tB\nC\\D", "", ""},
    RowCase{"65535\t 100% \t",                  true,  65535, " 100% ", "", ""},
    RowCase{"61586 no tab",                     false, 0, "", "", "no tab"},
    RowCase{"0\tzero\t",                        false, 0, "", "", "bad number"},
    RowCase{"65536\ttoo big\t",                 false, 0, "", "", "bad number"},
    RowCase{"-5\tminus\t",                      false, 0, "", "", "bad number"},
    RowCase{"12a\tjunk\t",                      false, 0, "", "", "bad number"},
    RowCase{"\tno number\t",                    false, 0, "", "", "bad number"},
    RowCase{"61586\t\t通信错误",                false, 0, "", "", "empty English"},
    RowCase{"61586\ta\tb\tc",                   false, 0, "", "", "more than three columns"},
    RowCase{"61586\ta\\r\t",                    false, 0, "", "", "unknown escape \\r"},
    RowCase{"61586\ta\\",                       false, 0, "", "", "backslash at the end"},
    RowCase{"61586\t\xD6\xD0\xCE\xC4\t",        false, 0, "", "", "not UTF-8"},   // GB2312 bytes
    RowCase{"61586\tok\t\xE4\xB8",              false, 0, "", "", "not UTF-8"},   // cut sequence
    RowCase{"61586\t\xC0\xAF\t",                false, 0, "", "", "not UTF-8"},   // overlong
    RowCase{"61586\ta\x01z\t",                  false, 0, "", "", "not UTF-8"}));
// clang-format on

TEST(StringTsvRowSkipTest, testCommentsAndBlankLinesCarryNothing) {
  EXPECT_TRUE(StringTsvRow::isSkippable("# number\tEnglish\tChinese"));
  EXPECT_TRUE(StringTsvRow::isSkippable(""));
  // Splitting a CRLF file at the line feed leaves this carriage return on a blank line.
  EXPECT_TRUE(StringTsvRow::isSkippable("\r"));
  EXPECT_FALSE(StringTsvRow::isSkippable("61504\tHALM\t"));
}

}  // namespace
}  // namespace qm::tests
