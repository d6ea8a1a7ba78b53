/*
 * Presses keys through a PanelScript on items 17 to 20 of a fresh program and checks the cursor
 * cell, the page scroll and the digits that result. Tests of a single cell place sub-state and
 * cursor with At, seed a digit through Edit, press a key and read the digit back. In sub-states 3
 * and 4 the keys move the cursor; in 13, 14 and 18 they change the value under it. Cells run 16 to
 * a line.
 */
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/panel/LcdSettingScreens.h>
#include <support/PanelScript.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

namespace qm::tests {

namespace {

/// Up and Down on the network items of a new program's panel (current generation).
class NetworkKeysTest : public ::testing::Test {
protected:
  // The glyph under the cursor is kept in m_nCursorGlyph, so it goes back to the old cell before
  // the new cell's glyph is taken; in the other order the old glyph would be lost.
  void At(int subState, int cell) {
    program.m_nPanelSubState = subState;
    script.panel.m_lcdCells.Set(program.m_nCursorCell, script.panel.m_nCursorGlyph);
    program.m_nCursorCell = cell;
    script.panel.m_nCursorGlyph = script.panel.m_lcdCells.Get(cell);
  }
  int& Edit(int cell) { return program.m_anPanelDigits[static_cast<std::size_t>(cell)]; }

  CLADProgram program{ShippedCatalogueDir()};
  PanelScript script{program};
};

}  // namespace

TEST_F(NetworkKeysTest, testTheConfigurationListScrollsAndStopsOnItsLastLine) {
  script.OpenItem(17);
  script.Press("Down*4");
  EXPECT_EQ(program.m_nCursorCell, 64);
  EXPECT_EQ(script.panel.m_nPageTopLine, 1);
  script.Press("Down*3");
  EXPECT_EQ(program.m_nCursorCell, 80);
  EXPECT_EQ(script.panel.m_nPageTopLine, 2);
  script.Press("Up*4");
  EXPECT_EQ(program.m_nCursorCell, 16);
  EXPECT_EQ(script.panel.m_nPageTopLine, 1);
}

TEST_F(NetworkKeysTest, testEscFromAnEditShowsTheStoredValueAgain) {
  program.m_nNetRole = 1;
  script.OpenItem(17);
  script.Press("Down*5 OK SEL Up");
  EXPECT_EQ(script.BufferLine(0).back(), 'S');
  script.Press("ESC");
  EXPECT_EQ(program.m_nPanelSubState, 8);
  EXPECT_EQ(script.BufferLine(0).back(), 'M');
  script.Press("ESC Up*5 OK SEL Down ESC");  // the IP address page: 000.000.000.000 stored
  EXPECT_EQ(program.m_nPanelSubState, 3);
  EXPECT_EQ(script.BufferLine(1), "000.000.000.000 ");
}

TEST_F(NetworkKeysTest, testAddressDigitsWrapAndTheRoleToggles) {
  script.OpenItem(17);
  At(13, 16);
  Edit(16) = 0;
  script.Press("Down");
  EXPECT_EQ(Edit(16), 9);
  script.Press("Up");
  EXPECT_EQ(Edit(16), 0);
  At(13, 19);  // the point between two octets
  script.Press("Up");
  EXPECT_EQ(Edit(19), 0);
  At(18, 15);
  Edit(15) = 0;
  script.Press("Up");
  EXPECT_EQ(Edit(15), 1);
  At(3, 16);
  Edit(16) = 4;
  script.Press("Up");
  EXPECT_EQ(Edit(16), 4);
}

TEST_F(NetworkKeysTest, testEntryNumbersStayWithinTheirTables) {
  script.OpenItem(18);
  // The low digit skips 0 while the high digit is 0, so 01 Down gives 0F; 10 Down gives 1F without
  // a borrow. The high digit wraps from 3 on the first line but from 1 on the third.
  struct Case {
    int cell, high, low;
    const char* key;
    int expectedHigh, expectedLow;
  };
  // A high digit cell holds its line's high digit, the next cell the low one.
  const Case cases[] = {{15, 0, 1, "Down", 0, 15}, {15, 1, 0, "Down", 1, 15}, {14, 3, 5, "Up", 0, 5},
                        {46, 1, 0, "Up", 0, 0},    {47, 0, 15, "Up", 0, 1}};
  for (const Case& c : cases) {
    const int high = c.cell % 16 == 14 ? c.cell : c.cell - 1;
    Edit(high) = c.high;
    Edit(high + 1) = c.low;
    At(13, c.cell);
    script.Press(c.key);
    EXPECT_EQ(Edit(high), c.expectedHigh) << c.cell << " " << c.key;
    EXPECT_EQ(Edit(high + 1), c.expectedLow) << c.cell << " " << c.key;
  }
  Edit(63) = 15;
  At(13, 63);
  script.Press("Up");
  EXPECT_EQ(Edit(63), 1);
  script.Press("Down");
  EXPECT_EQ(Edit(63), 15);
}

TEST_F(NetworkKeysTest, testTheLinesAndTheSlavePageMoveTheCursor) {
  script.OpenItem(18);
  At(3, 14);
  script.Press("Down*5");
  EXPECT_EQ(program.m_nCursorCell, 62);
  script.Press("Up*5");
  EXPECT_EQ(program.m_nCursorCell, 14);
  At(4, 40);
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 54);
  script.Press("Up");
  EXPECT_EQ(program.m_nCursorCell, 46);
}

TEST_F(NetworkKeysTest, testTheSlaveOperandKindRunsItsRing) {
  script.OpenItem(18);
  Edit(54) = ElemType::I;
  Edit(55) = 0;
  Edit(56) = 5;
  At(14, 54);
  const int ring[] = {ElemType::Q, ElemType::M, ElemType::N, ElemType::I};
  // Four presses lead back to I, and the first already resets the number from 5 to 1.
  for (int kind : ring) {
    script.Press("Up");
    EXPECT_EQ(Edit(54), kind);
    EXPECT_EQ(Edit(55) * 16 + Edit(56), 1);
  }
  // T, DR and C form a ring of their own: three presses of Down return to T.
  Edit(54) = ElemType::T;
  const int back[] = {ElemType::DR, ElemType::C, ElemType::T};
  for (int kind : back) {
    script.Press("Down");
    EXPECT_EQ(Edit(54), kind);
  }
}

TEST_F(NetworkKeysTest, testModbusCellsAndMailPaging) {
  script.OpenItem(19);
  Edit(47) = 1;
  At(13, 47);
  script.Press("Down");
  EXPECT_EQ(Edit(47), 8);
  Edit(31) = 7;
  At(13, 31);
  script.Press("Up");
  EXPECT_EQ(Edit(31), 0);
  At(3, 31);
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 47);
  At(4, 40);
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 53);

  script.OpenItem(20);
  const int first = program.m_nCursorCell;
  script.Press("Down*9");
  // The cursor ends within the last 64 cells up to 320. The page top has moved by as many lines as
  // the cursor, so the cursor kept its row on the screen.
  EXPECT_LE(program.m_nCursorCell, 320);
  EXPECT_GT(program.m_nCursorCell + 64, 320);
  EXPECT_EQ(script.panel.m_nPageTopLine * 16, program.m_nCursorCell - first);
  script.Press("Up");
  EXPECT_GT(program.m_nCursorCell, first);
}

}  // namespace qm::tests
