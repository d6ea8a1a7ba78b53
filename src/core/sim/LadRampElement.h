#ifndef QM_CORE_SIM_LADRAMPELEMENT_H
#define QM_CORE_SIM_LADRAMPELEMENT_H

#include <core/sim/LadSimContext.h>

namespace qm {

struct RampRun;

/**
 * @brief The analog ramps AR01..AR0F: a value that moves toward one of its
 *        levels at a given rate per second, with a start/stop offset.
 *
 * Time comes from the injected clock's monotonic reading. The physical value
 * is the internal level x A + B. In mode 1 a stop (a rise of the stop input)
 * ramps down to the offset, holds it for 100 ms and ends at level 0, the
 * physical value B.
 */
class LadRampElement final {
public:
  static constexpr int kCount = 15;

  explicit LadRampElement(LadSimContext& cx) noexcept : m_cx(cx) {}

  /// Evaluates ramp index (0-based); returns 0.
  int Evaluate(int index) noexcept;

private:
  // Types
  struct Params {
    double level1 = 0;
    double level2 = 0;
    double maxLevel = 0;
    double offset = 0;
    double rate = 0;  ///< per second
    double a = 0;
    double b = 0;
  };

  // Methods
  Params Decode(int index, int mode) noexcept;
  /// Mode 1; returns whether the error output follows the error flag.
  bool StepModeOne(RampRun& run, int& value, const Params& p, std::int64_t now) noexcept;
  void StepOtherModes(RampRun& run, int& value, const Params& p, std::int64_t now) noexcept;

  LadSimContext& m_cx;
};

}  // namespace qm

#endif
