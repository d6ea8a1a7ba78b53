#ifndef QM_CORE_PRINT_FBDPRINTJOB_H
#define QM_CORE_PRINT_FBDPRINTJOB_H

#include "FbdPageGeometry.h"
#include "FbdPrintPlan.h"

#include <core/model/CFBDNote.h>
#include <core/model/CItemList.h>
#include <core/model/CPinList.h>
#include <core/model/CWire.h>
#include <core/print/PrintPageInfo.h>

#include <array>
#include <vector>

namespace qm {

class CFBDProgram;
class Clock;
class DrawContext;

/**
 * @brief One print job of an FBD program: its plan, its own copy of the
 *        diagram (blocks, notes, wires and pins, the wires routed once), the
 *        junction dots of those wires and the HMI/Text screens H01..H1F.
 *
 * Prepare reads the program as it stands; printing then paints the job's
 * copy, so no selected or print flag, path or hit area of the program changes
 * and the selection is as it was when the job ends. Pages paint in any order.
 */
class FbdPrintJob final {
public:
  // Types and constants
  /// The screens a job renders: H01 to H1F, sixteen a page.
  static constexpr int kHmiScreens = FbdPrintPlan::kHmiScreens;
  using LcdCells = std::array<int, 64>;
  using HmiScreens = std::array<LcdCells, kHmiScreens>;

  // General methods
  /// Builds the job from the program; returns its page count.
  int Prepare(CFBDProgram& program, const Clock& clock);
  /// Paints one page of the job; a page outside it stays blank.
  void PaintPage(DrawContext& dc, const CFBDProgram& program, const PrintPageInfo& page);

  // Getters
  int PageCount() const noexcept { return m_plan.PageCount(); }
  const FbdPrintPlan& Plan() const noexcept { return m_plan; }
  const HmiScreens& Screens() const noexcept { return m_screens; }
  /// The junction dots of the job's wires (diagram points).
  const std::vector<Point>& JunctionDots() const noexcept { return m_junctions; }
  /// How far past its cell every diagram page shows.
  const FbdPrintMargins& Margins() const noexcept { return m_margins; }
  /// The job's copy of the wires, each marked for the pages its path crosses.
  const CWireList& Wires() const noexcept { return m_wires; }

  /// Room past the cells for every block's picture and labels, each block
  /// counted on its own cell, and a little more so that nothing touches the frame.
  static FbdPrintMargins MarginsFor(const CItemList& blocks) noexcept;

private:
  friend class FbdPagePainter;

  /// Renders screens H01..H1F into the job; the program's LCD buffer, edit
  /// marks and digits are as they were afterwards.
  void RenderScreens(CFBDProgram& program, const Clock& clock);

  // Data
  FbdPrintPlan m_plan;
  CItemList m_blocks;
  CFBDNoteList m_notes;
  CWireList m_wires;
  CPinList m_pins;
  std::vector<Point> m_junctions;
  FbdPrintMargins m_margins;
  HmiScreens m_screens{};
};

}  // namespace qm

#endif
