#ifndef QM_CORE_PRINT_LADDERPRINTPLAN_H
#define QM_CORE_PRINT_LADDERPRINTPLAN_H

#include <core/hmi/RenderHmiPages.h>

#include <array>
#include <functional>
#include <vector>

namespace qm {

class CLADProgram;
class LadderPrintTexts;

/// Writes a program's HMI/Text screens into a grid that starts blank (glyph 279).
using HmiGridRenderer = std::function<void(const CLADProgram&, HmiGlyphGrid&)>;

/**
 * @brief What one ladder print job prints: the rows, the lines per page, the
 *        three runs of pages, the vertical-link flags and the HMI/Text screens.
 *
 * Made once per job before the first page (Build is pure); the page painter
 * only reads it, so pages paint in any order and range. The program's own
 * print fields take the results (Store) as the rest of the application reads
 * them: the switches are m_anPrintOptions {title, symbols, comments, tables,
 * HMI/Text}, the first and last row m_nPrintFirstLine and m_nPrintLastLine,
 * the lines per page m_nPrintLinesPerPage and the link flags m_printLinkMarks.
 */
struct LadderPrintPlan {
  // Constants
  static constexpr int kTitleLines = 12;     ///< lines per page under a title block
  static constexpr int kPlainLines = 16;     ///< lines per page without one
  static constexpr int kFirstTableLines = 46;  ///< table lines of the first table page
  static constexpr int kTableLines = 47;       ///< and of every further one
  static constexpr int kHmiPages = 4;
  static constexpr int kLinkColumns = 5;

  enum class PageKind { None, Ladder, Table, Hmi };

  // Data
  bool title = true, symbols = true, comments = true, tables = true, hmi = true;
  int firstRow = 1;  ///< 1-based
  int lastRow = 0;   ///< 1-based; 0: no row
  int linesPerPage = kTitleLines;
  int ladderPages = 0;
  int tablePages = 0;
  int hmiPages = 0;
  /// Per display row in use and contact column: a vertical link line runs there.
  std::vector<std::array<int, kLinkColumns>> linkFlags;
  HmiGlyphGrid hmiGlyphs;

  // General methods
  /// The plan of a program; the texts are those built for this job (or empty
  /// when the tables are not printed), the renderer fills the HMI/Text grid.
  static LadderPrintPlan Build(const CLADProgram& program, const LadderPrintTexts& texts,
                               const HmiGridRenderer& renderHmi);
  /// The last display row to print (1-based, 0 for none).
  static int LastPrintedRow(const CLADProgram& program, bool comments);
  /// Table pages for a number of table lines: 46 on the first, 47 on the rest.
  static int TablePagesFor(int lines) noexcept;
  /// Writes the results into the program's print fields.
  void Store(CLADProgram& program) const;

  // Getters
  int PageCount() const noexcept { return ladderPages + tablePages + hmiPages; }
  int RowCount() const noexcept { return lastRow >= firstRow ? lastRow - firstRow + 1 : 0; }
  PageKind KindOf(int page) const noexcept;
  /// Whether a display row has a link in a column (false outside the table).
  bool HasLink(int row, int column) const noexcept;
};

}  // namespace qm

#endif
