#ifndef QM_CORE_SIM_LADLINKELEMENTS_H
#define QM_CORE_SIM_LADLINKELEMENTS_H

#include <core/sim/LadSimContext.h>

namespace qm {

class CLADProgram;
class LadOperandValues;

/**
 * @brief The I/O-link elements L01..L08: each publishes a run of its own
 *        operands into its station's eight link bits of W01..W64, or copies a
 *        run of link bits into its operands.
 *
 * The link bits are the first table of the program's simulation link table.
 * A run is cut where it would leave the 64 link bits or the operand family.
 */
class LadLinkElements final {
public:
  static constexpr int kCount = 8;
  static constexpr int kLinkBits = 64;

  explicit LadLinkElements(LadSimContext& cx) noexcept : m_cx(cx) {}

  /// New state of element index (0-based): its input; an ON input transfers.
  int Evaluate(int index) noexcept;

  /// Transfers element index of a program (the monitor does this without a
  /// simulator); nothing for an index outside the elements.
  static void Transfer(CLADProgram& program, LadOperandValues& values, int index) noexcept;
  /// While monitoring: transfers every L element whose coil has power.
  static void SimulateIOLinks(CLADProgram& program, LadOperandValues& values) noexcept;

private:
  LadSimContext& m_cx;
};

}  // namespace qm

#endif
