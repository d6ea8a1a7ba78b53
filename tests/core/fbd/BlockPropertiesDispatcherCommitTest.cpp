/*
 * Checks how the dispatcher finds a name in the symbol table, judges a whole block change and
 * commits it. The proposed blocks are clones, so the diagram keeps its state until Commit is
 * called. After a commit the tests read the used flags and free counts of the table, the owner of
 * a pin, the repairs reported through the callback and the undo history. The steps of the commit
 * test build on each other, so their order matters.
 */
#include <core/fbd/BlockPropertiesDispatcher.h>
#include <core/fbd/FbdEditHost.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CSymbolTable.h>
#include <core/platform/AppGlobals.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using D = BlockPropertiesDispatcher;

/// The dispatcher's whole-change checks and its commit with the numbers of the
/// pools, on a diagram of inputs I01 and I02 and a timer numbered 1.
class BlockPropertiesDispatcherCommitTest : public ::testing::Test {
protected:
  BlockPropertiesDispatcherCommitTest() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    prog->LoadModelCatalogue();
    prog->RebuildNumberPools();
    // The names come from the table once the catalogue is loaded, so the tests follow the model's
    // own spelling of its inputs.
    inputs = Table().Names(CSymbolTable::kInputs);
    AddFbdBlock(*prog, 2, Input(1), {100, 100});
    AddFbdBlock(*prog, 2, Input(2), {100, 200});
    AddFbdBlock(*prog, 20, "B001", {300, 100});
    // The timer gets its number before the pools are rebuilt, so that the rebuild counts timer 1
    // as used along with the two inputs.
    CFBDProgram::SetPoolNumber(*prog->m_Blocks.At(2), 1);
    prog->RebuildNumberPools();
    // Building the diagram must leave no undo step behind, otherwise CanUndo would prove nothing
    // about a commit.
    prog->ResetUndoHistory();
  }
  const CSymbolTable& Table() const { return *prog->m_pSymbolTable; }
  // Counts from 1, so Input(1) is the first name. A number beyond the list throws from at() and
  // does not read past the end.
  std::string Input(int n) const { return inputs.at(static_cast<std::size_t>(n - 1)); }
  /// Block `index` renamed and renumbered as a dialog would leave it.
  BlockChange Changed(int index, const std::string& name, int number = -1) const {
    // The clone takes the new name and number while the block in the diagram keeps its own, which
    // the dispatcher needs for comparing old with new. A number of -1 leaves the cloned number as
    // it is.
    BlockChange change{prog->m_Blocks.At(index)->Clone(), true, {}};
    change.block->m_strName = name;
    if (number >= 0) CFBDProgram::SetPoolNumber(*change.block, number);
    return change;
  }
  FbdEditHost host;
  std::unique_ptr<CFBDProgram> prog;
  std::vector<std::string> inputs;  ///< the model's input names
};

TEST_F(BlockPropertiesDispatcherCommitTest, testFindNameIndexAnswersNotFoundForAnAbsentName) {
  EXPECT_EQ(D::FindNameIndex(Table(), CSymbolTable::kInputs, Input(1)), 0);
  // The index counts from 0, so the third input is found at 2, while IsUsed below is asked with
  // the number 3.
  EXPECT_EQ(D::FindNameIndex(Table(), CSymbolTable::kInputs, Input(3)), 2);
  EXPECT_EQ(D::FindNameIndex(Table(), CSymbolTable::kInputs, "Q01"), -1);
  EXPECT_EQ(D::FindNameIndex(Table(), CSymbolTable::kInputs, ""), -1);
}

TEST_F(BlockPropertiesDispatcherCommitTest, testAWholeChangeIsRefusedWhenItsNumberIsAbsentOrTaken) {
  const D::Policy byName{D::Editable::UnlessSimulating, D::Renumber::ByName, true};
  const D::Policy byWord{D::Editable::UnlessSimulating, D::Renumber::ByNumberWord, false};
  // The upper limit is read from the table, so the case beyond the last timer holds for whatever
  // model is loaded.
  const int timers = Table().Count(CSymbolTable::kTimers);
  struct Case {
    const char* what;
    int index;
    std::string name;
    int number;
    // A reference, so both policies must outlive the table of cases.
    const D::Policy& policy;
    bool refused;
  };
  // A block's own name or number is accepted although the table marks it as used; the same entry
  // held by another block is refused. Number 0 is refused because timers count from 1.
  const Case cases[] = {
      {"a free input name", 0, Input(3), -1, byName, false},
      {"the name it has", 0, Input(1), -1, byName, false},
      {"a name in use", 0, Input(2), -1, byName, true},
      {"a name outside the list", 0, "I99", -1, byName, true},
      {"a free timer number", 2, "B001", 2, byWord, false},
      {"the timer's own number", 2, "B001", 1, byWord, false},
      {"number 0", 2, "B001", 0, byWord, true},
      {"beyond the model's timers", 2, "B001", timers + 1, byWord, true},
  };
  for (const Case& c : cases) {
    const BlockChange change = Changed(c.index, c.name, c.number);
    EXPECT_EQ(D::CheckChange(*prog, *prog->m_Blocks.At(c.index), *change.block, c.policy).has_value(), c.refused)
        << c.what;
  }
  // Another kind in place of the block is never a change a dialog makes.
  auto other = CFBDProgram::CreateBlock(5);
  EXPECT_TRUE(D::CheckChange(*prog, *prog->m_Blocks.At(0), *other, byName).has_value());
}

TEST_F(BlockPropertiesDispatcherCommitTest, testACommitMovesOnlyTheNumbersTheBlockHeld) {
  std::vector<std::pair<std::string, std::string>> repairs;
  // The callback collects each repair, so the test can check their number as well as their names.
  D dispatcher(host, [&repairs](const std::string& from, const std::string& to) { repairs.emplace_back(from, to); });
  const int freeInputs = Table().FreeCount(CSymbolTable::kInputs);
  // The pin is found by its owner before the commit, because afterwards it belongs to the new name
  // and a search for the old one would miss it.
  const int firstPin = prog->m_Pins.IndexesOfOwner(Input(1)).front();
  dispatcher.Commit(*prog, 0, Changed(0, Input(3)), {D::Editable::UnlessSimulating, D::Renumber::ByName, true});
  EXPECT_FALSE(Table().IsUsed(CSymbolTable::kInputs, 1));
  EXPECT_TRUE(Table().IsUsed(CSymbolTable::kInputs, 3));
  // One input was released and one taken, so the free count is unchanged.
  EXPECT_EQ(Table().FreeCount(CSymbolTable::kInputs), freeInputs);
  EXPECT_EQ(prog->m_Pins.m_aPins[static_cast<std::size_t>(firstPin)].m_strOwner, Input(3));
  // The HMI pages are repaired once, from the old name to the new.
  EXPECT_EQ(repairs, (std::vector<std::pair<std::string, std::string>>{{Input(1), Input(3)}}));
  EXPECT_TRUE(prog->CanUndo());

  // A block whose name is in no list held nothing: nothing is freed for it.
  prog->m_Blocks.At(1)->m_strName = "odd";
  dispatcher.Commit(*prog, 1, Changed(1, Input(4)), {D::Editable::UnlessSimulating, D::Renumber::ByName, false});
  // Input 4 was taken and nothing released, so one input fewer is free than at the start.
  EXPECT_EQ(Table().FreeCount(CSymbolTable::kInputs), freeInputs - 1);
  EXPECT_TRUE(Table().IsUsed(CSymbolTable::kInputs, 2));  // I02's flag stays as it was

  // A new baseline for the timers. The next commit keeps the name B001 and moves just the number
  // from 1 to 4.
  const int freeTimers = Table().FreeCount(CSymbolTable::kTimers);
  dispatcher.Commit(*prog, 2, Changed(2, "B001", 4), {D::Editable::UnlessSimulating, D::Renumber::ByNumberWord, false});
  EXPECT_FALSE(Table().IsUsed(CSymbolTable::kTimers, 1));
  EXPECT_TRUE(Table().IsUsed(CSymbolTable::kTimers, 4));
  EXPECT_EQ(Table().FreeCount(CSymbolTable::kTimers), freeTimers);
}

}  // namespace
}  // namespace qm::tests
