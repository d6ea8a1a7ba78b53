/*
 * Drives the character set behaviour through scripted typing, whole-text setting and pasting. A
 * refused character is dropped, with a beep when typed, and a maximum length of 0 sets no limit.
 * Typing into a full field overwrites: "xy" at the start of "abc" gives "xyc".
 */
#include <core/ui/BehaviourEdit.h>
#include <core/ui/CCharSetBehaviour.h>

#include <support/EditScript.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using CharSetEdit = BehaviourEdit<CCharSetBehaviour>;
constexpr EditRouting kCharSetRouting{false, true};

TEST(CCharSetBehaviourTest, refusesItsSetWithABeepAndOverwritesWhenFull) {
  struct Row {
    int maxLength;
    const char* refused;
    EditCase edit;
    int beeps;
  };
  // clang-format off
  const Row rows[] = {
      {0, "%:", {"",    0, 0, "a%b:c", "abc",  3, 3}, 2},
      {3, "",   {"",    0, 0, "abcd",  "abc",  3, 3}, 0},
      {3, "",   {"abc", 0, 0, "xy",    "xyc",  2, 2}, 0},
      {3, "",   {"abc", 1, 1, "\b",    "bc",   0, 0}, 0},
      {3, "",   {"abc", 0, 0, "{Del}", "bc",   0, 0}, 0}};
  // clang-format on
  for (const Row& r : rows) {
    CharSetEdit edit(kCharSetRouting, r.maxLength, r.refused);
    expectEditCase(edit, r.edit);
    EXPECT_EQ(edit.takeBeeps(), r.beeps) << r.edit.script;
  }
}

TEST(CCharSetBehaviourTest, validTextDropsRefusedCharactersAndCutsToLength) {
  CharSetEdit edit(kCharSetRouting, 0, "a");
  edit.SetText("abc");
  EXPECT_EQ(edit.GetText(), "bc");
  CharSetEdit free(kCharSetRouting, 0, "");
  free.SetText("abcdef");
  // A new limit cuts the text already in the field, here "abcdef" to "abcd".
  free.behaviour().SetMaxLength(4);
  EXPECT_EQ(free.GetText(), "abcd");
  // Pasting inserts and then cuts, "xyz" + "abcd" to "xyza", where typing would overwrite and
  // leave "xyzd".
  free.paste("xyz");
  EXPECT_EQ(free.GetText(), "xyza");
}

}  // namespace
}  // namespace qm::tests
