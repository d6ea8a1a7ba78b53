/*
 * Drives an FBD panel and its program by hand and checks what the panel stores, shows and draws. A
 * test sets program fields and LCD cells, calls a panel entry such as a mouse handler, a timer
 * tick or a paint, then reads the program's state, the glyphs or the recorded pictures. Layout has
 * to run before hit tests and painting, because both use the rectangles it computes. Time moves by
 * hand, through the clock's fields and timer ticks. The number formatter and the reference field's
 * cycle are called directly, without the fixture.
 */
#include "../LcdText.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CAQ.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CZ.h>
#include <core/panel/fbd/BlockRefField.h>
#include <core/panel/fbd/FbdLcdWindow.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/panel/FormatFixedPoint.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelPictures.h>
#include <support/RecordingDrawContext.h>

#include <support/ManualClock.h>
#include <support/ManualTimerHost.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qm::tests {
namespace {

using Kind = RecordingDrawContext::Kind;
using namespace PanelGlyph;

// GoogleTest builds a new fixture for each test, so nothing carries over between tests. Within one
// test the program, the LCD and the panel persist, and a loop over cases must reset what a case
// may change.
class FbdPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    program = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    p().m_nPanelMode = 1;
    // The blink and the timed notice run on the view's timers, the HMI step and the keep-alive on
    // the frame's. The view's ticks are routed back into the panel below; the frame's timers are
    // just inspected.
    panel.SetViewTimers(&viewTimers);
    panel.SetFrameTimers(&frameTimers);
    viewTimers.SetTickHandler([this](int id) { panel.OnTimer(program.get(), id); });
    panel.SetScreenSize(1024, 768);
  }
  CFBDProgram& p() { return *program; }
  // The layout reads both arguments from the program, so they are stored first. Call it again
  // after a change of model, mode or screen size: on 800 x 600, model 0 starts at (198, 2) when
  // simulating and at (266, 34) when not.
  void Layout(int modelCode, bool simulate) {
    p().m_nModelCode = modelCode;
    p().m_bSimulating = simulate ? 1 : 0;
    panel.LayoutSimulatorPanel(p());
  }
  // The program's block list takes the new block. Callers static_cast the returned reference, so
  // the type given here must match the class they cast to.
  CItemBase& AddBlock(int type, const std::string& name) {
    CItemBase& block = p().m_Blocks.Add(CFBDProgram::CreateBlock(type));
    block.SetName(name);
    return block;
  }
  std::array<std::string, 4> MainScreenLines() {
    panel.RenderLcdMainScreen(p());
    return LcdLines(panel.m_lcdCells);
  }
  /// The centre of a key's polygon.
  Point KeyPoint(int key) const {
    // kSlotOfKey turns a key number into the polygon's place in the geometry. The mean of the
    // corners lies inside a convex polygon; the polygon must have corners, as their count is the
    // divisor below.
    const auto& polygon = panel.m_geometry.keyRegions[static_cast<std::size_t>(PanelGeometry::kSlotOfKey[static_cast<std::size_t>(key)])];
    int x = 0;
    int y = 0;
    for (const Point q : polygon) {
      x += q.x;
      y += q.y;
    }
    const int n = static_cast<int>(polygon.size());
    return {x / n, y / n};
  }
  /// The glyph pictures drawn into the LCD window's 64 cells (-1 none).
  std::array<int, 64> PaintedWindow() {
    // Clearing first limits the recording to this one paint, which later checks on dc rely on. The
    // paint may also write the blinking cursor into the LCD cells, so one call can affect the
    // next.
    dc.clear();
    panel.DrawSimulatorView(dc, p());
    std::array<int, 64> glyphs{};
    glyphs.fill(-1);
    for (const auto* e : dc.ofKind(Kind::ScaledPicture)) {
      if (e->pictureId < PanelPicture::kGlyphBase) continue;
      for (std::size_t i = 0; i < 64; ++i) {
        const Rect& r = panel.m_geometry.lcdCellRects[i];
        if (e->rect.left == r.left && e->rect.top == r.top) glyphs[i] = e->pictureId - PanelPicture::kGlyphBase;
      }
    }
    return glyphs;
  }
  bool DrewUnderlineAt(int position) const {
    const Rect& r = panel.m_geometry.lcdCellRects[static_cast<std::size_t>(position)];
    for (const auto* e : dc.ofKind(Kind::ScaledPicture)) {
      if (e->pictureId == PanelPicture::kUnderline && e->rect.left == r.left && e->rect.top == r.bottom - 3) return true;
    }
    return false;
  }

  // Declaration order matters: the panel is built from the clock and is given pointers to both
  // timer hosts, so these three come first and are destroyed after it.
  ManualClock clock;
  ManualTimerHost viewTimers;
  ManualTimerHost frameTimers;
  FbdPanel panel{clock};
  std::unique_ptr<CFBDProgram> program;
  RecordingDrawContext dc;
};

// --- geometry -----------------------------------------------------------------------

TEST_F(FbdPanelTest, testTheGeometryFollowsModelModeAndScreen) {
  Layout(0, true);
  const PanelGeometry& g = panel.m_geometry;
  EXPECT_EQ(g.origin, (Point{311, 117}));
  EXPECT_EQ(g.lcdOrigin, (Point{328, 273}));  // one pixel left of the ladder's
  EXPECT_EQ(g.lcdCellRects[0], (Rect{328, 273, 338, 294}));
  EXPECT_EQ(g.lcdCellRects.size(), 112U);

  panel.SetScreenSize(800, 600);
  EXPECT_EQ(panel.m_nCanvasWidth, 795);
  EXPECT_EQ(panel.m_nCanvasHeight, 445);
  Layout(0, true);
  EXPECT_EQ(panel.m_geometry.origin, (Point{198, 2}));
  Layout(0, false);
  EXPECT_EQ(panel.m_geometry.origin, (Point{266, 34}));

  panel.SetScreenSize(1024, 768);
  Layout(16, true);
  EXPECT_EQ(panel.m_geometry.picture, (Size{590, 400}));
  EXPECT_EQ(panel.m_geometry.origin, (Point{285, 106}));
  EXPECT_EQ(panel.m_geometry.expansionOrigin, (Point{138, 516}));
}

TEST_F(FbdPanelTest, testEveryKeyPolygonHitsItsOwnKeyInEveryLayout) {
  for (const int code : {0, 2}) {
    for (const bool sim : {false, true}) {
      Layout(code, sim);
      for (int key = 0; key < 8; ++key) EXPECT_EQ(panel.HitTestPanelKey(KeyPoint(key)), key) << code << sim << key;
      EXPECT_EQ(panel.HitTestPanelKey({0, 0}), -1);
    }
  }
}

TEST_F(FbdPanelTest, testThePointerShowsThePressingCursorOverKeysAndSwitchesAndTheAltCursorAlways) {
  Layout(0x34, true);
  // The last argument is the held button: over a key it decides m_bKeyDown, and moving off the key
  // clears the flag even with the button still down.
  EXPECT_EQ(panel.OnPanelMouseMove(p(), KeyPoint(2), false), FbdPanelCursor::kPressing);
  EXPECT_EQ(panel.m_bKeyDown, 0);
  EXPECT_EQ(panel.OnPanelMouseMove(p(), KeyPoint(2), true), FbdPanelCursor::kPressing);
  EXPECT_EQ(panel.m_bKeyDown, 1);
  EXPECT_EQ(panel.OnPanelMouseMove(p(), {0, 0}, true), FbdPanelCursor::kNone);
  EXPECT_EQ(panel.m_bKeyDown, 0);
  // Copied, because the next Layout recomputes the rectangles while the same point is tried again.
  const Rect sw = panel.m_geometry.switchRects.at(0);
  EXPECT_EQ(panel.OnPanelMouseMove(p(), {sw.left + 1, sw.top + 1}, false), FbdPanelCursor::kPressing);
  Layout(0x34, false);
  EXPECT_EQ(panel.OnPanelMouseMove(p(), {sw.left + 1, sw.top + 1}, false), FbdPanelCursor::kNone);
  panel.OnPanelRButtonDown(p());
  EXPECT_EQ(panel.OnPanelMouseMove(p(), KeyPoint(2), false), FbdPanelCursor::kAltMode);
}

TEST_F(FbdPanelTest, testTheRightButtonLatchesSelWhereThePanelStateAllowsIt) {
  struct Case {
    const char* what;
    int level;
    int zKeys;
    int hmiShown;
    int menuItem;
    int subState;
    int cursor;
    int cell63;
    bool latched;
  };
  constexpr int kPage1 = kDigit0 + 1;
  constexpr int kPage2 = kDigit0 + 2;
  // clang-format off
  const Case cases[] = {
    {"main screen",                   1, 0, 0, 0, -1, 0, kBlank, true},
    {"main screen, HMI page shown",   1, 0, 1, 0, -1, 0, kBlank, false},
    {"main screen, Z keys, HMI page", 1, 1, 1, 0, -1, 0, kBlank, true},
    {"block list, cursor home",       2, 0, 0, 2, 5,  0, kBlank, true},
    {"block list, cursor moved",      2, 0, 0, 2, 5,  4, kBlank, false},
    {"block list, HMI page kept",     2, 0, 1, 2, 5,  0, kBlank, false},
    {"two-page block, page 1",        2, 0, 0, 2, 0,  7, kPage1, true},
    {"two-page block, page 2",        2, 0, 1, 2, 0,  7, kPage2, true},
    {"block screen, editing",         2, 0, 0, 2, 1,  7, kPage1, false},
    {"item 4, first screen",          2, 0, 0, 4, 0,  9, kPage1, true},
    {"item 4, editing",               2, 0, 0, 4, 10, 9, kBlank, false},
    {"item 3, first screen",          2, 0, 0, 3, 0,  0, kBlank, false},
  };
  // clang-format on
  Layout(0x34, false);
  // An HMI page on the main screen blocks the latch unless the Z keys are on. In item 2 the list
  // takes it with the cursor at 0, while a page digit in cell 63 admits sub state 0 with the
  // cursor at 7; sub state 1 is refused there.
  for (const Case& c : cases) {
    p().m_nFbdPanelWord = 0;
    p().m_nPanelLevel = c.level;
    p().m_nZSet = c.zKeys;
    p().m_bHmiEditMode = c.hmiShown;
    p().m_nMenuItem = c.menuItem;
    p().m_nPanelSubState = c.subState;
    p().m_nCursorCell = c.cursor;
    panel.m_lcdCells.Set(63, c.cell63);
    panel.OnPanelRButtonDown(p());
    EXPECT_EQ(p().m_nFbdPanelWord != 0, c.latched) << c.what;
    EXPECT_EQ(panel.OnPanelMouseMove(p(), KeyPoint(2), false) == FbdPanelCursor::kAltMode, c.latched) << c.what;
    // A second click lets go.
    panel.OnPanelRButtonDown(p());
    EXPECT_EQ(p().m_nFbdPanelWord, 0) << c.what;
  }
}

TEST_F(FbdPanelTest, testExpansionHitsAreLimitedToTheChosenModules) {
  Layout(0, true);
  const auto& rects = panel.m_geometry.expSwitchRects;
  ASSERT_EQ(rects.size(), 12U);
  const auto centre = [&](std::size_t i) { return Point{(rects[i].left + rects[i].right) / 2, (rects[i].top + rects[i].bottom) / 2}; };
  for (std::size_t i = 0; i < 12; ++i) {
    // The twelve switches are four to a module. With the limit on, one module admits 0 to 3, so
    // switch 4 misses, and no modules admit none; with the limit off, a count of 0 still admits
    // all twelve.
    EXPECT_EQ(FindPanelHitIndex(rects, centre(i), true, 1), i < 4 ? static_cast<int>(i) : -1) << i;
    EXPECT_EQ(FindPanelHitIndex(rects, centre(i), true, 0), -1);
    EXPECT_EQ(FindPanelHitIndex(rects, centre(i), false, 0), static_cast<int>(i));
  }
  // Right and bottom edges are outside.
  EXPECT_EQ(FindPanelHitIndex(rects, {rects[0].right, rects[0].top}, true, 3), -1);
}

// --- painting -----------------------------------------------------------------------

TEST_F(FbdPanelTest, testModels72And74ShowI09AndI0AOnTheirSeventhAndEighthSwitch) {
  for (const int code : {72, 74}) {
    Layout(code, true);
    p().m_elemStates.anI = {};
    // anI counts from 0, so index 8 is I09. If the seventh switch followed anI[6] instead, it
    // would be drawn off.
    p().m_elemStates.anI[8] = 1;  // I09 on, I07 and I0A off
    PaintedWindow();
    const auto& rects = panel.m_geometry.switchRects;
    ASSERT_GE(rects.size(), 8U);
    int seventh = 0;
    int eighth = 0;
    for (const auto* e : dc.ofKind(Kind::ScaledPicture)) {
      if (e->rect.left == rects[6].left && e->rect.top == rects[6].top) seventh = e->pictureId;
      if (e->rect.left == rects[7].left && e->rect.top == rects[7].top) eighth = e->pictureId;
      if (e->pictureId == PanelPicture::kSwitchOn || e->pictureId == PanelPicture::kSwitchOff) {
        EXPECT_EQ(e->rect.width(), 14);
        EXPECT_EQ(e->rect.height(), 29);
      }
    }
    EXPECT_EQ(seventh, PanelPicture::kSwitchOn) << code;
    EXPECT_EQ(eighth, PanelPicture::kSwitchOff) << code;
  }
}

TEST_F(FbdPanelTest, testTheClockColonBlinksOnStatusPageZero) {
  Layout(0, true);
  panel.ShowPanel(p(), true);
  EXPECT_EQ(viewTimers.TimerPeriod(FbdPanelTimer::kBlink), 400);
  std::array<int, 2> colon{};
  for (int& shown : colon) {
    ASSERT_TRUE(viewTimers.Tick(FbdPanelTimer::kBlink));
    shown = PaintedWindow()[60];
  }
  EXPECT_NE(colon[0], colon[1]);
  EXPECT_TRUE((colon[0] == kColon && colon[1] == kBlank) || (colon[0] == kBlank && colon[1] == kColon));
  EXPECT_EQ(p().m_nCursorCell, 45);
  panel.ShowPanel(p(), false);
  EXPECT_FALSE(viewTimers.IsTimerRunning(FbdPanelTimer::kBlink));
}

TEST_F(FbdPanelTest, testTheMenuWindowFollowsItsTopLineAndItsCursorBlinks) {
  Layout(0, false);
  p().m_nPanelLevel = 2;
  p().m_nMenuItem = 0;
  p().m_nPanelSubState = 0;
  panel.m_nMenuTopLine = 5;
  for (int i = 0; i < 64; ++i) panel.m_lcdCells.Set(80 + i, kDigit0 + i % 10);
  panel.m_lcdCells.Set(96, kPointer);
  p().m_nCursorCell = 96;
  panel.m_nGlyphUnderCursor = kPointer;
  // Four samples are taken because a change shows one paint late: the first may still belong to
  // the older phase, so the comparisons begin with the second.
  std::array<int, 4> cursor{};
  for (int& shown : cursor) {
    viewTimers.StartTimer(FbdPanelTimer::kBlink, 400);
    ASSERT_TRUE(viewTimers.Tick(FbdPanelTimer::kBlink));
    const std::array<int, 64> window = PaintedWindow();
    EXPECT_EQ(window[0], kDigit0);        // cell 80
    EXPECT_EQ(window[63], kDigit0 + 3);   // cell 143
    shown = window[16];
  }
  // The change of the cursor cell shows at the next paint: 309 and 506 alternate.
  EXPECT_NE(cursor[1], cursor[2]);
  EXPECT_EQ(cursor[1], cursor[3]);
  for (const int g : cursor) EXPECT_TRUE(g == kPointer || g == kBlockCursor) << g;
}

TEST_F(FbdPanelTest, testEditingDrawsTheUnderlineAndKeepsTheDigit) {
  Layout(0, false);
  p().m_nPanelLevel = 2;
  p().m_nMenuItem = 7;
  // Sub state 10 is editing: the cursor blinks as an underline below the digit, so both phases
  // must show the digit itself and differ just in the underline.
  p().m_nPanelSubState = 10;
  p().m_nCursorCell = 21;
  panel.m_lcdCells.Set(21, kDigit0 + 7);
  panel.m_nGlyphUnderCursor = kDigit0 + 7;
  panel.m_bBlinkPhase = 1;
  EXPECT_EQ(PaintedWindow()[21], kDigit0 + 7);
  EXPECT_TRUE(DrewUnderlineAt(21));
  panel.m_bBlinkPhase = 0;
  EXPECT_EQ(PaintedWindow()[21], kDigit0 + 7);
  EXPECT_FALSE(DrewUnderlineAt(21));
}

TEST_F(FbdPanelTest, testACursorOutsideTheWindowMarksNothing) {
  Layout(0, false);
  p().m_nPanelLevel = 2;
  p().m_nMenuItem = 0;
  p().m_nPanelSubState = 0;
  panel.m_nMenuTopLine = 0;
  p().m_nCursorCell = 200;  // line 12, below the window
  panel.m_lcdCells.Set(200, kPointer);
  for (const int phase : {1, 0, 1}) {
    panel.m_bBlinkPhase = phase;
    PaintedWindow();
    EXPECT_EQ(panel.m_lcdCells.Get(200), kPointer);
  }
  p().m_nPanelSubState = 10;  // the underline is not drawn below the window either
  PaintedWindow();
  // Guards the loop below, since an empty recording would hold no underline either.
  EXPECT_EQ(dc.count(Kind::ScaledPicture) > 0, true);
  for (int i = 0; i < 64; ++i) EXPECT_FALSE(DrewUnderlineAt(i));
}

TEST_F(FbdPanelTest, testADoubleCellCharacterDrawsOneBoxOrNothing) {
  Layout(0, false);
  p().m_nPanelLevel = 2;
  p().m_nMenuItem = 3;
  p().m_nPanelSubState = -1;
  p().m_nCursorCell = 63;
  // A double character takes two cells, its code in 16 and the glyph's index in 17. It is drawn as
  // one 20 x 20 bitmap, two cells wide, and the cursor rests on 63, away from it.
  panel.m_lcdCells.Set(16, kWideUser);
  panel.m_lcdCells.Set(17, 0);
  p().m_aUserGlyphs[0].fill(0xFF);
  PaintedWindow();
  const auto bitmaps = dc.ofKind(Kind::Bitmap);
  ASSERT_EQ(bitmaps.size(), 1U);
  EXPECT_EQ(bitmaps[0]->rect, Rect::fromSize(panel.m_geometry.lcdCellRects[16].left, panel.m_geometry.lcdCellRects[16].top, 20, 20));
  // An index outside the table, or the pair's index past the buffer, draws nothing.
  panel.m_lcdCells.Set(17, 5000);
  PaintedWindow();
  EXPECT_EQ(dc.count(Kind::Bitmap), 0U);
  // A character in the window's last position takes its index from past the window.
  LcdBuffer lcd;
  FbdLcdState state;
  state.level = 2;
  state.menuItem = 4;
  // 1000 lies beyond the last top line and is limited to kMaxTop, which the step returns. The
  // window then runs from first to first + 63.
  state.drTopLine = 1000;
  const int first = 16 * LcdBuffer::kMaxTop;
  lcd.Set(first + 63, kWideBuiltIn);
  // The pair's second cell lies just behind the window, so the frame carries its index, 5, in
  // pastWindow; the 64 glyphs alone would lack it.
  lcd.Set(first + 64, 5);
  const FbdLcdStep step = StepFbdLcd(state, lcd);
  EXPECT_EQ(step.topLine, LcdBuffer::kMaxTop);
  EXPECT_EQ(step.frame.glyphs[63], kWideBuiltIn);
  EXPECT_EQ(step.frame.pastWindow, 5);
}

TEST_F(FbdPanelTest, testTimerEightEndsATimedNoticeAtItsFirstTickAndAKeyEndsItEarlier) {
  Layout(0, false);
  p().m_nPanelLevel = 2;
  p().m_nPanelSubState = 5;
  panel.StartTimedNotice(p(), [](LcdBuffer& lcd) { lcd.Set(0, kDigit0 + 1); });
  EXPECT_EQ(p().m_nTimedPanelFlag, 1);
  EXPECT_EQ(viewTimers.TimerPeriod(FbdPanelTimer::kTimedNotice), 1000);
  // No blink while the notice shows.
  p().m_nCursorCell = 0;
  // The cursor sits on the notice's own digit with the blink phase on, where a blink would replace
  // it.
  panel.m_bBlinkPhase = 1;
  EXPECT_EQ(PaintedWindow()[0], kDigit0 + 1);
  EXPECT_EQ(panel.m_lcdCells.Get(0), kDigit0 + 1);
  ASSERT_TRUE(viewTimers.Tick(FbdPanelTimer::kTimedNotice));
  EXPECT_EQ(p().m_nTimedPanelFlag, 0);
  EXPECT_EQ(p().m_nTimedPanelTicks, 0);
  EXPECT_EQ(p().m_nPanelSubState, 0);
  EXPECT_FALSE(viewTimers.IsTimerRunning(FbdPanelTimer::kTimedNotice));
  EXPECT_NE(panel.m_lcdCells.Get(0), kDigit0 + 1);  // the main-menu list again

  panel.OnTimer(nullptr, FbdPanelTimer::kBlink);  // no program: nothing
}

// --- text and main screen -----------------------------------------------------------------

TEST(FbdFixedDecimalTest, testTheFixedDecimalTable) {
  struct Case {
    double value;
    int intDigits;
    int fracDigits;
    const char* text;
  };
  // The integer count is a minimum width, so 123.456 keeps its three digits. With decimals the
  // rest is cut, 0.456 giving 0.45, yet 7.9995 without decimals gives 0008. A minus sign comes on
  // top of the width: -5 with 4 and 1 is -0005.0.
  const Case cases[] = {{12.34, 2, 2, "12.34"}, {5, 2, 2, "05.00"},   {123.456, 2, 2, "123.45"}, {0.125, 2, 2, "00.12"},
                        {0.456, 1, 2, "0.45"},  {5, 1, 2, "5.00"},    {0.1, 3, 1, "000.1"},      {7.9995, 4, 0, "0008"},
                        {-5, 4, 1, "-0005.0"},  {-4.9, 2, 1, "-04.9"}};
  for (const Case& c : cases) EXPECT_EQ(FormatFixedPoint(c.value, c.intDigits, c.fracDigits), c.text) << c.value;
}

TEST_F(FbdPanelTest, testTheMainScreenPages) {
  clock.now = {2024, 6, 22, 9, 7, 0, 6};
  // Page 0: Z digits inverse while the keys are Z inputs, the time from the PC.
  p().m_nZSet = 1;
  // The # in the expected text stands for an inverse digit: anZ[1] is Z02, which turns 1234 into
  // 1#34.
  p().m_elemStates.anZ[1] = 1;
  p().m_elemStates.anI[0] = 1;
  auto lines = MainScreenLines();
  EXPECT_EQ(lines[0], "I.#23456789ABC  ");
  EXPECT_EQ(lines[1], "Z.1#34        v ");
  EXPECT_EQ(lines[3].substr(0, 4), "STOP");
  EXPECT_EQ(lines[3].substr(10, 5), "09 07");
  EXPECT_EQ(p().m_nCursorCell, 45);
  EXPECT_EQ(p().m_nPanelLevel, 1);
  p().m_nZSet = 0;
  EXPECT_EQ(MainScreenLines()[1], "Z.1234        x ");
  // Saturday in language 3: the four-cell form.
  p().m_nLcdLanguage = 3;
  EXPECT_EQ(MainScreenLines()[3].substr(5, 4), "SAB.");
  // Page 1: the date and the expansion word.
  p().m_nStatusPage = 1;
  p().m_nIoCountIndex = 2;
  lines = MainScreenLines();
  EXPECT_EQ(lines[2].substr(0, 6), "EXE.__");
  EXPECT_EQ(lines[3].substr(4, 10), "2024.06.22");
  EXPECT_EQ(p().m_nCursorCell, 0);
  // Marker page 2: M0A on row 1, column 3; M10 on row 2, column 3.
  p().m_nStatusPage = 2;
  p().m_elemStates.anM[9] = 1;
  // Index 15 is M10 because the names are hexadecimal and begin at 1: 0x10 - 1 = 15.
  p().m_elemStates.anM[15] = 1;
  lines = MainScreenLines();
  EXPECT_EQ(lines[1].substr(0, 4), " 0.#");
  EXPECT_EQ(lines[2].substr(0, 4), " 1.#");
  EXPECT_EQ(lines[0].substr(0, 4), "M0. ");
  // Page 6 and 7: volts, and 20.00 mA for 5 V as current.
  p().m_nStatusPage = 6;
  p().m_afSimAnalog[0] = 5.0f;
  p().m_afSimAnalog[1] = 0.456f;
  lines = MainScreenLines();
  EXPECT_EQ(lines[0], " A01=05.00V     ");
  EXPECT_EQ(lines[1].substr(5, 5), "00.45");
  p().m_nStatusPage = 7;
  p().m_bAnalogCurrentMode = 1;
  p().m_afSimAnalog[4] = 5.0f;
  EXPECT_EQ(MainScreenLines()[0], " A05=20.00mA    ");
  // Page 8: AT01 at 23.5 degrees in C and in F.
  p().m_nStatusPage = 8;
  // The integers are tenths of a degree, so 235 is 23.5, and -50 prints as -0005.0 although the
  // test sets no float for it. In Fahrenheit, 23.5 x 1.8 + 32 = 74.3.
  p().m_anAtValue[0] = 235;
  p().m_afAtValues[0] = 23.5f;
  p().m_anAtValue[1] = -50;
  lines = MainScreenLines();
  EXPECT_EQ(lines[0], " AT01= 0023.5oC ");
  EXPECT_EQ(lines[1], " AT02=-0005.0oC ");
  p().m_bFahrenheit = 1;
  EXPECT_EQ(MainScreenLines()[0], " AT01= 0074.3oF ");
  // Page 10 and -1: blank, cursor 0.
  for (const int page : {10, -1}) {
    p().m_nStatusPage = page;
    lines = MainScreenLines();
    for (const auto& line : lines) EXPECT_EQ(line, std::string(16, ' '));
    EXPECT_EQ(p().m_nCursorCell, 0);
  }
}

TEST_F(FbdPanelTest, testAnalogOutputsShowTheirPresetsOperandsAndLiveValues) {
  p().m_nStatusPage = 9;
  // Presets are hundredths of a volt, so 1234 shows as 12.34V. As a current, 250 becomes 4 x 2.50
  // = 10.00mA. AQ02 has no block but keeps its row and shows zero.
  static_cast<CAQ&>(AddBlock(CAQ::kType, "AQ01")).m_nPreset = 1234;
  static_cast<CAQ&>(AddBlock(CAQ::kType, "AQ03")).m_nPreset = 250;
  AddBlock(CAQ::kType, "AQ07");  // no row
  p().m_anSysDrValues[2] = 1;     // AQ03 is a current output: 4 x the preset
  auto lines = MainScreenLines();
  EXPECT_EQ(lines[0], " AQ01=12.34V    ");
  EXPECT_EQ(lines[1], " AQ02=00.00V    ");
  EXPECT_EQ(lines[2], " AQ03=10.00mA   ");
  p().m_bSimulating = 1;
  // While simulating, the live values replace the presets: AQ01 shows 500 as 05.00 and not 12.34.
  // The factor 4 still applies to AQ03.
  p().m_anAqValue = {500, 0, 250, 0};
  lines = MainScreenLines();
  EXPECT_EQ(lines[0].substr(6, 5), "05.00");
  EXPECT_EQ(lines[2].substr(6, 5), "10.00");
  EXPECT_EQ(lines[3].substr(0, 4), " AQ0");
}

TEST_F(FbdPanelTest, testEnabledHmiPagesShowPageOneThroughTheRenderer) {
  auto& page1 = static_cast<CHMI&>(AddBlock(CHMI::kType, "H01"));
  auto& page5 = static_cast<CHMI&>(AddBlock(CHMI::kType, "H05"));
  page1.m_szText.fill(' ');
  page5.m_szText.fill(' ');
  page1.m_szText[0] = 'P';
  page5.m_szText[0] = 'Q';
  // With pages enabled, an HMI page takes the place of status page 3. The main screen's renderer
  // picks page 1 and RefreshMainScreen the page in m_nHmiPage, hence P first and then Q.
  p().m_nHmiCount = 2;
  p().m_nHmiPage = 5;
  p().m_nStatusPage = 3;
  EXPECT_EQ(MainScreenLines()[0][0], 'P') << "the main screen shows page 1";
  EXPECT_EQ(p().m_nCursorCell, 0);
  panel.RefreshMainScreen(p());
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0][0], 'Q') << "the frame's tick shows the active page";
  // A page number above 31 stands for status page 40 - n.
  p().m_nHmiPage = 40;
  panel.RefreshMainScreen(p());
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0].substr(0, 2), "I.");
  EXPECT_EQ(p().m_nStatusPage, 3);
}

// --- mouse --------------------------------------------------------------------------

TEST_F(FbdPanelTest, testArrowKeysToggleTheKeypadInputsAndTheirBlocks) {
  Layout(0, true);
  CItemBase& z1 = AddBlock(CZ::kType, "Z01");
  CItemBase& z3 = AddBlock(CZ::kType, "Z03");
  z3.m_bHeld = 1;
  p().m_nZSet = 1;
  // Up is Z01. The press sets the element state and the block together, and the block's state
  // before the press, 0, is kept in m_nPrevState.
  EXPECT_EQ(panel.OnPanelButtonDown(p(), KeyPoint(FbdPanelKey::kUp), true), FbdPanelCursor::kPressing);
  EXPECT_EQ(p().m_elemStates.anZ[0], 1);
  EXPECT_EQ(z1.m_nState, 1);
  EXPECT_EQ(z1.m_nPrevState, 0);
  EXPECT_EQ(static_cast<CZ&>(z1).m_bForced, 1);
  EXPECT_EQ(panel.m_nPressedKey, FbdPanelKey::kUp);
  EXPECT_EQ(panel.m_bKeyDown, 1);
  // Left, Down and Right are Z02..Z04; a held block keeps its state.
  panel.OnPanelButtonDown(p(), KeyPoint(FbdPanelKey::kLeft), true);
  panel.OnPanelButtonDown(p(), KeyPoint(FbdPanelKey::kDown), true);
  panel.OnPanelButtonDown(p(), KeyPoint(FbdPanelKey::kRight), true);
  EXPECT_EQ(p().m_elemStates.anZ, (std::array<int, 4>{1, 1, 1, 1}));
  EXPECT_EQ(z3.m_nState, 0);
  // Other keys, another Z setting, the alternate mode or the monitor toggle nothing.
  panel.OnPanelButtonDown(p(), KeyPoint(FbdPanelKey::kOk), true);
  p().m_nZSet = 2;
  panel.OnPanelButtonDown(p(), KeyPoint(FbdPanelKey::kUp), true);
  p().m_nZSet = 1;
  p().m_nFbdPanelWord = 1;
  EXPECT_EQ(panel.OnPanelButtonDown(p(), KeyPoint(FbdPanelKey::kUp), true), FbdPanelCursor::kAltMode);
  EXPECT_EQ(p().m_elemStates.anZ, (std::array<int, 4>{1, 1, 1, 1}));
  // A press outside every key leaves the key-down flag as it was.
  p().m_nFbdPanelWord = 0;
  panel.m_bKeyDown = 1;
  panel.OnPanelButtonDown(p(), {0, 0}, true);
  EXPECT_EQ(panel.m_nPressedKey, -1);
  EXPECT_EQ(panel.m_bKeyDown, 1);
}

TEST_F(FbdPanelTest, testAnAnalogButtonIsRecordedWhilePressed) {
  Layout(0, true);
  const Rect& plus = panel.m_geometry.analogButtonRects[1][2];
  EXPECT_EQ(panel.OnPanelButtonDown(p(), {plus.left + 1, plus.top + 1}, true), FbdPanelCursor::kPressing);
  // Buttons are numbered across the channels from 0, three to a channel: 3 x 1 + 2 = 5.
  EXPECT_EQ(panel.m_nAnalogButton, 5);  // channel 1's third button
}

TEST_F(FbdPanelTest, testSelOnTheMainScreenStepsThroughAnHmiPage) {
  Layout(0, true);
  // No enabled page: the frame's timer 7 steps to the next one (6 stops while monitored).
  panel.OnPanelButtonDown(p(), KeyPoint(FbdPanelKey::kSel), true);
  EXPECT_EQ(frameTimers.TimerPeriod(FbdPanelTimer::kFrameHmiStep), 25);
  // Started by hand so that its stop can be seen. Monitoring also shortens the step from 25 to 20
  // and sets sub state 9999.
  frameTimers.StartTimer(FbdPanelTimer::kFrameKeepAlive, 400);
  p().m_bMonitoring = 1;
  panel.OnPanelButtonDown(p(), KeyPoint(FbdPanelKey::kSel), true);
  EXPECT_EQ(frameTimers.TimerPeriod(FbdPanelTimer::kFrameHmiStep), 20);
  EXPECT_FALSE(frameTimers.IsTimerRunning(FbdPanelTimer::kFrameKeepAlive));
  EXPECT_EQ(p().m_nPanelSubState, 9999);
  p().m_bMonitoring = 0;
  // Shown page: the first field gets the cursor, then the field opens.
  p().m_bHmiEditMode = 1;
  // The digits from 64 on mark the field cells of the shown page, so 64 + 21 makes cell 21 the
  // first field SEL finds.
  p().m_anPanelDigits[64 + 21] = 1;
  panel.m_lcdCells.Set(21, kDigit0 + 4);
  panel.OnPanelButtonDown(p(), KeyPoint(FbdPanelKey::kSel), true);
  EXPECT_EQ(p().m_bHmiFieldSelected, 1);
  EXPECT_EQ(p().m_nCursorCell, 21);
  EXPECT_EQ(panel.m_nGlyphUnderCursor, kDigit0 + 4);
  panel.OnPanelButtonDown(p(), KeyPoint(FbdPanelKey::kSel), true);
  EXPECT_EQ(p().m_bHmiFieldEdit, 1);
}

// --- the SEL key's field cycle -----------------------------------------------------------

std::string FieldText(const LcdBuffer& lcd, int first, int width) {
  std::string text;
  for (int i = 0; i < width; ++i) text += LcdChar(lcd.Get(first + i));
  return text;
}

TEST(BlockRefFieldTest, testSelCyclesAConstantThroughTheOperandFormsAndBack) {
  LcdBuffer lcd;
  const int first = 16 + 5;
  for (int i = 0; i < 5; ++i) lcd.Set(first + i, kDigit0 + 1);
  // Of the two candidates the cycle visits B003; the next SEL goes from it to the default and not
  // on to B007.
  const std::deque<std::string> candidates{"B003", "B007"};
  const std::deque<std::string> none;
  RefFieldBlock counter{21};
  struct Step {
    const char* text;
    std::optional<int> cursor;
  };
  const Step steps[] = {{" V01 ", first + 3}, {" A01 ", first + 3}, {"AT01 ", first + 3}, {"AQ01 ", first + 3},
                        {"B003 ", std::nullopt}, {"00.00", first}};
  for (const Step& s : steps) {
    // The field's own text is the state of the cycle: the call reads the present form from the LCD
    // and writes the next, so each step depends on the one before. An operand form puts the cursor
    // on its number's last digit at first + 3, a constant on its first cell, and a block name
    // returns no cursor.
    const std::optional<int> cursor = EditBlockRefField(lcd, counter, candidates, none, first, 5);
    EXPECT_EQ(FieldText(lcd, first, 5), s.text);
    EXPECT_EQ(cursor, s.cursor) << s.text;
  }
  // Without candidates the last operand form goes straight to the default.
  for (int i = 0; i < 4; ++i) EditBlockRefField(lcd, counter, none, none, first, 5);
  EXPECT_EQ(FieldText(lcd, first, 5), "AQ01 ");
  EditBlockRefField(lcd, counter, none, none, first, 5);
  EXPECT_EQ(FieldText(lcd, first, 5), "00.00");
}

TEST(BlockRefFieldTest, testDefaultsAndSpecialFormsByBlockType) {
  struct Case {
    RefFieldBlock block;
    int line;
    int width;
    int page;
    const char* text;
  };
  const Case cases[] = {
      {{20, 0, 0, 0}, 2, 5, 296, "00.00"},    {{20, 2, 0, 0}, 2, 5, 296, "0000 "},  {{20, 0, 1, 6}, 3, 5, 296, "000.0"},
      {{20, 0, 3, 6}, 3, 5, 296, "0000 "},    {{52}, 3, 5, 297, "000.00"},    {{21}, 1, 6, 296, "00.00 "},          {{21}, 2, 6, 296, "000000"},
      {{23}, 2, 6, 296, "00.00 "},            {{38}, 1, 5, 296, "00.00"},           {{52}, 2, 5, 297, "0000.0"},
      {{52}, 2, 5, 296, "00000"},             {{52}, 3, 5, 296, "000.00"},          {{54, 0, 0, 0, 1}, 2, 5, 297, "00.00"},
      {{54, 0, 0, 0, 2}, 3, 5, 297, "0000.1"}, {{54, 0, 0, 0, 2}, 3, 5, 296, "00000"}, {{66}, 1, 5, 296, "00000"},
  };
  const std::deque<std::string> none;
  for (const Case& c : cases) {
    LcdBuffer lcd;
    lcd.Set(63, c.page);
    const int first = 16 * c.line + 4;
    // From the last operand form with no candidates: the type's default.
    lcd.Set(first, kLetterA);
    // A plus 16 is Q, so the field begins with AQ. These two letters are enough to identify the
    // form; the test leaves the number's cells unset.
    lcd.Set(first + 1, kLetterA + 16);
    EditBlockRefField(lcd, c.block, none, none, first, c.width);
    // A default may be longer than the width given: 0000.1 has six characters at width 5, so the
    // comparison reads as many cells as the text has.
    const int shown = std::max(c.width, static_cast<int>(std::string(c.text).size()));
    EXPECT_EQ(FieldText(lcd, first, shown), c.text) << c.block.type << " line " << c.line;
  }
  // AQ01 reads its own value through the form ending in 2.
  LcdBuffer lcd;
  lcd.Set(20, kLetterA);
  // A plus 19 is T. After AT the cycle would give AQ01, but the block being edited is channel 1
  // itself, so AQ02 comes instead.
  lcd.Set(21, kLetterA + 19);
  RefFieldBlock aq{38};
  aq.channel = 1;
  EditBlockRefField(lcd, aq, none, none, 20, 5);
  EXPECT_EQ(FieldText(lcd, 20, 4), "AQ02");
  // A "B" naming a two-timer block becomes "b" in place.
  lcd.Set(20, kLetterA + 1);
  // Writes 0, 0 and 5 after the B. The name is in the second list, so the letter alone changes and
  // no cursor is returned.
  for (int i = 1; i <= 3; ++i) lcd.Set(20 + i, kDigit0 + (i == 3 ? 5 : 0));
  EXPECT_EQ(EditBlockRefField(lcd, aq, none, std::deque<std::string>{"B005"}, 20, 5), std::nullopt);
  EXPECT_EQ(FieldText(lcd, 20, 4), "b005");
  // Anything else blanks the field.
  lcd.Set(20, kDot);
  lcd.Set(21, kDot);
  EditBlockRefField(lcd, aq, none, none, 20, 5);
  EXPECT_EQ(FieldText(lcd, 20, 5), "     ");
}

}  // namespace
}  // namespace qm::tests
