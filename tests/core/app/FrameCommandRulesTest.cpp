/*
 * Checks which shell commands are enabled and marked for a given program state.
 * FrameCommandRules::Update takes a command id and a CommandState and returns an optional enabled
 * value and a mark; an empty enabled value means the rule leaves the command as it is. A table
 * covers the commands that depend on link, transfer, monitoring and simulation for ladder and FBD
 * programs, and separate tests cover a missing project, tool marks, undo, panel mode and the card
 * commands.
 */
#include <core/app/FrameCommandRules.h>
#include <core/app/ShellCommandIds.h>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace qm::tests {
namespace {

using namespace cmd;

/// One row: a program state and the enabled state of the commands that depend on it.
struct RuleRow {
  // The name also becomes the suffix of the generated test name, so it must be unique in the table
  // and hold only letters, digits and underscores.
  const char* name;
  int kind;  ///< 0 ladder, 1 FBD
  bool linked, transfer, monitoring, simulating;
  std::map<int, bool> enabled;
};

// GoogleTest finds this overload through the namespace of RuleRow and prints the row's name
// instead of its raw bytes.
void PrintTo(const RuleRow& row, std::ostream* os) { *os << row.name; }

// Fields not set here keep their defaults. A transfer in the table is a read; the write case is
// tested separately further down.
CommandState StateOf(const RuleRow& r) {
  CommandState s;
  s.bHasProject = s.bHasProgram = s.bHasActiveFrame = true;
  s.nKind = r.kind;
  s.bLinked = r.linked;
  s.bReadBusy = r.transfer;
  s.bMonitoring = r.monitoring;
  s.bSimulating = r.simulating;
  return s;
}

class FrameCommandRulesTest : public ::testing::TestWithParam<RuleRow> {};

// Each row runs as its own test over the 13 commands in its map. During a transfer all 13 are
// disabled, and while monitoring only Monitor, Password and Quit stay enabled. Linked ladder and
// FBD rows differ only in Compare, until simulation also takes Read and Write away from FBD.
TEST_P(FrameCommandRulesTest, testEnabledStates) {
  const RuleRow& row = GetParam();
  for (const auto& [id, enabled] : row.enabled) {
    const CommandUi ui = FrameCommandRules::Update(id, StateOf(row));
    // An empty value would be undefined to dereference on the next line, so the test stops here
    // and prints the command id.
    ASSERT_TRUE(ui.enabled.has_value()) << id;
    EXPECT_EQ(*ui.enabled, enabled) << "command " << id;
  }
}

// Columns: Link, Read, Write, Simulator, Monitor, Run, Password, Compare, Language,
// Network, Module system, Select Model, Quit.
std::map<int, bool> Expect(bool link, bool read, bool write, bool sim, bool mon, bool run, bool pass, bool compare,
                           bool language, bool network, bool system, bool model, bool quit) {
  // The 13 arguments are all of type bool, so the compiler cannot notice two that are swapped.
  // Their order must match the columns of the table.
  return {{kLink, link},         {kRead, read},         {kWrite, write},      {kSimulator, sim},
          {kMonitor, mon},       {kRun, run},           {kPasswordSet, pass}, {kCompare, compare},
          {kLanguageSet, language}, {kNetworkSet, network}, {kModuleSystemSet, system},
          {kSelectModel, model}, {kQuit, quit}};
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, FrameCommandRulesTest, ::testing::Values(
  //      name                  kind linked transfer monitor simulate   Link  Read  Write Sim   Mon   Run   Pass  Cmp   Lang  Net   Sys   Model Quit
  RuleRow{"LadderOffline",        0, false, false,  false,  false, Expect(true, false,false,true, false,true, false,false,true, true, true, true, false)},
  RuleRow{"LadderLinked",         0, true,  false,  false,  false, Expect(true, true, true, true, true, true, true, true, true, true, true, false,false)},
  RuleRow{"LadderLinkedReading",  0, true,  true,   false,  false, Expect(false,false,false,false,false,false,false,false,false,false,false,false,false)},
  RuleRow{"LadderMonitoring",     0, true,  false,  true,   false, Expect(false,false,false,false,true, false,true, false,false,false,false,false,true)},
  RuleRow{"LadderSimulating",     0, false, false,  false,  true,  Expect(true, false,false,true, false,true, false,false,true, false,true, true, true)},
  RuleRow{"LadderLinkedSimulating",0,true,  false,  false,  true,  Expect(true, true, true, true, true, true, true, true, true, false,true, false,true)},
  RuleRow{"FbdOffline",           1, false, false,  false,  false, Expect(true, false,false,true, false,true, false,false,true, true, true, true, false)},
  RuleRow{"FbdLinked",            1, true,  false,  false,  false, Expect(true, true, true, true, true, true, true, false,true, true, true, false,false)},
  RuleRow{"FbdLinkedSimulating",  1, true,  false,  false,  true,  Expect(true, false,false,true, true, true, true, false,true, false,true, false,true)},
  RuleRow{"FbdMonitoring",        1, true,  false,  true,   false, Expect(false,false,false,false,true, false,true, false,false,false,false,false,true)},
  RuleRow{"FbdLinkedReading",     1, true,  true,   false,  false, Expect(false,false,false,false,false,false,false,false,false,false,false,false,false)}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(FrameCommandRulesOtherTest, testWithoutAProjectEverythingIsDisabledButTheLadderToolBar) {
  // A default state has no project, no program and no active frame.
  const CommandState none;
  for (const int id : FrameCommandRules::Ids()) {
    const CommandUi ui = FrameCommandRules::Update(id, none);
    if (id == kLadderToolbar) {
      EXPECT_FALSE(ui.enabled.has_value());
    } else {
      ASSERT_TRUE(ui.enabled.has_value()) << id;
      EXPECT_FALSE(*ui.enabled) << id;
    }
  }
}

TEST(FrameCommandRulesOtherTest, testChecksUndoAndModelDependentTools) {
  // One state is changed step by step through the whole test, so a later check depends on the
  // assignments before it, and moving a block changes what it tests.
  CommandState s;
  s.bHasProject = s.bHasProgram = s.bHasActiveFrame = true;
  // Stop needs a relay, linked or simulated, and not one whose program travels;
  // its mark shows when neither runs.
  EXPECT_EQ(FrameCommandRules::Update(kStop, s), (CommandUi{false, true}));
  s.bLinked = s.bWriteBusy = true;
  EXPECT_EQ(FrameCommandRules::Update(kStop, s), (CommandUi{false, true}));
  // Nothing else talks to the relay then.
  for (const int id : {kModuleToSd, kSdToModule, kSdFormat, kModuleReadSd, kIapEnter, kIapCancel, kWebPassword,
                       kCheckError, kClockSet}) {
    EXPECT_FALSE(*FrameCommandRules::Update(id, s).enabled) << id;
  }
  s.bWriteBusy = false;
  // The generation is not set in this test, so these card commands also show that a default state
  // counts as the current generation.
  for (const int id : {kModuleToSd, kIapEnter, kWebPassword, kCheckError, kClockSet}) {
    EXPECT_TRUE(*FrameCommandRules::Update(id, s).enabled) << id;
  }
  s.bLinked = false;
  s.bSimulating = true;
  // The marks of Stop and Run are opposites: with the simulator running, Run carries the mark and
  // Stop does not.
  EXPECT_EQ(FrameCommandRules::Update(kStop, s), (CommandUi{true, false}));
  EXPECT_EQ(FrameCommandRules::Update(kRun, s), (CommandUi{true, true}));
  s.nModelCode = 8 | 128;
  EXPECT_FALSE(*FrameCommandRules::Update(kHsInputTool, s).enabled);
  EXPECT_FALSE(*FrameCommandRules::Update(kAnalogTool, s).enabled);
  // Both codes contain 128, so the lower part decides: 8 offers neither the high-speed nor the
  // analog tool, while 52 offers the high-speed and IO-Link tools. The mark comes from the set of
  // visible tools.
  s.nModelCode = 52 | 128;
  s.visibleTools = {kHsInputTool};
  EXPECT_EQ(FrameCommandRules::Update(kHsInputTool, s), (CommandUi{true, true}));
  EXPECT_TRUE(*FrameCommandRules::Update(kIoLinkTool, s).enabled);
  s.bSimulating = false;
  s.nUndoCount = 2;
  s.nUndoSlot = 1;
  s.nRedoCount = 0;
  EXPECT_TRUE(*FrameCommandRules::Update(kUndo, s).enabled);
  EXPECT_FALSE(*FrameCommandRules::Update(kRedo, s).enabled);
  // A Write sends the image it took at its start: no edit meanwhile.
  s.bWriteBusy = true;
  for (const int id : {kUndo, kReplace, kThreeContact, kFiveContact, kHmiText, kDataRegisterSet, kAnalogOutputSet,
                       kSymbol, kSimulator}) {
    // The link was switched off above, so the running write alone disables these commands.
    EXPECT_FALSE(*FrameCommandRules::Update(id, s).enabled) << id;
  }
  s.bWriteBusy = false;
  s.nPanelMode = 1;
  s.nPanelLevel = 2;
  // The undo count is still 2, so it is the panel state that blocks Undo. Select Model is blocked
  // at level 2 but available at level 1.
  EXPECT_FALSE(*FrameCommandRules::Update(kUndo, s).enabled);
  EXPECT_FALSE(*FrameCommandRules::Update(kSelectModel, s).enabled);
  s.nPanelLevel = 1;
  EXPECT_TRUE(*FrameCommandRules::Update(kSelectModel, s).enabled);
  s.bFiveContact = true;
  // The mark moves between the two contact commands, while both stay enabled.
  EXPECT_EQ(FrameCommandRules::Update(kFiveContact, s), (CommandUi{true, true}));
  EXPECT_EQ(FrameCommandRules::Update(kThreeContact, s), (CommandUi{true, false}));
  s.nRowsInUse = 402;
  s.nLineCount = 400;
  s.nPanelMode = 0;
  // The rows in use exceed the line count by 2 here, 402 against 400, and the command must still
  // be available.
  EXPECT_TRUE(*FrameCommandRules::Update(kClearComments, s).enabled);
  // FBD undo without its frame is left as it is.
  s.nKind = 1;
  s.bHasActiveFrame = false;
  EXPECT_FALSE(FrameCommandRules::Update(kUndo, s).enabled.has_value());
  EXPECT_FALSE(FrameCommandRules::Update(kLink, s).enabled.has_value());
}

TEST(FrameCommandRulesOtherTest, testCardAndUpdateModeNeedALinkedRelayOfTheCurrentGeneration) {
  CommandState s;
  s.bHasProject = s.bHasProgram = s.bHasActiveFrame = true;
  for (const int id : {kModuleToSd, kSdToModule, kSdFormat, kModuleReadSd, kIapEnter, kIapCancel}) {
    EXPECT_TRUE(FrameCommandRules::IsForwarded(id)) << id;
    for (const bool linked : {false, true}) {
      for (const bool current : {false, true}) {
        s.bLinked = linked;
        s.bCurrentGeneration = current;
        // Comparing the optional with a plain bool also rejects an empty value, which is not equal
        // to false. Of the four combinations only linked and current together enable a command.
        EXPECT_EQ(FrameCommandRules::Update(id, s).enabled, linked && current) << id << linked << current;
      }
    }
  }
}

}  // namespace
}  // namespace qm::tests
