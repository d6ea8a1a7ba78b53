/*
 * Evaluates one counter at a time: the mode in its parameter record picks the counting rule, which
 * updates the count in the run-state row and yields the new output. Evaluate decodes and shows the
 * presets before any counting. Edge memory and the window timer sit in the scan image's
 * CounterRun, so they last from one evaluation to the next. Advance supplies the simulated time
 * without which a mode 8 window with a positive length never closes.
 */
#include "LadCounterElements.h"

#include "LadOperandValues.h"
#include "LadSimRecords.h"
#include "SimRecord.h"

#include <core/model/CLADProgram.h>
#include <core/model/CounterIntervalByte.h>

#include <algorithm>
#include <cstddef>

namespace qm {

namespace {

// Record bytes of a counter.
constexpr int kCounterModeByte = 2;
// First byte of a letter and number pair. Mode 8 keeps its limits in bytes 5 to 8, so neither
// input may be read there.
constexpr int kDirectionInput = 5;
constexpr int kResetInput = 7;
constexpr int kWindowMode = 8;

bool Valid(int index) noexcept { return index >= 0 && index < LadCounterElements::kCount; }
std::size_t CounterAt(int index) noexcept { return static_cast<std::size_t>(index); }

}  // namespace

int LadCounterElements::Mode(int index) const noexcept {
  return Valid(index) ? m_cx.program.m_counterParams.Mode(index + 1) : 0;
}

// The record numbers operands from 1 and the lookup from 0, hence the - 1. The index must already
// be valid, as the private helpers do not check it.
int LadCounterElements::InputState(int index, int firstByte) const noexcept {
  const auto record = m_cx.program.m_counterParams.Record(index + 1);
  return m_cx.values.GetOperandState(static_cast<char>(RecByte(record, firstByte)),
                                     RecByte(record, firstByte + 1) - 1);
}

int LadCounterElements::HighSpeedState(int index) const noexcept {
  const int input = LowNibble(RecByte(m_cx.program.m_counterParams.Record(index + 1), kCounterModeByte));
  return m_cx.values.GetOperandState('I', input - 1);
}

int LadCounterElements::HighSpeedStep(int index) const noexcept {
  // The high-speed input tool sets how much one pulse of I01 or I02 counts;
  // any other input counts one per pulse.
  const int input = LowNibble(RecByte(m_cx.program.m_counterParams.Record(index + 1), kCounterModeByte));
  if (input >= 1 && input <= static_cast<int>(m_cx.program.m_anSimHsInput.size())) {
    return m_cx.program.m_anSimHsInput[static_cast<std::size_t>(input - 1)];
  }
  return 1;
}

int& LadCounterElements::Value(int index) noexcept { return m_cx.program.m_runState.aCounters[CounterAt(index)][0]; }

// The sum is formed in 64 bits before clamping, so a large step cannot overflow; 999999 + 1 stays
// 999999 and 0 - 1 stays 0.
void LadCounterElements::Count(int index, int step) noexcept {
  int& value = Value(index);
  value = static_cast<int>(std::clamp<long long>(static_cast<long long>(value) + step, 0, kMaxValue));
}

int LadCounterElements::Evaluate(int index) noexcept {
  if (!Valid(index)) return 0;
  const int mode = Mode(index);
  // The output before this evaluation: the latching modes build on it, and an unknown mode returns
  // it unchanged.
  const int out = m_cx.program.m_elemStates.anC[CounterAt(index)];
  const auto record = m_cx.program.m_counterParams.Record(index + 1);
  auto& shown = m_cx.program.m_runState.aCounters[CounterAt(index)];
  if (mode == kWindowMode) {
    CounterRun& run = m_cx.image.counters[CounterAt(index)];
    const std::uint8_t third =
        m_cx.program.m_counterParams.bytes[CounterIntervalThirdAt(index + 1)];
    run.onValue = std::max(m_cx.values.DecodeBcdParam(RecParam(record, 3, 4, 7), 3), 0);
    run.offValue = std::max(m_cx.values.DecodeBcdParam(RecParam(record, 5, 6, 8), 3), 0);
    run.windowTime = m_cx.values.DecodeBcdParam({RecByte(record, 9), RecByte(record, 10), third}, 2);
    shown[4] = run.onValue;
    shown[5] = run.offValue;
    shown[2] = run.windowTime;
    return Window(index, out);
  }
  const int preset = std::max(m_cx.values.DecodeBcdParam(RecParam(record, 3, 4, 9), 3), 0);
  shown[1] = preset;
  switch (mode) {
    case 0: return m_cx.image.counters[CounterAt(index)].in.now;
    case 1: case 3: return UpDown(index, out, preset, false);
    case 2: case 4: return UpDown(index, out, preset, true);
    case 5: case 6: return Cyclic(index, preset);
    case 7: case 9: return HighSpeed(index, out, preset);
    default: return out;
  }
}

// The output is judged on the count from before this evaluation's pulse, so it follows one
// evaluation later. With preset 5 and count 4, a rise gives 5 but still returns 0; the next call
// sees 5 and returns 1.
int LadCounterElements::UpDown(int index, int out, int preset, bool countsPast) noexcept {
  const CounterRun& run = m_cx.image.counters[CounterAt(index)];
  const bool down = InputState(index, kDirectionInput) != 0;
  const int before = Value(index);
  if (run.in.Rose()) {
    // Counting past the preset goes on while the output is ON; counting down stops.
    if (!down && (countsPast || out == 0)) Count(index, 1);
    if (down && out == 0) Count(index, -1);
  }
  int result = 0;
  if (before >= preset && !down) {
    result = 1;
    if (!countsPast) Value(index) = preset;
  } else if (before < 1 && down) {
    result = 1;
    Value(index) = 0;
  }
  // Tested last so that reset overrides both the count and the output; a down counter restarts
  // from its preset.
  if (InputState(index, kResetInput) != 0) {
    Value(index) = down ? preset : 0;
    result = 0;
  }
  return result;
}

int LadCounterElements::Cyclic(int index, int preset) noexcept {
  const CounterRun& run = m_cx.image.counters[CounterAt(index)];
  const bool down = InputState(index, kDirectionInput) != 0;
  const bool reset = InputState(index, kResetInput) != 0;
  const int before = Value(index);
  if (run.in.Rose()) Count(index, down ? -1 : 1);
  if (reset) {
    Value(index) = 0;
    return 0;
  }
  // Nothing is latched or pinned to the preset here: the output drops again once the count falls
  // below it.
  return before >= preset ? 1 : 0;
}

int LadCounterElements::HighSpeed(int index, int out, int preset) noexcept {
  // The scan leaves the previous-input field alone in these modes: it holds
  // the high-speed input's state of the last scan.
  CounterRun& run = m_cx.image.counters[CounterAt(index)];
  const int h = HighSpeedState(index);
  const bool reset = InputState(index, kResetInput) != 0;
  const bool input = run.in.now != 0;
  if (input && h != 0 && run.in.prev == 0 && !reset) Count(index, HighSpeedStep(index));
  if (Value(index) >= preset && !reset && input) {
    out = 1;
    Value(index) = preset;
  }
  if (reset) {
    out = 0;
    Value(index) = 0;
  }
  // Stored even while the counter is disabled or reset, so a high-speed input already ON at
  // release is not taken for a new pulse.
  run.in.prev = h;
  return out;
}

int LadCounterElements::Window(int index, int out) noexcept {
  CounterRun& run = m_cx.image.counters[CounterAt(index)];
  const int h = HighSpeedState(index);
  if (run.in.now == 0) {
    out = 0;
    run.window = 0.0f;
    Value(index) = 0;
  } else {
    if (h != 0 && run.hsPrev == 0) Count(index, HighSpeedStep(index));
    // The window time is in hundredths of a second: 100 means 1.00 s, which ticks of 0.4 s reach
    // on the third.
    if (run.window >= static_cast<float>(run.windowTime) / 100.0f) {
      const int value = Value(index);
      // With the off limit below the on limit there is hysteresis: on 100 and off 80 leave the
      // output as it was at 90. Otherwise the off limit alone decides: on 50 and off 80 give OFF
      // at 60 and ON at 80.
      if (run.offValue < run.onValue || value >= run.offValue) {
        if (out != 0 && value < run.offValue) {
          out = 0;
        } else if (out == 0 && value >= run.onValue) {
          out = 1;
        }
      } else {
        out = 0;
      }
      run.window = 0.0f;
      Value(index) = 0;
    }
  }
  // The added 0.1 keeps a float sum just under a whole hundredth from being truncated one too low.
  run.windowShown = static_cast<int>(run.window * 100.0f + 0.1f);
  m_cx.program.m_runState.aCounters[CounterAt(index)][3] = run.windowShown;
  run.hsPrev = h;
  return out;
}

void LadCounterElements::Advance() noexcept {
  for (int index = 0; index < kCount; ++index) {
    CounterRun& run = m_cx.image.counters[CounterAt(index)];
    if (Mode(index) == kWindowMode && run.in.now != 0) run.window += kTickSeconds;
  }
}

}  // namespace qm
