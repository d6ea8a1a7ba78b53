#include "LcdLadderLeftRight.h"

#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "LcdLadderKeys.h"
#include "LcdLadderScreen.h"
#include "PanelLadderEdits.h"

#include <core/model/CLADProgram.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelKeyHost.h>

#include <algorithm>

namespace qm::LcdLadderLeftRight {

namespace {

using namespace PanelKeyOps;

constexpr int kLineCells = 16;
constexpr int kCoilColumn = 12;
constexpr int kLastCell = kLcdLadderRows * kLineCells - 1;

int Column(int cell) noexcept { return cell % kLineCells; }
int Slot(int cell) noexcept { return cell % 4; }
int& Cursor(PanelKeyContext& c) noexcept { return c.program.m_nCursorCell; }
int Glyph(PanelKeyContext& c, int cell) { return Lcd(c).Get(cell); }
bool Is(int glyph, char ch) noexcept { return glyph == CharToGlyph(ch); }

/// A coil prefix cell that holds no coil sign: blank, the P of PI, or the
/// first letter of a two-letter element.
bool SkippedPrefix(PanelKeyContext& c, int cell) {
  const int g = Glyph(c, cell);
  return g == PanelGlyph::kBlank || (Is(g, 'P') && Is(Glyph(c, cell + 1), 'I')) || Is(g, 'A') || Is(g, 'M') ||
         Is(g, 'D');
}

void Browse(PanelKeyContext& c, bool right) {
  int& cell = Cursor(c);
  int& top = c.panel.m_nMenuTopLine;
  if (!right) {
    cell = std::max(cell - 1, 0);
    if (cell / kLineCells < top) --top;
    if (Column(cell) == kCoilColumn && SkippedPrefix(c, cell)) --cell;
    return;
  }
  cell = std::min(cell + 1, kLastCell);
  if (Column(cell) == kCoilColumn && SkippedPrefix(c, cell)) ++cell;
  const int line = cell / kLineCells;
  if (line > 3 && line - top > 3) top = line - 3;
}

// --- commits ----------------------------------------------------------------------------

/// The grid byte behind an LCD cell: only lines of the program in the 3-contact layout.
std::uint8_t* GridByte(CLADProgram& p, int cell) noexcept {
  const int lines = std::min(p.m_lineCount, kLcdLadderRows);
  const bool inside = cell >= 0 && cell < lines * kLineCells && static_cast<std::size_t>(cell) < p.m_grid.size();
  return p.m_bytesPerLine == kBytesPerLine3 && inside ? &p.m_grid[static_cast<std::size_t>(cell)] : nullptr;
}

void EndEdit(PanelKeyContext& c, bool changed, int cursor) {
  Cursor(c) = std::max(cursor, 0);
  c.program.m_nPanelSubState = 0;
  if (changed) EndProgramEdit(c);
}

/// The coil leaves its edit as OK takes it (refusals, timer pairs, the
/// first letter of a two-letter element); a refused coil stays open.
void CommitCoil(PanelKeyContext& c, int cursor) {
  const auto grid = c.program.m_grid;
  const auto timers = c.program.m_timerParams.bytes;
  if (!LcdLadderKeys::TakeTypedCoil(c)) return;
  EndEdit(c, grid != c.program.m_grid || timers != c.program.m_timerParams.bytes, cursor);
}

void LeaveCoilLetter(PanelKeyContext& c) {
  const int letter = Cursor(c);
  const int first = letter - 1;
  const int g = Glyph(c, letter);
  if (Is(g, 'Q') || Is(g, 'T') || Is(g, 'Z') || Is(g, 'M')) {
    Cursor(c) = first;  // onto the prefix; nothing written yet
    return;
  }
  CommitCoil(c, letter - 2);
}

/// The vertical link up from the connector under the cursor, as the editor toggles it.
bool ToggleLink(PanelKeyContext& c) {
  if (c.keypad.m_bLinkEditArmed == 0 || GridByte(c.program, Cursor(c)) == nullptr) return false;
  PanelLadderEdits* edits = c.host.LadderEdits();
  return edits != nullptr && edits->ToggleLink(c.program, Cursor(c));
}

/// A contact is confirmed by the OK key's own row, which ends the edit.
void ConfirmContact(PanelKeyContext& c) {
  if (const PanelKeyRow* ok = LadderPanelKeypad::MatchRow(PanelKeyRows::Ok(), c); ok != nullptr && ok->handler) {
    ok->handler(c);
  }
}

void Edit(PanelKeyContext& c, bool right) {
  const int cell = Cursor(c);
  const int column = Column(cell);
  const int slot = Slot(cell);
  const int step = right ? 1 : -1;
  if (column < kCoilColumn && slot == 3) {
    EndEdit(c, ToggleLink(c), cell + step);
    return;
  }
  if (column < kCoilColumn) {
    if (right ? slot == 2 : slot == 0) {
      if (!right && cell == 0) return;
      ConfirmContact(c);
      if (!right) Cursor(c) = cell - 1;
      return;
    }
    Cursor(c) = cell + step;
    return;
  }
  if (right) {
    if (column != 15) Cursor(c) = cell + 1;
    return;
  }
  switch (column) {
    case kCoilColumn: CommitCoil(c, cell - 1); break;
    case kCoilColumn + 1: LeaveCoilLetter(c); break;
    default: Cursor(c) = cell - 1; break;
  }
}

}  // namespace

void Step(PanelKeyContext& c) {
  if (c.program.m_nPanelSubState == 0) {
    Browse(c, c.right);
  } else {
    Edit(c, c.right);
  }
}

}  // namespace qm::LcdLadderLeftRight
