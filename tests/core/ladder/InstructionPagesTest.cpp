/*
 * Checks that output types 0 to 3 and the coil prefixes map onto each other in both directions,
 * and that unknown values fall back to type 0 and the normal prefix.
 */
#include <core/ladder/InstructionPages.h>

#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>


namespace qm::tests {
namespace {

TEST(InstructionPagesTest, OutputTypesAndPrefixesCorrespond) {
  const int prefixes[] = {CoilPrefix::Normal, CoilPrefix::Set, CoilPrefix::Reset, CoilPrefix::Pulse};
  for (int type = 0; type < 4; ++type) {
    EXPECT_EQ(PrefixOfOutputType(type), prefixes[type]);
    EXPECT_EQ(OutputTypeOfPrefix(prefixes[type]), type);
  }
  EXPECT_EQ(OutputTypeOfPrefix('A'), 0);
  EXPECT_EQ(PrefixOfOutputType(9), CoilPrefix::Normal);
}

}  // namespace
}  // namespace qm::tests
