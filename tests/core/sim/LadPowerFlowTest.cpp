#include "LadSimFixture.h"

#include <core/sim/LadPowerFlow.h>

namespace qm::tests {

class LadPowerFlowTest : public ::testing::Test, public LadSimFixture {
protected:
  void Run(LadPowerFlow::Groups groups) { LadPowerFlow(*prog, groups).Run(); }
  int Power(int line, int g) { return prog->m_cellPower[static_cast<std::size_t>(line)][static_cast<std::size_t>(g)][0]; }
  int& State(int line, int column) { return prog->m_cellState[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)]; }
  /// The power right of column 1 was on and goes off in the next pass.
  void WillFall(int line) {
    prog->m_cellPower[static_cast<std::size_t>(line)][1] = {1, 1};
    State(line, 0) = 0;
  }
};

TEST_F(LadPowerFlowTest, AGroupWithoutPowerAtItsTopTakesAFallingEdgeOnlyInTheScan) {
  // Line 0 has no power after its first contact; line 1's falling edge fires
  // and line 1 is joined to line 0 right of column 2.
  Contacts(0, {"I01", "M01", "-"});
  Contacts(1, {"I02", "d00", "-"});
  Link(1, 1);
  for (auto [groups, powered] : {std::pair{LadPowerFlow::Groups::kEdgesFeed, 1},
                                 std::pair{LadPowerFlow::Groups::kPoweredRowsOnly, -1}}) {
    SCOPED_TRACE(powered);
    WillFall(0);
    WillFall(1);
    Run(groups);
    EXPECT_EQ(State(1, 1), 1) << "the falling edge fires";
    EXPECT_EQ(Power(0, 2), powered);
    EXPECT_EQ(Power(1, 2), powered);
  }
}

TEST_F(LadPowerFlowTest, BothRulesAgreeOnPoweredRowsAndEdges) {
  // A rising edge after a contact that closes, and a linked pair fed from below.
  Contacts(0, {"I01", "D00", "-"});
  Contacts(1, {"I02", "-", "-"});
  Contacts(2, {"I03", "-", "-"});
  Link(2, 0);
  for (const auto groups : {LadPowerFlow::Groups::kEdgesFeed, LadPowerFlow::Groups::kPoweredRowsOnly}) {
    prog->m_lineCount = 3;
    for (int line = 0; line < 3; ++line) {
      for (int g = 0; g < 4; ++g) prog->m_cellPower[static_cast<std::size_t>(line)][static_cast<std::size_t>(g)] = {1, 1};
      State(line, 1) = 1;
      State(line, 2) = 1;
    }
    State(0, 0) = 0;
    State(1, 0) = 0;
    State(2, 0) = 1;
    State(0, 1) = 0;
    Run(groups);
    EXPECT_EQ(Power(0, 1), -1);
    EXPECT_EQ(State(0, 1), 0) << "no rise: the edge does not conduct";
    EXPECT_EQ(Power(1, 1), 1) << "fed by the line below it";
    EXPECT_EQ(Power(2, 3), 1);
    State(0, 0) = 1;
    Run(groups);
    EXPECT_EQ(State(0, 1), 1) << "the rise lets the edge conduct in the same pass";
    EXPECT_EQ(Power(0, 3), 1);
    Run(groups);
    EXPECT_EQ(Power(0, 3), -1) << "one pass only";
  }
}

}  // namespace qm::tests
