/*
 * Runs the PID step of the simulation. A rising En seeds the history and a starting output; later
 * ticks wait until the sample time has passed, then add a change to the float output and publish
 * it as an integer. Terms and sums are held to the signed 16-bit range.
 */
#include "CPID.h"

#include <core/platform/Clock.h>

#include <algorithm>

namespace qm {

namespace {

constexpr int kWordMin = -32768;
constexpr int kWordMax = 32767;

float Limit(float value) noexcept {
  return std::clamp(value, static_cast<float>(kWordMin), static_cast<float>(kWordMax));
}

}  // namespace

CPID::CPID() { m_nType = kType; }

CPID::~CPID() = default;

void CPID::CopyParamsTo(CPID& to) const {
  to.m_nNumber = m_nNumber;
  to.m_nSV = m_nSV;
  to.m_nPV = m_nPV;
  to.m_nTs = m_nTs;
  to.m_nKp = m_nKp;
  to.m_nTi = m_nTi;
  to.m_nTd = m_nTd;
  to.m_nDirection = m_nDirection;
  to.m_nCurValue = m_nCurValue;
}

void CPID::LimitParameters() noexcept {
  m_nSV = std::clamp(m_nSV, kWordMin, kWordMax);
  m_nPV = std::clamp(m_nPV, kWordMin, kWordMax);
  m_nTs = std::min(m_nTs, kWordMax);
  m_nKp = std::min(m_nKp, kWordMax);
  m_nTi = std::min(m_nTi, kWordMax);
  m_nTd = std::min(m_nTd, kWordMax);
}

void CPID::Simulate(const Clock& clock, int en, int enPrev, int& signal) {
  LimitParameters();
  // Leaving here for Ts 0 also keeps Sample from dividing by zero.
  if ((m_nTs == 0 || m_nKp == 0) && en != 0) {
    signal = 1;
    return;
  }
  signal = 0;
  if (en == 0) return;  // the output and the working values keep their values
  const std::int64_t now = clock.MonotonicMicros();
  const int error = std::clamp(m_nSV - m_nPV, kWordMin, kWordMax);
  // Equal PV history makes the derivative start from rest. With Kp 200, Ts 100, Ti 100 and error
  // 50 the integral is 5 and the output 110.
  if (enPrev == 0) {
    m_nPrevError = error;
    m_nPrevPV2 = m_nPV;
    m_nPrevPV = m_nPV;
    const float integral =
        m_nTi != 0 ? m_nTs / 100.0f * static_cast<float>(error) / (m_nTi / 10.0f) : 0.0f;
    m_fOutput = m_nKp / 100.0f * (static_cast<float>(error) + integral);
    m_liLastTime = now;
    return;
  }
  // Ts counts hundredths of a second at the gate as in the terms: a 1 s controller
  // samples once a second, not every 400 ms tick.
  const double elapsedMs = static_cast<double>(now - m_liLastTime) / 1000.0;
  if (m_nTs * 10.0 > elapsedMs) return;
  Sample(error);
  m_liLastTime = now;
}

void CPID::Sample(int error) noexcept {
  const float sample = m_nTs / 100.0f;  // seconds
  // The derivative follows the second difference of PV, not the error, so a jump of SV does not
  // enter it.
  const float derivative =
      Limit(static_cast<float>(2 * m_nPrevPV - m_nPV - m_nPrevPV2) * (m_nTd / 10.0f) / sample);
  float change = static_cast<float>(error - m_nPrevError) + derivative;
  if (m_nTi != 0) change += Limit(sample * static_cast<float>(error) / (m_nTi / 10.0f));
  // The fraction stays in m_fOutput: a gain of 1 and a change of 5 add 0.05, which the integer
  // output alone would lose.
  m_fOutput = Limit(m_fOutput + Limit(m_nKp / 100.0f * change));
  m_nCurValue = static_cast<int>(m_fOutput);
  m_nPrevError = error;
  // The older PV must be saved before m_nPrevPV is overwritten.
  m_nPrevPV2 = m_nPrevPV;
  m_nPrevPV = m_nPV;
}

}  // namespace qm
