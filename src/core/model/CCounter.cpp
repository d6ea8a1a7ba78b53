/*
 * Derives a counter's picture, shown number and name from its mode, settles the elapsed interval
 * during a run, and copies the parameters.
 */
#include "CCounter.h"

namespace qm {

CCounter::CCounter() { m_nType = kType; }

CCounter::~CCounter() = default;

int CCounter::PictureMode() const noexcept {
  if (m_nMode == 7) return 1;
  if (m_nMode == 9) return 2;
  return 0;
}

int CCounter::ShownMode() const noexcept { return ShownModeNumber(m_nMode, 8, 9, 9); }

int CCounter::ModeNameIdOf(int mode) noexcept {
  // Indexed by mode and not in numeric order: mode 6 is 61567, mode 7 is 61566. Sorting the list
  // would mix up the names.
  static constexpr int kNames[10] = {61559, 61560, 61564, 61565, 62100, 62101, 61567, 61566, 62324, 62452};
  return ModeNameIdIn(kNames, mode);
}

void CCounter::SettleCurFixedTime() noexcept {
  // Outside simulation and monitoring the elapsed time is left as it is.
  if (m_nMode != 7 || (m_bSimulate == 0 && m_bMonitor == 0)) return;
  // Written as "not greater" so that a damaged value (NaN) settles too.
  if (!(m_fFixedTime > 0.0f) || !(m_fCurFixedTime > 0.0f)) m_fCurFixedTime = 0.0f;
}

void CCounter::CopyParamsTo(CCounter& to) const {
  to.m_nMode = m_nMode;
  to.m_nCurValue = m_nCurValue;
  to.m_nPreset = m_nPreset;
  to.m_fFixedTime = m_fFixedTime;
  to.m_nUpper = m_nUpper;
  to.m_nLower = m_nLower;
  to.m_nCounterNo = m_nCounterNo;
}

}  // namespace qm
