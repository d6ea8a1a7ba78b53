#ifndef QM_CORE_SIM_LADCOMPAREELEMENTS_H
#define QM_CORE_SIM_LADCOMPAREELEMENTS_H

#include <core/sim/LadSimContext.h>

namespace qm {

/**
 * @brief The analog comparators G01..G1F and the LG elements, which load a
 *        value on a rise of their input.
 *
 * An LG coil has its own record and its own state: it never touches the
 * comparator of the same number. Its value is the LG value record of the
 * program (after the data-register values).
 */
class LadCompareElements final {
public:
  static constexpr int kComparators = 31;
  static constexpr int kLgCount = 15;

  explicit LadCompareElements(LadSimContext& cx) noexcept : m_cx(cx) {}

  /// New state of comparator index (0-based); 0 outside the comparators.
  int EvaluateComparator(int index) noexcept;
  /// New state of LG index (0-based): ON for the evaluation of a rise.
  int EvaluateLg(int index) noexcept;

private:
  LadSimContext& m_cx;
};

}  // namespace qm

#endif
