#ifndef QM_CORE_SIM_LADFILTERELEMENT_H
#define QM_CORE_SIM_LADFILTERELEMENT_H

#include <core/sim/LadSimContext.h>

namespace qm {

struct FilterRun;

/**
 * @brief The filters F01..F1F: a three-stage moving average, a time average
 *        over a window of scans, and maximum and minimum holds.
 *
 * Averages leave out one largest and one smallest sample (see
 * TrimmedMeanAccumulator). The time average gathers its window as running
 * group sums, so a window of any length holds no samples. Values stay within
 * 0..9999.
 */
class LadFilterElement final {
public:
  static constexpr int kCount = 31;
  static constexpr int kScanMs = 400;
  static constexpr int kGroupSamples = 1000;

  explicit LadFilterElement(LadSimContext& cx) noexcept : m_cx(cx) {}

  /// New state of filter index (0-based); 0 outside the filters.
  int Evaluate(int index) noexcept;

  /// Samples a time-average window holds: window / 400 ms, at least 1.
  static int WindowSamples(int time, int unit) noexcept;

private:
  int ThreeStage(FilterRun& run, int source, int stage, int& value) noexcept;
  int TimeAverage(FilterRun& run, int source, int samples, int& value) noexcept;

  LadSimContext& m_cx;
};

}  // namespace qm

#endif
