/*
 * Moves the cursor between the editable fields of a block's four-line LCD page and rewrites the
 * fields that depend on the block's mode. For an Up or Down key, Navigate has NextField look up a
 * table by block kind and mode, take the first row that fits the cursor, and let Apply work out
 * and settle the landing cell. These choices read the glyphs already on the LCD, so the screen
 * itself is the shared state. StepBlock changes the block name and redraws the screen for it.
 * LayoutBlockModeFields and StepOperandLetter write glyphs into the page they are given and leave
 * the cursor alone.
 */
#include "BlockFieldNavigation.h"

#include "BlockModeSet.h"
#include "BlockScreenKeys.h"
#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"

#include <core/model/CLADProgram.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelGlyphs.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <span>

namespace qm::BlockFieldNavigation {

namespace {

using namespace PanelKeyOps;
using PanelGlyph::kBlank;
using PanelGlyph::kDigit0;

// Four lines of 16 cells. Cells in the tables count from the page's base, so cell 36 is the third
// line, column 4, and a move of 16 keeps the column.
constexpr int kPageCells = 64;
constexpr int kNameCell = 45;
constexpr int kRampValuesPage = 24;  ///< the ramp's second page for RenderLcdLiveBlockValues
constexpr int kFirstLetterGlyph = PanelGlyph::kColon;  ///< glyphs from here on are no value

// --- the walk's tables ----------------------------------------------------------------------------

/// How the cursor settles after its move.
enum class Settle : std::uint8_t {
  None,
  Value,         ///< toward column 7 until a digit, sign or punctuation
  NonBlank,      ///< toward column 7 until any non-blank
  Right,         ///< right over blanks and letters (not when pressed on the name)
  RightIfBlank,  ///< one cell right when it lands on a blank
  Snap,          ///< the nearest editable cell of the line
};

/// A test that picks one of a target's two cells.
enum class Test : std::uint8_t { None, ShowsO, ShowsW, HoldsDigit, NotBlank, OnFunBlock, Modes12, Mode2, Shows2 };

// SecondPage is the one move that needs a redraw: Apply only reports it, and Navigate draws the
// page.
enum class How : std::uint8_t { Stay, Cell, Move, Line3Column, SecondPage };

// Data for one key press, read by Apply. A default Target keeps the cursor where it is.
struct Target {
  How how = How::Stay;
  int yes = 0;  ///< cell, move, or the second page's cursor
  Test test = Test::None;
  // Read by the tests that look at a glyph; the tests on the mode or the menu item ignore it, so
  // the tables may pass any number there.
  int testCell = 0;
  int no = 0;  ///< when the test fails
  Settle settle = Settle::None;
  bool dotStep = false;  ///< after settling, one right off a '.'
};

constexpr Target Stay(Settle s = Settle::None) { return {How::Stay, 0, Test::None, 0, 0, s, false}; }
constexpr Target To(int cell, Settle s = Settle::None) { return {How::Cell, cell, Test::None, 0, 0, s, false}; }
// The move is added to the current cell, so the column is kept until the settling step shifts it.
constexpr Target By(int move, Settle s = Settle::None, bool dot = false) { return {How::Move, move, Test::None, 0, 0, s, dot}; }
/// cell yes when the test holds on testCell, else no.
constexpr Target ToIf(Test t, int testCell, int yes, int no) { return {How::Cell, yes, t, testCell, no, Settle::None, false}; }
// Adds 48 to the current cell, which takes a first-line cell to the same column of the last line:
// 4 becomes 52.
constexpr Target Line3(Settle s) { return {How::Line3Column, 48, Test::None, 0, 0, s, false}; }
constexpr Target SecondPage(int cursor) { return {How::SecondPage, cursor, Test::None, 0, 0, Settle::None, false}; }

/// Which page of the ramp's two a row needs (cell 63 the page digit, cell 2 the layout digit).
enum class On : std::uint8_t { Any, Page1, Page2, NoPage, Page2Layout1, Page2Layout2 };

// One table entry: the cells low to high, both included, with a target for each key. The first row
// that fits wins, so a row bound to a page or layout must stand before a general row for the same
// cells.
struct Row {
  int low;   ///< -1: any cell
  int high;
  Target down;
  Target up;
  On on = On::Any;
};

// A row with this low bound fits whatever the cursor cell is, so it has to be the last of its
// table; rows after it would not be reached.
constexpr int kAny = -1;

/// A row whose two keys go to the same target.
constexpr Row Both(int low, int high, Target t) { return {low, high, t, t, On::Any}; }

// clang-format off
constexpr Row kCounterMode8[] = {
    {4, 4,   ToIf(Test::ShowsO, 18, 17, 18),     ToIf(Test::HoldsDigit, 52, 52, 55)},
    {16, 18, ToIf(Test::HoldsDigit, 36, 36, 39), To(4)},
    {20, 24, ToIf(Test::HoldsDigit, 36, 36, 39), To(4)},
    {36, 41, ToIf(Test::HoldsDigit, 52, 52, 55), ToIf(Test::ShowsW, 18, 17, 18)},
    {45, 45, ToIf(Test::HoldsDigit, 52, 52, 55), ToIf(Test::ShowsW, 18, 17, 18)},
    {52, 57, To(4),                              ToIf(Test::HoldsDigit, 36, 36, 39)},
};
// The operand fields start at cells 16 and 48. When a field's third cell shows 'o', the cursor
// enters at the middle cell instead: Down from 4 goes to 17 if cell 18 shows 'o', otherwise to 16.
constexpr Row kCounter[] = {
    {4, 4,   ToIf(Test::ShowsO, 18, 17, 16),     ToIf(Test::ShowsO, 50, 49, 48)},
    {16, 17, ToIf(Test::HoldsDigit, 36, 37, 40), To(4)},
    {18, 18, ToIf(Test::HoldsDigit, 36, 37, 40), Stay()},
    {36, 36, ToIf(Test::ShowsO, 50, 49, 48),     Stay()},
    {37, 41, ToIf(Test::ShowsO, 50, 49, 48),     ToIf(Test::ShowsO, 18, 17, 16)},
    {45, 45, ToIf(Test::ShowsO, 50, 49, 48),     ToIf(Test::ShowsO, 18, 17, 16)},
    {42, 42, Stay(),                             ToIf(Test::ShowsO, 18, 17, 16)},
    {48, 49, To(4),                              ToIf(Test::NotBlank, 37, 37, 38)},
    {50, 50, Stay(),                             ToIf(Test::NotBlank, 37, 37, 38)},
};
// The three value lines form a ring in the same column: Down takes 20 to 36, then 52, and 52 - 32
// brings it back to 20. Cells 28 to 30 and the name cell 45 lie outside that ring and lead to each
// other.
constexpr Row kArithmetic[] = {
    {20, 25, By(16, Settle::NonBlank),  By(32, Settle::NonBlank)},
    {36, 41, By(16, Settle::NonBlank),  By(-16, Settle::NonBlank)},
    {52, 57, By(-32, Settle::NonBlank), By(-16, Settle::NonBlank)},
    {28, 30, To(45),                    Stay()},
    {45, 45, Stay(),                    To(29)},
};
constexpr Row kShift[] = {Both(18, 18, To(34)), Both(32, 34, To(18)), Both(36, 38, To(18))};
// The mode decides which stops exist. Down in mode 2 runs 4, 18, 39, 58, 4; in mode 1 it runs 4,
// 18, 39, 4; in modes 3 and 4 cell 18 is passed over and 4 goes straight to 58.
constexpr Row kFilter[] = {
    {4, 4,       ToIf(Test::Modes12, 4, 18, 58), ToIf(Test::Mode2, 4, 58, 40)},
    {18, 18,     To(39),                         To(4)},
    {37, 46,     ToIf(Test::Mode2, 4, 58, 4),    ToIf(Test::Modes12, 4, 18, 4)},
    {kAny, kAny, To(4),                          To(4)},
};
constexpr Row kCompareTwo[] = {
    {4, 4, To(24), To(56)}, {21, 25, To(40), To(4)}, {37, 41, To(56), To(24)}, {53, 57, To(4), To(40)},
};
// Down visits the name cell 45 after the first value, while Up from the last line stops at 45 only
// for menu item 2 and goes to 24 otherwise.
constexpr Row kCompareOne[] = {
    {4, 4,   To(24), To(56)},
    {21, 25, To(45), To(4)},
    {45, 45, To(56), To(24)},
    {53, 57, To(4),  ToIf(Test::OnFunBlock, 0, 45, 24)},
};
constexpr Row kHmi[] = {Both(3, 3, To(42)), Both(42, 42, To(3))};
// The moves with the dot flag keep the cursor off a decimal point: if 20 + 16 = 36 settles on a
// '.', the cursor ends one cell further right.
constexpr Row kPid[] = {
    {2, 2,   To(16, Settle::Value),           To(52, Settle::Value)},
    {20, 25, By(16, Settle::Value, true),     By(32, Settle::Snap)},
    {36, 42, By(16, Settle::Value, true),     By(-16, Settle::NonBlank, true)},
    {52, 58, By(-32, Settle::Snap),           By(-16, Settle::NonBlank, true)},
    {28, 30, To(45),                          Stay()},
    {45, 45, Stay(),                          To(29)},
};
// The name cell 45 is a stop between 18 and 4 only when the menu item is 2; for other items Down
// goes from 18 straight to 4.
constexpr Row kLinkMode1[] = {
    {4, 4,   To(18),                               ToIf(Test::OnFunBlock, 0, 45, 18)},
    {18, 18, ToIf(Test::OnFunBlock, 0, 45, 4),     To(4)},
    {20, 20, ToIf(Test::OnFunBlock, 0, 45, 4),     To(4)},
    {22, 22, ToIf(Test::OnFunBlock, 0, 45, 4),     To(4)},
    {21, 21, Stay(),                               To(4)},
    {45, 45, To(4),                                To(18)},
    {54, 54, To(4),                                To(18)},
};
constexpr Row kLinkMode2[] = {
    {4, 4,   To(18),                               To(54)},
    {18, 18, ToIf(Test::OnFunBlock, 0, 45, 54),    To(4)},
    {20, 20, ToIf(Test::OnFunBlock, 0, 45, 54),    To(4)},
    {22, 22, ToIf(Test::OnFunBlock, 0, 45, 54),    To(4)},
    {45, 45, To(54),                               To(18)},
    {54, 54, To(4),                                To(45)},
};
constexpr Row kPwmMode1[] = {
    {4, 4,       To(16, Settle::RightIfBlank), To(48, Settle::RightIfBlank)},
    {11, 11,     To(16, Settle::RightIfBlank), Stay()},
    {16, 18,     To(32, Settle::RightIfBlank), To(4)},
    {21, 21,     Stay(Settle::Right),          To(4)},
    {31, 31,     To(37, Settle::Right),        To(11)},
    {32, 34,     To(48, Settle::RightIfBlank), To(16, Settle::RightIfBlank)},
    {37, 44,     To(53, Settle::Right),        To(18)},
    {48, 50,     To(4, Settle::Right),         To(32, Settle::RightIfBlank)},
    {53, 57,     To(4, Settle::Right),         To(40)},
    {kAny, kAny, Stay(Settle::Right),          Stay()},
};
// Many landings here settle to the right, because the first digit's place varies. Down from 4 aims
// at 31 and runs on from there until it meets a value glyph.
constexpr Row kPwm[] = {
    {4, 4,       To(31, Settle::Right), To(56)},
    {31, 31,     To(37, Settle::Right), To(4)},
    {37, 44,     To(53, Settle::Right), To(31)},
    {53, 57,     To(4, Settle::Right),  To(40)},
    {kAny, kAny, Stay(Settle::Right),   Stay()},
};
// The ramp's Down and Up tables differ in their rows: one table per key (both targets alike).
constexpr Row kRampDownLayout1[] = {
    {52, 57, SecondPage(5), SecondPage(5), On::Page1},
    Both(4, 9, By(16, Settle::Value)), Both(20, 25, By(16, Settle::Value)), Both(36, 41, By(16, Settle::Value)),
    {52, 57, To(4, Settle::Value), To(4, Settle::Value), On::Page2},
    {52, 57, By(-32, Settle::Value), By(-32, Settle::Value), On::NoPage},
    Both(2, 2, To(18)), Both(16, 18, By(16)), Both(28, 30, To(45)), Both(32, 34, To(52, Settle::Value)),
};
// Used when cell 2 does not show '1'. Down from the last line asks for the values page with the
// cursor at cell 21, whatever page digit is shown.
constexpr Row kRampDown[] = {
    Both(52, 57, SecondPage(21)),
    Both(4, 9, By(16, Settle::Value, true)), Both(20, 25, By(16, Settle::Value, true)),
    Both(36, 41, By(16, Settle::Value, true)),
    Both(2, 2, To(18)), Both(16, 18, By(16)), Both(28, 30, To(45)), Both(32, 34, To(2)),
};
// From the second line, Up wraps to the last line when cell 2 shows '2' and otherwise goes one
// line up: cell 20 gives 52 or 4.
constexpr Target kRampUpLine1 = {How::Move, 32, Test::Shows2, 2, -16, Settle::Value, false};
constexpr Row kRampUp[] = {
    {20, 25, SecondPage(53), SecondPage(53), On::Page1},
    {4, 9,   SecondPage(53), SecondPage(53), On::Page2Layout1},
    {20, 25, SecondPage(53), SecondPage(53), On::Page2Layout2},
    Both(20, 25, kRampUpLine1),
    Both(36, 41, By(-16, Settle::Value)), Both(52, 58, By(-16, Settle::Value)),
    Both(4, 9, Line3(Settle::Value)),
    Both(16, 18, To(2)), Both(32, 34, By(-16)), Both(45, 45, To(29)), Both(2, 2, To(34, Settle::NonBlank)),
};
// Down runs 6, 18, 38, 54 and back to 6. The second halves of the two lower fields, 41 and 57,
// leave to the same cells as their first halves, so a press changes the field and not the half.
constexpr Row kClock[] = {
    {6, 9, To(18), To(54)}, {18, 18, To(38), To(6)}, {38, 38, To(54), To(18)}, {41, 41, To(54), To(18)},
    {54, 54, To(6), To(38)}, {57, 57, To(6), To(38)},
};
constexpr Row kClockWeekly[] = {
    {9, 9, To(18), To(57)}, {18, 18, To(38), To(9)}, {38, 38, To(57), To(18)}, {41, 41, To(57), To(18)},
    {57, 57, To(9), To(38)},
};
// With the clock mode at 0, cell 18 is the one field left. The name cell joins it for menu item 2;
// otherwise the cursor stays at 18.
constexpr Row kClockOff[] = {Both(18, 18, ToIf(Test::OnFunBlock, 0, 45, 18)), Both(kAny, kAny, To(18))};
constexpr Row kTimerMode0[] = {Both(4, 4, To(45)), Both(kAny, kAny, To(4))};
constexpr Row kTimerMode15[] = {{4, 4, To(18), To(36)}, {18, 18, To(36), To(4)}, {kAny, kAny, To(4), To(18)}};
// Down runs 4, 18, 36, 48, 4, where 36 is handled by the last row since it has no row of its own.
// Cell 50, the end of the operand, goes back to its start at 48.
constexpr Row kTimerOperand[] = {
    {4, 4, To(18), To(48)}, {18, 18, To(36), To(4)}, {48, 49, To(4), To(36)}, {50, 50, To(48), To(36)},
    {kAny, kAny, To(48), To(18)},
};
constexpr Row kTimerPulse[] = {{18, 18, To(36), To(39)}, {kAny, kAny, To(18), To(18)}};
constexpr Row kMultiply[] = {
    {4, 4, To(23), To(55)}, {23, 24, By(16), To(4)}, {37, 38, To(55), To(23)}, {39, 40, By(16), By(-16)},
    {55, 56, To(4), By(-16)},
};
constexpr Row kMultiplexer[] = {
    {2, 2,   To(18),                 To(52, Settle::NonBlank)},
    {4, 9,   By(16, Settle::Value),  Line3(Settle::Value)},
    {16, 18, By(16),                 To(2)},
    {20, 25, By(16, Settle::Value),  By(-16, Settle::Value)},
    {36, 41, By(16, Settle::Value),  By(-16, Settle::Value)},
    {32, 34, To(52, Settle::Value),  By(-16)},
    {52, 57, To(4, Settle::Value),   By(-16, Settle::Value)},
    {58, 58, Stay(),                 By(-16, Settle::Value)},
};
// clang-format on

/// The walk of a screen: its rows, and whether every landing snaps to an editable cell.
struct Walk {
  // Refers to one of the static tables above, so a Walk is returned by value without copying rows.
  // An empty span means no row moves the cursor.
  std::span<const Row> rows;
  bool snap = false;
};

Walk TimerWalk(int mode) {
  switch (mode) {
    case 0: return {kTimerMode0, true};
    case 1:
    case 5: return {kTimerMode15, true};
    case 2:
    case 3:
    case 4:
    case 6: return {kTimerOperand, true};
    case 7: return {kTimerPulse, true};
    // No rows but still snapping: NextField then keeps the cell and moves it to an editable one if
    // needed.
    default: return {{}, true};
  }
}

Walk WalkOf(const BlockPage& page, bool up) {
  const int mode = page.Mode();
  switch (page.Kind()) {
    case BlockKind::T: return TimerWalk(mode);
    // The explicit span gives the branches one common type, since the two tables are arrays of
    // different lengths. Mode 0 has no rows, so the cursor stays.
    case BlockKind::C: return {mode == 8 ? std::span<const Row>(kCounterMode8) : mode == 0 ? std::span<const Row>() : kCounter};
    case BlockKind::AS:
    case BlockKind::MD: return {kArithmetic};
    case BlockKind::S: return {kShift};
    case BlockKind::F: return {mode == 0 ? std::span<const Row>() : kFilter};
    case BlockKind::G:
    case BlockKind::LG:
      if (mode >= 1 && mode <= 3) return {kCompareTwo};
      if (mode >= 4 && mode <= 7) return {kCompareOne};
      return {};
    case BlockKind::H: return {kHmi};
    case BlockKind::PI: return {kPid};
    case BlockKind::L: return {mode == 1 ? std::span<const Row>(kLinkMode1) : mode == 2 ? std::span<const Row>(kLinkMode2) : std::span<const Row>()};
    case BlockKind::P: return {mode == 1 ? std::span<const Row>(kPwmMode1) : kPwm};
    case BlockKind::AR:
      if (up) return {kRampUp};
      // The ramp is the one kind with separate tables per key, so the direction is settled before
      // the layout digit in cell 2 is looked at.
      return {page.Char(2) == '1' ? std::span<const Row>(kRampDownLayout1) : kRampDown};
    case BlockKind::R: {
      // The clock takes its mode from the digit on the screen at cell 18, not from page.Mode().
      // Without a digit there, -1 matches no table and the cursor stays.
      const int clockMode = page.IsDigit(18) ? page.Cell(18) - kDigit0 : -1;
      if (clockMode >= 1 && clockMode <= 3) return {kClock};
      if (clockMode == 4) return {kClockWeekly};
      return {clockMode == 0 ? std::span<const Row>(kClockOff) : std::span<const Row>()};
    }
    case BlockKind::MU: return {kMultiply};
    case BlockKind::MX: return {kMultiplexer};
    default: return {};  // DR, MV, CV and letters of no block screen: the cursor stays
  }
}

bool OnPage(const BlockPage& page, On on) {
  const char pageDigit = page.Char(63);
  const char layout = page.Char(2);
  switch (on) {
    case On::Page1: return pageDigit == '1';
    case On::Page2: return pageDigit == '2';
    // Holds also when cell 63 shows something that is no page digit at all, so such a screen still
    // gets a row for its last line.
    case On::NoPage: return pageDigit != '1' && pageDigit != '2';
    case On::Page2Layout1: return pageDigit == '2' && layout == '1';
    case On::Page2Layout2: return pageDigit == '2' && layout != '1';  // any mode but 1: mode 2's page
    default: return true;
  }
}

// The answer comes from what the page shows now, except OnFunBlock, which depends on the menu item
// alone. Test::None falls to the default and counts as true.
bool Holds(const BlockPage& page, Test test, int cell, int item) {
  const int mode = page.Mode();
  switch (test) {
    case Test::ShowsO: return page.Char(cell) == 'o';
    case Test::ShowsW: return page.Char(cell) == 'w';
    case Test::HoldsDigit: return page.IsDigit(cell);
    case Test::NotBlank: return page.Cell(cell) != kBlank;
    case Test::OnFunBlock: return item == 2;
    case Test::Modes12: return mode == 1 || mode == 2;
    case Test::Mode2: return mode == 2;
    case Test::Shows2: return page.Char(cell) == '2';
    default: return true;
  }
}

// Relies on the glyph order: digits, signs and punctuation lie below the colon, letters do not.
// The colon itself is therefore no value cell.
bool IsValueCell(int glyph) noexcept { return glyph != kBlank && glyph < kFirstLetterGlyph; }

/// Toward column 7 of the cell's line until the cell passes; never leaves the line.
int SettleTowardMiddle(const BlockPage& page, int cell, bool anyNonBlank) {
  // The limit is what ends the search on a line without a match, because the cell then swings
  // between columns 6 and 7.
  for (int step = 0; step < PanelCellRules::kSearchLimit; ++step) {
    const int g = page.Cell(cell);
    if (anyNonBlank ? g != kBlank : IsValueCell(g)) break;
    // Columns 0 to 6 step right and 7 to 15 step left, which is why the line is never left. From
    // cell 52 the search tries 53, 54 and 55, then turns back to 54.
    cell += cell % 16 < 7 ? 1 : -1;
  }
  return cell;
}

int SettleRight(const BlockPage& page, int cell) {
  // Unlike the search toward the middle, this one may run over a line's end into the next line;
  // the second bound stops it at cell 63.
  for (int step = 0; step < PanelCellRules::kSearchLimit && cell < kPageCells - 1; ++step) {
    const int g = page.Cell(cell);
    if (g != kBlank && g < kFirstLetterGlyph) break;
    ++cell;
  }
  return cell;
}

int Settled(const BlockPage& page, int cell, int from, const Target& t) {
  switch (t.settle) {
    case Settle::Value: cell = SettleTowardMiddle(page, cell, false); break;
    case Settle::NonBlank: cell = SettleTowardMiddle(page, cell, true); break;
    case Settle::Right:
      // The test is on the cell the key was pressed at, not on the landing cell: coming from the
      // name, the cursor stays exactly on the target.
      if (from != kNameCell) cell = SettleRight(page, cell);
      break;
    case Settle::RightIfBlank:
      if (page.Cell(cell) == kBlank && cell < kPageCells - 1) ++cell;
      break;
    case Settle::Snap:
      // The snap works on cells of the whole LCD, so the page's base is added before the call and
      // taken off again.
      cell = PanelCellRules::SnapCursorToEditableCell(page.Lcd(), page.Base() + cell) - page.Base();
      break;
    default: break;
  }
  // Runs after settling because the settling searches accept a '.' as a value glyph and may stop
  // on it.
  if (t.dotStep && page.Cell(cell) == PanelGlyph::kDot && cell < kPageCells - 1) ++cell;
  return cell;
}

// Turns a target into a landing cell. Stay targets are settled too, so one with Settle::Right can
// still move the cursor from a blank to the next value.
FieldMove Apply(const BlockPage& page, int r, const Target& t, int item) {
  const int pick = t.test == Test::None || Holds(page, t.test, t.testCell, item) ? t.yes : t.no;
  int cell = r;
  switch (t.how) {
    case How::Stay: break;
    case How::Cell: cell = pick; break;
    case How::Move: cell = r + pick; break;
    case How::Line3Column: cell = r + 48; break;
    // Returned without settling, as the glyphs of the page to be drawn are not on the LCD yet. The
    // cell has to be right as given in the table.
    case How::SecondPage: return {t.yes, true};
  }
  // A move that would leave the page is dropped and the cursor keeps its cell.
  if (cell < 0 || cell >= kPageCells) return {r, false};
  return {Settled(page, cell, r, t), false};
}

}  // namespace

// Computes the move without drawing or storing anything; r and the result count from the page's
// base. If no row fits, the result is r itself, apart from the timer's snap.
FieldMove NextField(const BlockPage& page, int r, bool up, int item) {
  const Walk walk = WalkOf(page, up);
  FieldMove move{r, false};
  for (const Row& row : walk.rows) {
    if ((row.low < 0 || (r >= row.low && r <= row.high)) && OnPage(page, row.on)) {
      move = Apply(page, r, up ? row.up : row.down, item);
      break;
    }
  }
  // The timer's walk ends on an editable cell of the line, also when no row moved it.
  if (walk.snap && !move.secondPage && (page.Base() + move.cell) % kPageCells != 13) {
    // Skipped when the LCD cell leaves remainder 13 by 64. With a base of 32, for example, the
    // name cell 45 is LCD cell 77, and 77 % 64 = 13, so the cursor may rest on the name.
    move.cell = PanelCellRules::SnapCursorToEditableCell(page.Lcd(), page.Base() + move.cell) - page.Base();
  }
  return move;
}

// The cursor glyph is put back before the page is read and kept again after the cursor has its new
// cell. Rows and tests compare glyphs, so reading the page ahead of the first step could pick a
// wrong target.
bool Navigate(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  const int base = BlockPageBase(c);
  const BlockPage page(Lcd(c), base);
  const FieldMove move = NextField(page, c.program.m_nCursorCell - base, c.up, c.program.m_nMenuItem);
  // Drawn before KeepCursorGlyph runs, so that the glyph kept for the cursor belongs to the new
  // page.
  if (move.secondPage) c.panel.RenderLcdLiveBlockValues(c.program, kRampValuesPage);
  c.program.m_nCursorCell = base + move.cell;
  KeepCursorGlyph(c);
  return true;
}

// Steps the block name in place, then reads it back from the LCD to find which block to show. The
// page must therefore be read after the step, or the old block would be drawn again.
bool StepBlock(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  const int base = BlockPageBase(c);
  c.program.m_nCursorCell = base + kNameCell;
  PanelCellRules::StepOperandNameCell(Lcd(c), base + kNameCell, 2, c.up);
  const BlockPage page(Lcd(c), base);
  // With a number of 0 or less there is no redraw: the name cells have changed, and the rest of
  // the screen keeps showing the former block.
  if (page.Number() > 0) c.panel.RenderBlockParameterScreen(c.program, page.First(), page.Letter(), page.Number());
  // Set again after the redraw, so the cursor ends on the name cell whatever the redraw did to it
  // and the next press steps the name again.
  c.program.m_nCursorCell = base + kNameCell;
  KeepCursorGlyph(c);
  return true;
}

// --- the mode-dependent fields ----------------------------------------------------------------------------

namespace {

constexpr std::uint32_t kAllModes = BlockModeSet::kAll;
using BlockModeSet::Except;
constexpr std::uint32_t Modes(std::initializer_list<int> modes) { return BlockModeSet::Of(modes); }

// Most fills are written cell by cell. Weekday and LinkWords are written once for the whole range,
// after the cell loop.
enum class Fill : std::uint8_t { Glyphs, Zero, Blank, NoOperand, Text, Weekday, LinkWords, LinkArrow };

// Stands at cells 19 and 35 when the mode leaves the field to the left blank; kPin takes its place
// when that field is in use.
constexpr int kEdge = 371;
constexpr int kPin = 407;
constexpr int kBottomPin = 372;
// The counterpart at cell 51: drawn when cells 48 to 50 are blank, while kBottomPin goes with an
// operand there.
constexpr int kBottomLeft = 472;
constexpr int kRangeLine = 480;
constexpr int kArrowUp = 496;
constexpr int kDigit1 = kDigit0 + 1;
constexpr int kDigit2 = kDigit0 + 2;
constexpr int kI = PanelGlyph::kLetterA + 8;
constexpr int kA = PanelGlyph::kLetterA;
constexpr int kV = PanelGlyph::kLetterA + 21;
constexpr int kDot = PanelGlyph::kDot;
constexpr int kMinus = PanelGlyph::kMinus;
constexpr int kColon = PanelGlyph::kColon;

// One range of cells, low to high inclusive, to be written for a block letter in the modes of the
// bit set. Rows that overlap depend on their order in the table: the PWM rows first fill a value
// with zeros and then put a 1 in its last cell, giving 00001.
struct LayoutRow {
  char letter;
  std::uint32_t modes;
  int low;
  int high;
  Fill fill;
  // Holds at most six cells. A longer list in the table would not compile, because the table is a
  // constant expression and the index would run past the array.
  std::array<int, 6> glyphs{};  ///< Fill::Glyphs: cells low..high in order
  const char* text = nullptr;   ///< Fill::Text
};

constexpr LayoutRow Cells(char l, std::uint32_t m, int low, int high, Fill f) { return {l, m, low, high, f, {}, nullptr}; }
constexpr LayoutRow Glyphs(char l, std::uint32_t m, int low, std::initializer_list<int> g) {
  // The upper bound follows from the list's length: five glyphs from cell 37 give 37 + 5 - 1 = 41,
  // so range and glyphs cannot disagree.
  LayoutRow row{l, m, low, low + static_cast<int>(g.size()) - 1, Fill::Glyphs, {}, nullptr};
  std::size_t i = 0;
  for (const int glyph : g) row.glyphs[i++] = glyph;
  return row;
}
constexpr LayoutRow Glyph(char l, std::uint32_t m, int cell, int g) { return Glyphs(l, m, cell, {g}); }

// Rows apply in order: a later row overwrites what an earlier one wrote (the timer's mode 0).
// clang-format off
constexpr LayoutRow kLayout[] = {
    Cells('A', kAllModes, 21, 25, Fill::Zero), Cells('A', kAllModes, 37, 41, Fill::Zero),
    Cells('A', kAllModes, 53, 57, Fill::Zero), Cells('A', kAllModes, 16, 18, Fill::NoOperand),
    Cells('A', kAllModes, 32, 34, Fill::NoOperand), Glyph('A', kAllModes, 63, kDigit1),

    Glyph('C', kAllModes, 19, kPin),
    Glyphs('C', Modes({8}), 16, {kI, kDigit0, kDigit1}), Glyphs('C', Modes({8}), 21, {kDigit0, kDigit0, kDot, kDigit0, kDigit0}),
    Cells('C', Modes({8}), 48, 50, Fill::Blank), Glyph('C', Modes({8}), 51, kBottomLeft),
    Cells('C', Modes({8}), 37, 42, Fill::Zero), Cells('C', Modes({8}), 53, 58, Fill::Zero),
    Glyph('C', Modes({0}), 19, kEdge), Glyph('C', Modes({0}), 51, kBottomLeft),
    Cells('C', Modes({0}), 16, 18, Fill::Blank), Cells('C', Modes({0}), 21, 27, Fill::Blank),
    Cells('C', Modes({0}), 32, 34, Fill::Blank), Cells('C', Modes({0}), 37, 43, Fill::Blank),
    Cells('C', Modes({0}), 48, 50, Fill::Blank), Cells('C', Modes({0}), 53, 59, Fill::Blank),
    Glyph('C', Except({0, 8}), 51, kBottomPin),
    Glyphs('C', Modes({7}), 16, {kI, kDigit0, kDigit1}), Cells('C', Except({0, 7, 8}), 16, 18, Fill::NoOperand),
    Cells('C', Except({0, 8}), 48, 50, Fill::NoOperand),
    Cells('C', Modes({1, 7}), 21, 26, Fill::Blank), Cells('C', Modes({1, 7}), 53, 58, Fill::Blank),
    Cells('C', Except({0, 8}), 37, 42, Fill::Zero),

    Glyph('F', kAllModes, 36, kBlank), Cells('F', kAllModes, 37, 40, Fill::Zero),
    Glyph('F', Modes({3, 4}), 19, kEdge), Glyph('F', Modes({3, 4}), 18, kBlank), Cells('F', Modes({3, 4}), 53, 56, Fill::Blank),
    Glyph('F', Modes({0}), 19, kEdge), Glyph('F', Modes({0}), 18, kBlank),
    Cells('F', Modes({0}), 37, 40, Fill::Blank), Cells('F', Modes({0}), 53, 56, Fill::Blank),
    Glyph('F', Modes({1, 2}), 18, kDigit1), Glyph('F', Modes({1, 2}), 19, kPin), Cells('F', Modes({2}), 53, 56, Fill::Zero),

    Cells('G', Modes({0}), 21, 26, Fill::Blank), Cells('G', Modes({0}), 37, 42, Fill::Blank),
    Cells('G', Modes({0}), 53, 58, Fill::Blank),
    Glyphs('G', Except({0}), 21, {kBlank, kA, kDigit0, kDigit1, kBlank, kV}),
    Glyphs('G', Modes({1, 2, 3}), 37, {kBlank, kA, kDigit0, kDigit2, kBlank, kV}),
    Cells('G', Except({0, 1, 2, 3}), 37, 42, Fill::Blank),
    Glyphs('G', Except({0}), 53, {kDigit0, kDigit0, kDot, kDigit0, kDigit0, kV}),

    Cells('L', kAllModes, 52, 57, Fill::LinkWords), Cells('L', kAllModes, 37, 37, Fill::LinkArrow),
    Cells('L', kAllModes, 40, 40, Fill::LinkArrow),

    Cells('P', Modes({1}), 16, 18, Fill::NoOperand), Cells('P', Modes({1}), 32, 34, Fill::NoOperand),
    Cells('P', Modes({1}), 48, 50, Fill::NoOperand), Glyph('P', Modes({1}), 19, kPin), Glyph('P', Modes({1}), 35, kPin),
    Glyph('P', Modes({1}), 51, kBottomPin), Glyph('P', Modes({1}), 11, kDigit1), Cells('P', Modes({1}), 22, 25, Fill::Blank),
    Cells('P', Modes({1}), 37, 41, Fill::Zero), Cells('P', Modes({1}), 53, 57, Fill::Zero), Glyph('P', Modes({1}), 57, kDigit1),
    Cells('P', Except({1}), 16, 18, Fill::Blank), Cells('P', Except({1}), 32, 34, Fill::Blank),
    Cells('P', Except({1}), 48, 50, Fill::Blank), Glyph('P', Except({1}), 11, kBlank),
    Glyph('P', Except({1}), 19, kEdge), Glyph('P', Except({1}), 35, kEdge), Glyph('P', Except({1}), 51, kBottomLeft),
    Cells('P', Except({1}), 37, 41, Fill::Zero), Cells('P', Except({1}), 53, 57, Fill::Zero), Glyph('P', Except({1}), 41, kDigit1),

    Cells('R', Modes({0}), 5, 10, Fill::Blank), Cells('R', Modes({0}), 37, 42, Fill::Blank),
    Cells('R', Modes({0}), 53, 58, Fill::Blank),
    Cells('R', Modes({1, 2}), 5, 6, Fill::Weekday), Cells('R', Modes({1, 2}), 8, 9, Fill::Weekday),
    Glyph('R', Modes({1, 2}), 7, kMinus),
    Glyphs('R', Modes({1, 2, 4}), 37, {kDigit0, kDigit0, kColon, kDigit0, kDigit0}),
    Glyphs('R', Modes({1, 2}), 53, {kDigit0, kDigit0, kColon, kDigit0, kDigit0}),
    Glyphs('R', Modes({3}), 5, {kDigit0, kDigit0, kMinus, kDigit0, kDigit0}),
    Glyphs('R', Modes({3}), 37, {kDigit0, kDigit1, kDot, kDigit0, kDigit1}),
    Glyphs('R', Modes({3}), 53, {kDigit0, kDigit1, kDot, kDigit0, kDigit1}),
    Cells('R', Modes({4}), 5, 7, Fill::Blank), Cells('R', Modes({4}), 8, 9, Fill::Weekday),
    Glyphs('R', Modes({4}), 53, {kBlank, kBlank, kColon, kDigit0, kDigit0}),

    Glyph('T', kAllModes, 18, kDigit1), Glyph('T', kAllModes, 19, kPin),
    Glyphs('T', kAllModes, 36, {kDigit0, kDigit0, kDot, kDigit0, kDigit0}), {'T', kAllModes, 41, 43, Fill::Text, {}, "Sec"},
    Glyph('T', Modes({0}), 19, kEdge), Glyph('T', Modes({0}), 18, kBlank), Cells('T', Modes({0}), 36, 43, Fill::Blank),
    Glyph('T', Modes({0, 1, 5}), 51, kBottomLeft), Cells('T', Modes({0, 1, 5}), 48, 50, Fill::Blank),
    Glyph('T', Except({0, 1, 5}), 51, kBottomPin), Cells('T', Except({0, 1, 5}), 48, 50, Fill::NoOperand),
};
// clang-format on

constexpr std::array<int, 3> kNoOperand = {323, 358, 366};

/// "Wffll": the link's first and last word; in mode 1 the station's group of eight.
void WriteLinkWords(BlockPage& page, int mode, int stationNumber) {
  // The width is taken from the digit on the screen at cell 18; without one it counts as 0.
  const int width = page.IsDigit(18) ? page.Cell(18) - kDigit0 : 0;
  // In mode 1, station 3 with width 4 gives 3 % 8 * 8 + 1 = 25 and 24 + 4 = 28, shown as W25 and
  // 28. The remainder makes station 11 show the same words as station 3. In other modes width 4
  // gives 01 and 04.
  const int first = mode == 1 ? stationNumber % 8 * 8 + 1 : 1;
  const int last = mode == 1 ? stationNumber % 8 * 8 + width : width;
  char text[8] = {};
  // Two digits per number match the five fixed cells written below.
  std::snprintf(text, sizeof text, "W%.2d%.2d", first % 100, last % 100);
  // Leaves out cell 55, which gets the line between the first and the last word.
  constexpr std::array<int, 5> kCells = {52, 53, 54, 56, 57};
  for (std::size_t i = 0; i < kCells.size(); ++i) page.Set(kCells[i], CharToGlyph(text[i]));
  page.Set(55, kRangeLine);
}

// Writes one row and does not check whether it applies; LayoutBlockModeFields has matched letter
// and mode before the call.
void ApplyLayoutRow(BlockPage& page, const LayoutRow& row, int mode, const LayoutPlace& place) {
  for (int cell = row.low; cell <= row.high; ++cell) {
    const auto i = static_cast<std::size_t>(cell - row.low);
    switch (row.fill) {
      case Fill::Glyphs: page.Set(cell, row.glyphs[i]); break;
      case Fill::Zero: page.Set(cell, kDigit0); break;
      case Fill::Blank: page.Set(cell, kBlank); break;
      // The three glyphs of the no-operand form in order; in a three-cell field at 48, cells 48,
      // 49 and 50 get entries 0, 1 and 2.
      case Fill::NoOperand: page.Set(cell, kNoOperand[i % kNoOperand.size()]); break;
      // The text must have a character for each cell of the range, as "Sec" has for cells 41 to
      // 43.
      case Fill::Text: page.Set(cell, CharToGlyph(row.text[i])); break;
      case Fill::LinkArrow: page.Set(cell, kArrowUp + (mode % 2 != 0 ? 1 : 0)); break;  // by the mode's parity
      case Fill::Weekday: break;
      case Fill::LinkWords: break;
    }
  }
  if (row.fill == Fill::Weekday) {
    // The label call takes cells of the whole LCD, hence the base added to both ends.
    WriteLocalizedLabel(page.Lcd(), place.language, 0, page.Base() + row.low, page.Base() + row.high);
  } else if (row.fill == Fill::LinkWords) {
    WriteLinkWords(page, mode, place.stationNumber);
  }
}

}  // namespace

// Applies every row that fits, in table order, unlike the cursor walk, which stops at its first
// fit. The fields are set to their starting contents, so values shown there before are lost. A
// letter or mode without rows leaves the page as it is.
void LayoutBlockModeFields(BlockPage& page, char letter, int mode, const LayoutPlace& place) {
  for (const LayoutRow& row : kLayout) {
    if (row.letter == letter && BlockModeSet::Has(row.modes, mode)) ApplyLayoutRow(page, row, mode, place);
  }
}

// Expects r to be the first cell of a three-cell operand field: the letter, then two digits. The
// ring is stepped forward for up and backward for down, and the letter keeps its case.
void StepOperandLetter(BlockPage& page, int r, bool up) {
  static constexpr std::array<char, 11> kRing = {'I', 'G', 'R', 'C', 'T', 'N', 'M', 'Y', 'Q', 'Z', 'X'};
  const int glyph = page.Cell(r);
  // The no-operand form "Low" stays whole; any other field starts again at number 01.
  if (glyph == kNoOperand[0]) return;
  // The number is reset before the letter is checked, so a field whose first cell holds no letter,
  // or one off the ring, also gets 01.
  page.Set(r + 1, kDigit0);
  page.Set(r + 2, kDigit1);
  const bool small = glyph >= PanelGlyph::kSmallA && glyph < PanelGlyph::kSmallA + 26;
  const bool capital = glyph >= PanelGlyph::kLetterA && glyph < PanelGlyph::kLetterA + 26;
  if (!small && !capital) return;
  // Works because the 26 letters of each case lie in a row in the glyph set: kLetterA + 8 gives
  // 'A' + 8 = 'I'. Small letters are looked up by their capital.
  const char upper = static_cast<char>('A' + glyph - (small ? PanelGlyph::kSmallA : PanelGlyph::kLetterA));
  std::size_t i = 0;
  while (i < kRing.size() && kRing[i] != upper) ++i;
  if (i == kRing.size()) return;  // a letter off the ring keeps its place
  // Stepping back adds size - 1 instead of subtracting 1, since the index is unsigned and 0 - 1
  // would wrap to a huge number. Down from 'I' gives (0 + 10) % 11 = 10, which is 'X'; up from 'X'
  // gives 11 % 11 = 0, 'I' again.
  const std::size_t next = up ? (i + 1) % kRing.size() : (i + kRing.size() - 1) % kRing.size();
  const int first = small ? PanelGlyph::kSmallA : PanelGlyph::kLetterA;
  page.Set(r, first + (kRing[next] - 'A'));
}

}  // namespace qm::BlockFieldNavigation
