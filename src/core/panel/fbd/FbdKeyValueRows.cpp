// Up and Down on the FBD panel. The block item's branch: paging the blocks
// with SEL held, the cursor to the next row while a field is chosen, and the
// value under the cursor while it is edited, by the block type's rows.

#include "FbdBlockPage.h"
#include "FbdFieldForms.h"
#include "FbdKeySteps.h"
#include "FbdPanel.h"
#include "FbdPanelKeypad.h"
#include "FbdPanelKeys.h"
#include "FbdParamScreen.h"
#include "FbdValueSteppers.h"

#include <core/device/ClockCalendar.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CLink.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace qm {

namespace {

using namespace FbdKeySteps;
using Row = FbdKeyRow;
namespace PageCell = FbdBlockPageCell;

constexpr FbdModeSet kPwmSteps = Modes({1, 3});       ///< SET, TP and TT rows
constexpr FbdModeSet kPwmTrain = Modes({2, 4, 5});    ///< PF and PN rows
/// The counter modes whose screen shows the interval, the upper and the lower
/// threshold in rows 1 to 3: each row is a field the keys reach.
constexpr FbdModeSet kCounterIntervals = Modes({7, 9, 10});
constexpr FbdModeSet kFirstComparators = Modes({0, 1, 2});
// The complement of the set above, so a comparator mode falls into exactly one of the two and the
// rows for one never answer for the other.
constexpr FbdModeSet kOtherComparators = ~Modes({0, 1, 2});
constexpr FbdCellSet kRowsOneTwo = Line(1) | Line(2);
constexpr FbdCellSet kRowsTwoThree = Line(2) | Line(3);

constexpr int W(int cell) noexcept { return FbdKeyRow::WrapTo(cell); }

// --- the choosing branch's steps -------------------------------------------------------------

bool SkipOff0(FbdKeyPress& k) { return k.Cursor() != 0 ? SkipToDigit(k) : true; }
// Only a blank moves the cursor here. A letter keeps it, which is how Down can rest on a source's
// name.
bool SkipIfBlank(FbdKeyPress& k) { return k.Glyph(k.Cursor()) == PanelGlyph::kBlank ? SkipToDigit(k) : true; }

/// Off blanks and glyphs from ':' on, along the row toward its middle.
void MoveOffBlanks(FbdKeyPress& k) {
  // Columns 0 to 7 search rightward and 8 to 15 leftward. In a row with nothing to stop on, the
  // cursor would swing between columns 7 and 8 for good, so the loop is bounded at sixteen moves.
  for (int step = 0; step < 16; ++step) {
    const int g = k.Glyph(k.Cursor());
    if (g != PanelGlyph::kBlank && g < PanelGlyph::kColon) break;
    const int next = k.Cursor() + (k.Cursor() % 16 >= 8 ? -1 : 1);
    // Keeps the search inside the cursor's own row and off negative cells.
    if (next < 0 || next / 16 != k.Cursor() / 16) break;
    k.MoveTo(next);
  }
}
// Down has k.forward false, so PastPoint leaves a decimal point to the left. Cell 57, the second
// row's time base, is a landing place in its own right: Down from 41 adds 16 and must stay there,
// while MoveOffBlanks could carry it off into the digits.
bool TimerDownAfter(FbdKeyPress& k) {
  PastPoint(k);
  if (k.Cursor() % 16 != 0 && k.Cursor() != 57) MoveOffBlanks(k);
  return true;
}
// The counterpart for Up. Here the cell left alone is 41, the first row's time base, which Up
// reaches from 57. Column 0 is left alone in both, since cell 0 is a stop of its own.
bool TimerUpAfter(FbdKeyPress& k) {
  if (k.Cursor() % 16 != 0 && k.Cursor() != 41) MoveOffBlanks(k);
  return true;
}

// The page is drawn before the cursor moves, so a caller that then tests a glyph or skips to a
// digit sees the new page and not the one just left.
bool TurnPageTo(FbdKeyPress& k, int cell) {
  TurnPage(k);
  k.MoveTo(cell);
  return true;
}
bool PageTo0(FbdKeyPress& k) { return TurnPageTo(k, 0); }
// Cell 0 is taken in either case. A 'B' there keeps the cursor on it; with any other glyph the
// cursor goes on along row 0 to a digit.
bool PageTo0UnlessName(FbdKeyPress& k) {
  TurnPageTo(k, 0);
  return k.Is(0, 'B') ? true : SkipToDigit(k);
}
// Up from the top enters the other page from below: cell 53 is column 5 of row 3 (3 * 16 + 5). The
// skip then finds a digit if that cell holds none.
bool PageTo53Skip(FbdKeyPress& k) {
  TurnPageTo(k, 53);
  return SkipToDigit(k);
}
// As above for the types whose rows wrap at row 2: cell 37 is 2 * 16 + 5.
bool PageTo37Skip(FbdKeyPress& k) {
  TurnPageTo(k, 37);
  return SkipToDigit(k);
}
/// From the last row: back to 21 on a screen from the link screens, else the other page from cell 0.
bool PageOrBack(FbdKeyPress& k) {
  if (k.keypad.Keys().m_bParamFromLink != 0) k.MoveTo(21);
  else PageTo0(k);
  // Matters only after the move to 21. When PageTo0 was taken the cursor is on cell 0 and SkipOff0
  // leaves it there.
  return SkipOff0(k);
}
// Up from row 1. A screen opened from the link screens stays on its page and wraps to row 3.
// Otherwise the cursor goes to cell 0 if a 'B' stands there, and with neither it keeps its row and
// is only set on a digit.
bool PidUpFirstRow(FbdKeyPress& k) {
  if (k.keypad.Keys().m_bParamFromLink != 0) k.MoveTo(53);
  else if (k.Is(0, 'B')) k.MoveTo(0);
  return SkipOff0(k);
}
// Without a 'B' in cell 0, row 0 of this page is a field row like the others, so Up moves one row:
// 21 goes to 5 and then to the nearest digit.
bool RampUpSecondPage(FbdKeyPress& k) {
  k.MoveTo(k.Is(0, 'B') ? 0 : k.Cursor() - 16);
  return SkipOff0(k);
}

// The null test comes first because FbdBlockMode is handed the block by reference.
bool TimerMode6(const FbdKeyPress& k) noexcept { return k.Block() != nullptr && FbdBlockMode(*k.Block()) == 6; }
bool FromLink(const FbdKeyPress& k) noexcept { return k.keypad.Keys().m_bParamFromLink != 0; }
bool FromLinkMode6(const FbdKeyPress& k) noexcept { return FromLink(k) && TimerMode6(k); }
// Read from the screen, not from the block. With a 'D' in cell 36, Down from 20 or 21 lands on 39;
// otherwise the next row of the table adds 16 and lands on 36 or 37.
bool DivideOp(const FbdKeyPress& k) noexcept { return k.Is(36, 'D'); }

// The first matching row wins, so a narrow row has to stand before the broad one of its type. Type
// 39 shows it: from cell 0 the cursor goes to 42, and the row below, without a from set, sends any
// other cell to 0. Cells count 16 to a row, so .by = 16 is one row down in the same column. A
// timer in mode 6 goes from 38 to 54, while in other modes the same cell meets the next row
// instead. For type 54 the page 1 rows come before those without a page.
const std::array kDownChoose{
    Row{.type = 39, .from = Cells({0}), .to = 42},
    Row{.type = 39, .to = 0},
    Row{.type = 11, .modes = kPwmSteps, .from = Cells({21}), .to = 37, .then = &SkipIfBlank},
    Row{.type = 11, .modes = kPwmSteps, .from = CellRange(33, 47), .by = 16, .then = &SkipIfBlank},
    Row{.type = 11, .modes = kPwmSteps, .from = CellRange(49, 63), .to = 21, .then = &SkipIfBlank},
    Row{.type = 11, .modes = kPwmTrain, .from = CellRange(33, 47), .by = 16, .then = &SkipIfBlank},
    Row{.type = 11, .modes = kPwmTrain, .from = CellRange(49, 63), .by = -16, .then = &SkipIfBlank},
    Row{.type = 12, .from = Cells({38, 39, 40}), .to = PageCell::kShiftCount},
    Row{.type = 12, .to = PageCell::kShiftKind},
    Row{.type = 13, .from = CellRange(0, PageCell::kLinkKind - 1), .to = PageCell::kLinkKind},
    Row{.type = 13, .to = PageCell::kLinkMode},
    Row{.type = 20, .modes = Modes({7}), .then = &Repaint},
    Row{.type = 20, .from = Cells({0}), .to = 36, .then = &TimerDownAfter},
    // The time bases (41, 57) go with their rows: only the two-preset mode has
    // a second row, and from its last cell Down starts over as from its digits.
    Row{.type = 20, .from = CellRange(36, 41), .when = &TimerMode6, .by = 16, .then = &TimerDownAfter},
    Row{.type = 20, .from = CellRange(36, 41), .to = W(36), .then = &TimerDownAfter},
    Row{.type = 20, .from = CellRange(52, 57), .to = W(36), .then = &TimerDownAfter},
    Row{.type = 21, .modes = Modes({8}), .then = &Repaint},
    Row{.type = 21, .modes = kCounterIntervals, .from = Cells({0}), .to = 20, .then = &SkipOff0},
    Row{.type = 21, .modes = kCounterIntervals, .from = CellRange(20, 25), .to = 36, .then = &SkipOff0},
    Row{.type = 21, .modes = kCounterIntervals, .from = CellRange(36, 41), .to = 52, .then = &SkipOff0},
    Row{.type = 21, .modes = kCounterIntervals, .from = CellRange(52, 57), .to = W(20), .then = &SkipOff0},
    Row{.type = 21, .from = Cells({0}), .to = 36, .then = &SkipOff0},
    Row{.type = 21, .from = CellRange(36, 41), .to = W(36), .then = &SkipOff0},
    Row{.type = 22, .modes = kFbdClockWeekModes, .from = Cells({0}), .to = 37},
    Row{.type = 22, .modes = kFbdClockWeekModes, .from = Cells({37, 40, 43}), .by = 16},
    Row{.type = 22, .modes = kFbdClockWeekModes, .to = W(37)},
    Row{.type = 22, .modes = Modes({2}), .from = Cells({0}), .to = 36},
    Row{.type = 22, .modes = Modes({2}), .from = Cells({36, 37, 40, 43}), .by = 16},
    Row{.type = 22, .modes = Modes({2}), .to = W(36)},
    Row{.type = 22, .modes = Modes({3}), .from = Cells({0}), .to = 50},
    Row{.type = 22, .modes = Modes({3}), .to = W(50)},
    Row{.type = 23, .modes = kFirstComparators, .from = Cells({0}), .to = 20, .then = &SkipOff0},
    Row{.type = 23, .modes = kFirstComparators, .from = kRowsOneTwo, .by = 16, .then = &SkipOff0},
    Row{.type = 23, .modes = kFirstComparators, .from = Line(3), .to = W(20), .then = &SkipOff0},
    Row{.type = 23, .modes = kOtherComparators, .from = Cells({0}), .to = 20, .then = &SkipOff0},
    Row{.type = 23, .modes = kOtherComparators, .from = Line(1), .by = 32, .then = &SkipOff0},
    Row{.type = 23, .modes = kOtherComparators, .to = W(20), .then = &SkipOff0},
    Row{.type = 50, .from = Cells({0}), .to = 21, .then = &SkipOff0},
    Row{.type = 51, .from = Cells({0}), .to = 21, .then = &SkipOff0},
    Row{.type = 50, .from = kRowsOneTwo, .by = 16, .then = &SkipOff0},
    Row{.type = 51, .from = kRowsOneTwo, .by = 16, .then = &SkipOff0},
    Row{.type = 50, .from = Line(3), .to = W(21), .then = &SkipOff0},
    Row{.type = 51, .from = Line(3), .to = W(21), .then = &SkipOff0},
    Row{.type = 52, .from = Cells({0}), .to = 21, .then = &SkipOff0},
    Row{.type = 52, .from = Cells({31}), .to = 37, .then = &SkipOff0},
    Row{.type = 52, .from = kRowsOneTwo, .by = 16, .then = &SkipOff0},
    Row{.type = 52, .then = &PageOrBack},
    Row{.type = 53, .from = Cells({0}), .to = 21, .then = &SkipOff0},
    Row{.type = 66, .from = Cells({0}), .to = 21, .then = &SkipOff0},
    Row{.type = 53, .from = Cells({31}), .to = 37, .then = &SkipOff0},
    Row{.type = 66, .from = Cells({31}), .to = 37, .then = &SkipOff0},
    Row{.type = 53, .from = Line(1), .by = 16, .then = &SkipOff0},
    Row{.type = 66, .from = Line(1), .by = 16, .then = &SkipOff0},
    Row{.type = 53, .then = &PageOrBack},
    Row{.type = 66, .then = &PageOrBack},
    Row{.type = 54, .page = 1, .from = Cells({0}), .to = 21, .then = &SkipOff0},
    Row{.type = 54, .page = 1, .from = Cells({31}), .to = 37, .then = &SkipOff0},
    Row{.type = 54, .page = 1, .from = kRowsOneTwo, .by = 16, .then = &SkipOff0},
    Row{.type = 54, .page = 1, .from = Line(3), .then = &PageTo0UnlessName},
    Row{.type = 54, .from = Cells({0}), .to = 21, .then = &SkipOff0},
    Row{.type = 54, .from = Line(3), .then = &PageTo0},
    Row{.type = 54, .by = 16, .then = &SkipOff0},
    Row{.type = 57, .from = Cells({20, 21}), .when = &DivideOp, .to = 39},
    Row{.type = 57, .from = Cells({20, 21, 38, 39}), .by = 16},
    Row{.type = 57, .from = Cells({36, 37}), .to = 55},
    Row{.type = 57, .from = Cells({54, 55}), .to = 0},
    Row{.type = 57, .from = Cells({0}), .to = 21},
};

// Mostly the way back through the rows of kDownChoose, and again the first match wins. Type 23
// relies on that: the rows for modes 0 to 2 come first, so the ones without modes serve only the
// other comparators, whose row 2 is passed over: 20 plus 32 is 52. In mode 6 a timer's Up from
// cell 0 enters at the second preset, 52, and in other modes at 36.
const std::array kUpChoose{
    Row{.type = 39, .from = Cells({0}), .to = 42},
    Row{.type = 39, .to = 0},
    // Up leaves the letters of a source's name (AT01, B001) for its number; Down does not.
    Row{.type = 11, .modes = kPwmSteps, .from = Cells({21}), .to = 53, .then = &SkipOffBlankOrLetter},
    Row{.type = 11, .modes = kPwmSteps, .from = CellRange(33, 47), .to = 21, .then = &SkipOffBlankOrLetter},
    Row{.type = 11, .modes = kPwmSteps, .from = CellRange(49, 63), .by = -16, .then = &SkipOffBlankOrLetter},
    Row{.type = 11, .from = CellRange(33, 47), .by = 16, .then = &SkipOffBlankOrLetter},
    Row{.type = 11, .from = CellRange(49, 63), .by = -16, .then = &SkipOffBlankOrLetter},
    Row{.type = 12, .from = Cells({38, 39, 40}), .to = PageCell::kShiftCount},
    Row{.type = 12, .to = PageCell::kShiftKind},
    Row{.type = 13, .from = CellRange(0, PageCell::kLinkKind - 1), .to = PageCell::kLinkKind},
    Row{.type = 13, .to = PageCell::kLinkMode},
    Row{.type = 20, .modes = Modes({7}), .then = &Repaint},
    Row{.type = 20, .from = Cells({0}), .when = &TimerMode6, .to = 52, .then = &TimerUpAfter},
    Row{.type = 20, .from = Cells({0}), .to = 36, .then = &TimerUpAfter},
    Row{.type = 20, .from = CellRange(36, 40), .when = &FromLinkMode6, .by = 16, .then = &TimerUpAfter},
    Row{.type = 20, .from = CellRange(36, 40), .when = &FromLink, .to = 36, .then = &TimerUpAfter},
    Row{.type = 20, .from = CellRange(36, 40), .to = 0},
    Row{.type = 20, .from = CellRange(52, 56), .to = 36, .then = &TimerUpAfter},
    Row{.type = 20, .from = Cells({57}), .to = 41, .then = &TimerUpAfter},
    Row{.type = 21, .modes = Modes({8}), .then = &Repaint},
    Row{.type = 21, .modes = kCounterIntervals, .from = Cells({0}), .to = 52, .then = &SkipOff0},
    Row{.type = 21, .modes = kCounterIntervals, .from = CellRange(20, 25), .to = W(52), .then = &SkipOff0},
    Row{.type = 21, .modes = kCounterIntervals, .from = CellRange(36, 41), .to = 20, .then = &SkipOff0},
    Row{.type = 21, .modes = kCounterIntervals, .from = CellRange(52, 57), .to = 36, .then = &SkipOff0},
    Row{.type = 21, .from = Cells({0}), .to = 36, .then = &SkipOff0},
    Row{.type = 21, .from = CellRange(36, 41), .to = W(36), .then = &SkipOff0},
    Row{.type = 22, .modes = kFbdClockWeekModes, .from = Cells({0}), .to = 53},
    Row{.type = 22, .modes = kFbdClockWeekModes, .from = Line(3), .by = -16},
    Row{.type = 22, .modes = kFbdClockWeekModes, .from = Line(2), .to = W(53)},
    Row{.type = 22, .modes = Modes({2}), .from = Cells({0}), .to = 52},
    Row{.type = 22, .modes = Modes({2}), .from = Line(3), .by = -16},
    Row{.type = 22, .modes = Modes({2}), .from = Line(2), .to = W(52)},
    Row{.type = 22, .modes = Modes({3}), .from = Cells({0}), .to = 50},
    Row{.type = 22, .modes = Modes({3}), .to = W(50)},
    Row{.type = 23, .modes = kFirstComparators, .from = Cells({0}), .to = 52, .then = &SkipOff0},
    Row{.type = 23, .modes = kFirstComparators, .from = Line(1), .to = W(52), .then = &SkipOff0},
    Row{.type = 23, .modes = kFirstComparators, .from = kRowsTwoThree, .by = -16, .then = &SkipOff0},
    Row{.type = 23, .from = Cells({0}), .to = 20, .then = &SkipOff0},
    Row{.type = 23, .from = Line(1), .by = 32, .then = &SkipOff0},
    Row{.type = 23, .to = W(20), .then = &SkipOff0},
    Row{.type = 50, .from = Cells({0}), .to = 53, .then = &SkipOff0},
    Row{.type = 51, .from = Cells({0}), .to = 53, .then = &SkipOff0},
    Row{.type = 50, .from = kRowsTwoThree, .by = -16, .then = &SkipOff0},
    Row{.type = 51, .from = kRowsTwoThree, .by = -16, .then = &SkipOff0},
    Row{.type = 50, .from = Line(1), .to = W(53), .then = &SkipOff0},
    Row{.type = 51, .from = Line(1), .to = W(53), .then = &SkipOff0},
    Row{.type = 52, .from = Cells({0}), .then = &PageTo53Skip},
    Row{.type = 52, .from = Line(1), .then = &PidUpFirstRow},
    Row{.type = 52, .from = kRowsTwoThree, .by = -16, .then = &SkipOff0},
    Row{.type = 53, .from = Cells({0}), .then = &PageTo37Skip},
    Row{.type = 66, .from = Cells({0}), .then = &PageTo37Skip},
    Row{.type = 53, .from = Line(1), .to = W(37), .then = &SkipOff0},
    Row{.type = 66, .from = Line(1), .to = W(37), .then = &SkipOff0},
    Row{.type = 53, .from = Line(2), .by = -16, .then = &SkipOff0},
    Row{.type = 66, .from = Line(2), .by = -16, .then = &SkipOff0},
    Row{.type = 54, .page = 1, .from = Cells({0}), .then = &PageTo53Skip},
    Row{.type = 54, .page = 1, .from = Line(1), .to = 0},
    Row{.type = 54, .from = Line(0), .then = &PageTo53Skip},
    Row{.type = 54, .page = 2, .from = Line(1), .then = &RampUpSecondPage},
    Row{.type = 54, .from = kRowsTwoThree, .by = -16, .then = &SkipOff0},
    Row{.type = 57, .from = Cells({0}), .to = 55},
    Row{.type = 57, .from = Cells({54, 55, 36, 37}), .by = -16},
    Row{.type = 57, .from = Cells({38, 39}), .to = 21},
    Row{.type = 57, .from = Cells({20, 21}), .to = 0},
};

// --- the editing branch's steps -------------------------------------------------------------

void SetDigit(FbdKeyPress& k, int cell, int value) { k.lcd().Set(cell, PanelGlyph::kDigit0 + value); }
// A cell without a digit counts as 0, so a number can be put together from a field that is partly
// blank: blank, 1, 2 reads as 12.
int DigitAt(const FbdKeyPress& k, int cell) {
  const int g = k.Glyph(cell);
  return IsDigit(g) ? g - PanelGlyph::kDigit0 : 0;
}
// Both ends are part of the range: in 0..9, Up from 9 gives 0 and Down from 0 gives 9. When low
// equals high the value stays. A value far outside the range moves by only one toward it, so
// callers whose value may be outside clamp it first.
int ValueWrap(int value, int low, int high, bool up) noexcept {
  if (up) return value >= high ? low : value + 1;
  return value <= low ? high : value - 1;
}
// Changes the glyph on the LCD alone; m_nPanelField is not touched by this step.
bool DigitStep(FbdKeyPress& k) {
  k.lcd().Set(k.Cursor(), PanelCellRules::StepDigitGlyph(k.Glyph(k.Cursor()), k.forward));
  return true;
}
/// Up passes 1, Down 0, except on the PWM page (reversed there).
bool OperandStep(FbdKeyPress& k, bool up) {
  FbdValueSteppers::StepOperandField(k.lcd(), k.Cursor(), up, k.p.m_aPanelBlockNames);
  return true;
}

bool HmiDisplayMode(FbdKeyPress& k) {
  // The direction does not matter with two values: 2 becomes 1 and anything else becomes 2.
  int& value = k.p.m_nPanelField;
  value = value == 2 ? 1 : 2;
  k.panel.RenderBlockPage(k.p, *k.Block(), k.Cursor(), value);
  return true;
}

bool PwmPulse(FbdKeyPress& k) {
  int& value = k.p.m_nPanelField;
  // The number under edit is held in m_nPanelField and handed to the page drawing, so the screen
  // shows it without a block word being written here.
  value = ValueWrap(value, 1, 8, k.forward);
  k.panel.RenderBlockPage(k.p, *k.Block(), k.Cursor(), value);
  return true;
}

/// A digit of a PWM value (five digits from firstCell); above 32767 refused without a repaint.
bool PwmNumber(FbdKeyPress& k, int firstCell) {
  int& value = k.p.m_nPanelField;
  // Kept so that a refused step can be undone.
  const int old = value;
  value = ValueWrap(value, 0, 9, k.forward);
  const int c = k.Cursor();
  // The limit is checked only inside the five-digit field; on another cell of the row the digit is
  // simply written.
  if (c >= firstCell && c < firstCell + 5) {
    int number = 0;
    // The digit under the cursor is taken from the new value, since the LCD still holds the old
    // glyph until SetDigit below. The other four come from the screen.
    for (int i = 0; i < 5; ++i) number = 10 * number + (firstCell + i == c ? value : DigitAt(k, firstCell + i));
    if (number > 32767) {
      // The field value goes back to match the glyph still shown. With 32767 and the cursor on the
      // 3, Up would give 42767, so the 3 stays in both places. The false result then tells the
      // caller not to repaint.
      value = old;
      return false;
    }
  }
  SetDigit(k, c, value);
  return true;
}
bool PwmValueRow(FbdKeyPress& k) {
  // The screen tells which form the value has: one of these letters in cell 38, or a 'B' in 37,
  // marks an operand. Five plain digits starting at 37 match none of them and go to PwmNumber.
  const bool operand = k.Is(38, 'V') || k.Is(38, 'A') || k.Is(38, 'T') || k.Is(38, 'Q') || k.Is(37, 'B');
  if (operand) {
    k.p.m_nPanelField = ValueWrap(k.p.m_nPanelField, 0, 9, k.forward);
    return OperandStep(k, !k.forward);
  }
  return PwmNumber(k, 37);
}
// The second row is handled as a number without the operand test, its five digits in cells 53 to
// 57.
bool PwmSecondRow(FbdKeyPress& k) { return PwmNumber(k, 53); }

constexpr std::array<char, 4> kShiftLetters = {'Q', 'Y', 'M', 'N'};

/// The shift page's second operand: the first operand's letter and the last point.
void WriteShiftLast(FbdKeyPress& k) {
  // The point numbers on this page are two hexadecimal digits, while the count is one decimal
  // digit. First 09 with a count of 4 gives 9 + 4 - 1 = 12, written as 0C. Only cells 43 and 44
  // are written, so the letter in 42 must already be right.
  const int first = 16 * PanelCellRules::GlyphHexValue(k.Glyph(39)) + PanelCellRules::GlyphHexValue(k.Glyph(40));
  const int bits = DigitAt(k, PageCell::kShiftCount);
  std::array<char, 4> text{};
  // The clamp to 0..255 keeps the text at two hexadecimal digits, which with the terminator fits
  // the four-byte buffer.
  std::snprintf(text.data(), text.size(), "%.2X", std::clamp(first + bits - 1, 0, 255));
  k.lcd().Set(43, CharToGlyph(text[0]));
  k.lcd().Set(44, CharToGlyph(text[1]));
}
/// The highest point of the letter's kind: Q to 8, Y to 12, M and N to 63.
int ShiftLastAllowed(const FbdKeyPress& k) {
  // These limits are decimal, but the page shows them in hexadecimal: 12 appears as 0C and 63 as
  // 3F.
  if (k.Is(PageCell::kShiftKind, 'Q')) return 8;
  if (k.Is(PageCell::kShiftKind, 'Y')) return 12;
  return 63;
}
bool ShiftLetter(FbdKeyPress& k) {
  // A cell that holds none of the four letters counts as 'Q', the first of the list.
  std::size_t at = 0;
  for (std::size_t i = 0; i < kShiftLetters.size(); ++i) {
    if (k.Is(PageCell::kShiftKind, kShiftLetters[i])) at = i;
  }
  // Down Q, Y, M, N; Up the other way round.
  at = k.forward ? (at + kShiftLetters.size() - 1) % kShiftLetters.size() : (at + 1) % kShiftLetters.size();
  const int letter = CharToGlyph(kShiftLetters[at]);
  k.lcd().Set(PageCell::kShiftKind, letter);
  // The first point starts over at 01, since the old one may lie past the new letter's limit: M
  // allows 3F, Q only 08.
  SetDigit(k, 39, 0);
  SetDigit(k, 40, 1);
  k.lcd().Set(42, letter);
  SetDigit(k, 43, 0);
  // With the first point at 1 the last one equals the count, so the count's glyph can be copied: a
  // count of 5 gives 01 to 05. This holds because ShiftCount keeps the count to a single digit.
  k.lcd().Set(44, k.Glyph(PageCell::kShiftCount));
  return true;
}
bool ShiftCount(FbdKeyPress& k) {
  const int first = 16 * PanelCellRules::GlyphHexValue(k.Glyph(39)) + PanelCellRules::GlyphHexValue(k.Glyph(40));
  // The count may run only as far as the letter's last point. For Y with first 0A that is 12 + 1 -
  // 10 = 3. The outer max keeps the range at 1 or more even if the first point is already past the
  // limit.
  const int most = std::max(1, std::min(8, ShiftLastAllowed(k) + 1 - first));
  SetDigit(k, PageCell::kShiftCount, ValueWrap(DigitAt(k, PageCell::kShiftCount), 1, most, k.forward));
  WriteShiftLast(k);
  return true;
}
bool ShiftFirst(FbdKeyPress& k) {
  // The operand is stepped on the LCD first and then read back, so the check below judges the new
  // number.
  OperandStep(k, k.forward);
  const int first = 16 * PanelCellRules::GlyphHexValue(k.Glyph(39)) + PanelCellRules::GlyphHexValue(k.Glyph(40));
  // A range that would run past the limit starts over at 01 instead of shortening the count. With
  // Q and a count of 4, first 05 ends at 8 and stands; 06 would end at 9 and becomes 01, with the
  // last point then 04.
  if (first + DigitAt(k, PageCell::kShiftCount) - 1 > ShiftLastAllowed(k)) {
    SetDigit(k, 39, 0);
    SetDigit(k, 40, 1);
  }
  WriteShiftLast(k);
  return true;
}

// The link page's fields, each drawn again with the value under edit.
int LinkKind(const FbdKeyPress& k) { return static_cast<const CLink&>(*k.Block()).m_nCoilKind; }
// At least 1, even if the model reports no operand of this kind, so the ranges worked out from it
// are not empty. The kind is the one stored in the block, not a kind still under edit.
int LinkOperands(const FbdKeyPress& k) { return std::max(1, k.p.ModelOperandCount(0, LinkKind(k))); }
bool LinkRender(FbdKeyPress& k) {
  k.panel.RenderBlockPage(k.p, *k.Block(), k.Cursor(), k.p.m_nPanelField);
  return true;
}
// A toggle in both directions: 1 becomes 2, anything else 1.
bool LinkMode(FbdKeyPress& k) {
  k.p.m_nPanelField = k.p.m_nPanelField == 1 ? 2 : 1;
  return LinkRender(k);
}
bool LinkCount(FbdKeyPress& k) {
  const auto& link = static_cast<const CLink&>(*k.Block());
  // As many points as fit from the block's start to the last operand, at most 8. With 63 operands
  // and a start of 60, that leaves 63 - 60 + 1 = 4.
  const int n = std::clamp(LinkOperands(k) - link.m_nStartCoil + 1, 1, 8);
  // The clamp comes before the step because a value from outside 1..n would otherwise not wrap
  // properly.
  k.p.m_nPanelField = ValueWrap(std::clamp(k.p.m_nPanelField, 1, n), 1, n, k.forward);
  return LinkRender(k);
}
bool LinkKindStep(FbdKeyPress& k) {
  // The new kind stays in m_nPanelField; the block's m_nCoilKind is not changed here.
  k.p.m_nPanelField = ValueWrap(std::clamp(k.p.m_nPanelField, 1, 6), 1, 6, k.forward);
  // A start kept from the old kind could lie past the operands of the new one, so it returns to 1
  // at each step of the kind.
  static_cast<CLink&>(*k.Block()).m_nStartCoil = 1;  // the one block word these keys write
  return LinkRender(k);
}
bool LinkFirst(FbdKeyPress& k) {
  const auto& link = static_cast<const CLink&>(*k.Block());
  // The highest start that still leaves room for all points of the block: 63 operands and 8 points
  // give 63 - 8 + 1 = 56. Up from 56 goes to 1, Down from 1 to 56.
  const int m = std::max(1, LinkOperands(k) - link.m_nPoints + 1);
  int& value = k.p.m_nPanelField;
  if (k.forward) value = value >= m ? 1 : value + 1;
  else value = value <= 1 ? m : value - 1;
  return LinkRender(k);
}
bool LinkWord(FbdKeyPress& k) {
  int& value = k.p.m_nPanelField;
  // The values are the starts of groups of eight: 1, 9, 17 and so on to 57, eight in all. Up from
  // 57 goes back to 1.
  if (k.forward) value = value >= 57 ? 1 : value + 8;
  else value = value <= 1 ? 57 : value - 8;
  return LinkRender(k);
}

bool TimeBase(FbdKeyPress& k) {
  int& value = k.p.m_nPanelField;
  // Clamped before the step, so that a stray value enters the range 0..3 first and then wraps at
  // its ends.
  value = ValueWrap(std::clamp(value, 0, 3), 0, 3, k.forward);
  k.panel.RenderBlockParameterScreen(k.p, k.Block(), k.Cursor(), value);
  return true;
}

/// A digit when the row's first value cell holds one, else the operand of columns 6 and 7.
bool RowValue(FbdKeyPress& k, int firstCell) {
  // The caller's first cell decides the form of the whole row: a digit there means a constant,
  // whose digit under the cursor is stepped. Without one the row shows an operand, and then only
  // columns 6 and 7 react; other cells give a plain repaint.
  const int c = k.Cursor();
  if (IsDigit(k.Glyph(firstCell)) && k.Glyph(c) != PanelGlyph::kDot) return DigitStep(k);
  if (c % 16 == 6 || c % 16 == 7) return OperandStep(k, k.forward);
  return true;
}
bool TimerValue(FbdKeyPress& k) {
  const int c = k.Cursor();
  // Both forms lead to column 4 of the cursor's row: 36 for row 2 and 52 for row 3.
  const int first = k.forward ? c / 16 * 16 + 4 : (c < 52 ? 36 : 52);
  RowValue(k, first);
  // After Down the cursor also leaves a blank or a glyph from ':' on, except in column 13. Up
  // leaves it where it is.
  if (!k.forward && k.Cursor() % 16 != 13) MoveOffBlanks(k);
  return true;
}
// The value's first cell is column 4 of whichever row the cursor is on: 20, 36 or 52.
bool CounterValue(FbdKeyPress& k) { return RowValue(k, k.Cursor() / 16 * 16 + 4); }

/// The clock block's weekday in the two cells ending at the cursor: its screen
/// and the OK key's entry spell it "SU".."SA" in every language, so the step
/// keeps that form (a longer label would run into the hour).
bool Weekday(FbdKeyPress& k) {
  const int c = k.Cursor();
  // Letters that do not read as a weekday count as day 0. The days wrap within 0..6, so Up from 6
  // gives 0.
  const int day = ValueWrap(FbdFieldForm::WeekdayLetters(k.lcd(), c - 1).value_or(0), 0, 6, k.forward);
  const std::string text = WeekdayAbbreviation(day);
  // The cursor stands on the second letter, so the pair starts one cell to its left.
  k.lcd().Set(c - 1, CharToGlyph(text[0]));
  k.lcd().Set(c, CharToGlyph(text[1]));
  return true;
}
bool TwoDigitsWithin(FbdKeyPress& k, int low, int high) {
  const int c = k.Cursor();
  // The cursor stands on the ones digit, with the tens to its left, and both step as one number
  // without a carry into the next field: hour 23 goes Up to 00. Clamping first brings an invalid
  // entry into range: a month shown as 00 counts as 1, and Up makes it 02.
  const int value = ValueWrap(std::clamp(10 * DigitAt(k, c - 1) + DigitAt(k, c), low, high), low, high, k.forward);
  SetDigit(k, c - 1, value / 10);
  SetDigit(k, c, value % 10);
  return true;
}
bool Hour(FbdKeyPress& k) { return TwoDigitsWithin(k, 0, 23); }
bool Minute(FbdKeyPress& k) { return TwoDigitsWithin(k, 0, 59); }
// The low end is 1, so Down from 01 gives 12 and no month 00 can be stepped to.
bool Month(FbdKeyPress& k) { return TwoDigitsWithin(k, 1, 12); }
/// The day within its month: the month four and three cells left, the year at the row's columns 4 and 5.
bool Day(FbdKeyPress& k) {
  const int c = k.Cursor();
  // With the cursor on 43 the month is in 39 and 40 and the year in 36 and 37. These offsets hold
  // for both date rows, as 59 gives 55 and 56, and 52 and 53.
  const int month = 10 * DigitAt(k, c - 4) + DigitAt(k, c - 3);
  const int year = 10 * DigitAt(k, c / 16 * 16 + 4) + DigitAt(k, c / 16 * 16 + 5);
  // An invalid month gets 31 days instead of being passed on to DaysInMonth. The two-digit year is
  // counted from 2000, so 24-02 has 29 days; a day of 31 left over from another month is then
  // clamped to 29, and Up from there gives 01.
  const int days = month >= 1 && month <= 12 ? ClockCalendar::DaysInMonth(2000 + year, month) : 31;
  return TwoDigitsWithin(k, 1, days);
}

/// The comparator's rules, first that applies.
bool ComparatorValue(FbdKeyPress& k) {
  const int c = k.Cursor();
  // Row 3 is settled completely in this block and does not reach the rules for rows 1 and 2 below.
  if (c >= 52 && c <= 56) {
    if (IsDigit(k.Glyph(52)) && c != 54) return DigitStep(k);
    if (c == 54 || c == 55) return OperandStep(k, k.forward);
    return true;
  }
  // Has to stand before the operand rule, because cells 23 and 39 occur in both. With a digit in
  // the row's first cell they are digits of a constant; otherwise they belong to the operand.
  if ((c == 23 || c == 24) && IsDigit(k.Glyph(20))) return DigitStep(k);
  if ((c == 39 || c == 40) && IsDigit(k.Glyph(36))) return DigitStep(k);
  if (c == 22 || c == 23 || c == 38 || c == 39) return OperandStep(k, k.forward);
  // Columns 4 and 5 step as digits in rows 1 and 2, whatever the rest of the row shows.
  if (c == 20 || c == 21 || c == 36 || c == 37) return DigitStep(k);
  return true;
}

// Up is let through from any cell, Down only from the cells of the value rows. Down elsewhere does
// not match the counter's row and falls to the last row of kValueEdit.
bool DownCounterCells(const FbdKeyPress& k) noexcept {
  return k.forward || InCells(CellRange(20, 24) | CellRange(36, 41) | CellRange(52, 57), k.Cursor());
}
// The same rule for the timer. Cells 41 and 57 are missing because the TimeBase row before it in
// the table has already taken them.
bool DownTimerCells(const FbdKeyPress& k) noexcept {
  return k.forward || InCells(CellRange(36, 40) | CellRange(52, 56), k.Cursor());
}

/// The data-register and arithmetic blocks' rows; a cell without one repaints.
bool ArithmeticValue(FbdKeyPress& k) { return RunFirstRowOrRepaint(FbdKeyRows::ArithmeticValues(), k); }

// The first match wins: the time base row must precede the general timer row, and the last row,
// which names no type, takes what is left. The clock's cells depend on its mode. Cell 53 is a
// weekday in the weekly modes, a year digit in mode 2 and an hour in mode 3. For the two-cell
// fields the cell given is the right-hand one, as Weekday and TwoDigitsWithin expect.
const std::array kValueEdit{
    Row{.type = 10, .then = &HmiDisplayMode},
    Row{.type = 11, .from = Cells({21}), .then = &PwmPulse},
    Row{.type = 11, .from = CellRange(33, 47), .then = &PwmValueRow},
    Row{.type = 11, .from = CellRange(49, 63), .then = &PwmSecondRow},
    Row{.type = 12, .from = Cells({PageCell::kShiftKind}), .then = &ShiftLetter},
    Row{.type = 12, .from = Cells({PageCell::kShiftCount}), .then = &ShiftCount},
    Row{.type = 12, .from = Cells({39, 40}), .then = &ShiftFirst},
    Row{.type = 13, .from = Cells({PageCell::kLinkMode}), .then = &LinkMode},
    Row{.type = 13, .from = Cells({PageCell::kLinkCount}), .then = &LinkCount},
    Row{.type = 13, .from = Cells({PageCell::kLinkKind}), .then = &LinkKindStep},
    Row{.type = 13, .from = Cells({PageCell::kLinkFirst}), .then = &LinkFirst},
    Row{.type = 13, .from = Cells({PageCell::kLinkWord}), .then = &LinkWord},
    Row{.type = 20, .from = Cells({41, 57}), .then = &TimeBase},
    Row{.type = 20, .when = &DownTimerCells, .then = &TimerValue},
    Row{.type = 21, .when = &DownCounterCells, .then = &CounterValue},
    Row{.type = 22, .modes = kFbdClockWeekModes, .from = Cells({37, 53}), .then = &Weekday},
    Row{.type = 22, .modes = kFbdClockWeekModes, .from = Cells({40, 56}), .then = &Hour},
    Row{.type = 22, .modes = kFbdClockWeekModes, .from = Cells({43, 59}), .then = &Minute},
    Row{.type = 22, .modes = Modes({2}), .from = Cells({36, 37, 52, 53}), .then = &DigitStep},
    Row{.type = 22, .modes = Modes({2}), .from = Cells({40, 56}), .then = &Month},
    Row{.type = 22, .modes = Modes({2}), .from = Cells({43, 59}), .then = &Day},
    Row{.type = 22, .modes = Modes({3}), .from = Cells({50}), .then = &Weekday},
    Row{.type = 22, .modes = Modes({3}), .from = Cells({53}), .then = &Hour},
    Row{.type = 22, .modes = Modes({3}), .from = Cells({56, 59}), .then = &Minute},
    Row{.type = 23, .then = &ComparatorValue},
    Row{.then = &ArithmeticValue},
};

/// Item 2: paging with SEL held, choosing a row, editing the value under the cursor.
bool BlockParameters(FbdKeyPress& k) {
  CFBDProgram& p = k.p;
  const bool latched = p.m_nFbdPanelWord != 0;
  // The simulated relay's presets change in RUN as in STOP; a monitored relay's are its own.
  if (Monitoring(k) && !latched) return false;
  if (latched) {
    // While a value or a source is being edited, SEL held with Up or Down does nothing, so the
    // block cannot change under an edit.
    if (p.m_nPanelSubState != 0) return false;
    // Paging works only with the cursor on cell 0.
    if (k.Cursor() != 0) return true;
    if (k.Block() == nullptr) return false;
    FbdPanelKeys& keys = k.keypad.Keys();
    const int n = static_cast<int>(keys.m_ParamBlocks.size());
    if (n == 0) return false;
    int& index = keys.m_nParamIndex;
    // The list is a ring: with three blocks, Up goes 0, 1, 2, 0 and Down from 0 goes to 2.
    index = k.forward ? (index >= n - 1 ? 0 : index + 1) : (index <= 0 ? n - 1 : index - 1);
    // The new block has to be set before ShowBlock, which draws the current one and returns at
    // once when there is none.
    p.m_pPanelBlock = p.BlockNamed(keys.m_ParamBlocks[static_cast<std::size_t>(index)]);
    ShowBlock(k);
    return true;
  }
  // The real glyph goes back under the cursor before a step runs, since the steps read and change
  // the glyphs on the LCD. The Save below is the other half of the pair and must follow the step,
  // when the cursor and its glyph are final.
  k.PutBack();
  if (k.Block() == nullptr) return false;
  bool repaint = true;
  if (p.m_nPanelSubState == 0) {
    // The result is dropped: choosing a row repaints even when no row of the table matched and the
    // cursor stayed where it was.
    RunFirstRow(k.forward ? FbdKeyRows::UpChoose() : FbdKeyRows::DownChoose(), k);
  } else {
    // Here the step's own answer counts, so a refused PWM digit ends without a repaint.
    repaint = RunFirstRowOrRepaint(FbdKeyRows::ValueEdit(), k);
  }
  k.Save();
  return repaint;
}

/// The keys' tables by level and item; rows of the main screen and the other
/// items join these, and a state without a row repaints.
bool MenuOrProgramming(const FbdKeyPress& k) noexcept { return k.p.m_nMenuItem == 0 || k.p.m_nMenuItem == 1; }

bool RegisterList(FbdKeyPress& k) {
  // The result is dropped, so the list is repainted whether a row matched or not.
  RunFirstRow(FbdKeyRows::RegisterList(), k);
  return true;
}

// The prompt's row comes first and names no level, so it wins over the main screen and the menu
// items. Item 4 has a row of its own because OnSettingsItem leaves it out of the settings range.
const std::array kUpRows{
    Row{.when = &MenuPasswordPrompt, .then = &MenuPasswordDigit},
    Row{.level = 1, .then = &MainScreen},
    Row{.level = 2, .when = &MenuOrProgramming, .then = &ProgrammingKeys},
    Row{.level = 2, .item = 2, .then = &BlockParameters},
    Row{.level = 2, .item = 4, .then = &RegisterList},
    Row{.level = 2, .when = &OnSettingsItem, .then = &SettingsScreens},
    Row{.level = 2, .when = &FbdKeyRows::InNetworkItem, .then = &FbdKeyRows::RunNetwork},
};
// The same order without the prompt's row, so Down on a password prompt is sorted by level and
// item like any other screen.
const std::array kDownRows{
    Row{.level = 1, .then = &MainScreen},
    Row{.level = 2, .when = &MenuOrProgramming, .then = &ProgrammingKeys},
    Row{.level = 2, .item = 2, .then = &BlockParameters},
    Row{.level = 2, .item = 4, .then = &RegisterList},
    Row{.level = 2, .when = &OnSettingsItem, .then = &SettingsScreens},
    Row{.level = 2, .when = &FbdKeyRows::InNetworkItem, .then = &FbdKeyRows::RunNetwork},
};

}  // namespace

namespace FbdKeyRows {
// Views of the constant tables above, which live as long as the program, so the spans stay valid.
// BlockParameters and ValueKey reach the tables through these functions.
std::span<const FbdKeyRow> UpChoose() noexcept { return kUpChoose; }
std::span<const FbdKeyRow> DownChoose() noexcept { return kDownChoose; }
std::span<const FbdKeyRow> ValueEdit() noexcept { return kValueEdit; }
std::span<const FbdKeyRow> Up() noexcept { return kUpRows; }
std::span<const FbdKeyRow> Down() noexcept { return kDownRows; }
}  // namespace FbdKeyRows

bool FbdPanelKeypad::OnPanelKeyUp(CFBDProgram& p) { return ValueKey(p, true); }
bool FbdPanelKeypad::OnPanelKeyDown(CFBDProgram& p) { return ValueKey(p, false); }

// Both keys run through here. The flag becomes the press's forward, which the steps read for their
// direction: true for Up, false for Down.
bool FbdPanelKeypad::ValueKey(CFBDProgram& p, bool up) {
  FbdKeyPress press{*this, m_panel, p, up};
  return RunFirstRowOrRepaint(up ? FbdKeyRows::Up() : FbdKeyRows::Down(), press);
}

}  // namespace qm
