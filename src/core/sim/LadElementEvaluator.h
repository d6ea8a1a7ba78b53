#ifndef QM_CORE_SIM_LADELEMENTEVALUATOR_H
#define QM_CORE_SIM_LADELEMENTEVALUATOR_H

#include <core/sim/LadArithmeticElements.h>
#include <core/sim/LadClockElements.h>
#include <core/sim/LadCompareElements.h>
#include <core/sim/LadCounterElements.h>
#include <core/sim/LadFilterElement.h>
#include <core/sim/LadLinkElements.h>
#include <core/sim/LadPidElement.h>
#include <core/sim/LadPwmElements.h>
#include <core/sim/LadRampElement.h>
#include <core/sim/LadShiftRegister.h>
#include <core/sim/LadSimContext.h>
#include <core/sim/LadTimerElements.h>

namespace qm {

/**
 * @brief The evaluation of one function element of the coil column, by its
 *        coil's letter and prefix, after the scan stored the element's input.
 *
 * Letters C, D (MD), F, G (LG with prefix 'L'), I (PI), L, P, R (AR with 'A',
 * DR with 'D'), S (AS with 'A'), T, U (MU), V (CV with 'C', else MV) and X
 * (MX) have an element; any other letter gives 0, as does a number outside
 * its family.
 */
class LadElementEvaluator final {
public:
  explicit LadElementEvaluator(LadSimContext& cx) noexcept
      : timers(cx), counters(cx), pwm(cx), shift(cx), links(cx), clocks(cx), compare(cx), arithmetic(cx),
        pid(cx), ramp(cx), filters(cx) {}
  LadElementEvaluator(const LadElementEvaluator&) = delete;
  LadElementEvaluator& operator=(const LadElementEvaluator&) = delete;

  /// The element's new state, 1 or 0.
  int SimulateElement(char prefix, char letter, int index) noexcept;

  // Data: the families, for their ticks and steps
  LadTimerElements timers;
  LadCounterElements counters;
  LadPwmElements pwm;
  LadShiftRegister shift;
  LadLinkElements links;
  LadClockElements clocks;
  LadCompareElements compare;
  LadArithmeticElements arithmetic;
  LadPidElement pid;
  LadRampElement ramp;
  LadFilterElement filters;
};

}  // namespace qm

#endif
