// Left and Right on the FBD panel: the cursor from one editable cell to the
// next by the tables of the items and block types, the link screens' walk
// into the blocks that feed an input and back, and the readers of the cells.

#include "FbdBlockPage.h"
#include "FbdKeySteps.h"
#include "FbdPanel.h"
#include "FbdPanelKeypad.h"
#include "FbdPanelKeys.h"

#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CLink.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/PanelCalendar.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace qm {

namespace {

using namespace FbdKeySteps;
namespace LinkCell = FbdBlockPageCell;
using Row = FbdKeyRow;

constexpr int kFunctionNameCell = 12;
// Columns 0 and 1 of the four lines. An input's first sign may be blank, so the cursor can stand
// on either column and both must lead to the name.
constexpr FbdCellSet kInputFields = Cells({0, 1, 16, 17, 32, 33, 48, 49});
// In mode 2 the year's two digits are separate stops, so the walk along a line is 36, 37, 40, 43:
// one step of 1, then steps of 3 between the last digits of the pairs. The second line runs 52,
// 53, 56, 59.
constexpr FbdModeSet kDateModes = Modes({2});
// Mode 3 has one line of stops, 50, 53, 56 and 59, each three cells from the next.
constexpr FbdModeSet kInstantModes = Modes({3});
/// Types whose link page shows the block's name in cells 38..40: the outputs, the page blocks and 61.
constexpr bool IsOutputLevel(int type) noexcept { return type < 14 || type == 61; }

// --- conditions ---------------------------------------------------------------------------

bool FunctionBlock(const FbdKeyPress& k) noexcept {
  // What is neither output level nor 20..23 counts as a function block: 39 and 52 do, 61 and 21 do
  // not. No block gives false, so the rows guarded by this test or the next one can rely on a
  // block being there.
  const CItemBase* b = k.Block();
  return b != nullptr && !IsOutputLevel(b->m_nType) && (b->m_nType < 20 || b->m_nType > 23);
}
bool TimerToComparator(const FbdKeyPress& k) noexcept {
  const CItemBase* b = k.Block();
  return b != nullptr && b->m_nType >= 20 && b->m_nType <= 23;
}
bool OperandSource(const FbdKeyPress& k) noexcept { return k.keypad.Keys().m_link.nSourceKind < 6; }
bool OutputOperand(const FbdKeyPress& k) noexcept { return FbdShowsOutputLevel(k) && OperandSource(k); }
bool FunctionOperand(const FbdKeyPress& k) noexcept { return FunctionBlock(k) && OperandSource(k); }
bool TimerOperand(const FbdKeyPress& k) noexcept { return TimerToComparator(k) && OperandSource(k); }
bool NotCell0(const FbdKeyPress& k) noexcept { return k.Cursor() != 0; }
// Cell 0 walks the block list only when the parameter screen was not entered from a link; with
// m_bParamFromLink set the row does not match and the cursor does not leave the block through this
// cell.
bool BlockList(const FbdKeyPress& k) noexcept { return k.Cursor() == 0 && k.keypad.Keys().m_bParamFromLink == 0; }
/// The user rule of the daylight-saving page, under the clock line of either
/// menu (9 stopped, 6 running): the cursor walks its five values on both.
bool RuleUserMode(const FbdKeyPress& k) noexcept {
  const int clockItem = FbdShowsRunValues(k) ? 6 : 9;
  return k.p.m_nMenuItem == clockItem && !FbdOnClockPage(k) && k.p.m_anPanelDigits[16] == 3;
}
bool SettingsPage13(const FbdKeyPress& k) noexcept { return k.panel.m_nSystemPage == 1 || k.panel.m_nSystemPage == 3; }
/// A receiving link block: only it chooses its link words (a sending one
/// writes into its station's own group of eight).
bool LinkReceives(const FbdKeyPress& k) noexcept {
  // dynamic_cast gives null both for no block and for a block of another type, so neither needs a
  // test of its own.
  const auto* link = dynamic_cast<const CLink*>(k.Block());
  return link != nullptr && link->m_nDirection == 1;
}
/// A register's value (not an operand) with its sign cell 38 in use.
bool SignedRegisterValue(const FbdKeyPress& k) noexcept { return k.p.m_nDrSigned != 0 && IsDigit(k.Glyph(39)); }
bool LetterD36(const FbdKeyPress& k) noexcept { return k.Glyph(36) == CharToGlyph('D'); }
// Looks one cell to the left, so the cursor must not stand on cell 0; the rows whose steps use it
// exclude that cell by NotCell0 or by their cell sets.
bool PrevDigitOrPoint(const FbdKeyPress& k) noexcept { return IsDigitOrPoint(k.Glyph(k.Cursor() - 1)); }
bool NextBlank(const FbdKeyPress& k) noexcept { return k.Glyph(k.Cursor() + 1) == PanelGlyph::kBlank; }

// --- steps --------------------------------------------------------------------------------

bool ReadOperand(FbdKeyPress& k) {
  k.keypad.ReadLinkOperand(k.p, k.Glyph(k.Cursor()), k.Cursor());
  return true;
}

/// Item 1, Left from the name: the first input, past a blank cell.
bool FirstInput(FbdKeyPress& k) {
  const int type = k.Block()->m_nType;
  int cell = type == 11 ? 0 : type == 12 ? 16 : 32;
  if (k.Glyph(cell) == PanelGlyph::kBlank) ++cell;
  k.MoveTo(cell);
  return true;
}
bool FirstFunctionInput(FbdKeyPress& k) {
  int cell = 0;
  // Takes the first cell of 0, 1, 16, 17 that is not blank, so a block whose first line is empty
  // is entered on its second. If all four are blank the loop runs out and the cursor ends on 17.
  for (const int candidate : {0, 1, 16, 17}) {
    cell = candidate;
    if (k.Glyph(candidate) != PanelGlyph::kBlank) break;
  }
  k.MoveTo(cell);
  return true;
}
bool FirstTimerInput(FbdKeyPress& k) {
  const int type = k.Block()->m_nType;
  int cell = type == 20 || type == 22 ? 16 : 0;
  if (k.Glyph(cell) == PanelGlyph::kBlank) ++cell;
  k.MoveTo(cell);
  return true;
}

/// Left on an input: into the function block that drives it.
bool FollowSource(FbdKeyPress& k) {
  CItemBase* block = k.Block();
  FbdLinkEdit& link = k.keypad.Keys().m_link;
  // The input is looked up by the start of its line, so it does not matter which column of the
  // field the cursor is on: 17 - 17 % 16 = 16, the same as from cell 16.
  link.strSource = k.p.InputSourceForField(block, k.Cursor() - k.Cursor() % 16);
  if (link.strSource.empty() || link.strSource[0] != 'B') return true;  // an operand: nothing to follow
  const int type = k.p.BlockTypeFromName(link.strSource);
  CItemBase* source = k.p.FindOrCreateBlock(type, link.strSource);
  if (source == nullptr) return true;
  // The block being left goes on the path only once its source has been found, so a step that
  // fails adds no entry and ReturnDownstream has one name to take back for each step made. The
  // name is stored rather than a pointer, and looked up again on the way back.
  k.panel.m_blockPath.push_back(block->m_strName);
  k.p.m_pPanelBlock = source;
  // The new screen has to be drawn before the glyph test below, which asks where the name starts
  // on the source's page and not on the page just left.
  k.panel.RenderBlockLinkScreen(k.p, *source);
  int cell = kFunctionNameCell;
  if (IsOutputLevel(source->m_nType) && k.Glyph(cell) == PanelGlyph::kBlank) ++cell;
  k.MoveTo(cell);
  return true;
}

/// Right on a function block: back to the block its output feeds.
bool ReturnDownstream(FbdKeyPress& k) {
  auto& path = k.panel.m_blockPath;
  if (path.empty()) return true;  // reached without a walk: nowhere to return to
  CItemBase* back = k.p.BlockNamed(path.back());
  // The name is taken off the path before the result of the lookup is checked. A name that no
  // longer finds a block is thus used up, and the next Right tries the one before it.
  path.pop_back();
  if (back == nullptr) return true;
  k.p.m_pPanelBlock = back;
  k.panel.RenderBlockLinkScreen(k.p, *back);
  const bool timerLevel = TimerToComparator(k);
  const bool outputLevel = timerLevel ? IsOutputLevel(back->m_nType) : back->m_nType < 14;
  k.MoveTo(outputLevel ? kOutputNameCell : kFunctionNameCell);
  return true;
}

/// Item 2, cell 0: the next (Right) or previous (Left) block of the list; Right
/// ends there without a repaint, Left goes on with the new block's rules.
bool StepBlockList(FbdKeyPress& k) {
  FbdPanelKeys& keys = k.keypad.Keys();
  const int n = static_cast<int>(keys.m_ParamBlocks.size());
  // An empty list ends the row with false, so CursorKey neither saves the cursor nor repaints.
  if (n == 0) return false;
  int& index = keys.m_nParamIndex;
  // The index wraps at both ends: with five blocks Right goes from 4 to 0 and Left from 0 to 4.
  index = k.forward ? (index + 1 >= n ? 0 : index + 1) : (index <= 0 ? n - 1 : index - 1);
  // Catches an index left over from a longer list: with five blocks, Left from 9 gives 8, which
  // becomes 4. The subscript below depends on this range.
  index = std::clamp(index, 0, n - 1);
  k.p.m_pPanelBlock = k.p.BlockNamed(keys.m_ParamBlocks[static_cast<std::size_t>(index)]);
  if (k.forward && k.Glyph(kPageCell) != PanelGlyph::kBlank) k.lcd().Set(kPageCell, PanelGlyph::kBlank);
  ShowBlock(k);
  return !k.forward;
}

// Runs on the cell the row has just stepped to. A blank there means the value has ended, so the
// cursor returns to its last digit: from 38 to a blank 39 and back to 38.
bool BackIfBlank(FbdKeyPress& k) {
  if (k.Glyph(k.Cursor()) == PanelGlyph::kBlank) k.MoveTo(k.Cursor() - 1);
  return true;
}
// Left from the time base at 41 or 57 first arrives on 40 or 56. If that cell is blank, the value
// ends one cell earlier and the cursor goes on to 39 or 55, the counterpart of TimerRight's jump
// of two.
bool LeftAgainIfBlank(FbdKeyPress& k) {
  if (k.Glyph(k.Cursor()) == PanelGlyph::kBlank) k.MoveTo(k.Cursor() - 1);
  return PastPoint(k);
}
/// The timer's digits: one on over digits and points, else onto the time base past a blank.
bool TimerRight(FbdKeyPress& k) {
  // From 39 a digit in 40 is the next stop, and the table's own row then leads from 40 to the time
  // base in 41. With 40 blank the cursor goes from 39 straight to 41. Elsewhere a blank or a
  // letter ahead leaves it where it is.
  const int c = k.Cursor();
  if (IsDigitOrPoint(k.Glyph(c + 1))) k.MoveTo(c + 1);
  else if ((c == 39 || c == 55) && k.Glyph(c + 1) == PanelGlyph::kBlank) k.MoveTo(c + 2);
  return PastPoint(k);
}
bool TimerLeft(FbdKeyPress& k) {
  const int prev = k.Glyph(k.Cursor() - 1);
  // Accepts the whole run of glyph codes from the point to the 9, so any code lying between the
  // point and the 0 counts as part of the value as well.
  if (prev >= PanelGlyph::kDot && prev <= PanelGlyph::kDigit0 + 9) k.MoveTo(k.Cursor() - 1);
  return PastPoint(k);
}
bool BackPastPointSkip(FbdKeyPress& k) {
  PastPoint(k);
  return SkipToDigit(k);
}
// Cell 31 stands apart from the value on its line, with no digit directly before it, so Left on
// page 1 has to jump to 25, the value's last cell. On other pages, and next to a sign or letter,
// the first test fails and only the point and digit skipping remains.
bool LeftDigitThenSkip(FbdKeyPress& k) {
  if (PrevDigitOrPoint(k)) k.MoveTo(k.Cursor() - 1);
  else if (k.Cursor() == 31 && k.Page() == 1) k.MoveTo(25);
  return BackPastPointSkip(k);
}
// The signs in 20 and 36 are neither digits nor points, so the first test would stop the cursor on
// 21 and 37. These two cells get a step of their own to make the sign reachable. There is no
// SkipToDigit at the end, which looks for a digit and not for a sign.
bool LeftDigitOr31(FbdKeyPress& k) {
  if (PrevDigitOrPoint(k)) k.MoveTo(k.Cursor() - 1);
  else if (k.Cursor() == 31 && k.Page() == 1) k.MoveTo(25);
  else if (k.Cursor() == 21 || k.Cursor() == 37) k.MoveTo(k.Cursor() - 1);
  return PastPoint(k);
}
bool RampLeft(FbdKeyPress& k) {
  if (PrevDigitOrPoint(k)) k.MoveTo(k.Cursor() - 1);
  else if (k.Cursor() == 31) k.MoveTo(25);
  PastPoint(k);
  // A cursor on column 13 of the first line stays there; from any other cell SkipToDigit looks for
  // the digit to stand on.
  return k.Cursor() % 64 == 13 ? true : SkipToDigit(k);
}
bool RampRight(FbdKeyPress& k) {
  // The column is read once, before any move, and the branches exclude each other, so one press
  // makes one jump. A value may end at 24 or 25 on page 1 and at 8 or 9 on page 2; the blank after
  // it is what sends the cursor on to the separate field at 31 or 13.
  const int c = k.Cursor();
  if (IsDigitOrPoint(k.Glyph(c + 1))) k.MoveTo(c + 1);
  else if (NextBlank(k) && k.Page() == 1 && (c == 24 || c == 25)) k.MoveTo(31);
  else if (NextBlank(k) && k.Page() == 2 && (c == 8 || c == 9)) k.MoveTo(13);
  return PastPoint(k);
}
bool LinkKindLeaves(FbdKeyPress& k) {
  // m_nPanelField still holds the value of the field being left, because CursorKey refreshes it
  // only after the row has run. FieldValueAtCell counts the kinds from 1, with 0 for no known
  // letter: Q is 3 and is stored as 2, and a 0 would give -1, which the clamp turns into 0.
  if (auto* link = dynamic_cast<CLink*>(k.Block())) link->m_nCoilKind = std::clamp(k.p.m_nPanelField - 1, 0, 5);
  return true;
}

/// The data-register list: the number, the sign and the five digits of a row.
bool RegisterListKey(FbdKeyPress& k) {
  // The position is split into column and line start, so the same rules serve all lines of the
  // list: cell 38 is column 6 of the line that starts at 32.
  const int c = k.Cursor() % 16;
  const int r0 = k.Cursor() - c;
  const bool right = k.forward;
  const bool signedValues = k.p.m_nDrSigned != 0;
  if (k.p.m_nPanelSubState != 0) {
    // While a field is edited, a digit in column 4 means the row shows a value, with its sign in
    // column 5 and its digits in 6..10. Without one the generic digit step takes over. The cursor
    // stops at both ends of 5..10 and does not return to the number.
    if (!IsDigit(k.Glyph(r0 + 4))) return NextDigitOnly(k);
    if (right && c >= 5 && c <= 9) k.MoveTo(k.Cursor() + 1);
    if (!right && c >= 6 && c <= 10) k.MoveTo(k.Cursor() - 1);
    return true;
  }
  // A blank column 8 means no value is shown in this row. The stops are then 3, 8 and 9: Right
  // goes 3 to 8 to 9, Left the same way back.
  if (k.Glyph(r0 + 8) == PanelGlyph::kBlank) {
    if (right && c == 3) k.MoveTo(r0 + 8);
    else if (right && c == 8) k.MoveTo(k.Cursor() + 1);
    else if (!right && c == 9) k.MoveTo(k.Cursor() - 1);
    else if (!right && c == 8) k.MoveTo(r0 + 3);
    return true;
  }
  // With a value shown, Right enters it from column 3 on the sign (5) if registers are signed,
  // else on the first digit (6), and walks on to 10, where it stays.
  if (right) {
    if (c >= 5 && c <= 9) k.MoveTo(k.Cursor() + 1);
    else if (c == 3) k.MoveTo(r0 + (signedValues ? 5 : 6));
  } else {
    // Left is the mirror image: 10 down to 6, then to the sign in 5 for signed registers and from
    // there to 3. For unsigned ones 6 leads directly to 3, so the unused sign column is passed
    // over.
    if (c >= 7 && c <= 10) k.MoveTo(k.Cursor() - 1);
    else if (c == 6 && signedValues) k.MoveTo(k.Cursor() - 1);
    else if (c == 6 || c == 5) k.MoveTo(r0 + 3);
  }
  return true;
}

// --- the tables ---------------------------------------------------------------------------

const std::array kRightRows{
    // Item 1: the link screens. On the source screen every block's field is
    // column 0 of its line (where OK left the cursor), its number column 2.
    Row{.item = 1, .screen = 0, .from = kInputFields, .when = &FbdShowsOutputLevel, .to = kOutputNameCell, .then = &ReadOperand},
    Row{.item = 1, .screen = 0, .from = Cells({kOutputNameCell, kOutputNameCell + 1}), .when = &FbdShowsOutputLevel, .by = 1, .then = &ReadOperand},
    Row{.item = 1, .screen = 0, .when = &FbdShowsOutputLevel, .then = &ReadOperand},
    Row{.item = 1, .screen = 2, .from = Cells({0, 16, 32, 48}), .when = &OutputOperand, .by = 2, .then = &ReadOperand},
    Row{.item = 1, .screen = 2, .from = Cells({kOutputNameCell}), .when = &FbdShowsOutputLevel, .to = 40, .then = &ReadOperand},
    Row{.item = 1, .screen = 2, .when = &FbdShowsOutputLevel, .then = &ReadOperand},
    Row{.item = 1, .screen = 0, .from = kInputFields, .when = &FunctionBlock, .to = kFunctionNameCell},
    Row{.item = 1, .screen = 0, .when = &FunctionBlock, .then = &ReturnDownstream},
    Row{.item = 1, .screen = 2, .from = Cells({0, 16, 32, 48}), .when = &FunctionOperand, .by = 2, .then = &ReadOperand},
    Row{.item = 1, .screen = 0, .from = Cells({0, 1, 16, 17, 32, 33, 48, 49}), .when = &TimerToComparator, .to = kFunctionNameCell},
    Row{.item = 1, .screen = 0, .when = &TimerToComparator, .then = &ReturnDownstream},
    Row{.item = 1, .screen = 2, .from = Cells({0, 16, 32}), .when = &TimerOperand, .by = 2, .then = &ReadOperand},
    // Item 2: the block list, then the block's cells.
    Row{.item = 2, .when = &NoBlock, .then = &Nothing},
    Row{.item = 2, .when = &BlockList, .then = &StepBlockList},
    Row{.item = 2, .type = 11, .from = CellRange(36, 40) | CellRange(52, 56), .by = 1, .then = &BackIfBlank},
    Row{.item = 2, .type = 12, .from = Cells({38, 39}), .by = 1},
    Row{.item = 2, .screen = 0, .type = 13, .from = Cells({LinkCell::kLinkMode}), .to = LinkCell::kLinkCount},
    Row{.item = 2, .screen = 0, .type = 13, .from = Cells({LinkCell::kLinkKind}), .to = LinkCell::kLinkFirst},
    Row{.item = 2, .screen = 0, .type = 13, .from = Cells({LinkCell::kLinkFirst}), .when = &LinkReceives,
        .to = LinkCell::kLinkWord},
    Row{.item = 2, .screen = 2, .type = 13, .from = Cells({LinkCell::kLinkKind}), .to = LinkCell::kLinkFirst,
        .then = &LinkKindLeaves},
    Row{.item = 2, .type = 20, .from = Cells({40}), .to = 41},
    Row{.item = 2, .type = 20, .from = Cells({56}), .to = 57},
    Row{.item = 2, .type = 20, .from = CellRange(36, 39) | CellRange(51, 55), .then = &TimerRight},
    Row{.item = 2, .type = 21, .when = &NotCell0, .then = &NextDigit},
    Row{.item = 2, .type = 23, .when = &NotCell0, .then = &NextDigit},
    Row{.item = 2, .type = 22, .modes = kFbdClockWeekModes, .from = Cells({37, 40, 53, 56}), .by = 3},
    Row{.item = 2, .type = 22, .modes = kDateModes, .from = Cells({36, 52}), .by = 1},
    Row{.item = 2, .type = 22, .modes = kDateModes, .from = Cells({37, 40, 53, 56}), .by = 3},
    Row{.item = 2, .type = 22, .modes = kInstantModes, .from = Cells({50, 53, 56}), .by = 3},
    Row{.item = 2, .type = 50, .when = &NotCell0, .then = &NextDigitOnly},
    Row{.item = 2, .type = 51, .when = &NotCell0, .then = &NextDigitOnly},
    // A register's sign and five digits, or its operand's number.
    Row{.item = 2, .type = 39, .when = &NotCell0, .then = &NextDigitOnly},
    Row{.item = 2, .type = 52, .from = ~Cells({0, 31}), .then = &NextDigit},
    Row{.item = 2, .type = 53, .from = ~Cells({0, 31}), .then = &NextDigit},
    Row{.item = 2, .type = 66, .from = ~Cells({0, 31}), .then = &NextDigit},
    Row{.item = 2, .type = 54, .from = ~Cells({0, 31}), .then = &RampRight},
    Row{.item = 2, .type = 57, .from = Cells({20, 36, 37, 38, 54}), .by = 1},
    // The data registers and the settings screens.
    Row{.item = 4, .then = &RegisterListKey},
    Row{.item = 6, .screen = 10, .from = Cells({20}), .when = &Monitoring, .to = 21},
    Row{.item = 6, .screen = 10, .from = Cells({21}), .when = &Monitoring, .to = 24},
    Row{.item = 6, .screen = 10, .from = Cells({24}), .when = &Monitoring, .to = 27},
    Row{.item = 6, .screen = 10, .from = Cells({27}), .when = &Monitoring, .to = 40},
    Row{.item = 6, .screen = 10, .from = Cells({40}), .when = &Monitoring, .to = 43},
    Row{.item = 6, .screen = 10, .from = Cells({43}), .when = &Monitoring, .to = 20},
    Row{.item = 7, .from = CellRange(36, 38), .when = &FbdShowsRunValues, .by = 1},
    Row{.item = 8, .from = Cells({13}), .when = &SettingsPage13, .to = 14},
    Row{.item = 9, .screen = 10, .from = Cells({20}), .when = &FbdOnClockPage, .to = 21},
    Row{.item = 9, .screen = 10, .from = Cells({21}), .when = &FbdOnClockPage, .to = 24},
    Row{.item = 9, .screen = 10, .from = Cells({24}), .when = &FbdOnClockPage, .to = 27},
    Row{.item = 9, .screen = 10, .from = Cells({27}), .when = &FbdOnClockPage, .to = 40},
    Row{.item = 9, .screen = 10, .from = Cells({40}), .when = &FbdOnClockPage, .to = 43},
    Row{.item = 9, .screen = 10, .from = Cells({43}), .when = &FbdOnClockPage, .to = 20},
    Row{.screen = 10, .from = Cells({16}), .when = &RuleUserMode, .to = 31},
    Row{.screen = 10, .from = Cells({31}), .when = &RuleUserMode, .to = 42},
    Row{.screen = 10, .from = Cells({42}), .when = &RuleUserMode, .to = 47},
    Row{.screen = 10, .from = Cells({47}), .when = &RuleUserMode, .to = 58},
    Row{.screen = 10, .from = Cells({58}), .when = &RuleUserMode, .to = 63},
    Row{.screen = 10, .from = Cells({63}), .when = &RuleUserMode, .to = 16},
    Row{.item = 10, .from = Cells({11, 12, 27, 28, 43, 44, 59, 60}), .by = 1},
    Row{.item = 11, .from = CellRange(36, 38), .by = 1},
    Row{.when = &FbdKeyRows::InNetworkItem, .then = &FbdKeyRows::RunNetworkCursor},
};

// The order of rows matters, since the first one that fits the press is run. Special cells must
// stand before the general row of their type: 21, 37 and 53 of types 50 and 51 step onto the sign,
// which the NextDigitOnly row below them would not do. Likewise type 21 in modes 6 and 7 keeps the
// cursor on cell 2 of the source screen, ahead of the row that takes the other timers to 0.
const std::array kLeftRows{
    Row{.item = 1, .screen = 0, .from = Cells({39, 40}), .when = &FbdShowsOutputLevel, .by = -1, .then = &ReadOperand},
    Row{.item = 1, .screen = 0, .from = Cells({kOutputNameCell}), .when = &FbdShowsOutputLevel, .then = &FirstInput},
    Row{.item = 1, .screen = 0, .when = &FbdShowsOutputLevel, .then = &FollowSource},
    Row{.item = 1, .screen = 2, .from = Cells({2, 18, 34, 50}), .when = &FbdShowsOutputLevel, .by = -2, .then = &ReadOperand},
    Row{.item = 1, .screen = 2, .from = Cells({52}), .when = &FbdShowsOutputLevel, .to = 50, .then = &ReadOperand},
    Row{.item = 1, .screen = 2, .when = &FbdShowsOutputLevel, .then = &ReadOperand},
    Row{.item = 1, .screen = 0, .from = Cells({12}), .when = &FunctionBlock, .then = &FirstFunctionInput},
    Row{.item = 1, .screen = 0, .when = &FunctionBlock, .then = &FollowSource},
    Row{.item = 1, .screen = 2, .from = Cells({2, 18, 34, 50}), .when = &FunctionBlock, .by = -2, .then = &ReadOperand},
    Row{.item = 1, .screen = 0, .from = Cells({12}), .when = &TimerToComparator, .then = &FirstTimerInput},
    Row{.item = 1, .screen = 0, .from = Cells({0, 1, 16, 17, 32, 33}), .when = &TimerToComparator, .then = &FollowSource},
    Row{.item = 1, .screen = 2, .from = Cells({18, 34}), .when = &TimerToComparator, .by = -2, .then = &ReadOperand},
    Row{.item = 1, .screen = 2, .type = 21, .modes = Modes({6, 7}), .from = Cells({2}), .then = &ReadOperand},
    Row{.item = 1, .screen = 2, .from = Cells({2}), .when = &TimerToComparator, .by = -2, .then = &ReadOperand},
    Row{.item = 1, .screen = 2, .when = &TimerToComparator, .then = &ReadOperand},
    Row{.item = 2, .when = &NoBlock, .then = &Nothing},
    Row{.item = 2, .when = &BlockList, .then = &StepBlockList},
    Row{.item = 2, .type = 11, .from = CellRange(38, 41) | CellRange(54, 57), .by = -1, .then = &SkipOffBlankOrLetter},
    Row{.item = 2, .type = 12, .from = Cells({39, 40}), .by = -1},
    Row{.item = 2, .screen = 0, .type = 13, .from = Cells({LinkCell::kLinkCount}), .to = LinkCell::kLinkMode},
    Row{.item = 2, .screen = 0, .type = 13, .from = Cells({LinkCell::kLinkFirst}), .to = LinkCell::kLinkKind},
    Row{.item = 2, .screen = 0, .type = 13, .from = Cells({LinkCell::kLinkWord}), .to = LinkCell::kLinkFirst},
    Row{.item = 2, .screen = 2, .type = 13, .from = Cells({LinkCell::kLinkFirst}), .to = LinkCell::kLinkKind},
    Row{.item = 2, .type = 20, .from = Cells({41, 57}), .by = -1, .then = &LeftAgainIfBlank},
    Row{.item = 2, .type = 20, .from = CellRange(37, 40) | CellRange(52, 56), .then = &TimerLeft},
    Row{.item = 2, .type = 21, .when = &NotCell0, .then = &NextDigit},
    Row{.item = 2, .type = 23, .when = &NotCell0, .then = &NextDigit},
    Row{.item = 2, .type = 22, .modes = kFbdClockWeekModes, .from = Cells({40, 43, 56, 59}), .by = -3},
    Row{.item = 2, .type = 22, .modes = kDateModes, .from = Cells({37, 53}), .by = -1},
    Row{.item = 2, .type = 22, .modes = kDateModes, .from = Cells({40, 43, 56, 59}), .by = -3},
    Row{.item = 2, .type = 22, .modes = kInstantModes, .from = Cells({53, 56, 59}), .by = -3},
    Row{.item = 2, .type = 50, .from = Cells({21, 37, 53}), .by = -1},
    Row{.item = 2, .type = 51, .from = Cells({21, 37, 53}), .by = -1},
    Row{.item = 2, .type = 50, .when = &NotCell0, .then = &NextDigitOnly},
    Row{.item = 2, .type = 51, .when = &NotCell0, .then = &NextDigitOnly},
    Row{.item = 2, .type = 39, .from = Cells({39}), .when = &SignedRegisterValue, .to = 38},
    Row{.item = 2, .type = 39, .when = &NotCell0, .then = &NextDigitOnly},
    Row{.item = 2, .type = 52, .page = 1, .from = Cells({21, 37}), .by = -1, .then = &BackPastPointSkip},
    Row{.item = 2, .type = 52, .when = &NotCell0, .then = &LeftDigitThenSkip},
    Row{.item = 2, .type = 53, .when = &NotCell0, .then = &LeftDigitOr31},
    Row{.item = 2, .type = 66, .when = &NotCell0, .then = &LeftDigitOr31},
    Row{.item = 2, .type = 54, .page = 1, .from = Cells({21, 37, 53}), .by = -1, .then = &RampLeft},
    Row{.item = 2, .type = 54, .page = 2, .from = Cells({13}), .to = 9, .then = &RampLeft},
    Row{.item = 2, .type = 54, .page = 2, .from = Cells({53}), .by = -1, .then = &RampLeft},
    Row{.item = 2, .type = 54, .when = &NotCell0, .then = &RampLeft},
    Row{.item = 2, .type = 57, .from = Cells({21, 37, 39, 55}), .by = -1},
    Row{.item = 2, .type = 57, .from = Cells({38}), .when = &LetterD36, .by = -1},
    Row{.item = 4, .then = &RegisterListKey},
    Row{.item = 6, .screen = 10, .from = Cells({43}), .when = &Monitoring, .to = 40},
    Row{.item = 6, .screen = 10, .from = Cells({40}), .when = &Monitoring, .to = 27},
    Row{.item = 6, .screen = 10, .from = Cells({27}), .when = &Monitoring, .to = 24},
    Row{.item = 6, .screen = 10, .from = Cells({24}), .when = &Monitoring, .to = 21},
    Row{.item = 6, .screen = 10, .from = Cells({21}), .when = &Monitoring, .to = 20},
    Row{.item = 7, .from = CellRange(37, 39), .when = &Simulating, .by = -1},
    Row{.item = 8, .from = Cells({14}), .when = &SettingsPage13, .to = 13},
    Row{.item = 9, .screen = 10, .from = Cells({43}), .when = &FbdOnClockPage, .to = 40},
    Row{.item = 9, .screen = 10, .from = Cells({40}), .when = &FbdOnClockPage, .to = 27},
    Row{.item = 9, .screen = 10, .from = Cells({27}), .when = &FbdOnClockPage, .to = 24},
    Row{.item = 9, .screen = 10, .from = Cells({24}), .when = &FbdOnClockPage, .to = 21},
    Row{.item = 9, .screen = 10, .from = Cells({21}), .when = &FbdOnClockPage, .to = 20},
    Row{.item = 9, .screen = 10, .from = Cells({20}), .when = &FbdOnClockPage, .to = 43},
    Row{.screen = 10, .from = Cells({63}), .when = &RuleUserMode, .to = 58},
    Row{.screen = 10, .from = Cells({58}), .when = &RuleUserMode, .to = 47},
    Row{.screen = 10, .from = Cells({47}), .when = &RuleUserMode, .to = 42},
    Row{.screen = 10, .from = Cells({42}), .when = &RuleUserMode, .to = 31},
    Row{.screen = 10, .from = Cells({31}), .when = &RuleUserMode, .to = 16},
    Row{.screen = 10, .from = Cells({16}), .when = &RuleUserMode, .to = 63},
    Row{.item = 10, .from = Cells({12, 13, 28, 29, 44, 45, 60, 61}), .by = -1},
    Row{.item = 11, .from = CellRange(37, 39), .by = -1},
    Row{.when = &FbdKeyRows::InNetworkItem, .then = &FbdKeyRows::RunNetworkCursor},
};

// Builds a block name from a prefix and two upper-case hex digits: "H" and 10 give "H0A". The mask
// keeps the number to two digits, so the eight characters hold a prefix of up to five; a longer
// one would be cut short by snprintf.
std::string Hex2(const char* prefix, int n) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "%s%.2X", prefix, static_cast<unsigned>(n & 0xFF));
  return text.data();
}

}  // namespace

namespace FbdKeyRows {
// The spans refer to arrays at namespace scope, which live as long as the program, so a caller may
// keep them.
std::span<const FbdKeyRow> Left() noexcept { return kLeftRows; }
std::span<const FbdKeyRow> Right() noexcept { return kRightRows; }
}  // namespace FbdKeyRows

bool FbdPanelKeypad::OnPanelKeyLeft(CFBDProgram& p) { return CursorKey(p, false); }
bool FbdPanelKeypad::OnPanelKeyRight(CFBDProgram& p) { return CursorKey(p, true); }

// Handles both keys in order of precedence: SEL held, then the main screen, then the menu items by
// their tables. The result tells the caller whether to repaint. The SEL branch returns on its own,
// so one press toggles the status display at most once: with SEL when m_nZSet is set, without it
// when m_nZSet is 0.
bool FbdPanelKeypad::CursorKey(CFBDProgram& p, bool right) {
  FbdKeyPress press{*this, m_panel, p, right};
  const bool main = p.m_nPanelLevel == 1;
  const auto toggleStatusDisplay = [&] {
    // Page 7 shows A05..A08 as volts or currents, page 8 the temperatures in C
    // or F: the page on the LCD, also one the HMI page ring stands on.
    const int shown = FbdPanel::ShownStatusPage(p);
    if (shown == 7 && p.m_nMenuItem == 0) p.m_bAnalogCurrentMode ^= 1;
    else if (shown == 8) p.m_bFahrenheit ^= 1;
  };
  if (p.m_nFbdPanelWord != 0) {
    // SEL held: the page of a two-page screen, or the status pages' other display.
    if (!main && p.m_nMenuItem == 2 && p.m_nPanelSubState == 0 && press.Page() != 0) {
      // Without a block the type is 0, which matches none of the types compared below.
      const int type = press.Block() != nullptr ? press.Block()->m_nType : 0;
      // Must be read before TurnPage, which changes the page this test asks about.
      const bool fromFirst = press.Page() == 1;
      FbdKeySteps::TurnPage(press);
      const bool firstLine = press.Cursor() < 16;
      // On the second page of these types the first line holds no field to edit, so a cursor there
      // is put on 21, the first digit behind the sign cell 20.
      if (fromFirst && firstLine && (type == 52 || type == 53 || type == 66)) press.MoveTo(21);
      // Back on the first page, a cursor on the top line goes to the first value with Right and to
      // cell 0, where the block list is walked, with Left.
      if (!fromFirst && firstLine) press.MoveTo(right ? 21 : 0);
      // Only the case just placed on cell 0 is left out (Left, back on the first page, top line):
      // looking for a digit from there would take the cursor off the block list again.
      if (fromFirst || right || !firstLine) FbdKeySteps::SkipToDigit(press);
      press.Save();
    } else if (main && p.m_nZSet != 0) {
      toggleStatusDisplay();
    }
    return false;  // the blink repaints
  }
  if (main && p.m_nZSet == 0) toggleStatusDisplay();
  if (main) {
    if (p.m_nPasswordEntry != 0) {
      press.PutBack();
      const int c = press.Cursor();
      // The four digits the password screen draws, cells 36..39.
      if (right && c >= 36 && c <= 38) press.MoveTo(c + 1);
      // The two limits leave the cursor on 36 and 39 at the ends; there is no wrap. From 38 Right
      // goes to 39, and a further Right changes nothing.
      if (!right && c >= 37 && c <= 39) press.MoveTo(c - 1);
      press.Save();
    }
    if (p.m_bHmiFieldSelected != 0) return MoveHmiFieldCursor(p, right ? 1 : 0);
    return true;
  }
  // The cell's own glyph has to be back in place before the rows run, since many of their
  // conditions and steps decide by the glyphs on the LCD. Save then takes over the glyph at the
  // new position.
  press.PutBack();
  // Noted before the row runs, so the refresh of the field value below depends on the state in
  // which the key was pressed.
  const bool item2Field = p.m_nMenuItem == 2 && p.m_nPanelSubState == 2;
  // Tells two kinds of false apart. If no row fits, the cursor is saved and the screen repainted
  // as usual; if a row was found and ended early, the function leaves at once.
  bool matched = false;
  // A row that ends early (the next block shown, no block) saves nothing and does not repaint.
  if (!RunFirstRow(right ? FbdKeyRows::Right() : FbdKeyRows::Left(), press, &matched) && matched) return false;
  press.Save();
  // Up and Down need the value of the field the cursor has now reached. This comes after the row
  // on purpose: LinkKindLeaves still reads the old field's value from the same member.
  if (item2Field && press.Block() != nullptr) p.m_nPanelField = FieldValueAtCell(p, *press.Block(), press.Cursor());
  return true;
}

// --- the HMI field cursor -------------------------------------------------------------------

bool FbdPanelKeypad::MoveHmiFieldCursor(CFBDProgram& p, int direction) {
  FbdKeyPress k{*this, m_panel, p, direction == 1};
  k.PutBack();
  // The line is limited to 0..3, so base is at most 48 and the columns read below stay on the
  // display and in the page's text.
  const int r = std::clamp(k.Cursor() / 16, 0, 3);
  const int base = 16 * r;
  const int c = k.Cursor() % 16;
  const auto* hmi = dynamic_cast<const CHMI*>(p.BlockNamed(Hex2("H", p.m_nHmiPage)));
  constexpr unsigned char kFieldRow = 240;
  // A line whose first character is 240 carries a field. The cast is needed because a plain char
  // may be signed: 240 would then read as -16 and never equal the constant.
  if (hmi == nullptr || static_cast<unsigned char>(hmi->m_szText[static_cast<std::size_t>(base)]) != kFieldRow) return false;
  // The field's kind comes from the page's stored text, while its limits are found from the signs
  // now on the LCD, because the same kind can be drawn in different layouts.
  const char kind = hmi->m_szText[static_cast<std::size_t>(base + 1)];
  const auto is = [&](int column, char ch) { return k.Is(base + column, ch); };
  // lo and hi are the first and last columns the cursor may take within the line. lo is guessed
  // from the label in front of the value and corrected below for kinds D and O.
  int lo = 5;
  if (is(1, 'R')) lo = 0;
  else if (is(6, 'A') || is(6, 'T') || is(6, 'Q') || is(6, 'V')) lo = 7;
  else if (is(5, 'B')) lo = 6;
  // Stays -1 for kinds without a simple range. That skips the common step below, so an unknown
  // kind moves nothing and R does its own moving.
  int hi = -1;
  bool points = true;
  const bool right = direction == 1;
  switch (kind) {
    // The last column depends on the time's layout: 9 with a point in column 7, 8 when an 'S'
    // stands in column 10, else 10. In the first layout Right from 6 reaches the point in 7 and
    // PastPoint takes it on.
    case 'C': hi = is(7, '.') ? 9 : is(10, 'S') ? 8 : 10; break;
    case 'D':
      points = false;
      // A glyph below the letters in column 7 means a number is shown: five digits in 7..11, with
      // the sign in 6 as a further stop for signed registers. Otherwise an operand is shown and
      // only its two number columns, 8 and 9, are open.
      if (k.Glyph(base + 7) < PanelGlyph::kLetterA) {
        hi = 11;
        lo = p.m_nDrSigned != 0 ? 6 : 7;
      } else {
        hi = 9;
        lo = 8;
      }
      break;
    case 'G':
    case 'T': hi = is(6, '.') || is(7, '.') ? 9 : 8; break;
    case 'O':
      // A point in column 8 marks a value over 6..10. Without it the field is an operand's number
      // ending in 9, which starts at 7 behind a 'B' in column 6 and at 8 behind other letters.
      if (is(8, '.')) {
        lo = 6;
        hi = 10;
      } else {
        hi = 9;
        lo = is(6, 'B') ? 7 : 8;
      }
      break;
    case 'R': {
      int to = c;
      // A weekday or a clock time has two stops, 6 and 9, the last cells of its two parts, so the
      // cursor jumps between them and skips what lies in between.
      if (k.Glyph(base + 5) > PanelGlyph::kLetterA || is(7, ':')) {
        if (right && c == 6) to = 9;
        if (!right && c == 9) to = 6;
      } else if (is(7, '-')) {
        // With a dash in column 7 the columns 5..9 are walked one by one, except the dash itself:
        // Right from 6 goes to 8, Left from 8 goes to 6.
        if (right && c < 9) to = c + 1 == 7 ? 8 : c + 1;
        if (!right && c > 5) to = c - 1 == 7 ? 6 : c - 1;
      } else {
        // In the remaining layout one of the two stops may be empty, so the jump is made only if
        // the target cell shows something.
        if (right && c == 6 && k.Glyph(base + 9) != PanelGlyph::kBlank) to = 9;
        if (!right && c == 9 && k.Glyph(base + 6) != PanelGlyph::kBlank) to = 6;
      }
      k.MoveTo(base + to);
      break;
    }
    default: break;
  }
  if (hi >= 0) {
    // Both tests use the column from before the move, and the ends do not wrap: in a range of
    // 7..11 Right on 11 and Left on 7 stay put.
    if (right && c < hi) k.MoveTo(k.Cursor() + 1);
    if (!right && c > lo) k.MoveTo(k.Cursor() - 1);
    if (points) FbdKeySteps::PastPoint(k);
  }
  k.Save();
  // Outside editing the field is shown under a block cursor at once. It must be drawn after Save,
  // or the cursor sign itself would be remembered as the glyph beneath it and the character lost.
  if (p.m_bHmiFieldEdit == 0) k.lcd().Set(k.Cursor(), PanelGlyph::kBlockCursor);
  return true;
}

// --- readers of the cells -------------------------------------------------------------------

void FbdPanelKeypad::ReadLinkOperand(CFBDProgram& p, int glyph, int cell) {
  FbdLinkEdit& link = m_keys.m_link;
  const char letter = glyph >= PanelGlyph::kLetterA && glyph <= PanelGlyph::kLetterA + 25
                          ? static_cast<char>('A' + glyph - PanelGlyph::kLetterA)
                          : '\0';
  constexpr std::string_view kSourceKinds = "IXQYMNHL";
  constexpr std::string_view kOutputKinds = "QYMNHLPS";
  switch (cell) {
    case 1:
    case 17:
    case 33:
    case 49:
      // A sign that is not one of the letters leaves the kind as it was read before.
      if (const auto at = kSourceKinds.find(letter); letter != '\0' && at != std::string_view::npos) {
        link.nSourceKind = static_cast<int>(at);
        // "Nop" starts with the same letter as operand N and is told apart by the small 'o' behind
        // it. Its kind 8 lies outside the string and above the operands that carry a number.
        if (letter == 'N' && m_panel.m_lcdCells.Get(cell + 1) == CharToGlyph('o')) link.nSourceKind = 8;  // "Nop"
      }
      break;
    case 3:
    case 19:
    case 20:
    case 35:
    case 36:
    case 40:
    case 51: {
      const int high = m_panel.m_lcdCells.Get(cell - 1) - PanelGlyph::kDigit0;
      const int low = PanelCellRules::GlyphHexValue(glyph);
      // The number is read as two hex digits with the cursor on the lower one: 3 and C give 16 * 3
      // + 12 = 60. If either sign is no digit the previous number stays.
      if (high >= 0 && high <= 15 && low >= 0 && low <= 15) link.nSourceNumber = 16 * high + low;
      break;
    }
    case kOutputNameCell:
      if (const auto at = kOutputKinds.find(letter); letter != '\0' && at != std::string_view::npos) {
        m_nLinkOutputKind = static_cast<int>(at);
      }
      break;
    default: break;
  }
  (void)p;
}

// Gives the value the cursor's cell stands for, so that stepping can start from what the screen
// shows. What a cell means depends on the block type: one digit, a pair of digits, a letter's
// place in a list, or a setting taken from the block itself.
int FbdPanelKeypad::FieldValueAtCell(const CFBDProgram& p, const CItemBase& block, int cell) const {
  const LcdBuffer& lcd = m_panel.m_lcdCells;
  // Cells off the display read as blank. This matters for the look one cell to the left, which
  // would ask for cell -1 when the cursor is on 0.
  const auto glyphAt = [&lcd](int n) { return n >= 0 && n < 64 ? lcd.Get(n) : PanelGlyph::kBlank; };
  const int q = glyphAt(cell);
  const int digit = q - PanelGlyph::kDigit0;
  // The cursor stands on the last digit of a pair, so the tens come from the cell before: 4 and 7
  // give 47. It is worked out for every call but has a meaning only where a case below returns it.
  const int pair = (glyphAt(cell - 1) - PanelGlyph::kDigit0) * 10 + digit;
  switch (block.m_nType) {
    case 13: {
      if (cell == FbdBlockPageCell::kLinkKind) {
        constexpr std::string_view kKinds = "IXQYMN";
        const char letter = static_cast<char>('A' + q - PanelGlyph::kLetterA);
        const auto at = kKinds.find(letter);
        return q >= PanelGlyph::kLetterA && at != std::string_view::npos ? static_cast<int>(at) + 1 : 0;
      }
      return cell == FbdBlockPageCell::kLinkFirst || cell == FbdBlockPageCell::kLinkWord ? pair : digit;
    }
    case 20: {
      const auto& t = static_cast<const CTimer&>(block);
      // The time base is taken from the block, since its sign on the LCD is a unit and not a
      // digit. The casts to CTimer here and to CRTC below rest on the type number alone.
      if (cell == 41) return t.m_nTimeBase;
      if (cell == 57) return t.m_nTimeBase2;
      return PanelCellRules::GlyphHexValue(q);
    }
    case 10:
    case 11:
    case 21:
    case 23:
    case 50:
    case 51:
    case 52:
    case 53:
    case 54:
    case 66: return PanelCellRules::GlyphHexValue(q);
    case 12:
      // The answer in cell 17 is a letter and becomes 1 for Y and 0 for anything else; cell 28
      // holds a single digit.
      if (cell == 17) return q == CharToGlyph('Y') ? 1 : 0;
      return cell == 28 ? digit : 0;
    case 22: {
      const int mode = static_cast<const CRTC&>(block).m_nMode;
      const bool weekdays = mode <= 1 || mode == 3;
      // The weekday cells are 37 and 53 in modes 0 and 1, and 50 in mode 3. The cursor is on the
      // second letter, so the lookup takes the cell before it too and needs the LCD language.
      const bool weekdayCell = (mode <= 1 && (cell == 37 || cell == 53)) || (mode == 3 && cell == 50);
      if (weekdays && weekdayCell) return PanelCalendar::WeekdayFromGlyphs(p.m_nLcdLanguage, glyphAt(cell - 1), q);
      if (!weekdays && (cell == 36 || cell == 52)) return digit;  // the year's tens stand alone
      return pair;
    }
    default: return 0;
  }
}

}  // namespace qm
