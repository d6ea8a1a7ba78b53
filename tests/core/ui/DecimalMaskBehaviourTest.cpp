#include <core/ui/BehaviourEdit.h>
#include <core/ui/DecimalMaskBehaviour.h>

#include <support/EditScript.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class DecimalMaskBehaviourTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(DecimalMaskBehaviourTest, typesDecimalNumbers) {
  BehaviourEdit<DecimalMaskBehaviour> edit(EditRouting{}, "##.##");
  expectEditCase(edit, GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, DecimalMaskBehaviourTest, ::testing::Values(
  // A point typed early pads the integer part with zeros.
  EditCase{"5",     1, 1, ".",   "05.",   3, 3},
  EditCase{"",      0, 0, ".",   "00.",   3, 3},
  EditCase{"5",     1, 1, ".25", "05.25", 5, 5},
  // A digit inside the text does not step over the point.
  EditCase{"12.34", 1, 1, "9",   "19.34", 2, 2},
  EditCase{"12.34", 0, 0, "56",  "56.34", 2, 2},
  EditCase{"12",    2, 2, "3",   "12.3",  4, 4},
  EditCase{"12.34", 2, 2, ".",   "12.34", 3, 3},
  EditCase{"5",     0, 0, ".",   "00.5",  3, 3},
  EditCase{"12.3",  2, 2, ".",   "12.3",  3, 3},
  EditCase{"12.3",  1, 1, "9",   "19.3",  2, 2}));
// clang-format on

}  // namespace
}  // namespace qm::tests
