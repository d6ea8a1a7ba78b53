// Up and Down on the PARAMETER item: the block stepping of the alternate mode,
// the field walk of sub-state 3 as one table per kind, mode and page, and the
// kind and number choice of sub-state 5. The field edits of sub-state 4 are in
// RunParameterFields.cpp, OK's stores in RunParameterStores.cpp.

#include "RunParameterKeys.h"

#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "LcdParameterScreen.h"

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>
#include <array>
#include <span>

namespace qm {

// --- RunParameterPage --------------------------------------------------------------------------

int RunParameterPage::Cell(int k) const noexcept { return m_lcd.Get(k); }
// A cell outside the window is ignored, so a caller may pass a computed cell without checking it
// first.
void RunParameterPage::Set(int k, int glyph) noexcept {
  if (k >= 0 && k < LcdBuffer::kWindowCells) m_lcd.Set(k, glyph);
}
char RunParameterPage::Char(int k) const noexcept { return GlyphToChar(Cell(k)); }
bool RunParameterPage::IsDigit(int k) const noexcept {
  const int g = Cell(k);
  return g >= PanelGlyph::kDigit0 && g <= PanelGlyph::kDigit0 + 9;
}
bool RunParameterPage::IsBlank(int k) const noexcept { return Cell(k) == PanelGlyph::kBlank; }
int RunParameterPage::Digit(int k) const noexcept { return IsDigit(k) ? Cell(k) - PanelGlyph::kDigit0 : 0; }
RunKind RunParameterPage::Kind() const noexcept { return RunKindOf(First(), Letter()); }
// Both cells must read as hex digits: '1' and 'A' give 1 * 16 + 10 = 26, while a blank in either
// gives -1.
int RunParameterPage::Number() const noexcept {
  const int high = HexDigitValue(Char(14));
  const int low = HexDigitValue(Char(15));
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}
// A blank page cell counts as page 1, so a block with a single page needs no digit there.
int RunParameterPage::PageShown() const noexcept { return Cell(kPageCell) == PanelGlyph::kDigit0 + 2 ? 2 : 1; }

RunKind RunKindOf(char first, char letter) noexcept {
  switch (letter) {
    case 'T': return RunKind::T;
    case 'C': return RunKind::C;
    case 'G': return RunKind::G;
    case 'R': return first == 'A' ? RunKind::AR : RunKind::R;
    case 'S': return first == 'A' ? RunKind::AS : RunKind::None;
    case 'D': return first == 'M' ? RunKind::MD : RunKind::None;
    case 'I': return RunKind::PI;
    case 'X': return first == 'M' ? RunKind::MX : RunKind::None;
    case 'U': return RunKind::MU;
    case 'V': return first == 'M' ? RunKind::MV : RunKind::CV;
    default: return RunKind::None;
  }
}

// A kind without a mode gets 0 here, so its rows in kWalks must start at mode 0 to be found.
int RunBlockMode(const CLADProgram& p, RunKind kind, int n) noexcept {
  switch (kind) {
    case RunKind::T: return p.m_timerParams.Mode(n);
    case RunKind::C: return p.m_counterParams.Mode(n);
    case RunKind::R: return p.m_rtcParams.Mode(n);
    case RunKind::G: return p.m_compareParams.Mode(n);
    case RunKind::AR: return p.m_arParams.Mode(n);
    default: return 0;
  }
}

namespace RunParameterKeys {

namespace {

using namespace PanelKeyOps;
constexpr int kEditSubState = 4;
constexpr int kKindSubState = 5;
constexpr int kLetterCell = RunParameterPage::kLetterCell;
constexpr int kNumberCell = RunParameterPage::kNumberCell;

CLADProgram& KeysProgram(const PanelKeyContext& c) noexcept { return c.program; }

/// The block of the page's letters drawn on its first page.
void ShowFirstPage(PanelKeyContext& c, char first, char letter, int n) {
  // Blanking the page cell is the one difference from TurnPage, which makes the same render call
  // with the old page digit still in place.
  Lcd(c).Set(RunParameterPage::kPageCell, PanelGlyph::kBlank);
  c.panel.RenderRunParameterScreen(KeysProgram(c), first, letter, n);
}

/// The block shown drawn again: a two-page block turns its page.
void TurnPage(PanelKeyContext& c, RunParameterPage& page) {
  c.panel.RenderRunParameterScreen(KeysProgram(c), page.First(), page.Letter(), page.Number());
}

void CursorTo(PanelKeyContext& c, int cell) {
  KeysProgram(c).m_nCursorCell = cell;
  KeepCursorGlyph(c);
}

// --- the alternate mode: the next or previous block of the kind ------------------------------------

/// The name always stands in cells 12..15: the screen starts at cell 0 whatever
/// the menu list's scroll left in the top line.
void StepBlock(PanelKeyContext& c, RunParameterPage& page) {
  // The name is stepped in the screen cells themselves. Page refers to the same buffer, so First,
  // Letter and Number then read the new name, and they must be read after the step. They are
  // passed by value, so the redraw can't change them.
  KeysProgram(c).m_nCursorCell = kLetterCell;
  PanelCellRules::StepOperandNameCell(Lcd(c), kLetterCell, 3, c.up);
  ShowFirstPage(c, page.First(), page.Letter(), page.Number());
  CursorTo(c, kLetterCell);
}

// --- sub-state 5: the kind ring and the number ------------------------------------------------------

void SelectBlock(PanelKeyContext& c, RunParameterPage& page) {
  // The cursor cell is taken before the redraw and set again at the end, so repeated keys keep
  // stepping the same part of the name. On a cell other than the letter or the number the key does
  // nothing.
  const int cell = KeysProgram(c).m_nCursorCell;
  if (cell != kLetterCell && cell != kNumberCell) return;
  const RunKind kind = page.Kind();
  // RunKind from T to MU must keep the order of kParameterKinds: G, for one, is index 3. UpDown
  // has already turned away None, MV and CV, which lie outside this range.
  const int index = static_cast<int>(kind) - static_cast<int>(RunKind::T);
  if (cell == kLetterCell) {
    const ParameterKind& next = kParameterKinds[static_cast<std::size_t>(StepParameterKind(index, c.up ? 1 : -1))];
    // The screen drawn sets the two-page flag for PI, MX and AR.
    ShowFirstPage(c, next.prefix, next.letter, 1);
  } else {
    const int top = kParameterKinds[static_cast<std::size_t>(index)].blocks;
    // The number runs in a ring from 1 to top: Up from top gives 1, Down from 1 gives 0 and so
    // top. An unreadable number (-1) becomes 0 or -2 and also ends at top.
    int n = page.Number() + (c.up ? 1 : -1);
    if (n > top) n = 1;
    if (n < 1) n = top;
    ShowFirstPage(c, page.First(), page.Letter(), n);
  }
  CursorTo(c, cell);
}

// --- sub-state 3: the field walk ------------------------------------------------------------------

/// One move: from the cells from..to to a cell, or by delta lines' worth of
/// cells; turn draws the block's other page first.
struct Move {
  // Both ends are inclusive.
  int from;
  int to;
  int cell;  ///< -1: move by delta
  int delta = 0;
  bool turn = false;
};

// How the target cell is adjusted: None takes it as it is, Snap passes it to
// SnapCursorToEditableCell, DigitSnap to SettleOnValueCell.
enum class Settle { None, Snap, DigitSnap };

/// The walk of a kind in a range of modes on a page (0 any); the first row that
/// holds for the key's direction moves the cursor, none leaves it.
struct Walk {
  RunKind kind;
  int modeLow;
  int modeHigh;
  int page;
  std::span<const Move> down;
  std::span<const Move> up;
  Settle settle;
};

constexpr int kLine0 = 0, kLine1 = 16, kLine2 = 32, kLine3 = 48;
constexpr Move To(int from, int to, int cell) { return {from, to, cell}; }
// Keeps the column: with delta 16, cell 21 goes to 37.
constexpr Move By(int from, int to, int delta) { return {from, to, -1, delta}; }
constexpr Move Turn(int from, int to, int cell) { return {from, to, cell, 0, true}; }

// A ring of two stops, 13 and 36, so the same table serves Up and Down.
constexpr Move kCounterDown[] = {To(13, 13, 36), To(36, 41, 13)};
constexpr Move kCounter8Down[] = {To(13, 13, 20), To(20, 25, 36), To(36, 41, 13)};
constexpr Move kCounter8Up[] = {To(13, 13, 36), To(36, 41, 20), To(20, 25, 13)};
// The stops are 13, 21, 37, 53 and back to 13.
constexpr Move kThreeLinesDown[] = {To(13, 13, 21), By(kLine1, kLine3 - 1, 16), To(kLine3, 63, 13)};
constexpr Move kThreeLinesUp[] = {To(13, 13, 53), By(kLine2, 63, -16), To(kLine1, kLine2 - 1, 13)};
constexpr Move kCompareDown[] = {To(13, 13, 20), By(kLine1, kLine3 - 1, 16), To(kLine3, 63, 13)};
constexpr Move kCompareUp[] = {To(13, 13, 52), By(kLine2, 63, -16), To(kLine1, kLine2 - 1, 13)};
constexpr Move kCompareOneDown[] = {To(13, 13, 20), By(kLine1, kLine2 - 1, 32), To(0, 63, 13)};
// The row for cell 31 must precede the line step, which would take it to 31 + 16 = 47 instead of
// 37.
constexpr Move kPidDown[] = {To(13, 13, 21), To(31, 31, 37), By(kLine1, kLine3 - 1, 16), To(0, 63, 13)};
constexpr Move kMuxDown[] = {To(13, 13, 21), To(31, 31, 37), By(kLine1, kLine2 - 1, 16), To(0, 63, 13)};
constexpr Move kMuxUp[] = {To(13, 13, 37), By(kLine2, kLine3 - 1, -16), To(kLine1, kLine2 - 1, 13)};
constexpr Move kRamp1Down[] = {To(13, 13, 21), To(31, 31, 37), By(kLine1, kLine3 - 1, 16), Turn(kLine3, 63, 13)};
constexpr Move kRamp1Up[] = {Turn(13, 13, 53), To(kLine1, kLine2 - 1, 13), By(kLine2, 63, -16)};
constexpr Move kRamp2Down[] = {To(13, 13, 21), By(kLine0, kLine3 - 1, 16), Turn(kLine3, 63, 13)};
constexpr Move kRamp2Mode2Up[] = {Turn(kLine0, kLine1 - 1, 53), To(kLine1, kLine2 - 1, 13), By(kLine2, 63, -16)};
constexpr Move kRamp2Up[] = {Turn(kLine0, kLine1 - 1, 53), By(kLine1, 63, -16)};
// Cells 37, 40 and 43 are the second cells of the weekday, hour and minute pairs, and a step of 16
// keeps the same pair on the next line. Any other cell returns to the name.
constexpr Move kClockDown[] = {To(13, 13, 37), By(37, 37, 16), By(40, 40, 16), By(43, 43, 16), To(0, 63, 13)};
constexpr Move kClockUp[] = {To(13, 13, 53), By(kLine3, 63, -16), To(kLine2, kLine3 - 1, 13)};
constexpr Move kClock3Down[] = {To(13, 13, 36), By(36, 37, 16), By(40, 40, 16), By(43, 43, 16), To(0, 63, 13)};
constexpr Move kClock3Up[] = {To(13, 13, 52), By(kLine3, 63, -16), To(kLine2, kLine3 - 1, 13)};
constexpr Move kClock4[] = {To(13, 13, 51), To(0, 63, 13)};
constexpr Move kPulseDown[] = {To(13, 13, 36), To(36, 40, 52), To(52, 56, 13)};
constexpr Move kPulseUp[] = {To(13, 13, 52), To(52, 56, 36), To(36, 40, 13)};
constexpr Move kTimerDown[] = {To(13, 13, 36), To(36, 40, 13), To(52, 56, 13)};
constexpr Move kTimerUp[] = {To(13, 13, 32), To(52, 56, 36), To(36, 40, 13)};
// Cells 38 and 39 have a field cell straight below; 36 and 37 don't, so they go to 55.
constexpr Move kModbusDown[] = {To(13, 13, 21), To(20, 21, 39), By(38, 39, 16), To(36, 37, 55), To(54, 55, 13)};
constexpr Move kModbusUp[] = {To(13, 13, 55), By(54, 55, -16), To(38, 39, 21), By(36, 37, -16), To(20, 21, 13)};
constexpr std::span<const Move> kStay{};

constexpr int kAnyMode = 15;
// The first matching row wins, so the rows for a single mode (C 8, T 7, AR 2) must stand before
// the wider range of their kind. T and R in mode 0 have no row, which leaves the cursor where it
// is.
const Walk kWalks[] = {
    {RunKind::C, 0, 0, 0, kStay, kStay, Settle::None},
    {RunKind::C, 8, 8, 0, kCounter8Down, kCounter8Up, Settle::Snap},
    {RunKind::C, 1, kAnyMode, 0, kCounterDown, kCounterDown, Settle::Snap},
    {RunKind::AS, 0, kAnyMode, 0, kThreeLinesDown, kThreeLinesUp, Settle::Snap},
    {RunKind::MD, 0, kAnyMode, 0, kThreeLinesDown, kThreeLinesUp, Settle::Snap},
    {RunKind::G, 0, 0, 0, kStay, kStay, Settle::Snap},
    {RunKind::G, 1, 3, 0, kCompareDown, kCompareUp, Settle::Snap},
    {RunKind::G, 4, kAnyMode, 0, kCompareOneDown, kCompareOneDown, Settle::Snap},
    {RunKind::PI, 0, kAnyMode, 0, kPidDown, kThreeLinesUp, Settle::Snap},
    {RunKind::MX, 0, kAnyMode, 0, kMuxDown, kMuxUp, Settle::Snap},
    {RunKind::AR, 0, kAnyMode, 1, kRamp1Down, kRamp1Up, Settle::Snap},
    {RunKind::AR, 2, 2, 2, kRamp2Down, kRamp2Mode2Up, Settle::Snap},
    {RunKind::AR, 0, kAnyMode, 2, kRamp2Down, kRamp2Up, Settle::Snap},
    {RunKind::R, 1, 2, 0, kClockDown, kClockUp, Settle::None},
    {RunKind::R, 3, 3, 0, kClock3Down, kClock3Up, Settle::None},
    {RunKind::R, 4, 4, 0, kClock4, kClock4, Settle::None},
    {RunKind::T, 7, 7, 0, kPulseDown, kPulseUp, Settle::DigitSnap},
    {RunKind::T, 1, kAnyMode, 0, kTimerDown, kTimerUp, Settle::DigitSnap},
    {RunKind::MU, 0, kAnyMode, 0, kModbusDown, kModbusUp, Settle::None},
};

const Walk* WalkOf(RunKind kind, int mode, int pageShown) noexcept {
  for (const Walk& w : kWalks) {
    if (w.kind == kind && mode >= w.modeLow && mode <= w.modeHigh && (w.page == 0 || w.page == pageShown)) return &w;
  }
  return nullptr;
}

void Navigate(PanelKeyContext& c, RunParameterPage& page) {
  const RunKind kind = page.Kind();
  const Walk* walk = WalkOf(kind, RunBlockMode(KeysProgram(c), kind, page.Number()), page.PageShown());
  if (walk == nullptr) return;
  const int from = KeysProgram(c).m_nCursorCell;
  const std::span<const Move> moves = c.up ? walk->up : walk->down;
  const auto move = std::find_if(moves.begin(), moves.end(), [from](const Move& m) { return from >= m.from && from <= m.to; });
  if (move == moves.end()) return;
  // The page is turned before the cell is settled, since settling reads the glyphs of the page now
  // on the screen.
  if (move->turn) TurnPage(c, page);
  int cell = move->cell >= 0 ? move->cell : from + move->delta;
  cell = std::clamp(cell, 0, LcdBuffer::kWindowCells - 1);
  if (walk->settle == Settle::Snap) cell = PanelCellRules::SnapCursorToEditableCell(Lcd(c), cell);
  if (walk->settle == Settle::DigitSnap) {
    // On Down a point under the target is passed to its right. The timer's Down targets are 13, 36
    // and 52, so the increment stays inside the window.
    if (!c.up && Lcd(c).Get(cell) == PanelGlyph::kDot) ++cell;
    cell = SettleOnValueCell(Lcd(c), cell);
  }
  KeysProgram(c).m_nCursorCell = cell;
}

}  // namespace

int SettleOnValueCell(const LcdBuffer& lcd, int cell) noexcept {
  if (cell % 16 == 13) return cell;
  int at = cell;
  // The search never leaves its line: columns 0..7 go right and 8..15 left, so with columns 7 and
  // 8 both unsuitable it swings between them until the limit ends it. From a unit letter in 41
  // with 40 blank and a digit in 39, it returns 39.
  for (int step = 0; step < PanelCellRules::kSearchLimit; ++step) {
    const int g = lcd.Get(at);
    if (g != PanelGlyph::kBlank && g < PanelGlyph::kColon) return at;
    at += at % 16 < 8 ? 1 : -1;
  }
  return cell;
}

bool UpDown(PanelKeyContext& c) {
  // The glyph goes back before the page is read, as the cursor may stand on a cell of the name.
  // Every way out below must call KeepCursorGlyph again; StepBlock does so through CursorTo.
  PutBackCursorGlyph(c);
  RunParameterPage page(Lcd(c));
  // A name of no kind of the item leaves the screen as it is.
  if (page.Kind() == RunKind::None || page.Kind() == RunKind::MV || page.Kind() == RunKind::CV) {
    KeepCursorGlyph(c);
    return true;
  }
  // The alternate mode comes before the sub-state, so the block steps even while a field is open
  // for editing.
  if (c.keypad.m_bAltKeyMode != 0) {
    StepBlock(c, page);
    return true;
  }
  switch (KeysProgram(c).m_nPanelSubState) {
    case 3: Navigate(c, page); break;
    case kEditSubState: EditField(c); break;
    case kKindSubState: SelectBlock(c, page); break;
    default: break;
  }
  KeepCursorGlyph(c);
  return true;
}

}  // namespace RunParameterKeys

}  // namespace qm
