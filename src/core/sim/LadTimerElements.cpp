/*
 * Works out a timer's new state from its mode, its stored input and the time it has accumulated.
 * Evaluate picks a mode method, which calls Measure to bring elapsed time and preset into the same
 * integer units, compares them and adjusts the TimerRun. Setting running there is what lets
 * Advance add time on later ticks, so scans and ticks cooperate through that record. Evaluate
 * returns the state without storing it for the timer itself, and the modes that take out depend on
 * the caller having put the last result in anT.
 */
#include "LadTimerElements.h"

#include "LadOperandValues.h"
#include "LadSimRecords.h"
#include "SimRecord.h"

#include <core/model/CLADProgram.h>

#include <algorithm>
#include <cstddef>

namespace qm {

namespace {

// Record bytes of a timer.
constexpr int kTimerModeByte = 2;
constexpr int kPresetBytes[3] = {3, 4, 7};
constexpr int kTimerResetInput = 5;
constexpr int kHoldInput = 8;

bool ValidTimer(int index) noexcept { return index >= 0 && index < LadTimerElements::kCount; }
std::size_t TimerAt(int index) noexcept { return static_cast<std::size_t>(index); }

/// Elapsed time of a completed timer: its preset again in tenths of a second.
float ElapsedAtPreset(int timeBase, float presetTime) noexcept {
  // Time base 4 counts minutes, so 3 becomes 1800 tenths; otherwise 2.5 seconds become 25.
  return presetTime * (timeBase == 4 ? 600.0f : 10.0f);
}

}  // namespace

int LadTimerElements::Mode(int index) const noexcept { return m_cx.program.m_timerParams.Mode(index + 1); }

int LadTimerElements::InputState(int index, int firstByte) const noexcept {
  const auto record = m_cx.program.m_timerParams.Record(index + 1);
  return m_cx.values.GetOperandState(static_cast<char>(RecByte(record, firstByte)),
                                     RecByte(record, firstByte + 1) - 1);
}

LadTimerElements::Timing LadTimerElements::Measure(int index) noexcept {
  const auto record = m_cx.program.m_timerParams.Record(index + 1);
  Timing t;
  t.timeBase = LowNibble(RecByte(record, kTimerModeByte));
  const Param3 presetParam = RecParam(record, kPresetBytes[0], kPresetBytes[1], kPresetBytes[2]);
  t.preset = std::clamp(m_cx.values.DecodeBcdParam(presetParam, 2), 0, 9999);
  const float preset = static_cast<float>(t.preset);
  // A preset of 250 means 2.5 s in time base 1, 25 s in time base 2 and 250 whole units in the
  // others.
  t.presetTime = t.timeBase == 1 ? preset / 100.0f : t.timeBase == 2 ? preset / 10.0f : preset;
  const TimerRun& run = m_cx.image.timers[TimerAt(index)];
  const float e = LadOperandValues::ElapsedInTimeBase(run.elapsed, t.timeBase);
  const float scale = t.timeBase == 1 ? 100.0f : t.timeBase == 2 ? 10.0f : 0.0f;
  if (scale > 0.0f) {
    // The cast truncates, so 0.1 is added first: a product such as 122.99999 would otherwise lose
    // a whole unit and end up as 122 rather than 123.
    t.c = static_cast<int>(e * scale + 0.1f);
    t.p = static_cast<int>(t.presetTime * scale + 0.1f);
  } else {
    t.c = static_cast<int>(e);
    t.p = static_cast<int>(t.presetTime);
  }
  m_cx.image.timers[TimerAt(index)].presetTime = t.presetTime;
  m_cx.program.m_runState.aTimers[TimerAt(index)][1] = t.preset;
  return t;
}

void LadTimerElements::SetCurrent(int index, int value) noexcept {
  m_cx.program.m_runState.aTimers[TimerAt(index)][0] = value;
}

void LadTimerElements::Clear(int index) noexcept {
  m_cx.image.timers[TimerAt(index)].elapsed = 0.0f;
  SetCurrent(index, 0);
}

void LadTimerElements::Complete(int index, const Timing& t) noexcept {
  TimerRun& run = m_cx.image.timers[TimerAt(index)];
  run.running = 0;
  SetCurrent(index, t.preset);
  run.elapsed = ElapsedAtPreset(t.timeBase, t.presetTime);
}

int LadTimerElements::Evaluate(int index) noexcept {
  if (!ValidTimer(index)) return 0;
  const int out = m_cx.program.m_elemStates.anT[TimerAt(index)];
  switch (Mode(index)) {
    case 0: return m_cx.image.timers[TimerAt(index)].in.now;
    case 1: return OnDelay(index);
    case 2: return Retentive(index, out, false);
    case 3: return OffDelay(index, out);
    case 4: return PulseAfterRelease(index, out);
    case 5: return Flasher(index, out);
    case 6: return LatchedFlasher(index, out);
    case 7: return AsymmetricFlasher(index);
    case 8: return Retentive(index, out, true);
    default: return out;
  }
}

// With preset 10 in time base 2 (1 s), ticks bring elapsed to 4, 8 and 12 tenths; the scan that
// sees 12 completes the timer and shows 10, not 12. A scan with the input OFF starts over from 0.
int LadTimerElements::OnDelay(int index) noexcept {
  const Timing t = Measure(index);
  TimerRun& run = m_cx.image.timers[TimerAt(index)];
  SetCurrent(index, t.c);
  if (run.in.now == 0) {
    Clear(index);
    return 0;
  }
  if (t.c < t.p) {
    run.running = 1;
    return 0;
  }
  Complete(index, t);
  return 1;
}

int LadTimerElements::Retentive(int index, int out, bool hold) noexcept {
  const Timing t = Measure(index);
  TimerRun& run = m_cx.image.timers[TimerAt(index)];
  const int c = std::min(t.c, t.p);
  // With a hold input the current value stands still while the hold is ON.
  if (!hold || InputState(index, kHoldInput) == 0) SetCurrent(index, c);
  const bool reset = InputState(index, kTimerResetInput) != 0;
  if (reset) {
    Clear(index);
    run.running = 0;
  } else {
    // An input that goes OFF only stops the ticks; elapsed is kept and goes on growing when the
    // input returns. It takes a reset to clear it.
    run.running = run.in.now;
  }
  const bool input = run.in.now != 0;
  if (c >= t.p && input && !reset) {
    Complete(index, t);
    return 1;
  }
  return c >= t.p && !input && !reset && out != 0 ? 1 : 0;
}

// The state is ON while the input is, and the delay runs from the input's fall. With preset 0 the
// expiry test ends it in the very scan of the fall.
int LadTimerElements::OffDelay(int index, int out) noexcept {
  const Timing t = Measure(index);
  TimerRun& run = m_cx.image.timers[TimerAt(index)];
  SetCurrent(index, t.c);
  const bool reset = InputState(index, kTimerResetInput) != 0;
  if (run.in.Fell() && !reset) {
    run.running = 1;
    out = 1;
  }
  if (run.in.Rose() && !reset) {
    run.running = 0;
    out = 1;
  }
  bool input = run.in.now != 0;
  if (input) {
    out = 1;
    if (run.in.Rose()) Clear(index);
  }
  if (reset) {
    Clear(index);
    run.running = 0;
    // Dropping both samples keeps an input that goes OFF during reset from showing up as a fall
    // afterwards and starting a delay.
    run.in = ElementInput{};
    out = 0;
    input = false;
  }
  if (t.c >= t.p && !input && !reset) {
    run.running = 0;
    Clear(index);
    return 0;
  }
  if (t.c < t.p && run.running != 0) return 1;
  return out;
}

int LadTimerElements::PulseAfterRelease(int index, int out) noexcept {
  const Timing t = Measure(index);
  TimerRun& run = m_cx.image.timers[TimerAt(index)];
  const bool reset = InputState(index, kTimerResetInput) != 0;
  const bool input = run.in.now != 0;
  if (run.in.Fell() && !reset) run.running = 1;
  if (run.in.Rose() && !reset) run.running = 0;
  // running doubles as the pulse: the input's fall sets it, and a new rise, a reset or the reached
  // preset clears it, so the state handed in is not used.
  out = input ? 0 : run.running;
  if (reset || input) {
    Clear(index);
    run.running = 0;
    out = 0;
  }
  if (t.c >= t.p && !input && !reset && out != 0) {
    run.running = 0;
    Clear(index);
    return 0;
  }
  if (t.c < t.p && run.running != 0) return 1;
  return out;
}

int LadTimerElements::Flasher(int index, int out) noexcept {
  const Timing t = Measure(index);
  TimerRun& run = m_cx.image.timers[TimerAt(index)];
  SetCurrent(index, t.c);
  if (run.in.Rose()) {
    run.running = 1;
    out = 1;
  }
  if (run.in.Fell()) {
    run.running = 0;
    out = 0;
    Clear(index);
  }
  if (t.c >= t.p && run.running != 0) {
    // Clearing discards any overshoot, so a phase lasts whole ticks: preset 10 in time base 2
    // flips at 12 tenths, every third tick.
    out = 1 - out;
    Clear(index);
  }
  return out;
}

int LadTimerElements::LatchedFlasher(int index, int out) noexcept {
  const Timing t = Measure(index);
  TimerRun& run = m_cx.image.timers[TimerAt(index)];
  SetCurrent(index, t.c);
  const bool reset = InputState(index, kTimerResetInput) != 0;
  // The start tests the level, not an edge, and nothing here reacts to the input going OFF. Reset
  // must come after it, or an input still ON would restart the flasher while reset is held.
  if (run.in.now != 0 && run.running == 0) {
    run.running = 1;
    out = 1;
  }
  if (reset) {
    run.running = 0;
    out = 0;
    Clear(index);
  }
  if (t.c >= t.p && !reset && run.running != 0) {
    out = 1 - out;
    Clear(index);
  }
  return out;
}

int LadTimerElements::AsymmetricFlasher(int index) noexcept {
  // The pair: this timer times the ON phase, the next one the OFF phase. The
  // last timer has no partner and keeps its state.
  const int next = index + 1;
  if (!ValidTimer(next)) return m_cx.program.m_elemStates.anT[TimerAt(index)];
  m_cx.program.m_elemStates.anT[TimerAt(next)] = 0;
  const Timing t = Measure(index);
  const int c = std::min(t.c, t.p);
  SetCurrent(index, c);
  const Timing t2 = Measure(next);
  SetCurrent(next, t2.c);
  TimerRun& run = m_cx.image.timers[TimerAt(index)];
  TimerRun& run2 = m_cx.image.timers[TimerAt(next)];
  if (run.in.now == 0) {
    run.running = 0;
    run2.running = 0;
    Clear(index);
    Clear(next);
    return 0;
  }
  // run2.running tells the phase: 0 is the ON phase, 1 the OFF phase. Reaching the first preset
  // returns 0 at once and starts the partner's time; the first timer's elapsed then stands still
  // until both are cleared below.
  if (run2.running == 0) {
    if (c >= t.p) {
      run.running = 0;
      SetCurrent(index, t.preset);
      run2.running = 1;
    } else {
      run.running = 1;
    }
    return c < t.p ? 1 : 0;
  }
  if (t2.c >= t2.p) {
    m_cx.program.m_elemStates.anT[TimerAt(next)] = 1;
    run.running = 1;
    run2.running = 0;
    Clear(index);
    Clear(next);
    return 1;
  }
  run2.running = 1;
  run.running = 0;
  return 0;
}

// Adds time only; a reached preset takes effect at the next Evaluate.
void LadTimerElements::Advance(int index) noexcept {
  if (!ValidTimer(index)) return;
  TimerRun& run = m_cx.image.timers[TimerAt(index)];
  if (run.running != 0) run.elapsed += kTickElapsed;
  const int next = index + 1;
  if (Mode(index) == 7 && ValidTimer(next) && m_cx.image.timers[TimerAt(next)].running != 0) {
    m_cx.image.timers[TimerAt(next)].elapsed += kTickElapsed;
  }
}

}  // namespace qm
