/*
 * Drives the panel's register list with scripted key presses and checks the buffer lines, cursor
 * cell and records that result. A test fills registers with SetRegister, opens the list, places
 * the cursor with Goto and presses keys; script and checks share one program object. Outside an
 * edit, Up and Down move through the list. After SEL the sub-state is 1 and they change the
 * character under the cursor, until OK stores the line.
 */
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/DataRegisterKeys.h>
#include <support/PanelScript.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qm::tests {

namespace {

/// The data-register list (menu item 5) of a new program.
class DataRegisterKeysTest : public ::testing::Test {
protected:
  // Byte 0 is left alone. Digits are packed two to a byte, with the top digit in the low half of
  // byte 1 and the kind in its high half: 03 27 67 reads 32767, 10 27 68 reads -02768 and 20 01 00
  // reads V01.
  void SetRegister(int number, std::array<std::uint8_t, 3> code) {
    const std::span<std::uint8_t> r = program.m_drParams.Record(number);
    r[1] = code[0];
    r[2] = code[1];
    r[3] = code[2];
  }
  /// Columns 5..10 of a register's line in the buffer.
  std::string Value(int number) const { return script.BufferLine(number - 1).substr(5, 6); }
  /// The cursor onto a cell, its own glyph back where it stood.
  void Goto(int cell) {
    // This must come before m_nCursorCell changes: the index still names the cell the glyph was
    // taken from. Reversed, the old glyph would overwrite the new cell.
    script.panel.m_lcdCells.Set(program.m_nCursorCell, script.panel.m_nCursorGlyph);
    program.m_nCursorCell = cell;
    script.panel.m_nCursorGlyph = script.panel.m_lcdCells.Get(cell);
  }
  void Open() {
    script.OpenItem(5);
    ASSERT_EQ(program.m_nMenuItem, 5);
  }

  CLADProgram program{ShippedCatalogueDir()};
  PanelScript script{program};
};

struct EditRow {
  bool signedRegisters;
  std::array<std::uint8_t, 3> code;
  int column;
  const char* keys;
  const char* after;  ///< columns 5..10
};

class DataRegisterEditTest : public DataRegisterKeysTest, public ::testing::WithParamInterface<EditRow> {};

}  // namespace

// A digit wraps to the highest one that keeps the value in range, not simply to 9. Down on the
// leading 0 of 02767 gives 32767, but 02768 gives 22768, as 32768 is too large without a minus. Up
// on the last digit of 32767 goes on to 0. On the sign column Up also clears the digits, while
// Down only flips the sign.
TEST_P(DataRegisterEditTest, testUpAndDownKeepTheValueInTheRegisterRange) {
  const EditRow& row = GetParam();
  program.m_nDrSigned = row.signedRegisters ? 1 : 0;
  SetRegister(2, row.code);
  Open();
  Goto(16 + 6);
  script.Press("SEL");
  ASSERT_EQ(program.m_nPanelSubState, 1);
  Goto(16 + row.column);
  script.Press(row.keys);
  EXPECT_EQ(Value(2), row.after) << row.keys << " on column " << row.column;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, DataRegisterEditTest, ::testing::Values(
    EditRow{true,  {0x03, 0x27, 0x67}, 10, "Up",      " 32760"},
    EditRow{true,  {0x00, 0x27, 0x67}, 6,  "Down",    " 32767"},
    EditRow{true,  {0x00, 0x27, 0x68}, 6,  "Down",    " 22768"},
    EditRow{true,  {0x10, 0x27, 0x68}, 6,  "Down",    "-32768"},
    EditRow{true,  {0x10, 0x27, 0x69}, 6,  "Down",    "-22769"},
    EditRow{true,  {0x03, 0x27, 0x07}, 9,  "Down",    " 32767"},
    EditRow{false, {0x06, 0x55, 0x35}, 9,  "Up",      " 65505"},
    EditRow{false, {0x00, 0x55, 0x35}, 6,  "Down",    " 65535"},
    EditRow{false, {0x00, 0x55, 0x36}, 6,  "Down",    " 55536"},
    EditRow{true,  {0x00, 0x12, 0x34}, 5,  "Up",      "-00000"},
    EditRow{true,  {0x00, 0x12, 0x34}, 5,  "Up Up",   " 00000"},
    EditRow{true,  {0x00, 0x12, 0x34}, 5,  "Down",    "-01234"},
    EditRow{false, {0x00, 0x12, 0x34}, 5,  "Up",      " 01234"}));
// clang-format on

TEST_F(DataRegisterKeysTest, testTheListMovesByLineAndByPageWithinItsLastWindow) {
  Open();
  EXPECT_EQ(program.m_nCursorCell, 3);
  script.Press("Up");
  EXPECT_EQ(program.m_nCursorCell, 3);
  script.Press("Down*5");
  EXPECT_EQ(program.m_nCursorCell, 16 * 5 + 3);
  EXPECT_EQ(script.panel.m_nDrTopLine, 2);
  script.Press("Up*3");
  EXPECT_EQ(script.panel.m_nDrTopLine, 2);
  script.Press("Up");
  EXPECT_EQ(script.panel.m_nDrTopLine, 1);

  // Register F0's line is the last.
  program.m_nCursorCell = 16 * 239 + 3;
  script.panel.m_nDrTopLine = 236;
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 16 * 239 + 3);

  // Page down from the window E9..EC with the cursor on EB.
  script.keypad.m_bAltKeyMode = 1;
  program.m_nCursorCell = 16 * 234 + 3;
  script.panel.m_nDrTopLine = 232;
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 16 * 238 + 3);
  EXPECT_EQ(script.panel.m_nDrTopLine, DataRegisterKeys::kLastTopLine);
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 3827);
  EXPECT_EQ(script.panel.m_nDrTopLine, DataRegisterKeys::kLastTopLine);
  script.Press("Up");
  EXPECT_EQ(program.m_nCursorCell, 3827 - 64);
  EXPECT_EQ(script.panel.m_nDrTopLine, 235);  // the new line is within four of the top: it becomes the top
}

// A reference reads "  V01" from column 5, so column 7 is its letter and 9 the last digit of its
// number. Arriving on 7 shifts the cursor to 9.
TEST_F(DataRegisterKeysTest, testAReferenceLineKeepsTheCursorOnItsNumber) {
  SetRegister(3, {0x20, 0x01, 0x00});  // V01
  Open();
  Goto(16 + 9);
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 32 + 9);
  Goto(16 + 7);
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 32 + 9);
  script.Press("Down");
  EXPECT_EQ(program.m_nCursorCell, 48 + 9);  // a constant line keeps the column
}

}  // namespace qm::tests

namespace qm::tests {

TEST_F(DataRegisterKeysTest, testOkWritesTheEditedLineIntoTheRegisterItNames) {
  program.m_nDrSigned = 0;
  SetRegister(5, {0x01, 0x23, 0x45});
  script.panel.m_nDrTopLine = 2;  // the window shows registers 03..06
  Open();
  Goto(16 * 4 + 6);
  script.Press("SEL");
  ASSERT_EQ(program.m_nPanelSubState, 1);
  // Column 3 is the last digit of the register's own number, so Up turns DR05 into DR06 and the
  // value beside it stays.
  Goto(16 * 4 + 3);
  script.Press("Up");
  EXPECT_EQ(script.BufferLine(4).substr(0, 4), "DR06");
  script.Press("OK");
  EXPECT_EQ(program.m_nPanelSubState, 0);
  const auto six = program.m_drParams.Record(6);
  EXPECT_EQ(six[1], 0x01);
  EXPECT_EQ(six[2], 0x23);
  EXPECT_EQ(six[3], 0x45);
  EXPECT_EQ(script.modified, 1);

  // A reference: its kind and number.
  Goto(16 * 4 + 6);
  // The first SEL starts the edit, the second steps from the constant to the first reference. The
  // line still names DR06, so OK writes to record 6 again.
  script.Press("SEL SEL");
  EXPECT_EQ(script.BufferLine(4).substr(5, 5), "  V01");
  script.Press("OK");
  const auto changed = program.m_drParams.Record(6);
  EXPECT_EQ(changed[1], 0x20);
  EXPECT_EQ(changed[2], 0x01);
}

}  // namespace qm::tests
