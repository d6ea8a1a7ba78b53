#ifndef QM_CORE_PRINT_FBDPAGEPAINTER_H
#define QM_CORE_PRINT_FBDPAGEPAINTER_H

#include "FbdPageGeometry.h"
#include "FbdPrintPlan.h"

#include <core/platform/DrawContext.h>
#include <core/print/PrintPageInfo.h>

namespace qm {

class CFBDProgram;
class FbdPrintJob;

/**
 * @brief Paints one printed page of an FBD program on A4 landscape: a diagram
 *        page (one page cell), a parameter table page or the HMI/Text page,
 *        then on every page the frame and the title block.
 *
 * A diagram page shows its cell and the job's margins inside the frame above
 * the title block, and draws nothing beyond: its own blocks whole, the wires
 * marked for it cut at the frame.
 *
 * Everything is laid out from the drawing rectangle (FbdPageGeometry). The
 * diagram is the job's copy; the program gives only its title texts, its user
 * glyphs and its value tables.
 */
class FbdPagePainter final {
public:
  FbdPagePainter(DrawContext& dc, const CFBDProgram& program, FbdPrintJob& job) noexcept;
  FbdPagePainter(const FbdPagePainter&) = delete;
  FbdPagePainter& operator=(const FbdPagePainter&) = delete;

  /// Paints page info.page of the job; a page outside it stays blank.
  void Paint(const PrintPageInfo& info);

  // The parts of a page
  /// The blocks, notes, wires and junction dots on page cell p.
  void PrintDiagramPage(int p);
  /// The white margins and title-block band, the frame, the rules and texts
  /// of the title block with page number p.
  void PrintTitleBlock(int p);
  /// The table of one parameter page.
  void PrintParameterTables(const FbdPrintPlan::TableRange& range);
  /// HMI/Text page h: screens H01..H10 (h = 1) or H11..H1F, in four rows of four.
  void PrintHmiPages(int h);

private:
  // Methods
  Point GridPoint(double x, double y) const noexcept;
  /// The texts of one block's rows [from, to) from table row `firstRow`;
  /// returns the last table row used.
  int PrintBlockRows(int entry, int from, int to, int firstRow);
  void TableRule(int rowBelow);

  // Data
  DrawContext& m_dc;
  const CFBDProgram& m_program;
  FbdPrintJob& m_job;
  FbdPageGeometry m_g;
};

}  // namespace qm

#endif
