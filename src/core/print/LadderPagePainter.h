#ifndef QM_CORE_PRINT_LADDERPAGEPAINTER_H
#define QM_CORE_PRINT_LADDERPAGEPAINTER_H

#include <core/platform/DrawContext.h>
#include <core/print/PrintPageInfo.h>

#include <array>
#include <string>

namespace qm {

class CLADProgram;
class Clock;
class LadderPrintTexts;
struct LadderPrintPlan;
struct LadderTablePage;

/**
 * @brief Paints one printed page of a ladder program in its 3- or 5-contact
 *        layout: title block, then the ladder lines, a function-block table
 *        page or an HMI/Text page, as the plan assigns the page.
 *
 * Distances are millimetres converted with the device's pixels per millimetre;
 * the two layouts differ only in the values of their PrintLayout. Painting
 * reads the program, the plan and the texts and changes nothing, so pages can
 * be painted in any order. The page text is "page/last page of the range
 * printed".
 */
class LadderPagePainter final {
public:
  LadderPagePainter(DrawContext& dc, const CLADProgram& program, const LadderPrintPlan& plan,
                    const LadderPrintTexts& texts, const Clock& clock);

  /// Paints page info.page; a page outside the job stays blank.
  void Paint(const PrintPageInfo& info);

private:
  struct PrintLayout;
  static const PrintLayout& LayoutOf(const CLADProgram& program) noexcept;

  // Units
  Point At(Point base, double xMm, double yMm) const noexcept;
  void Line(Point base, double x1, double y1, double x2, double y2);
  void Text(Point base, double x, double y, const std::string& text);

  // Sections
  void TitleBlock();
  void LadderSection();
  void ProgramRow(double y, int grid);
  void ContactCell(double y, int c, int letter);
  void CoilCell(double y, int prefix, int letter);
  void CellLabels(double y, int grid);
  void Links(double y, int row, int lineOnPage);
  void TableSection();
  void DrawTableRows(const LadderTablePage& layout, Point base);
  void ClockRow(Point base);
  void HmiSection();
  void HmiScreen(int screen, int cell);

  // Data
  DrawContext& m_dc;
  const CLADProgram& m_program;
  const LadderPrintPlan& m_plan;
  const LadderPrintTexts& m_texts;
  const Clock& m_clock;
  const PrintLayout& m_layout;
  PrintPageInfo m_info;
  Point m_origin;   ///< the page origin O
  Point m_content;  ///< (O.x, T): the content top
  Pen m_thin, m_thick;
  Font m_small, m_bold, m_hmiLabel;
};

}  // namespace qm

#endif
