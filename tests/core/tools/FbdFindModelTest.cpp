/*
 * Checks the search for FBD blocks by name or by symbol, and the helpers that select the block
 * found and work out the scroll position that centres it. The model goes through the blocks from
 * top to bottom and keeps its place between FindNext() calls, so repeated calls move from match to
 * match. OnDirectionDown() and OnDirectionUp() start over from the top or the bottom, which the
 * tests use to begin a new walk on the same model.
 */
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/model/CFBDProgram.h>
#include <core/tools/FbdFindModel.h>

#include <support/FbdTestDiagram.h>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {
namespace {

class FbdFindModelTest : public ::testing::Test {
protected:
  // I01 and B001 share a height, so the order of equals is tested too. Three blocks carry the
  // symbol "level", which gives a symbol search several matches to visit.
  FbdFindModelTest() {
    // Index order differs from the top-to-bottom order on purpose.
    Add(3, "Ai01", 400, "level");   // 0
    Add(2, "I01", 100, "");         // 1
    Add(14, "High001", 300, "");    // 2
    Add(4, "HS-I01", 200, "level"); // 3
    Add(24, "B001", 100, "pump");   // 4
    Add(15, "Low002", 500, "level");// 5
  }
  void Add(int type, const std::string& name, int y, const std::string& symbol) {
    AddFbdBlock(program, type, name, {100, y}).m_strLabel2 = symbol;
  }
  /// The block names that Next finds in turn until it finds nothing.
  std::vector<std::string> Walk(FbdFindModel& model, const std::string& mark, const std::string& symbol) {
    std::vector<std::string> found;
    // Ten rounds are more than the six blocks, so a search that wrapped round would end with
    // repeated names instead of looping forever.
    for (int i = 0; i < 10; ++i) {
      const std::optional<int> index = model.FindNext(mark, symbol);
      if (!index) break;
      found.push_back(program.m_Blocks.At(*index)->m_strName);
    }
    return found;
  }

  CFBDProgram program;
};

TEST_F(FbdFindModelTest, testTheSearchOrderFollowsTheExchangeOrderByHeight) {
  const FbdFindModel model(&program);
  // y: 100 (1 and 4, in the order the exchanges leave them), 200, 300, 400, 500.
  EXPECT_EQ(model.SearchOrder(), (std::deque<int>{1, 4, 3, 2, 0, 5}));
  EXPECT_TRUE(FbdFindModel(nullptr).SearchOrder().empty());
}

TEST_F(FbdFindModelTest, testTypedMarksAreNormalisedToBlockNames) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"ai01", "Ai01"}, {"high001", "High001"}, {"hs-i01", "HS-I01"}, {"low002", "Low002"},
      {"b001", "B001"}, {"a", "A"}, {"aiai", "AiAi"}, {"i01ai", "I01AI"}, {"", ""}};
  // clang-format on
  for (const auto& [typed, name] : cases) EXPECT_EQ(FbdFindModel::NormaliseMark(typed), name) << typed;
  FbdFindModel model(&program);
  for (const char* typed : {"ai01", "high001", "hs-i01"}) {
    // Without the restart the second search would miss its block: Ai01 stands at place 4 of the
    // search order and High001 before it at place 3.
    model.OnDirectionDown();
    const std::optional<int> found = model.FindNext(typed, "");
    ASSERT_TRUE(found) << typed;
    EXPECT_EQ(program.m_Blocks.At(*found)->m_strName, FbdFindModel::NormaliseMark(typed));
  }
}

TEST_F(FbdFindModelTest, testDownVisitsEachMatchOnceWithoutWrapAndUpRestartsAtTheBottom) {
  FbdFindModel model(&program);
  model.m_nSearchKind = FbdFindModel::kSymbol;
  // The matches come by height, 200, 400 and 500, and not by block index, which would put Ai01
  // first.
  EXPECT_EQ(Walk(model, "", "level"), (std::vector<std::string>{"HS-I01", "Ai01", "Low002"}));
  EXPECT_FALSE(model.FindNext("", "level"));  // and again: no wrap
  // A search that finds nothing leaves the position on the last match, here Low002 at place 5.
  EXPECT_EQ(model.Position(), 5);
  model.OnDirectionUp();
  EXPECT_EQ(Walk(model, "", "level"), (std::vector<std::string>{"Low002", "Ai01", "HS-I01"}));
  // A changed kind goes on from the last match.
  model.OnDirectionDown();
  EXPECT_EQ(Walk(model, "", "pump"), (std::vector<std::string>{"B001"}));
  model.m_nSearchKind = FbdFindModel::kMark;
  EXPECT_EQ(Walk(model, "i01", ""), (std::vector<std::string>{}));  // I01 lies before B001
}

TEST_F(FbdFindModelTest, testEmptyTextsAndAProgramWithoutBlocks) {
  FbdFindModel model(&program);
  // A new model searches by mark, as no kind has been set yet.
  EXPECT_FALSE(model.FindNext("", ""));  // an empty mark names no block
  model.m_nSearchKind = FbdFindModel::kSymbol;
  // An empty symbol is compared like any other text, so it matches blocks that have none.
  const std::optional<int> first = model.FindNext("", "");
  ASSERT_TRUE(first);
  EXPECT_EQ(program.m_Blocks.At(*first)->m_strName, "I01");  // the first without a symbol
  CFBDProgram empty;
  FbdFindModel none(&empty);
  EXPECT_FALSE(none.FindNext("I01", ""));
  none.OnDirectionUp();
  EXPECT_FALSE(none.FindNext("I01", ""));
}

TEST_F(FbdFindModelTest, testTheFoundBlockIsSelectedAloneAndCentred) {
  FbdEditHost host;
  FbdEditController view([this] { return &program; }, host);
  // Two blocks and a note are selected beforehand, so that selecting block 4 alone has something
  // to clear.
  view.SelectBlock(0);
  view.SelectBlock(2);
  program.m_Notes.m_aNotes.emplace_back().m_bSelected = 1;
  FbdFindModel::SelectAlone(view, 4);
  EXPECT_EQ(view.m_dqSelBlocks, std::deque<int>{4});
  EXPECT_EQ(view.m_nSelBlocks, 1);
  EXPECT_EQ(view.m_bHasSelection, 1);
  int selected = 0;
  // The selection is kept both in the view's list and count and as a flag on each block. The flags
  // are added up because a stale one would not show in the view.
  for (const auto& block : program.m_Blocks.m_aItems) selected += block->m_bSelected;
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(program.m_Notes.m_aNotes.back().m_bSelected, 0);
  // trunc(x * zoom - floor(width / 2)), per axis.
  EXPECT_EQ(FbdFindModel::CentredScroll({1000, 700}, 1.5f, {801, 600}), (Point{1100, 750}));
  // 101 * 1.5 - 200 is -48.5, which truncates towards zero to -48 where rounding down would give
  // -49. Negative positions are returned as they are, not raised to 0.
  EXPECT_EQ(FbdFindModel::CentredScroll({101, 10}, 1.5f, {400, 300}), (Point{-48, -135}));
}

}  // namespace
}  // namespace qm::tests
