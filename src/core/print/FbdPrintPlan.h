#ifndef QM_CORE_PRINT_FBDPRINTPLAN_H
#define QM_CORE_PRINT_FBDPRINTPLAN_H

#include <deque>
#include <string>
#include <unordered_map>

namespace qm {

class CFBDProgram;
class CItemBase;

/// A place in the parameter tables: a row of a print-list entry's rows.
struct FbdTablePlace {
  int entry = 0;  ///< position in the print list
  int row = 0;    ///< row within that entry's rows
  friend bool operator==(const FbdTablePlace&, const FbdTablePlace&) = default;
};

/**
 * @brief What one FBD print job prints: the page grid, the print list of the
 *        parameter tables (blocks in table order, never split points) and
 *        where each parameter page ends.
 *
 * The document is R x C diagram pages (cells numbered down each column), the
 * parameter pages, then the HMI/Text pages: H01..H10 on one, and H11..H1F on
 * a second when the program holds any of them. A parameter page holds at most 22
 * rows of blocks; a block that needs more than a page goes on over the next
 * one, so nothing ever reaches the title block. Made once per job (Build is
 * pure); the lists are the job's, not the process's.
 */
class FbdPrintPlan final {
public:
  // Types
  enum class PageKind { None, Diagram, Parameters, Hmi };
  /// The rows of one parameter page: from first up to end (exclusive).
  struct TableRange {
    FbdTablePlace first;
    FbdTablePlace end;
  };

  // Constants
  static constexpr int kRowsPerPage = 22;
  static constexpr int kLabelBytesPerRow = 60;
  static constexpr int kLastFunctionBlock = 499;
  static constexpr int kHmiScreens = 31;
  static constexpr int kHmiScreensPerPage = 16;

  // General methods
  /// The plan of a program as it stands.
  static FbdPrintPlan Build(const CFBDProgram& program);
  /// Rebuilds the print list: operand blocks kind by kind up to the model's
  /// counts, the High and the Low blocks by number, function blocks B001..B499.
  void BuildPrintPages(const CFBDProgram& program);
  /// Rebuilds the page ends of the parameter section from the print list.
  void CountParameterRows(const CFBDProgram& program);
  /// The block index of the first block of that name that is no split point; -1 for none.
  int FindBlockIndexByName(const std::string& name) const;
  /// The name of operand number n of a kind: its prefix and "%.2X".
  static std::string OperandBlockName(int type, int n);
  /// The rows a block is given in the tables (its parameter lines and label rows).
  static int ParameterRows(const CItemBase& block) noexcept;

  // Getters
  int Rows() const noexcept { return m_rows; }
  int Columns() const noexcept { return m_columns; }
  int DiagramPages() const noexcept { return m_rows * m_columns; }
  int ParameterPages() const noexcept { return static_cast<int>(g_FbdPrintBreaks.size()); }
  int HmiPages() const noexcept { return m_hmiPages; }
  int PageCount() const noexcept { return DiagramPages() + ParameterPages() + m_hmiPages; }
  PageKind KindOf(int page) const noexcept;
  /// The rows of parameter page k (1-based).
  TableRange ParameterPage(int k) const noexcept;

  // Data
  /// Block indices in table order.
  std::deque<int> g_FbdPrintList;
  /// One per parameter page: where the page ends (exclusive).
  std::deque<FbdTablePlace> g_FbdPrintBreaks;

private:
  // Methods
  void IndexNames(const CFBDProgram& program);
  /// Whether a block of a screen after the first page's (H11..H1F) is in the program.
  static bool HoldsLaterScreens(const CFBDProgram& program);
  void AppendNamed(const std::string& name);
  void AppendConstants(const CFBDProgram& program, const std::string& prefix);

  // Data
  int m_rows = 1;
  int m_columns = 1;
  int m_hmiPages = 1;
  std::unordered_map<std::string, int> m_nameIndex;
};

}  // namespace qm

#endif
