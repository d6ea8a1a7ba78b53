/*
 * Checks how the left and right keys walk the cursor through an HMI field, at two levels. The
 * table calls EditCursorTarget directly with a line of glyphs, the field's record and a start
 * column. The later tests go through MoveEditCursor, which also has to keep m_nCursorCell,
 * m_nCursorGlyph and the LCD cells in step: the glyph under the cursor is held aside and goes back
 * to its cell when the cursor leaves.
 */
#include <support/PanelScript.h>

#include <core/model/CLADProgram.h>
#include <core/panel/ladder/HmiFieldKeys.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/CharToGlyph.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qm::tests {
namespace {

/// Writes a 16-character line of text into line 0 of the LCD ('=' is the glyph 308).
void WriteLine(LcdBuffer& lcd, const std::string& text) {
  for (int column = 0; column < 16; ++column) {
    const char ch = column < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(column)] : ' ';
    lcd.Put(0, column, ch == '=' ? PanelGlyph::kEquals : CharToGlyph(ch));
  }
}

// Bytes 2 to 15 stay zero; these tests set just the field code and the block letter.
std::array<std::uint8_t, 16> Record(std::uint8_t code, char letter) {
  std::array<std::uint8_t, 16> r{};
  r[0] = code;
  r[1] = static_cast<std::uint8_t>(letter);
  return r;
}

struct WalkRow {
  const char* name;
  char letter;
  const char* line;
  bool signedRegisters;
  int start;
  bool right;
  std::array<int, 4> walk;  ///< the cursor's column after each of four presses
};

class EditCursorTableTest : public ::testing::TestWithParam<WalkRow> {};

// Each press starts from the column the last one returned, so a repeated number at the end of a
// walk shows the cursor resting at an edge. In " T05 12.34" the digits stand in columns 5, 6, 8
// and 9: right from 5 gives 6, then 8 past the point, then 9 and 9. In a reference the cursor
// walks between the two digits of its number. The M rows have no such columns: the cursor stays,
// or steps left off blanks even on a right press, 5 to 4 to 3.
TEST_P(EditCursorTableTest, testTheCursorWalksTheFieldsEditableColumns) {
  const WalkRow& row = GetParam();
  LcdBuffer lcd;
  WriteLine(lcd, row.line);
  const auto record = Record(240, row.letter);
  int cell = row.start;
  for (int expected : row.walk) {
    cell = HmiFieldKeys::EditCursorTarget(lcd, record, cell, row.right, row.signedRegisters);
    EXPECT_EQ(cell, expected) << row.name;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, EditCursorTableTest, ::testing::Values(
    WalkRow{"timer 12.34 right",      'T', " T05 12.34",   false, 5,  true,  {6, 8, 9, 9}},
    WalkRow{"timer 12.34 left",       'T', " T05 12.34",   false, 9,  false, {8, 6, 5, 5}},
    WalkRow{"timer 123.4 over point", 'T', " T05 123.4",   false, 7,  true,  {9, 9, 9, 9}},
    WalkRow{"timer 123.4 left",       'T', " T05 123.4",   false, 9,  false, {7, 6, 5, 5}},
    WalkRow{"timer reference",        'T', " T05 AT01",    false, 8,  false, {7, 7, 7, 7}},
    WalkRow{"timer reference right",  'T', " T05  C03",    false, 7,  true,  {8, 8, 8, 8}},
    WalkRow{"counter six digits",     'C', " C01 123456",  false, 5,  true,  {6, 7, 8, 9}},
    WalkRow{"counter six digits end", 'C', " C01 123456",  false, 9,  true,  {10, 10, 10, 10}},
    WalkRow{"counter 12.34",          'C', " C01 12.34",   false, 5,  true,  {6, 8, 9, 9}},
    WalkRow{"counter reference",      'C', " C01 AT01",    false, 7,  true,  {8, 8, 8, 8}},
    WalkRow{"comparator reference",   'G', " G01  A01",    false, 7,  true,  {8, 8, 8, 8}},
    WalkRow{"output 05.00",           'O', " AQ01 05.00",  false, 6,  true,  {7, 9, 10, 10}},
    WalkRow{"signed register left",   'D', " DR0A= 12345", true,  8,  false, {7, 6, 6, 6}},
    WalkRow{"signed register right",  'D', " DR0A= 12345", true,  6,  true,  {7, 8, 9, 10}},
    WalkRow{"register end bounce",    'D', " DR05= 12345", false, 10, true,  {11, 11, 11, 11}},
    WalkRow{"unsigned register left", 'D', " DR05= 12345", false, 8,  false, {7, 7, 7, 7}},
    WalkRow{"register reference",     'D', " DR05=  T01",  false, 9,  true,  {10, 10, 10, 10}},
    WalkRow{"clock times ':'",        'R', " R01 12:30",   false, 6,  true,  {9, 9, 9, 9}},
    WalkRow{"clock times left",       'R', " R01 12:30",   false, 6,  false, {6, 6, 6, 6}},
    WalkRow{"clock times back",       'R', " R01 12:30",   false, 9,  false, {6, 6, 6, 6}},
    WalkRow{"clock date '-'",         'R', " R01 12-31",   false, 5,  true,  {6, 8, 9, 9}},
    WalkRow{"clock date left",        'R', " R01 12-31",   false, 9,  false, {8, 6, 5, 5}},
    WalkRow{"reference letter in 4",  'G', " G01T 12.34",  false, 5,  true,  {5, 5, 5, 5}},
    WalkRow{"other block: no move",   'M', " M01 ON",      false, 5,  true,  {5, 5, 5, 5}},
    WalkRow{"other block on a blank", 'M', " M01  ON",     false, 5,  true,  {4, 3, 3, 3}}));
// clang-format on

TEST(EditCursorTest, testALineThatIsNoParameterFieldKeepsTheCursor) {
  LcdBuffer lcd;
  WriteLine(lcd, " T05 12.34");
  // With code 240 the same line and letter move from 5 to 6, so here the code alone holds the
  // cursor.
  for (std::uint8_t code : {0, 241, 242}) {
    EXPECT_EQ(HmiFieldKeys::EditCursorTarget(lcd, Record(code, 'T'), 5, true, false), 5) << int{code};
  }
}

/// The key's view of the move: the panel of a script and a window that repaints nothing.
class MoveEditCursorTest : public ::testing::Test, private PanelKeyHost {
protected:
  MoveEditCursorTest() {
    program.m_nPanelLevel = 1;
    program.m_nHmiPage = 3;
    program.m_hmiScreens[3][16] = 240;
    program.m_hmiScreens[3][17] = 'T';
    script.panel.m_lcdCells.Clear();
    for (int column = 0; column < 16; ++column) {
      // Index 0 of the literal is a blank, so columns from 10 on do not read past its end; the
      // next loop gives them kBlank.
      script.panel.m_lcdCells.Put(1, column, CharToGlyph(" T05 12.34"[column < 10 ? column : 0]));
    }
    for (int column = 10; column < 16; ++column) script.panel.m_lcdCells.Put(1, column, PanelGlyph::kBlank);
    program.m_nCursorCell = 16 + 6;
    script.panel.m_nCursorGlyph = CharToGlyph('2');
    script.panel.m_lcdCells.Set(22, PanelGlyph::kBlockCursor);
  }

  // The fixture serves as its own PanelKeyHost. That base is private, so the context is built in
  // this member: the test bodies are derived classes and could not make the conversion.
  void Move(bool right) {
    PanelKeyContext c{program, script.panel, *this, script.keypad, false};
    HmiFieldKeys::MoveEditCursor(c, right);
  }

  CLADProgram program;
  PanelScript script{program};

private:
  void Repaint() override {}
  void SetCursor(int) override {}
  void ShowMessage(int) override {}
  void SetModified() override {}
};

TEST_F(MoveEditCursorTest, testDuringSelectionTheNewCellShowsTheCursorAtOnce) {
  Move(true);
  EXPECT_EQ(program.m_nCursorCell, 24);  // over the point
  // The 2 returns to the cell the cursor left, and the 3 now hidden by the block is held for the
  // next move.
  EXPECT_EQ(script.panel.m_lcdCells.Get(22), CharToGlyph('2'));
  EXPECT_EQ(script.panel.m_lcdCells.Get(24), PanelGlyph::kBlockCursor);
  EXPECT_EQ(script.panel.m_nCursorGlyph, CharToGlyph('3'));
}

TEST_F(MoveEditCursorTest, testDuringAnEditTheCellKeepsItsGlyphAndALineWithoutFieldOnlyPutsItBack) {
  program.m_bHmiFieldEdit = 1;
  Move(false);
  EXPECT_EQ(program.m_nCursorCell, 21);
  EXPECT_EQ(script.panel.m_lcdCells.Get(21), CharToGlyph('1'));
  EXPECT_EQ(script.panel.m_lcdCells.Get(22), CharToGlyph('2'));

  program.m_hmiScreens[3][16] = 241;
  // The block is placed by hand over the 1 that the previous move left in m_nCursorGlyph. Code 241
  // gives the cursor nowhere to go, yet the call still puts the 1 back.
  script.panel.m_lcdCells.Set(21, PanelGlyph::kBlockCursor);
  Move(true);
  EXPECT_EQ(program.m_nCursorCell, 21);
  EXPECT_EQ(script.panel.m_lcdCells.Get(21), CharToGlyph('1'));
}

}  // namespace
}  // namespace qm::tests
