#include "BlockFieldForms.h"

#include "BlockFieldCodecs.h"
#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "ParamSourceCycle.h"

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace qm::BlockFieldForms {

namespace {

using namespace PanelKeyOps;
using K = BlockKind;

constexpr int kEditSubState = 4;
constexpr int kKindSubState = 5;
constexpr int kNameCell = 45;
constexpr int kRunNameCell = 13;
constexpr int kRunningCursor = 42;
constexpr int kMarkerCell = 63;
constexpr int kLowL = 323;  ///< 'L' of the no-operand form "Low"
constexpr std::array<int, 3> kNoOperand = {323, 358, 366};

/// The screen SEL works on: its cells from the page base and the block shown.
struct Screen {
  PanelKeyContext& c;
  LcdBuffer& lcd;
  int base;
  int place;  ///< the cursor's cell on the screen

  CLADProgram& Program() const noexcept { return c.program; }
  FieldCells Cells() const noexcept { return FieldCells(lcd, base); }
  int Glyph(int r) const noexcept { return lcd.Get(base + r); }
  char Char(int r) const noexcept { return Cells().Char(r); }
  void Set(int r, int glyph) const noexcept { lcd.Set(base + r, glyph); }
  void Write(int r, std::string_view text) const noexcept {
    for (std::size_t i = 0; i < text.size(); ++i) Set(r + static_cast<int>(i), CharToGlyph(text[i]));
  }
  void CursorTo(int r) const noexcept { c.program.m_nCursorCell = base + r; }
};

// --- the forms -------------------------------------------------------------------------------------

/// An operand's three cells: the negated operand, I01 after the no-operand form, else that form.
void ToggleOperand(const Screen& s, int m) {
  const char letter = s.Char(m);
  if (s.Glyph(m) == kLowL) {
    s.Write(m, "I01");
  } else if (letter >= 'A' && letter <= 'Z') {
    s.Set(m, s.Glyph(m) + (PanelGlyph::kSmallA - PanelGlyph::kLetterA));
  } else {
    for (int i = 0; i < 3; ++i) s.Set(m + i, kNoOperand[static_cast<std::size_t>(i)]);
  }
}

/// The error output of cells 28..30: none, M01, N01 and none again.
void StepOutput(const Screen& s) {
  if (s.Char(29) == 'o') {
    s.Write(28, "M01");
  } else {
    s.Write(28, s.Char(28) == 'M' ? "N01" : "Nop");
  }
}

/// A register address or a constant of four hex digits (the Modbus block);
/// from the letters the cursor goes to a digit of the register's number.
void ToggleRegister(const Screen& s, int m, int digitCell) {
  if (s.Char(m) == 'D') {
    s.Write(m, "0001");
    return;
  }
  s.Write(m, "DR01");
  if (s.place == m || s.place == m + 1) s.CursorTo(digitCell);
}

// --- the rows --------------------------------------------------------------------------------------

enum class Form { Toggle, Output, Source, SignedSource, Register };

/// What else a row asks of the screen shown.
enum class When {
  Always,
  CounterInput,   ///< a counter's input operand (modes but 7 and 8)
  CounterReset,   ///< a counter's reset operand (modes but 8)
  Page2,          ///< the second page of a two-page block
  NotPage2,
  Page2Mode1,     ///< a ramp's second page in mode 1 (cell 2 shows 1)
  Page2NotMode1,  ///< a ramp's second page in any other mode: mode 2's layout
  NotPage2NotMode1,
  RampMode1Page2,  ///< PARAMETER: the shown ramp's stored mode 1, page 2
  RampMode2Page2,
};

/// Which constant the field shows after the step: as the cycle left it, or
/// a text; the timer's preset by its time base.
constexpr std::string_view kAsCycled;
constexpr std::string_view kByTimeBase = "base";

/// Where the cursor goes after an operand toggle.
enum class ToggleCursor { Stays, LowToLast, PwmLine };

struct FormRow {
  BlockKind kind;
  int from;
  int to;
  When when;
  Form form;
  int cell;  ///< the field's first cell
  int width;
  std::string_view constant = kAsCycled;  ///< written when the step gave the constant
  ToggleCursor toggle = ToggleCursor::Stays;
  bool fromRamp = false;  ///< the constant is forced when the field showed AR before the step
};

// clang-format off
/// FUN.BLOCK and the LCD ladder's block screens (cells from the page base).
constexpr FormRow kBlockRows[] = {
    {K::DR, 0,  63, When::Always,        Form::SignedSource, 38, 5},
    {K::C,  16, 18, When::CounterInput,  Form::Toggle,       16, 3},
    {K::C,  48, 50, When::CounterReset,  Form::Toggle,       48, 3},
    {K::C,  21, 25, When::Always,        Form::Source,       21, 5, "00.00"},
    {K::C,  37, 43, When::Always,        Form::Source,       37, 6},
    {K::C,  53, 58, When::Always,        Form::Source,       53, 6},
    {K::AS, 52, 57, When::Always,        Form::SignedSource, 53, 5},
    {K::AS, 36, 41, When::Always,        Form::SignedSource, 37, 5},
    {K::AS, 20, 25, When::Always,        Form::SignedSource, 21, 5},
    {K::AS, 28, 30, When::Always,        Form::Output,       28, 3},
    {K::MD, 52, 57, When::Always,        Form::SignedSource, 53, 5},
    {K::MD, 36, 41, When::Always,        Form::SignedSource, 37, 5},
    {K::MD, 20, 25, When::Always,        Form::SignedSource, 21, 5},
    {K::MD, 28, 30, When::Always,        Form::Output,       28, 3},
    {K::S,  32, 34, When::Always,        Form::Toggle,       32, 3},
    {K::F,  37, 40, When::Always,        Form::Source,       37, 4},
    {K::F,  53, 56, When::Always,        Form::Source,       53, 4},
    {K::LG, 0,  63, When::Always,        Form::Source,       37, 5},
    {K::G,  53, 57, When::Always,        Form::Source,       53, 5, "00.00"},
    {K::G,  21, 25, When::Always,        Form::Source,       21, 5, "00.00"},
    {K::G,  37, 41, When::Always,        Form::Source,       37, 5, "00.00"},
    {K::PI, 52, 58, When::Always,        Form::SignedSource, 53, 6, "000.00"},
    {K::PI, 36, 42, When::Page2,         Form::SignedSource, 37, 6, "0000.0"},
    {K::PI, 36, 42, When::NotPage2,      Form::SignedSource, 37, 6, "00000 "},
    {K::PI, 20, 25, When::Always,        Form::Source,       21, 6, "00000 "},
    {K::PI, 28, 30, When::Always,        Form::Output,       28, 3},
    {K::P,  16, 18, When::Always,        Form::Toggle,       16, 3, kAsCycled, ToggleCursor::PwmLine},
    {K::P,  32, 34, When::Always,        Form::Toggle,       32, 3, kAsCycled, ToggleCursor::PwmLine},
    {K::P,  48, 50, When::Always,        Form::Toggle,       48, 3, kAsCycled, ToggleCursor::PwmLine},
    {K::P,  37, 41, When::Always,        Form::Source,       37, 5},
    {K::P,  53, 57, When::Always,        Form::Source,       53, 5},
    {K::AR, 52, 58, When::Page2NotMode1,    Form::SignedSource, 53, 6, "0000.0"},
    {K::AR, 52, 58, When::NotPage2NotMode1, Form::SignedSource, 53, 5},
    {K::AR, 36, 42, When::Page2Mode1,    Form::SignedSource, 37, 5, "00.00"},
    {K::AR, 36, 42, When::Always,        Form::SignedSource, 37, 5},
    {K::AR, 20, 25, When::Always,        Form::SignedSource, 21, 5},
    {K::AR, 4,  9,  When::Always,        Form::SignedSource, 5,  5},
    {K::AR, 16, 18, When::Always,        Form::Toggle,       16, 3},
    {K::AR, 32, 34, When::Always,        Form::Toggle,       32, 3},
    {K::AR, 28, 30, When::Always,        Form::Output,       28, 3},
    {K::T,  36, 40, When::Always,        Form::Source,       36, 5, kByTimeBase},
    {K::T,  48, 50, When::Always,        Form::Toggle,       48, 3, kAsCycled, ToggleCursor::LowToLast},
    {K::MU, 37, 40, When::Always,        Form::Register,     37, 4},
    {K::MX, 52, 58, When::Always,        Form::SignedSource, 53, 5},
    {K::MX, 36, 42, When::Always,        Form::SignedSource, 37, 5},
    {K::MX, 20, 25, When::Always,        Form::SignedSource, 21, 5},
    {K::MX, 4,  9,  When::Always,        Form::SignedSource, 5,  5},
    {K::MX, 16, 18, When::Always,        Form::Toggle,       16, 3},
    {K::MX, 32, 34, When::Always,        Form::Toggle,       32, 3},
};

/// The PARAMETER screen (cells from 0; its timer's second preset is timer N + 1's).
constexpr FormRow kRunRows[] = {
    {K::C,  20, 24, When::Always,         Form::Source,       20, 5, "00.00", ToggleCursor::Stays, true},
    {K::C,  36, 42, When::Always,         Form::Source,       36, 6},
    {K::C,  52, 57, When::Always,         Form::Source,       52, 6},
    {K::AS, 52, 57, When::Always,         Form::SignedSource, 53, 5},
    {K::AS, 36, 41, When::Always,         Form::SignedSource, 37, 5},
    {K::AS, 20, 25, When::Always,         Form::SignedSource, 21, 5},
    {K::MD, 52, 57, When::Always,         Form::SignedSource, 53, 5},
    {K::MD, 36, 41, When::Always,         Form::SignedSource, 37, 5},
    {K::MD, 20, 25, When::Always,         Form::SignedSource, 21, 5},
    {K::G,  52, 56, When::Always,         Form::Source,       52, 5, "00.00"},
    {K::G,  20, 24, When::Always,         Form::Source,       20, 5, "00.00"},
    {K::G,  36, 40, When::Always,         Form::Source,       36, 5, "00.00"},
    {K::PI, 52, 58, When::Always,         Form::SignedSource, 53, 6},
    {K::PI, 36, 42, When::Always,         Form::SignedSource, 37, 6},
    {K::PI, 20, 25, When::Always,         Form::Source,       21, 6},
    {K::AR, 52, 58, When::RampMode2Page2, Form::SignedSource, 53, 6, "0000.1"},
    {K::AR, 52, 58, When::Always,         Form::SignedSource, 53, 6},
    {K::AR, 36, 42, When::RampMode1Page2, Form::SignedSource, 37, 5, "00.01"},
    {K::AR, 36, 42, When::Always,         Form::SignedSource, 37, 5},
    {K::AR, 20, 25, When::Always,         Form::SignedSource, 21, 5},
    {K::AR, 4,  9,  When::Always,         Form::SignedSource, 5,  5},
    {K::T,  36, 40, When::Always,         Form::Source,       36, 5, kByTimeBase, ToggleCursor::Stays, true},
    {K::T,  52, 56, When::Always,         Form::Source,       52, 5, kByTimeBase, ToggleCursor::Stays, true},
    {K::MU, 36, 39, When::Always,         Form::Register,     36, 4},
    {K::MX, 36, 42, When::Always,         Form::SignedSource, 37, 5},
    {K::MX, 20, 25, When::Always,         Form::SignedSource, 21, 5},
};
// clang-format on

/// The block a PARAMETER screen shows: its kind and number from cells 12..15.
struct RunBlock {
  BlockKind kind;
  int number;
};

RunBlock ShownRunBlock(const Screen& s) {
  const FieldCells cells = s.Cells();
  const int high = HexDigitValue(cells.Char(14));
  const int low = HexDigitValue(cells.Char(15));
  return {DispatchBlockKind(cells.Char(12), cells.Char(13)), high < 0 || low < 0 ? -1 : high * 16 + low};
}

bool Holds(const Screen& s, When when, bool run) {
  const bool page2 = s.Glyph(kMarkerCell) == 297;
  const int counterMode = s.Cells().Digit(4);
  const auto rampMode = [&] { return s.Program().m_arParams.Mode(ShownRunBlock(s).number); };
  switch (when) {
    case When::Always: return true;
    case When::CounterInput: return counterMode != 7 && counterMode != 8;
    case When::CounterReset: return counterMode != 8;
    case When::Page2: return page2;
    case When::NotPage2: return !page2;
    case When::Page2Mode1: return page2 && s.Glyph(2) == 296;
    case When::Page2NotMode1: return page2 && s.Glyph(2) != 296;
    case When::NotPage2NotMode1: return !(page2 && s.Glyph(2) != 296);
    case When::RampMode1Page2: return run && page2 && rampMode() == 1;
    case When::RampMode2Page2: return run && page2 && rampMode() == 2;
  }
  return false;
}

/// The time base the timer's preset shows its constant in: FUN.BLOCK's cell
/// 18, the PARAMETER screen's stored base of timer N (line 2) or N + 1 (line 3).
int TimeBase(const Screen& s, const FormRow& row, bool run) {
  if (!run) return s.Cells().Digit(4) > 0 && s.Cells().IsDigit(18) ? s.Cells().Digit(18) : 3;
  const int n = ShownRunBlock(s).number + (row.cell >= 48 ? 1 : 0);
  const std::span<const std::uint8_t> r = s.Program().m_timerParams.Record(n);
  return r.empty() ? 3 : r[1] & 0x0F;
}

std::string_view TimeBaseConstant(int base) { return base == 1 ? "00.00" : base == 2 ? "000.0" : "0000 "; }

void StepSource(const Screen& s, const FormRow& row, bool run) {
  const bool ramp = s.Char(row.cell) == 'A' && s.Char(row.cell + 1) == 'R';
  const std::string_view timeBaseText = row.constant == kByTimeBase ? TimeBaseConstant(TimeBase(s, row, run)) : "";
  if (row.form == Form::SignedSource) s.Set(row.cell - 1, PanelGlyph::kBlank);
  const int cursor = CycleParamSource(s.lcd, s.base + row.cell, row.width, s.Program().IsQM3Family());
  if (cursor >= 0) s.c.program.m_nCursorCell = cursor;
  const bool constant = row.fromRamp ? ramp : s.Char(row.cell) == '0';
  if (row.constant.empty() || !constant) return;
  s.Write(row.cell, row.constant == kByTimeBase ? timeBaseText : row.constant);
  s.CursorTo(row.cell);
}

void ApplyRow(const Screen& s, const FormRow& row, bool run) {
  switch (row.form) {
    case Form::Toggle:
      ToggleOperand(s, row.cell);
      if (row.toggle == ToggleCursor::LowToLast && s.Glyph(row.cell) == kLowL) s.CursorTo(row.cell + 2);
      if (row.toggle == ToggleCursor::PwmLine && s.Char(row.cell) == 'I') s.CursorTo(row.cell);
      if (row.toggle == ToggleCursor::PwmLine && s.Glyph(row.cell) == kLowL) s.CursorTo(row.cell + 1);
      break;
    case Form::Output: StepOutput(s); break;
    case Form::Source:
    case Form::SignedSource: StepSource(s, row, run); break;
    case Form::Register: ToggleRegister(s, row.cell, row.cell + (run ? 3 : 2)); break;
  }
}

template <std::size_t N>
void SwitchForm(const Screen& s, BlockKind kind, const FormRow (&rows)[N], bool run) {
  for (const FormRow& row : rows) {
    if (row.kind != kind || s.place < row.from || s.place > row.to || !Holds(s, row.when, run)) continue;
    ApplyRow(s, row, run);
    return;
  }
}

// --- the kind choice -------------------------------------------------------------------------------

void SavePage(const Screen& s) {
  for (int k = 0; k < LcdBuffer::kWindowCells; ++k) s.c.panel.m_lcdPageCopy[static_cast<std::size_t>(k)] = s.Glyph(k);
  s.c.panel.m_bPageCopyTwoPage = s.Program().m_bTwoPageBlock;
}

/// FUN.BLOCK's kind cell: block 1 of the next kind; the two-page flag follows the block shown.
void StepBlockKind(const Screen& s) {
  const BlockKind from = ShownKind(s.Cells());
  const BlockKind next = NextBlockKind(from, s.Program().m_nModelCode, s.Program().IsQM3Family());
  if (next == from) return;
  const BlockKindInfo info = BlockKindOf(next);
  // The screen drawn sets the two-page flag for PI and AR.
  s.c.panel.RenderBlockParameterScreen(s.Program(), info.first, info.second, 1);
}

/// The PARAMETER screen's kind cell: block 1 of the next kind on its first page.
void StepRunKind(const Screen& s) {
  const ParameterKind next = NextParameterKind(s.Char(12), s.Char(13));
  if (next.blocks == 0) return;
  s.Set(kMarkerCell, PanelGlyph::kBlank);
  // The screen drawn sets the two-page flag for PI, MX and AR.
  s.c.panel.RenderRunParameterScreen(s.Program(), next.prefix, next.letter, 1);
}

}  // namespace

BlockKind ShownKind(const FieldCells& page) noexcept {
  if (page.Char(45) == ' ' && page.Char(32) == 'D' && page.Char(33) == 'R') return K::DR;
  return DispatchBlockKind(page.Char(44), page.Char(45));
}

ParameterKind NextParameterKind(char first, char letter) noexcept {
  const auto it = std::find_if(kParameterKinds.begin(), kParameterKinds.end(), [&](const ParameterKind& k) {
    // R, S and D tell their kinds apart by the first letter; the others by theirs alone.
    const bool byFirst = letter == 'R' || letter == 'S' || letter == 'D';
    return k.letter == letter && (!byFirst || k.prefix == first);
  });
  if (it == kParameterKinds.end()) return {first, letter, 0};
  const int index = static_cast<int>(it - kParameterKinds.begin());
  return kParameterKinds[static_cast<std::size_t>(StepParameterKind(index, 1))];
}

bool Sel(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  const int base = BlockPageBase(c);
  const Screen s{c, Lcd(c), base, c.program.m_nCursorCell - base};
  const int sub = c.program.m_nPanelSubState;
  const bool funBlock = c.program.m_nMenuItem == 2;
  if (sub == 3 && Running(c) && s.place != kNameCell) {
    s.CursorTo(kRunningCursor);
  } else if (funBlock && sub == 3 && s.place == kNameCell) {
    SavePage(s);
    c.program.m_nPanelSubState = kKindSubState;
  } else if (funBlock && sub == kKindSubState && s.place == kNameCell) {
    StepBlockKind(s);
    s.CursorTo(kNameCell);
  } else if (sub == 3 && !Running(c) && s.place != kNameCell) {
    c.program.m_nPanelSubState = kEditSubState;
    c.keypad.m_nSavedBlockCell = c.program.m_nCursorCell;
  } else if (sub == kEditSubState) {
    SwitchForm(s, ShownKind(s.Cells()), kBlockRows, false);
  }
  KeepCursorGlyph(c);
  return true;
}

bool SelRunParameter(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  const Screen s{c, Lcd(c), 0, c.program.m_nCursorCell};
  const int sub = c.program.m_nPanelSubState;
  if (sub == 3 && s.place == kRunNameCell) {
    SavePage(s);
    c.program.m_nPanelSubState = kKindSubState;
  } else if (sub == kKindSubState && s.place == kRunNameCell) {
    StepRunKind(s);
    s.CursorTo(kRunNameCell);
  } else if (sub == 3 || sub == kKindSubState) {
    c.program.m_nPanelSubState = kEditSubState;
  } else if (sub == kEditSubState) {
    SwitchForm(s, ShownRunBlock(s).kind, kRunRows, true);
  }
  KeepCursorGlyph(c);
  return true;
}

}  // namespace qm::BlockFieldForms
