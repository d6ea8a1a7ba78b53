#ifndef QM_CORE_SIM_LADARITHMETICELEMENTS_H
#define QM_CORE_SIM_LADARITHMETICELEMENTS_H

#include <core/sim/LadSimContext.h>

namespace qm {

/**
 * @brief The word elements of the ladder simulator: add/subtract (AS),
 *        multiply/divide (MD), multiplexer (MX), data register (DR), MU, move
 *        (MV) and scale conversion (CV).
 *
 * Each evaluation decodes the element's parameters first, whatever its input.
 * Results outside -32768..32767 saturate and switch the element's error output
 * ON; a division by zero gives 0 with the error output ON. Arithmetic is done
 * wide enough never to overflow.
 */
class LadArithmeticElements final {
public:
  explicit LadArithmeticElements(LadSimContext& cx) noexcept : m_cx(cx) {}

  /// Each returns the element's new state for index (0-based); 0 outside the
  /// family. AS, MD and MX return 0, the others their input.
  int EvaluateAs(int index) noexcept;
  int EvaluateMd(int index) noexcept;
  int EvaluateMx(int index) noexcept;
  int EvaluateDr(int index) noexcept;
  int EvaluateMu(int index) noexcept;
  int EvaluateMv(int index) noexcept;
  int EvaluateCv(int index) noexcept;

private:
  int EvaluateThreeOperands(int index, const auto& table, auto& shownRows, auto& runs,
                            auto compute) noexcept;

  LadSimContext& m_cx;
};

}  // namespace qm

#endif
