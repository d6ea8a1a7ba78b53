// Up and Down on the values of the data-register and arithmetic block screens.

#include "../LcdText.h"

#include <core/model/CFBDProgram.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelGlyphs.h>

#include <support/FbdPanelScript.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Presses Up and Down on one character of a number on a block screen and reads the LCD cells back.
// Each table row builds a new script, shows the block, types the text into the cells, takes the
// glyph under the cursor and compares the cells after every key. The second test follows the same
// steps on a sign cell.
constexpr int kField = 2;

struct Case {
  int type;
  int cell;       ///< where the text goes
  const char* text;
  int cursor;
  const char* keys;
  std::vector<std::string> shown;  ///< the text's cells after each key
  int drSigned = 0;
};

std::string Cells(const FbdPanelScript& s, int cell, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += LcdChar(s.panel.m_lcdCells.Get(cell + i));
  return text;
}

TEST(FbdPanelArithmeticKeysTest, testValuesStepWithinTheirFieldsRange) {
  // A digit wraps when the whole number would pass its limit, not only after 9: from 22768 the
  // next step would be 32768, above 32767, so the leading digit returns to 0.
  const std::vector<Case> cases{
      {50, 21, "32767", 25, "Up", {"32760"}},
      {50, 21, "02767", 21, "Up Up Up Up", {"12767", "22767", "32767", "02767"}},
      {51, 37, "02768", 37, "Up Up Up", {"12768", "22768", "02768"}},
      {51, 53, "00000", 53, "Down", {"30000"}},
      {57, 21, "0", 21, "Down Up Up", {"F", "0", "1"}},
      {57, 37, "A", 37, "Down Up", {"9", "A"}},
      {57, 20, "7", 20, "Up Down", {"0", "7"}},
      {52, 31, "3", 31, "Up Down", {"0", "3"}},
      {39, 38, " 05535", 39, "Down", {" 65535"}},
      {39, 38, " 65535", 43, "Up", {" 65530"}},
      {39, 38, " 32767", 38, "Up", {" 32767"}},  // unsigned: no sign
      {39, 38, " 32767", 38, "Down", {"-32767"}, 1},
      {52, 52, " 123.45", 57, "Up", {" 123.55"}},  // the point stays
      {53, 20, " 32767", 25, "Up", {" 32760"}},
  };
  for (const Case& c : cases) {
    FbdPanelScript s;
    s.p().m_nDrSigned = c.drSigned;
    CItemBase& block = s.Add(c.type, "B001");
    s.ShowBlock(block, c.cursor, kField);
    s.Type(c.cell, c.text);
    // Type has just changed the cells, so the glyph under the cursor must be read again before a
    // key is pressed.
    s.panel.m_nGlyphUnderCursor = s.panel.m_lcdCells.Get(c.cursor);
    const std::string keys = c.keys;
    std::size_t from = 0;
    for (const std::string& want : c.shown) {
      const std::size_t space = keys.find(' ', from);
      s.Press(keys.substr(from, space == std::string::npos ? std::string::npos : space - from));
      // After the last key `space` is npos and this wraps to 0, so `shown` needs exactly one entry
      // per key.
      from = space + 1;
      std::string shown = Cells(s, c.cell, static_cast<int>(want.size()));
      // Rows of type 39 start at cell 38, the sign, whose minus is a panel glyph and is compared
      // here as '-'.
      if (c.type == 39 && s.panel.m_lcdCells.Get(38) == PanelCellRules::kFieldMinus) shown[0] = '-';
      EXPECT_EQ(shown, want) << c.type << " " << c.text << " at " << c.cursor;
    }
  }
}

TEST(FbdPanelArithmeticKeysTest, testSumSignsToggleWithEitherKey) {
  FbdPanelScript s;
  CItemBase& block = s.Add(50, "B001");
  s.ShowBlock(block, 36, kField);
  s.Type(36, " 32767");
  s.panel.m_nGlyphUnderCursor = s.panel.m_lcdCells.Get(36);
  s.Press("Down");
  EXPECT_EQ(s.panel.m_lcdCells.Get(36), PanelCellRules::kFieldMinus);
  // The sign key must leave the five digits beside it alone.
  EXPECT_EQ(Cells(s, 37, 5), "32767");
  s.Press("Down");
  EXPECT_EQ(s.panel.m_lcdCells.Get(36), PanelGlyph::kBlank);
}

}  // namespace
}  // namespace qm::tests
