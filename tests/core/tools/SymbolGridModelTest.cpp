#include <core/model/CFBDProgram.h>
#include <core/tools/SymbolGridModel.h>

#include <support/FbdTestDiagram.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class SymbolGridModelTest : public ::testing::Test {
protected:
  SymbolGridModelTest() {
    AddFbdBlock(program, 2, "I01", {100, 100}).m_strLabel2 = "start";
    AddFbdBlock(program, SymbolGridModel::kSplitPoint, "I01", {200, 100}).m_strLabel2 = "I01/B001";
    AddFbdBlock(program, 24, "B001", {300, 100});
    model.Load(&program);
  }
  void Edit(int row, const std::string& text) {
    ASSERT_TRUE(model.BeginEdit(row));
    model.OnEditChanged(text);
    ASSERT_TRUE(model.CommitEdit(text));
  }

  CFBDProgram program;
  SymbolGridModel model;
};

TEST_F(SymbolGridModelTest, testSplitPointsAreNeitherListedNorChanged) {
  ASSERT_EQ(model.Rows().size(), 2u);
  EXPECT_EQ(model.Rows()[0].name, "I01");
  EXPECT_EQ(model.Rows()[0].symbol, "start");
  EXPECT_EQ(model.Rows()[1].name, "B001");
  Edit(0, "go");
  EXPECT_TRUE(model.Apply(program));
  EXPECT_EQ(program.m_Blocks.At(0)->m_strLabel2, "go");
  EXPECT_EQ(program.m_Blocks.At(1)->m_strLabel2, "I01/B001");
}

TEST_F(SymbolGridModelTest, testTheModifiedMarkFollowsTypingAndOkReportsOnlyRealChanges) {
  ASSERT_TRUE(model.BeginEdit(1));
  model.OnEditChanged("");  // the starting text: nothing typed yet
  EXPECT_FALSE(model.IsModified());
  model.OnEditChanged("p");
  model.OnEditChanged("");  // typed back: the mark stays
  EXPECT_TRUE(model.IsModified());
  ASSERT_TRUE(model.CommitEdit(""));
  EXPECT_FALSE(model.CommitEdit("x"));  // no edit open any more
  EXPECT_FALSE(model.Apply(program));   // no symbol differs
  EXPECT_FALSE(model.IsModified());
  EXPECT_FALSE(model.BeginEdit(2));
  EXPECT_FALSE(model.BeginEdit(-1));
}

TEST_F(SymbolGridModelTest, testAnEmptiedSymbolClearsTheLabelAndTheLastRowOfANameWins) {
  AddFbdBlock(program, 24, "B001", {400, 100}).m_strLabel2 = "old";
  model.Load(&program);
  ASSERT_EQ(model.Rows().size(), 3u);
  Edit(0, "");
  Edit(1, "first");
  Edit(2, "second");
  EXPECT_TRUE(model.Apply(program));
  EXPECT_EQ(program.m_Blocks.At(0)->m_strLabel2, "");
  EXPECT_EQ(program.m_Blocks.At(2)->m_strLabel2, "second");
  EXPECT_EQ(program.m_Blocks.At(3)->m_strLabel2, "second");
  model.Load(nullptr);
  EXPECT_TRUE(model.Rows().empty());
}

TEST_F(SymbolGridModelTest, testOnlyTheRowsTypedIntoAreWritten) {
  // The diagram changes I01's symbol while the table still lists "start".
  program.m_Blocks.At(0)->m_strLabel2 = "run";
  Edit(1, "timer");
  EXPECT_TRUE(model.Apply(program));
  EXPECT_EQ(program.m_Blocks.At(0)->m_strLabel2, "run");
  EXPECT_EQ(program.m_Blocks.At(2)->m_strLabel2, "timer");
  // Written once: a later OK leaves what the diagram did since.
  program.m_Blocks.At(2)->m_strLabel2 = "delay";
  EXPECT_FALSE(model.Apply(program));
  EXPECT_EQ(program.m_Blocks.At(2)->m_strLabel2, "delay");
  // A row typed back to its starting text is no edit.
  Edit(0, "start");
  EXPECT_FALSE(model.Apply(program));
  EXPECT_EQ(program.m_Blocks.At(0)->m_strLabel2, "run");
}

}  // namespace
}  // namespace qm::tests
