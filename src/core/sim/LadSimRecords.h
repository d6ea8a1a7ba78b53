#ifndef QM_CORE_SIM_LADSIMRECORDS_H
#define QM_CORE_SIM_LADSIMRECORDS_H

// The simulator's own working records of the function elements: inputs and
// the fields a family needs between scans. Values that views and parameters
// read (current values, presets, results) stay in the program's run-time
// image; these hold the rest. Entry n - 1 belongs to element n.

#include <core/sim/TrimmedMeanAccumulator.h>

#include <array>
#include <cstdint>
#include <vector>

namespace qm {

/// An element's input in this scan and in the previous one (1 ON, 0 OFF).
struct ElementInput {
  int now = 0;
  int prev = 0;

  bool Rose() const noexcept { return now != 0 && prev == 0; }
  bool Fell() const noexcept { return now == 0 && prev != 0; }
  /// This scan's input becomes the previous one.
  void Shift(int input) noexcept {
    prev = now;
    now = input != 0 ? 1 : 0;
  }
};

struct TimerRun {
  ElementInput in;
  int running = 0;
  float elapsed = 0.0f;      ///< 0.1 s units, raised by the timer tick while running
  float presetTime = 0.0f;   ///< seconds (minutes in time base 4)
};

struct CounterRun {
  ElementInput in;           ///< modes 7 and 9 keep the high-speed input's last state in prev
  int hsPrev = 0;            ///< mode 8: the high-speed input's last state
  float window = 0.0f;       ///< mode 8: seconds of the open window, raised by the timer tick
  int windowTime = 0;
  int windowShown = 0;
  int onValue = 0;
  int offValue = 0;
};

struct PwmRun {
  ElementInput in;
  int periodA = 0;
  int widthB = 0;
  int setting = 0;
  int lastTarget = 0;
  int target = 0;
  float elapsed = 0.0f;      ///< seconds, raised by the element's clock
};

struct ShiftRun {
  ElementInput in;           ///< after an evaluation, now holds the register's result
  ElementInput clock;
  int position = 1;
};

/// AS, MD, MX, DR, MU, MV, CV, LG, G, L and R: the input and the last value.
struct ValueRun {
  ElementInput in;
  int prevValue = 0;
};

struct PidRun {
  ElementInput in;
  bool started = false;
  bool error = false;
  double prevError = 0.0;
  int pv1 = 0;
  int pv2 = 0;
  double accumulator = 0.0;
  std::int64_t stampMicros = 0;
};

struct RampRun {
  ElementInput in;
  ElementInput select;
  ElementInput stop;
  bool started = false;
  bool offsetPhase = false;
  bool stopping = false;
  bool error = false;
  double level = 0.0;
  std::int64_t stampMicros = 0;
};

struct FilterRun {
  ElementInput in;
  std::array<std::array<int, 5>, 3> queues{};  ///< mode 1: the last five samples of each stage
  int stage1Count = 0;
  int stage2Count = 0;
  std::array<int, 3> stageMeans{};
  TrimmedMeanAccumulator group;                ///< mode 2: the open group of up to 1000 samples
  std::vector<int> groupMeans;                 ///< mode 2: the closed groups of the window
  int samples = 0;                             ///< mode 2: samples in the window so far
};

/**
 * @brief All working records of one simulated ladder program, cleared as a
 *        whole when the simulation stops.
 */
struct LadSimImage {
  std::array<TimerRun, 31> timers{};
  std::array<CounterRun, 31> counters{};
  std::array<PwmRun, 2> pwm{};
  int pulseCounter = 0;      ///< pulses given by the pulse train so far
  ShiftRun shift{};
  std::array<ValueRun, 31> rtc{};
  std::array<ValueRun, 31> comparators{};
  std::array<ValueRun, 15> lg{};
  std::array<int, 15> lgStates{};
  std::array<ValueRun, 8> links{};
  std::array<ValueRun, 31> as{};
  std::array<ValueRun, 31> md{};
  std::array<PidRun, 15> pid{};
  std::array<ValueRun, 15> mx{};
  std::array<RampRun, 15> ar{};
  std::array<ValueRun, 240> dr{};
  std::array<ValueRun, 15> mu{};
  std::array<ValueRun, 31> mv{};
  std::array<int, 31> mvStates{};
  std::array<ValueRun, 15> cv{};
  std::array<FilterRun, 31> filters{};
};

}  // namespace qm

#endif
