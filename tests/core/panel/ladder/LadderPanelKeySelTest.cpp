/*
 * Presses SEL through a scripted panel and checks what the press loads from the program's stored
 * settings into m_anPanelDigits, the digits an edit works on. The tests fill model fields and
 * bring up an item or a prompt, press SEL, then read the sub-state and the digits, and in places
 * the cursor cell. Program and script work on the same state, so a field written between two
 * presses is what the next press sees.
 */
#include "../LcdText.h"

#include <core/model/CLADProgram.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/NetworkPanelPages.h>
#include <support/PanelScript.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

namespace qm::tests {

namespace {

/// SEL on the settings items of a new program's panel, stopped.
class LadderPanelKeySelTest : public ::testing::Test {
protected:
  // m_nCursorGlyph holds the character the cursor covers. It goes back into the old cell before
  // m_nCursorCell changes; in the other order it would land on the new cell and the old one would
  // keep the cursor's picture.
  void Goto(int cell) {
    script.panel.m_lcdCells.Set(program.m_nCursorCell, script.panel.m_nCursorGlyph);
    program.m_nCursorCell = cell;
    script.panel.m_nCursorGlyph = script.panel.m_lcdCells.Get(cell);
  }
  int& Edit(int cell) { return program.m_anPanelDigits[static_cast<std::size_t>(cell)]; }

  CLADProgram program{ShippedCatalogueDir()};
  PanelScript script{program};
};

}  // namespace

TEST_F(LadderPanelKeySelTest, testSystemSettingsLoadThePageAndToggleCells61And62) {
  script.OpenItem(9);
  program.m_nIoCountIndex = 2;
  program.m_nIoAlarmOff = 1;
  program.m_nCKeep = 1;
  program.m_nZSet = 1;
  script.panel.m_nSettingPage = 2;
  script.panel.RenderSystemSettingScreen(program);
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, kPanelEditSubState);
  EXPECT_EQ(Edit(14), 2);
  EXPECT_EQ(Edit(30), 1);
  EXPECT_EQ(Edit(46), 1);
  EXPECT_EQ(Edit(62), 1);

  // The two cells change together: the 0 in cell 62 steps to -1 and the 3 in cell 61 is cleared,
  // then the next SEL takes -1 to 6.
  Goto(62);
  Edit(61) = 3;
  Edit(62) = 0;
  script.Press("SEL");
  EXPECT_EQ(Edit(61), 0);
  EXPECT_EQ(Edit(62), -1);
  script.Press("SEL");
  EXPECT_EQ(Edit(62), 6);
  // Elsewhere in the edit SEL does nothing at all.
  Goto(14);
  const int repaints = script.repaints;
  script.Press("SEL");
  EXPECT_EQ(Edit(14), 2);
  EXPECT_EQ(script.repaints, repaints);
}

TEST_F(LadderPanelKeySelTest, testClockRulePageStepsTheRuleChoiceAndLoadsItsFields) {
  script.OpenItem(10);
  program.m_anDstRules = {{{3, 25, 2, 10, 28}, {4, 1, 3, 9, 30}, {5, 12, 1, 11, 7}}};
  program.m_nDstMode = 0;
  DstScreenSource rules;
  rules.editDigits = program.m_anPanelDigits;
  RenderLabelFormScreen(script.panel.m_lcdCells, rules);
  ASSERT_NE(script.panel.m_lcdCells.Get(0), 329);
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, kPanelEditSubState);
  EXPECT_EQ(program.m_nCursorCell, 16);
  EXPECT_EQ(Edit(16), 0);
  const int expected[][2] = {{1, 3}, {2, 4}, {3, 5}, {0, 5}};  // rule, its first value (0: rule 3's stay)
  for (const auto& step : expected) {
    script.Press("SEL");
    EXPECT_EQ(Edit(16), step[0]);
    EXPECT_EQ(10 * Edit(41) + Edit(42), step[1]) << "rule " << step[0];
  }
  // Choice 0 loads nothing, so cells 62 and 63 still hold rule 3's last value, the 7 of {5, 12, 1,
  // 11, 7}.
  EXPECT_EQ(10 * Edit(62) + Edit(63), 7);
}

TEST_F(LadderPanelKeySelTest, testRegisterValueOpensFromItsColumnAndStepsItsSource) {
  program.m_nDrSigned = 0;
  const std::span<std::uint8_t> record = program.m_drParams.Record(1);
  record[1] = 0x10;
  record[2] = 0x12;
  record[3] = 0x34;
  script.OpenItem(5);
  Goto(5);
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, 0);
  Goto(6);
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, 1);
  // Byte 1 is split into its halves, 0x10 giving 1 and 0, while bytes 2 and 3 are loaded whole.
  EXPECT_EQ(Edit(0), 1);
  EXPECT_EQ(Edit(1), 0);
  EXPECT_EQ(Edit(2), 0x12);
  EXPECT_EQ(Edit(3), 0x34);
  script.Press("SEL");
  std::string field;
  for (int cell = 5; cell <= 10; ++cell) field += LcdChar(script.panel.m_lcdCells.Get(cell));
  EXPECT_EQ(field.substr(0, 5), "  V01");
  // Cells 5 and 6 are blank and V01 stands in cells 7 to 9, so the cursor is on its last digit.
  EXPECT_EQ(program.m_nCursorCell, 9);
}

TEST_F(LadderPanelKeySelTest, testPasswordPromptAndAnalogSettingsLoadTheirDigits) {
  program.m_nPasswordEntry = 1;
  Edit(4) = 7;
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, kPanelEditSubState);
  EXPECT_EQ(Edit(4), 0);
  program.m_nPasswordEntry = 0;

  const std::span<std::uint8_t> second = program.m_analogParams.Record(2);
  second[1] = 1;
  second[2] = 0x23;
  second[3] = 0x10;  // a negative offset
  second[4] = 0x45;
  script.OpenItem(11);
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, kPanelEditSubState);
  // Bytes 0x01 and 0x23 become the digits 1, 2 and 3. Of the offset 0x10, 0x45 only 0, 4 and 5 are
  // loaded: the upper half of its first byte is the sign, not a digit.
  EXPECT_EQ(Edit(43), 1);
  EXPECT_EQ(Edit(44), 2);
  EXPECT_EQ(Edit(45), 3);
  EXPECT_EQ(Edit(59), 0);
  EXPECT_EQ(Edit(60), 4);
  EXPECT_EQ(Edit(61), 5);
}

TEST_F(LadderPanelKeySelTest, testNetworkSlavePageLoadsTheEntryOfItsOwnLine) {
  script.OpenItem(18);
  program.m_anNetIoScreenValues = {1, 3, 1, 1};
  CNetIoEntry& entry = program.m_aNetIoNQ[2];
  entry.m_abIp = {127, 0, 0, 5};
  entry.m_nKind = 2;
  entry.m_nIndex = 0x1A;
  program.m_nPanelSubState = 5;
  NetworkPanelPages(script.panel.m_lcdCells, program, script.panel.m_nCursorGlyph).RenderSlaveIpSetScreen('%', 3);
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, 15);
  EXPECT_EQ(Edit(32), 1);
  EXPECT_EQ(Edit(33), 2);
  EXPECT_EQ(Edit(34), 7);
  EXPECT_EQ(Edit(46), 5);
  EXPECT_EQ(Edit(54), 2);
  EXPECT_EQ(Edit(55), 1);
  EXPECT_EQ(Edit(56), 10);
  // The address page: the address into the digits from cell 16.
  script.OpenItem(17);
  program.m_dwIpAddress = 0;
  program.m_nPanelSubState = 3;
  script.Press("SEL");
  EXPECT_EQ(program.m_nPanelSubState, 13);
}

}  // namespace qm::tests
