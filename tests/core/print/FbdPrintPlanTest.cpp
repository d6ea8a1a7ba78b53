/*
 * Builds small function block programs in memory, turns each into a print plan and checks which
 * pages and entries come out. A plan runs in three stretches: the diagram cells, then the
 * parameter pages, then one HMI page, all numbered from 1. The parameter list holds indices into
 * the program's block collection, so a name can be looked up only while that collection stands as
 * it was at the build. A change to the program calls for a new build before the plan is read
 * again.
 */
#include <core/print/FbdPrintPlan.h>

#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <core/model/CPWM.h>
#include <core/platform/AppGlobals.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

using FbdPrintPlanKind = FbdPrintPlan::PageKind;

class FbdPrintPlanTest : public ::testing::Test {
protected:
  // Assigning a default model type wipes what the catalogue load left, so the tests rest on 8
  // inputs and 4 outputs whatever the catalogue's current model is.
  FbdPrintPlanTest() {
    g_pFontFile = nullptr;
    program = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    CModelType& model = *program->m_pCurrentModelType;
    model = CModelType();
    model.m_nInputs = 8;
    model.m_nOutputs = 4;
  }
  // Position plays no part in these tests, so the blocks all sit at one point. The label's byte
  // count is what matters, because it adds parameter rows.
  CItemBase& Add(int type, const std::string& name, std::size_t labelBytes = 0) {
    CItemBase& block = AddFbdBlock(*program, type, name, {100, 100});
    block.m_strLabel2 = std::string(labelBytes, 'x');
    return block;
  }
  std::vector<std::string> ListedNames(const FbdPrintPlan& plan) const {
    std::vector<std::string> names;
    for (int index : plan.g_FbdPrintList) names.push_back(program->m_Blocks.At(index)->m_strName);
    return names;
  }
  // Pads to three digits, so 7 gives "B007". The number must not exceed 999: the pad length is
  // unsigned and would wrap round with a fourth digit.
  static std::string Gate(int n) {
    const std::string digits = std::to_string(n);
    return "B" + std::string(3 - digits.size(), '0') + digits;
  }

  std::unique_ptr<CFBDProgram> program;
};

TEST_F(FbdPrintPlanTest, testAProgramWithoutBlocksPrintsItsCellsAndTheHmiPage) {
  program->m_nPageRows = 2;
  program->m_nPageColumns = 3;
  const FbdPrintPlan plan = FbdPrintPlan::Build(*program);
  // Two rows by three columns make 6 diagram pages, and the HMI page is the seventh.
  EXPECT_EQ(plan.PageCount(), 7);
  EXPECT_EQ(plan.ParameterPages(), 0);
  for (int page = 1; page <= 6; ++page) EXPECT_EQ(plan.KindOf(page), FbdPrintPlanKind::Diagram) << page;
  EXPECT_EQ(plan.KindOf(7), FbdPrintPlanKind::Hmi);
  // Page 0 and the page after the last both belong to no kind.
  EXPECT_EQ(plan.KindOf(0), FbdPrintPlanKind::None);
  EXPECT_EQ(plan.KindOf(8), FbdPrintPlanKind::None);
}

TEST_F(FbdPrintPlanTest, testTheListRunsKindByKindThenConstantsThenFunctionBlocks) {
  // Collection order differs from table order; I0A is beyond the model's 8 inputs.
  for (const auto& [type, name] : std::vector<std::pair<int, std::string>>{
           {24, "B002"}, {5, "Q01"}, {14, "High002"}, {2, "I0A"}, {15, "Low001"}, {24, "B001"}, {2, "I02"},
           {14, "High001"}, {36, "1001"}, {2, "I01"}, {14, "High100"}})
    Add(type, name);
  const FbdPrintPlan plan = FbdPrintPlan::Build(*program);
  EXPECT_EQ(ListedNames(plan), (std::vector<std::string>{"I01", "I02", "Q01", "High100", "High001", "High002",
                                                          "Low001", "B001", "B002"}));
  EXPECT_EQ(plan.FindBlockIndexByName("1001"), -1);  // split points are never listed
  // The result is the index in the collection, not the place in the print list: B001 was added
  // sixth and so has index 5, although it is listed eighth. The match is case-sensitive.
  EXPECT_EQ(plan.FindBlockIndexByName("B001"), 5);
  EXPECT_EQ(plan.FindBlockIndexByName("b001"), -1);
}

TEST_F(FbdPrintPlanTest, testConstantBlocksBeyondAHundredAndOfOneNameAreEachListedOnce) {
  // Adding 1000 and dropping the first digit keeps the leading zeros: 7 becomes 1007 and then
  // "007".
  for (int n = 1; n <= 150; ++n) Add(14, "High" + std::to_string(1000 + n).substr(1));
  Add(14, "High007");  // a second block of a name that is taken
  const FbdPrintPlan plan = FbdPrintPlan::Build(*program);
  ASSERT_EQ(plan.g_FbdPrintList.size(), 151u);
  // One counter for each block index; 151 counters that all read 1 prove that nothing is missing
  // and nothing is listed twice.
  std::vector<int> seen(151, 0);
  for (int index : plan.g_FbdPrintList) ++seen[static_cast<std::size_t>(index)];
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 151);
  // Only the last two digits order them; equal numbers keep the collection's order.
  const std::vector<std::string> names = ListedNames(plan);
  // High100 has the key 00 and leads. Each key k from 1 to 6 then fills two places, which puts key
  // 07 at places 13 to 15.
  EXPECT_EQ(names[0], "High100");
  EXPECT_EQ(names[1], "High001");
  EXPECT_EQ(names[2], "High101");
  EXPECT_EQ(names[13], "High007");
  EXPECT_EQ(names[14], "High107");
  EXPECT_EQ(names[15], "High007");
}

TEST(FbdPrintPlanNameTest, testOperandNames) {
  // The number is written as two uppercase hex digits behind the type's prefix, so 31 gives 1F.
  // Type 99 has no prefix and leaves the digits alone.
  EXPECT_EQ(FbdPrintPlan::OperandBlockName(2, 1), "I01");
  EXPECT_EQ(FbdPrintPlan::OperandBlockName(2, 10), "I0A");
  EXPECT_EQ(FbdPrintPlan::OperandBlockName(4, 16), "HS-I10");
  EXPECT_EQ(FbdPrintPlan::OperandBlockName(62, 31), "NI1F");
  EXPECT_EQ(FbdPrintPlan::OperandBlockName(99, 10), "0A");
}

// Each type has a base number of rows, and a label that isn't empty adds its length / 60 + 1. For
// a gate, 59 bytes give 1 + 1 rows, 60 give 1 + 2 and 130 give 1 + 3.
TEST_F(FbdPrintPlanTest, testRowsOfABlock) {
  struct Case {
    int type;
    std::size_t label;
    int rows;
  };
  // clang-format off
  for (const Case& c : {Case{24, 0, 1}, Case{39, 0, 1}, Case{11, 0, 8}, Case{11, 61, 10}, Case{50, 0, 3},
                        Case{57, 0, 3}, Case{52, 0, 6}, Case{53, 0, 4}, Case{54, 0, 7}, Case{66, 0, 5},
                        Case{24, 59, 2}, Case{24, 60, 3}, Case{24, 130, 4}}) {
    // clang-format on
    const CItemBase& block = Add(c.type, "B001", c.label);
    EXPECT_EQ(FbdPrintPlan::ParameterRows(block), c.rows) << c.type << " " << c.label;
  }
}

TEST_F(FbdPrintPlanTest, testTwentyTwoRowsFillAPageAndTheTwentyThirdStartsTheNext) {
  for (int n = 1; n <= 23; ++n) Add(24, Gate(n));
  FbdPrintPlan plan = FbdPrintPlan::Build(*program);
  ASSERT_EQ(plan.ParameterPages(), 2);
  EXPECT_EQ(plan.PageCount(), 1 + 2 + 1);
  EXPECT_EQ(plan.ParameterPage(1).first, (FbdTablePlace{0, 0}));
  // A place is an entry and a row within it, and the end is exclusive: {22, 0} means that entries
  // 0 to 21 are on the page in full.
  EXPECT_EQ(plan.ParameterPage(1).end, (FbdTablePlace{22, 0}));
  EXPECT_EQ(plan.ParameterPage(2).end, (FbdTablePlace{23, 0}));
  EXPECT_EQ(plan.KindOf(2), FbdPrintPlanKind::Parameters);  // the first parameter page is page R x C + 1
  // With one gate less, 22 rows remain and fit on a single page.
  program->m_Blocks.m_aItems.pop_back();
  plan = FbdPrintPlan::Build(*program);
  EXPECT_EQ(plan.ParameterPages(), 1);
}

TEST_F(FbdPrintPlanTest, testABlockLongerThanAPageGoesOnOverTheNext) {
  Add(24, "B001");
  Add(24, "B002", 60 * 30);  // 1 + 31 rows
  Add(24, "B003");
  const FbdPrintPlan plan = FbdPrintPlan::Build(*program);
  // B001 alone, then B002 starts a page of its own and ends on the next, B003 after it.
  ASSERT_EQ(plan.ParameterPages(), 3);
  EXPECT_EQ(plan.ParameterPage(1).end, (FbdTablePlace{1, 0}));
  EXPECT_EQ(plan.ParameterPage(2).first, (FbdTablePlace{1, 0}));
  // B002 is cut after its 22nd row; the last page takes its other 10 rows and then the single row
  // of B003.
  EXPECT_EQ(plan.ParameterPage(2).end, (FbdTablePlace{1, 22}));
  EXPECT_EQ(plan.ParameterPage(3).first, (FbdTablePlace{1, 22}));
  EXPECT_EQ(plan.ParameterPage(3).end, (FbdTablePlace{3, 0}));
  // A PWM with a 61-byte label takes 10 rows: two fit after 12 gates, the third does not.
  program->m_Blocks.m_aItems.clear();
  for (int n = 1; n <= 12; ++n) Add(24, Gate(n));
  Add(11, "B013", 61);
  Add(11, "B014", 61);
  const FbdPrintPlan pwm = FbdPrintPlan::Build(*program);
  ASSERT_EQ(pwm.ParameterPages(), 2);
  // The 12 gate rows and the 10 of B013 make exactly 22, so the page ends before entry 13, which
  // is B014.
  EXPECT_EQ(pwm.ParameterPage(1).end, (FbdTablePlace{13, 0}));
}

}  // namespace
}  // namespace qm::tests
