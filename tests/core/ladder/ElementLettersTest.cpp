/*
 * Checks the lookup from a coil's prefix and letter to its element type, with -1 for pairs that
 * name none, and the conversion of a small number to one character.
 */
#include <core/ladder/ElementLetters.h>
#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

// Prefix 7 stands in rows whose prefix is no letter: S gives the plain type with a blank or with
// 7, while a lone V gives -1.
TEST(ElementLettersTest, CoilKindFromPrefixAndLetter) {
  struct Case {
    char prefix;
    char letter;
    int expected;
  };
  // clang-format off
  const Case cases[] = {
      {'A', 'S', ElemType::AS}, {' ', 'S', ElemType::S},  {7, 'S', ElemType::S},
      {'L', 'G', ElemType::LG}, {' ', 'G', ElemType::G},  {'A', 'R', ElemType::AR},
      {'D', 'R', ElemType::DR}, {' ', 'R', ElemType::R},  {'M', 'V', ElemType::MV},
      {'C', 'V', ElemType::CV}, {' ', 'V', -1},           {'A', 'K', -1},
      {'M', 'D', ElemType::MD}, {' ', 'D', ElemType::MD}, {'P', 'I', ElemType::PI},
      {'M', 'X', ElemType::MX}, {'M', 'U', ElemType::MU}, {7, 'Q', ElemType::Q},
      {7, 'Y', ElemType::Y},    {7, 'M', ElemType::M},    {7, 'N', ElemType::N},
      {7, 'T', ElemType::T},    {'P', 'T', ElemType::T},  {7, 'C', ElemType::C},
      {7, 'H', ElemType::H},    {7, 'L', ElemType::L},    {7, 'P', ElemType::P},
      {7, 'F', ElemType::F},    {7, 'J', -1},             {7, 'E', -1},
      {7, 'q', -1},             {7, '1', -1},             {7, ' ', -1},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The prefix is printed as a number because 7 is a control character.
    EXPECT_EQ(ElementTypeFromLetters(c.prefix, c.letter), c.expected) << int(c.prefix) << " " << c.letter;
  }
}

TEST(ElementLettersTest, NibbleToHexChar) {
  EXPECT_EQ(NibbleToHexChar(0), '0');
  EXPECT_EQ(NibbleToHexChar(9), '9');
  EXPECT_EQ(NibbleToHexChar(10), 'A');
  EXPECT_EQ(NibbleToHexChar(15), 'F');
  // Values above 15 run on through the alphabet: 35 is 10 + 25, hence Z.
  EXPECT_EQ(NibbleToHexChar(35), 'Z');
}

}  // namespace
}  // namespace qm::tests
