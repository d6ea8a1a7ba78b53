#include "PageModelFixture.h"

#include <core/ladder/InstructionPageModel.h>
#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

struct TypingCase {
  int type;
  int modelCode;
  char first;
  char second;
  int index;  ///< the entry the two keys select
};

class TwoKeyTypingTest : public ::testing::TestWithParam<TypingCase> {};

// The bound of two-key typing is the highest number the list holds: a value
// above it takes the second digit alone.
TEST_P(TwoKeyTypingTest, TheSecondDigitStandsAloneAboveTheHighestNumber) {
  const TypingCase& c = GetParam();
  CLADProgram program(ShippedCatalogueDir());
  program.m_nModelCode = c.modelCode;
  auto page = MakeInstructionPage(c.type, program);
  page->LoadTable(ProgramTableOf(std::as_const(program), c.type));
  page->ShowElement(0);
  page->TypeKey(c.first, false);
  page->TypeKey(c.second, true);
  EXPECT_EQ(page->m_nIndex, c.index);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lists, TwoKeyTypingTest, ::testing::Values(
    TypingCase{ElemType::LG, 52,  '2', '0', 0},     // LG01: 20 is above 0F
    TypingCase{ElemType::LG, 52,  '1', '5', 4},     // LG05
    TypingCase{ElemType::LG, 52,  '0', 'F', 14},    // LG0F
    TypingCase{ElemType::MX, 52,  '1', 'A', 9},     // MX0A
    TypingCase{ElemType::MV, 52,  '1', 'A', 25},    // MV1A: the list runs to 1F
    TypingCase{ElemType::CV, 52,  '1', 'A', 9},
    TypingCase{ElemType::DR, 52,  'F', '5', 4},     // DR05: F5 is above F0
    TypingCase{ElemType::DR, 52,  '1', '0', 15},    // DR10
    TypingCase{ElemType::M,  52,  '4', '0', 0},     // standard capacity: M3F is the highest
    TypingCase{ElemType::M,  130, '4', '0', 63}     // extended: M40
));
// clang-format on

TEST(InstructionPageModelTest, LiveTextsLineUpWhileTheProgramRuns) {
  CLADProgram program(ShippedCatalogueDir());
  auto page = MakeInstructionPage(ElemType::AS, program);
  EXPECT_EQ(page->LiveText(250), "");
  program.m_bSimulating = 1;
  EXPECT_EQ(page->LiveText(250), " 00250");
  EXPECT_EQ(page->LiveText(-10), "-00010");
  EXPECT_EQ(page->LiveText(0), " 00000");
}

}  // namespace
}  // namespace qm::tests
