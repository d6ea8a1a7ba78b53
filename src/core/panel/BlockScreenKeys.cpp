/*
 * Turns key presses on a block's parameter screen into changes of LCD cells and of the block's
 * stored record. The program's panel sub-state steers it: 3 browses the fields, 4 edits one and 5
 * picks a block kind. SEL enters 4 or 5, or changes the field's form once there; up and down are
 * dispatched by sub-state, and OK goes back to 3. SEL's form changes stay in the LCD cells until
 * OK decodes them into the timer or counter record. Handlers put the cursor's glyph back before
 * working on the cells and keep it again after the cursor is placed.
 */
#include "BlockScreenKeys.h"

#include "BlockFieldNavigation.h"
#include "BlockFieldRules.h"

#include "GlyphToChar.h"
#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "LcdBuffer.h"
#include "PanelCellRules.h"
#include "PanelGlyphs.h"
#include "ParamSourceCycle.h"

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/model/ParamText.h>
#include <core/sim/CharToGlyph.h>

#include <algorithm>
#include <initializer_list>
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace qm {

// --- BlockPage -------------------------------------------------------------------------------------

int BlockPage::Cell(int r) const noexcept { return m_lcd.Get(m_base + r); }
void BlockPage::Set(int r, int glyph) noexcept { m_lcd.Set(m_base + r, glyph); }
char BlockPage::Char(int r) const noexcept { return GlyphToChar(Cell(r)); }
bool BlockPage::IsDigit(int r) const noexcept {
  const int g = Cell(r);
  return g >= PanelGlyph::kDigit0 && g <= PanelGlyph::kDigit0 + 9;
}
// Reads the block number as two hex digits, so "1F" gives 31; a cell that holds no hex digit makes
// the whole number -1.
int BlockPage::Number() const noexcept {
  const int high = HexDigitValue(Char(46));
  const int low = HexDigitValue(Char(47));
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}
// The mode is the single decimal digit in cell 4; a screen without one there counts as mode 0.
int BlockPage::Mode() const noexcept { return IsDigit(4) ? Cell(4) - PanelGlyph::kDigit0 : 0; }

namespace BlockScreenKeys {

namespace {

using namespace PanelKeyOps;
using PanelGlyph::kBlank;
using PanelGlyph::kDigit0;

constexpr int kEditSubState = 4;
constexpr int kKindSubState = 5;
constexpr int kNameCell = 45;
constexpr int kRunningCursor = 42;
constexpr int kLowL = 323;  ///< 'L' of the no-operand form "Low"
// The glyphs of 'L', 'o' and 'w'; ToggleOperand writes them, and the first one alone identifies
// the form later.
constexpr std::array<int, 3> kNoOperand = {323, 358, 366};

CLADProgram& P(const PanelKeyContext& c) noexcept { return c.program; }
BlockPage Page(PanelKeyContext& c) { return BlockPage(Lcd(c), BlockPageBase(c)); }
// The cursor as an offset from the page base, the numbering that the cell ranges below use.
int Place(PanelKeyContext& c) { return P(c).m_nCursorCell - BlockPageBase(c); }
void CursorTo(PanelKeyContext& c, int r) {
  P(c).m_nCursorCell = BlockPageBase(c) + r;
  KeepCursorGlyph(c);
}
int Glyph(char ch) { return CharToGlyph(ch); }
// Only the text's own cells are overwritten, so a shorter text leaves the tail of the old field on
// the screen.
void Write(BlockPage& page, int r, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) page.Set(r + static_cast<int>(i), Glyph(text[i]));
}
bool In(int r, int from, int to) noexcept { return r >= from && r <= to; }

/// The block screen of a kind's block n at the page base.
void ShowBlock(PanelKeyContext& c, BlockKind kind, int n) {
  const BlockKindInfo info = BlockKindOf(kind);
  c.panel.RenderBlockParameterScreen(P(c), info.first, info.second, n);
  // The two-page path of ESC follows the block shown.
  P(c).m_bTwoPageBlock = kind == BlockKind::AR || kind == BlockKind::PI ? 1 : 0;
}

// --- SEL: field forms -------------------------------------------------------------------------------

/// An operand's three cells: the negated operand, I01 after the no-operand form, else that form.
int ToggleOperand(BlockPage& page, int m) {
  const char letter = page.Char(m);
  // Tested before the letter range, because this 'L' is a capital too and would otherwise be
  // turned into a small letter instead of giving I01.
  if (page.Cell(m) == kLowL) {
    Write(page, m, "I01");
  } else if (letter >= 'A' && letter <= 'Z') {
    // Only the letter changes case, so the number survives: I03 becomes i03, and the next press
    // replaces all three cells by "Low".
    page.Set(m, page.Cell(m) + (PanelGlyph::kSmallA - PanelGlyph::kLetterA));
  } else {
    for (int i = 0; i < 3; ++i) page.Set(m + i, kNoOperand[static_cast<std::size_t>(i)]);
  }
  return page.Cell(m);
}

// Steps the source of the field that starts at cell r; a negative result leaves the cursor where
// it is.
void SourceStep(PanelKeyContext& c, BlockPage& page, int r, int width) {
  const int cursor = CycleParamSource(Lcd(c), page.Base() + r, width, P(c).IsQM3Family());
  if (cursor >= 0) P(c).m_nCursorCell = cursor;
}

/// The timer's preset field takes its next source; the constant 0 shows in
/// the time base of cell 18.
void TimerPresetForm(PanelKeyContext& c, BlockPage& page) {
  const int base = page.Mode() > 0 && page.IsDigit(18) ? page.Cell(18) - kDigit0 : 3;
  SourceStep(c, page, 36, 5);
  if (page.Char(36) == '0' && page.Char(37) == '0') {
    // Completes the leading "00" to the five cells that StoreTimerPreset expects: "00.00" for base
    // 1, "000.0" for base 2 and "0000 " for any other.
    Write(page, 38, base == 1 ? ".00" : base == 2 ? "0.0" : "00 ");
    P(c).m_nCursorCell = page.Base() + 36;
  }
}

bool FieldForm(PanelKeyContext& c, BlockPage& page, int r) {
  const int line = r / 16 * 16;
  switch (page.Kind()) {
    case BlockKind::T:
      if (In(r, 36, 40)) TimerPresetForm(c, page);
      // After the change to "Low" the cursor goes to the operand's last cell; the other forms
      // leave it alone.
      if (In(r, 48, 50) && ToggleOperand(page, 48) == kLowL) P(c).m_nCursorCell = page.Base() + 50;
      return true;
    case BlockKind::C: {
      const int mode = page.Mode();
      // Here the line start is cell 16 or 48, the first cell of each operand. Modes 7 and 8 have
      // no operand in 16..18, where cell 18 holds a choice instead, and mode 8 has none in 48..50.
      if ((In(r, 16, 18) && mode != 7 && mode != 8) || (In(r, 48, 50) && mode != 8)) ToggleOperand(page, line);
      if (In(r, 21, 25)) {
        SourceStep(c, page, 21, 5);
        if (page.Char(21) == '0' && page.Char(22) == '0') {
          Write(page, 23, ".00");
          P(c).m_nCursorCell = page.Base() + 21;
        }
      }
      // Both six-cell fields begin at column 5 of their line, so a cursor in 37..43 steps the
      // field at 37 and one in 53..58 the field at 53.
      if (In(r, 37, 43) || In(r, 53, 58)) SourceStep(c, page, line + 5, 6);
      return true;
    }
    default: return true;
  }
}

// --- OK: storing a field ---------------------------------------------------------------------------------

int Bcd(const BlockPage& page, int a, int b) {
  // Packs two digit cells into one BCD byte: '2' and '5' give 0x25. The masks keep a glyph that is
  // no digit from spilling into the other nibble.
  return ((page.Cell(a) - kDigit0) & 0x0F) << 4 | ((page.Cell(b) - kDigit0) & 0x0F);
}
// Two hex digits as a number, "0C" giving 12; a character that is no hex digit counts as 0.
int HexPair(const BlockPage& page, int a) {
  return std::max(HexDigitValue(page.Char(a)), 0) * 16 + std::max(HexDigitValue(page.Char(a + 1)), 0);
}

/// Kind codes of the two-letter value references.
int TwoLetterKindCode(char a, char b) {
  // The order is part of the stored form, since a kind's code is its position plus one: "AT" is 1
  // and "DR" is 3. That leaves 0 free to mean no such kind.
  static constexpr std::array<std::string_view, 10> kKinds = {"AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR", "NI", "NQ"};
  const std::string name{a, b};
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (kKinds[i] == name) return static_cast<int>(i) + 1;
  }
  return 0;
}

/// A timer or counter reference's first byte (T1..T15 0xB0 + m, T16.. 0xE0 + m - 16; C 0xC0, 0xF0).
int BlockReference(char letter, int m) {
  const int low = letter == 'T' ? 0xB0 : 0xC0;
  const int high = letter == 'T' ? 0xE0 : 0xF0;
  // Numbers from 16 need a second range, as 0xB0 + 16 would already be counter code 0xC0. T1F,
  // number 31, becomes 0xEF.
  return m < 16 ? low + m : high + (m - 16);
}

/// The preset field of cells 36..40 into bytes 2, 3 and 6 of a timer's record.
void StoreTimerPreset(const BlockPage& page, std::span<std::uint8_t> r) {
  const char a = page.Char(36);
  const char b = page.Char(37);
  if (page.IsDigit(36)) {
    // The time base comes from the record, not from cell 18, and tells which cell holds the point.
    const int base = r[1] & 0x0F;
    r[2] = static_cast<std::uint8_t>(Bcd(page, 36, 37));
    // "12.34" with base 1, "123.4" with base 2 and "1234 " with another base all store 0x12 and
    // 0x34; the cell left out is the point or the trailing blank.
    r[3] = static_cast<std::uint8_t>(base == 1 ? Bcd(page, 39, 40) : base == 2 ? Bcd(page, 38, 40) : Bcd(page, 38, 39));
    return;
  }
  if (b == 'V' || b == 'A') {
    // The single digit of cell 39 goes into the low nibble, so a 'V' reference with digit 3
    // becomes 0xD3.
    r[2] = static_cast<std::uint8_t>((b == 'V' ? 0xD0 : 0xA0) + std::max(page.Cell(39) - kDigit0, 0));
    r[3] = 0;
  } else if ((a == ' ' && b == 'T') || b == 'C') {
    // A 'T' counts as a timer only after a blank, because "AT" ends in the same letter and belongs
    // to the two-letter kinds.
    r[2] = static_cast<std::uint8_t>(BlockReference(b, HexPair(page, 38)));
    r[3] = 0;
    r[6] = 0;
  } else if (const int code = TwoLetterKindCode(a, b); code != 0) {
    // 0xA0 marks a two-letter reference, with its kind in byte 3 and its number in byte 6: "DR1F"
    // stores 0xA0, 3 and 0x1F. A text that matches no form leaves the record as it was.
    r[2] = 0xA0;
    r[3] = static_cast<std::uint8_t>(code);
    r[6] = static_cast<std::uint8_t>(HexPair(page, 38));
  }
}

/// An operand with the no-operand form ("Low") into two bytes.
void StoreOperand(const BlockPage& page, int m, std::uint8_t& letter, std::uint8_t& number) {
  if (page.Cell(m) == kLowL) {
    // The no-operand form is stored as the two characters 'L' and 'o', so the second byte is a
    // letter here and not a number.
    letter = 'L';
    number = 'o';
    return;
  }
  letter = static_cast<std::uint8_t>(page.Char(m));
  // "I0C" stores 'I' and 12; a small letter is stored as such and so carries the negation.
  number = static_cast<std::uint8_t>(HexPair(page, m + 1));
}

void StoreTimer(PanelKeyContext& c, const BlockPage& page, int t, std::span<std::uint8_t> r) {
  if (t == 4 && c.keypad.m_bBlockModeChanged != 0) {
    // The new mode takes the high nibble while the time base stays in the low one. The other
    // fields then go back to their defaults, and the flag is cleared so that another OK on the
    // same mode does not wipe them.
    r[1] = static_cast<std::uint8_t>((page.Mode() << 4) | (r[1] & 0x0F));
    ResetBlockRecord(P(c), 'T', page.Mode(), page.Number());
    c.keypad.m_bBlockModeChanged = 0;
  } else if (t == 18) {
    r[1] = static_cast<std::uint8_t>((r[1] & 0xF0) | ((page.Cell(18) - kDigit0) & 0x0F));
  } else if (In(t, 36, 40)) {
    StoreTimerPreset(page, r);
  } else if (In(t, 48, 50)) {
    StoreOperand(page, 48, r[4], r[5]);
  }
}

void StoreCounter(PanelKeyContext& c, const BlockPage& page, int t, std::span<std::uint8_t> r) {
  const int mode = page.Mode();
  if (t == 4 && c.keypad.m_bBlockModeChanged != 0) {
    // Modes 7 and 8 start with choice 1 in the low nibble, giving 0x71 and 0x81; the other modes
    // keep the nibble they had.
    r[1] = static_cast<std::uint8_t>(mode == 7 || mode == 8 ? (mode << 4) + 1 : (mode << 4) | (r[1] & 0x0F));
    ResetBlockRecord(P(c), 'C', mode, page.Number());
    c.keypad.m_bBlockModeChanged = 0;
  } else if (In(t, 16, 18) && (mode == 7 || mode == 8)) {
    // In these modes the low nibble holds the choice shown in cell 18: 1 for the digit 1, 2 for
    // anything else.
    r[1] = static_cast<std::uint8_t>((r[1] & 0xF0) | (page.Cell(18) == kDigit0 + 1 ? 1 : 2));
  } else if (In(t, 16, 18)) {
    StoreOperand(page, 16, r[4], r[5]);
  } else if (In(t, 48, 50) && mode != 8) {
    r[6] = static_cast<std::uint8_t>(page.Char(48));
    r[7] = static_cast<std::uint8_t>(HexPair(page, 49));
  }
}

bool StoreField(PanelKeyContext& c) {
  BlockPage page = Page(c);
  const int t = Place(c);
  std::span<std::uint8_t> record;
  // Only timers and counters get a record here; for other kinds the span stays empty, nothing is
  // stored, and OK merely ends the edit.
  if (page.Kind() == BlockKind::T) record = P(c).m_timerParams.Record(page.Number());
  if (page.Kind() == BlockKind::C) record = P(c).m_counterParams.Record(page.Number());
  PutBackCursorGlyph(c);
  if (!record.empty()) {
    // Ten bytes cover each write of StoreTimer and StoreCounter, the highest being byte 9 in a
    // counter's reset.
    const std::array<std::uint8_t, 10> before = [&] {
      std::array<std::uint8_t, 10> copy{};
      std::copy_n(record.begin(), std::min(record.size(), copy.size()), copy.begin());
      return copy;
    }();
    if (page.Kind() == BlockKind::T) StoreTimer(c, page, t, record);
    if (page.Kind() == BlockKind::C) StoreCounter(c, page, t, record);
    // An OK that leaves the bytes unchanged does not count as an edit of the program.
    if (!std::equal(before.begin(), before.end(), record.begin())) EndProgramEdit(c);
  }
  P(c).m_nPanelSubState = 3;
  KeepCursorGlyph(c);
  return true;
}

// Bytes that would fall beyond the record are dropped, so one default list can serve records of
// different lengths.
void Fill(std::span<std::uint8_t> r, std::size_t from, std::initializer_list<std::uint8_t> bytes) {
  for (const std::uint8_t b : bytes) {
    if (from < r.size()) r[from] = b;
    ++from;
  }
}

// An unknown letter gives an empty span, which callers detect by its size.
std::span<std::uint8_t> RecordOf(CLADProgram& p, char kind, int n) {
  switch (kind) {
    case 'A': return p.m_arParams.Record(n);
    case 'C': return p.m_counterParams.Record(n);
    case 'G': return p.m_compareParams.Record(n);
    case 'L': return p.m_linkParams.Record(n);
    case 'P': return p.m_pwmParams.Record(n);
    case 'R': return p.m_rtcParams.Record(n);
    case 'T': return p.m_timerParams.Record(n);
    default: return {};
  }
}

}  // namespace

// Gives the fields of a block the defaults of its mode. Byte 0 is left alone, and byte 1 changes
// only for kinds 'L' and 'P'; for the others the caller sets the mode there.
void ResetBlockRecord(CLADProgram& program, char kind, int mode, int n) {
  const std::span<std::uint8_t> r = RecordOf(program, kind, n);
  if (r.size() < 10) return;
  constexpr std::uint8_t L = 'L';
  constexpr std::uint8_t o = 'o';
  switch (kind) {
    case 'A':
      std::fill(r.begin() + 2, r.begin() + 20, std::uint8_t{0});
      if (mode == 1) Fill(r, 20, {0, 0, 0});
      Fill(r, 23, {L, o, L, o});
      break;
    case 'C':
      Fill(r, 2, {0, 0});
      Fill(r, 8, {0, 0});
      // Bytes 4..7 hold the two operands: mode 7 blanks the first and sets the second to "Lo",
      // mode 8 zeroes both, and the other modes set both to "Lo".
      if (mode == 7) Fill(r, 4, {' ', ' ', L, o});
      if (mode == 8) Fill(r, 4, {0, 0, 0, 0});
      if (mode != 7 && mode != 8) Fill(r, 4, {L, o, L, o});
      break;
    case 'G': Fill(r, 2, {0, 0, 1, 2, 243, 243}); break;
    case 'L': r[1] = static_cast<std::uint8_t>((r[1] & 0xF0) | (mode & 0x0F)); break;
    case 'P':
      r[1] = mode == 1 ? 0x11 : 0x20;
      // Eight groups of six bytes fill bytes 2..49, the last group starting at 44.
      for (std::size_t group = 0; group < 8; ++group) Fill(r, 2 + 6 * group, {0, 0, 1, 0, 0, 0});
      Fill(r, 56, {1});
      break;
    case 'R':
      if (mode >= 0 && mode <= 2) Fill(r, 2, {7, 7, 0, 0, 0, 0});
      if (mode == 3) Fill(r, 2, {1, 1, 1, 1, 1, 1});
      if (mode == 4) Fill(r, 2, {0, 7, 0, 0, 0, 0});
      break;
    case 'T': Fill(r, 2, {0, 0, L, o}); break;
    default: break;
  }
}

bool ResetBlock(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  // The name comes from the cells the keypad kept, not from the screen.
  const auto& name = c.keypad.m_blockNameCells;
  const char first = GlyphToChar(name[0]);
  const char letter = GlyphToChar(name[1]);
  const int n = std::max(HexDigitValue(GlyphToChar(name[2])), 0) * 16 + std::max(HexDigitValue(GlyphToChar(name[3])), 0);
  // AR and DR names also end in 'R', so the first letter has to rule them out.
  const bool clock = letter == 'R' && first != 'A' && first != 'D';
  std::span<std::uint8_t> r;
  // Kinds left out here keep an empty span: their record is untouched and the screen is only drawn
  // again.
  if (letter == 'C' || letter == 'T' || clock || (letter == 'G' && first != 'L')) r = RecordOf(p, letter, n);
  PutBackCursorGlyph(c);
  if (r.size() >= 10) {
    // Byte 0 of a reset record is the block number with the top bit set, 0x85 for block 5.
    const auto n80 = static_cast<std::uint8_t>(0x80 + n);
    const bool second = CLADProgram::ComparesSecondAnalogPair(p.m_byModelCode);
    switch (letter) {
      case 'C': Fill(r, 0, {n80, 0x10, 0, 0, 'L', 'o', 'L', 'o', 0, 0}); break;
      case 'G': Fill(r, 0, {n80, 0x10, 0, 0, std::uint8_t(second ? 5 : 1), std::uint8_t(second ? 6 : 2), 3, 3, 0, 0}); break;
      case 'R': Fill(r, 0, {n80, 0x10, 7, 7, 0, 0, 0, 0, 0, 0}); break;
      default: {
        // A timer in mode 7 stays in it and keeps bytes 4 and 5; any other timer goes back to mode
        // 1 with time base 1 and no operand.
        const bool pulse = (r[1] >> 4) == 7;
        Fill(r, 0, {n80, std::uint8_t(pulse ? 0x71 : 0x11), 0, 0});
        if (!pulse) Fill(r, 4, {'L', 'o'});
        Fill(r, 6, {0, 0, 0, 0});
        break;
      }
    }
    EndProgramEdit(c);
  }
  p.m_nPanelSubState = 3;
  // The cursor is saved across the redraw and restored before its glyph is kept, so it stays on
  // the same cell.
  const int cursor = p.m_nCursorCell;
  // A data register's screen has no name cells: the keypad kept its number.
  if (first == ' ' && letter == ' ') {
    c.panel.RenderBlockParameterScreen(p, 'D', 'R', c.keypad.m_nSavedRegister);
  } else {
    c.panel.RenderBlockParameterScreen(p, first, letter, n);
  }
  p.m_nCursorCell = cursor;
  KeepCursorGlyph(c);
  return true;
}

bool Sel(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  BlockPage page = Page(c);
  const int r = Place(c);
  const int sub = P(c).m_nPanelSubState;
  const bool funBlock = P(c).m_nMenuItem == 2;
  // Comes before the edit branch: while the program runs, SEL on a field only parks the cursor and
  // never opens an edit.
  if (sub == 3 && Running(c) && r != kNameCell) {
    P(c).m_nCursorCell = page.Base() + kRunningCursor;
  } else if (funBlock && sub == 3 && r == kNameCell) {
    // The page is copied before other kinds are drawn over it.
    for (int k = 0; k < LcdBuffer::kWindowCells; ++k) c.panel.m_lcdPageCopy[static_cast<std::size_t>(k)] = page.Cell(k);
    P(c).m_nPanelSubState = kKindSubState;
  } else if (funBlock && sub == kKindSubState && r == kNameCell) {
    const BlockKind next = NextBlockKind(page.Kind(), P(c).m_nModelCode, P(c).IsQM3Family());
    // The next kind always opens at its block 1, with the cursor back on the name so that SEL can
    // step on.
    ShowBlock(c, next, 1);
    P(c).m_nCursorCell = page.Base() + kNameCell;
  } else if (sub == 3 && !Running(c) && r != kNameCell) {
    P(c).m_nPanelSubState = kEditSubState;
    // Remembers the cell where the edit began.
    c.keypad.m_nSavedBlockCell = P(c).m_nCursorCell;
  } else if (sub == kEditSubState) {
    FieldForm(c, page, r);
  }
  KeepCursorGlyph(c);
  return true;
}

bool UpDown(PanelKeyContext& c) {
  switch (P(c).m_nPanelSubState) {
    case 3: return BlockFieldNavigation::Navigate(c);
    case kEditSubState: return BlockFieldRules::EditField(c);
    case kKindSubState: return BlockFieldRules::SelectBlock(c);
    default: return true;
  }
}

bool StepBlock(PanelKeyContext& c) { return BlockFieldNavigation::StepBlock(c); }

// Picking a kind stores nothing and only returns to browsing on the block shown; an edit goes
// through StoreField. In other sub-states the key is taken without effect.
bool Ok(PanelKeyContext& c) {
  switch (P(c).m_nPanelSubState) {
    case kKindSubState:
      P(c).m_nPanelSubState = 3;
      CursorTo(c, kNameCell);
      return true;
    case kEditSubState: return StoreField(c);
    default: return true;
  }
}

}  // namespace BlockScreenKeys

}  // namespace qm
