#ifndef QM_CORE_SIM_TRIMMEDMEANACCUMULATOR_H
#define QM_CORE_SIM_TRIMMEDMEANACCUMULATOR_H

#include <cstdint>
#include <span>

namespace qm {

/**
 * @brief The filters' mean of samples without their largest and their smallest
 *        value, gathered one sample at a time so that a long window needs no
 *        sample store.
 *
 * With one largest and one smallest value left out the sum is divided by the
 * count minus 2. Where that leaves nothing to divide by, the samples
 * themselves are averaged: one sample is its own mean, two different samples
 * give their plain mean, equal samples their common value. No samples give 0.
 * Integer division truncates toward zero.
 */
class TrimmedMeanAccumulator final {
public:
  // General Methods
  void Add(int sample) noexcept;
  void Clear() noexcept { *this = TrimmedMeanAccumulator{}; }
  int Mean() const noexcept;
  int Count() const noexcept { return m_count; }

  // Static Methods
  static int MeanOf(std::span<const int> samples) noexcept;

private:
  int m_count = 0;
  std::int64_t m_sum = 0;
  int m_max = 0;
  int m_min = 0;
};

}  // namespace qm

#endif
