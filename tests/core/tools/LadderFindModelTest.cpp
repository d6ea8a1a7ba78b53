#include "LadderSearchFixture.h"

#include <core/tools/LadderFindModel.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

struct ParseCase {
  const char* typed;
  int modelCode;
  const char* normalized;
  int result;
  const char* message;  ///< of the input check; empty when it passes
};

class LadderFindParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LadderFindParseTest, NormalizesChecksAndQuotes) {
  const ParseCase& c = GetParam();
  std::string text = c.typed;
  // An empty text never reaches the parser: the input check below refuses it.
  if (!text.empty()) {
    EXPECT_EQ(LadderFindModel::ParseOperandText(text, c.modelCode), c.result) << c.typed;
    EXPECT_EQ(text, c.normalized) << c.typed;
  }
  RecordingSearchHost host;
  LadderFindModel model(host);
  model.m_strOperand = c.typed;
  CLADProgram program(ShippedCatalogueDir());
  program.m_nModelCode = c.modelCode;
  std::string normalized;
  EXPECT_EQ(model.CheckOperandInput(program, normalized), c.result == 0);
  if (c.result == 0) {
    EXPECT_TRUE(host.messages.empty());
  } else {
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], std::string("Input 'Contact/coil not found' data error!!|") + c.message);
  }
}

constexpr int kCode = 0x34;  // P and L operands, H blocks

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, LadderFindParseTest, ::testing::Values(
    ParseCase{"I5",   kCode, "I05",  0, ""},
    ParseCase{"M012", kCode, "M12",  0, ""},
    ParseCase{"M123", kCode, "M12",  0, ""},
    ParseCase{"i5",   kCode, "i05",  0, ""},
    ParseCase{"I012", kCode, "I12",  2, "Input 'I12' data error!!"},
    ParseCase{"I0D",  kCode, "I0D",  2, "Input 'I0D' data error!!"},
    ParseCase{"I0C",  kCode, "I0C",  0, ""},
    ParseCase{"Z05",  kCode, "Z05",  2, "Input 'Z05' data error!!"},
    ParseCase{"M7F",  kCode, "M7F",  0, ""},
    ParseCase{"M80",  kCode, "M80",  2, "Input 'M80' data error!!"},
    ParseCase{"M00",  kCode, "M00",  0, ""},
    ParseCase{"P00",  kCode, "P00",  0, ""},
    ParseCase{"S00",  kCode, "S00",  0, ""},
    ParseCase{"S02",  kCode, "S02",  2, "Input 'S02' data error!!"},
    ParseCase{"H01",  0x02,  "H01",  1, "Input 'H01' data error!!\nThis model has no H function!!"},
    ParseCase{"H1F",  0x02,  "H1F",  1, "Input 'H1F' data error!!\nThis model has no H function!!"},
    ParseCase{"H20",  0x02,  "H20",  0, ""},
    ParseCase{"H32",  kCode, "H32",  2, "Input 'H32' data error!!"},
    ParseCase{"P01",  0x00,  "P01",  1, "Input 'P01' data error!!\nThis model has no P function!!"},
    ParseCase{"L1",   0x00,  "L01",  1, "Input 'L01' data error!!\nThis model has no L function!!"},
    ParseCase{"K01",  kCode, "K01 ", 2, "Input 'K01 ' data error!!"},
    ParseCase{"J01",  kCode, "J01 ", 2, "Input 'J01 ' data error!!"},
    ParseCase{"s01",  kCode, "s01 ", 2, "Input 's01 ' data error!!"},
    ParseCase{"as01", kCode, "as01", 2, "Input 'as01' data error!!"},
    ParseCase{"I0a",  kCode, "I0a ", 2, "Input 'I0a ' data error!!"},
    ParseCase{"AS5",  kCode, "AS05", 0, ""},
    ParseCase{"PI0A", kCode, "PI0A", 0, ""},
    ParseCase{"PI0F", kCode, "PI0F", 0, ""},
    ParseCase{"MX10", kCode, "MX10", 2, "Input 'MX10' data error!!"},
    ParseCase{"DR32", kCode, "DR32", 0, ""},
    ParseCase{"DRF0", kCode, "DRF0", 0, ""},
    ParseCase{"DRF1", kCode, "DRF1", 2, "Input 'DRF1' data error!!"},
    ParseCase{"D",    kCode, "D-- ", 0, ""},
    ParseCase{"-",    kCode, "--- ", 0, ""},
    ParseCase{"",     kCode, "",     2, "Input '' data error!!"}));
// clang-format on

class LadderFindModelTest : public LadderSearchFixture, public ::testing::WithParamInterface<bool> {
protected:
  LadderFindModelTest() : model(searchHost) { Build(GetParam()); }

  /// Find next from the cursor until nothing is found: the cursor after each step.
  std::vector<std::string> Walk(const std::string& text, int direction, int kind = LadderFindModel::kOperand) {
    model.m_nSearchKind = kind;
    (kind == LadderFindModel::kOperand ? model.m_strOperand : model.m_strSymbol) = text;
    model.m_nDirection = direction;
    std::vector<std::string> places;
    while (model.OnFindNext(Target())) places.push_back(CursorText());
    return places;
  }
  std::string C(int row, int cell) const { return std::to_string(row) + ":" + std::to_string(cell == 9 ? Coil() : 2 * cell); }

  LadderFindModel model;
};

constexpr int kCoil = 9;  // the coil cell in C()

TEST_P(LadderFindModelTest, FindNextWalksDownAndUpWithoutWrapping) {
  const bool five = GetParam();
  std::vector<std::string> down = {C(1, kCoil), C(4, 0), C(4, kCoil)};
  if (five) down.insert(down.begin(), C(1, 4));
  EXPECT_EQ(Walk("Q1", LadderFindModel::kDown), down);
  // The end reports nothing found and leaves the cursor on the last place.
  EXPECT_EQ(searchHost.messages.back(), "Find information|Contact/coil 'Q1' not found!");
  EXPECT_EQ(CursorText(), down.back());

  ClearCursor();
  std::vector<std::string> up(down.rbegin(), down.rend());
  EXPECT_EQ(Walk("Q01", LadderFindModel::kUp), up);
  EXPECT_EQ(CursorText(), up.back());
}

TEST_P(LadderFindModelTest, StepsAcrossRowsAndCommentRows) {
  // Down from the coil of row 2 goes on at cell 0 of row 4 (row 3 is a comment).
  PutCursor(2, Coil());
  model.m_strOperand = "Q01";
  ASSERT_TRUE(model.OnFindNext(Target()));
  EXPECT_EQ(CursorText(), C(4, 0));
  // Up from cell 0 of row 4 goes on at the coil of row 2, then row 1.
  model.m_nDirection = LadderFindModel::kUp;
  ASSERT_TRUE(model.OnFindNext(Target()));
  EXPECT_EQ(CursorText(), C(1, kCoil));
  // From a link column 2m + 1, down starts at cell m + 1.
  PutCursor(1, 1);
  model.m_nDirection = LadderFindModel::kDown;
  model.m_strOperand = "I5";
  ASSERT_FALSE(model.OnFindNext(Target()));
  EXPECT_EQ(CursorText(), "1:1");
}

TEST_P(LadderFindModelTest, ComparisonRules) {
  const struct {
    const char* text;
    std::vector<std::string> places;
  } cases[] = {
      // A one-letter text passes every two-letter coil, as Replace does.
      {"X01", {C(2, 0)}},                  // MX01 is passed
      {"S01", {}},                         // AS01 is passed
      {"I01", {C(6, 0)}},                  // PI01 is passed
      {"R05", {C(5, 0)}},                  // DR05 is passed
      {"G01", {}},                         // LG01 is passed
      {"i05", {C(1, 1)}},                  // only the normally closed contact
      {"AS01", {C(5, kCoil)}},
      {"D", {C(4, 1)}},
      {"T01", {C(11, kCoil)}},             // a pulse coil's prefix is ignored
  };
  for (const auto& c : cases) {
    ClearCursor();
    EXPECT_EQ(Walk(c.text, LadderFindModel::kDown), c.places) << c.text;
  }
}

TEST_P(LadderFindModelTest, FindAllListsEveryPlaceWithItsRowNumber) {
  PutCursor(9, 0);
  model.m_strOperand = "Q01";
  ASSERT_TRUE(model.OnFindAll(Target()));
  std::vector<std::string> rows;
  for (const auto& f : model.FoundPlaces()) rows.push_back(f.text + "@" + f.rowText);
  std::vector<std::string> expected = {"Q01@002", "Q01@005", "Q01@005"};
  if (GetParam()) expected.insert(expected.begin(), "Q01@002");
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(CursorText(), "9:0");  // Find all leaves the cursor
  ASSERT_TRUE(model.GoToPlace(Target(), static_cast<int>(expected.size()) - 2));
  EXPECT_EQ(CursorText(), C(4, 0));
  EXPECT_FALSE(model.GoToPlace(Target(), 99));
  // Find next empties the list.
  model.OnFindNext(Target());
  EXPECT_TRUE(model.FoundPlaces().empty());
}

TEST_P(LadderFindModelTest, SymbolsFindEveryOperandThatCarriesThem) {
  prog->m_pElemNote->AddList(NoteKind::T).Set(1, "\xC6\xF4\xB6\xAF");  // T02
  prog->m_pElemNote->AddList(NoteKind::I).Set(4, "\xC6\xF4\xB6\xAF");  // I05
  prog->m_pElemNote->FindList(NoteKind::T)->Set(2, "other");
  model.m_nSearchKind = LadderFindModel::kSymbol;
  model.m_strSymbol = "\xC6\xF4\xB6\xAF";
  EXPECT_EQ(model.CandidateTexts(*prog, {}), (std::vector<std::string>{"I05", "T02"}));
  ASSERT_TRUE(model.OnFindAll(Target()));
  std::vector<std::string> rows;
  for (const auto& f : model.FoundPlaces()) rows.push_back(f.text + "@" + f.rowText);
  EXPECT_EQ(rows, (std::vector<std::string>{"I05@002", "T02@009", "T02@010"}));
  // Up from the bottom finds the nearer T02 first.
  ClearCursor();
  EXPECT_EQ(Walk("\xC6\xF4\xB6\xAF", LadderFindModel::kUp, LadderFindModel::kSymbol),
            (std::vector<std::string>{C(9, kCoil), C(8, 0), C(1, 0)}));
  // A symbol nobody carries: Find all ends quietly with an empty list.
  searchHost.messages.clear();
  model.m_strSymbol = "none";
  EXPECT_FALSE(model.OnFindAll(Target()));
  EXPECT_TRUE(searchHost.messages.empty());
}

TEST_P(LadderFindModelTest, AFailedCheckSearchesNothing) {
  PutCursor(1, 0);
  model.m_strOperand = "Q1";
  model.OnFindAll(Target());
  const auto before = model.FoundPlaces().size();
  model.m_strOperand = "Z05";
  EXPECT_FALSE(model.OnFindAll(Target()));
  EXPECT_FALSE(model.OnFindNext(Target()));
  EXPECT_EQ(model.FoundPlaces().size(), before);
  EXPECT_EQ(CursorText(), "1:0");
}

TEST_P(LadderFindModelTest, FindAllGrowsPastFifteenHundredPlaces) {
  // Every cell of every line blank: a one-blank search matches all of them.
  for (int line = 0; line < prog->m_lineCount; ++line) BlankLine(line);
  prog->m_rowKind.fill(kRowProgram);
  model.m_strOperand = " ";
  ASSERT_TRUE(model.OnFindAll(Target()));
  EXPECT_EQ(model.FoundPlaces().size(), static_cast<std::size_t>(prog->m_lineCount * prog->CellsPerLine()));
  EXPECT_GT(model.FoundPlaces().size(), 1500u);
  EXPECT_EQ(model.FoundPlaces().back().rowText, std::to_string(prog->m_lineCount));
}

INSTANTIATE_TEST_SUITE_P(Layouts, LadderFindModelTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FiveContact" : "ThreeContact"; });

}  // namespace
}  // namespace qm::tests
