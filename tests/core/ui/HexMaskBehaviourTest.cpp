#include <core/ui/BehaviourEdit.h>
#include <core/ui/HexMaskBehaviour.h>

#include <support/EditScript.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using HexEdit = BehaviourEdit<HexMaskBehaviour>;
constexpr EditRouting kHexRouting{true, false};

class HexMaskBehaviourTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(HexMaskBehaviourTest, typesHexDigits) {
  HexEdit edit(kHexRouting, "##");
  expectEditCase(edit, GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, HexMaskBehaviourTest, ::testing::Values(
  EditCase{"",   0, 0, "aF",  "aF", 2, 2},
  EditCase{"",   0, 0, "g1z", "1",  1, 1},
  EditCase{"aF", 0, 0, "3",   "3F", 1, 1},
  EditCase{"aF", 0, 2, "c",   "c",  1, 1},
  EditCase{"aF", 2, 2, "1",   "aF", 2, 2}));
// clang-format on

TEST(HexMaskBehaviourValue, readsHexTexts) {
  struct Row {
    const char* text;
    int value;
  };
  // clang-format off
  const Row rows[] = {{"aF", 175}, {"7F", 127}, {"100", 256}, {"", 0}, {"ff", 255},
                      {"G", -1}, {"1G", 15}, {"FFFFFFFF", -1}, {"100000000", 0}};
  // clang-format on
  for (const Row& r : rows) EXPECT_EQ(HexMaskBehaviour::HexTextValue(r.text), r.value) << r.text;
}

TEST(HexMaskBehaviourValue, setTextFollowsTheDigitMaskButWindowTextStaysAsGiven) {
  HexEdit edit(kHexRouting, "##");
  edit.SetText("1A");
  EXPECT_EQ(edit.GetText(), "1");
  edit.setWindowText("1A");
  EXPECT_EQ(edit.GetText(), "1A");
}

}  // namespace
}  // namespace qm::tests
