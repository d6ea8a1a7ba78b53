#include "LadderSearchFixture.h"

#include <core/ladder/LadderUndo.h>
#include <core/tools/LadderReplaceModel.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class LadderReplaceModelTest : public LadderSearchFixture, public ::testing::WithParamInterface<bool> {
protected:
  LadderReplaceModelTest() : model(searchHost) { Build(GetParam()); }

  void Texts(const char* find, const char* replacement, int direction = LadderReplaceModel::kDown) {
    model.m_strFind = find;
    model.m_strNew = replacement;
    model.m_nDirection = direction;
  }
  // This name hides the base fixture's Coil(), which gives the coil's cursor column, so the tests
  // have to spell out LadderEditFixture::Coil().
  std::string Coil(int line) const { return CoilText(line); }
  static std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s.push_back(static_cast<char>(c));
    return s;
  }
  // A one-letter coil is a prefix byte and three characters; a two-letter coil such as MD03 fills
  // all four bytes and has no prefix.
  static std::string Coil7(const char* text) { return Bytes({7}) + text; }
  static std::string SetCoil(const char* text) { return Bytes({226}) + text; }

  LadderReplaceModel model;
};

TEST_P(LadderReplaceModelTest, ReplaceNextWritesWhatTheColumnTakes) {
  const struct {
    const char* what;
    int row, column;  ///< the cursor; column -1: the coil
    const char* find;
    const char* replacement;
    int line, cell;  ///< the cell that changes; cell -1: the coil
    std::string after;
  } cases[] = {
      {"normal coil", 1, -1, "Q1", "M05", 0, -1, Coil7("M05")},
      {"set coil keeps its prefix", 4, 1, "Q01", "M05", 2, -1, SetCoil("M05")},
      {"guarded coil becomes normal", 4, 1, "Q01", "T05", 2, -1, Coil7("T05")},
      {"contact keeps its connector", 4, 0, "Q01", "T05", 2, 0, Bytes({'T', '0', '5', 0})},
      {"connector of a joined contact", 1, 0, "I5", "X02", 0, 0, "X02-"},
      {"empty new text", 1, 0, "I05", "", 0, 0, "   -"},
      {"edge contact", 4, 0, "D", "m7F", 2, 1, Bytes({'m', '7', 'F', 0})},
      {"two-letter find over two-letter coil", 0, 0, "AS01", "MD03", 3, -1, "MD03"},
      {"one letter over a two-letter coil", 0, 0, "DR05", "M05", 4, -1, Coil7("M05")},
      {"two letters over a one-letter coil", 9, -1, "T02", "AR0E", 7, -1, "AR0E"},
  };
  for (const auto& c : cases) {
    Build(GetParam());
    PutCursor(c.row, c.column < 0 ? LadderEditFixture::Coil() : c.column);
    const auto before = Grid();
    Texts(c.find, c.replacement);
    searchHost.questions.clear();
    ASSERT_TRUE(model.OnReplaceNext(Target())) << c.what;
    const int cell = c.cell < 0 ? Bpl() / 4 - 1 : c.cell;
    EXPECT_EQ(Cell(c.line, cell), c.after) << c.what;
    // Nothing else changed, the cursor stays on the written cell.
    auto expected = before;
    std::copy(c.after.begin(), c.after.end(), expected.begin() + c.line * Bpl() + 4 * cell);
    EXPECT_EQ(Grid(), expected) << c.what;
    EXPECT_EQ(model.m_nFoundPos, -1);
    ASSERT_EQ(searchHost.questions.size(), 1u) << c.what;
    EXPECT_EQ(searchHost.questions[0],
              std::string("Are you sure? Replace '") + c.find + "' with '" + c.replacement + "'?");
  }
  EXPECT_GT(searchHost.modified, 0);
}

// A one-letter text can equal the last three bytes of a two-letter coil, as S01 in AS01, and must
// not match there. The loop ignores the return value because I01, R05 and X01 also stand as real
// contacts.
TEST_P(LadderReplaceModelTest, OneLetterTextsPassTwoLetterCoils) {
  const struct {
    const char* find;
    int coilLine;  ///< the two-letter coil that must stay
  } cases[] = {{"S01", 3}, {"I01", 5}, {"R05", 4}, {"G01", 6}, {"X01", 1}};
  for (const auto& c : cases) {
    Build(GetParam());
    const std::string coil = Coil(c.coilLine);
    Texts(c.find, "M05", LadderReplaceModel::kAll);
    model.OnReplaceAll(Target());
    EXPECT_EQ(Coil(c.coilLine), coil) << c.find;
  }
  // Nothing of S01 but AS01: not found at all, no question.
  Build(GetParam());
  searchHost.messages.clear();
  searchHost.questions.clear();
  Texts("S01", "M05");
  EXPECT_FALSE(model.OnReplaceAll(Target()));
  EXPECT_EQ(searchHost.messages, (std::vector<std::string>{"Find information|Contact/coil 'S01' not found!"}));
  EXPECT_TRUE(searchHost.questions.empty());
}

TEST_P(LadderReplaceModelTest, RefusalsQuoteTheirTextsAndWriteNothing) {
  const struct {
    int row, column;
    const char* find;
    const char* replacement;
    std::string question;
  } cases[] = {
      {1, -1, "Q1", "X5", "'Q1' cannot be replaced with 'X5' here!!\n Continue...(Yes/No)??"},
      {4, 0, "Q01", "H01", "'Q01' cannot be replaced with 'H01' here!!\n Continue...(Yes/No)??"},
      {4, 0, "Q1", "AS1", "'Q01' cannot be replaced with 'AS01' here!!\n Continue...(Yes/No)??"},
      {10, 0, "T1", "T2",
       "'T01' cannot be replaced with 'T02' here!!\n Continue...(Yes/No)??\nT02\nused more than once!"},
  };
  for (const auto& c : cases) {
    Build(GetParam());
    PutCursor(c.row, c.column < 0 ? LadderEditFixture::Coil() : c.column);
    const auto before = Grid();
    searchHost.questions.clear();
    Texts(c.find, c.replacement);
    EXPECT_FALSE(model.OnReplaceNext(Target())) << c.find;
    EXPECT_EQ(Grid(), before) << c.find;
    ASSERT_EQ(searchHost.questions.size(), 2u) << c.find;
    EXPECT_EQ(searchHost.questions[1], c.question);
  }
  EXPECT_EQ(searchHost.modified, 0);
}

// The find text is checked first: K1 is entered together with Z09, yet one message appears and it
// names K1.
TEST_P(LadderReplaceModelTest, InputMessagesQuoteTheTypedText) {
  Texts("K1", "Z09");
  EXPECT_FALSE(model.OnReplaceNext(Target()));
  Texts("Q1", "Z9");
  EXPECT_FALSE(model.OnReplaceAll(Target()));
  EXPECT_EQ(searchHost.messages,
            (std::vector<std::string>{"Input 'Contact/coil not found' data error!!|Input 'K1' data error!!",
                                      "Input 'Contact/coil not found' data error!!|Input 'Z9' data error!!"}));
}

TEST_P(LadderReplaceModelTest, AnswerNoStepsOnAndWritesNothing) {
  searchHost.defaultAnswer = false;
  PutCursor(4, 0);
  Texts("Q01", "Y01");
  const auto before = Grid();
  EXPECT_FALSE(model.OnReplaceNext(Target()));
  EXPECT_EQ(Grid(), before);
  EXPECT_EQ(CursorText(), "4:2");  // two mark columns on from the found contact
}

TEST_P(LadderReplaceModelTest, ReplaceAllVisitsEachPlaceOnceAndTakesOneUndo) {
  ctl->PushLadderUndo();
  const auto before = Grid();
  // Equal texts and a text the new one matches again: every place once.
  for (const char* replacement : {"Q01", "Y01"}) {
    PutCursor(4, 2);
    Texts("Q01", replacement, LadderReplaceModel::kAll);
    searchHost.questions.clear();
    ASSERT_TRUE(model.OnReplaceAll(Target())) << replacement;
    EXPECT_EQ(searchHost.questions.size(), 1u);
  }
  EXPECT_EQ(Cell(0, Bpl() / 4 - 1), Coil7("Y01"));
  EXPECT_EQ(Cell(2, 0), Bytes({'Y', '0', '1', 0}));
  EXPECT_EQ(Cell(2, Bpl() / 4 - 1), SetCoil("Y01"));
  if (GetParam()) {
    EXPECT_EQ(Cell(0, 4), Bytes({'Y', '0', '1', 0}));
  }
  // One step back undoes the second command whole, one more the first.
  ASSERT_TRUE(ctl->OnUndo());
  ASSERT_TRUE(ctl->OnUndo());
  EXPECT_EQ(Grid(), before);
}

TEST_P(LadderReplaceModelTest, ReplaceAllCutShortStillRecountsAndTakesItsUndo) {
  ctl->PushLadderUndo();
  const auto before = Grid();
  // T05 goes onto the coil of line 0 and the contact of line 2; the set coil
  // of line 2 would then be a second T05 coil: the command ends there.
  Texts("Q01", "T05");
  ASSERT_TRUE(model.OnReplaceAll(Target()));
  EXPECT_EQ(Cell(0, Bpl() / 4 - 1), Coil7("T05"));
  EXPECT_EQ(Cell(2, Bpl() / 4 - 1), SetCoil("Q01"));
  EXPECT_EQ(searchHost.questions.back(),
            "'Q01' cannot be replaced with 'T05' here!!\n Continue...(Yes/No)??\nT05\nused more than once!");
  EXPECT_EQ(searchHost.modified, 1);
  EXPECT_TRUE(prog->m_usedFlags.IsUsed(UsedKind::T, 5));
  ASSERT_TRUE(ctl->OnUndo());
  EXPECT_EQ(Grid(), before);
}

TEST_P(LadderReplaceModelTest, DoubleUseLooksOnlyAtProgramLines) {
  EXPECT_TRUE(LadderReplaceModel::HasDoubleUse(*prog, "T02"));
  EXPECT_TRUE(LadderReplaceModel::HasDoubleUse(*prog, "AS01"));
  EXPECT_FALSE(LadderReplaceModel::HasDoubleUse(*prog, "S01"));  // AS01 is no S coil
  const int line = prog->m_lineCount;
  ASSERT_LE((line + 1) * Bpl(), static_cast<int>(kGridBytes));
  // Puts a T05 coil into the last four bytes of the first line past the program, where a scan of
  // the whole grid would find it.
  std::copy_n(CoilCell(CoilPrefix::Normal, 'T', 5).begin(), 4, prog->m_grid.begin() + line * Bpl() + Bpl() - 4);
  EXPECT_FALSE(LadderReplaceModel::HasDoubleUse(*prog, "T05"));
}

// The coil is the last column of a row: one step on from it gives column 0 of the next row, but in
// the last row the cursor stays put.
TEST_P(LadderReplaceModelTest, StepCursorStaysInsideTheRows) {
  const int last = prog->m_lineLimit - 1;
  PutCursor(last, LadderEditFixture::Coil());
  model.StepCursor(Target(), 2);
  EXPECT_EQ(CursorText(), std::to_string(last) + ":" + std::to_string(LadderEditFixture::Coil()));
  PutCursor(3, LadderEditFixture::Coil());
  model.StepCursor(Target(), 1);
  EXPECT_EQ(CursorText(), "4:0");
  PutCursor(3, LadderEditFixture::Coil());
  model.StepCursor(Target(), -1);
  EXPECT_EQ(CursorText(), "3:" + std::to_string(LadderEditFixture::Coil() - 1));
}

TEST_P(LadderReplaceModelTest, DownExaminesTheCursorCellAllGoesRound) {
  PutCursor(4, 0);
  Texts("Q01", "Y01");
  ASSERT_TRUE(model.FindPlace(Target(), "Q01", LadderReplaceModel::kDown));
  EXPECT_EQ(CursorText(), "4:0");
  PutCursor(5, 0);
  // From row 5 down there is a Q03 coil but no Q01, so going down fails while kAll comes back to
  // row 1.
  EXPECT_FALSE(model.FindPlace(Target(), "Q01", LadderReplaceModel::kDown));
  ASSERT_TRUE(model.FindPlace(Target(), "Q01", LadderReplaceModel::kAll));
  // The fifth contact, cell 4, has mark column 2 * 4 = 8; without it the coil is the first match
  // in the row.
  EXPECT_EQ(CursorText(), "1:" + std::to_string(GetParam() ? 8 : LadderEditFixture::Coil()));
}

INSTANTIATE_TEST_SUITE_P(Layouts, LadderReplaceModelTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FiveContact" : "ThreeContact"; });

}  // namespace
}  // namespace qm::tests
