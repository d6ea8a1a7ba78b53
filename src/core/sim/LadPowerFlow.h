#ifndef QM_CORE_SIM_LADPOWERFLOW_H
#define QM_CORE_SIM_LADPOWERFLOW_H

#include <core/model/LadderLayout.h>

#include <array>
#include <span>

namespace qm {

class CLADProgram;

/**
 * @brief The power flow through the contact columns of a ladder program's
 *        grid: fills the power-flow pairs of every program line from the cell
 *        states, column by column, and gives each edge contact its state for
 *        the pass.
 *
 * The simulator's scan runs it on the program's tables; the monitor on the
 * tables of its working image, from the states the relay reported. Pairs hold
 * +1 (powered) or -1 (unpowered), now first; pair 0 is the left rail and is
 * only read. Only the link marks join lines vertically.
 */
class LadPowerFlow final {
public:
  // Types
  using StateRow = std::array<int, kMaxCellsPerRow>;
  using PowerRow = std::array<std::array<int, 2>, kMaxCellsPerRow>;
  /// What a joined group whose top line has no power carries.
  enum class Groups {
    kEdgesFeed,       ///< the scan: a falling edge in the group passes its pulse to all of it
    kPoweredRowsOnly  ///< the monitor: only lines below with power and a conducting cell feed it
  };

  // Constructors
  /// The tables hold at least Lines(program) rows.
  LadPowerFlow(const CLADProgram& program, std::span<StateRow> states, std::span<PowerRow> power,
               Groups groups) noexcept;
  /// Over the program's own cell state and power-flow tables.
  LadPowerFlow(CLADProgram& program, Groups groups) noexcept;
  LadPowerFlow(const LadPowerFlow&) = delete;
  LadPowerFlow& operator=(const LadPowerFlow&) = delete;

  // General Methods
  /// One pass over every contact column.
  void Run() noexcept;
  /// The now-value left of every falling-edge contact becomes 0 (neither),
  /// its cell state 0: a start from lit rails gives no edge pulse.
  void MarkFallingEdgesNeither() noexcept;

  // Static Methods
  /// Program lines the grid holds (the line count, bounded by the grid).
  static int Lines(const CLADProgram& program) noexcept;

private:
  char Letter(int line, int column) const noexcept;
  bool Linked(int line, int column) const noexcept;
  void Column(int g) noexcept;
  void SetPower(int line, int g, bool on) noexcept;

  const CLADProgram& m_program;
  std::span<StateRow> m_states;
  std::span<PowerRow> m_power;
  const Groups m_groups;
  const int m_lines;
  const int m_contacts;
};

}  // namespace qm

#endif
