/*
 * Checks how an HMI page is drawn into the program's 64 cells, four lines of 16. A typical test
 * puts raw bytes into an HMI block's text, sets values on the blocks those bytes name, then
 * renders and compares whole lines. In column 0, bytes 240 and 241 start a line for an element,
 * while 242 starts a field inside a line. A render reads the model again, so a test can change a
 * value or the live state and render once more. Edit marks and digits are read after the render
 * they belong to.
 */
#include "HmiGlyphText.h"

#include <core/fbd/FbdSimulatorSwitch.h>
#include <core/hmi/HmiPage.h>
#include <core/hmi/RenderHmiPage.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CAQ.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CInput.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <support/FbdTestDiagram.h>
#include <support/ManualClock.h>
#include <support/ManualTimerHost.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {
namespace {

class RenderHmiPageTest : public ::testing::Test {
protected:
  // The clock stands at 14:07 on 9 May 2024, and every test starts live; a test of the hidden form
  // has to call Live(false) first.
  RenderHmiPageTest() : program(ShippedCatalogueDir()) {
    clock.now = {2024, 5, 9, 14, 7, 0, 4};
    Live(true);
  }

  void Live(bool on) {
    program.m_bShowRunValues = on ? 1 : 0;
    program.m_bSimulating = on ? 1 : 0;
  }
  /// Adds an HMI block with bytes at cells.
  CHMI& Page(const std::string& name, std::initializer_list<std::pair<int, std::vector<int>>> runs) {
    auto& hmi = static_cast<CHMI&>(AddFbdBlock(program, CHMI::kType, name, {40, 40}));
    for (const auto& [cell, bytes] : runs) {
      for (std::size_t k = 0; k < bytes.size(); ++k) hmi.m_szText[cell + k] = static_cast<char>(bytes[k]);
    }
    return hmi;
  }
  template <class T>
  T& Add(int type, const std::string& name) {
    // The cast is unchecked, so type has to be the kind that makes a T.
    return static_cast<T&>(AddFbdBlock(program, type, name, {200, 40}));
  }
  // The base sets the drawn form: base 0 draws 1.5 as 01.50, base 1 draws 12.3 as 012.3, base 2
  // draws 30 as 0030 Sec, and base 3 ends in Min.
  CTimer& Timer(int number, int base, float current) {
    auto& t = Add<CTimer>(CTimer::kType, "B00" + std::to_string(number));
    t.m_nTimerNo = number;
    t.m_nTimeBase = base;
    t.m_fCurValue = current;
    return t;
  }
  std::string Render(int page = 1) {
    RenderHmiPage(program, page, clock);
    return GlyphText(program.m_anHmiCells);
  }
  // Renders anew on each call, so it shows changes made since the last one.
  std::string Line(int line, int page = 1) { return Render(page).substr(static_cast<std::size_t>(line) * 16, 16); }
  // Gives the first marked cell, or -1, and does not render, so the page has to be drawn first.
  int MarkedCell() const {
    const auto marks = HmiEditMarks(program);
    for (int k = 0; k < 64; ++k) {
      if (marks[static_cast<std::size_t>(k)] != 0) return k;
    }
    return -1;
  }

  CFBDProgram program;
  ManualClock clock;
};

TEST_F(RenderHmiPageTest, testBlankMissingAndPlainPages) {
  EXPECT_EQ(Render(), std::string(64, ' ')) << "no block H01";
  Page("H01", {});
  EXPECT_EQ(Render(), std::string(64, ' '));
  // The block name carries the page number in hex: 1F is page 31. The 240 lands in cell 21, column
  // 5, where it starts no line.
  Page("H1F", {{16, {'H', 'i', '!', ' ', '0', 240}}, {48, {241}}});
  const std::string page = Render(31);
  EXPECT_EQ(page.substr(16, 16), "Hi! 0           ") << "240 outside column 0 draws blank";
  EXPECT_EQ(page.substr(48, 16), std::string(16, ' ')) << "a line item without its element";
}

TEST_F(RenderHmiPageTest, testPhonePage) {
  // The 243 in cell 0 makes a phone line: live, the word PHONE replaces the number; otherwise the
  // 243 is a blank and the digits show.
  Page("H02", {{0, {243, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}}, {16, {'T', 'e', 'l'}}});
  Live(false);
  EXPECT_EQ(Render(2).substr(0, 32), " 0123456789     Tel             ");
  Live(true);
  EXPECT_EQ(Render(2).substr(0, 32), "PHONE           Tel             ");
}

TEST_F(RenderHmiPageTest, testTimerFieldAndItsOwnTimeBase) {
  Timer(1, 1, 12.3f);
  Timer(2, 3, 4.0f);
  // The field takes cells 2 to 6. The 240 line draws T02's preset, still 0, and not its current
  // 4.0; the 241 line draws T01's current 12.3.
  Page("H01", {{2, {242, 'T', '0', '1', '#'}},
               {16, {240, 'T', '0', '2', ' ', '1'}},
               {32, {241, 'T', '0', '1', ' ', '1'}}});
  const std::string live = Render();
  EXPECT_EQ(live.substr(0, 16), "  012.3         ");
  EXPECT_EQ(live.substr(16, 16), " T02=0000 Min   ");
  EXPECT_EQ(live.substr(32, 16), " T01=012.3Sec   ") << "not the base of the line above";
  Live(false);
  EXPECT_EQ(Line(0), "  #T01#         ");
  EXPECT_EQ(Line(2), " T01=###.#Sec   ");
}

TEST_F(RenderHmiPageTest, testAnalogInputLineAndField) {
  program.m_afSimAnalog[0] = 5.0f;
  program.m_anAnalogGain[0] = 1;
  // A01's field has four glyphs, 5.00, where the line form writes 05.00V. The '#' in cell 20 draws
  // blank when live, and the x in cell 21 keeps its place.
  Page("H01", {{0, {240, 'A', '0', '1', ' ', ' '}},
               {16, {242, 'A', '0', '1', '#', 'x'}},
               {32, {242, 'A', '0', '9', '#', 'x'}},
               {48, {240, 'A', '0', '9', ' ', ' '}}});
  const std::string live = Render();
  EXPECT_EQ(live.substr(0, 16), " A01=05.00V     ");
  EXPECT_EQ(live.substr(16, 16), "5.00 x          ") << "the cell after the four glyphs stays";
  EXPECT_EQ(live.substr(32, 16), "#### x          ") << "channel 9 has no value";
  EXPECT_EQ(live.substr(48, 16), " A09=##.##V     ") << "nor a value in a line";
  Live(false);
  EXPECT_EQ(Line(0), " A01=##.##V     ");
  EXPECT_EQ(Line(1), "#A01#x          ");
}

TEST_F(RenderHmiPageTest, testCounterLinesAndFastCounter) {
  auto& c = Add<CCounter>(CCounter::kType, "B001");
  c.m_nCounterNo = 1;
  c.m_nCurValue = 123456;
  auto& fast = Add<CCounter>(CCounter::kType, "B002");
  fast.m_nCounterNo = 2;
  // In mode 7 the counter shows its output and not a count. C01 gets state 0 and C02 state 1, so
  // ON can only come from C02.
  fast.m_nMode = 7;
  fast.m_nUpper = 250;
  fast.m_nState = 1;
  c.m_nState = 0;
  // Item 2 after 240 gives C02's upper limit, 250 as 000250. The k in cell 36 shows that C02's
  // field ends at cell 35, while C01's field fills six cells, 37 to 42.
  Page("H01", {{0, {241, 'C', '0', '1', ' ', '1'}},
               {16, {241, 'C', '0', '2', ' ', '1'}},
               {32, {242, 'C', '0', '2', 'k', 242, 'C', '0', '1', '#', '#'}},
               {48, {240, 'C', '0', '2', ' ', '2'}}});
  const std::string live = Render();
  EXPECT_EQ(live.substr(0, 16), " C01=123456     ");
  EXPECT_EQ(live.substr(16, 16), " C02=ON         ") << "the counter's own output";
  EXPECT_EQ(live.substr(32, 16), "ON  k123456     ") << "a fast counter's field is 4 cells";
  EXPECT_EQ(live.substr(48, 16), " C02=000250 ^   ");
  Live(false);
  const std::string hidden = Render();
  EXPECT_EQ(hidden.substr(0, 16), " C01=######     ");
  EXPECT_EQ(hidden.substr(16, 16), " C02=###        ");
  EXPECT_EQ(hidden.substr(32, 16), "#C02k#C01##     ");
}

TEST_F(RenderHmiPageTest, testDataRegisterAndAnalogOutputLines) {
  auto& dr = Add<CDR>(CDR::kType, "B001");
  dr.m_nRegister = 5;
  dr.m_nPreset = -42;
  auto& aq = Add<CAQ>(38, "AQ02");
  aq.m_nPreset = 500;
  program.m_anAqValue[1] = 250;  // the run's value, where the simulator and the monitor keep it
  program.m_anSysDrValues[1] = 1;  // AQ02 is a current output
  Page("H01", {{0, {240, 'D', '0', '5', ' ', '1'}}, {16, {241, 'O', '0', '2', ' ', '1'}}, {32, {242, 'O', '0', '2', '#', '#'}}});
  program.m_nDrSigned = 1;
  const std::string live = Render();
  EXPECT_EQ(live.substr(0, 16), " DR05=-00042    ");
  // With signed registers the mark is on the minus in cell 6; unsigned, it moves to the first
  // digit in cell 7.
  EXPECT_EQ(MarkedCell(), 6);
  EXPECT_EQ(live.substr(16, 16), " AQ02=10.00mA   ");
  EXPECT_EQ(live.substr(32, 16), "10.00           ");
  program.m_nDrSigned = 0;
  Live(false);
  const std::string hidden = Render();
  EXPECT_EQ(MarkedCell(), 7);
  EXPECT_EQ(hidden.substr(16, 16), " AQ02=##.##mA   ");
  EXPECT_EQ(hidden.substr(32, 16), "#AQ02#          ");
}

TEST_F(RenderHmiPageTest, testClockLines) {
  auto& r = Add<CRTC>(CRTC::kType, "B001");
  r.m_nRtcNo = 1;
  r.m_nMode = 2;  // month interval
  r.m_strOnYear = "24";
  r.m_strOffYear = "25";
  r.m_nOnMonth = 5;
  r.m_nOnDay = 9;
  Page("H01", {{0, {241, 'R', '0', '1', ' ', '1'}}, {16, {240, 'R', '0', '1', ' ', '1'}}, {32, {240, 'R', '0', '1', ' ', '2'}}});
  const std::string live = Render();
  EXPECT_EQ(live.substr(0, 16), " R01=24.05.09   ");
  EXPECT_EQ(live.substr(16, 16), " R01=24-25      ");
  EXPECT_EQ(live.substr(32, 16), "     05.09ON    ");
  const auto digits = HmiEditDigits(program);
  EXPECT_EQ((std::vector<int>{digits[21], digits[22], digits[24], digits[25]}), (std::vector<int>{2, 4, 2, 5}));
  Live(false);
  EXPECT_EQ(Line(0), " R01=##.##.##   ");
  r.m_nMode = 0;
  EXPECT_EQ(Line(0), " R01=## ##:##   ");
  Live(true);
  EXPECT_EQ(Line(0), " R01=   14:07   ");
}

TEST_F(RenderHmiPageTest, testComparatorLineAndWiredOperands) {
  auto& g = Add<CAnalogCompare>(CAnalogCompare::kType, "B001");
  g.m_nCompareNo = 1;
  g.m_fPresetAx = 1.25f;
  g.m_fCurAx = 3.5f;
  Timer(2, 2, 0.0f).m_fPreset = 30;
  AddFbdBlock(program, 3, "A01", {10, 10});
  AddFbdPin(program, "B002", "2", 0);
  // The source is wired to T02's pin 2, so with live off its name stands where the preset would
  // be; live, the preset 30 is drawn instead.
  program.ConnectPins(FbdPin(program, "A01", "0", 1), FbdPin(program, "B002", "2", 0), 1);
  Page("H01", {{0, {240, 'G', '0', '1', ' ', '1'}}, {16, {240, 'T', '0', '2', ' ', '1'}}});
  Live(false);
  EXPECT_EQ(Line(0), " G01=01.25V x   ");
  EXPECT_EQ(Line(1), " T02= A01 Sec   ") << "the wired source ends in cell 8";
  EXPECT_EQ(HmiEditMarks(program)[22], 1);
  Live(true);
  EXPECT_EQ(Line(1), " T02=0030 Sec   ");
}

TEST_F(RenderHmiPageTest, testTwoBlocksOfOneName) {
  Timer(1, 0, 1.5f);
  Page("H03", {{0, {'a', 'b', 'c'}}, {16, {241, 'T', '0', '1', ' ', '1'}}});
  Page("H03", {{0, {'X'}}, {16, {240, 'C', '0', '9', ' ', '1'}}});
  const std::string page = Render(3);
  EXPECT_EQ(page.substr(0, 16), "X               ") << "the later block's characters";
  EXPECT_EQ(page.substr(16, 16), " T01=01.50Sec   ") << "its line without an element leaves the earlier's";
}

TEST_F(RenderHmiPageTest, testCutFieldsAndGlyphPairs) {
  Timer(1, 0, 1.5f);
  // The field at cell 12 has room for four of the five glyphs of 01.50 and must not run into cell
  // 16. The 254 in cell 31 is in the last column, so it has no second cell on its line. After 254
  // the second cell holds the byte less 5: 5 gives 0 and 64 gives 59.
  Page("H03", {{12, {242, 'T', '0', '1'}}, {16, {'1', '#'}}, {31, {254}}, {32, {254, 5, 255, 0, 255, 200}}, {46, {254, 64}}});
  const std::string page = Render(3);
  EXPECT_EQ(page.substr(0, 16), "            01.5") << "a cut field draws what fits";
  EXPECT_EQ(page.substr(16, 16), "1#              ") << "a cut pair is blank";
  EXPECT_EQ(page.substr(32, 6), "U?G?  ") << "a device index above 127 is a blank pair";
  EXPECT_EQ(program.m_anHmiCells[33], 0);
  EXPECT_EQ(program.m_anHmiCells[35], 0);
  EXPECT_EQ(page[46], 'U');
  EXPECT_EQ(program.m_anHmiCells[47], 59);
}

TEST_F(RenderHmiPageTest, testPanelEditingKeepsTheEditedLine) {
  auto& c = Add<CCounter>(CCounter::kType, "B001");
  c.m_nCounterNo = 1;
  c.m_nPreset = 10;
  AddFbdBlock(program, 8, "M01", {10, 10});
  Page("H01", {{0, {240, 'C', '0', '1', ' ', '1'}}, {16, {242, 'M', '0', '1'}}, {32, {240, 'C', '0', '1', ' ', '1'}}});
  // This drawing has to come first: it puts 000010 into the cells that the edited line later
  // keeps.
  EXPECT_EQ(Line(0), " C01=000010     ");
  c.m_nPreset = 99;
  program.m_bHmiFieldEdit = 1;
  program.m_nCursorCell = 5;
  const std::string editing = Render();
  EXPECT_EQ(editing.substr(0, 16), " C01=000010     ") << "the edited line stays";
  EXPECT_EQ(editing.substr(32, 16), " C01=000099     ");
  EXPECT_EQ(HmiEditMarks(program)[16], 1) << "the marker field stays a field";
  EXPECT_EQ(HmiEditMarks(program)[37], 1);
}

TEST_F(RenderHmiPageTest, testTheSimulatorSwitchMakesValuesLive) {
  // The fixture starts live, so the flags go off here; after this only the switch changes them.
  Live(false);
  ManualTimerHost timers;
  FbdSimulatorSwitch sim([this] { return &program; }, timers, clock);
  Timer(1, 1, 0.0f);
  AddFbdBlock(program, 2, "I01", {10, 10});
  Page("H01", {{0, {242, 'T', '0', '1', '#'}}, {16, {242, 'I', '0', '1'}}});
  EXPECT_EQ(Render().substr(0, 32), "#T01#           #I01            ");
  ASSERT_TRUE(sim.Toggle());
  EXPECT_EQ(Render().substr(0, 32), "000.0           OFF             ");
  ASSERT_TRUE(sim.Toggle());
  EXPECT_EQ(Render().substr(0, 32), "#T01#           #I01            ");
}

}  // namespace
}  // namespace qm::tests
