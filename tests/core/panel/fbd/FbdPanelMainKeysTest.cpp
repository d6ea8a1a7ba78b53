// Up and Down on the FBD panel's main screen: the key-input guard, the status
// ring, the password digits, the HMI page rings, the field cursor and the
// HMI field editor.

#include "../LcdText.h"

#include <core/hmi/RenderHmiPage.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CRTC.h>
#include <core/panel/PanelGlyphs.h>

#include <support/FbdPanelScript.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

namespace qm::tests {
namespace {

// Runs Up and Down through a scripted panel and checks the resulting page, digit, cursor or field
// text. A test writes the program's flags and state first, since these decide what the same key
// does: turn a status page, step a password digit, change the HMI page, move between fields or
// alter the digit under the cursor. Field tests type a row into the LCD cells, press a key and
// read the cells back, so text and cursor column have to agree. Repaint counts tell a key that was
// dropped from one that was handled without a visible change.
class FbdPanelMainKeysTest : public ::testing::Test {
protected:
  std::string Cells(int cell, int count) const {
    std::string text;
    for (int i = 0; i < count; ++i) text += LcdChar(s.panel.m_lcdCells.Get(cell + i));
    return text;
  }
  /// An HMI page shown with its value under edit: the row typed, the cursor on a cell.
  void EditField(int row, const std::string& text, int cursor) {
    // The row counts from 0 while the cursor is an absolute cell, so callers add 16 per row
    // themselves. The three flags together make Up and Down change the value instead of the page
    // or the field.
    s.p().m_bHmiEditMode = 1;
    s.p().m_bHmiFieldSelected = 1;
    s.p().m_bHmiFieldEdit = 1;
    s.Type(16 * row, text);
    s.State(1, 0, 0, cursor);
  }
  int Repaints(const char* keys) {
    // The script's counter runs on through the test, so the difference belongs to these keys
    // alone.
    const int before = s.repaints;
    s.Press(keys);
    return s.repaints - before;
  }

  FbdPanelScript s;
};

TEST_F(FbdPanelMainKeysTest, testTheKeyInputsStopTheKeysOffPageZero) {
  s.p().m_nZSet = 1;
  s.p().m_nStatusPage = 3;
  EXPECT_EQ(Repaints("Up Down"), 0);
  EXPECT_EQ(s.p().m_nStatusPage, 3);

  s.p().m_nStatusPage = 0;
  // Two repaints show that both keys got through. Had Up turned to page 1, the guard would have
  // stopped Down and the page would not be 0.
  EXPECT_EQ(Repaints("Up Down"), 2);
  EXPECT_EQ(s.p().m_nStatusPage, 0);

  s.p().m_nFbdPanelWord = 1;  // SEL held frees the cursor keys
  s.Press("Up");
  EXPECT_EQ(s.p().m_nStatusPage, 1);
}

TEST_F(FbdPanelMainKeysTest, testTheStatusRingSkipsHiddenGroups) {
  struct Case {
    // Bits 2 and 3 hide the pages of the same number, while pages 6 to 9 use bits 10 to 13. With
    // those four hidden, Up from page 5 closes the ring at 0.
    int mask, start;
    const char* key;
    int page;
  };
  const Case cases[] = {
      {0, 9, "Up", 0},
      {0, 0, "Down", 9},
      {(1 << 2) | (1 << 3), 1, "Up", 4},
      {(1 << 2) | (1 << 3), 4, "Down", 1},
      {0xF << 10, 5, "Up", 0},
      {0xF << 10, 0, "Down", 5},
      {1 << 11, 6, "Up", 8},  // page 7 (A5) is bit 11
      {1 << 7, 6, "Up", 7},   // bit 7 hides no page here
  };
  for (const Case& c : cases) {
    s.p().m_nStatusPageHideMask = c.mask;
    s.p().m_nStatusPage = c.start;
    s.Press(c.key);
    EXPECT_EQ(s.p().m_nStatusPage, c.page) << c.mask << " from " << c.start << " " << c.key;
  }
}

TEST_F(FbdPanelMainKeysTest, testPasswordDigitsRunToFOnTheMainScreenAndInTheMenu) {
  s.p().m_nPasswordEntry = 1;
  s.p().m_anPanelDigits[4] = 9;
  // The cursor's column names the digit: cell 36 is column 4 and steps digit 4, cell 39 below
  // steps digit 7.
  s.State(1, 0, 10, 36);
  s.Press("Up");
  EXPECT_EQ(s.p().m_anPanelDigits[4], 10);
  // Ten presses bring 10 down to 0, and the eleventh wraps to 15.
  s.Press("Down*11");
  EXPECT_EQ(s.p().m_anPanelDigits[4], 15);
  s.Press("Up");
  EXPECT_EQ(s.p().m_anPanelDigits[4], 0);
  s.p().m_nFbdPanelWord = 1;
  // Here the held SEL has the opposite effect to the status pages: the key is dropped and the
  // digit stays.
  EXPECT_EQ(Repaints("Up"), 0);
  EXPECT_EQ(s.p().m_anPanelDigits[4], 0);

  s.p().m_nFbdPanelWord = 0;
  s.p().m_nPasswordEntry = 0;
  s.p().m_bPanelEditing = 1;
  s.p().m_anPanelDigits[7] = 15;
  s.State(2, 11, 10, 39);
  s.Press("Up");
  EXPECT_EQ(s.p().m_anPanelDigits[7], 0);
}

TEST_F(FbdPanelMainKeysTest, testBrowsingStopsAtTheEndsAndTheActiveRingWraps) {
  auto& first = s.Add<CHMI>("H01");
  // Page names are hexadecimal, so H1F is page 31, the upper end for browsing.
  s.Add<CHMI>("H1F");
  s.p().m_bHmiEditMode = 1;
  s.p().m_nHmiPage = 31;
  s.Press("Down");
  EXPECT_EQ(s.p().m_nHmiPage, 31);
  s.p().m_nHmiPage = 1;
  s.Press("Up");
  EXPECT_EQ(s.p().m_nHmiPage, 1);

  first.m_nState = 1;
  s.p().m_bSimulating = 1;
  s.p().m_bShowRunValues = 1;
  s.p().m_nHmiCount = 1;
  s.p().m_nHmiPage = 1;
  // From the one active page Up leads to 40, and Down leads back to 1. The flag checked after each
  // key tells whether the key chose the page.
  s.Press("Up");
  EXPECT_EQ(s.p().m_nHmiPage, 40);
  EXPECT_EQ(s.keypad.m_bHmiPageByKey, 0) << "one active page: Up leaves the choice to the tick";
  s.Press("Down");
  EXPECT_EQ(s.p().m_nHmiPage, 1);
  EXPECT_EQ(s.keypad.m_bHmiPageByKey, 1);
}

TEST_F(FbdPanelMainKeysTest, testTheFieldCursorGoesToTheNearestFieldRow) {
  s.p().m_bHmiEditMode = 1;
  s.p().m_bHmiFieldSelected = 1;
  // The renderer's marks of the fields' first cells; the page's glyphs are no marks.
  std::fill(s.p().m_anHmiCells.begin(), s.p().m_anHmiCells.end(), PanelGlyph::kBlank);
  const std::span<int, 64> marks = HmiEditMarks(s.p());
  marks[7] = 1;  // another field of the cursor's row is no candidate
  marks[22] = 1;
  marks[54] = 1;
  // From row 0 Down skips cell 7 and takes 22 in row 1; the next one passes the empty row 2 to 54
  // in row 3.
  s.State(1, 0, 0, 5);
  s.Press("Down");
  EXPECT_EQ(s.p().m_nCursorCell, 22);
  // The second Down finds no field row below and leaves the cursor at 54. Going up, two presses
  // reach 7 and the other two change nothing.
  s.Press("Down Down");
  EXPECT_EQ(s.p().m_nCursorCell, 54);
  s.Press("Up Up Up Up");
  EXPECT_EQ(s.p().m_nCursorCell, 7);
}

TEST_F(FbdPanelMainKeysTest, testAnalogOutputValuesKeepTheirModesLimit) {
  struct Case {
    int mode;
    const char* row;
    int column;
    const char* key;
    const char* value;
  };
  // The limit is 20.00 in mode 1 and 10.00 in mode 0. Up on the tens of 19.99 would give 29.99, so
  // the digit runs to 0; Down from 00.00 takes the highest tens digit allowed.
  const Case cases[] = {
      {1, " AQ01 19.99", 6, "Up", "09.99"},
      {1, " AQ01 00.00", 6, "Down", "20.00"},
      {0, " AQ01 00.00", 6, "Down", "10.00"},
      {0, " AQ01 00.00", 7, "Down", "09.00"},
      {1, " AQ05 00.00", 6, "Down", "10.00"},  // no fifth output: the 10.00 limit
  };
  for (const Case& c : cases) {
    s.p().m_anSysDrValues[0] = c.mode;  // AQ1's mode, as the AQ dialog stores it
    // The other outputs get mode 1, so a limit of 10.00 for AQ01 can come from its own entry
    // alone.
    for (std::size_t n = 1; n < 4; ++n) s.p().m_anSysDrValues[n] = 1;
    EditField(1, c.row, 16 + c.column);
    s.Press(c.key);
    EXPECT_EQ(Cells(22, 5), c.value) << c.row << " " << c.key;
  }
}

TEST_F(FbdPanelMainKeysTest, testRegisterOnOffAndCounterFields) {
  s.p().m_nDrSigned = 1;
  // Cell 22 is the sign's place, left of the digits. Down turns the blank into a minus and leaves
  // 32767 as it is.
  EditField(1, " DR01  32767", 22);
  s.Press("Down");
  EXPECT_EQ(s.panel.m_lcdCells.Get(22), PanelGlyph::kMinus);
  EXPECT_EQ(Cells(23, 5), "32767");

  // Either key rewrites all three cells, with a blank after ON so that no F of OFF remains.
  EditField(2, " M01 ON ", 37);
  s.Press("Up");
  EXPECT_EQ(Cells(37, 3), "OFF");
  EXPECT_EQ(s.panel.m_nHmiFieldValue, 0);
  s.Press("Down");
  EXPECT_EQ(Cells(37, 3), "ON ");
  EXPECT_EQ(s.panel.m_nHmiFieldValue, 1);

  EditField(3, " C01  9", 54);
  s.Press("Up");
  EXPECT_EQ(Cells(54, 1), "0");
  s.Press("Down");
  EXPECT_EQ(Cells(54, 1), "9");
}

TEST_F(FbdPanelMainKeysTest, testClockDaysRunRoundTheirMonth) {
  auto& hmi = s.Add<CHMI>("H01");
  // The escape ends at F0 because R is no hexadecimal digit. The byte marks the field, and R01
  // finds the clock by m_nRtcNo.
  const std::string row = "\xF0R01 2";
  std::copy(row.begin(), row.end(), hmi.m_szText.begin() + 16);
  auto& rtc = s.Add<CRTC>("RTC01");
  rtc.m_nRtcNo = 1;
  rtc.m_nMode = 2;
  // Year 03 is no leap year, so February runs from 28 to 01.
  rtc.m_strOnYear = "03";
  s.p().m_nHmiPage = 1;
  struct Case {
    int month, day;
    const char* key;
    const char* shown;
  };
  const Case cases[] = {
      {2, 28, "Up", "01"},
      {2, 1, "Down", "28"},
      {4, 30, "Up", "01"},
      {1, 31, "Up", "01"},
      {1, 30, "Up", "31"},
  };
  for (const Case& c : cases) {
    s.p().m_anPanelEditValues[3] = c.month;
    s.p().m_anPanelEditValues[4] = c.day;
    // The typed zeros are placeholders: the shown day comes from the edit values, month at index 3
    // and day at index 4. Cell 25 is the day's last digit.
    EditField(1, "     00 00", 25);
    s.Press(c.key);
    EXPECT_EQ(Cells(24, 2), c.shown) << c.month << "/" << c.day << " " << c.key;
  }
  s.p().m_anPanelEditValues[3] = 12;
  EditField(1, "     12 01", 22);
  // December wraps to January, both in cells 21 and 22 and in the stored edit value.
  s.Press("Up");
  EXPECT_EQ(Cells(21, 2), "01");
  EXPECT_EQ(s.p().m_anPanelEditValues[3], 1);
}

}  // namespace
}  // namespace qm::tests
