/*
 * Checks which FBD commands are enabled or checked for a given state of program and view. Each
 * test fills an FbdCommandInputs, changes a few members and asks Update, which decides from those
 * inputs and gives nothing for a command it does not know. The tool rules and the tool bar lists
 * are checked against each other as well, so a new button needs both. Inputs carry over between
 * steps of a test until Everything is called again.
 */
#include <core/fbd/FbdCommandPolicy.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using F = CSymbolTable;

/// A model that offers one of every family.
FbdCommandInputs Everything() {
  FbdCommandInputs in;
  in.counts.fill(1);
  return in;
}

// Reads the optional without a check, so it may be asked only about commands that the policy
// knows.
bool Enabled(int command, const FbdCommandInputs& in) { return FbdCommandPolicy::Update(command, in)->enabled; }

TEST(FbdCommandPolicyTest, testAToolWhoseKindTheModelLacksIsDisabled) {
  FbdCommandInputs in = Everything();
  in.counts[F::kAs] = 0;
  in.functionBlocks = 0;
  EXPECT_FALSE(Enabled(33058, in));
  EXPECT_TRUE(Enabled(33059, in));
  // Every analog input placed: V numbers, a pool of their own, are still free.
  in.counts[F::kAnalogInputs] = 0;
  // The two tools draw on separate counts, so using up one must not disable the other; the steps
  // below try it both ways round.
  EXPECT_FALSE(Enabled(32879, in));
  EXPECT_TRUE(Enabled(33053, in));
  in.counts[F::kAnalogInputs] = 1;
  in.counts[F::kV] = 0;
  EXPECT_FALSE(Enabled(33053, in)) << "every V placed";
  EXPECT_TRUE(Enabled(32879, in));
}

TEST(FbdCommandPolicyTest, testFiveHundredFunctionBlocksLeaveOnlyTheIoToolsEnabled) {
  FbdCommandInputs in = Everything();
  in.functionBlocks = 500;
  // Walks the rule table itself, so a tool added later is covered too and must fit the expectation
  // below.
  for (const FbdToolRule& rule : FbdCommandPolicy::ToolRules()) {
    // LG (32857) and Move (32816) are function blocks whatever their palette; CV is none.
    const bool io = rule.palette == 1 && rule.command != 32857;
    EXPECT_EQ(Enabled(rule.command, in), io || rule.command == 32815) << rule.command;
  }
  EXPECT_TRUE(Enabled(32977, in));  // High
  EXPECT_TRUE(Enabled(32978, in));  // Low
  // The limit takes effect at exactly 500; with 499 placed, one more block is still allowed.
  in.functionBlocks = 499;
  EXPECT_TRUE(Enabled(32888, in));
}

TEST(FbdCommandPolicyTest, testGenerationsDecideTheNewerTools) {
  // command, enabled on generations 0, 1, 2
  struct Case {
    int command;
    bool gen0, gen1, gen2;
  };
  for (const Case c : {Case{33064, true, true, false}, Case{33065, true, true, false}, Case{33068, true, true, false},
                       Case{33058, true, true, false}, Case{33067, true, true, false}, Case{33066, true, true, false},
                       Case{32852, true, false, false}, Case{32854, true, false, false}, Case{32855, true, false, false},
                       Case{32857, true, false, false}, Case{32816, true, false, false}, Case{32815, true, false, false},
                       Case{32772, true, true, true}, Case{32888, true, true, true}}) {
    FbdCommandInputs in = Everything();
    const bool expected[] = {c.gen0, c.gen1, c.gen2};
    // Only the generation changes within a row, so a difference between the three results can come
    // from nothing else.
    for (int gen = 0; gen < 3; ++gen) {
      in.generation = gen;
      EXPECT_EQ(Enabled(c.command, in), expected[gen]) << c.command << " generation " << gen;
    }
  }
}

TEST(FbdCommandPolicyTest, testSpecialToolsEditingAndZoomFollowTheFlags) {
  FbdCommandInputs in = Everything();
  EXPECT_FALSE(Enabled(32873, in));  // no links: no branch point
  in.linkCount = 1;
  EXPECT_TRUE(Enabled(32873, in));
  in.simulating = true;
  EXPECT_FALSE(Enabled(32873, in));
  EXPECT_FALSE(Enabled(57642, in));
  in = Everything();
  EXPECT_FALSE(Enabled(32874, in));
  in.hasSelection = true;
  EXPECT_TRUE(Enabled(32874, in));
  EXPECT_TRUE(Enabled(32779, in));
  // Panel mode takes away 32779 even though something is selected, but leaves 32874 alone.
  in.panelMode = true;
  EXPECT_TRUE(Enabled(32874, in));
  EXPECT_FALSE(Enabled(32779, in));
  EXPECT_FALSE(Enabled(32840, in));
  in = Everything();
  // The two limits are seven zoom steps either way: 1.25 to the seventh power is 4.768372 and 0.8
  // to the seventh is 0.209715. At each end only the command that would go further is disabled.
  in.zoom = 4.768372f;
  EXPECT_FALSE(Enabled(32840, in));
  EXPECT_TRUE(Enabled(32839, in));
  in.zoom = 0.209715f;
  EXPECT_FALSE(Enabled(32839, in));
  in.tool = 20;
  EXPECT_TRUE(FbdCommandPolicy::Update(32901, in)->checked);
  EXPECT_FALSE(FbdCommandPolicy::Update(32868, in)->checked);
  in.monitoring = true;
  in.allPalettes = true;
  // Enabled and checked are independent: a palette switch that cannot be used while monitoring
  // still shows its state.
  EXPECT_FALSE(Enabled(32870, in));
  EXPECT_TRUE(FbdCommandPolicy::Update(32870, in)->checked);
  EXPECT_EQ(FbdCommandPolicy::Update(12345, in), std::nullopt);
}

TEST(FbdCommandPolicyTest, testToolBarsHoldTheirButtonsInOrder) {
  EXPECT_EQ(FbdCommandPolicy::ToolBarButtons(0).size(), 13u);
  EXPECT_EQ(FbdCommandPolicy::ToolBarButtons(1).size(), 25u);
  EXPECT_EQ(FbdCommandPolicy::ToolBarButtons(2).front(), 32888);
  EXPECT_EQ(FbdCommandPolicy::ToolBarButtons(3).back(), 32815);  // CV ends the function palette
  for (int bar = 1; bar <= 3; ++bar) {
    for (const int command : FbdCommandPolicy::ToolBarButtons(bar)) {
      // A 0 in the list is no command and has no rule, so it is skipped, though it counts in the
      // sizes above. Bar 0 is left out of the loop.
      if (command != 0) {
        EXPECT_NE(FbdCommandPolicy::ToolRule(command), nullptr) << command;
      }
    }
  }
}

}  // namespace
}  // namespace qm::tests
