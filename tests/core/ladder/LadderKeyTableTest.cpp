/*
 * Checks ToolOfLetter against a table in which each row gives a key letter, a column kind, two
 * flags and the tool expected. The one test walks the table, so another case needs just another
 * row. An expected 0 means that the letter arms nothing in that situation.
 */
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderKeyTable.h>
#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using Col = LadderColumnKind;

TEST(LadderKeyTableTest, LettersArmTheToolOfTheColumn) {
  const struct {
    char letter;
    Col column;
    // With this set, L and S at the coil expect 0, though both arm a tool there without it; W
    // still expects the comment tool.
    bool comment;
    // Matters for S at the coil: ElemType::S with it, ElemType::AS without.
    bool shift;
    int tool;
  } cases[] = {
      {'I', Col::Contact, false, false, ElemType::I},   {'I', Col::Coil, false, false, ElemType::PI},
      {'X', Col::Coil, false, false, ElemType::MX},     {'D', Col::Contact, false, false, ElemType::D},
      {'D', Col::Coil, false, false, ElemType::MD},     {'A', Col::Contact, false, false, LadderTool::HLine},
      {'A', Col::Coil, false, false, ElemType::AR},     {'A', Col::Link, false, false, 0},
      {'L', Col::Coil, false, false, ElemType::L},      {'L', Col::Link, false, false, LadderTool::VLink},
      {'L', Col::Contact, false, false, 0},             {'S', Col::Coil, false, true, ElemType::S},
      {'S', Col::Coil, false, false, ElemType::AS},     {'S', Col::Contact, false, true, ElemType::AS},
      {'Q', Col::Coil, false, false, ElemType::Q},      {'Q', Col::Link, false, false, 0},
      {'E', Col::Contact, false, false, ElemType::DR},  {'O', Col::Coil, false, false, ElemType::LG},
      {'U', Col::Coil, false, false, ElemType::MU},     {'V', Col::Coil, false, false, ElemType::MV},
      {'W', Col::Link, true, false, LadderTool::Comment}, {'Q', Col::Contact, true, false, 0},
      {'L', Col::Coil, true, false, 0},                 {'S', Col::Coil, true, true, 0},
      {'B', Col::Contact, false, false, 0},
  };
  for (const auto& c : cases) {
    // EXPECT lets the loop go on after a mismatch, so one run reports every wrong row.
    EXPECT_EQ(ToolOfLetter(c.letter, c.column, c.comment, c.shift), c.tool)
        << c.letter << " column " << static_cast<int>(c.column) << " comment " << c.comment;
  }
}

}  // namespace
}  // namespace qm::tests
