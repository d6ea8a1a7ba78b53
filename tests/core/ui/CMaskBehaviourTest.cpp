#include <core/ui/BehaviourEdit.h>
#include <core/ui/CMaskBehaviour.h>

#include <support/EditScript.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using MaskEdit = BehaviourEdit<CMaskBehaviour>;

class CMaskBehaviourTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(CMaskBehaviourTest, typesAndPastesByTheMask) {
  MaskEdit edit(EditRouting{}, GetParam().mask);
  expectEditCase(edit, GetParam().edit);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, CMaskBehaviourTest, ::testing::Values(
  // A full mask overwrites; a digit before a "." literal steps over it.
  MaskCase{"##.##", {"12.34", 0, 0, "5",  "52.34", 1, 1}},
  MaskCase{"##.##", {"12.34", 0, 0, "56", "56.34", 3, 3}},
  // The "." literal is filled in and the digit lands behind it.
  MaskCase{"##.##", {"", 0, 0, "1",   "1",    1, 1}},
  MaskCase{"##.##", {"", 0, 0, "12",  "12",   2, 2}},
  MaskCase{"##.##", {"", 0, 0, "123", "12.3", 4, 4}},
  MaskCase{"##.##", {"", 0, 0, "12a.3x4", "12.34", 5, 5}},
  MaskCase{"##.##", {"12.34", 5, 5, "9", "12.34", 5, 5}},
  // Pasted text is brought to the mask; the caret returns to where the paste began.
  MaskCase{"##.##", {"", 0, 0, "{Paste:1a2}",     "1",     0, 0}},
  MaskCase{"##.##", {"", 0, 0, "{Paste:123}",     "12.3",  0, 0}},
  MaskCase{"##.##", {"", 0, 0, "{Paste:1234567}", "12.34", 0, 0}},
  MaskCase{"##.##", {"", 0, 0, "{Paste:12\n99}",  "12",    2, 2}},
  // Characters go only at the end.
  MaskCase{"####",  {"1234", 1, 1, "\b",    "1234", 1, 1}},
  MaskCase{"####",  {"1234", 3, 3, "\b",    "123",  3, 3}},
  MaskCase{"####",  {"1234", 4, 4, "\b",    "123",  3, 3}},
  MaskCase{"####",  {"1234", 1, 1, "{Del}", "1234", 1, 1}},
  MaskCase{"####",  {"1234", 1, 4, "{Del}", "1",    1, 1}},
  // Literals typed at their own place, digits typed where a literal stands.
  MaskCase{"##:##", {"12", 2, 2, ":",  "12:",   3, 3}},
  MaskCase{"##:##", {"12", 2, 2, "3",  "12:3",  4, 4}},
  MaskCase{"##:##", {"12:34", 2, 2, ":", "12:34", 3, 3}},
  // In a text shorter than the mask a literal is stepped over, and a digit that
  // would push one out of its place types over the digit there.
  MaskCase{"##.##", {"12.3",  2, 2, ".",  "12.3",  3, 3}},
  MaskCase{"##.##", {"12.3",  0, 0, "9",  "92.3",  1, 1}},
  MaskCase{"##.##", {"12.3",  1, 1, "9",  "19.3",  3, 3}},
  MaskCase{"##.##", {"12.34", 1, 3, "9",  "19.34", 3, 3}},
  // An empty mask takes anything.
  MaskCase{"",      {"", 0, 0, "a1-", "a1-", 3, 3}}));
// clang-format on

TEST(CMaskBehaviourStandalone, setTextAndCutFollowTheMask) {
  MaskEdit edit(EditRouting{}, "##.##");
  edit.SetText("1a2");
  EXPECT_EQ(edit.GetText(), "1");
  edit.SetText("12.34");
  EXPECT_EQ(edit.behaviour().GetDigitText(), "1234");
  // Cut copies the selection, but only what the Delete rule allows is removed.
  edit.setSel(1, 3);
  EXPECT_EQ(edit.cut(), "2.");
  EXPECT_EQ(edit.GetText(), "12.34");
  edit.setSel(3, 5);
  EXPECT_EQ(edit.cut(), "34");
  EXPECT_EQ(edit.GetText(), "12.");
  // A new mask revalidates the text at once.
  edit.behaviour().SetMask("#");
  EXPECT_EQ(edit.GetText(), "1");
}

}  // namespace
}  // namespace qm::tests
