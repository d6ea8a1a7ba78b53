/*
 * Picks and runs the action for one key press on the FBD panel by walking a table of rows from top
 * to bottom. The program's level, item and sub-state, the shown block's type and mode, the page
 * digit and the cursor cell are compared with each row's columns, then the row's own test is
 * asked. The first row that passes moves the cursor and runs its step, so narrow rows must stand
 * before general ones. The press helpers work directly on the panel's cells, its saved glyph and
 * the program's cursor, so a step's changes outlive the press.
 */
#include "FbdKeyRows.h"

#include "FbdPanel.h"
#include "FbdPanelKeypad.h"
#include "FbdPanelKeys.h"
#include "FbdParamEntry.h"

#include <core/panel/LcdSettingScreens.h>

#include <core/model/CAnalogCompare.h>
#include <core/model/CAR.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>

namespace qm {

namespace {

constexpr int kScreenCells = 64;
constexpr int kRowsPageCell = 63;

bool Matches(int want, int have) noexcept { return want == FbdKeyRow::kAny || want == have; }

constexpr int kRegisterItem = 4;

/// The cells a key may reach: the screen's 64, or the whole register list.
int CellLimit(const CFBDProgram& p) noexcept { return p.m_nMenuItem == kRegisterItem ? LcdBuffer::kCells : kScreenCells; }

}  // namespace

LcdBuffer& FbdKeyPress::lcd() const noexcept { return panel.m_lcdCells; }
int FbdKeyPress::Cursor() const noexcept { return p.m_nCursorCell; }
// Clamps instead of wrapping: on a 64-cell screen, 16 cells down from cell 60 gives 63, not 12.
// The saved glyph is left alone.
void FbdKeyPress::MoveTo(int cell) const noexcept { p.m_nCursorCell = std::clamp(cell, 0, CellLimit(p) - 1); }
// Writes to the cursor's current cell, so it has to run before the cursor moves; Save belongs
// after the move.
void FbdKeyPress::PutBack() const noexcept { panel.m_lcdCells.Set(p.m_nCursorCell, panel.m_nGlyphUnderCursor); }
void FbdKeyPress::Save() const noexcept { panel.m_nGlyphUnderCursor = panel.m_lcdCells.Get(p.m_nCursorCell); }
int FbdKeyPress::Glyph(int cell) const noexcept {
  return cell >= 0 && cell < CellLimit(p) ? panel.m_lcdCells.Get(cell) : PanelGlyph::kBlank;
}
bool FbdKeyPress::Is(int cell, char c) const noexcept { return Glyph(cell) == CharToGlyph(c); }
CItemBase* FbdKeyPress::Block() const noexcept { return ShownPanelBlock(p); }
int FbdKeyPress::Page() const noexcept {
  const int g = Glyph(kRowsPageCell);
  if (g == PanelGlyph::kDigit0 + 1) return 1;
  if (g == PanelGlyph::kDigit0 + 2) return 2;
  return 0;
}

bool FbdShowsRunValues(const FbdKeyPress& k) noexcept { return k.p.m_bShowRunValues != 0; }
bool FbdOnClockPage(const FbdKeyPress& k) noexcept { return k.Glyph(kFbdClockMarkCell) == kFbdClockPageMark; }
bool FbdShowsOutputLevel(const FbdKeyPress& k) noexcept {
  const CItemBase* block = k.Block();
  return block != nullptr && (block->m_nType <= 13 || block->m_nType == 61);
}

// A block of no listed class reports 0, the same as a real mode 0, so a row whose modes include 0
// matches it too unless its type column rules it out.
int FbdBlockMode(const CItemBase& block) noexcept {
  if (const auto* t = dynamic_cast<const CTimer*>(&block)) return t->m_nMode;
  if (const auto* c = dynamic_cast<const CCounter*>(&block)) return c->m_nMode;
  if (const auto* r = dynamic_cast<const CRTC*>(&block)) return r->m_nMode;
  if (const auto* g = dynamic_cast<const CAnalogCompare*>(&block)) return g->m_nMode;
  if (const auto* w = dynamic_cast<const CPWM*>(&block)) return w->m_nMode;
  if (const auto* a = dynamic_cast<const CAR*>(&block)) return a->m_nMode;
  return 0;
}

bool RunFirstRow(std::span<const FbdKeyRow> rows, FbdKeyPress& press, bool* matched) {
  const CFBDProgram& p = press.p;
  const CItemBase* block = press.Block();
  const int type = block != nullptr ? block->m_nType : -1;
  const int mode = block != nullptr ? FbdBlockMode(*block) : 0;
  const int cursor = press.Cursor();
  const int page = press.Page();
  if (matched != nullptr) *matched = false;
  for (const FbdKeyRow& row : rows) {
    if (!Matches(row.level, p.m_nPanelLevel) || !Matches(row.item, p.m_nMenuItem) ||
        !Matches(row.screen, p.m_nPanelSubState) || !Matches(row.type, type) || !Matches(row.page, page)) {
      continue;
    }
    // Modes({0, 1}) is binary 11: mode 1 shifts to a set bit and matches, mode 2 does not.
    // kAnyMode skips the test, so modes outside 0..31 still match such a row.
    if (row.modes != kAnyMode && (mode < 0 || mode >= 32 || ((row.modes >> mode) & 1U) == 0)) continue;
    // Register-list cells from 64 up match only rows left at kAllCells, because InCells rejects
    // them.
    if (row.from != kAllCells && !InCells(row.from, cursor)) continue;
    if (row.when != nullptr && !row.when(press)) continue;
    if (matched != nullptr) *matched = true;
    // Targets share one number: WrapTo(5) is -1005 and decodes to -1000 + 1005 = 5, while kStay
    // (-1) falls through to `by`. A row with a target ignores its `by`.
    if (row.to >= 0) {
      press.MoveTo(row.to);
    } else if (row.to <= FbdKeyRow::WrapTo(0)) {
      // Opened from the link screens the cursor stays among the values.
      const int wrapped = FbdKeyRow::WrapTo(0) - row.to;
      press.MoveTo(press.keypad.Keys().m_bParamFromLink != 0 ? wrapped : 0);
    } else if (row.by != 0) {
      press.MoveTo(cursor + row.by);
    }
    // The step sees the cursor already moved.
    return row.then != nullptr ? row.then(press) : true;
  }
  return false;
}

bool RunFirstRowOrRepaint(std::span<const FbdKeyRow> rows, FbdKeyPress& press) {
  bool matched = false;
  const bool repaint = RunFirstRow(rows, press, &matched);
  // A step that returned false keeps the screen as it is; only a missing row turns false into a
  // repaint.
  return repaint || !matched;
}

}  // namespace qm
