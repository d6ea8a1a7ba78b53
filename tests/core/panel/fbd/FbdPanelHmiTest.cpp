// The HMI pages on the FBD panel's LCD: the page renderer seen from the panel,
// as glyph codes, with the field marks, the clock rows and the field edit.

#include "../LcdText.h"

#include <core/device/CDeviceProtocol.h>
#include <core/hmi/RenderHmiPage.h>
#include <core/model/CAQ.h>
#include <core/model/CAT.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/panel/PanelGlyphs.h>

#include <support/FbdTestDiagram.h>
#include <support/ManualClock.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace qm::tests {
namespace {

using Bytes = std::vector<int>;
using Glyphs = std::vector<int>;

constexpr int H = 282;  // hidden value
constexpr int D0 = 295;  // digit 0

// Tests write blocks and page text into the program, set the run flags with Live, and let Cells
// render a page into the panel's LCD buffer and read glyph codes back. Marks takes the editable
// cells from the program and not from the LCD. Members are built in the order declared, so clock
// has to stand before the panel that is constructed from it.
class FbdPanelHmiTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The table test calls this again for every case. The old program is destroyed with its
    // blocks, so a block reference taken before the call must not be used after it.
    program = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    // 9 May 2024 is a Thursday, which the final 4 gives as weekday; the clock row test expects to
    // see it.
    clock.now = {2024, 5, 9, 14, 7, 0, 4};
  }
  // The module clock is a global, so it goes back to its default here and one test's time cannot
  // reach the next test.
  void TearDown() override { g_ModuleClock = ModuleClock{}; }
  CFBDProgram& p() { return *program; }
  void Live(bool on) {
    p().m_bShowRunValues = on ? 1 : 0;
    p().m_bSimulating = on ? 1 : 0;
  }
  // A run is a start cell and the bytes stored from there on; rows are 16 cells wide, so cell 16
  // opens the second row. Cells without a run stay blank. The caller must keep each run inside the
  // page text, because nothing here checks its end.
  CHMI& Page(const std::string& name, std::initializer_list<std::pair<int, Bytes>> runs) {
    auto& hmi = static_cast<CHMI&>(AddFbdBlock(p(), CHMI::kType, name, {40, 40}));
    hmi.m_szText.fill(' ');
    for (const auto& [cell, bytes] : runs) {
      for (std::size_t k = 0; k < bytes.size(); ++k) hmi.m_szText[static_cast<std::size_t>(cell) + k] = static_cast<char>(bytes[k]);
    }
    return hmi;
  }
  template <class T>
  T& Add(const std::string& name) {
    return static_cast<T&>(AddFbdBlock(p(), T::kType, name, {200, 40}));
  }
  /// The page on the LCD: cells from a cell as glyph codes.
  Glyphs Cells(int page, int first, int count) {
    // Every call renders the page anew. Later tests call Cells just for that effect and ignore the
    // glyphs it returns.
    panel.RenderLcdHmiScreen(p(), page);
    Glyphs g;
    for (int c = first; c < first + count; ++c) g.push_back(panel.m_lcdCells.Get(c));
    return g;
  }
  std::vector<int> Marks() {
    std::vector<int> cells;
    const auto marks = HmiEditMarks(p());
    for (int c = 0; c < 64; ++c) {
      if (marks[static_cast<std::size_t>(c)] != 0) cells.push_back(c);
    }
    return cells;
  }

  ManualClock clock;
  FbdPanel panel{clock};
  std::unique_ptr<CFBDProgram> program;
};

// Letters count up from 312 for 'A' and from 344 for 'a', digits from D0; 279 is the blank and 293
// the point. A case compares as many cells as it lists, starting at first, but its marks cover the
// whole page.
TEST_F(FbdPanelHmiTest, testRowsAndFieldsAsTheLcdShowsThem) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    bool live;
    int first;  // LCD cell
    Glyphs glyphs;
    std::vector<int> marks;
  };
  const std::vector<Case> cases{
      {"A01 not live", [&] { Page("H01", {{0, {240, 'A', '0', '1', ' ', '1'}}}); }, false, 1,
       {312, D0, D0 + 1, 308, H, H, 293, H, H, 333}, {}},
      {"A01 at 5.2 V", [&] {
         Page("H01", {{0, {240, 'A', '0', '1', ' ', '1'}}});
         // 5.2 V appears from cell 5 as 05.20, with two digits on both sides of the point.
         p().m_afSimAnalog[0] = 5.2f;
       }, true, 5, {D0, D0 + 5, 293, D0 + 2, D0}, {}},
      {"A09 has no value", [&] { Page("H01", {{0, {240, 'A', '0', '9', ' ', '1'}}}); }, true, 1,
       {312, D0, D0 + 9, 308, H, H, 293, H, H, 333}, {}},
      {"M05 live and on", [&] {
         // The row starts at cell 16 and its name and separator fill 17 to 20, so the state ON
         // begins at 21, which is also the marked cell. The I01 row below shows OFF in the same
         // way but gets no mark.
         Page("H01", {{16, {240, 'M', '0', '5', ' ', '1'}}});
         AddFbdBlock(p(), 8, "M05", {0, 0}).m_nState = 1;
       }, true, 17, {324, D0, D0 + 5, 308, 326, 325, 279}, {21}},
      {"I01 unmarked", [&] {
         Page("H01", {{0, {240, 'I', '0', '1', ' ', '1'}}});
         AddFbdBlock(p(), 2, "I01", {0, 0});
       }, true, 1, {320, D0, D0 + 1, 308, 326, 317, 317}, {}},
      {"a marker the program lacks", [&] { Page("H01", {{0, {240, 'M', '0', '7', ' ', '1'}}}); }, true, 0,
       Glyphs(16, 279), {}},
      {"255 7 and 254 5", [&] { Page("H01", {{0, {'a', 255, 7, 254, 5}}}); }, false, 0, {344, 1216, 7, 1210, 0}, {}},
      {"phone row live", [&] { Page("H01", {{0, {243, '1', '2'}}, {16, {'x'}}}); }, true, 0,
       {327, 319, 326, 325, 316, 279}, {}},
      {"phone row stored digits", [&] { Page("H01", {{0, {243, '1', '2'}}}); }, false, 1, {D0 + 1, D0 + 2}, {}},
      {"timer row 12.34", [&] {
         auto& t = Add<CTimer>("B001");
         t.m_nTimerNo = 1;
         t.m_fPreset = 12.34f;
         Page("H01", {{0, {240, 'T', '0', '1', ' ', '1'}}});
       }, false, 1, {331, D0, D0 + 1, 308, D0 + 1, D0 + 2, 293, D0 + 3, D0 + 4, 330, 348, 346}, {5}},
      {"counter mode 7, u 2", [&] {
         auto& c = Add<CCounter>("B001");
         c.m_nCounterNo = 1;
         c.m_nMode = 7;
         Page("H01", {{0, {240, 'C', '0', '1', ' ', '2'}}});
       }, false, 12, {496}, {5}},
      {"DR row, signed registers", [&] {
         // The name DR takes one cell more than T or C, so the value and its mark move from cell 5
         // to cell 6. The AQ row below does the same.
         auto& d = Add<CDR>("B001");
         d.m_nRegister = 2;
         p().m_nDrSigned = 1;
         Page("H01", {{0, {240, 'D', '0', '2', ' ', '1'}}});
       }, false, 1, {315, 329, D0, D0 + 2, 308}, {6}},
      {"AQ 250 in a current range", [&] {
         // The preset 250 is shown as 10.00 followed by the letters mA.
         static_cast<CAQ&>(AddFbdBlock(p(), CAQ::kType, "AQ01", {0, 0})).m_nPreset = 250;
         p().m_anSysDrValues[0] = 1;
         Page("H01", {{0, {240, 'O', '0', '1', ' ', '1'}}});
       }, false, 6, {D0 + 1, D0, 293, D0, D0, 356, 312}, {6}},
      {"AT 0C finds no block", [&] {
         // The block is AT02 while the page asks for number 0C, so the whole row stays blank.
         AddFbdBlock(p(), CAT::kType, "AT02", {0, 0});
         Page("H01", {{0, {241, 'W', '0', 'C', ' ', '1'}}});
       }, true, 0, Glyphs(16, 279), {}},
      {"field T01 not live", [&] {
         // The field covers five cells: the name T01 between two hidden-value glyphs. The k in
         // cell 5 lies behind it and is drawn as text.
         Add<CTimer>("B001").m_nTimerNo = 1;
         Page("H01", {{0, {242, 'T', '0', '1', ' ', 'k'}}});
       }, false, 0, {H, 331, D0, D0 + 1, H, 354}, {}},
      {"field M03 live", [&] {
         AddFbdBlock(p(), 8, "M03", {0, 0});
         Page("H01", {{16, {'a', 242, 'M', '0', '3'}}});
       }, true, 17, {326, 317, 317}, {17}},
      {"field letter Q is text", [&] { Page("H01", {{0, {242, 'Q', '1'}}}); }, false, 0, {279, 328, D0 + 1}, {}},
      {"field of a counter in mode 8", [&] {
         // In this mode the field blanks six cells, taking the letters a and b with it; c in cell
         // 6 survives as 346.
         auto& c = Add<CCounter>("B001");
         c.m_nCounterNo = 1;
         c.m_nMode = 8;
         Page("H01", {{0, {242, 'C', '0', '1', 'a', 'b', 'c'}}});
       }, true, 0, {279, 279, 279, 279, 279, 279, 346}, {}},
      {"field A03 not live", [&] { Page("H01", {{0, {242, 'A', '0', '3'}}}); }, false, 0, {H, 312, D0, D0 + 3, H}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The setup lambdas look the program up through p() when they run, so they build their blocks
    // in the program made here. Live has to follow too, because its flags belong to that same
    // program.
    SetUp();
    c.setup();
    Live(c.live);
    EXPECT_EQ(Cells(1, c.first, static_cast<int>(c.glyphs.size())), c.glyphs);
    EXPECT_EQ(Marks(), c.marks);
  }
}

TEST_F(FbdPanelHmiTest, testPagesByNameAndTheGlyphUnderTheCursor) {
  Page("H01", {{0, {'A'}}});
  // Page names carry a hexadecimal number: H1F is page 31.
  Page("H1F", {{0, {'B'}}});
  EXPECT_EQ(Cells(1, 0, 1), Glyphs{312});
  EXPECT_EQ(Cells(31, 0, 1), Glyphs{313});
  for (const int none : {0, 32, -1, 300}) EXPECT_EQ(Cells(none, 0, 64), Glyphs(64, 279)) << none;
  // Rendering also records the glyph at the cursor cell, so the page is drawn once more after the
  // cursor is placed.
  p().m_nCursorCell = 0;
  Cells(31, 0, 1);
  EXPECT_EQ(panel.m_nGlyphUnderCursor, 313);
}

TEST_F(FbdPanelHmiTest, testAFieldEditKeepsTheKeysCellsAndTheCursorRow) {
  auto& t = Add<CTimer>("B001");
  t.m_nTimerNo = 1;
  t.m_fPreset = 1.0f;
  AddFbdBlock(p(), 8, "M01", {0, 0}).m_nState = 1;
  Page("H01", {{16, {240, 'T', '0', '1', ' ', '1'}}, {32, {240, 'T', '0', '1', ' ', '1'}},
               {48, {240, 'M', '0', '1', ' ', '1'}}});
  Live(true);
  Cells(1, 0, 64);
  EXPECT_EQ(Marks(), (std::vector<int>{21, 37, 53}));
  // The keys changed row 2's digits; the rendering during the edit keeps them.
  p().m_bHmiFieldEdit = 1;
  p().m_nCursorCell = 37;
  // Writing to the LCD buffer stands in for the keys. Both cells now differ from what the blocks
  // would give, so a rendering that redrew them would show.
  panel.m_lcdCells.Set(37, D0 + 7);
  panel.m_lcdCells.Set(53, 279);
  t.m_fPreset = 2.0f;
  EXPECT_EQ(Cells(1, 37, 1), Glyphs{D0 + 7}) << "the row under edit";
  EXPECT_EQ(Cells(1, 21, 2), (Glyphs{D0, D0 + 2})) << "another row follows the block";
  EXPECT_EQ(Cells(1, 53, 1), Glyphs{279}) << "an element row keeps its state cells";
  p().m_bHmiFieldEdit = 0;
  // With the edit over, the row is drawn from the block again: the 7 gives way to 02 from the
  // preset 2.0.
  EXPECT_EQ(Cells(1, 37, 2), (Glyphs{D0, D0 + 2}));
}

TEST_F(FbdPanelHmiTest, testClockRowsShowWeekdaysAndLoadTheEditValues) {
  auto& r = Add<CRTC>("B001");
  r.m_nRtcNo = 1;
  r.m_nOnWeekday = 1;
  r.m_nOffWeekday = 5;
  r.m_nOnHour = 6;
  r.m_nOnMinute = 45;
  r.m_nOffHour = 18;
  r.m_nOffMinute = 15;
  // The last byte picks the part of the clock: 1 the weekdays, 2 the switch-on time, 3 the
  // switch-off time. The row opened by 241 shows the current weekday instead.
  Page("H01", {{0, {240, 'R', '0', '1', ' ', '1'}}, {16, {240, 'R', '0', '1', ' ', '2'}},
               {32, {240, 'R', '0', '1', ' ', '3'}}, {48, {241, 'R', '0', '1', ' ', '1'}}});
  Live(true);
  // The edit values are those of the row under the cursor.
  const Glyphs weekdays = Cells(1, 5, 5);
  EXPECT_EQ(weekdays, (Glyphs{324, 326, 292, 317, 329})) << "MO-FR";
  EXPECT_EQ(p().m_anPanelEditValues[0], 1);
  EXPECT_EQ(panel.m_hmiWork.toWeekday, 5);
  // Cell 21 is in the second row, so rendering loads the on time 6:45 into the panel's edit
  // values. Cell 38, in the third row, loads the off time into m_hmiWork.
  p().m_nCursorCell = 21;
  Cells(1, 0, 64);
  EXPECT_EQ(p().m_anPanelEditValues[1], 6);
  EXPECT_EQ(p().m_anPanelEditValues[2], 45);
  p().m_nCursorCell = 38;
  Cells(1, 0, 64);
  EXPECT_EQ(panel.m_hmiWork.offHour, 18);
  EXPECT_EQ(panel.m_hmiWork.offMinute, 15);
  EXPECT_EQ(Cells(1, 53, 2), (Glyphs{331, 319})) << "the PC's Thursday while simulating";
  // While the row holds the cursor during an edit, its values stay as the keys left them.
  p().m_bHmiFieldEdit = 1;
  p().m_nCursorCell = 21;
  // The block still holds hour 6, so the 9 would be lost if the rendering loaded the row again.
  p().m_anPanelEditValues[1] = 9;
  Cells(1, 0, 64);
  EXPECT_EQ(p().m_anPanelEditValues[1], 9);
  // A date mode loads months and days.
  p().m_bHmiFieldEdit = 0;
  // The cursor is still at 21, so the same row now loads month 3 and day 14 into entries 3 and 4,
  // beside the hour and minute entries.
  r.m_nMode = 2;
  r.m_nOnMonth = 3;
  r.m_nOnDay = 14;
  r.m_nOffMonth = 11;
  r.m_nOffDay = 2;
  Cells(1, 0, 64);
  EXPECT_EQ(p().m_anPanelEditValues[3], 3);
  EXPECT_EQ(p().m_anPanelEditValues[4], 14);
  p().m_nCursorCell = 38;
  Cells(1, 0, 64);
  EXPECT_EQ(panel.m_hmiWork.offMonth, 11);
  EXPECT_EQ(panel.m_hmiWork.offDay, 2);
}

}  // namespace
}  // namespace qm::tests
