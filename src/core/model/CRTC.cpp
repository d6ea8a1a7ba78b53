/*
 * Turns the mode of a weekday, date and time switch into its shown number and name id, and copies
 * its settings to another block.
 */
#include "CRTC.h"

namespace qm {

CRTC::CRTC() { m_nType = kType; }

CRTC::~CRTC() = default;

int CRTC::ShownMode() const noexcept { return ShownModeNumber(m_nMode, 4, 5, 5); }

int CRTC::ModeNameId() const noexcept {
  static constexpr int kNames[6] = {61999, 61568, 62001, 62317, 62325, 62468};
  return ModeNameIdIn(kNames, m_nMode);
}

// Overwrites only the fields listed here; the target's others, such as m_nType, stay. A new
// parameter must be added by hand.
void CRTC::CopyParamsTo(CRTC& to) const {
  to.m_nMode = m_nMode;
  to.m_strOffYear = m_strOffYear;
  to.m_strOnYear = m_strOnYear;
  to.m_nOnWeekday = m_nOnWeekday;
  to.m_nOffWeekday = m_nOffWeekday;
  to.m_nOffDay = m_nOffDay;
  to.m_nOffHour = m_nOffHour;
  to.m_nOffMinute = m_nOffMinute;
  to.m_nOffMonth = m_nOffMonth;
  to.m_nOnDay = m_nOnDay;
  to.m_nOnHour = m_nOnHour;
  to.m_nOnMinute = m_nOnMinute;
  to.m_nOnMonth = m_nOnMonth;
  to.m_nRtcNo = m_nRtcNo;
}

}  // namespace qm
