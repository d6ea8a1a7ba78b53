#include <core/app/ProgramTransitions.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

using Hooks = ProgramTransitions::Hooks;

Hooks OnLeave(std::function<void(ProgramLeaveReason)> leave) {
  Hooks hooks;
  hooks.leave = std::move(leave);
  return hooks;
}

}  // namespace

TEST(ProgramTransitionsTest, TableListsEveryRoleOnceInItsOwnPlace) {
  for (std::size_t i = 0; i < kTransitionTable.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(kTransitionTable[i].role), i);
    EXPECT_FALSE(kTransitionTable[i].name.empty());
  }
  // The windows that ask to apply are walked while the program is still whole.
  EXPECT_EQ(TransitionRowOf(TransitionRole::kLadderSymbolTable).leave, LeaveAction::kAskThenClose);
  EXPECT_EQ(TransitionRowOf(TransitionRole::kViewState).role, kTransitionTable.back().role);
}

TEST(ProgramTransitionsTest, LeaveWalksInTableOrderAndSkipsWhatAHookClosed) {
  ProgramTransitions table;
  std::vector<std::string> calls;
  ProgramTransitions::Registration view = table.Add(TransitionRole::kViewState, OnLeave([&](ProgramLeaveReason) {
                                                      calls.push_back("view");
                                                    }));
  ProgramTransitions::Registration clock;
  // The symbol table's hook closes the clock window on its way, as a dialog may.
  ProgramTransitions::Registration symbols =
      table.Add(TransitionRole::kLadderSymbolTable, OnLeave([&](ProgramLeaveReason why) {
                  calls.push_back(why == ProgramLeaveReason::kImport ? "symbols import" : "symbols");
                  clock.Reset();
                }));
  clock = table.Add(TransitionRole::kClockSet, OnLeave([&](ProgramLeaveReason) { calls.push_back("clock"); }));
  EXPECT_EQ(table.Roles(), (std::vector{TransitionRole::kLadderSymbolTable, TransitionRole::kClockSet,
                                        TransitionRole::kViewState}));
  table.ProgramLeaving(ProgramLeaveReason::kImport);
  EXPECT_EQ(calls, (std::vector<std::string>{"symbols import", "view"}));
  EXPECT_FALSE(table.Has(TransitionRole::kClockSet));
}

TEST(ProgramTransitionsTest, AHookMayEndItsOwnRegistrationAndRegistrationsMayOutliveTheTable) {
  auto table = std::make_unique<ProgramTransitions>();
  int shown = 0;
  auto self = std::make_unique<ProgramTransitions::Registration>();
  Hooks grid;
  grid.shown = [&] {
    ++shown;
    self.reset();  // the window deletes itself
  };
  *self = table->Add(TransitionRole::kFbdSymbolGrid, std::move(grid));
  table->ProgramShown();
  table->ProgramShown();
  EXPECT_EQ(shown, 1);
  ProgramTransitions::Registration late = table->Add(TransitionRole::kToolWindows, {});
  table.reset();
  EXPECT_FALSE(late.IsActive());
  late.Reset();  // the table is gone: nothing to take out
}

TEST(ProgramTransitionsTest, RunModeStepCallsOnlyOnAChange) {
  ProgramTransitions table;
  std::vector<RunModeChange> seen;
  Hooks follower;
  follower.runMode = [&](const RunModeChange& change) { seen.push_back(change); };
  auto panel = table.Add(TransitionRole::kDevicePanel, std::move(follower));
  RunModeState idle;
  RunModeState simulating;
  simulating.simulating = true;
  table.RunModeChanged({idle, idle});
  table.RunModeChanged({idle, simulating});
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_TRUE(seen[0].after.simulating);
  EXPECT_FALSE(seen[0].before.simulating);
}

}  // namespace qm::tests
