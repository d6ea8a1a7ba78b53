#ifndef QM_CORE_SIM_LADTIMERELEMENTS_H
#define QM_CORE_SIM_LADTIMERELEMENTS_H

#include <core/sim/LadSimContext.h>

namespace qm {

struct TimerRun;

/**
 * @brief The 31 timers T01..T1F of the ladder simulator: on-delay, off-delay,
 *        retentive, pulse and flasher modes over simulated time.
 *
 * Time advances only through Advance (the frame's tick timer): 4.0 tenths of a
 * second per tick while a timer runs. Evaluate reads the input the scan
 * stored, the reset and hold inputs and the preset, and returns the new state.
 * The current value and the preset are published in the program's run-time
 * image, where views and parameters read them.
 */
class LadTimerElements final {
public:
  static constexpr int kCount = 31;
  /// Elapsed time one tick adds (0.1 s units).
  static constexpr float kTickElapsed = 4.0f;

  explicit LadTimerElements(LadSimContext& cx) noexcept : m_cx(cx) {}

  /// New state of timer index (0-based); 0 for an index outside the timers.
  int Evaluate(int index) noexcept;
  /// One tick of simulated time for the timer (and the second timer of a
  /// mode-7 pair).
  void Advance(int index) noexcept;

private:
  // Types
  struct Timing {
    int timeBase = 0;
    int preset = 0;        ///< in time-base units, 0..9999
    float presetTime = 0;  ///< seconds (minutes in time base 4)
    int c = 0;             ///< elapsed time in time-base units
    int p = 0;             ///< preset in time-base units
  };

  // Methods
  Timing Measure(int index) noexcept;
  int Mode(int index) const noexcept;
  int InputState(int index, int firstByte) const noexcept;
  void SetCurrent(int index, int value) noexcept;
  void Clear(int index) noexcept;
  /// The timer has reached its preset: stopped, current and elapsed at the preset.
  void Complete(int index, const Timing& t) noexcept;
  int OnDelay(int index) noexcept;
  int Retentive(int index, int out, bool hold) noexcept;
  int OffDelay(int index, int out) noexcept;
  int PulseAfterRelease(int index, int out) noexcept;
  int Flasher(int index, int out) noexcept;
  int LatchedFlasher(int index, int out) noexcept;
  int AsymmetricFlasher(int index) noexcept;

  // Data
  LadSimContext& m_cx;
};

}  // namespace qm

#endif
