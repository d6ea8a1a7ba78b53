/*
 * Takes a snapshot of a program for printing and paints its pages from it. Prepare builds the
 * plan, copies blocks, notes, wires and pins, routes the wires, works out the margins and renders
 * the screens, and it must run before PaintPage. Later steps use earlier results: the margins need
 * the blocks, and marking the wires needs their routes, the plan's rows and the margins.
 */
#include "FbdPrintJob.h"

#include "FbdPagePainter.h"

#include <core/fbd/FbdDiagramPainter.h>
#include <core/fbd/FbdPaintInput.h>
#include <core/fbd/FbdWirePainter.h>
#include <core/hmi/RenderHmiPage.h>
#include <core/model/CFBDProgram.h>
#include <core/model/LcdGlyphs.h>

#include <algorithm>

namespace qm {

int FbdPrintJob::Prepare(CFBDProgram& program, const Clock& clock) {
  m_plan = FbdPrintPlan::Build(program);
  // The clone lets the page cells be updated below without touching the program's own blocks.
  m_blocks = program.m_Blocks.Clone();
  // The cells each block lies on now, whether or not the screen ever showed it.
  for (const auto& block : m_blocks.m_aItems) block->UpdatePageCells(m_plan.Rows());
  m_notes = program.m_Notes;
  FbdPaintInput cells;
  cells.pageRows = m_plan.Rows();
  for (CFBDNote& note : m_notes.m_aNotes) note.m_nPage = cells.PageOf(note.m_ptPos);
  m_wires = program.m_Wires;
  m_pins = program.m_Pins;
  FbdWirePainter::RouteForPrint(m_wires, m_pins, &m_blocks);
  m_margins = MarginsFor(m_blocks);
  const int rows = m_plan.Rows();
  FbdWirePainter::MarkPages(m_wires, m_pins, m_plan.DiagramPages(), [this, rows](int page) {
    return FbdPageGeometry::Window((page - 1) / rows, (page - 1) % rows, m_margins);
  });
  m_junctions = FbdDiagramPainter::JunctionPoints(m_pins, m_wires);
  RenderScreens(program, clock);
  return PageCount();
}

FbdPrintMargins FbdPrintJob::MarginsFor(const CItemList& blocks) noexcept {
  // Enough for the tallest block and the longest label; a damaged position
  // asks for no more.
  constexpr int kPad = 2;
  constexpr int kMost = 240;
  FbdPrintMargins m;
  for (const auto& block : blocks.m_aItems) {
    // Measures each block against the cell that holds its position; a negative position counts as
    // cell 0.
    const Rect cell = FbdPageGeometry::Window(std::max(0, block->m_ptPos.x / g_nPageCellWidth),
                                              std::max(0, block->m_ptPos.y / g_nPageCellHeight), {});
    const Rect e = block->DrawnRect();
    m.left = std::max(m.left, cell.left - e.left);
    m.top = std::max(m.top, cell.top - e.top);
    m.right = std::max(m.right, e.right - cell.right);
    m.bottom = std::max(m.bottom, e.bottom - cell.bottom);
  }
  // Keeps each side between 2 and 240: an overhang of 15 gives 17, none gives 2 and 500 gives 240.
  for (int* side : {&m.left, &m.top, &m.right, &m.bottom}) *side = std::clamp(*side + kPad, kPad, kMost);
  return m;
}

void FbdPrintJob::RenderScreens(CFBDProgram& program, const Clock& clock) {
  // The panel may be showing a screen of its own: it gets it back unchanged.
  const auto cells = program.m_anHmiCells;
  const auto digits = program.m_anPanelDigits;
  const int editing = program.m_bHmiFieldEdit;
  program.m_bHmiFieldEdit = 0;
  BuildLcdGlyphMap(program.m_anCharGlyph, program.m_nLanguageVariant);
  for (int n = 1; n <= kHmiScreens; ++n) {
    RenderHmiPage(program, n, clock);
    // Copied at once, because the next RenderHmiPage call works in the same program cells.
    std::copy(program.m_anHmiCells.begin(), program.m_anHmiCells.end(), m_screens[static_cast<std::size_t>(n - 1)].begin());
  }
  program.m_anHmiCells = cells;
  program.m_anPanelDigits = digits;
  program.m_bHmiFieldEdit = editing;
}

void FbdPrintJob::PaintPage(DrawContext& dc, const CFBDProgram& program, const PrintPageInfo& page) {
  FbdPagePainter(dc, program, *this).Paint(page);
}

}  // namespace qm
