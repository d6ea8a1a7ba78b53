// The FBD panel's ESC and OK keys: the transition tables over levels, items
// and screens, the commits of the settings screens and the HMI page's fields.

#include "../LcdText.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CAQ.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/panel/fbd/FbdPanelHost.h>
#include <core/panel/fbd/FbdPanelKeys.h>
#include <core/panel/CharToGlyph.h>

#include <support/FbdTestDiagram.h>
#include <support/ManualClock.h>
#include <support/ManualTimerHost.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace qm::tests {
namespace {

// Presses the panel's ESC and OK by calling the key handlers directly on state that a test has
// written into the program, then compares level, item, screen and cursor with expected values.
// Effects outside the panel reach the host callbacks, which append to message and call logs, so a
// test can check that something happened or that nothing did. The later fixture adds an HMI page
// and an opened field, so OK commits what stands in the LCD cells. Cursor cells count 16 to a row:
// cell 39 is row 2, column 7.
constexpr int kMarker = 309;
// The value of m_nPanelSubState that the tests set to put a settings screen under edit; OK then
// commits and ESC drops the edit.
constexpr int kFbdPanelKeysEdit = 10;

class FbdPanelKeysTest : public ::testing::Test {
protected:
  // The table tests call this again for each case, which replaces the program but keeps the panel,
  // the keys and the logs. LCD cells and recorded calls therefore carry over until a test
  // overwrites or clears them.
  void SetUp() override {
    program = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    panel.SetViewTimers(&viewTimers);
    // The program is looked up when the timer fires, so a tick reaches the current program even
    // after SetUp has replaced it.
    viewTimers.SetTickHandler([this](int id) { panel.OnTimer(program.get(), id); });
    host.showMessage = [this](int id) { messages.push_back(id); };
    host.setModified = [this] { ++modified; };
    host.run = [this] { calls.push_back("run"); };
    host.stop = [this] { calls.push_back("stop"); };
    host.restartKeepAlive = [this] { calls.push_back("timer 6"); };
    host.evaluateTimerInputs = [this] { calls.push_back("evaluate"); };
    host.forceOperand = [this](const std::string& name, int state) {
      calls.push_back("force " + name + " " + std::to_string(state));
      // Read at the time of the call, so a test can turn success into failure between two key
      // presses.
      return forceAnswers;
    };
    host.writeRelayClock = [this] {
      calls.push_back("clock");
      return clockAnswers;
    };
  }
  // The module clock is a global; without this reset the date committed by the clock test would
  // reach the tests that run after it.
  void TearDown() override { g_ModuleClock = ModuleClock{}; }
  CFBDProgram& p() { return *program; }
  template <class T>
  T& Add(const std::string& name) {
    // The cast is unchecked: it relies on T::kType creating a block of class T.
    return static_cast<T&>(AddFbdBlock(p(), T::kType, name, {100, 100}));
  }
  void Type(int cell, const std::string& text) {
    // Writes one glyph per character into consecutive cells and leaves the cells after the text as
    // they were, so leftovers of a longer text stay visible.
    for (std::size_t i = 0; i < text.size(); ++i) panel.m_lcdCells.Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
  }
  // Puts the panel straight into a state without the keys that lead there. In these tests level 1
  // is the main screen, level 2 the menu, and item 0 the menu list itself.
  void State(int level, int item, int screen, int cursor = 0) {
    p().m_nPanelLevel = level;
    p().m_nMenuItem = item;
    p().m_nPanelSubState = screen;
    p().m_nCursorCell = cursor;
  }
  void Esc() { keys.OnPanelKeyEsc(p()); }
  void Ok() { keys.OnPanelKeyOk(p()); }
  void Digits(std::initializer_list<std::pair<int, int>> cells) {
    // Sets just the digits named and keeps the rest. The password uses indexes 4 to 7, the clock
    // year 20 and 21.
    for (const auto& [cell, value] : cells) p().m_anPanelDigits[static_cast<std::size_t>(cell)] = value;
  }

  ManualClock clock;
  ManualTimerHost viewTimers;
  FbdPanel panel{clock};
  FbdPanelCallbacks host;
  // Must stay below panel and host, because members are built in declaration order. The callbacks
  // are assigned later in SetUp, so the keys have to see this host object and not a copy.
  FbdPanelKeys keys{panel, host};
  std::unique_ptr<CFBDProgram> program;
  std::vector<int> messages;
  std::vector<std::string> calls;
  int modified = 0;
  bool forceAnswers = true;
  bool clockAnswers = true;
};

// --- transitions ---------------------------------------------------------------------------

TEST_F(FbdPanelKeysTest, testEscTransitions) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    // The unchecked mark applies to cursor and glyph. In screen, -1 is a real expected value: the
    // main screen without a sub-screen.
    int level, item, screen, cursor, glyph;  // -1: not checked
  };
  const std::vector<Case> cases{
      {"main screen, no password: the menu", [&] { State(1, 0, -1); }, 2, 0, 0, 0, kMarker},
      {"password from A000 on: the password item", [&] {
         State(1, 0, -1);
         p().m_nPassword = 0xA123;
       }, 2, 11, 0, 39, 289},
      {"the shortcut again: the main screen", [&] {
         State(1, 0, -1);
         p().m_nPassword = 0xA123;
         p().m_bPanelEditing = 1;
       }, 1, 0, -1, -1, -1},
      {"running with a password: the prompt", [&] {
         // This password lies below 0xA000, so the prompt comes from running with an HMI page
         // present. The next case drops just the HMI count and gets the menu instead.
         State(1, 0, -1);
         p().m_nPassword = 0x1234;
         p().m_bSimulating = 1;
         p().m_nHmiCount = 1;
       }, 1, 0, -1, 39, 289},
      {"running with a password, no HMI page: the menu", [&] {
         State(1, 0, -1);
         p().m_nPassword = 0x1234;
         p().m_bSimulating = 1;
       }, 2, 0, 0, 0, kMarker},
      {"stopped prompt under edit: back to its screen", [&] {
         State(1, 0, kFbdPanelKeysEdit);
         p().m_nPasswordEntry = 1;
       }, 1, 0, 0, -1, -1},
      {"the list: the main screen", [&] { State(2, 0, 0, 32); }, 1, 0, -1, -1, -1},
      {"item 2 from the list: back to line 1", [&] { State(2, 2, 0, 0); }, 2, 0, 0, 16, kMarker},
      {"item 9 editing: the page again", [&] { State(2, 9, kFbdPanelKeysEdit, 20); }, 2, 9, 0, 64, -1},
      {"item 11 editing: its digits cleared", [&] {
         State(2, 11, kFbdPanelKeysEdit, 39);
         Digits({{4, 1}, {5, 2}, {6, 3}, {7, 4}});
       }, 2, 11, 0, 39, -1},
      {"item 5: back to line 4", [&] { State(2, 5, 0, 32); }, 2, 0, 0, 64, kMarker},
      {"item 13 editing: the state only", [&] { State(2, 13, kFbdPanelKeysEdit, 48); }, 2, 13, 0, 48, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh program keeps one case's password, simulation and edit flags from deciding the next
    // case.
    SetUp();
    c.setup();
    Esc();
    EXPECT_EQ(p().m_nPanelLevel, c.level);
    EXPECT_EQ(p().m_nMenuItem, c.item);
    EXPECT_EQ(p().m_nPanelSubState, c.screen);
    if (c.cursor >= 0) {
      EXPECT_EQ(p().m_nCursorCell, c.cursor);
    }
    if (c.glyph >= 0) {
      EXPECT_EQ(panel.m_nGlyphUnderCursor, c.glyph);
    }
  }
  // The password digits are cleared by ESC on the password item's edit.
  EXPECT_EQ(p().m_anPanelDigits[4], 0);
  // ESC from the data-register list leaves its window where it was.
  State(2, 4, 0, 16 * 7 + 3);
  panel.m_nDrTopLine = 5;
  Esc();
  EXPECT_EQ(p().m_nMenuItem, 0);
  EXPECT_EQ(p().m_nCursorCell, 48);
  EXPECT_EQ(panel.m_nDrTopLine, 5);
}

TEST_F(FbdPanelKeysTest, testOkOpensItemsAndRefusesProtectedOnesForASecond) {
  // The item follows from the cursor's line: 160 / 16 = 10, plus 1 gives item 11.
  State(2, 0, 0, 16 * 10);  // line 10: the password item
  Ok();
  EXPECT_EQ(p().m_nMenuItem, 11);
  EXPECT_EQ(p().m_nCursorCell, 39);
  // A protected item while a password is set: the lock, a notice of 1000 ms, the list.
  p().m_nPassword = 0x1234;
  State(2, 0, 0, 0);
  Ok();
  EXPECT_EQ(p().m_nMenuItem, 0);
  EXPECT_EQ(p().m_nTimedPanelFlag, 1);
  EXPECT_EQ(panel.m_lcdCells.Get(11), 498);
  EXPECT_EQ(viewTimers.TimerPeriod(8), 1000);
  // OK while the notice shows opens nothing.
  p().m_nCursorCell = 16 * 11;
  Ok();
  EXPECT_EQ(p().m_nMenuItem, 0);
  // Fires the notice's timer by hand through the handler set in SetUp, which clears the flag
  // without waiting a second.
  viewTimers.Tick(8);
  EXPECT_EQ(p().m_nTimedPanelFlag, 0);
  // Item 4 does not open on the older generation.
  p().m_nGeneration = 1;
  State(2, 0, 0, 48);
  Ok();
  EXPECT_EQ(p().m_nMenuItem, 0);
  // The running menu's network I/O status shows the entries of the NET IO SET page.
  p().m_nGeneration = 0;
  p().m_nPassword = 0;
  p().m_bShowRunValues = 1;
  p().m_anNetIoScreenValues[3] = 0x1A;
  State(2, 0, 0, 16 * 9);
  Ok();
  EXPECT_EQ(p().m_nMenuItem, 10);
  // Row 3 shows entry 3 as two hexadecimal digits in columns 14 and 15, where the cursor then
  // stands.
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[3].substr(11, 5), "NAQ1A");
  EXPECT_EQ(p().m_nCursorCell, 14);
}

TEST_F(FbdPanelKeysTest, testParameterListOpensTheLowestNumberAndEscReturnsToLineOne) {
  // Added out of order on purpose of the check below: the list has to come out sorted by name,
  // with B005 before B012 and without the coil timer B003.
  Add<CDR>("B012");
  auto& t7 = Add<CTimer>("B003");
  t7.m_nMode = 7;  // a coil timer has no screen
  Add<CCounter>("B005");
  State(2, 0, 0, 16);
  Ok();
  EXPECT_EQ(p().m_nMenuItem, 2);
  ASSERT_NE(p().m_pPanelBlock, nullptr);
  EXPECT_EQ(p().m_pPanelBlock->m_strName, "B005");
  EXPECT_EQ(keys.m_ParamBlocks, (std::vector<std::string>{"B005", "B012"}));
  // The block goes while its field is open: ESC returns to the menu line, no freed block is read.
  p().m_nPanelSubState = 2;
  // Index 2 is B005, the third block added and the one the panel points to. From here
  // m_pPanelBlock must not be dereferenced, just cleared.
  p().m_Blocks.m_aItems.erase(p().m_Blocks.m_aItems.begin() + 2);
  Esc();
  EXPECT_EQ(p().m_nMenuItem, 0);
  EXPECT_EQ(p().m_nCursorCell, 16);
  EXPECT_EQ(p().m_pPanelBlock, nullptr);
  // From the link screen ESC goes back there and restarts the link timer while linked.
  auto& dr = Add<CDR>("B020");
  p().m_pPanelBlock = &dr;
  keys.m_bParamFromLink = 1;
  p().m_bLinked = 1;
  State(2, 2, 0, 41);
  Esc();
  EXPECT_EQ(p().m_nMenuItem, 1);
  EXPECT_EQ(p().m_nCursorCell, 12);
  // The log was not cleared in this test, so it also shows that the earlier OK and ESC called none
  // of the logged callbacks.
  EXPECT_EQ(calls, std::vector<std::string>{"timer 6"});
}

// --- commits --------------------------------------------------------------------------------

TEST_F(FbdPanelKeysTest, testLimitDayOfMonthAndSkipCursorToDigit) {
  // Mode 1 clamps to the month, so April 31 becomes 30 and day 0 becomes 1. Mode 0 wraps, so April
  // 31 becomes 1 and day 0 becomes 30. February 30 gives 29 in year 24 and 28 in year 23.
  const struct {
    int year, month, day, mode, want;
  } cases[] = {{24, 1, 31, 1, 31}, {24, 4, 31, 1, 30}, {24, 2, 30, 1, 29}, {23, 2, 30, 1, 28},
               {24, 4, 0, 1, 1},   {24, 4, 31, 0, 1},  {24, 4, 0, 0, 30}};
  for (const auto& c : cases) {
    EXPECT_EQ(FbdPanelKeys::LimitDayOfMonth(c.year, c.month, c.day, c.mode), c.want)
        << c.year << "." << c.month << "." << c.day << " mode " << c.mode;
  }
  // Cells 32 and 33 are blank and 34 holds the B, so the search to the right stops at the 0 in
  // cell 35.
  Type(32, "  B012  ");
  EXPECT_EQ(FbdPanelKeys::SkipCursorToDigit(panel, 32), 35) << "over blanks and letters to the first digit";
  // Cell 45 is column 13, in the right half of the row, so the search runs left and meets the 7 in
  // column 10.
  Type(42, "7");
  EXPECT_EQ(FbdPanelKeys::SkipCursorToDigit(panel, 45), 42) << "leftwards from column 8 on";
  // A row of blanks in columns 7 and 8 leaves the cursor where it was, within its row.
  for (int cell = 48; cell < 64; ++cell) panel.m_lcdCells.Set(cell, 279);
  EXPECT_EQ(FbdPanelKeys::SkipCursorToDigit(panel, 55), 55);
  EXPECT_EQ(FbdPanelKeys::SkipCursorToDigit(panel, 13), 13);
}

TEST_F(FbdPanelKeysTest, testPasswordLanguageAndRunStopCommits) {
  State(2, 11, kFbdPanelKeysEdit, 39);
  // The digits are joined as hexadecimal places, the one at index 4 highest, so 15 four times
  // makes 0xFFFF.
  Digits({{4, 15}, {5, 15}, {6, 15}, {7, 15}});
  Ok();
  EXPECT_EQ(p().m_nPassword, 0) << "FFFF leaves the relay without a password";
  // OK reads the digits as a password just while the screen is under edit, so the edit state is
  // set again before each commit.
  p().m_nPanelSubState = kFbdPanelKeysEdit;
  Digits({{4, 1}, {5, 2}, {6, 3}, {7, 4}});
  Ok();
  EXPECT_EQ(p().m_nPassword, 0x1234);
  EXPECT_EQ(p().m_anPanelDigits[4], 0);
  p().m_nPanelSubState = kFbdPanelKeysEdit;
  // The digits are entered anew because the commit before cleared them.
  Digits({{4, 1}, {5, 2}, {6, 3}, {7, 4}});
  Ok();
  EXPECT_EQ(p().m_nPassword, 0) << "the same password again removes it";
  // Opened from the main screen, the right password opens the menu.
  p().m_nPassword = 0xA001;
  // With this flag the matching entry unlocks the menu and the password stays; without it, as just
  // above, the same match removes the password.
  p().m_bPanelEditing = 1;
  p().m_nPanelSubState = kFbdPanelKeysEdit;
  Digits({{4, 10}, {5, 0}, {6, 0}, {7, 1}});
  Ok();
  EXPECT_EQ(p().m_nPassword, 0xA001);
  EXPECT_EQ(p().m_nPanelLevel, 2);
  EXPECT_EQ(p().m_nMenuItem, 0);
  EXPECT_EQ(p().m_bPanelEditing, 0);

  // The language is the line plus one, and the variant selects the character set: glyph 723 at
  // index 200 for variant 1, 685 for variant 0.
  for (const auto& [line, language, variant] : {std::tuple{8, 9, 0}, std::tuple{9, 10, 1}, std::tuple{2, 3, 1}}) {
    State(2, 12, 0, 16 * line);
    Ok();
    EXPECT_EQ(p().m_nLcdLanguage, language);
    EXPECT_EQ(p().m_nLanguageVariant, variant);
    EXPECT_EQ(p().m_anCharGlyph[200], variant == 1 ? 723 : 685) << "the HMI pages read the chosen character set";
  }
  EXPECT_GT(modified, 0);

  // Cell 32 has two roles: before OK it is the chosen line of item 3's screen, afterwards it is
  // item 3's own line in the menu.
  State(2, 3, 0, 32);
  Ok();
  EXPECT_EQ(calls, std::vector<std::string>{"run"});
  EXPECT_EQ(p().m_nMenuItem, 0);
  EXPECT_EQ(p().m_nCursorCell, 32);
}

TEST_F(FbdPanelKeysTest, testClockCommitsWriteTheRelayClockAndShowAFailure) {
  p().m_bLinked = 1;
  State(2, 9, kFbdPanelKeysEdit, 20);
  panel.m_lcdCells.Set(12, 333);  // the clock page
  // Index 0 is the weekday, 3 the month and 4 the day. April 31 is limited on commit, so the clock
  // gets day 30.
  p().m_anPanelEditValues = {3, 8, 30, 4, 31, 0};
  // The year is read from indexes 20 and 21 as 2 * 10 + 4 = 24. The nines at 13 and 14 are decoys
  // that would give 99.
  Digits({{20, 2}, {21, 4}, {13, 9}, {14, 9}});
  Ok();
  EXPECT_EQ(g_ModuleClock.nYear, 24);
  EXPECT_EQ(g_ModuleClock.nMonth, 4);
  EXPECT_EQ(g_ModuleClock.nDay, 30);
  EXPECT_EQ(g_ModuleClock.nWeekday, 3);
  EXPECT_EQ(calls, std::vector<std::string>{"clock"});
  EXPECT_TRUE(messages.empty());
  // The quick-set from the main screen takes the year from the same cells, not the version's.
  clockAnswers = false;
  keys.m_bClockQuickSet = 1;
  State(2, 8, kFbdPanelKeysEdit, 20);
  Digits({{20, 2}, {21, 5}});
  Ok();
  EXPECT_EQ(g_ModuleClock.nYear, 25);
  EXPECT_EQ(messages, std::vector<int>{64580});
  EXPECT_EQ(p().m_nPanelLevel, 1);
  // Not linked, the clock commit does nothing.
  p().m_bLinked = 0;
  State(2, 9, kFbdPanelKeysEdit, 20);
  panel.m_lcdCells.Set(12, 333);
  Ok();
  // Still under edit: without a link OK does not even leave the screen.
  EXPECT_EQ(p().m_nPanelSubState, kFbdPanelKeysEdit);
}

// --- the HMI page's fields -------------------------------------------------------------------

class FbdHmiFieldTest : public FbdPanelKeysTest {
protected:
  // Fills the page text with blanks and lays runs of bytes over it from the given cells. The bytes
  // are ints because the field marks from 240 up do not fit a signed char in a braced list. The
  // page number 1 matches the name H01.
  CHMI& Page(std::initializer_list<std::pair<int, std::vector<int>>> runs) {
    auto& hmi = Add<CHMI>("H01");
    hmi.m_szText.fill(' ');
    for (const auto& [cell, bytes] : runs) {
      for (std::size_t k = 0; k < bytes.size(); ++k) hmi.m_szText[static_cast<std::size_t>(cell) + k] = static_cast<char>(bytes[k]);
    }
    p().m_nHmiPage = 1;
    return hmi;
  }
  // Puts a field under edit as if the keys had opened it. A successful commit clears the edit
  // flag, so this is needed again before the next OK.
  void Open(int cursor) {
    State(1, 0, -1, cursor);
    p().m_bHmiEditMode = 1;
    p().m_bHmiFieldEdit = 1;
  }
};

TEST_F(FbdHmiFieldTest, testMarkersAreSwitchedAndForcedWhileMonitoring) {
  auto& m = AddFbdBlock(p(), 8, "M0A", {0, 0});
  Page({{16, {241, 'M', '0', 'A'}}, {32, {'x', 242, 'M', '0', 'A'}}});
  // The state chosen by the keys; OK copies it to the block and, while monitoring, passes it on as
  // the forced state.
  panel.m_nHmiFieldValue = 1;
  p().m_bMonitoring = 1;
  Open(21);
  Ok();
  EXPECT_EQ(m.m_nState, 1);
  EXPECT_EQ(p().m_bHmiFieldEdit, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"force M0A 1"});
  // A failed force is shown; the embedded field takes the state the keys chose.
  forceAnswers = false;
  panel.m_nHmiFieldValue = 0;
  // Cell 33 holds the mark 242 of the field embedded after the x in row 2. The block takes state 0
  // although the force fails.
  Open(33);
  Ok();
  EXPECT_EQ(m.m_nState, 0);
  EXPECT_EQ(messages, std::vector<int>{64580});
  // Not monitored: only the block.
  p().m_bMonitoring = 0;
  calls.clear();
  panel.m_nHmiFieldValue = 1;
  Open(33);
  Ok();
  EXPECT_EQ(m.m_nState, 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(FbdHmiFieldTest, testSettingRowsStoreTheirValues) {
  struct Case {
    const char* what;
    std::function<CItemBase&()> make;
    // The letter and number after the mark 240 choose the block by its own number, not by its
    // name: T03 finds the timer B001 because m_nTimerNo is 3.
    std::vector<int> row;  // the page text of row 1
    std::string cells;     // row 1 on the LCD from column 0
    int cursor;
    int pin;  // freed; 0 none
    std::function<void(const CItemBase&)> check;
  };
  const std::vector<Case> cases{
      {"timer 12.5", [&]() -> CItemBase& {
         auto& t = Add<CTimer>("B001");
         t.m_nTimerNo = 3, t.m_nTimeBase = 1;
         return t;
       }, {240, 'T', '0', '3', ' ', '1'}, " T03=012.5Sec", 22, 2,
       [](const CItemBase& b) { EXPECT_FLOAT_EQ(static_cast<const CTimer&>(b).m_fPreset, 12.5f); }},
      {"counter interval 1.25", [&]() -> CItemBase& {
         auto& c = Add<CCounter>("B001");
         c.m_nCounterNo = 1, c.m_nMode = 7;
         return c;
       }, {240, 'C', '0', '1', ' ', '1'}, " C01=01.25Sec", 22, 3,
       [](const CItemBase& b) { EXPECT_FLOAT_EQ(static_cast<const CCounter&>(b).m_fFixedTime, 1.25f); }},
      {"AQ 10.00 in a current range", [&]() -> CItemBase& {
         auto& aq = Add<CAQ>("AQ01");
         p().m_anSysDrValues[0] = 1;
         p().m_pPanelBlock = &aq;
         // The stored preset is scaled: 10.00 mA becomes 250, which is 25 steps per mA.
         return aq;
       }, {240, 'O', '0', '1', ' ', '1'}, " AQ01=10.00mA", 23, 1,
       [](const CItemBase& b) { EXPECT_EQ(static_cast<const CAQ&>(b).m_nPreset, 250); }},
      {"DR -42", [&]() -> CItemBase& {
         auto& dr = Add<CDR>("B001");
         dr.m_nRegister = 2;
         p().m_pPanelBlock = &dr;
         return dr;
       }, {240, 'D', '0', '2', ' ', '1'}, " DR02=-00042", 24, 2,
       [](const CItemBase& b) { EXPECT_EQ(static_cast<const CDR&>(b).m_nPreset, -42); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    CItemBase& block = c.make();
    AddFbdBlock(p(), 33, "V01", {0, 0});
    // The pin is added if the block lacks it, because the wire below needs both ends to exist.
    if (p().m_Pins.FindPin(block.m_strName, std::to_string(c.pin), 0) < 0) AddFbdPin(p(), block.m_strName, std::to_string(c.pin), 0);
    // Wires V01 to the parameter first, so the blank source text after OK proves that a typed
    // number frees the pin.
    p().ConnectPins(FbdPin(p(), "V01", "0", 1), FbdPin(p(), block.m_strName, std::to_string(c.pin), 0), 1);
    Page({{16, c.row}});
    Open(c.cursor);
    Type(16, c.cells);
    // SetUp leaves the log alone, so the entry of the previous case has to go before this OK.
    calls.clear();
    Ok();
    c.check(block);
    EXPECT_EQ(calls, std::vector<std::string>{"evaluate"});  // wired parameters take their values again
    EXPECT_EQ(p().InputSourceText(&block, c.pin), " ");
    EXPECT_EQ(p().m_bHmiFieldEdit, 0);
  }
}

TEST_F(FbdHmiFieldTest, testClockYearsAndReferencesOfTheSettingRows) {
  auto& r = Add<CRTC>("B001");
  r.m_nRtcNo = 1;
  r.m_nMode = 2;
  Page({{0, {240, 'R', '0', '1', ' ', '1'}}, {16, {240, 'D', '0', '2', ' ', '1'}}});
  // The clock's own 29ths of February, limited by the new years; the edit
  // values of the date rows (another clock's, or none) play no part.
  r.m_nOnMonth = r.m_nOffMonth = 2;
  r.m_nOnDay = r.m_nOffDay = 29;
  p().m_anPanelEditValues[3] = 4;
  p().m_anPanelEditValues[4] = 30;
  Open(5);
  // Indexes 5 and 6 give the on year 24, 8 and 9 the off year 25. Year 24 is a leap year and keeps
  // February 29; year 25 cuts it to 28.
  Digits({{5, 2}, {6, 4}, {8, 2}, {9, 5}});
  p().m_bHmiFieldEdit = 1;
  Ok();
  EXPECT_EQ(r.m_strOnYear, "24");
  EXPECT_EQ(r.m_strOffYear, "25");
  EXPECT_EQ(r.m_nOnMonth, 2);
  EXPECT_EQ(r.m_nOnDay, 29);
  EXPECT_EQ(r.m_nOffDay, 28);

  // A register row with a V register it can wire, and one it cannot.
  auto& dr = Add<CDR>("B002");
  dr.m_nRegister = 2;
  AddFbdPin(p(), "B002", "2", 0);
  p().m_pPanelBlock = &dr;
  Open(24);
  // The text starts at cell 16, which puts the V in cell 24, under the cursor. OK then reads a
  // reference instead of a number.
  Type(16, " DR02=  V03 ");
  Ok();
  EXPECT_EQ(p().InputSourceText(&dr, 2), " V03");
  Open(24);
  Type(16, " DR02=  V1F ");
  Ok();
  EXPECT_EQ(p().m_bHmiFieldEdit, 1) << "refused: the item stays open";
  // The refusal is marked in cell 23, just left of the V, and the pin keeps its earlier source
  // V03.
  EXPECT_EQ(LcdChar(panel.m_lcdCells.Get(23)), 'x');
  EXPECT_EQ(p().InputSourceText(&dr, 2), " V03");
}

}  // namespace
}  // namespace qm::tests
