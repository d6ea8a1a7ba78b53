#ifndef QM_CORE_LADDER_COMPARERESULTMODEL_H
#define QM_CORE_LADDER_COMPARERESULTMODEL_H

#include "LadderCompare.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qm {

/**
 * @brief The compare result list: its own copy of the differences and the
 *        rows the list shows (index, displayed line, kind), or the single row
 *        "0" / "No difference".
 */
class CompareResultModel final {
public:
  using Row = std::array<std::string, 3>;

  /// Where a selected row points in the ladder view.
  struct Mark {
    int line = 0;        ///< displayed line
    int markColumn = 0;  ///< 2 x column, + 1 for a link difference
  };

  /// Column titles: "Index", the line, "Differenc Type" (texts 61727, 61645, 61711).
  static std::array<std::string, 3> Titles();
  /// The text of a difference kind ("Coil", "Function block", "Parameter", "OR line").
  static std::string KindText(int kind);

  void SetDifferences(std::vector<CompareDifference> differences) { m_differences = std::move(differences); }
  const std::vector<CompareDifference>& Differences() const noexcept { return m_differences; }
  std::vector<Row> Rows() const;
  /// The cursor mark of a row; none without differences or outside the list.
  std::optional<Mark> MarkOf(int row) const noexcept;

private:
  std::vector<CompareDifference> m_differences;
};

}  // namespace qm

#endif
