/*
 * Runs one controller step from parameters decoded anew on each call. The run record in the image
 * keeps the previous error, two earlier process values, the accumulated output and the time of the
 * last step. The first ON call seeds that history, and later calls add an increment once the
 * sample time has passed. Turning the input OFF makes the next ON call seed again.
 */
#include "LadPidElement.h"

#include "LadOperandValues.h"
#include "LadSimRecords.h"
#include "SimRecord.h"

#include <core/model/CLADProgram.h>

#include <algorithm>
#include <cstddef>

namespace qm {

namespace {

constexpr double kPidWordMin = -32768.0;
constexpr double kPidWordMax = 32767.0;
constexpr int kPidErrorByte = 21;

double Limit(double value) noexcept { return std::clamp(value, kPidWordMin, kPidWordMax); }

}  // namespace

int LadPidElement::Evaluate(int index) noexcept {
  if (index < 0 || index >= kCount) return 0;
  const auto i = static_cast<std::size_t>(index);
  const auto record = m_cx.program.m_pidParams.Record(index + 1);
  const auto word = [&](int at) { return std::clamp(m_cx.values.DecodeParam(RecParam(record, at)), -32768, 32767); };
  // Unlike the signed words, settings have no lower limit.
  const auto setting = [&](int at) { return std::min(m_cx.values.DecodeParam(RecParam(record, at)), 32767); };
  const int sv = word(3);
  const int pv = word(6);
  const int ts = setting(9);
  const int kp = setting(12);
  const int ti = setting(15);
  const int td = setting(18);
  auto& shown = m_cx.program.m_runState.aPI[i];
  const int parameters[] = {sv, pv, ts, kp, ti, td};
  // Slots 3 to 8 are refreshed even while the input is OFF; slot 0, the output, changes just on a
  // completed step.
  for (std::size_t k = 0; k < std::size(parameters); ++k) shown[3 + k] = parameters[k];

  PidRun& run = m_cx.image.pid[i];
  const bool error = ts == 0 || kp == 0;
  if (run.in.now == 0) {
    run.error = false;
    run.started = false;
  } else {
    run.error = error;
  }
  if (run.in.now != 0 && !error) {
    const std::int64_t now = m_cx.clock.MonotonicMicros();
    const double dtMs = static_cast<double>(now - run.stampMicros) / 1000.0;
    const double e = Limit(static_cast<double>(sv) - pv);
    const double gain = kp / 100.0;
    const double sample = ts / 100.0;  // seconds
    if (!run.started) {
      run.started = true;
      run.prevError = e;
      run.pv1 = pv;
      run.pv2 = pv;
      run.accumulator = ti != 0 ? gain * (e + sample * e / (ti / 10.0)) : gain * e;
      run.stampMicros = now;
    } else if (sample * 1000.0 <= dtMs) {
      // The derivative uses the process value, not the error, so a setpoint change causes no
      // derivative jump. Values 10, 12, 16 give 24 - 16 - 10 = -2 before scaling by td over the
      // sample time.
      const double d = Limit((2.0 * run.pv1 - pv - run.pv2) * (td / 10.0) / sample);
      double delta = (e - run.prevError) + d;
      if (ti != 0) delta += Limit(sample * e / (ti / 10.0));
      run.accumulator = Limit(run.accumulator + Limit(gain * delta));
      shown[0] = static_cast<int>(run.accumulator);
      run.prevError = e;
      run.pv2 = run.pv1;
      run.pv1 = pv;
      run.stampMicros = now;
    }
  }
  // This runs with the input OFF too, so the error output drops as soon as the error is cleared.
  m_cx.values.SetErrorOutput(RecByte(record, kPidErrorByte), RecByte(record, kPidErrorByte + 1), run.error);
  return 0;
}

}  // namespace qm
