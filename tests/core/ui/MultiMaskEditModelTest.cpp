/*
 * Drives the edit model through number, mask, date and character-set behaviour and checks that the
 * mask picks which one answers. The first test looks only at that choice, with a new model for
 * each mask. The second keeps a single model, so its steps run under the mask set last.
 */
#include <core/ui/MultiMaskEditModel.h>

#include <support/EditScript.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using Kind = MultiMaskEditModel::Kind;

TEST(MultiMaskEditModelTest, chooseTheBehaviourByTheMask) {
  struct Row {
    const char* mask;
    Kind kind;
  };
  // clang-format off
  const Row rows[] = {
      {"###.#",      Kind::Number},
      {"#####",      Kind::Number},
      {"$#,###.##",  Kind::Number},
      {"##:##",      Kind::Mask},
      {"##.##x",     Kind::Mask},
      {"##/##/####", Kind::Date},
      {"abc",        Kind::CharSet}};
  // clang-format on
  for (const Row& r : rows) {
    MultiMaskEditModel edit(EditLocale::usDefaults());
    edit.SetMask(r.mask);
    EXPECT_EQ(edit.kind(), r.kind) << r.mask;
    EXPECT_EQ(edit.GetMask(), r.mask);
  }
}

TEST(MultiMaskEditModelTest, typesByTheCurrentBehaviour) {
  MultiMaskEditModel edit(EditLocale::usDefaults());
  // Free text without the refused characters until the first mask.
  edit.SetText("000.0");
  EXPECT_EQ(edit.GetText(), "000.0");
  runEditScript(edit, "a*b");
  EXPECT_EQ(edit.takeBeeps(), 1);

  edit.SetMask("###.#");
  EXPECT_EQ(edit.number().GetWholeDigits(), 3);
  EXPECT_EQ(edit.number().GetDecimalPlaces(), 1);
  // Both the whole digits and the decimal are full, so a 6 at the end finds no room; at the front
  // a 5 overwrites the 1.
  expectEditCase(edit, {"123.4", 5, 5, "6", "123.4", 5, 5});
  expectEditCase(edit, {"123.4", 0, 0, "5", "523.4", 1, 1});

  edit.SetMask("##:##");
  expectEditCase(edit, {"", 0, 0, "1234", "12:34", 5, 5});

  edit.SetMask("abc");
  EXPECT_EQ(edit.charSet().GetMaxLength(), 3);
  // The colon is refused and w exceeds the length of three; x, y and z pass although the mask
  // holds other letters.
  expectEditCase(edit, {"", 0, 0, "x:yzw", "xyz", 3, 3});

  edit.SetMask("##/##/####");
  expectEditCase(edit, {"", 0, 0, "13", "1", 1, 1});
  // Switching masks revalidates the text by the new behaviour.
  edit.SetText("12/31/2001");
  edit.SetMask("##:##");
  EXPECT_EQ(edit.GetText(), "12");
}

}  // namespace
}  // namespace qm::tests
