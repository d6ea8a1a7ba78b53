// The FBD panel's keypad: the release of a click, the HMI page choice, the
// cursor keys, SEL, the value keys of the block item and the steppers.

#include "../LcdText.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CAR.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CInput.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CShift.h>
#include <core/model/CTimer.h>
#include <core/model/CZ.h>
#include <core/panel/fbd/FbdValueSteppers.h>
#include <core/panel/PanelCalendar.h>
#include <core/panel/CharToGlyph.h>

#include <support/FbdPanelScript.h>
#include <support/FbdTestDiagram.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qm::tests {
namespace {

// The sub-state the tests expect once SEL has opened an edit. State takes it as its third argument
// to start a test inside one, followed by the cursor cell.
constexpr int kEdit = 10;
// Passed to ShowBlock by the tests that begin with the cursor on a value under edit.
constexpr int kFbdPanelKeypadField = 2;

Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The script object holds the program, the panel, its keypad and the view timers. A test brings
// the panel into a state with State or ShowBlock, may overwrite LCD cells with Type, then presses
// a key by name or releases the button at a point, and checks the program and the LCD. The script
// also counts repaints, so an unchanged count shows that a key drew nothing. Tests that need a
// fresh panel for every case build a local script.
class FbdPanelKeypadTest : public ::testing::Test {
protected:
  Point KeyPoint(int key) const { return s.KeyPoint(key); }
  /// The cells from a cell as text.
  std::string Cells(int cell, int count) const {
    std::string text;
    for (int i = 0; i < count; ++i) text += LcdChar(s.panel.m_lcdCells.Get(cell + i));
    return text;
  }
  // The pair of states decides what the page choice sees: 1 after 0 is a page that just came on, 0
  // after 1 one that just went off. No scan runs in these tests, so they move the previous state
  // by hand.
  CItemBase& Hmi(const std::string& name, int state, int previous) {
    CItemBase& hmi = s.Add<CHMI>(name);
    hmi.m_nState = state;
    hmi.m_nPrevState = previous;
    return hmi;
  }

  FbdPanelScript s;
};

// --- the release ------------------------------------------------------------------------------

TEST_F(FbdPanelKeypadTest, testDuringANoticeAKeyOnlyEndsTheNotice) {
  // Sub-state 3 and cursor cell 32 are there to be found unchanged after the key.
  s.State(2, 0, 3, 32);
  s.panel.StartTimedNotice(s.p(), nullptr);
  // The release still returns the code of the key it hit, although the key's action is not carried
  // out.
  EXPECT_EQ(s.keypad.OnPanelButtonUp(s.p(), KeyPoint(FbdPanelKey::kDown)), FbdPanelKey::kDown);
  EXPECT_EQ(s.p().m_nTimedPanelFlag, 0);
  EXPECT_FALSE(s.viewTimers.IsTimerRunning(FbdPanelTimer::kTimedNotice));
  EXPECT_EQ(s.p().m_nPanelSubState, 3);  // the screen's state stays
  EXPECT_EQ(s.p().m_nCursorCell, 32);    // and Down did not run
}

TEST_F(FbdPanelKeypadTest, testCtrlHoldsTheZKeyAndTheReleaseDoesNotRepaint) {
  auto& z1 = s.Add<CZ>("Z01");
  s.p().m_nZSet = 1;
  s.keypad.OnPanelControlKey(s.p(), true);
  ASSERT_EQ(s.keypad.m_bZKeyLatch, 1);
  s.panel.OnPanelButtonDown(s.p(), KeyPoint(FbdPanelKey::kUp), true);
  // Counted after the press, so the comparison below covers the release alone.
  const int repaints = s.repaints;
  s.keypad.OnPanelButtonUp(s.p(), KeyPoint(FbdPanelKey::kUp));
  EXPECT_EQ(s.p().m_elemStates.anZ[0], 1);
  EXPECT_EQ(z1.m_nState, 1);
  EXPECT_EQ(s.repaints, repaints);
  // Without the latch the release lets Z01 go, with the edge for one scan.
  s.keypad.OnPanelControlKey(s.p(), false);
  s.panel.OnPanelButtonDown(s.p(), KeyPoint(FbdPanelKey::kUp), true);
  s.keypad.OnPanelButtonUp(s.p(), KeyPoint(FbdPanelKey::kUp));
  EXPECT_EQ(s.p().m_elemStates.anZ[0], 0);
  EXPECT_EQ(z1.m_nState, 0);
  EXPECT_EQ(z1.m_nPrevState, 1);
  EXPECT_EQ(static_cast<CZ&>(z1).m_bForced, 1);
}

TEST_F(FbdPanelKeypadTest, testSwitchesToggleTheirInputBlocks) {
  auto& i1 = s.Add<CInput>("I01");
  auto& i9 = s.Add<CInput>("I09");
  s.p().m_bSimulating = 1;  // the switches are drawn while simulating
  // The layout fills the switch rectangles that the clicks below aim at, so it has to run after
  // the simulating flag is set.
  s.panel.LayoutSimulatorPanel(s.p());
  const Point first = Centre(s.panel.m_geometry.switchRects.at(0));
  s.keypad.OnPanelButtonUp(s.p(), first);
  EXPECT_EQ(s.p().m_elemStates.anI[0], 1);
  EXPECT_EQ(i1.m_nState, 1);
  EXPECT_EQ(static_cast<CInput&>(i1).m_bForced, 1);
  // The seventh switch of model 0x4A is I09; a block set by a link this scan stays.
  s.p().m_nModelCode = 0x4A;
  const Point seventh = Centre(s.panel.m_geometry.switchRects.at(6));
  s.keypad.OnPanelButtonUp(s.p(), seventh);
  EXPECT_EQ(s.p().m_elemStates.anI[8], 1);
  EXPECT_EQ(s.p().m_elemStates.anI[6], 0);
  EXPECT_EQ(i9.m_nState, 1);
  // A held block parts from the input table: the click turns anI[0] off while the block keeps
  // state 1.
  i1.m_bHeld = 1;
  s.keypad.OnPanelButtonUp(s.p(), first);
  EXPECT_EQ(s.p().m_elemStates.anI[0], 0);
  EXPECT_EQ(i1.m_nState, 1);
  // While monitoring nothing toggles.
  s.p().m_bMonitoring = 1;
  s.keypad.OnPanelButtonUp(s.p(), seventh);
  EXPECT_EQ(s.p().m_elemStates.anI[8], 1);
}

TEST_F(FbdPanelKeypadTest, testTheAnalogBoxesStepTheVoltageAndTheInputThatFollows) {
  struct Case {
    int stepMode;
    float volts;
    int button;  ///< 1 minus, 2 plus
    int inputBefore;
    float expected;
    int inputAfter;
    int rawCount;  ///< hundredths x 4096 / 1000, truncated
  };
  // Mode 0 moves the value by 1 V and mode 2 by 0.1 V; a step from 9.5 to 10.5 or from 0.5 to -0.5
  // is refused. I09 goes on at 9.85 and off at 4.95, but 9.5 leaves it off and 9.75 leaves it on,
  // so between the two limits it keeps its state. Count for 9.85 V: 985 x 4096 / 1000 = 4034.56,
  // stored as 4034.
  const std::array cases{
      Case{0, 8.5f, 2, 0, 9.5f, 0, 3891},   Case{0, 9.5f, 2, 0, 9.5f, 0, 3891},  Case{0, 0.5f, 1, 0, 0.5f, 0, 204},
      Case{2, 9.75f, 2, 0, 9.85f, 1, 4034}, Case{2, 5.05f, 1, 1, 4.95f, 0, 2027}, Case{2, 9.85f, 1, 1, 9.75f, 1, 3993},
  };
  s.p().m_bSimulating = 1;
  s.panel.LayoutSimulatorPanel(s.p());
  CItemBase& i9 = s.Add<CInput>("I09");
  for (const Case& c : cases) {
    s.panel.m_nAnalogDigit[0] = c.stepMode;
    s.p().m_afSimAnalog[0] = c.volts;
    // The state before the step is set by hand because the result between the limits depends on
    // it.
    s.p().m_elemStates.anI[8] = c.inputBefore;
    s.keypad.OnPanelButtonUp(s.p(), Centre(s.panel.m_geometry.analogButtonRects[0][static_cast<std::size_t>(c.button)]));
    EXPECT_NEAR(s.p().m_afSimAnalog[0], c.expected, 1e-4) << c.volts;
    EXPECT_EQ(s.p().m_elemStates.anI[8], c.inputAfter) << c.volts;
    EXPECT_EQ(i9.m_nState, c.inputAfter) << c.volts;
    // Settings word 63 (the extended settings start at word 32): the count the file stores.
    EXPECT_EQ(s.p().m_anExtSettings[31], c.rawCount) << c.volts;
  }
  // The mode button steps 0 -> 2 -> 3 -> 0 and leaves the value.
  s.panel.m_nAnalogDigit[0] = 0;
  for (const int mode : {2, 3, 0}) {
    s.keypad.OnPanelButtonUp(s.p(), Centre(s.panel.m_geometry.analogButtonRects[0][0]));
    EXPECT_EQ(s.panel.m_nAnalogDigit[0], mode);
  }
  // 9.75 is what the last case of the table left behind.
  EXPECT_NEAR(s.p().m_afSimAnalog[0], 9.75f, 1e-4);
}

// --- HMI pages --------------------------------------------------------------------------------

TEST_F(FbdPanelKeypadTest, testTheTickChoosesTheHighestPageUnlessTheUserPaged) {
  auto& h3 = Hmi("H03", 1, 1);
  auto& h7 = Hmi("H07", 1, 1);
  auto& h9 = Hmi("H09", 0, 0);
  s.keypad.SelectActiveHmiPage(s.p());
  // The count covers the pages that are on, H03 and H07; the highest of them is chosen.
  EXPECT_EQ(s.p().m_nHmiCount, 2);
  EXPECT_EQ(s.p().m_nHmiPage, 7);
  // Paged to 3 by the user: a page that just came on takes over.
  s.keypad.m_bHmiPageByKey = 1;
  s.p().m_nHmiPage = 3;
  s.keypad.SelectActiveHmiPage(s.p());
  EXPECT_EQ(s.p().m_nHmiPage, 3);
  // H09 now has state 1 after 0. That edge beats the user's choice of page 3, which the call
  // before had respected.
  h9.m_nState = 1;
  s.keypad.SelectActiveHmiPage(s.p());
  EXPECT_EQ(s.p().m_nHmiPage, 9);
  // H07 going off ends the lock; the next tick takes the highest page again.
  h9.m_nPrevState = 1;
  s.p().m_nHmiPage = 3;
  h7.m_nState = 0;
  s.keypad.SelectActiveHmiPage(s.p());
  EXPECT_EQ(s.keypad.m_bHmiPageByKey, 0);
  h7.m_nPrevState = 0;
  s.keypad.SelectActiveHmiPage(s.p());
  EXPECT_EQ(s.p().m_nHmiPage, 9);
  (void)h3;
}

TEST_F(FbdPanelKeypadTest, testShowNextHmiPageTurnsBackAndRunsIntoTheStatusPages) {
  Hmi("H02", 0, 0);
  Hmi("H05", 0, 0);
  // The last argument is the direction, 1 up and 0 down, and the search begins at the page number
  // given. Both pages have state 0 and are still found, as the program is not running here.
  s.keypad.ShowNextHmiPage(s.p(), 6, 1);  // nothing above 5: back to 5
  EXPECT_EQ(s.p().m_nHmiPage, 5);
  s.p().m_bHmiEditMode = 1;
  s.keypad.ShowNextHmiPage(s.p(), 3, 0);
  EXPECT_EQ(s.p().m_nHmiPage, 2);
  // Past 31 while running with a page enabled: status page 8 as page 32.
  s.p().m_bShowRunValues = 1;
  s.p().m_nHmiCount = 1;
  s.p().m_nStatusPage = 0;
  s.keypad.ShowNextHmiPage(s.p(), 32, 1);
  EXPECT_EQ(s.p().m_nHmiPage, 32);
  EXPECT_EQ(s.p().m_nStatusPage, 0);  // put back after drawing
  // The text drawn for page 32 is kept and compared with what the main screen draws when status
  // page 8 is selected directly.
  const auto shown = LcdLines(s.panel.m_lcdCells);
  s.p().m_nStatusPage = 8;
  s.panel.RenderLcdMainScreen(s.p());
  EXPECT_EQ(LcdLines(s.panel.m_lcdCells), shown);
  // No displayable page at all: the HMI pages end.
  FbdPanelScript empty;
  empty.p().m_bHmiEditMode = 1;
  empty.keypad.ShowNextHmiPage(empty.p(), 1, 1);
  EXPECT_EQ(empty.p().m_bHmiEditMode, 0);
}

// --- Left and Right ---------------------------------------------------------------------------

TEST_F(FbdPanelKeypadTest, testRightAndLeftStepTheBlockListWithWrap) {
  s.Add<CTimer>("B001");
  s.Add<CTimer>("B002");
  s.Add<CTimer>("B003");
  s.p().m_nPanelLevel = 2;
  s.keys.OpenParameterList(s.p());
  ASSERT_EQ(s.keys.m_ParamBlocks.size(), 3U);
  const int repaints = s.repaints;
  for (const char* name : {"B002", "B003", "B001"}) {
    s.Press("Right");
    EXPECT_EQ(s.p().m_pPanelBlock->m_strName, name);
  }
  EXPECT_EQ(s.repaints, repaints);  // Right on the name ends without a repaint
  // The loop ended on B001, so Left wraps from the first block to the last.
  s.Press("Left");
  EXPECT_EQ(s.p().m_pPanelBlock->m_strName, "B003");
  // From the link screens cell 0 stays on its block.
  s.keys.m_bParamFromLink = 1;
  s.Press("Right");
  EXPECT_EQ(s.p().m_pPanelBlock->m_strName, "B003");
}

TEST_F(FbdPanelKeypadTest, testTheCursorSkipsBlanksAndPoints) {
  struct Case {
    int type;
    int from;
    const char* key;
    int to;
  };
  // A timer preset "1234 " (cell 40 blank) with its time base in 41; a counter 12.34.
  const std::array cases{Case{20, 39, "Right", 41}, Case{20, 41, "Left", 39}, Case{21, 37, "Right", 39},
                         Case{21, 39, "Left", 37}, Case{20, 36, "Left", 36}};
  for (const Case& c : cases) {
    FbdPanelScript t;
    CItemBase& block = t.Add(c.type, "B001");
    t.ShowBlock(block, c.from);
    // Type writes from cell 36 on, which puts the timer's blank at 40 and the counter's point at
    // 38. The cursor has to jump over these: 39 to 41 and 37 to 39.
    t.Type(36, c.type == 20 ? "1234 S" : "12.34 ");
    // Type changed the cells after ShowBlock had placed the cursor, so the glyph under it has to
    // be read again before the key.
    t.panel.m_nGlyphUnderCursor = t.panel.m_lcdCells.Get(c.from);
    t.Press(c.key);
    EXPECT_EQ(t.p().m_nCursorCell, c.to) << c.type << " " << c.from << " " << c.key;
  }
}

TEST_F(FbdPanelKeypadTest, testLeftFollowsAnInputIntoItsBlockAndRightReturns) {
  AddFbdBlock(s.p(), 5, "Q01", {400, 100});
  AddFbdBlock(s.p(), 24, "B005", {200, 100});
  // The output of B005 feeds the first input of Q01; this link is the path that Left follows.
  s.p().ConnectPins(FbdPin(s.p(), "B005", "0", 1), FbdPin(s.p(), "Q01", "1", 0), 1);
  s.State(2, 1, 0, 0);
  s.keys.OpenFbdLinkItem(s.p());
  ASSERT_EQ(s.p().m_nCursorCell, 38);
  s.Press("Left");  // from the name to the first input
  // The input's cell comes from the drawing, so the test asks just that it lies left of the name
  // in cell 38.
  const int input = s.p().m_nCursorCell;
  EXPECT_LT(input, 38);
  s.Press("Left");
  ASSERT_NE(s.p().m_pPanelBlock, nullptr);
  EXPECT_EQ(s.p().m_pPanelBlock->m_strName, "B005");
  EXPECT_EQ(s.p().m_nCursorCell, 12);
  // The path remembers the block that was left. Right takes Q01 from it again and empties it.
  EXPECT_EQ(s.panel.m_blockPath, (std::vector<std::string>{"Q01"}));
  s.Press("Right");
  EXPECT_EQ(s.p().m_pPanelBlock->m_strName, "Q01");
  EXPECT_EQ(s.p().m_nCursorCell, 38);
  EXPECT_TRUE(s.panel.m_blockPath.empty());
}

TEST_F(FbdPanelKeypadTest, testTheClockRingsAndTheStatusDisplays) {
  // The running menu's clock (item 6, monitored): Right wraps 43 -> 20, Left stops at 20.
  s.p().m_bMonitoring = 1;
  s.State(2, 6, kEdit, 43);
  s.Press("Right");
  EXPECT_EQ(s.p().m_nCursorCell, 20);
  s.Press("Left");
  EXPECT_EQ(s.p().m_nCursorCell, 20);
  // The stopped menu's clock page (its version mark in cell 12) wraps both ways.
  s.p().m_bMonitoring = 0;
  s.State(2, 9, kEdit, 20);
  s.lcd().Set(12, 333);
  s.Press("Left");
  EXPECT_EQ(s.p().m_nCursorCell, 43);
  // The first Right wraps from 43 to 20, the second goes on to 21.
  s.Press("Right Right");
  EXPECT_EQ(s.p().m_nCursorCell, 21);
  // Status page 7 with the Z keys on: only a held SEL switches its display.
  s.State(1, 0, -1, 0);
  s.p().m_nZSet = 1;
  s.p().m_nStatusPage = 7;
  s.Press("Left");
  EXPECT_EQ(s.p().m_bAnalogCurrentMode, 0);
  // Stands for a held SEL; the same Left key without it changed nothing above.
  s.p().m_nFbdPanelWord = 1;
  s.Press("Left");
  EXPECT_EQ(s.p().m_bAnalogCurrentMode, 1) << "A05..A08 shown as currents";
}

TEST_F(FbdPanelKeypadTest, testFieldValueAtCellReadsWeekdaysPairsAndLinkKinds) {
  auto& clock = s.Add<CRTC>("B001");
  // TH and TU share their first letter, so both cells have to be read to tell 4 from 2, even
  // though the call names the second cell. The two digits of 17 are likewise read as one number.
  s.Type(36, "TH");
  EXPECT_EQ(s.keypad.FieldValueAtCell(s.p(), clock, 37), 4);
  s.Type(36, "TU");
  EXPECT_EQ(s.keypad.FieldValueAtCell(s.p(), clock, 37), 2);
  s.Type(39, "17");
  EXPECT_EQ(s.keypad.FieldValueAtCell(s.p(), clock, 40), 17);
  auto& timer = s.Add<CTimer>("B002");
  static_cast<CTimer&>(timer).m_nTimeBase2 = 3;
  // Nothing was typed at cell 57: the 3 is the block's second time base.
  EXPECT_EQ(s.keypad.FieldValueAtCell(s.p(), timer, 57), 3);
}

// --- SEL --------------------------------------------------------------------------------------

TEST_F(FbdPanelKeypadTest, testSelOnThePromptsClearsOrKeepsTheDigits) {
  for (const bool mainScreen : {true, false}) {
    FbdPanelScript t;
    // Digits 4 to 7 hold their own index, so a cleared digit can be told from a kept one. SEL
    // clears them at the password prompt of the main screen and keeps them on menu item 11.
    for (std::size_t k = 4; k <= 7; ++k) t.p().m_anPanelDigits[k] = static_cast<int>(k);
    if (mainScreen) {
      t.p().m_nPasswordEntry = 1;
      t.State(1, 0, 0, 39);
    } else {
      t.State(2, 11, 0, 39);
    }
    t.Press("SEL");
    EXPECT_EQ(t.p().m_nPanelSubState, kEdit);
    EXPECT_EQ(t.p().m_anPanelDigits[5], mainScreen ? 0 : 5) << mainScreen;
  }
}

TEST_F(FbdPanelKeypadTest, testSelStepsTheClockRuleAndLoadsItsRecords) {
  s.p().m_anDstRules = {{{3, 0, 1, 10, 0}, {3, 2, 2, 11, 1}, {4, 3, 5, 9, 4}}};
  s.State(2, 9, 0, 13);
  s.panel.RenderLabelFormScreen(s.p());  // the rule page: no version mark in cell 12
  s.Press("SEL");
  ASSERT_EQ(s.p().m_nPanelSubState, kEdit);
  ASSERT_EQ(s.p().m_nCursorCell, 16);
  // The digits are indexed by LCD cell, and a record's five numbers lie in pairs of cells
  // scattered over the screen. For the first record the fourth number, 10, is found as 1 in cell
  // 57 and 0 in cell 58.
  const auto rule = [this] {
    const auto& d = s.p().m_anPanelDigits;
    return std::array<int, 5>{10 * d[41] + d[42], 10 * d[46] + d[47], 10 * d[30] + d[31], 10 * d[57] + d[58],
                              10 * d[62] + d[63]};
  };
  // The first SEL opened the edit; from then on each one steps the mode in cell 16. Mode 1 loads
  // record 0 and mode 3 record 2.
  for (int mode = 1; mode <= 3; ++mode) {
    s.Press("SEL");
    EXPECT_EQ(s.p().m_anPanelDigits[16], mode);
    EXPECT_EQ(rule(), s.p().m_anDstRules[static_cast<std::size_t>(mode - 1)]) << mode;
  }
  s.Press("SEL");
  EXPECT_EQ(s.p().m_anPanelDigits[16], 0);
  EXPECT_EQ(rule(), s.p().m_anDstRules[2]);  // mode 0 loads nothing
}

TEST_F(FbdPanelKeypadTest, testSelCopiesTheAnalogPairShown) {
  s.p().m_anAnalogPair = {0, 1, 0};
  s.p().m_anAnalogGain[4] = 123;
  s.p().m_anAnalogOffset[4] = -7;
  s.p().m_anAnalogSign[4] = 0;
  s.p().m_anAnalogGain[5] = 45;
  s.p().m_anAnalogOffset[5] = 12;
  s.p().m_anAnalogSign[5] = 1;
  s.State(2, 10, 0, 11);
  s.Press("SEL");
  const auto& d = s.p().m_anPanelDigits;
  // Gain 123 fills cells 11 to 13. Cell 27 holds the sign flag 0 and cells 28 and 29 the offset
  // without its sign, so -7 becomes 0, 0, 7. In the second pair the offset 12 with flag 1 becomes
  // 1, 1, 2.
  EXPECT_EQ((std::array<int, 6>{d[11], d[12], d[13], d[27], d[28], d[29]}), (std::array<int, 6>{1, 2, 3, 0, 0, 7}));
  EXPECT_EQ((std::array<int, 6>{d[43], d[44], d[45], d[59], d[60], d[61]}), (std::array<int, 6>{0, 4, 5, 1, 1, 2}));
  EXPECT_EQ(s.p().m_nPanelSubState, kEdit);
}

TEST_F(FbdPanelKeypadTest, testSelOnACounterRowSwitchesAFieldOfItsWidth) {
  for (const bool point : {true, false}) {
    FbdPanelScript t;
    CItemBase& counter = t.Add<CCounter>("B001");
    t.Add<CTimer>("B002");
    t.ShowBlock(counter, 38, kFbdPanelKeypadField);
    t.Type(36, point ? "001.2" : "00123");
    t.Type(41, "Z");  // inside a field of six, outside one of five
    t.panel.m_nGlyphUnderCursor = t.panel.m_lcdCells.Get(38);
    t.Press("SEL");
    // The Z shows how many cells SEL rewrote. With 001.2 the field ends at cell 40 and the Z
    // stays; with 00123 the field reaches cell 41 and the Z is replaced.
    EXPECT_EQ(t.panel.m_lcdCells.Get(41) == CharToGlyph('Z'), point) << point;
  }
  // While a relay is monitored SEL does nothing and does not repaint.
  CItemBase& counter = s.Add<CCounter>("B001");
  s.ShowBlock(counter, 38);
  s.p().m_bMonitoring = 1;
  const int repaints = s.repaints;
  s.Press("SEL");
  EXPECT_EQ(s.p().m_nPanelSubState, 0);
  EXPECT_EQ(s.repaints, repaints);
}

// --- helpers and steppers ------------------------------------------------------------------------

TEST(FbdPanelCalendarTest, testTheCalendarHelpers) {
  // Both results fit a count of the leap years below the argument, with year 0 included: 500 - 20
  // + 5 = 485 for 2000, and year 0 alone for 1.
  EXPECT_EQ(PanelCalendar::CountLeapYears(2000), 485);
  EXPECT_EQ(PanelCalendar::CountLeapYears(1), 1);
  // Two-digit years count from 2000 and Sunday is 0: 29 February 2024 was a Thursday, 1 January
  // 2000 a Saturday.
  EXPECT_EQ(PanelCalendar::DayOfWeek(24, 2, 29), 4);
  EXPECT_EQ(PanelCalendar::DayOfWeek(0, 1, 1), 6);
  EXPECT_EQ(PanelCalendar::LimitDayToMonth(23, 2, 29), 28);
  EXPECT_EQ(PanelCalendar::LimitDayToMonth(24, 4, 31), 30);
}

class FbdOperandStepTest : public ::testing::Test {
protected:
  // Puts the text into an otherwise blank LCD, runs one step at the cursor cell and returns the
  // same cells, so a result has the length of its input.
  std::string Step(int cell, const std::string& text, int cursor, bool up, const std::deque<std::string>& names = {}) {
    LcdBuffer lcd;
    for (int i = 0; i < 64; ++i) lcd.Set(i, 279);
    for (std::size_t i = 0; i < text.size(); ++i) lcd.Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
    FbdValueSteppers::StepOperandField(lcd, cursor, up, names);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) out += LcdChar(lcd.Get(cell + static_cast<int>(i)));
    return out;
  }
};

TEST_F(FbdOperandStepTest, testOperandsStayWithinTheirKinds) {
  struct Case {
    const char* text;
    int digit;  ///< 0 the high digit, 1 the low digit
    bool up;
    const char* result;
  };
  // The number is hexadecimal and its digits step one at a time. A digit wraps within what its
  // kind allows: T1F goes to T10, and T01 down goes to T0F because T00 does not exist. Where the
  // other digit would not fit, it is adjusted: DR05 with its high digit down becomes DRF0, and
  // DRF0 with it up becomes DR01. K is not stepped at all.
  const std::array cases{
      Case{" T1F", 1, true, " T10"},  Case{" T01", 1, false, " T0F"}, Case{" M3A", 0, true, " M0A"},
      Case{"DR05", 0, false, "DRF0"}, Case{"DRF0", 0, true, "DR01"},  Case{"DRF0", 1, true, "DRF0"},
      Case{" I0C", 1, true, " I01"},  Case{"AQ04", 1, true, "AQ01"},  Case{"DR85", 1, true, "DR86"},
      Case{"DR9F", 1, true, "DR90"},  Case{"AR0F", 1, true, "AR01"},  Case{"AR05", 0, true, "AR05"},
      Case{" K05", 1, true, " K05"},
  };
  for (const Case& c : cases) {
    // The text starts at cell 4, so its two digits lie in cells 6 and 7.
    EXPECT_EQ(Step(4, c.text, 6 + c.digit, c.up), c.result) << c.text << " " << c.digit << " " << c.up;
  }
}

TEST_F(FbdOperandStepTest, testBlockReferencesWrapThroughTheNames) {
  const std::deque<std::string> names{"B001", "B004", "B012"};
  EXPECT_EQ(Step(4, "B012", 7, true, names), "B001");
  EXPECT_EQ(Step(4, "B001", 7, false, names), "B012");
  // With the cursor on an earlier digit the step still goes to the next listed name, not to B104.
  EXPECT_EQ(Step(4, "B004", 5, true, names), "B012");
  EXPECT_EQ(Step(4, "B777", 7, true, names), "B701");           // not listed: 01
  EXPECT_EQ(Step(4, "B004", 7, true, {"B004"}), "B004");        // one name: nothing
  // At the screen's edges nothing is read or written outside it.
  EXPECT_EQ(Step(0, "T1", 0, true), "T1");
  EXPECT_EQ(Step(60, " T1F", 63, true), " T10");
}

TEST(FbdSignedDigitTest, testRangesAndTheEndOfTheDownSearch) {
  const auto glyphs = [](const char* text) {
    std::array<int, 6> cells{};
    // The minus has a glyph of its own, 138, so both helpers handle it apart from CharToGlyph and
    // LcdChar.
    for (std::size_t i = 0; i < 6; ++i) cells[i] = text[i] == '-' ? 138 : CharToGlyph(text[i]);
    return cells;
  };
  const auto text = [](const std::array<int, 6>& cells) {
    std::string out;
    for (const int g : cells) out += g == 138 ? '-' : LcdChar(g);
    return out;
  };
  // Without a special field the units digit just wraps, from 0 down to 9.
  FbdValueSteppers::SignedField plain;
  auto cells = glyphs(" 00000");
  FbdValueSteppers::StepSignedDigit(cells, 5, false, plain);
  EXPECT_EQ(text(cells), " 00009");
  // The ramp block's second page, cells 20..25: 1..10000. Down on 00000's
  // first digit finds 1; on 20000's units no digit fits and the cell stays.
  FbdValueSteppers::SignedField ramp{true, 1, 2, 24, false};
  EXPECT_EQ(FbdValueSteppers::RangeOf(ramp).low, 1);
  cells = glyphs(" 00000");
  // Going down from 0 the search would try 9 first, but 90000 to 20000 all exceed 10000, so 1 is
  // the first digit that fits.
  FbdValueSteppers::StepSignedDigit(cells, 1, false, ramp);
  EXPECT_EQ(text(cells), " 10000");
  cells = glyphs(" 20000");
  FbdValueSteppers::StepSignedDigit(cells, 5, false, ramp);
  EXPECT_EQ(text(cells), " 20000");
  // A negative low bound toggles the sign; the ramp's first page runs from -10000.
  FbdValueSteppers::SignedField first{true, 1, 1, 20, false};
  cells = glyphs(" 00012");
  // Index 0 is the sign cell, and the digits behind it do not change.
  FbdValueSteppers::StepSignedDigit(cells, 0, true, first);
  EXPECT_EQ(text(cells), "-00012");
  FbdValueSteppers::SignedField other{true, 2, 2, 55, false};
  EXPECT_EQ(FbdValueSteppers::RangeOf(other).low, 1);
  FbdValueSteppers::SignedField unsignedValues{false, 0, 0, 0, false};
  cells = glyphs(" 65535");
  // Index 4 is the tens digit. 65545 and the higher tens pass 65535, so the digit wraps to 0 and
  // the result is 65505.
  FbdValueSteppers::StepSignedDigit(cells, 4, true, unsignedValues);
  EXPECT_EQ(text(cells), " 65505");
}

// --- Up and Down on the block item ----------------------------------------------------------------

TEST_F(FbdPanelKeypadTest, testCoilModesDoNotMoveTheCursor) {
  auto& timer = s.Add<CTimer>("B001");
  timer.m_nMode = 7;
  s.ShowBlock(timer, 0);
  s.Press("Down");
  EXPECT_EQ(s.p().m_nCursorCell, 0);
  auto& counter = s.Add<CCounter>("B002");
  counter.m_nMode = 8;
  s.ShowBlock(counter, 0);
  s.Press("Up");
  EXPECT_EQ(s.p().m_nCursorCell, 0);
  // The same timer in mode 0 shows the contrast: from cell 0, Down moves to the value in cell 36.
  timer.m_nMode = 0;
  s.ShowBlock(timer, 0);
  s.Press("Down");
  EXPECT_EQ(s.p().m_nCursorCell, 36);
}

TEST_F(FbdPanelKeypadTest, testTheTimeBaseWrapsAndTheScreenFollows) {
  auto& timer = s.Add<CTimer>("B001");
  s.ShowBlock(timer, 41, kFbdPanelKeypadField);
  // During the edit the time base is kept in m_nPanelField. Down from 0 wraps to 3 and Up returns
  // to 0, while the block's own time base is left alone.
  s.p().m_nPanelField = 0;
  s.Press("Down");
  EXPECT_EQ(s.p().m_nPanelField, 3);
  const std::string three = Cells(36, 6);
  s.Press("Up");
  EXPECT_EQ(s.p().m_nPanelField, 0);
  EXPECT_NE(Cells(36, 6), three);
  EXPECT_EQ(timer.m_nTimeBase, 0);  // the block changes only with OK
}

TEST_F(FbdPanelKeypadTest, testAPwmValueAbove32767IsRefusedWithoutARepaint) {
  auto& pwm = s.Add<CPWM>("B001");
  pwm.m_nMode = 1;
  pwm.m_anWidth[0] = 32767;
  s.ShowBlock(pwm, 37, kFbdPanelKeypadField);
  s.p().m_nPanelField = 3;
  const int repaints = s.repaints;
  // The cursor is on the first digit, so Up would make 42767. The whole step is dropped, while
  // Down gives 22767, which is in range.
  s.Press("Up");
  EXPECT_EQ(Cells(37, 5), "32767");
  EXPECT_EQ(s.p().m_nPanelField, 3);
  EXPECT_EQ(s.repaints, repaints);
  s.Press("Down");
  EXPECT_EQ(Cells(37, 5), "22767");
}

TEST_F(FbdPanelKeypadTest, testTheShiftCountStopsAtTheLastOutput) {
  auto& shift = s.Add<CShift>("B001");
  s.ShowBlock(shift, 54, kFbdPanelKeypadField);
  // The first output is Q05 and the count starts at 1. Five presses give 2, 3, 4, 1, 2: a count of
  // 4 reaches Q08, and the next press wraps to 1. The final count of 2 puts the last point at Q06.
  s.Type(38, "Q05");
  s.Type(54, "1");
  s.panel.m_nGlyphUnderCursor = CharToGlyph('1');
  std::string counts;
  for (int i = 0; i < 5; ++i) {
    s.Press("Up");
    counts += Cells(54, 1);
  }
  EXPECT_EQ(counts, "23412");
  EXPECT_EQ(Cells(42, 3), "Q06");  // the last point follows
}

TEST_F(FbdPanelKeypadTest, testAClockWeekdayStepsInItsTwoCellsAndOkStoresIt) {
  // In every language the clock block's screen spells its weekdays "SU".."SA",
  // which is what OK reads back; the hour beside the weekday stays.
  for (const int language : {1, 2, 9, 10}) {
    FbdPanelScript t;
    t.p().m_nLcdLanguage = language;
    auto& clock = t.Add<CRTC>("B001");
    clock.m_nOnWeekday = 1;
    clock.m_nOnHour = 21;
    t.ShowBlock(clock, 37, kFbdPanelKeypadField);
    t.panel.m_nGlyphUnderCursor = t.panel.m_lcdCells.Get(37);
    // Row 2 begins at cell 32, so position 4 is the weekday in cells 36 and 37 and position 7 the
    // time from cell 39 on.
    const std::string hour = LcdLines(t.lcd())[2].substr(7, 5);
    t.Press("Up");
    EXPECT_EQ(LcdLines(t.lcd())[2].substr(4, 2), "TU") << language;
    // From TU three steps down pass MO and SU and wrap to SA, which OK stores as 6.
    t.Press("Down Down Down");
    EXPECT_EQ(LcdLines(t.lcd())[2].substr(4, 2), "SA") << language;
    EXPECT_EQ(LcdLines(t.lcd())[2].substr(7, 5), hour) << language;
    t.Press("OK");
    EXPECT_EQ(clock.m_nOnWeekday, 6) << language;
    EXPECT_EQ(clock.m_nOnHour, 21) << language;
    EXPECT_EQ(t.p().m_nPanelSubState, 0) << language;
  }
}

TEST_F(FbdPanelKeypadTest, testTheDayOfADateFollowsTheYear) {
  auto& clock = s.Add<CRTC>("B001");
  clock.m_nMode = 2;
  for (const auto& [year, last] : {std::pair{"04", "29"}, std::pair{"01", "28"}}) {
    s.ShowBlock(clock, 43, kFbdPanelKeypadField);
    // Typed after ShowBlock so that the date replaces what the block put on the screen: year at
    // 36, month at 39, day at 42. Down from day 01 wraps to the last day of February, 29 in leap
    // year 04 and 28 in 01.
    s.Type(36, year);
    s.Type(39, "02");
    s.Type(42, "01");
    s.panel.m_nGlyphUnderCursor = CharToGlyph('1');
    s.Press("Down");
    EXPECT_EQ(Cells(42, 2), last) << year;
  }
}

}  // namespace
}  // namespace qm::tests
