// FbdSimulator: timers, counters and the PWM blocks.

#include "FbdSimulator.h"

#include "FbdSimHost.h"
#include "FbdSimulatorRun.h"

#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CPWM.h>
#include <core/model/CTimer.h>

#include <climits>
#include <cstdio>

namespace qm {

using namespace fbdsim;

namespace {
constexpr int kSimulatorTimingFromPin = INT_MIN;  ///< the previous value comes from the pin in any case
// Up-counting in modes 1, 3, 4 and 5 stops here; modes 0 and 2 stop at the preset instead.
constexpr int kCountCap = 9999;

/// A count grown by a step without leaving the int range.
int Grown(int count, long long step) noexcept {
  // The sum is made in long long, so INT_MAX plus 40 is cut back to INT_MAX instead of
  // overflowing.
  const long long v = static_cast<long long>(count) + step;
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

/// Counts per tick of a frequency: f x 0.4 truncated, at least 1 when f is not 0.
long long StepOf(int hz) noexcept {
  const auto inc = static_cast<long long>(hz * 0.4);
  return inc == 0 && hz != 0 ? 1 : inc;
}
}  // namespace

// Works out one timer's output for this scan from its pins and the ticks counted so far. Ticks are
// only read or cleared here, never advanced, and el is taken before the mode runs, so a reset made
// below shows in the elapsed time from the next scan on.
int FbdSimulator::EvalTimer(CTimer& t) {
  const std::string& name = t.m_strName;
  const int mode = t.m_nMode;
  int pr1 = 0, pr2 = 0, pr3 = 0, in2 = 0;
  const int in1 = RecordedInput(name, 1, 0, &pr1, 0);
  if (mode == 1 || mode == 2 || mode == 3 || mode == 5 || mode == 8) in2 = RecordedInput(name, 2, 0, &pr2, 0);
  if (mode == 8) RecordedInput(name, 3, 0, &pr3, 0);  // the stopwatch's hold input
  const float p = t.m_fRunPreset;
  const float el = TicksToUnits(t.m_nTicks, t.m_nTimeBase);
  if (mode != 8 || pr3 == 0) t.m_fCurValue = std::min(el, p);
  const bool rise1 = pr1 == 0 && in1 != 0;
  const bool fall1 = pr1 != 0 && in1 == 0;
  const bool rise2 = pr2 == 0 && in2 != 0;
  int value = 0;
  switch (mode) {
  case 0:
  case 7:
    // Modes 0 and 7 delay switching on: the input has to stay on for the whole preset, and
    // dropping it clears the ticks, so short pulses do not add up.
    t.m_bRunning = in1 != 0 && el < p ? 1 : 0;
    if (in1 != 0 && el >= p) {
      value = 1;
      t.m_fCurValue = p;
    } else if (in1 == 0) {
      t.m_nTicks = 0;
    }
    break;
  case 1:
  case 8:
    if (in2 != 0) {
      t.m_bRunning = 0;
      t.m_nTicks = 0;
    } else {
      // Losing input 1 only pauses the count here; the ticks stay until input 2 clears them, so
      // separate on-times add up to the preset.
      t.m_bRunning = in1 != 0 ? 1 : 0;
    }
    if (el >= p && in1 != 0 && in2 == 0) {
      value = 1;
      t.m_bRunning = 0;
      t.m_fCurValue = p;
    }
    break;
  case 2:
  case 3: {
    if (rise1 || rise2) {
      t.m_nTicks = 0;
      t.m_bRunning = 0;
    }
    // The delay starts on the falling edge. With a preset of 5, mode 2 is on with the input and
    // until 5 have elapsed after it; mode 3 is on only for those 5.
    if (fall1 && in2 == 0 && pr2 == 0) t.m_bRunning = 1;
    if (mode == 2 && in1 != 0) {
      value = in2 != 0 ? 0 : 1;
    } else if (t.m_bRunning != 0 && el < p) {
      value = 1;
    } else {
      t.m_bRunning = 0;
      t.m_nTicks = 0;
      t.m_fCurValue = 0;
    }
    break;
  }
  case 4:
    if (rise1) {
      t.m_bRunning = 1;
      t.m_nPrevState = 1;
    } else if (fall1) {
      t.m_bRunning = 0;
      t.m_nTicks = 0;
      t.m_nPrevState = 0;
    }
    value = t.m_nPrevState;
    if (in1 != 0 && el >= p) {
      // The flipped state is only returned, so the flashing relies on m_nPrevState holding the
      // last returned output at the next scan.
      value = value != 0 ? 0 : 1;
      t.m_nTicks = 0;
      t.m_fCurValue = p;
    }
    break;
  case 5:
    if (in1 != 0 && in2 == 0 && t.m_bRunning == 0) {
      t.m_bRunning = 1;
      t.m_nPrevState = 1;
    }
    if (in2 != 0) {
      t.m_bRunning = 0;
      t.m_nTicks = 0;
    } else {
      value = t.m_nPrevState;
      if (t.m_bRunning != 0 && el >= p) {
        value = value != 0 ? 0 : 1;
        t.m_nTicks = 0;
        t.m_fCurValue = p;
      }
    }
    break;
  case 6: {
    const float p2 = t.m_fRunPreset2;
    const float el2 = TicksToUnits(t.m_nTicks2, t.m_nTimeBase2);
    t.m_fCurValue2 = std::min(el2, p2);
    if (rise1) {
      t.m_bRunning = 1;
      t.m_bRunning2 = 0;
    } else if (fall1) {
      t.m_nTicks = t.m_nTicks2 = 0;
      t.m_bRunning = t.m_bRunning2 = 0;
    }
    if (in1 == 0) break;
    value = t.m_nPrevState;
    // The relay's shortest phase is half a second.
    const float pOn = p < 0.4f ? 0.5f : p;
    const float pOff = p2 < 0.4f ? 0.5f : p2;
    // The on phase hands over within the scan: the block below sees m_bRunning2 and already gives
    // 0. The return to the on phase is set after this test, so its 1 comes a scan later.
    if (t.m_bRunning != 0) {
      if (el < pOn) {
        value = 1;
      } else {
        t.m_nTicks2 = 0;
        t.m_bRunning = 0;
        t.m_bRunning2 = 1;
        t.m_fCurValue = t.m_fRunPreset;
      }
    }
    if (t.m_bRunning2 != 0) {
      if (el2 < pOff) {
        value = 0;
      } else {
        t.m_nTicks = t.m_nTicks2 = 0;
        t.m_bRunning = 1;
        t.m_bRunning2 = 0;
        t.m_fCurValue2 = t.m_fRunPreset2;
      }
    }
    break;
  }
  default: break;
  }
  return value;
}

int FbdSimulator::EvalCounter(CCounter& c, BlockRun& run) {
  const std::string& name = c.m_strName;
  const int mode = c.m_nMode;
  int pr1 = 0, pr2 = 0;
  const int in1 = RecordedInput(name, 1, 0, &pr1, 0);
  const int in2 = RecordedInput(name, 2, 0, &pr2, kSimulatorTimingFromPin);
  const int in3 = mode == 7 || mode == 9 ? 0 : InputValue(name, 3, 0);
  const int p = c.m_nRunPreset;
  int cur = c.m_nCurValue;
  if (mode >= 0 && mode <= 5) {
    if (run.initCount != 0) {
      run.initCount = 0;
      const bool keep = m_bCounterKeep == 1 && (mode == 2 || mode == 3 || mode == 5);
      // With input 2 on, modes 0 to 3 start full, at 10 for a preset of 10; the other starts are
      // at 0. A kept count skips both.
      if (!keep) c.m_nCurValue = mode <= 3 && in2 != 0 ? p : 0;
      cur = c.m_nCurValue;
    }
    const bool down = in2 != 0;
    if (in3 != 0) {
      c.m_nCurValue = mode >= 4 || !down ? 0 : p;
      return 0;
    }
    if (pr1 == 0 && in1 != 0) {
      if (down) {
        if (cur > 0) c.m_nCurValue = cur - 1;
      } else if (cur < ((mode == 0 || mode == 2) ? p : kCountCap)) {
        c.m_nCurValue = cur + 1;
      }
    }
    // cur is the count before this scan's step. With a preset of 3 and a count of 2, the edge
    // stores 3 but still returns 0; the next scan returns 1.
    if (down) return (mode >= 4 ? cur >= p : cur == 0) ? 1 : 0;
    if (cur < p) return 0;
    if (mode == 0 || mode == 2) c.m_nCurValue = p;
    return 1;
  }
  switch (mode) {
  case 6:
    if (in3 != 0) {
      c.m_nCurValue = 0;
      return 0;
    }
    if (in2 != 0) {
      c.m_nCurValue = Grown(c.m_nCurValue, StepOf(in1));
      cur = Grown(cur, StepOf(in1));
      if (cur >= p) {
        c.m_nCurValue = p;
        return 1;
      }
    }
    return 0;
  case 7: {
    if (pr2 == 0 && in2 != 0) ArmTimer(FbdSimTimer::kCounterGate, FbdSimTimer::kGatePeriodMs);
    if (pr2 != 0 && in2 == 0) ArmTimer(FbdSimTimer::kCounterGate, 0);
    if (in2 == 0) {
      c.m_fCurFixedTime = 0;
      c.m_nCurValue = 0;
      return 0;
    }
    const float g = c.m_fRunFixedTime;
    const float t = c.m_fCurFixedTime;
    c.m_nCurValue = static_cast<int>(std::clamp(static_cast<double>(in1) * t, -2e9, 2e9));
    int value = c.m_nPrevState;
    if (t >= g) {
      const double n = static_cast<double>(in1) * g;
      const int lower = c.m_nRunLower;
      const int upper = c.m_nRunUpper;
      // The two limits make a hysteresis, judged only when the gate time is over: with 80 and 100,
      // a count of 100 switches on, 90 keeps the state and 79 switches off.
      if (upper <= lower && lower >= n) value = 0;
      else if (value == 0 && upper <= n) value = 1;
      else if (value != 0 && lower > n) value = 0;
      c.m_fCurFixedTime = 0;
      c.m_nCurValue = static_cast<int>(std::clamp(n, -2e9, 2e9));
    }
    return value;
  }
  case 8: return in1 != 0 ? 1 : 0;
  case 9: {
    if (in2 != 0) {
      c.m_nCurValue = 0;
      return 0;
    }
    if (in1 == 0) return 0;
    const long long step = StepOf(m_program.m_anSimHsInput[0]);
    c.m_nCurValue = Grown(c.m_nCurValue, step);
    cur = Grown(cur, step);
    // Counting input 1 also gates the output.
    if (cur < p) return 0;
    c.m_nCurValue = p;
    return 1;
  }
  default: return 0;
  }
}

// Writes a PWM state to the output's blocks and to the state table. Channel 1 is the block named
// Q01 and anQ[0], so the channel must be at least 1.
void FbdSimulator::DrivePwmOutput(int channel, int state, bool everyBlock) {
  char name[8];
  std::snprintf(name, sizeof name, "Q%.2X", channel);
  for (auto& item : m_program.m_Blocks.m_aItems) {
    if (item->m_strName != name) continue;
    item->m_nPrevState = item->m_nState;
    item->m_nState = state;
    if (!everyBlock) break;
  }
  m_program.m_elemStates.anQ[static_cast<std::size_t>(channel - 1)] = state;
}

int FbdSimulator::EvalPwm(CPWM& p) {
  const std::string& name = p.m_strName;
  const int ch = name.empty() ? 0 : name.back() - '0';
  int pre = 0;
  const int en = RecordedInput(name, 1, 0, &pre, kSimulatorTimingFromPin);
  const int s2 = InputValue(name, 2, 0);
  const int s3 = InputValue(name, 3, 0);
  const int s4 = InputValue(name, 4, 0);
  p.m_nEntry = (s2 != 0 ? 1 : 0) + (s3 != 0 ? 2 : 0) + (s4 != 0 ? 4 : 0);
  if (ch != 1 && ch != 2) return en != 0 ? 1 : 0;  // no channel: no clock and no output
  float& clock = m_PwmClock[static_cast<std::size_t>(ch)];
  if (pre == 0 && en != 0) {
    clock = 0;
    ArmTimer(15 + ch, FbdSimTimer::kPeriodMs);
  } else if (pre != 0 && en == 0) {
    ArmTimer(15 + ch, 0);
  }
  if (en == 0) return 0;
  const int period = p.m_nRunPeriod;
  const int width = p.m_nRunWidth;
  // The 0.1 guards against truncation: a float clock of 0.29 times 1000 is just under 290 and
  // would become 289.
  const auto t = static_cast<long long>(clock * 1000.0 + 0.1);
  int o = 1;
  if (period > width) {
    // With width 300 and period 1000 the output is on for t up to 299, off from 300 to 1000, and
    // at 1001 the clock restarts. A width not below the period keeps it on throughout.
    if (t < width) {
      o = 1;
    } else if (t <= period) {
      o = 0;
    } else {
      clock = 0;
      o = 1;
    }
  } else if (t >= period) {
    clock = 0;
  }
  DrivePwmOutput(ch, o, true);
  return 1;
}

// Sends a limited number of pulses on output 1, with m_nRunWidth as their number. It runs on clock
// 1, the same one EvalPwm uses for channel 1.
int FbdSimulator::EvalPulseTrain(CPWM& p) {
  const std::string& name = p.m_strName;
  int pre = 0;
  const int en = RecordedInput(name, 1, 0, &pre, kSimulatorTimingFromPin);
  pre &= 0xFF;
  float& clock = m_PwmClock[1];
  if (pre == 0 && en != 0) {
    m_nPwmPulsesDone = 0;
    clock = 0;
    ArmTimer(FbdSimTimer::kPwm1Clock, FbdSimTimer::kPeriodMs);
  } else if (pre != 0 && en == 0) {
    ArmTimer(FbdSimTimer::kPwm1Clock, 0);
    p.m_nEntry = 0;
  }
  if (en == 0) return 0;
  if (clock <= 0) return 1;
  const int pulses = p.m_nRunWidth;
  auto k = static_cast<long long>(static_cast<double>(p.m_nRunPeriod) * clock);
  if (pulses > 0) k = std::min<long long>(k, pulses);
  p.m_nEntry = static_cast<int>(std::clamp<long long>(k, INT_MIN, INT_MAX));
  int q = m_program.m_elemStates.anQ[0];
  if (m_nPwmPulsesDone < pulses) {
    // The output flips once per call, so 3 pulses run on, off, on, off, on; the third on makes the
    // tally 3, and the next call takes the other branch, which switches it off.
    q = q != 0 ? 0 : 1;
    if (q == 1) ++m_nPwmPulsesDone;
  } else {
    q = 0;
  }
  DrivePwmOutput(1, q, false);
  return 1;
}

}  // namespace qm
