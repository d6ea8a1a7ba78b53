/*
 * Routes an element to the evaluator of its family and returns the new state that evaluator gives.
 * The letter selects the family, and the prefix matters only for G, R, S and V, where families
 * share a letter. An unknown letter gives 0.
 */
#include "LadElementEvaluator.h"

namespace qm {

int LadElementEvaluator::SimulateElement(char prefix, char letter, int index) noexcept {
  switch (letter) {
    case 'C': return counters.Evaluate(index);
    case 'D': return arithmetic.EvaluateMd(index);
    case 'F': return filters.Evaluate(index);
    case 'G': return prefix == 'L' ? compare.EvaluateLg(index) : compare.EvaluateComparator(index);
    case 'I': return pid.Evaluate(index);
    case 'L': return links.Evaluate(index);
    case 'P': return pwm.Evaluate(index);
    case 'R':
      if (prefix == 'A') return ramp.Evaluate(index);
      if (prefix == 'D') return arithmetic.EvaluateDr(index);
      // Any prefix other than A or D lands here, so new R families need their test above.
      return clocks.Evaluate(index);
    case 'S': return prefix == 'A' ? arithmetic.EvaluateAs(index) : shift.Evaluate();
    case 'T': return timers.Evaluate(index);
    case 'U': return arithmetic.EvaluateMu(index);
    case 'V': return prefix == 'C' ? arithmetic.EvaluateCv(index) : arithmetic.EvaluateMv(index);
    case 'X': return arithmetic.EvaluateMx(index);
    default: return 0;
  }
}

}  // namespace qm
