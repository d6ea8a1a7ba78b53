#include "BlockScreenKeys.h"

#include "BlockFieldForms.h"
#include "BlockFieldStores.h"

#include "GlyphToChar.h"
#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "LcdBuffer.h"
#include "PanelCellRules.h"
#include "PanelGlyphs.h"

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
int BlockPage::Number() const noexcept {
  const int high = HexDigitValue(Char(46));
  const int low = HexDigitValue(Char(47));
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}
int BlockPage::Mode() const noexcept { return IsDigit(4) ? Cell(4) - PanelGlyph::kDigit0 : 0; }

namespace BlockScreenKeys {

namespace {

using namespace PanelKeyOps;
using PanelGlyph::kBlank;
using PanelGlyph::kDigit0;

constexpr int kEditSubState = 4;
constexpr int kKindSubState = 5;
constexpr int kNameCell = 45;
constexpr int kNumberCell = 47;
constexpr int kLowL = 323;  ///< 'L' of the no-operand form "Low"

CLADProgram& P(const PanelKeyContext& c) noexcept { return c.program; }
BlockPage Page(PanelKeyContext& c) { return BlockPage(Lcd(c), BlockPageBase(c)); }
int Place(PanelKeyContext& c) { return P(c).m_nCursorCell - BlockPageBase(c); }
void CursorTo(PanelKeyContext& c, int r) {
  P(c).m_nCursorCell = BlockPageBase(c) + r;
  KeepCursorGlyph(c);
}
int Glyph(char ch) { return CharToGlyph(ch); }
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

// --- Up and Down: field navigation (sub-state 3) -------------------------------------------------------

/// One move of the timer screen: from a cell (-1 any other) to the Down and Up targets.
struct Move {
  int fromLow;
  int fromHigh;
  int down;
  int up;
};

int TimerTarget(int mode, int r, bool up) {
  static constexpr std::array<Move, 2> kMode0 = {{{4, 4, 45, 45}, {-1, -1, 4, 4}}};
  static constexpr std::array<Move, 3> kMode15 = {{{4, 4, 18, 36}, {18, 18, 36, 4}, {-1, -1, 4, 18}}};
  static constexpr std::array<Move, 5> kMode2346 = {
      {{4, 4, 18, 48}, {18, 18, 36, 4}, {48, 49, 4, 36}, {50, 50, 48, 36}, {-1, -1, 48, 18}}};
  static constexpr std::array<Move, 2> kMode7 = {{{18, 18, 36, 39}, {-1, -1, 18, 18}}};
  std::span<const Move> rows;
  if (mode == 0) rows = kMode0;
  if (mode == 1 || mode == 5) rows = kMode15;
  if (mode == 2 || mode == 3 || mode == 4 || mode == 6) rows = kMode2346;
  if (mode == 7) rows = kMode7;
  for (const Move& m : rows) {
    if (m.fromLow < 0 || In(r, m.fromLow, m.fromHigh)) return up ? m.up : m.down;
  }
  return r;
}

bool Navigate(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  BlockPage page = Page(c);
  const int r = Place(c);
  if (page.Kind() == BlockKind::T) {
    P(c).m_nCursorCell = page.Base() + TimerTarget(page.Mode(), r, c.up);
    if (P(c).m_nCursorCell % 64 != 13) P(c).m_nCursorCell = PanelCellRules::SnapCursorToEditableCell(Lcd(c), P(c).m_nCursorCell);
  } else if (page.Kind() == BlockKind::H && (r == 3 || r == 42)) {
    P(c).m_nCursorCell = page.Base() + (r == 3 ? 42 : 3);
  }
  KeepCursorGlyph(c);
  return true;
}

// --- Up and Down: field editing (sub-state 4) -------------------------------------------------------

int StepRange(int glyph, int low, int high, bool up) {
  const int v = glyph - kDigit0;
  if (v < low || v > high) return kDigit0 + low;
  if (up) return kDigit0 + (v >= high ? low : v + 1);
  return kDigit0 + (v <= low ? high : v - 1);
}

std::span<std::uint8_t> TimerRecord(PanelKeyContext& c, const BlockPage& page) {
  return P(c).m_timerParams.Record(page.Number());
}

/// After a time-base step the preset shows the stored one again, in the new base.
void RewriteTimerPreset(PanelKeyContext& c, BlockPage& page) {
  const std::span<std::uint8_t> r = TimerRecord(c, page);
  if (r.empty()) return;
  const std::array<std::uint8_t, 3> code = {r[2], r[3], r[6]};
  const std::string text = FormatParamText(ParamBytes(code), 4, kParamOlder);
  const int base = page.Cell(18) - kDigit0;
  if (text.size() >= 2) Write(page, 36, text.substr(0, 2));
  Write(page, 41, base == 4 ? "Min" : "Sec");
  if (text.size() == 4 && text[0] < 'A' && text[0] != ' ') {
    const std::string rest = text.substr(2);
    Write(page, 38, base == 1 ? "." + rest : base == 2 ? std::string{rest[0], '.', rest[1]} : rest + " ");
  } else if (text.size() == 3) {
    Write(page, 38, text.substr(2) + "  ");
  } else if (text.size() == 4) {
    Write(page, 38, text.substr(2) + " ");
  }
}

void StepReference(PanelKeyContext& c, int r) {
  PanelCellRules::StepReferenceNumber(Lcd(c), BlockPageBase(c) + r, c.up, P(c).IsQM3Family());
}

void StepDigitAt(BlockPage& page, int r, bool up) { page.Set(r, PanelCellRules::StepDigitGlyph(page.Cell(r), up)); }

void EditTimer(PanelKeyContext& c, BlockPage& page, int r) {
  if (r == 4) {
    page.Set(4, StepRange(page.Cell(4), 0, 6, c.up));
    c.keypad.m_bBlockModeChanged = 1;
  } else if (r == 18) {
    page.Set(18, StepRange(page.Cell(18), 1, 4, c.up));
    RewriteTimerPreset(c, page);
  } else if (In(r, 36, 40)) {
    if (page.IsDigit(36) && page.Char(r) != '.') {
      StepDigitAt(page, r, c.up);
    } else if (r == 38 || r == 39) {
      StepReference(c, r);
    }
  } else if ((r == 49 || r == 50) && page.Char(50) != 'w') {
    StepReference(c, r);
  }
}

void EditCounter(PanelKeyContext& c, BlockPage& page, int r) {
  const int mode = page.Mode();
  if (r == 4) {
    page.Set(4, StepRange(page.Cell(4), 0, 8, c.up));
    c.keypad.m_bBlockModeChanged = 1;
  } else if (r == 18 && (mode == 7 || mode == 8)) {
    page.Set(18, page.Cell(18) == kDigit0 + 1 ? kDigit0 + 2 : kDigit0 + 1);
  } else if ((r == 17 || r == 18) && mode != 7 && mode != 8 && page.Cell(16) != kLowL) {
    StepReference(c, r);
  } else if ((r == 49 || r == 50) && mode != 8 && page.Cell(48) != kLowL) {
    StepReference(c, r);
  } else if (In(r, 21, 25) || In(r, 37, 42) || In(r, 53, 58)) {
    const int line = r / 16 * 16;
    if (page.IsDigit(line + 5) && page.Char(r) != '.') {
      StepDigitAt(page, r, c.up);
    } else if (r == line + 7 || r == line + 8) {
      StepReference(c, r);
    }
  }
}

bool EditField(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  BlockPage page = Page(c);
  const int r = Place(c);
  switch (page.Kind()) {
    case BlockKind::T: EditTimer(c, page, r); break;
    case BlockKind::C: EditCounter(c, page, r); break;
    case BlockKind::H:
      if (r == 4) {
        page.Set(4, page.Cell(4) == kDigit0 + 1 ? kDigit0 + 2 : kDigit0 + 1);
        c.keypad.m_bBlockModeChanged = 1;
      }
      break;
    default: break;
  }
  KeepCursorGlyph(c);
  return true;
}

// --- Up and Down: block selection (sub-state 5) -------------------------------------------------------

/// The kind ring of the selection: Up forward, Down back; kinds the model lacks are skipped.
BlockKind SelectionKind(BlockKind from, bool up, int modelCode) {
  static constexpr std::array<BlockKind, 14> kRing = {BlockKind::T,  BlockKind::C,  BlockKind::R,  BlockKind::G,
                                                      BlockKind::H,  BlockKind::L,  BlockKind::P,  BlockKind::S,
                                                      BlockKind::AS, BlockKind::MD, BlockKind::PI, BlockKind::MX,
                                                      BlockKind::AR, BlockKind::MU};
  const auto it = std::find(kRing.begin(), kRing.end(), from);
  if (it == kRing.end()) return BlockKind::None;
  const auto available = [modelCode](BlockKind k) {
    if (k == BlockKind::L) return (modelCode & 0x20) != 0;
    if (k == BlockKind::P) return (modelCode & 0x04) != 0;
    return true;
  };
  std::size_t i = static_cast<std::size_t>(it - kRing.begin());
  do {
    i = up ? (i + 1) % kRing.size() : (i + kRing.size() - 1) % kRing.size();
  } while (!available(kRing[i]));
  return kRing[i];
}

bool SelectBlock(PanelKeyContext& c) {
  BlockPage page = Page(c);
  const int r = Place(c);
  if (r != kNameCell && r != kNumberCell) return true;
  PutBackCursorGlyph(c);
  const BlockKind kind = page.Kind();
  if (r == kNameCell) {
    const BlockKind next = SelectionKind(kind, c.up, P(c).m_nModelCode);
    if (next != BlockKind::None) ShowBlock(c, next, 1);
  } else {
    const int last = BlockKindOf(kind).records;
    int n = page.Number() + (c.up ? 1 : -1);
    if (n > last) n = 1;
    if (n < 1) n = last;
    if (last > 0) ShowBlock(c, kind, n);
  }
  CursorTo(c, r);
  return true;
}

}  // namespace

void ResetBlockRecord(CLADProgram& program, char kind, int mode, int n) {
  BlockFieldStores::ResetBlockRecord(program, kind, mode, n);
}

bool ResetBlock(PanelKeyContext& c) { return BlockFieldStores::ResetBlock(c); }

bool Sel(PanelKeyContext& c) { return BlockFieldForms::Sel(c); }

bool UpDown(PanelKeyContext& c) {
  switch (P(c).m_nPanelSubState) {
    case 3: return Navigate(c);
    case kEditSubState: return EditField(c);
    case kKindSubState: return SelectBlock(c);
    default: return true;
  }
}

bool StepBlock(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  const int base = BlockPageBase(c);
  P(c).m_nCursorCell = base + kNameCell;
  PanelCellRules::StepOperandNameCell(Lcd(c), base + kNameCell, 2, c.up);
  BlockPage page = Page(c);
  if (page.Number() > 0) c.panel.RenderBlockParameterScreen(P(c), page.First(), page.Letter(), page.Number());
  CursorTo(c, kNameCell);
  return true;
}

bool Ok(PanelKeyContext& c) { return BlockFieldStores::Ok(c); }

}  // namespace BlockScreenKeys

}  // namespace qm
