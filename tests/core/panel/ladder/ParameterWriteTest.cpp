/*
 * Feeds BuildParameterWrite one ten-byte parameter record per table row and compares the request
 * text and index it returns. Rows with a null text expect no request at all: block numbers out of
 * range, unknown letters or modes, and operands that the text cannot carry. A single parameterized
 * test serves the whole table, so a new layout needs only a new row.
 */
#include <core/panel/ladder/ParameterWrite.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qm::tests {
namespace {

// Bytes a row leaves out are zero, as in any aggregate. For timer 5 the bytes 0x12 0x34 become
// 01234 after PWT05, while 0xC3 becomes C03 padded with blanks to the same five characters. The
// block number is one character per digit beyond F as well, so 17 is written 0H and 31 is 0V.
struct WriteRow {
  char letter;
  int number;
  std::array<std::uint8_t, 10> record;
  const char* text;  ///< nullptr: nothing is sent
  int index;
};

class ParameterWriteTest : public ::testing::TestWithParam<WriteRow> {};

TEST_P(ParameterWriteTest, testTheRequestOfEachBlockLayout) {
  const WriteRow& row = GetParam();
  const auto request = BuildParameterWrite(row.letter, row.number, row.record);
  if (row.text == nullptr) {
    // The streamed text is evaluated only when the expectation fails, which is when the request
    // has a value to read.
    EXPECT_FALSE(request.has_value()) << request->text;
    return;
  }
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->text, row.text);
  EXPECT_EQ(request->index, row.index);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ParameterWriteTest, ::testing::Values(
    WriteRow{'T', 5,  {0x85, 0x11, 0x12, 0x34}, "PWT0501234", 51},
    WriteRow{'T', 5,  {0x85, 0x11, 0xC3, 0x00}, "PWT05C03  ", 51},
    WriteRow{'T', 17, {0x91, 0x13, 0x00, 0x07}, "PWT0H00007", 51},
    WriteRow{'T', 31, {0x9F, 0x13, 0xD2, 0x00}, "PWT0VV02  ", 51},
    WriteRow{'T', 5,  {0x85, 0x11, 0xE1, 0x00}, nullptr, 0},   // T17: no form in the frame
    WriteRow{'T', 5,  {0x85, 0x11, 0xA0, 0x01, 0, 0, 0x02}, nullptr, 0},  // AT02: a two-letter reference
    WriteRow{'C', 2,  {0x82, 0x10, 0xA0, 0x03, 0, 0, 0, 0, 0x05}, nullptr, 0},  // DR05
    WriteRow{'C', 2,  {0x82, 0x80, 0x12, 0x34, 0xA0, 0x0A, 0x56, 0x01, 0x01, 0x99}, nullptr, 0},  // NQ01 as a limit
    WriteRow{'C', 2,  {0x82, 0x10, 0x01, 0x23, 0, 0, 0, 0, 0x45}, "PWC02012345", 53},
    WriteRow{'C', 2,  {0x82, 0x80, 0x12, 0x34, 0xB2, 0, 0x56, 0, 0x01, 0x99}, "PWC0200199123456T02   ", 55},
    WriteRow{'C', 2,  {0x82, 0x80, 0xF1, 0x34}, nullptr, 0},   // C17
    WriteRow{'G', 1,  {0x81, 0x10, 0x12, 0x34}, "PWG01A01A021234", 58},
    WriteRow{'G', 1,  {0x81, 0x10, 0xD3, 0x00, 0x02, 0x03, 0xF3, 0xF5}, "PWG01A02C03D03 ", 58},
    WriteRow{'G', 1,  {0x81, 0x10, 0xA0, 0x01}, nullptr, 0},   // AT: a two-letter reference
    WriteRow{'G', 1,  {0x81, 0x10, 0x12, 0x34, 0x56, 0, 0x12}, nullptr, 0},  // a constant operand
    WriteRow{'R', 3,  {0x83, 0x10, 8, 12, 0x07, 0x30, 0x18, 0x45}, "PWR031507301845", 56},
    WriteRow{'R', 3,  {0x83, 0x30, 0x26, 0x01, 0x12, 0x31, 0x06, 0x15}, "PWR03260112310615", 57},
    WriteRow{'R', 3,  {0x83, 0x40, 1, 9, 0x07, 0x30, 0, 0x45}, "PWR030207300045", 56},
    WriteRow{'R', 3,  {0x83, 0x50}, nullptr, 0},               // no mode 5 layout
    WriteRow{'T', 0,  {0x80, 0x11}, nullptr, 0},
    WriteRow{'T', 32, {0x80, 0x11}, nullptr, 0},
    WriteRow{'D', 1,  {0x81}, nullptr, 0}));
// clang-format on

}  // namespace
}  // namespace qm::tests
