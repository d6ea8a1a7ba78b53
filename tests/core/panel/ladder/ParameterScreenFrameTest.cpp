/*
 * Checks that a parameter screen redrawn while the simulation runs shows live values, and that
 * after a stop it still shows the stored parameters. The fixture builds one rung for timer T01 and
 * one for PI01 and fills their parameter records; each test then starts the simulation, scans,
 * renders a screen and redraws it. Redrawing must not turn the page of a two-page block, whereas
 * rendering the same block again does.
 */
#include "../LcdText.h"

#include "../../sim/LadSimFixture.h"

#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/CharToGlyph.h>

#include <gtest/gtest.h>

namespace qm::tests {

namespace {

class ParameterScreenFrameTest : public ::testing::Test, protected LadSimFixture {
protected:
  ParameterScreenFrameTest() : panel(clock) {
    Rung(0, "I01", "T01");
    SetBytes(prog->m_timerParams, 1, 2, {0x11, 0x10, 0x00});  // mode 1, 0.01 s, preset 10.00
    PairRung(1, "I01", "PI", 1);
    SetBytes(prog->m_pidParams, 1, 9, {0x00, 0x01, 0x50});  // sampling 1.50 s
  }
  /// OK on the PARAMETER item: timer T01, the cursor on its letter.
  void OpenParameterItem() {
    // Rendering moves the cursor from 0 to cell 13, so the cursor glyph is read only afterwards,
    // from the cell where the cursor ended up.
    prog->m_nCursorCell = 0;
    prog->m_nPanelSubState = 3;
    panel.RenderRunParameterScreen(*prog, ' ', 'T', 1);
    panel.m_nCursorGlyph = panel.m_lcdCells.Get(prog->m_nCursorCell);
  }
  std::array<std::string, 4> Lines() const { return LcdLines(panel.m_lcdCells); }

  LadderPanel panel;
};

}  // namespace

TEST_F(ParameterScreenFrameTest, TimerScreenFollowsTheSimulationAndShowsParametersAfterIt) {
  Start();
  I(1) = 1;
  Scan();
  OpenParameterItem();
  EXPECT_EQ(prog->m_nCursorCell, 13);
  EXPECT_EQ(panel.m_nCursorGlyph, CharToGlyph('T'));
  std::string elapsed = Lines()[1];
  for (int round = 0; round < 3; ++round) {
    Tick(10);
    Scan();
    ASSERT_TRUE(panel.RedrawParameterScreen(*prog));
    EXPECT_NE(Lines()[1], elapsed) << round;
    elapsed = Lines()[1];
    EXPECT_EQ(Lines()[2], " T =10.00Sec    ");
  }
  sim->Stop();
  ASSERT_TRUE(panel.RedrawParameterScreen(*prog));
  EXPECT_EQ(Lines()[1], "                ");
  EXPECT_EQ(Lines()[2], " T =10.00Sec    ");
}

TEST_F(ParameterScreenFrameTest, PidScreenKeepsItsPageAcrossRedrawsAndTheSimulatorSwitch) {
  Start();
  I(1) = 1;
  Scan();
  // Cell 63 holds the page digit. Glyph 296 reads as 1, and it has to survive both the redraw and
  // the stop.
  panel.m_lcdCells.Set(63, 279);
  panel.RenderRunParameterScreen(*prog, 'P', 'I', 1);
  EXPECT_EQ(panel.m_lcdCells.Get(63), 296);
  EXPECT_EQ(Lines()[3], " TS= 001.50Sec 1");
  ASSERT_TRUE(panel.RedrawParameterScreen(*prog));
  EXPECT_EQ(panel.m_lcdCells.Get(63), 296);
  sim->Stop();
  ASSERT_TRUE(panel.RedrawParameterScreen(*prog));
  EXPECT_EQ(Lines()[0], "            PI01");
  EXPECT_EQ(Lines()[3], " TS= 001.50Sec 1");

  // The PI block screen of FUN.BLOCK on its second page.
  panel.m_lcdCells.ClearLines(0, 4);
  for (int i = 0; i < 4; ++i) panel.m_lcdCells.Set(44 + i, CharToGlyph("PI01"[i]));
  panel.m_bBlockScreenOpen = 1;
  prog->m_bTwoPageBlock = 1;
  // The first call draws page 1 and the second turns to page 2.
  panel.RenderLcdLiveBlockValues(*prog, 22);
  panel.RenderLcdLiveBlockValues(*prog, 22);
  ASSERT_EQ(panel.m_lcdCells.Get(63), 297);
  Start();
  Scan();
  // Written after the scan, so that the refresh finds exactly 250, shown with one decimal as
  // 0025.0.
  prog->m_runState.aPI[0][7] = 250;
  ASSERT_TRUE(panel.RefreshTwoPageBlock(*prog));
  EXPECT_EQ(panel.m_lcdCells.Get(63), 297);
  EXPECT_EQ(Lines()[2].substr(5, 6), "0025.0");
  prog->m_bTwoPageBlock = 0;
  EXPECT_FALSE(panel.RefreshTwoPageBlock(*prog));
}

}  // namespace qm::tests
