#ifndef QM_CORE_PRINT_LADDERPRINTJOB_H
#define QM_CORE_PRINT_LADDERPRINTJOB_H

#include "LadderPrintPlan.h"
#include "LadderPrintTexts.h"

namespace qm {

class CLADProgram;
class Clock;
class DrawContext;
struct PrintPageInfo;

/**
 * @brief The print data of a ladder view: the block texts and the plan of the
 *        last prepared job, which every page of that job paints from.
 *
 * Prepare runs once before the print dialog (the print preparation); the
 * block texts are rebuilt only while the tables are printed and otherwise
 * keep what the last job built. Painting a page changes nothing here.
 */
class LadderPrintJob final {
public:
  /// Builds the texts and the plan and stores the plan in the program's
  /// print fields; returns the page count.
  int Prepare(CLADProgram& program, const HmiGridRenderer& renderHmi);
  /// Paints one page of the prepared job.
  void PaintPage(DrawContext& dc, const CLADProgram& program, const PrintPageInfo& page, const Clock& clock) const;

  int PageCount() const noexcept { return m_plan.PageCount(); }
  const LadderPrintPlan& Plan() const noexcept { return m_plan; }
  const LadderPrintTexts& Texts() const noexcept { return m_texts; }

private:
  LadderPrintTexts m_texts;
  LadderPrintPlan m_plan;
};

/// How printing fills the HMI/Text screens of a ladder program.
HmiGridRenderer LadderHmiPrintRenderer();

}  // namespace qm

#endif
