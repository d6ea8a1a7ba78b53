/*
 * Moves each analog ramp toward a selected level and keeps its progress between scans in a run
 * record. Evaluate decodes the parameters, shifts the select and stop inputs into their histories,
 * runs the step for the mode and then passes on the error flag. Mode 1 scales its steps by the
 * time since the last stamp, while the other modes move a fixed amount per call. The ramp's main
 * input is only read here, so the caller must update it first.
 */
#include "LadRampElement.h"

#include "LadOperandValues.h"
#include "LadSimRecords.h"
#include "SimRecord.h"

#include <core/model/CLADProgram.h>

#include <algorithm>
#include <climits>
#include <cstddef>

namespace qm {

namespace {

constexpr int kRampModeByte = 2;
constexpr int kFirstValue = 3;
constexpr int kSelectInput = 24;
constexpr int kStopInput = 26;
constexpr int kErrorByte = 28;
constexpr std::size_t kSixthSlot = 6;
constexpr std::int64_t kOffsetMicros = 100000;  ///< the offset phase, 100 ms

double Millis(std::int64_t micros) noexcept { return static_cast<double>(micros) / 1000.0; }

/// Moves a value toward a target by a step without passing it.
double Toward(double value, double target, double step) noexcept {
  // A step larger than the remaining distance lands on the target, so the value does not swing
  // around it.
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

LadRampElement::Params LadRampElement::Decode(int index, int mode) noexcept {
  const auto record = m_cx.program.m_arParams.Record(index + 1);
  std::array<int, 7> v{};
  auto& shown = m_cx.program.m_runState.aAR[static_cast<std::size_t>(index)];
  for (int k = 0; k < 7; ++k) {
    v[static_cast<std::size_t>(k)] = m_cx.values.DecodeParam(RecParam(record, kFirstValue + 3 * k));
    // Slot 0 holds the ramp's current value, so the seven decoded parameters go to slots 1 to 7.
    shown[static_cast<std::size_t>(1 + k)] = v[static_cast<std::size_t>(k)];
  }
  Params p;
  // The sixth value is shown, as the monitor keeps it, in hundredths of what
  // the block uses: Ta is set in tenths of a second, the gain in hundredths.
  int& sixth = shown[kSixthSlot];
  if (mode == 2) {
    // Mode 2 takes the values without clamping. A sixth value of 25 becomes a = 2.5 and is shown
    // as 250; the product is formed in 64 bits so that it cannot overflow before the clamp.
    p = {double(v[0]), double(v[1]), double(v[2]), double(v[3]), double(v[4]), v[5] / 10.0, 0.0};
    sixth = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{v[5]} * 10, INT_MIN, INT_MAX));
    return p;
  }
  p.level1 = std::clamp(v[0], -10000, 20000);
  p.level2 = std::clamp(v[1], -10000, 20000);
  p.maxLevel = std::clamp(v[2], -10000, 20000);
  p.offset = std::clamp(v[3], 0, 20000);
  p.rate = std::clamp(v[4], 1, 10000);
  sixth = std::clamp(v[5], 0, 1000);
  // A gain of 150 becomes 1.5. Zero is let through the clamp and is caught as an error in the
  // step.
  p.a = sixth / 100.0;
  p.b = std::clamp(v[6], -10000, 10000);
  return p;
}

int LadRampElement::Evaluate(int index) noexcept {
  if (index < 0 || index >= kCount) return 0;
  const auto i = static_cast<std::size_t>(index);
  const auto record = m_cx.program.m_arParams.Record(index + 1);
  const int mode = HighNibble(RecByte(record, kRampModeByte));
  const Params p = Decode(index, mode);
  RampRun& run = m_cx.image.ar[i];
  const auto input = [&](int at) {
    return m_cx.values.GetOperandState(static_cast<char>(RecByte(record, at)), RecByte(record, at + 1) - 1);
  };
  run.select.Shift(input(kSelectInput));
  run.stop.Shift(input(kStopInput));
  // This is a reference to the stored value, so the step methods continue from the last scan's
  // result.
  int& value = m_cx.program.m_runState.aAR[i][0];
  const std::int64_t now = m_cx.clock.MonotonicMicros();
  bool showError = true;
  if (mode == 1) {
    showError = StepModeOne(run, value, p, now);
  } else {
    StepOtherModes(run, value, p, now);
  }
  if (showError) {
    m_cx.values.SetErrorOutput(RecByte(record, kErrorByte), RecByte(record, kErrorByte + 1), run.error);
  }
  return 0;
}

bool LadRampElement::StepModeOne(RampRun& run, int& value, const Params& p, std::int64_t now) noexcept {
  // Losing the input drops the value to 0 at once, without ramping down, and clears the error and
  // any stop in progress.
  if (run.in.now == 0) {
    run.stopping = false;
    run.offsetPhase = false;
    run.started = false;
    run.error = false;
    run.level = 0.0;
    value = 0;
    return true;
  }
  // The gain is a divisor in every conversion back to a level, so zero has to be ruled out first.
  run.error = p.a == 0.0;
  if (run.error) return true;
  const double dt = Millis(now - run.stampMicros);
  const double step = dt / 1000.0 * p.rate;
  if (!run.started) {
    run.started = true;
    // With offset 100 and gain 2 the ramp starts at level 50, which is the physical value 100 + B.
    run.level = p.offset / p.a;
    value = static_cast<int>(run.level);
    run.offsetPhase = true;
    run.stampMicros = now;
    return true;
  }
  // Only the rise counts, so a stop input held ON does not keep restarting the stop.
  if (run.stop.Rose()) {
    run.stopping = true;
    run.offsetPhase = false;
    run.stampMicros = now;
    return true;
  }
  if (run.offsetPhase) {
    if (now - run.stampMicros >= kOffsetMicros) {
      run.offsetPhase = false;
      // A new stamp keeps the hold time out of the first ramp step.
      run.stampMicros = now;
      if (run.stopping) {
        // The stop ends at level 0: the physical value B.
        run.level = 0.0;
        value = 0;
      }
    }
    return true;
  }
  const double physical = run.level * p.a + p.b;
  const double end = p.offset + p.b;
  if (run.stopping) {
    run.stampMicros = now;
    // At level 0 the stop is complete: the ramp rests there until its input goes off, and the
    // error output is left untouched.
    if (physical == p.b) return false;
    const double moved = physical <= p.b ? physical + step : physical - step;
    // Falling from 130 by 50 with an end of 100 gives 80, which counts as reached; the level is
    // then set to the offset exactly and the hold begins.
    const bool reached = physical <= p.b ? moved >= end : moved <= end;
    if (reached) {
      run.level = p.offset / p.a;
      run.offsetPhase = true;
    } else {
      run.level = (moved - p.b) / p.a;
    }
    // Negative levels are reported as 0, while the run record keeps the real level and its
    // fraction for the next step.
    value = std::max(static_cast<int>(run.level), 0);
    return true;
  }
  const double target = std::min(run.select.now != 0 ? p.level2 : p.level1, p.maxLevel);
  // The move is made in physical units and converted back. From 120 with step 10, gain 2 and B 20,
  // it reaches 130, which is level 55.
  run.level = (Toward(physical, target, step) - p.b) / p.a;
  value = std::max(static_cast<int>(run.level), 0);
  run.stampMicros = now;
  return true;
}

void LadRampElement::StepOtherModes(RampRun& run, int& value, const Params& p, std::int64_t now) noexcept {
  if (run.in.now == 0) {
    value = 0;
    run.started = false;
    run.stampMicros = 0;
    run.error = false;
    return;
  }
  const bool select = run.select.now != 0;
  const bool stop = run.stop.now != 0;
  // Both inputs together choose one of four targets: none level1, stop level2, select maxLevel,
  // both offset.
  double target = select ? (stop ? p.offset : p.maxLevel) : (stop ? p.level2 : p.level1);
  // In these modes the rate also caps the target.
  target = std::min(target, p.rate);
  if (p.a <= 0.0) {
    value = 0;
    run.error = true;
    return;
  }
  run.error = false;
  if (!run.started) {
    run.started = true;
    run.offsetPhase = true;
    run.stampMicros = now;
    value = 0;
    return;
  }
  if (now - run.stampMicros < kOffsetMicros) return;
  // The stamp is not renewed, so once 100 ms have passed each call moves by rate / a / 10. Rate
  // 1000 with a = 2.5 gives 40 per call: 0, 40, 80, then 100 for a target of 100.
  value = static_cast<int>(Toward(value, target, p.rate / p.a / 10.0));
}

}  // namespace qm
