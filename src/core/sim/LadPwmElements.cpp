/*
 * Works out the state and output of a PWM element on each scan, from settings decoded out of its
 * parameter record. Evaluate picks modulation or pulse train by mode, while Advance, called per
 * clock tick, is what makes the elapsed time grow; the scan only reads or restarts it. A pulse
 * train reads and restarts the time of element 0 even when it runs on element 1, so the two
 * elements are not independent in that mode.
 */
#include "LadPwmElements.h"

#include "LadOperandValues.h"
#include "LadSimHost.h"
#include "LadSimRecords.h"
#include "SimRecord.h"
#include "SimRegisters.h"

#include <core/model/CLADProgram.h>

#include <cstddef>

namespace qm {

namespace {

// Record bytes of a PWM element.
constexpr int kFirstSetting = 3;   ///< setting k at 3 + 6(k - 1): period A, then width B
constexpr int kSettingBytes = 6;
constexpr int kSelectInputs[3] = {51, 53, 55};
constexpr int kPulseTrainMode = 2;

bool PwmValid(int index) noexcept { return index >= 0 && index < LadPwmElements::kCount; }
std::size_t PwmAt(int index) noexcept { return static_cast<std::size_t>(index); }

}  // namespace

int LadPwmElements::ClockTimer(int index) noexcept {
  return index == 0 ? SimTimer::kPwm1Clock : SimTimer::kPwm2Clock;
}

int& LadPwmElements::Output(int index) noexcept { return m_cx.program.m_elemStates.anQ[PwmAt(index)]; }

void LadPwmElements::FollowInput(int index, int clockIndex) noexcept {
  const PwmRun& run = m_cx.image.pwm[PwmAt(index)];
  // The timer is touched on a change of input alone, so a steady ON input does not restart a
  // running tick.
  if (run.in.Rose()) m_cx.host.SetFrameTimer(ClockTimer(clockIndex), SimTimer::kPeriodMs);
  if (run.in.Fell()) m_cx.host.SetFrameTimer(ClockTimer(clockIndex), 0);
}

int LadPwmElements::Evaluate(int index) noexcept {
  if (!PwmValid(index)) return 0;
  switch (m_cx.program.m_pwmParams.Mode(index + 1)) {
    case 1:
    case 3: return Modulation(index);
    case kPulseTrainMode: return PulseTrain(index);
    // The output is cleared along with the state, so an element in another mode does not leave its
    // output ON.
    default: Output(index) = 0; return 0;
  }
}

int LadPwmElements::Modulation(int index) noexcept {
  const auto record = m_cx.program.m_pwmParams.Record(index + 1);
  PwmRun& run = m_cx.image.pwm[PwmAt(index)];
  int setting = 1;
  for (int s = 0; s < 3; ++s) {
    const int at = kSelectInputs[s];
    // The three inputs form a binary number with weights 1, 2 and 4. With the first and third ON
    // the setting is 1 + 1 + 4 = 6, whose period starts at byte 3 + 6 * 5 = 33 and width at byte
    // 36.
    if (m_cx.values.GetOperandState(static_cast<char>(RecByte(record, at)), RecByte(record, at + 1) - 1) != 0) {
      setting += 1 << s;
    }
  }
  const int first = kFirstSetting + kSettingBytes * (setting - 1);
  run.periodA = m_cx.values.DecodeBcdParam(RecParam(record, first), 3);
  run.widthB = m_cx.values.DecodeBcdParam(RecParam(record, first + 3), 3);
  // Another setting starts a new period.
  if (setting != run.setting) run.elapsed = 0.0f;
  // An OFF input stores 0, which no setting equals, so the comparison above restarts the period
  // when the input comes on again.
  run.setting = run.in.now != 0 ? setting : 0;
  FollowInput(index, index);
  auto& shown = m_cx.program.m_runState.aPwm[PwmAt(index)];
  shown[2] = run.periodA;
  shown[3] = run.widthB;
  shown[4] = run.setting;

  int out = 0;
  if (run.in.now != 0) {
    const int t = ElapsedMs(run);
    // With period 1000 and width 400, ticks give t = 0, 400, 800, 1200: ON, OFF, OFF, then OFF
    // with a restart, so the next scan is ON again. A width that reaches the period keeps the
    // output ON throughout.
    if (run.widthB < run.periodA) {
      if (t < run.widthB) {
        out = 1;
      } else if (t > run.periodA) {
        run.elapsed = 0.0f;
      }
    } else {
      out = 1;
      if (t >= run.periodA) run.elapsed = 0.0f;
    }
  }
  Output(index) = out;
  ShowElapsed(index);
  return out;
}

int LadPwmElements::PulseTrain(int index) noexcept {
  const auto record = m_cx.program.m_pwmParams.Record(index + 1);
  PwmRun& run = m_cx.image.pwm[PwmAt(index)];
  PwmRun& clock = m_cx.image.pwm[0];
  const int frequency = m_cx.values.DecodeBcdParam(RecParam(record, kFirstSetting), 3);
  const int limit = m_cx.values.DecodeBcdParam(RecParam(record, kFirstSetting + 3), 3);
  run.periodA = frequency;
  run.widthB = limit;
  if (run.in.Rose()) {
    clock.elapsed = 0.0f;
    m_cx.image.pulseCounter = 0;
    // The counted share starts from 0 with the new train, while the running total in the register
    // is kept.
    run.lastTarget = 0;
  }
  FollowInput(index, 0);
  auto& shown = m_cx.program.m_runState.aPwm[PwmAt(index)];
  shown[2] = frequency;
  shown[3] = limit;
  if (run.in.now == 0) {
    run.target = 0;
    Output(index) = 0;
    shown[6] = SimRegister::Get(m_cx.program, SimRegister::kPulseTotal);
    return 0;
  }
  if (clock.elapsed > 0.0f) {
    // The target is the number of pulses due since the rise: frequency 100 after 0.4 s gives 40,
    // or 30 under a limit of 30. A limit of 0 means no limit.
    run.target = static_cast<int>(static_cast<float>(frequency) * clock.elapsed);
    if (limit > 0 && run.target > limit) run.target = limit;
    if (run.target > 0) {
      const int total = SimRegister::Get(m_cx.program, SimRegister::kPulseTotal);
      // Only the growth since the last scan is added; a target going from 40 to 80 adds 40.
      SimRegister::Set(m_cx.program, SimRegister::kPulseTotal, total + run.target - run.lastTarget);
    }
    run.lastTarget = run.target;
  }
  // One half pulse per scan; the last pulse is ended too, so a finished train
  // leaves its output OFF.
  int& q = Output(index);
  // For a target of 2 the output runs 1, 0, 1, 0 over four scans and then rests, because the
  // counter rises on the ON half alone.
  if (m_cx.image.pulseCounter < run.target || q != 0) {
    q = 1 - q;
    if (q != 0) ++m_cx.image.pulseCounter;
  }
  shown[6] = SimRegister::Get(m_cx.program, SimRegister::kPulseTotal);
  // The element's own state stays 1 while its input is ON, even after the last pulse.
  return 1;
}

void LadPwmElements::Advance(int index) noexcept {
  if (!PwmValid(index)) return;
  m_cx.image.pwm[PwmAt(index)].elapsed += kTickSeconds;
  ShowElapsed(index);
}

void LadPwmElements::ShowElapsed(int index) noexcept {
  m_cx.program.m_runState.anPwmElapsedMs[PwmAt(index)] = ElapsedMs(m_cx.image.pwm[PwmAt(index)]);
}

int LadPwmElements::ElapsedMs(const PwmRun& run) noexcept {
  // The added 0.1 keeps a float sum slightly under a whole millisecond, such as 399.99, from being
  // cut to 399.
  return static_cast<int>(run.elapsed * 1000.0f + 0.1f);
}

}  // namespace qm
