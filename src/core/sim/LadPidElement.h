#ifndef QM_CORE_SIM_LADPIDELEMENT_H
#define QM_CORE_SIM_LADPIDELEMENT_H

#include <core/sim/LadSimContext.h>

namespace qm {

/**
 * @brief The PID controllers PI01..PI0F: an incremental PID step once per
 *        sample time while the input is ON.
 *
 * Time comes from the injected clock's monotonic reading. The sample time Ts
 * is in hundredths of a second, both where it weighs the terms and where it
 * is compared with the time since the last step. A controller with Ts or KP
 * of 0 reports an error on its error output while its input is ON.
 */
class LadPidElement final {
public:
  static constexpr int kCount = 15;

  explicit LadPidElement(LadSimContext& cx) noexcept : m_cx(cx) {}

  /// Evaluates controller index (0-based); returns 0.
  int Evaluate(int index) noexcept;

private:
  LadSimContext& m_cx;
};

}  // namespace qm

#endif
