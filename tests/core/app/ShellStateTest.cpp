#include <core/app/ShellCommandIds.h>
#include <core/app/ShellState.h>

#include <gtest/gtest.h>

namespace qm::tests {

TEST(ShellStateTest, StationCommandsRefuseWithoutACurrentStation) {
  ShellState failedOpen;  // a document that failed to load: no station
  failedOpen.bHasDocument = true;
  for (int id : {cmd::kSave, cmd::kSaveAs, cmd::kNewStation, cmd::kDeleteStation, cmd::kImportProgram,
                 cmd::kExportProgram, cmd::kPrintAll, cmd::kSelectModel})
    EXPECT_FALSE(ShellRules::IsEnabled(id, failedOpen)) << id;
  for (int id : {cmd::kNewProject, cmd::kOpenProject, cmd::kHelp, cmd::kCloseProject})
    EXPECT_TRUE(ShellRules::IsEnabled(id, failedOpen)) << id;
}

TEST(ShellStateTest, DeleteNeedsASecondStationAndPrintAnIdleFrame) {
  ShellState state{true, 0, 1, true, false};
  EXPECT_TRUE(ShellRules::IsEnabled(cmd::kSave, state));
  EXPECT_FALSE(ShellRules::IsEnabled(cmd::kDeleteStation, state));
  state.nStationCount = 2;
  // Delete Station removes the station the tree highlights: never the root
  // or the first station, nor one the project does not hold.
  for (const int tree : {-1, 0, 2}) {
    state.nTreeStation = tree;
    EXPECT_FALSE(ShellRules::IsEnabled(cmd::kDeleteStation, state)) << tree;
  }
  state.nTreeStation = 1;
  EXPECT_TRUE(ShellRules::IsEnabled(cmd::kDeleteStation, state));
  EXPECT_TRUE(ShellRules::IsEnabled(cmd::kPrintAll, state));
  state.bBusy = true;
  EXPECT_FALSE(ShellRules::IsEnabled(cmd::kPrintAll, state));
  state.bBusy = false;
  state.bTransferring = true;  // a Read, Write or Compare
  EXPECT_FALSE(ShellRules::IsEnabled(cmd::kPrintAll, state));
  state.nCurStation = 2;  // out of range: not a current station
  EXPECT_FALSE(ShellRules::IsEnabled(cmd::kSave, state));
}

TEST(ShellStateTest, AMonitoredFbdStationHoldsTheFileAndStationMenusButLetsTheProjectGo) {
  ShellState state{true, 0, 2, true, false};
  state.nTreeStation = 1;  // the second station highlighted
  state.bMonitoring = true;
  state.bFbdProgram = true;
  const int held[] = {cmd::kSave,          cmd::kSaveKeepModified, cmd::kSaveAs,        cmd::kPrintSetup,
                      cmd::kNewStation,    cmd::kDeleteStation,    cmd::kExportProgram, cmd::kSelectModel};
  for (int id : held) EXPECT_FALSE(ShellRules::IsEnabled(id, state)) << id;
  // New, Open and Close end the monitor as the project goes, as for a ladder station.
  for (int id : {cmd::kHelp, cmd::kNewProject, cmd::kOpenProject, cmd::kCloseProject})
    EXPECT_TRUE(ShellRules::IsEnabled(id, state)) << id;
  // A monitored ladder station and an FBD station at rest leave them open.
  for (const bool fbd : {false, true}) {
    state.bFbdProgram = fbd;
    state.bMonitoring = !fbd;
    for (int id : held) EXPECT_TRUE(ShellRules::IsEnabled(id, state)) << id << ' ' << fbd;
  }
}

TEST(ShellStateTest, TreeItemsAndStationNumbering) {
  const auto items = ShellRules::TreeItems({"pump", "fan"});
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].strText, "New Project");
  EXPECT_EQ(items[0].nData, 0);
  EXPECT_EQ(items[2].strText, "fan");
  EXPECT_EQ(items[2].nData, 2);
  EXPECT_EQ(ShellRules::NextStationIndex({0, 1, 2}), 3);
  EXPECT_EQ(ShellRules::NextStationIndex({}), 0);
  EXPECT_EQ(ShellRules::NewStationName(3), "station3");
  EXPECT_EQ(ShellRules::StationBeforeDelete(2, 3), 1);  // current after the deleted one
  EXPECT_EQ(ShellRules::StationBeforeDelete(2, 0), 0);
  EXPECT_EQ(ShellRules::StationBeforeDelete(0, 0), -1);  // the first station stays
}

}  // namespace qm::tests
