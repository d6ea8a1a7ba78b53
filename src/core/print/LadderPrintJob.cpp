/*
 * Builds the texts and plan of a ladder print job and then paints its pages from them, so
 * PaintPage depends on an earlier Prepare.
 */
#include "LadderPrintJob.h"

#include "LadderPagePainter.h"

#include <core/model/CLADProgram.h>

namespace qm {

int LadderPrintJob::Prepare(CLADProgram& program, const HmiGridRenderer& renderHmi) {
  // Has to precede Build, which takes the number of table pages from these lines.
  if (program.m_anPrintOptions[3] != 0) m_texts.BuildBlockPrintTexts(program);
  m_plan = LadderPrintPlan::Build(program, m_texts, renderHmi);
  m_plan.Store(program);
  return m_plan.PageCount();
}

void LadderPrintJob::PaintPage(DrawContext& dc, const CLADProgram& program, const PrintPageInfo& page,
                               const Clock& clock) const {
  LadderPagePainter(dc, program, m_plan, m_texts, clock).Paint(page);
}

HmiGridRenderer LadderHmiPrintRenderer() {
  return [](const CLADProgram& program, HmiGlyphGrid& grid) { RenderHmiPages(program, grid); };
}

}  // namespace qm
