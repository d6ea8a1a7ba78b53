/*
 * Checks how command ids map to ladder tools and when those commands are enabled. The lookups take
 * an id and, for the enabled state, a program pointer that may be null. Availability depends on
 * the program's generation, model code and run mode, so one test varies these fields on a single
 * program, while another walks the tool bars to compare their buttons with the known commands.
 */
#include <core/ladder/LadderCommands.h>
#include <support/TestPaths.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/platform/AppGlobals.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace qm::tests {
namespace {

constexpr int kJ = 32859, kK = 32860, kF = 32783, kP = 32794, kL = 32795, kMU = 32882, kLG = 32801, kMV = 32832;
constexpr int kI = 32789, kD = 32790, kInsert = 32799, kComment = 32800;

TEST(LadderCommandsTest, CommandsArmTheirTools) {
  EXPECT_EQ(ToolOfCommand(kI), ElemType::I);
  EXPECT_EQ(ToolOfCommand(kLG), ElemType::LG);
  EXPECT_EQ(ToolOfCommand(32814), ElemType::CV);
  EXPECT_EQ(ToolOfCommand(kInsert), LadderTool::Insert);
  EXPECT_EQ(ToolOfCommand(LadderCmd::DeleteRows), std::nullopt) << "deletes or arms the tool itself";
  EXPECT_EQ(ToolOfCommand(LadderCmd::Cut), std::nullopt);
}

TEST(LadderCommandsTest, ModelGenerationAndRunningTakeToolsAway) {
  g_pFontFile = nullptr;
  auto p = std::make_unique<CLADProgram>(::qm::tests::ShippedCatalogueDir());
  // Dereferences the optional unchecked, so pass only ids that ToolCommandState knows. The
  // program's fields are read afresh on each call.
  const auto enabled = [&](int id) { return ToolCommandState(id, p.get())->enabled; };
  const struct {
    const char* what;
    int generation;
    int modelCode;
    bool simulating;
    std::vector<int> on;
    std::vector<int> off;
  } cases[] = {
      {"current, all features", 0, 0x24, false, {kJ, kK, kF, kP, kL, kMU, kLG, kMV, kI, kD}, {}},
      {"previous generation", 1, 0x24, false, {kP, kL, kMU, kI}, {kJ, kK, kF, kLG, kMV}},
      {"previous, no link function", 1, 0x04, false, {kP}, {kL, kMU, kLG}},
      {"no PWM outputs", 0, 0x20, false, {kL, kMU}, {kP}},
      {"simulating", 0, 0x24, true, {}, {kI, kD, kP, kInsert, kComment, LadderCmd::DeleteRows}},
  };
  for (const auto& c : cases) {
    // Each round rewrites all three fields, so no case inherits a setting from the one before.
    p->m_nGeneration = c.generation;
    p->m_nModelCode = c.modelCode;
    p->m_bSimulating = c.simulating ? 1 : 0;
    for (int id : c.on) EXPECT_TRUE(enabled(id)) << c.what << " " << id;
    for (int id : c.off) EXPECT_FALSE(enabled(id)) << c.what << " " << id;
  }
  // Simulation is cleared first so that monitoring alone can explain the disabled tool.
  p->m_bSimulating = 0;
  p->m_bMonitoring = 1;
  EXPECT_FALSE(enabled(kI)) << "monitoring";
  EXPECT_FALSE(ToolCommandState(kD, nullptr)->enabled) << "D needs a program";
  EXPECT_TRUE(ToolCommandState(kI, nullptr)->enabled);
}

TEST(LadderCommandsTest, TheToolBarsHoldEveryToolCommandOnce) {
  std::set<int> seen;
  for (int bar = 0; bar < 3; ++bar) {
    for (const ToolBarButton& button : ToolBarButtons(bar)) {
      // Entries with command 0 run nothing and would collide with each other in the set.
      if (button.command == 0) continue;
      EXPECT_TRUE(ToolCommandState(button.command, nullptr).has_value()) << button.command;
      // The insert reports false for a repeated id, whether in the same bar or another.
      EXPECT_TRUE(seen.insert(button.command).second) << button.command;
    }
  }
  EXPECT_EQ(seen.size(), 34u);
  EXPECT_TRUE(ToolBarButtons(3).empty());
}

}  // namespace
}  // namespace qm::tests
