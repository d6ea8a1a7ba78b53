/*
 * Maps the timer's mode to its picture, shown number and name, and copies the whole block. The
 * mode selects the result in each lookup, while the copy carries settings and running state alike.
 */
#include "CTimer.h"

namespace qm {

CTimer::CTimer() { m_nType = kType; }

CTimer::~CTimer() = default;

int CTimer::PictureMode() const noexcept {
  switch (m_nMode) {
    case 1:
    case 2:
    case 3:
    case 5: return 1;
    case 6: return 2;
    case 8: return 3;
    // Modes 0, 4 and 7 land here, and so does a value outside 0..8.
    default: return 0;
  }
}

int CTimer::ShownMode() const noexcept { return ShownModeNumber(m_nMode, 7, 8, 8); }

int CTimer::ModeNameId() const noexcept {
  // Indexed by mode, one entry for each of 0..8; the last two ids break the run, so they cannot be
  // computed from the first.
  static constexpr int kNames[9] = {61535, 61536, 61537, 61538, 61539, 61540, 61541, 62324, 62450};
  return ModeNameIdIn(kNames, m_nMode);
}

void CTimer::CopyParamsTo(CTimer& to) const {
  to.m_nMode = m_nMode;
  to.m_nTimeBase = m_nTimeBase;
  to.m_nTimeBase2 = m_nTimeBase2;
  // Elapsed values, presets in force, running flags and ticks go along, so the copy holds the same
  // timing state.
  to.m_fCurValue = m_fCurValue;
  to.m_fCurValue2 = m_fCurValue2;
  to.m_fRunPreset = m_fRunPreset;
  to.m_fRunPreset2 = m_fRunPreset2;
  to.m_bRunning = m_bRunning;
  to.m_bRunning2 = m_bRunning2;
  to.m_nTicks = m_nTicks;
  to.m_nTicks2 = m_nTicks2;
  to.m_fPreset = m_fPreset;
  to.m_fPreset2 = m_fPreset2;
  to.m_nTimerNo = m_nTimerNo;
  to.m_nTimerNo2 = m_nTimerNo2;
}

}  // namespace qm
