#include <core/model/CLADProgram.h>
#include <core/panel/ladder/HmiFieldKeys.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/CharToGlyph.h>
#include <support/PanelScript.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <string>

namespace qm::tests {

namespace {

/// HMI/Text page 1 shown on the main screen of a stopped program: line 1 the
/// preset of timer T05 (1234, time base 1).
class HmiFieldKeysTest : public ::testing::Test {
protected:
  HmiFieldKeysTest() {
    program.m_hmiParams.Record(1)[1] = 0x10;  // the page is displayed
    auto& screen = program.m_hmiScreens[1];
    std::fill(screen.begin(), screen.begin() + 64, static_cast<std::uint8_t>(' '));
    SetLine(1, 240, "T05 1");
    const std::span<std::uint8_t> timer = program.m_timerParams.Record(5);
    timer[0] = 0x85;
    timer[1] = 0x11;
    timer[2] = 0x12;
    timer[3] = 0x34;
    script.panel.LayoutSimulatorPanel(program);
  }
  void SetLine(int line, std::uint8_t code, const std::string& rest) {
    auto& screen = program.m_hmiScreens[1];
    screen[static_cast<std::size_t>(16 * line)] = code;
    for (std::size_t i = 0; i < rest.size(); ++i) screen[16 * static_cast<std::size_t>(line) + 1 + i] = static_cast<std::uint8_t>(rest[i]);
  }
  /// SEL pressed and released with the mouse.
  void Sel(int flags = PanelInputFlag::kLeftButton) {
    const PanelGeometry& g = script.panel.m_geometry;
    const Point at = g.keyCentres[static_cast<std::size_t>(PanelGeometry::kSlotOfKey[1])];
    script.keypad.OnPanelButtonDown(at, flags);
    script.keypad.OnPanelButtonUp(at, flags);
  }
  std::string Line(int line) const { return script.BufferLine(line); }

  CLADProgram program{ShippedCatalogueDir()};
  PanelScript script{program};
};

}  // namespace

TEST_F(HmiFieldKeysTest, testSelOpensThePageSelectsTheFieldAndShowsThePresetWithItsPoint) {
  Sel(PanelInputFlag::kLeftButton | PanelInputFlag::kControl);
  EXPECT_EQ(program.m_bHmiEditMode, 0);  // not with Ctrl held
  Sel();
  ASSERT_EQ(program.m_bHmiEditMode, 1);
  EXPECT_EQ(script.deviceCalls.back(), "HmiStart");
  EXPECT_EQ(program.m_nHmiPage, 1);

  Sel();
  EXPECT_EQ(program.m_bHmiFieldSelected, 1);
  EXPECT_EQ(program.m_nCursorCell, 16 + 5);
  EXPECT_EQ(script.keypad.m_hmiEditableCells[21], 1);

  // The edit starts from the preset's digits with the point of its time base.
  for (int i = 0; i < 5; ++i) script.panel.m_lcdCells.Put(1, 5 + i, CharToGlyph("1234 "[i]));
  Sel();
  EXPECT_EQ(program.m_bHmiFieldEdit, 1);
  EXPECT_EQ(Line(1).substr(5, 5), "12.34");
  EXPECT_EQ(script.panel.m_nCursorGlyph, CharToGlyph('1'));

  // The ring: after the constant the first reference; past AR the constant of the time base.
  Sel();
  EXPECT_EQ(Line(1).substr(5, 5), " V01 ");
  EXPECT_EQ(program.m_nCursorCell, 16 + 8);
  for (int i = 0; i < 12 && Line(1).substr(5, 2) != "AR"; ++i) Sel();
  ASSERT_EQ(Line(1).substr(5, 2), "AR");
  Sel();
  EXPECT_EQ(Line(1).substr(5, 5), "00.00");
  EXPECT_EQ(program.m_nCursorCell, 16 + 5);
}

TEST_F(HmiFieldKeysTest, testAReferencePresetPutsTheCursorOnItsNumber) {
  program.m_timerParams.Record(5)[2] = 0xC3;  // C03
  Sel();
  Sel();
  EXPECT_EQ(program.m_nCursorCell, 16 + 8);  // no digit in column 5
  Sel();
  EXPECT_EQ(Line(1).substr(5, 4), " C03");
  EXPECT_EQ(program.m_nCursorCell, 16 + 8);
}

TEST_F(HmiFieldKeysTest, testTimeBasesTwoAndOthersAndAClockFieldIgnoresSel) {
  program.m_timerParams.Record(5)[1] = 0x12;
  Sel();
  Sel();
  Sel();
  EXPECT_EQ(Line(1).substr(5, 5), "123.4");
  for (int i = 0; i < 16 && Line(1).substr(5, 2) != "AR"; ++i) Sel();
  Sel();
  EXPECT_EQ(Line(1).substr(5, 5), "000.0");
  // Past AR in time base 3: four zeros and a blank.
  program.m_timerParams.Record(5)[1] = 0x13;
  for (int i = 0; i < 16 && Line(1).substr(5, 2) != "AR"; ++i) Sel();
  Sel();
  EXPECT_EQ(Line(1).substr(5, 5), "0000 ");

  SetLine(2, 240, "R01 1");
  program.m_nCursorCell = 32 + 6;
  script.panel.m_nCursorGlyph = script.panel.m_lcdCells.Get(38);
  const std::string before = Line(2);
  HmiFieldKeysTest::Sel();
  EXPECT_EQ(Line(2), before);
}

TEST_F(HmiFieldKeysTest, testProgramPagesSelectAtOnceLoadTheMarkerAndMonitoringNeverEdits) {
  // The page's own coil is on: the first press selects.
  SetLine(0, 241, "M0A");
  program.m_nPanelRunState = 1;
  program.m_elemStates.anM[9] = 1;
  program.m_elemStates.anH[0] = 1;
  script.panel.FollowHmiCoils(program);
  ASSERT_EQ(program.m_nHmiCount, 1);
  program.m_bMonitoring = 1;
  Sel();
  EXPECT_EQ(program.m_bHmiFieldSelected, 1);
  EXPECT_EQ(program.m_nCursorCell, 5);
  EXPECT_EQ(script.keypad.m_hmiWork.fieldOn, 1);  // M0A's state where the cursor landed
  Sel();
  EXPECT_EQ(program.m_bHmiFieldEdit, 0);
  program.m_bMonitoring = 0;
  Sel();
  EXPECT_EQ(program.m_bHmiFieldEdit, 1);

  // Stopped, the marker field is skipped: the selection starts on the timer.
  program.m_nPanelRunState = 0;
  program.m_bHmiFieldEdit = 0;
  program.m_bHmiFieldSelected = 0;
  Sel();
  EXPECT_EQ(program.m_nCursorCell, 16 + 5);
}

}  // namespace qm::tests

namespace qm::tests {

namespace {

/// OK on a field being edited: the cursor on its line, its cells as the keys left them.
class HmiFieldOkTest : public HmiFieldKeysTest {
protected:
  void Edit(int line, int column, const std::string& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      script.panel.m_lcdCells.Put(line, column + static_cast<int>(i), cells[i] == '=' ? PanelGlyph::kEquals : CharToGlyph(cells[i]));
    }
    program.m_nHmiPage = 1;
    program.m_bHmiEditMode = 1;
    program.m_bHmiFieldSelected = 1;
    program.m_bHmiFieldEdit = 1;
    program.m_nCursorCell = 16 * line + column;
    script.panel.m_nCursorGlyph = script.panel.m_lcdCells.Get(program.m_nCursorCell);
  }
};

}  // namespace

TEST_F(HmiFieldOkTest, testATimerPresetGoesIntoItsRecordAndThePageShowsAgain) {
  Edit(1, 5, "43.21");
  script.Press("OK");
  const auto timer = program.m_timerParams.Record(5);
  EXPECT_EQ(timer[2], 0x43);
  EXPECT_EQ(timer[3], 0x21);
  EXPECT_EQ(program.m_bHmiFieldEdit, 0);
  EXPECT_EQ(script.modified, 1);
  EXPECT_EQ(Line(1).substr(5, 5), "43.21");
  EXPECT_TRUE(script.deviceCalls.empty() || script.deviceCalls.back().rfind("PW", 0) != 0);

  // A reference's name: its operand code in bytes 2, 3 and 6.
  Edit(1, 5, " C03");
  script.Press("OK");
  EXPECT_EQ(timer[2], 0xC3);
}

TEST_F(HmiFieldOkTest, testARegisterFieldStoresItsSignedValue) {
  program.m_nDrSigned = 1;
  SetLine(2, 240, "D03 1");
  Edit(2, 1, "DR03=-12345");
  program.m_nCursorCell = 32 + 9;
  script.panel.m_nCursorGlyph = script.panel.m_lcdCells.Get(41);
  script.Press("OK");
  const auto r = program.m_drParams.Record(3);
  EXPECT_EQ(r[1], 0x11);
  EXPECT_EQ(r[2], 0x23);
  EXPECT_EQ(r[3], 0x45);
  EXPECT_EQ(script.modified, 1);
}

TEST_F(HmiFieldOkTest, testAMarkerFieldSwitchesItsStateAndForcesItWhileMonitoring) {
  SetLine(0, 241, "M0A");
  Edit(0, 5, "ON ");
  script.keypad.m_hmiWork.fieldOn = 1;
  program.m_bMonitoring = 1;
  script.Press("OK");
  EXPECT_EQ(program.m_elemStates.anM[9], 1);
  ASSERT_FALSE(script.deviceCalls.empty());
  EXPECT_EQ(script.deviceCalls.back(), "CW M0A1");
  EXPECT_EQ(script.modified, 0);  // the program's text is not changed

  // A refused "CW" is reported; the state stays confirmed.
  script.coilWritten = false;
  Edit(0, 5, "OFF");
  script.keypad.m_hmiWork.fieldOn = 0;
  script.Press("OK");
  EXPECT_EQ(program.m_elemStates.anM[9], 0);
  EXPECT_EQ(script.deviceCalls.back(), "Message Write failed: CW!");
  program.m_bMonitoring = 0;
}

TEST_F(HmiFieldOkTest, testAValueTheFrameCannotCarrySendsNothingAndSaysSo) {
  program.m_bLinked = 1;
  Edit(1, 5, " T11");  // T17: no reference form in "PW"
  script.Press("OK");
  EXPECT_EQ(program.m_timerParams.Record(5)[2], 0xE1);  // the program keeps it
  EXPECT_EQ(script.messages, std::vector<int>{64560});
  // A two-letter block stepped in with SEL has no form either: never "A00".
  for (const char* name : {"AT01", "DR05", "NQ02"}) {
    script.messages.clear();
    Edit(1, 5, name);
    script.Press("OK");
    EXPECT_EQ(program.m_timerParams.Record(5)[2], 0xA0) << name;
    EXPECT_EQ(script.messages, std::vector<int>{64560}) << name;
    EXPECT_TRUE(script.deviceCalls.empty() || script.deviceCalls.back().rfind("PW", 0) != 0) << name;
  }
  program.m_bLinked = 0;
}

}  // namespace qm::tests
