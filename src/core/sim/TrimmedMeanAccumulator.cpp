/*
 * Keeps a running count, sum, largest and smallest, so Mean() can be asked after any sample.
 */
#include "TrimmedMeanAccumulator.h"

#include <algorithm>

namespace qm {

void TrimmedMeanAccumulator::Add(int sample) noexcept {
  // Seeding from the first sample keeps the initial 0 from counting as an extreme.
  m_max = m_count == 0 ? sample : std::max(m_max, sample);
  m_min = m_count == 0 ? sample : std::min(m_min, sample);
  m_sum += sample;
  ++m_count;
}

int TrimmedMeanAccumulator::Mean() const noexcept {
  if (m_count == 0) return 0;
  // Equal samples (one sample included): the largest and the smallest are one.
  if (m_max == m_min) return m_max;
  if (m_count == 2) return static_cast<int>(m_sum / 2);
  // For 2, 5, 6, 20: (33 - 20 - 2) / 2 gives 5.
  return static_cast<int>((m_sum - m_max - m_min) / (m_count - 2));
}

int TrimmedMeanAccumulator::MeanOf(std::span<const int> samples) noexcept {
  TrimmedMeanAccumulator mean;
  for (const int s : samples) mean.Add(s);
  return mean.Mean();
}

}  // namespace qm
