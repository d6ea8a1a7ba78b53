#ifndef QM_CORE_MODEL_LADRUNSTATE_H
#define QM_CORE_MODEL_LADRUNSTATE_H

#include <core/model/FilterState.h>

#include <array>
#include <cstddef>

namespace qm {

/**
 * @brief The run-time records of a ladder program's function blocks, which the
 *        simulator and the monitor fill and the views show.
 *
 * Entry n - 1 belongs to block n; the meaning of each int slot is the monitor's
 * and the simulator's (slot 0 is the current value where a block has one).
 */
struct LadRunState {
  /// MV records: slots 3 and 4 hold the current values of From and To.
  static constexpr std::size_t kMoveFromSlot = 3;
  /// CV records: slot 0 the result, slots 3..7 the current values of the
  /// source, its range and the output range.
  static constexpr std::size_t kConvertSourceSlot = 3;
  /// MX records: slot 0 the output, slots 4..7 the current values of V0..V3.
  static constexpr std::size_t kMultiplexerValueSlot = 4;
  /// MU records: slots 0..2 the slave ID, the address and the data.
  static constexpr std::size_t kModbusSlaveSlot = 0;
  /// Comparator records: slots 0..2 the current Ax, Ay and the reference shown.
  static constexpr std::size_t kCompareAxSlot = 0;

  std::array<std::array<int, 9>, 31> aTimers{};
  std::array<std::array<int, 10>, 31> aCounters{};
  std::array<int, 31> anCounterWords{};  ///< the word kept per counter
  std::array<FilterState, 31> aFilters{};
  std::array<std::array<int, 7>, 2> aPwm{};
  /// P01, P02: milliseconds into the current period, kept by the simulator.
  std::array<int, 2> anPwmElapsedMs{};
  int nPwmWord = -1;  ///< the PWM word the simulator starts from
  std::array<int, 31> anRtc{};
  std::array<std::array<int, 4>, 31> aComparators{};
  std::array<std::array<int, 7>, 31> aAS{};
  std::array<std::array<int, 7>, 31> aMD{};
  std::array<std::array<int, 5>, 31> aMV{};
  std::array<std::array<int, 18>, 15> aPI{};
  std::array<std::array<int, 8>, 15> aMX{};
  std::array<std::array<int, 20>, 15> aAR{};
  std::array<std::array<int, 5>, 15> aMU{};
  std::array<std::array<int, 8>, 15> aCV{};
  std::array<std::array<int, 3>, 4> aAT{};
  std::array<std::array<int, 3>, 4> aAQ{};
  std::array<float, 4> afAq{};  ///< AQ1..AQ4 as shown (value / 100)
  std::array<int, 16> anV{};    ///< V1..V8 (value x 100), then eight further values
  int nShiftPosition = 1;       ///< the output (1..count) the shift register drives
  int bShiftOutput = 0;         ///< the shift register is enabled and drives it
};

}  // namespace qm

#endif
