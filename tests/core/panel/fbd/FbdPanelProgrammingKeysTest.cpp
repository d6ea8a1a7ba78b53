// Up and Down on the FBD panel's main menu list and on the block programming
// item's screens: the output block, the inputs' lines, the source list, the
// source and a function block's kind or mode.

#include "../LcdText.h"

#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <core/model/CRTC.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CTimer.h>
#include <core/panel/fbd/FbdKeySteps.h>

#include <support/FbdPanelScript.h>
#include <support/FbdTestDiagram.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Presses keys on the menu and the block programming screens and checks which block, source or
// mode the panel shows and what reaches the program. A step on a kind or mode prepares its block
// and pins aside, in the panel's edit block and m_NewBlockPins; the program's own block stays as
// it was until OK. OpenLink and ShowLink put the panel on a screen directly, while other tests
// walk there from the menu. The screen number, the cursor cell and m_link carry the state from key
// to key, so they have to agree before a press.
class FbdPanelProgrammingKeysTest : public ::testing::Test {
protected:
  // Cells 38 to 40 are row 2, columns 6 to 8. The number in the name is hexadecimal: output 12
  // reads Q0C.
  std::string Name() const {
    std::string text;
    for (int i = 38; i <= 40; ++i) text += LcdChar(s.panel.m_lcdCells.Get(i));
    return text;
  }
  /// Item 1 on Q01, the cursor on a cell of its name.
  void OpenLink(int cursor) {
    s.State(2, 1, 0, 0);
    s.keys.OpenFbdLinkItem(s.p());
    s.p().m_nCursorCell = cursor;
    // The cursor was moved without a key, so the glyph it covers is read again; otherwise the
    // panel would still hold the one from the old cell.
    s.panel.m_nGlyphUnderCursor = s.panel.m_lcdCells.Get(cursor);
  }
  int Line() const { return s.program->m_nCursorCell / 16; }
  /// Item 1 showing the block's link screen on a screen, the cursor on a cell.
  void ShowLink(CItemBase& block, int screen, int cursor) {
    s.p().m_pPanelBlock = &block;
    s.panel.RenderBlockLinkScreen(s.p(), block);
    // Set after drawing, so that the next key finds exactly the screen and cursor asked for.
    s.State(2, 1, screen, cursor);
  }
  void Wire(const std::string& from, const std::string& to, const std::string& pin) {
    // The last argument of FbdPin tells the ends apart: 1 for the source's output pin 0, 0 for the
    // target's input pin.
    s.p().ConnectPins(FbdPin(s.p(), from, "0", 1), FbdPin(s.p(), to, pin, 0), 1);
  }
  /// I01 feeds the AND gate B001, which feeds Q01.
  void AddGateChain() {
    s.Add(2, "I01");
    s.Add(24, "B001");
    s.Add(5, "Q01");
    Wire("I01", "B001", "1");
    Wire("B001", "Q01", "1");
  }
  /// The source a pin of the block being built was given.
  std::string NewPinSource(const std::string& pin) const {
    // Searches the pins prepared for the new block, not the program's own list. A missing pin
    // gives (none), which differs from a pin that is there with an empty source.
    for (const CPinRecord& r : s.program->m_NewBlockPins.m_aPins) {
      if (r.m_bOutput == 0 && r.m_strPinNo == pin) return r.m_strSource;
    }
    return "(none)";
  }
  // Tries each type that has a mode; on a gate or an output all the casts fail and nothing is set.
  static void SetMode(CItemBase& block, int mode) {
    if (auto* t = dynamic_cast<CTimer*>(&block)) t->m_nMode = mode;
    if (auto* c = dynamic_cast<CCounter*>(&block)) c->m_nMode = mode;
    if (auto* r = dynamic_cast<CRTC*>(&block)) r->m_nMode = mode;
    if (auto* g = dynamic_cast<CAnalogCompare*>(&block)) g->m_nMode = mode;
  }

  FbdPanelScript s;
};

TEST_F(FbdPanelProgrammingKeysTest, testTheMenuCursorStopsAtTheListsEndAndTheWindowFollows) {
  s.State(2, 0, 0, 16 * 17);
  s.Press("Down Down");
  EXPECT_EQ(Line(), 18);
  EXPECT_EQ(s.panel.m_nMenuTopLine, 15);

  s.p().m_bShowRunValues = 1;
  s.panel.m_nMenuTopLine = 6;
  s.State(2, 0, 0, 16 * 8);
  s.Press("Down Down");
  EXPECT_EQ(Line(), 9);

  s.p().m_bShowRunValues = 0;
  s.panel.m_nMenuTopLine = 0;
  s.State(2, 0, 0, 16 * 3);
  s.Press("Down");
  EXPECT_EQ(s.panel.m_nMenuTopLine, 1);
  s.Press("Up Up Up");
  EXPECT_EQ(s.panel.m_nMenuTopLine, 1);
  s.Press("Up");
  EXPECT_EQ(s.panel.m_nMenuTopLine, 0);
  s.Press("Up");
  EXPECT_EQ(Line(), 0);

  s.p().m_nFbdPanelWord = 1;
  const int before = s.repaints;
  s.Press("Down");
  EXPECT_EQ(s.repaints, before) << "SEL held: no repaint";
  EXPECT_EQ(Line(), 0);
}

TEST_F(FbdPanelProgrammingKeysTest, testOutputNumbersStayInsideTheModelsRange) {
  struct Case {
    int number, n;
    bool ones, up;
    int result;
  };
  // The ones digit turns among the numbers that share the sixteens digit: with n = 0x24, 0x24 up
  // gives 0x20 because 0x25 is above n, and with n = 12, 1 down gives 12 because 0 names no
  // output. A sixteens step also stays within n: 0x15 up would be 0x25 and comes out as 0x05.
  const Case cases[] = {
      {1, 12, true, false, 12},   {12, 12, true, true, 1},    {5, 12, false, true, 5},  {5, 12, false, false, 5},
      {0x21, 0x24, true, true, 0x22}, {0x24, 0x24, true, true, 0x20 + 0}, {0x20, 0x24, true, false, 0x24},
      {0x15, 0x24, false, true, 0x05},  {0x05, 0x24, false, false, 1},  // 0x25 lies above n
      {1, 0x20, true, false, 15},  // n's low digit 0: never 0 nor negative
      {0, 12, true, true, 2},      // a number outside 1..n first comes back inside
      {13, 12, false, false, 12},
  };
  for (const Case& c : cases) {
    const int got = FbdKeySteps::StepOutputNumber(c.number, c.n, c.ones, c.up);
    EXPECT_EQ(got, c.result) << c.number << " of " << c.n << (c.ones ? " ones " : " sixteens ") << c.up;
    EXPECT_GE(got, 1);
    EXPECT_LE(got, c.n);
  }
}

TEST_F(FbdPanelProgrammingKeysTest, testKindAndNumberShowTheirBlockWithoutAddingIt) {
  s.p().m_nGeneration = 1;  // the older generation: kinds Q..S
  s.p().m_pCurrentModelType->m_nOutputs = 12;
  s.p().m_pCurrentModelType->m_nShift = 1;
  const std::size_t blocks = s.p().m_Blocks.m_aItems.size();
  OpenLink(40);
  // Counted after OpenLink, since opening the item may itself put Q01 into the program; the steps
  // that follow must not add to it.
  const std::size_t withQ01 = s.p().m_Blocks.m_aItems.size();
  // Cell 40 is the low digit, so Down from 1 wraps to the model's twelfth output.
  s.Press("Down");
  EXPECT_EQ(Name(), "Q0C");
  ASSERT_NE(s.p().m_pPanelBlock, nullptr);
  EXPECT_EQ(s.p().m_pPanelBlock->m_strName, "Q0C");
  EXPECT_EQ(s.p().m_Blocks.m_aItems.size(), withQ01) << "a new block waits for OK";
  s.Press("Up");
  EXPECT_EQ(Name(), "Q01");

  // Cell 38 is the kind letter. Down from Q, the first kind, wraps to S, the last of the older
  // ring.
  s.p().m_nCursorCell = 38;
  s.panel.m_nGlyphUnderCursor = s.panel.m_lcdCells.Get(38);
  s.Press("Down");
  EXPECT_EQ(Name(), "S01");
  s.Press("Up");
  EXPECT_EQ(Name(), "Q01");
  EXPECT_GE(withQ01, blocks);
}

TEST_F(FbdPanelProgrammingKeysTest, testTheCurrentGenerationsKindRingReachesItsLastKind) {
  s.p().m_nGeneration = 0;
  s.p().m_pCurrentModelType->m_nShift = 1;
  s.p().m_pCurrentModelType->m_nK = 4;
  OpenLink(38);
  s.Press("Down");
  EXPECT_EQ(s.keypad.m_nLinkOutputKind, 9) << "kind 8's blocks have no name here to step from";
  ASSERT_NE(s.p().m_pPanelBlock, nullptr);
  EXPECT_EQ(s.p().m_pPanelBlock->m_nType, CFBDProgram::OutputKindToType(9));
  s.Press("Down");
  EXPECT_EQ(Name(), "S01");
  // Up retraces the two Downs, so the ring has the same order both ways.
  s.Press("Up Up");
  EXPECT_EQ(Name(), "Q01");
}

TEST_F(FbdPanelProgrammingKeysTest, testAFunctionBlocksCursorWalksItsTypeFieldAndInputLines) {
  constexpr int kTypeField = 9;  // a gate's kind, a timer's, counter's, clock's or comparator's mode
  struct Case {
    int type, mode, from;
    const char* keys;
    int cell;  ///< the line's first cell, or the type field; -1: the cursor stays
  };
  // Only rows that have an input take part. The AND gate, type 24, has them at 16, 32 and 48, so
  // three Downs from 16 end on the type field and a fourth is back on 16. A timer in mode 0 goes
  // from 16 straight to 48, in mode 2 to 32. The clock has no other line to go to, and type 53
  // goes from 48 to 0 without stopping at a type field.
  const Case cases[] = {
      {24, 0, 16, "Down", 32},          {24, 0, 16, "Down*3", kTypeField}, {24, 0, 16, "Down*4", 16},
      {24, 0, 16, "Up", kTypeField},    {24, 0, 16, "Up*2", 48},           {17, 0, 32, "Down", kTypeField},
      {20, 0, 16, "Down", 48},          {20, 2, 16, "Down", 32},           {20, 7, 16, "Down", kTypeField},
      {21, 7, 16, "Down", 48},          {21, 7, 48, "Down", kTypeField},   {21, 8, 0, "Up", kTypeField},
      {22, 4, kTypeField, "Down", -1},  {23, 0, 12, "Down", kTypeField},   {23, 0, 12, "Up", 48},
      {23, 0, 0, "Up", kTypeField},     {23, 0, kTypeField, "Down", 0},    {53, 0, 48, "Down", 0},
      {53, 0, 12, "Down", 0},
  };
  int number = 100;
  for (const Case& c : cases) {
    CItemBase& block = s.Add(c.type, "B" + std::to_string(++number));
    SetMode(block, c.mode);
    ShowLink(block, 0, c.from);
    s.Press(c.keys);
    const int cursor = s.p().m_nCursorCell;
    if (c.cell < 0 || c.cell == kTypeField) {
      EXPECT_EQ(cursor, c.cell < 0 ? c.from : kTypeField) << c.type << " mode " << c.mode << " " << c.keys;
      continue;
    }
    // Rounds down to the line's first cell, because the column depends on the text drawn there.
    EXPECT_EQ(cursor - cursor % 16, c.cell) << c.type << " mode " << c.mode << " from " << c.from << " " << c.keys;
    EXPECT_LE(cursor % 16, 1);
    // The cursor stands on the field's text, in column 1 when column 0 is blank.
    EXPECT_EQ(cursor % 16 == 1, s.lcd().Get(c.cell) == 279) << c.type;
  }
}

TEST_F(FbdPanelProgrammingKeysTest, testTheKeysChooseASourceThatOkPutsOnTheInput) {
  s.p().m_pCurrentModelType->m_nInputs = 12;
  s.p().m_pCurrentModelType->m_nX = 4;
  s.Add(5, "Q01");
  s.Add(2, "I01");
  Wire("I01", "Q01", "1");
  s.State(2, 0, 0, 0);
  s.Press("OK Left SEL");  // Q01's input, the source list
  ASSERT_EQ(s.p().m_nPanelSubState, 1);
  // The line's first cell, where the texts of the source list and the source screen begin; the
  // checks below read the line from there.
  const int field = s.p().m_nCursorCell - s.p().m_nCursorCell % 16;
  s.Press("Up");
  EXPECT_EQ(s.Line(field / 16).substr(0, 4), "Nr  ") << "no letter of the source's name is left";
  EXPECT_EQ(s.p().m_nCursorCell, field) << "OK finds the field at its column 0";
  s.Press("Up");
  EXPECT_EQ(s.Line(field / 16).substr(0, 2), "Fn");
  s.Press("Up");
  EXPECT_EQ(s.Line(field / 16).substr(0, 2), "Co") << "no block to list: Bn is not offered";
  // Without Bn the ring has three entries, Co, Nr and Fn, so three Downs end on Co again, which is
  // mode 0.
  s.Press("Down Down Down");
  EXPECT_EQ(s.keys.m_link.nMode, 0);

  s.Press("OK");  // connect: the source screen
  ASSERT_EQ(s.p().m_nPanelSubState, 2);
  EXPECT_EQ(s.Line(field / 16).substr(0, 4), "I01 ");
  s.Press("Up");
  EXPECT_EQ(s.Line(field / 16).substr(0, 3), "X01");
  // The first Down goes back from X to I, the second on to Nop, which has no number.
  s.Press("Down Down");
  EXPECT_EQ(s.Line(field / 16).substr(0, 3), "Nop");
  // Up returns from Nop to I, and Right leaves the letter for the number before Down is pressed.
  s.Press("Up Right Down");
  EXPECT_EQ(s.Line(field / 16).substr(0, 3), "I0C") << "1 down wraps to the model's last input";
  s.Press("Up");
  EXPECT_EQ(s.Line(field / 16).substr(0, 3), "I01");
  s.Press("Down OK");
  EXPECT_EQ(s.p().InputSourceOfPin(s.p().BlockNamed("Q01"), 1), "I0C");
  EXPECT_EQ(s.p().m_nPanelSubState, 0);
}

TEST_F(FbdPanelProgrammingKeysTest, testTheBlockListOffersTheProgramsBlocksInARing) {
  s.Add(5, "Q01");
  s.Add(24, "B001");
  s.Add(28, "B002");
  s.State(2, 0, 0, 0);
  s.Press("OK Left SEL Down");
  EXPECT_EQ(s.Line(s.p().m_nCursorCell / 16).substr(0, 2), "Bn") << "Down from Co: the list's last";
  s.Press("OK");
  // The program holds three blocks, but two are offered. In a ring of two, Up and Down both lead
  // to the other one, index 1 - first.
  ASSERT_EQ(s.keys.m_link.candidates.size(), 2U);
  const int first = s.keys.m_link.nListIndex;
  s.Press("Up");
  EXPECT_EQ(s.keys.m_link.nListIndex, 1 - first);
  s.Press("Up");
  EXPECT_EQ(s.keys.m_link.nListIndex, first);
  s.Press("Down");
  // Taken as a name before OK, so the check does not depend on what OK leaves in m_link.
  const std::string chosen = s.keys.m_link.candidates[static_cast<std::size_t>(1 - first)];
  s.Press("OK");
  EXPECT_EQ(s.p().InputSourceOfPin(s.p().BlockNamed("Q01"), 1), chosen);
}

TEST_F(FbdPanelProgrammingKeysTest, testTheModeRingMakesANewBlockThatOkPutsInPlace) {
  struct Case {
    int type, mode;
    const char* keys;
    int result;
  };
  // A counter's modes form two separate rings, 0 to 5 and the pair 6 and 7, so Up and Down from 7
  // both give 6. The timer's ring here runs from 0 to 6, the clock's wraps after 2 and the
  // comparator's after 4.
  const Case cases[] = {
      {21, 5, "Up", 0}, {21, 0, "Down", 5}, {21, 7, "Up", 6}, {21, 7, "Down", 6}, {21, 6, "Up", 7},
      {20, 6, "Up", 0}, {20, 0, "Down", 6}, {22, 2, "Up", 0}, {23, 0, "Down", 4}, {23, 4, "Up", 0},
  };
  s.p().m_pCurrentModelType->m_nTimers = 16;
  // The pools of free numbers depend on the model's counts, so they are rebuilt after a count is
  // changed; a step to a mode that needs another timer has to find a free place.
  s.p().RebuildNumberPools();
  int number = 100;
  for (const Case& c : cases) {
    const std::string name = "B" + std::to_string(++number);
    CItemBase& block = s.Add(c.type, name);
    SetMode(block, c.mode);
    // Counted after the case's own block was added, so any growth below would come from the step.
    const std::size_t blocks = s.p().m_Blocks.m_aItems.size();
    const int pins = s.p().m_Pins.m_nCount;
    ShowLink(block, 1, 9);
    s.keys.m_link.strSource = name;  // kept by a walk into the block: never its own source
    s.Press(c.keys);
    const CItemBase* shown = s.p().m_pPanelBlock;
    ASSERT_NE(shown, nullptr);
    // Same name but another object: the step shows a new block and leaves the program's one alone.
    EXPECT_NE(shown, &block);
    EXPECT_EQ(shown->m_strName, name);
    EXPECT_EQ(FbdBlockMode(*shown), c.result) << c.type << " from " << c.mode << " " << c.keys;
    EXPECT_EQ(FbdBlockMode(block), c.mode) << "the program's block waits for OK";
    EXPECT_EQ(s.p().m_Blocks.m_aItems.size(), blocks);
    EXPECT_EQ(s.p().m_Pins.m_nCount, pins);
    EXPECT_NE(NewPinSource("1"), name);
  }
  // OK on the type field puts the new block in the old one's place.
  s.Add(5, "Q01");
  CItemBase& rtc = s.Add(22, "B077");
  Wire("B077", "Q01", "1");  // a block feeding nothing is dropped at a commit
  ShowLink(rtc, 1, 9);
  s.Press("Up OK");
  // Looked up by name again, since OK put another object in the place of the one rtc refers to.
  const CItemBase* placed = s.p().BlockNamed("B077");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(FbdBlockMode(*placed), 1);
}

TEST_F(FbdPanelProgrammingKeysTest, testANewBlocksKeptSourceGoesOnItsNewPins) {
  s.p().m_pCurrentModelType->m_nCounters = 16;
  s.p().RebuildNumberPools();
  CItemBase* counter = s.p().FindOrCreateBlock(21, "");
  ASSERT_NE(counter, nullptr);
  SetMode(*counter, 7);
  ShowLink(*counter, 1, 9);
  s.keys.m_link.strSource = "I02";
  s.Press("Up");
  ASSERT_NE(s.p().m_pPanelBlock, nullptr);
  EXPECT_EQ(FbdBlockMode(*s.p().m_pPanelBlock), 6);
  // In mode 6 the kept source becomes the fast input on pin 1, and its name gets the prefix HS-.
  EXPECT_EQ(NewPinSource("1"), "HS-I02");
  // The panel's edit block owns the new counter for now, and the program finds nothing under its
  // name.
  EXPECT_EQ(s.p().m_pPanelBlock, s.p().m_pPanelEditBlock.get()) << "still outside the program";
  EXPECT_EQ(s.p().BlockNamed(s.p().m_pPanelBlock->m_strName), nullptr);

  s.keys.m_link.strSource = "M03";  // not a fast input: the counting input takes it
  s.Press("Up");
  EXPECT_EQ(NewPinSource("2"), "M03");

  // Back in the other ring by hand: Down from 2 gives mode 1, where the kept source goes on pin 1
  // under its plain name.
  SetMode(*s.p().m_pPanelBlock, 2);
  s.Press("Down");
  EXPECT_EQ(NewPinSource("1"), "M03");

  // One free timer place: mode 6 (a pair of timers) is passed by.
  s.p().m_pCurrentModelType->m_nTimers = 16;
  s.p().RebuildNumberPools();
  // Numbers are taken until one is left. Down from mode 0 would wrap to 6, but that needs two
  // places, so the step goes on to 5.
  CSymbolTable& table = *s.p().m_pSymbolTable;
  while (table.FreeCount(CSymbolTable::kTimers) > 1) table.TakeFirstFree(CSymbolTable::kTimers);
  CItemBase* timer = s.p().FindOrCreateBlock(20, "");
  ASSERT_NE(timer, nullptr);
  ShowLink(*timer, 2, 9);
  s.Press("Down");
  EXPECT_EQ(FbdBlockMode(*s.p().m_pPanelBlock), 5);
}

TEST_F(FbdPanelProgrammingKeysTest, testTheLogicKindRingKeepsTheBlocksNameAndInputs) {
  AddGateChain();
  CItemBase& gate = *s.p().BlockNamed("B001");
  ShowLink(gate, 1, 9);
  s.Press("Up");
  ASSERT_NE(s.p().m_pPanelBlock, nullptr);
  EXPECT_EQ(s.p().m_pPanelBlock->m_nType, 25);
  EXPECT_EQ(s.p().m_pPanelBlock->m_strName, "B001");
  EXPECT_EQ(NewPinSource("1"), "I01");
  // The panel shows type 25 while the program's gate is still 24. From 25 the ring runs down
  // through 24 and 16 to 31, and only the OK further below puts the last of these into the
  // program.
  EXPECT_EQ(s.p().BlockNamed("B001")->m_nType, 24);
  s.Press("Down Down");
  EXPECT_EQ(s.p().m_pPanelBlock->m_nType, 16) << "AND's predecessor in the ring: the pulse";
  ShowLink(*s.p().m_pPanelBlock, 2, 9);
  s.Press("Down OK");
  EXPECT_EQ(s.p().BlockNamed("B001")->m_nType, 31);
  EXPECT_EQ(s.p().InputSourceOfPin(s.p().BlockNamed("B001"), 1), "I01");
  EXPECT_EQ(FbdDeadSourceIds(s.p()), "") << "four kinds on: every input still names its source's output";
}

TEST_F(FbdPanelProgrammingKeysTest, testSelOnAGatesNameOpensItsKindForTheKeys) {
  AddGateChain();
  // From the main screen: the menu, item 1 on Q01, its input, into the gate.
  s.Press("ESC OK Left Left");
  ASSERT_EQ(s.p().m_pPanelBlock, s.p().BlockNamed("B001"));
  ASSERT_EQ(s.p().m_nCursorCell, 12);
  s.Press("SEL");
  EXPECT_EQ(s.p().m_nCursorCell, 9) << "the name's line has one field: the kind";
  s.Press("Up");
  // Kinds 24 and 25 both read AND on the LCD, so the text alone would not show the step; the type
  // is checked too.
  EXPECT_EQ(s.Line(1).substr(5, 5), "  AND");
  EXPECT_EQ(s.p().m_pPanelBlock->m_nType, 25);
  // ESC drops the kind OK did not confirm: the program's AND is shown again.
  s.Press("ESC");
  EXPECT_EQ(s.p().m_pPanelBlock, s.p().BlockNamed("B001"));
  EXPECT_EQ(s.p().m_pPanelBlock->m_nType, 24);
  EXPECT_EQ(s.Line(1).substr(5, 5), "  AND");
  EXPECT_EQ(s.p().m_nPanelSubState, 0);
  // Three Ups from 24 pass 25 and 26 and end on 27. OK swaps the block, and the wires at both ends
  // have to survive it: I01 into the gate and the gate into Q01.
  s.Press("SEL Up Up Up OK");
  const CItemBase* gate = s.p().BlockNamed("B001");
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->m_nType, 27);
  EXPECT_EQ(s.Line(1).substr(5, 5), " NAND");
  EXPECT_EQ(s.p().InputSourceOfPin(gate, 1), "I01");
  EXPECT_EQ(s.p().InputSourceOfPin(s.p().BlockNamed("Q01"), 1), "B001");
  EXPECT_EQ(FbdDeadSourceIds(s.p()), "");
}

TEST_F(FbdPanelProgrammingKeysTest, testTheTypeFieldShowsTheKindAndModeOfEveryModeBlock) {
  struct Case {
    int type, mode;
    const char* shown;
  };
  // Numbered as the blocks' dialogs number them: from 1, the coil mode 0. A
  // counting counter's picture fills the line; its interval picture leaves it free.
  const Case cases[] = {{20, 0, "TIM 1"}, {20, 6, "TIM 7"}, {20, 7, "TIM 0"}, {21, 8, "CNT 0"},
                        {22, 3, "RTC 4"}, {23, 4, "CMP 5"}};
  int number = 100;
  for (const Case& c : cases) {
    CItemBase& block = s.Add(c.type, "B" + std::to_string(++number));
    SetMode(block, c.mode);
    ShowLink(block, 0, 12);
    // Columns 5 to 9 of row 0; the digit stands on cell 9, the type field. It is the mode plus
    // one, so timer mode 6 reads 7, while timer mode 7 and counter mode 8 read 0.
    EXPECT_EQ(s.Line(0).substr(5, 5), c.shown);
  }
  // The mode the keys choose is the one shown.
  CItemBase& timer = s.Add(20, "B200");
  ShowLink(timer, 1, 9);
  s.Press("Up");
  EXPECT_EQ(s.Line(0).substr(5, 5), "TIM 2");
}

TEST_F(FbdPanelProgrammingKeysTest, testAFastCountersInputSwitchesWhileAFastInputIsFree) {
  CItemBase& counter = s.Add(21, "B001");
  SetMode(counter, 6);
  ShowLink(counter, 2, 2);
  s.keys.m_link.nSourceNumber = 1;
  // With one fast counter in use the step from I01 to I02 is allowed; with two in use the number
  // stays where it is.
  s.p().m_nHighSpeedCounters = 1;
  s.Press("Up");
  EXPECT_EQ(s.keys.m_link.nSourceNumber, 2);
  EXPECT_EQ(s.Line(0).substr(0, 3), "I02");
  EXPECT_EQ(s.p().m_nCursorCell, 2);
  s.p().m_nHighSpeedCounters = 2;
  s.Press("Down");
  EXPECT_EQ(s.keys.m_link.nSourceNumber, 2);

  // Its counting input keeps the fast input: the source list does not step there.
  ShowLink(counter, 1, 0);
  // Starts from Co, so a step that should not happen would show as another mode.
  s.keys.m_link.nMode = 0;
  s.Press("Up");
  EXPECT_EQ(s.keys.m_link.nMode, 0);
}

TEST_F(FbdPanelProgrammingKeysTest, testTheOlderGenerationsWriteItemWritesOnlyWhileLinked) {
  std::vector<std::string> calls;
  std::vector<int> shown;
  // The three link callbacks write to one list, so their order can be checked: the keep-alive
  // stops before the write and starts again after it.
  s.host.showMessage = [&](int id) { shown.push_back(id); };
  s.host.stopKeepAlive = [&] { calls.push_back("stop 6"); };
  s.host.write = [&] { calls.push_back("write"); };
  s.host.restartKeepAlive = [&] { calls.push_back("start 6"); };
  s.p().m_nGeneration = 1;
  s.State(2, 0, 0, 16 * 5);
  s.Press("OK");
  EXPECT_EQ(shown, std::vector<int>{62631});
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(s.p().m_nMenuItem, 0);
  EXPECT_EQ(Line(), 5);

  s.p().m_bLinked = 1;
  s.Press("OK");
  EXPECT_EQ(calls, (std::vector<std::string>{"stop 6", "write", "start 6"}));
  // Still the one message from the unlinked press, so the linked write shows none of its own.
  EXPECT_EQ(shown.size(), 1U);
  EXPECT_EQ(Line(), 5);
}

}  // namespace
}  // namespace qm::tests
