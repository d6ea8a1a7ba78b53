#ifndef QM_CORE_LADDER_LADMONITORIMAGE_H
#define QM_CORE_LADDER_LADMONITORIMAGE_H

#include <core/model/ElementStates.h>
#include <core/model/LadRunState.h>
#include <core/model/LadderLayout.h>

#include <array>
#include <string>
#include <vector>

namespace qm {

/**
 * @brief Everything one monitor cycle learns of a running ladder program: the
 *        operand states, the block records, the analog values, the conduction
 *        of each cell and the state texts.
 *
 * The monitor worker fills its own image and publishes a copy when a cycle
 * ends; the user interface only ever sees published copies, never one the
 * worker is still writing.
 */
struct LadMonitorImage {
  /// Records of DR1..DR240, then LG1..LG15: value and three state words.
  using DataRegisters = std::array<std::array<int, 4>, 255>;
  using CellRow = std::array<int, kMaxCellsPerRow>;
  using PowerRow = std::array<std::array<int, 2>, kMaxCellsPerRow>;

  ElementStates states{};
  LadRunState run{};
  DataRegisters dataRegisters{};
  std::array<float, 8> afAnalog{};  ///< A1..A8
  std::array<float, 4> afAt{};      ///< AT1..AT4, degrees
  /// The sixth AR parameter as a number with decimals, per AR block.
  std::array<float, 15> afArSixth{};
  /// Per program line: 1 for each cell that conducts.
  std::vector<CellRow> cellState = std::vector<CellRow>(kMaxDisplayRows, CellRow{});
  /// Per program line: the power-flow pairs (now, previous) the grid carries.
  std::vector<PowerRow> cellPower = std::vector<PowerRow>(kMaxDisplayRows, PowerRow{});
  std::array<std::string, 13> stateTexts;
  int highestOnMarker = 0;
  /// Cycles published so far.
  unsigned cycle = 0;
};

}  // namespace qm

#endif
