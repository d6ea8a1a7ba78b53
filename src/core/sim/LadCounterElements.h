#ifndef QM_CORE_SIM_LADCOUNTERELEMENTS_H
#define QM_CORE_SIM_LADCOUNTERELEMENTS_H

#include <core/sim/LadSimContext.h>

namespace qm {

/**
 * @brief The 31 counters C01..C1F of the ladder simulator: up/down counters,
 *        high-speed counters and the window comparator.
 *
 * Counts stay within 0..999999. The current value and the presets are
 * published in the program's run-time image. The window comparator (mode 8)
 * measures its window in simulated time: each frame tick adds 0.4 s to the
 * window of every mode-8 counter whose input is ON.
 */
class LadCounterElements final {
public:
  static constexpr int kCount = 31;
  static constexpr int kMaxValue = 999999;
  static constexpr float kTickSeconds = 0.4f;

  explicit LadCounterElements(LadSimContext& cx) noexcept : m_cx(cx) {}

  /// The counter's mode (high nibble of its mode byte); 0 outside the counters.
  int Mode(int index) const noexcept;
  /// New state of counter index (0-based); 0 outside the counters.
  int Evaluate(int index) noexcept;
  /// One tick of simulated time for the windows of mode-8 counters.
  void Advance() noexcept;

private:
  // Methods
  int InputState(int index, int firstByte) const noexcept;
  /// State of the high-speed input the counter counts, and the count one of
  /// its pulses adds.
  int HighSpeedState(int index) const noexcept;
  int HighSpeedStep(int index) const noexcept;
  int& Value(int index) noexcept;
  void Count(int index, int step) noexcept;
  int UpDown(int index, int out, int preset, bool countsPast) noexcept;
  int Cyclic(int index, int preset) noexcept;
  int HighSpeed(int index, int out, int preset) noexcept;
  int Window(int index, int out) noexcept;

  // Data
  LadSimContext& m_cx;
};

}  // namespace qm

#endif
