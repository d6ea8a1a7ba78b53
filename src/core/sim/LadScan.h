#ifndef QM_CORE_SIM_LADSCAN_H
#define QM_CORE_SIM_LADSCAN_H

#include <core/sim/LadSimContext.h>

#include <cstdint>

namespace qm {

class LadElementEvaluator;
struct ElementInput;

/**
 * @brief The steps of one scan over a ladder program's grid: contact states,
 *        power flow column by column, the coil column, the shift register's
 *        outputs, the analog values and the clock registers.
 *
 * Power-flow pairs hold +1 (powered), -1 (unpowered) or 0 (neither, the start
 * value left of a falling-edge contact), now first; the pass itself is
 * LadPowerFlow's, which the monitor shares. A '-' cell always conducts and a
 * blank one never does.
 * Element numbers come from the cells' hex digits and are bounded by their
 * families: a coil whose number lies outside its family does nothing.
 */
class LadScan final {
public:
  LadScan(LadSimContext& cx, LadElementEvaluator& elements) noexcept : m_cx(cx), m_elements(elements) {}

  /// Contact and coil states of every program line from the operand states
  /// (edge contacts after column 1 keep what the power flow gave them), and
  /// the panel's I/O status texts.
  void EvaluateCellStates(int phase) noexcept;
  void PowerFlow() noexcept;
  void CoilColumn() noexcept;
  /// Shift register outputs, when a shift register coil is in the grid.
  void DistributeShiftOutputs() noexcept;
  /// Analog outputs AQ1..AQ4 and the scaled analog inputs V1..V8.
  void UpdateAnalogValues() noexcept;
  /// The scan's calendar reading into DRD9..DRDF.
  void CopyClock() noexcept;
  /// The now-value left of every falling-edge contact becomes 0 (neither),
  /// its cell state 0: no edge pulses in the first scan.
  void MarkFallingEdgesNeither() noexcept;
  /// Advances the timer of every T coil by one tick.
  void AdvanceTimers() noexcept;

  /// Program lines the grid holds, and contact columns per line.
  int Lines() const noexcept;
  int Contacts() const noexcept;

private:
  // Types
  struct Coil {
    char prefix;
    char letter;
    int index;
  };
  /// Where a coil's element keeps its input and its state.
  struct CoilTarget {
    ElementInput* input = nullptr;
    bool keepsPrevious = true;  ///< the input's previous value follows the scan
    int* state = nullptr;
  };

  // Methods
  std::uint8_t Byte(int line, int offset) const noexcept;
  char Letter(int line, int column) const noexcept;
  /// Element index (number - 1) of the two hex digits at a line offset; -1
  /// for digits that are not hex.
  int NumberIndex(int line, int offset) const noexcept;
  Coil CoilOf(int line) const noexcept;
  int ContactState(int line, int column) const noexcept;
  int CoilState(const Coil& coil) const noexcept;
  void RebuildStateTexts() noexcept;
  void BitCoil(const Coil& coil, bool input, bool previous) noexcept;
  CoilTarget TargetOf(const Coil& coil) noexcept;

  // Data
  LadSimContext& m_cx;
  LadElementEvaluator& m_elements;
};

}  // namespace qm

#endif
