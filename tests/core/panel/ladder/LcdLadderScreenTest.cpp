/*
 * Draws ladder programs and notices into the panel's LCD cells and checks the glyphs, cursor,
 * blink requests and timers that result. A test fills the program, calls the panel, fires ticks by
 * hand and reads the cells back, so nothing waits for real time. Cells are numbered row by row,
 * sixteen to a ladder line: three contacts of three cells, each followed by a link cell, then a
 * coil group of four starting at the line's cell 12. Glyphs with no plain character are compared
 * by number.
 */
#include "../LcdText.h"

#include "../../sim/LadSimFixture.h"

#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LcdLadderScreen.h>
#include <core/panel/ladder/PanelTimers.h>
#include <core/panel/CharToGlyph.h>
#include <support/ManualTimerHost.h>

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace qm::tests {

namespace {

using LcdLadderScreenGlyphs = std::vector<int>;
// Glyph of an empty cell, expected where a line has no link or coil symbol and where a line notice
// has been taken away.
constexpr int LcdLadderScreenBType = 279;

// Spaces are converted like other characters, so a trailing space in an expected text has to match
// a cell too.
LcdLadderScreenGlyphs LcdLadderScreenGType(std::string_view text) {
  LcdLadderScreenGlyphs glyphs;
  for (const char c : text) glyphs.push_back(CharToGlyph(c));
  return glyphs;
}

// The panel keeps a pointer to the timer host and a callback into blinkPeriods. It is declared
// after both, so it is destroyed first and they outlive it.
class LcdLadderScreenTest : public ::testing::Test, protected LadSimFixture {
protected:
  LcdLadderScreenTest() : panel(clock) {
    panel.SetTimerHost(&timers);
    panel.SetBlinkControl([this](int periodMs) { blinkPeriods.push_back(periodMs); });
    // Closes the loop: a Tick in a test runs the panel's own timer handling before it returns, so
    // the cells can be checked straight afterwards.
    timers.SetTickHandler([this](int id) { panel.OnTimer(*prog, id); });
    prog->m_nPanelMode = 1;
    prog->m_nPanelLevel = 2;
    prog->m_nMenuItem = 1;
  }
  // Both ends are included: Cells(48, 59) gives twelve glyphs.
  LcdLadderScreenGlyphs Cells(int first, int last) const {
    LcdLadderScreenGlyphs cells;
    for (int c = first; c <= last; ++c) cells.push_back(panel.m_lcdCells.Get(c));
    return cells;
  }
  int Cell(int cell) const { return panel.m_lcdCells.Get(cell); }

  ManualTimerHost timers;
  // Every period the panel asked for, oldest first; a 0 comes when a temporary screen starts.
  std::vector<int> blinkPeriods;
  LadderPanel panel;
};

}  // namespace

TEST_F(LcdLadderScreenTest, FiveContactProgramsAreRefused) {
  prog->m_bFiveContact = 1;
  // Starts away from home so that the check for 0 below shows that opening moved the cursor.
  prog->m_nCursorCell = 40;
  panel.OpenLcdLadderScreen(*prog, 0);
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0], "5-Contact mode  ");
  EXPECT_EQ(Cells(16, 20), (LcdLadderScreenGlyphs{CharToGlyph('c'), CharToGlyph('a'), CharToGlyph('n'), 286, CharToGlyph('t')}));
  EXPECT_EQ(Cell(29), 280);
  // With no line notice running, no such tick can later draw over the refusal.
  EXPECT_FALSE(timers.IsTimerRunning(PanelTimer::kLineNotice));
  EXPECT_EQ(prog->m_nCursorCell, 0);
  panel.RenderLcdLadderProgram(*prog);
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0], "No LAD Display  ");
}

TEST_F(LcdLadderScreenTest, ContactsLinksAndCoils) {
  Contacts(0, {"I01", "-", "i02"});
  prog->m_grid[3] = '-';  // I01 joined to the wire after it
  Coil(0, "Q02", CoilPrefix::Set);
  Contacts(1, {"X03", "M04", "D00"});
  // A link joins its row to the one above, in link cell row * 16 + contact * 4 + 3. Links on rows
  // 1 and 2 at contact 1 therefore touch cells 7, 23 and 39: the first joined only downwards
  // (773), the second both ways (772), the third only upwards (774).
  Link(1, 1);
  Link(2, 1);
  PairCoil(1, "PI", 1);
  Contacts(2, {"-", "", ""});
  PairCoil(2, "MV", 1);
  Coil(3, "Q01");
  panel.RenderLcdLadderProgram(*prog);
  EXPECT_EQ(Cells(0, 3), (LcdLadderScreenGlyphs{CharToGlyph('I'), CharToGlyph('0'), CharToGlyph('1'), 942}));
  EXPECT_EQ(Cell(8), CharToGlyph('i'));
  EXPECT_EQ(Cells(12, 15), (LcdLadderScreenGlyphs{496, CharToGlyph('Q'), CharToGlyph('0'), CharToGlyph('2')}));
  // Contact 1: a link from row 1 down to row 2 and up to row 0.
  EXPECT_EQ(Cell(7), 773);
  EXPECT_EQ(Cell(23), 772);
  EXPECT_EQ(Cell(39), 774);
  // A D contact shows no number; wire glyphs fill its two digit cells.
  EXPECT_EQ(Cells(24, 26), (LcdLadderScreenGlyphs{CharToGlyph('D'), 942, 942}));
  // A two-letter coil takes all four cells, its first letter standing in the symbol cell.
  EXPECT_EQ(Cells(28, 31), LcdLadderScreenGType("PI01"));
  EXPECT_EQ(Cells(32, 35), LcdLadderScreenGlyphs(4, 942));
  EXPECT_EQ(Cell(44), LcdLadderScreenBType);  // an MV coil keeps a blank symbol cell
  EXPECT_EQ(Cells(45, 47), LcdLadderScreenGType("V01"));
  // Cell 60 is 3 * 16 + 12, the symbol cell of row 3, here with the glyph of a plain coil; the Set
  // coil on row 0 has 496 in that place.
  EXPECT_EQ(Cell(60), 771);
}

TEST_F(LcdLadderScreenTest, RowsTheProgramLacksAreNeverRead) {
  // A 300-line program: a link mark past its last line is not its own.
  prog->m_lineCount = 300;
  Contacts(299, {"I01", "", ""});
  prog->m_linkArea[static_cast<std::size_t>(300 * 16 + 2)] = 3;
  prog->m_cellPower[300][1][0] = 1;
  prog->m_cellPower[299][1][0] = 1;
  panel.RenderLcdLadderProgram(*prog);
  EXPECT_EQ(Cell(299 * 16 + 3), LcdLadderScreenBType);
  prog->m_bSimulating = 1;
  panel.m_lcdCells.Set(300 * 16, 942);  // beyond the program: no slot of the LCD ladder
  panel.UpdateLcdLadderStatus(*prog);
  EXPECT_EQ(Cell(300 * 16), 942);
}

TEST_F(LcdLadderScreenTest, OpeningShowsTheLineNoticeForASecond) {
  Contacts(0, {"I01", "-", "-"});
  Coil(0, "Q01");
  struct Case {
    int run;
    std::string_view notice;  // cells 48..59
  };
  for (const Case& c : {Case{1, "RUN LINE001 "}, Case{0, "STOP LINE001"}}) {
    prog->m_nPanelRunState = c.run;
    prog->m_nCursorCell = 20;
    panel.OpenLcdLadderScreen(*prog, 0);
    EXPECT_EQ(Cells(48, 59), LcdLadderScreenGType(c.notice)) << c.run;
    EXPECT_TRUE(timers.IsTimerRunning(PanelTimer::kLineNotice));
    EXPECT_EQ(timers.TimerPeriod(PanelTimer::kLineNotice), 1000);
    prog->m_nCursorCell = 5;  // a key moved it meanwhile
    ASSERT_TRUE(timers.Tick(PanelTimer::kLineNotice));
    EXPECT_FALSE(timers.IsTimerRunning(PanelTimer::kLineNotice));
    EXPECT_EQ(Cells(48, 59), LcdLadderScreenGlyphs(12, LcdLadderScreenBType));
    EXPECT_EQ(Cells(0, 2), LcdLadderScreenGType("I01"));
    EXPECT_EQ(prog->m_nCursorCell, 0);
    EXPECT_EQ(prog->m_nPanelSubState, 0);
    EXPECT_EQ(panel.m_nCursorGlyph, CharToGlyph('I'));
  }
}

TEST_F(LcdLadderScreenTest, WiresFollowThePowerFlowAndTurnThinWhenStopped) {
  Rung(2, "I01", "Q01");
  Link(2, 0);
  // The ladder is drawn before the first status update, which then changes the link and wire
  // glyphs in place.
  panel.RenderLcdLadderProgram(*prog);
  Start();
  I(1) = 1;
  // Power flow is worked out by the scan, so each input change needs one before the LCD is
  // updated.
  Scan();
  panel.UpdateLcdLadderStatus(*prog);
  EXPECT_EQ(Cells(32, 35), (LcdLadderScreenGlyphs{CharToGlyph('I'), CharToGlyph('0'), CharToGlyph('1'), 945}));
  EXPECT_EQ(Cells(36, 39), LcdLadderScreenGlyphs(4, 292));
  EXPECT_EQ(Cell(44), 771);  // coils never change
  I(1) = 0;
  Scan();
  panel.UpdateLcdLadderStatus(*prog);
  EXPECT_EQ(Cell(35), 774);
  // Power is put back before the stop. Otherwise the wires would already be thin from the dead
  // input and the last check would prove nothing about stopping.
  I(1) = 1;
  Scan();
  panel.UpdateLcdLadderStatus(*prog);
  sim->Stop();
  panel.UpdateLcdLadderStatus(*prog);
  EXPECT_EQ(Cells(35, 39), (LcdLadderScreenGlyphs{774, 942, 942, 942, 942}));
}

// --- timers ---------------------------------------------------------------------------

TEST_F(LcdLadderScreenTest, ASecondTemporaryScreenFirstRestoresTheFirst) {
  panel.RenderLcdLadderProgram(*prog);
  // The A is written to the buffer and not to the program, so its return at the end must come from
  // the saved cells and not from a fresh drawing.
  panel.m_lcdCells.Set(0, CharToGlyph('A'));
  prog->m_nCursorCell = 0;
  panel.m_nCursorGlyph = CharToGlyph('A');
  const auto notice = [](char c) { return [c](LcdBuffer& lcd) { lcd.Set(0, CharToGlyph(c)); }; };
  panel.StartTemporaryScreen(*prog, notice('B'));
  EXPECT_EQ(Cell(0), CharToGlyph('B'));
  EXPECT_EQ(blinkPeriods, (std::vector<int>{0}));
  // The first screen has to be undone before the second saves the cells. If not, the saved copy
  // would hold B and the tick would bring that back instead of A.
  panel.StartTemporaryScreen(*prog, notice('C'));
  EXPECT_EQ(Cell(0), CharToGlyph('C'));
  ASSERT_TRUE(timers.Tick(PanelTimer::kTempScreen));
  EXPECT_EQ(Cell(0), CharToGlyph('A'));
  EXPECT_EQ(panel.m_bTempScreen, 0);
  EXPECT_EQ(panel.m_bBlinkOn, 0);
  EXPECT_EQ(blinkPeriods.back(), PanelTimer::kBlinkRestartMs);
  // The timer fires once: the first tick stopped it, so there is none left to run.
  EXPECT_FALSE(timers.Tick(PanelTimer::kTempScreen));
}

TEST_F(LcdLadderScreenTest, AKeyEndsATimedNotice) {
  prog->m_nMenuItem = 2;
  panel.StartTimedNotice(*prog, [](LcdBuffer& lcd) { lcd.Set(11, 498); });
  EXPECT_EQ(prog->m_nTimedPanelFlag, 1);
  EXPECT_EQ(prog->m_nMenuItem, 0);
  EXPECT_EQ(Cell(11), 498);
  panel.CancelTimedNotice(*prog);
  EXPECT_EQ(prog->m_nTimedPanelFlag, 0);
  EXPECT_FALSE(timers.Tick(PanelTimer::kTimedNotice));  // its tick never comes
  // Cancelling also takes the notice off the LCD, without waiting for the tick.
  EXPECT_NE(Cell(11), 498);
  // Without a key the first tick ends it.
  panel.StartTimedNotice(*prog, nullptr);
  // The notice was started with no drawing function, which is allowed: flag and timer work the
  // same.
  ASSERT_TRUE(timers.Tick(PanelTimer::kTimedNotice));
  EXPECT_EQ(prog->m_nTimedPanelFlag, 0);
  EXPECT_EQ(prog->m_nPanelSubState, 0);
  EXPECT_FALSE(timers.IsTimerRunning(PanelTimer::kTimedNotice));
}

TEST_F(LcdLadderScreenTest, CellNoticeRestoresItsFourCells) {
  Contacts(2, {"I01", "M02", "T03"});
  panel.RenderLcdLadderProgram(*prog);
  // Cell 37 lies in the second contact's group, so the notice covers cells 36 to 39, the contact
  // and its link cell.
  prog->m_nCursorCell = 37;
  panel.m_nCursorGlyph = Cell(37);
  panel.StartCellNotice(*prog, [](LcdBuffer& lcd) {
    for (int c = 36; c < 40; ++c) lcd.Set(c, CharToGlyph('X'));
  });
  EXPECT_EQ(Cells(36, 39), LcdLadderScreenGType("XXXX"));
  // Meanwhile the buffer lost the line (an unstored edit): it is drawn again.
  panel.m_lcdCells.Set(32, LcdLadderScreenBType);
  ASSERT_TRUE(timers.Tick(PanelTimer::kCellNotice));
  EXPECT_EQ(Cells(36, 38), LcdLadderScreenGType("M02"));
  EXPECT_EQ(Cell(32), CharToGlyph('I'));
  EXPECT_EQ(prog->m_nCursorCell, 37);
  // The cursor stays on 37, the second character of M02, so the saved glyph is the 0 and not the X
  // of the notice.
  EXPECT_EQ(panel.m_nCursorGlyph, CharToGlyph('0'));
}

TEST_F(LcdLadderScreenTest, ClosingStopsEveryPanelTimer) {
  panel.OpenLcdLadderScreen(*prog, 0);
  panel.StartTemporaryScreen(*prog, nullptr);
  panel.StartTimedNotice(*prog, nullptr);
  panel.StopPanelTimers(prog.get());
  // Goes through the whole timer table, so a timer added there is covered as well, even if this
  // test never starts it.
  for (const PanelTimer::Entry& e : PanelTimer::kTable) EXPECT_FALSE(timers.IsTimerRunning(e.id)) << e.id;
  EXPECT_EQ(prog->m_nTimedPanelFlag, 0);
  EXPECT_EQ(panel.m_bTempScreen, 0);
}

}  // namespace qm::tests
