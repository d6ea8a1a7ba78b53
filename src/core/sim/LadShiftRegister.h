#ifndef QM_CORE_SIM_LADSHIFTREGISTER_H
#define QM_CORE_SIM_LADSHIFTREGISTER_H

#include <core/sim/LadSimContext.h>

namespace qm {

/**
 * @brief The program's one shift register: while enabled, each rise of its
 *        clock input moves a single ON bit one output further, wrapping after
 *        the last output; its outputs are written after the coil column.
 */
class LadShiftRegister final {
public:
  static constexpr int kMaxOutputs = 8;

  explicit LadShiftRegister(LadSimContext& cx) noexcept : m_cx(cx) {}

  /// New state of the register: its input. Steps the position.
  int Evaluate() noexcept;
  /// Writes the outputs from the register's result (held in its input).
  void DistributeShiftOutputs() noexcept;

private:
  int OutputCount() const noexcept;

  LadSimContext& m_cx;
};

}  // namespace qm

#endif
