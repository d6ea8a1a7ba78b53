/*
 * Checks how the participants of a program, such as its windows, are told that the program is
 * leaving, has been shown or has changed its run mode. Each registers hooks under a role, and the
 * role's row in the table decides which of them a walk calls. Walks follow the order of the table,
 * not that of registration. A Registration is the handle that keeps a participant in the table; it
 * can end inside a hook, or after the table is gone.
 */
#include <core/app/ProgramTransitions.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

using Hooks = ProgramTransitions::Hooks;

/// A participant whose one leave hook, the one its row calls, runs `leave`.
Hooks OnLeave(TransitionRole role, std::function<void(ProgramLeaveReason)> leave) {
  // Sets just the hook that the role's row calls, so a test can use a role without knowing its
  // leave action.
  Hooks hooks;
  switch (TransitionRowOf(role).leave) {
    case LeaveAction::kAskThenClose: hooks.apply = std::move(leave); break;
    // The close hook is given no reason, so `leave` gets kCloseProject here whatever reason the
    // walk was started with.
    case LeaveAction::kClose: hooks.close = [leave] { leave(ProgramLeaveReason::kCloseProject); }; break;
    case LeaveAction::kRebind: hooks.release = std::move(leave); break;
  }
  return hooks;
}

/// A participant that offers every hook and writes down which ones ran.
Hooks Recording(std::vector<std::string>& calls) {
  // The hooks keep a reference to `calls`, so the vector has to outlive the registration they are
  // given to.
  Hooks hooks;
  hooks.apply = [&calls](ProgramLeaveReason) { calls.push_back("apply"); };
  hooks.close = [&calls] { calls.push_back("close"); };
  hooks.release = [&calls](ProgramLeaveReason) { calls.push_back("release"); };
  hooks.shown = [&calls] { calls.push_back("shown"); };
  hooks.runMode = [&calls](const RunModeChange&) { calls.push_back("run mode"); };
  return hooks;
}

// One setting of a row and the hooks that must run under it, in order.
struct RowCase {
  LeaveAction leave;
  bool followsRunMode;
  std::vector<std::string> calls;  ///< apply step, leave step, shown, run-mode step
};

}  // namespace

TEST(ProgramTransitionsTest, TableListsEveryRoleOnceInItsOwnPlace) {
  for (std::size_t i = 0; i < kTransitionTable.size(); ++i) {
    // Code that uses the role as an index into the table, as the next test does, depends on this.
    EXPECT_EQ(static_cast<std::size_t>(kTransitionTable[i].role), i);
    EXPECT_FALSE(kTransitionTable[i].name.empty());
  }
}

// The same participant under the same role does what its row says, and only
// that: a row changed changes the walk.
TEST(ProgramTransitionsTest, TheRowsActionIsWhatTheWalkDoes) {
  // clang-format off
  const RowCase cases[] = {
      {LeaveAction::kAskThenClose, true,  {"apply", "apply", "close", "run mode"}},
      {LeaveAction::kClose,        true,  {"close", "run mode"}},
      {LeaveAction::kRebind,       true,  {"release", "shown", "run mode"}},
      {LeaveAction::kRebind,       false, {"release", "shown"}},
  };
  // clang-format on
  for (const RowCase& c : cases) {
    // Works on a copy of the table and changes one row. The participant offers all hooks, so one
    // that should not run would show up in the record.
    auto rows = kTransitionTable;
    rows[static_cast<std::size_t>(TransitionRole::kClockSet)].leave = c.leave;
    rows[static_cast<std::size_t>(TransitionRole::kClockSet)].followsRunMode = c.followsRunMode;
    ProgramTransitions table(rows);
    std::vector<std::string> calls;
    ProgramTransitions::Registration clock = table.Add(TransitionRole::kClockSet, Recording(calls));
    // For kAskThenClose this step gives the first "apply", and the leave step gives the second one
    // and "close". The other two actions have nothing to do here. Only kRebind reacts to
    // ProgramShown, as the others have closed by then.
    table.ApplyTypedEdits(ProgramLeaveReason::kCloseProject);
    table.ProgramLeaving(ProgramLeaveReason::kCloseProject);
    table.ProgramShown();
    RunModeState simulating;
    simulating.simulating = true;
    table.RunModeChanged({RunModeState{}, simulating});
    EXPECT_EQ(calls, c.calls) << static_cast<int>(c.leave);
  }
}

TEST(ProgramTransitionsTest, LeaveWalksInTableOrderAndSkipsWhatAHookClosed) {
  ProgramTransitions table;
  std::vector<std::string> calls;
  ProgramTransitions::Registration view = table.Add(TransitionRole::kViewState, OnLeave(TransitionRole::kViewState, [&](ProgramLeaveReason) {
                                                      calls.push_back("view");
                                                    }));
  // Declared ahead of the symbol table's hook, which captures it by reference, and filled after
  // it.
  ProgramTransitions::Registration clock;
  // The symbol table's hook closes the clock window on its way, as a dialog may.
  ProgramTransitions::Registration symbols =
      table.Add(TransitionRole::kLadderSymbolTable, OnLeave(TransitionRole::kLadderSymbolTable, [&](ProgramLeaveReason why) {
                  calls.push_back(why == ProgramLeaveReason::kImport ? "symbols import" : "symbols");
                  // Ends a registration whose turn in the running walk is still to come. The walk
                  // has to notice this: "clock" must not appear among the calls.
                  clock.Reset();
                }));
  clock = table.Add(TransitionRole::kClockSet, OnLeave(TransitionRole::kClockSet, [&](ProgramLeaveReason) { calls.push_back("clock"); }));
  // The participants were added as view, symbols, clock; the list comes back in table order.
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
  *self = table->Add(TransitionRole::kFindReplace, std::move(grid));
  // The first call ends the registration from inside its own hook. The second must find nothing
  // left to call, so the count stays at 1.
  table->ProgramShown();
  table->ProgramShown();
  EXPECT_EQ(shown, 1);
  ProgramTransitions::Registration late = table->Add(TransitionRole::kToolWindows, {});
  // The handle outlives the table here, so it has to learn that the table is gone; otherwise the
  // Reset below would reach into a destroyed object.
  table.reset();
  EXPECT_FALSE(late.IsActive());
  late.Reset();  // the table is gone: nothing to take out
}

TEST(ProgramTransitionsTest, RunModeStepCallsOnlyOnAChange) {
  ProgramTransitions table;
  std::vector<RunModeChange> seen;
  Hooks follower;
  follower.runMode = [&](const RunModeChange& change) { seen.push_back(change); };
  // The handle has to be kept in a variable: destroying it would take the participant out before
  // the first change.
  auto panel = table.Add(TransitionRole::kDevicePanel, std::move(follower));
  RunModeState idle;
  RunModeState simulating;
  simulating.simulating = true;
  // The state is the same before and after, so the hook must not run. Only the next call, from
  // idle to simulating, is recorded.
  table.RunModeChanged({idle, idle});
  table.RunModeChanged({idle, simulating});
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_TRUE(seen[0].after.simulating);
  EXPECT_FALSE(seen[0].before.simulating);
}

}  // namespace qm::tests
