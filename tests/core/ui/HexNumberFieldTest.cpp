#include <core/ui/HexNumberField.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>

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
    TypeCase{"",   "0",   1, 4,    false, Shown::TwoDigits, true,  "0",  1, 1},   // "0" counts as 01, shown as typed
    TypeCase{"01", "",    0, 4,    false, Shown::TwoDigits, true,  "",   1, 0},
    TypeCase{"",   "5",   1, 0x1F, false, Shown::AsTyped,   true,  "5",  5, 1},   // one digit d is 0d
    TypeCase{"",   "5",   1, 0x1F, false, Shown::TwoDigits, true,  "05", 5, 2},
    TypeCase{"",   "a",   1, 0x1F, false, Shown::TwoDigits,    true,  "0A", 10, 2},
    TypeCase{"01", "00",  2, 0xF0, true,  Shown::TwoDigits, false, "01", 0, 1},   // "00" never passes
    TypeCase{"01", "05",  2, 4,    false, Shown::AsTyped,   false, "01", 0, 1},   // AT 1..4
    TypeCase{"0F", "F5",  2, 0xF0, true,  Shown::AsTyped,   true,  "F0", 0xF0, 0},// DR caps at F0
    TypeCase{"12", "132", 2, 0x1F, false, Shown::AsTyped,   true,  "13", 0x13, 0},// the 3 types over the 2
    TypeCase{"1F", "1F2", 3, 0x1F, false, Shown::AsTyped,   false, "1F", 0, 2},   // F2 is beyond 1F
    TypeCase{"",   "G",   1, 0,    false, Shown::AsTyped,   false, "",   0, 0},
    TypeCase{"",   "FF",  2, 0,    false, Shown::AsTyped,   true,  "FF", 0xFF, 0} // no range tests nothing
));
// clang-format on

TEST(HexNumberFieldTyping, ANumberTypedAsItIsShownGivesThatNumber) {
  // Cleared field, then the keys one by one with the caret after each.
  for (const auto& [keys, highest, shown, number] :
       {std::tuple{"03", 0x0C, "03", 3}, {"05", 0x0C, "05", 5}, {"1F", 0x1F, "1F", 0x1F}, {"0C", 0x0C, "0C", 12}}) {
    for (const Shown form : {Shown::AsTyped, Shown::TwoDigits}) {
      std::string field;
      HexNumberField::Edit edit;
      for (const char key : std::string_view(keys)) {
        const std::string typed = field.substr(0, static_cast<std::size_t>(edit.caret)) + key +
                                  field.substr(static_cast<std::size_t>(edit.caret));
        edit = HexNumberField::Type(field, typed, edit.caret + 1, {highest, false}, form);
        ASSERT_TRUE(edit.accepted) << keys;
        field = edit.text;
      }
      EXPECT_EQ(field, shown) << keys;
      EXPECT_EQ(edit.number, number) << keys;
    }
  }
}

}  // namespace
}  // namespace qm::tests
