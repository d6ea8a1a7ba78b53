#ifndef QM_CORE_MODEL_CELLPOWERTABLE_H
#define QM_CORE_MODEL_CELLPOWERTABLE_H

#include <core/model/HeapArray.h>
#include <core/model/LadderLayout.h>

#include <array>
#include <cstddef>

namespace qm {

/**
 * @brief The power flowing into and out of each cell of a ladder program's
 *        display rows while simulating: a pair of ints per cell.
 *
 * Every program powers all cells of its lines when made and when its
 * dimensions change, and most programs are never simulated. Until its first
 * write the table keeps only how many lines and cells are powered, and a read
 * sees {1, 1} there and zeros elsewhere; the first write makes the 72 KB
 * table with those values.
 */
class CellPowerTable final {
public:
  // Types
  using Pair = std::array<int, 2>;
  using Row = std::array<Pair, kMaxCellsPerRow>;

  // Constructors / Destructor
  CellPowerTable() = default;
  CellPowerTable(const CellPowerTable&) = delete;
  CellPowerTable& operator=(const CellPowerTable&) = delete;

  // Getters
  static constexpr std::size_t size() noexcept { return kMaxDisplayRows; }
  /// Whether anything was written yet.
  bool IsMade() const noexcept { return m_rows.IsMade(); }
  Row* data() { return Own().data(); }

  // General Methods
  /// Every pair of the first `cells` cells of the first `lines` rows powered
  /// ({1, 1}); the rest stays as it was.
  void PowerAll(std::size_t lines, std::size_t cells);

  // Operators
  Row& operator[](std::size_t row) { return Own()[row]; }
  const Row& operator[](std::size_t row) const noexcept;

private:
  // Methods
  HeapArray<Row, kMaxDisplayRows>::Storage& Own();

  // Data
  HeapArray<Row, kMaxDisplayRows> m_rows;
  /// While the table is unmade: the rows, and the cells of each, powered.
  std::size_t m_poweredLines = 0;
  std::size_t m_poweredCells = 0;
};

}  // namespace qm

#endif
