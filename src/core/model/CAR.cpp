/*
 * Advances the analog ramp by one step per call, with separate paths for mode 1 and the other
 * modes. Mode 1 works from elapsed time and passes through a start hold, the ramp, a stop ramp and
 * a final hold, tracked by two flags and the last clock reading. The other modes move by a fixed
 * amount per call. Both need the previous En value, since a rising En sets the starting point.
 */
#include "CAR.h"

#include <core/platform/Clock.h>

#include <algorithm>
#include <climits>

namespace qm {

namespace {

constexpr std::int64_t kHoldMicros = 100000;  ///< the hold after En rises and at a stop's end

/// Truncation toward zero, held at the int range (a tiny Gain or Ta from a file
/// must not make the conversion undefined).
int Trunc(double value) noexcept {
  // NaN fails to equal itself; clamp would let it through to a cast that is undefined for it.
  if (!(value == value)) return 0;
  return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

CAR::CAR() { m_nType = kType; }

CAR::~CAR() = default;

void CAR::CopyParamsTo(CAR& to) const {
  to.m_nMode = m_nMode;
  to.m_nNumber = m_nNumber;
  to.m_nCurValue = m_nCurValue;
  to.m_nLevel1 = m_nLevel1;
  to.m_nLevel2 = m_nLevel2;
  to.m_nMaxL = m_nMaxL;
  to.m_nStSp = m_nStSp;
  to.m_nRate = m_nRate;
  to.m_fGain = m_fGain;
  to.m_nOffset = m_nOffset;
  to.m_nDecimals = m_nDecimals;
}

void CAR::CopyWorkTo(CAR& to) const noexcept {
  to.m_fOutput = m_fOutput;
  to.m_liLastTime = m_liLastTime;
  to.m_bHold = m_bHold;
  to.m_bStopping = m_bStopping;
}

void CAR::Simulate(const Clock& clock, int en, int sel, int st, int enPrev, int stPrev) {
  if (m_nMode == 1) {
    if (en == 0) {
      m_bStopping = 0;
      m_bHold = 0;
      m_nCurValue = 0;
      m_fOutput = 0.0f;
      return;  // the signal keeps its value
    }
    // Mode 1 divides by the gain, so zero is reported as state 1 and the output stays put.
    if (m_fGain == 0.0f) {
      m_nState = 1;
      return;
    }
    m_nState = 0;
    StepRamp(clock.MonotonicMicros(), sel, st, enPrev, stPrev);
    return;
  }
  if (en == 0) {
    m_nCurValue = 0;
    m_liLastTime = 0;
    m_nState = 0;
    return;
  }
  StepLevels(clock.MonotonicMicros(), sel, st, enPrev);
}

void CAR::SetOutput(float output) noexcept {
  // The fraction is kept here so that moves smaller than one unit add up over several steps; the
  // shown value is truncated.
  m_fOutput = output;
  m_nCurValue = Trunc(output);
}

void CAR::StepRamp(std::int64_t now, int sel, int st, int enPrev, int stPrev) noexcept {
  if (enPrev == 0) {
    SetOutput(static_cast<float>(m_nStSp) / m_fGain);
    m_bHold = 1;
    m_liLastTime = now;
    return;
  }
  // Only the edge starts a stop. The time is reset without moving, so the next step measures from
  // this moment.
  if (st == 1 && stPrev == 0) {
    m_bStopping = 1;
    m_bHold = 0;
    m_liLastTime = now;
    return;
  }
  const std::int64_t elapsedMicros = now - m_liLastTime;
  if (m_bHold != 0) {
    if (elapsedMicros >= kHoldMicros) {
      m_bHold = 0;
      m_liLastTime = now;
      // After a stop's hold the output drops to Offset / Gain, the value StepStop recognises as
      // finished.
      if (m_bStopping != 0) SetOutput(static_cast<float>(m_nOffset) / m_fGain);
    } else {
      SetOutput(static_cast<float>(m_nStSp) / m_fGain);
    }
    return;
  }
  const float level = m_fOutput * m_fGain + static_cast<float>(m_nOffset);
  // At a rate of 50 units per second, 100000 microseconds give a move of 5.
  const auto move = static_cast<float>(static_cast<double>(elapsedMicros) / 1e6 * m_nRate);
  if (m_bStopping != 0) {
    StepStop(now, level, move);
    return;
  }
  const auto target = static_cast<float>(sel != 0 ? m_nLevel2 : m_nLevel1);
  // The min and max stop the level exactly at the target when a move would overshoot it.
  const float next = target > level ? std::min(level + move, target) : std::max(level - move, target);
  SetOutput((next - static_cast<float>(m_nOffset)) / m_fGain);
  m_liLastTime = now;
}

void CAR::StepStop(std::int64_t now, float level, float move) noexcept {
  m_liLastTime = now;
  const float stopped = static_cast<float>(m_nOffset) / m_fGain;
  // The exact comparison works because the end of the hold computes the same expression from the
  // same fields.
  if (m_fOutput == stopped) return;  // the stop is over: the output stays until En goes off
  const auto offset = static_cast<float>(m_nOffset);
  const auto end = static_cast<float>(m_nStSp) + offset;
  // The side of Offset the level is on sets the direction, and reaching or passing StSp + Offset
  // starts the final hold.
  const bool down = offset < level;
  const float moved = down ? level - move : level + move;
  if (down ? moved <= end : moved >= end) {
    SetOutput(static_cast<float>(m_nStSp) / m_fGain);
    m_bHold = 1;
    return;
  }
  SetOutput((moved - offset) / m_fGain);
}

void CAR::StepLevels(std::int64_t now, int sel, int st, int enPrev) noexcept {
  // Pins "2" and "3" choose Level1, Level2, MaxL or StSp as levels 0 to 3.
  int target = sel != 0 ? (st != 0 ? m_nStSp : m_nMaxL) : (st != 0 ? m_nLevel2 : m_nLevel1);
  // In this mode m_nRate is the cap, so a level of 1200 with a cap of 1000 aims for 1000.
  target = std::min(target, m_nRate);
  if (!(m_fGain > 0.0f)) {
    m_nCurValue = 0;
    m_nState = 1;
    return;
  }
  // A cap of 1000 and a ramp time of 10 seconds give 100 per second, applied below as 10 per call.
  const float step = static_cast<float>(m_nRate) / m_fGain;
  m_nState = 0;
  if (enPrev == 0) {
    m_liLastTime = now;
    m_nCurValue = 0;
    return;
  }
  // The time is set only when En rises, so this delays the first move; after that, each call
  // moves.
  if (now - m_liLastTime < kHoldMicros) return;
  const auto current = static_cast<float>(m_nCurValue);
  if (m_nCurValue >= target) {
    m_nCurValue = std::max(Trunc(current - step / 10.0f), target);
  } else {
    m_nCurValue = std::min(Trunc(current + step / 10.0f), target);
  }
}

}  // namespace qm
