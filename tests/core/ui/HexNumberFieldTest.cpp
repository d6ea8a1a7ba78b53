#include <core/ui/HexNumberField.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using Shown = HexNumberField::Shown;

struct TypeCase {
  const char* previous;
  const char* text;
  int caret;  ///< after the typed character
  int highest;
  bool cap;
  Shown shown;
  bool accepted;
  const char* field;  ///< what the field shows afterwards
  int number;
  int caretAfter;
};

class HexNumberFieldTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(HexNumberFieldTest, AKeystrokeIsCheckedAndShown) {
  const TypeCase& c = GetParam();
  const HexNumberField::Edit edit = HexNumberField::Type(c.previous, c.text, c.caret, {c.highest, c.cap}, c.shown);
  EXPECT_EQ(edit.accepted, c.accepted) << c.text;
  EXPECT_EQ(edit.text, c.field) << c.text;
  if (c.accepted) {
    EXPECT_EQ(edit.number, c.number) << c.text;
  }
  EXPECT_EQ(edit.caret, c.caretAfter) << c.text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keystrokes, HexNumberFieldTest, ::testing::Values(
    TypeCase{"",   "0",   1, 4,    false, Shown::AsTyped,   true,  "0",  1, 1},
    TypeCase{"",   "0",   1, 4,    false, Shown::TwoDigits, true,  "01", 1, 2},   // "0" counts as 01
    TypeCase{"01", "",    0, 4,    false, Shown::TwoDigits, true,  "01", 1, 0},
    TypeCase{"",   "5",   1, 0x1F, false, Shown::AsTyped,   true,  "5",  5, 1},   // one digit d is 0d
    TypeCase{"",   "5",   1, 0x1F, false, Shown::TwoDigits, true,  "05", 5, 2},
    TypeCase{"",   "a",   1, 0x1F, false, Shown::Padded,    true,  "0A", 10, 2},
    TypeCase{"01", "00",  2, 0xF0, true,  Shown::TwoDigits, false, "01", 0, 1},   // "00" never passes
    TypeCase{"01", "05",  2, 4,    false, Shown::AsTyped,   false, "01", 0, 1},   // AT 1..4
    TypeCase{"0F", "F5",  2, 0xF0, true,  Shown::AsTyped,   true,  "F0", 0xF0, 0},// DR caps at F0
    TypeCase{"12", "132", 2, 0x1F, false, Shown::AsTyped,   true,  "13", 0x13, 0},// the 3 types over the 2
    TypeCase{"1F", "1F2", 3, 0x1F, false, Shown::AsTyped,   false, "1F", 0, 2},   // F2 is beyond 1F
    TypeCase{"",   "G",   1, 0,    false, Shown::AsTyped,   false, "",   0, 0},
    TypeCase{"",   "FF",  2, 0,    false, Shown::AsTyped,   true,  "FF", 0xFF, 0} // no range tests nothing
));
// clang-format on

}  // namespace
}  // namespace qm::tests
