#ifndef QM_CORE_MODEL_CRTC_H
#define QM_CORE_MODEL_CRTC_H

#include <core/model/CItemBase.h>

#include <string>

namespace qm {

/**
 * @brief The real-time clock block: switches at set times, weekdays, dates or
 *        at sunrise and sunset.
 *
 * The same fields hold different settings by mode: weekdays and times (modes
 * 0, 1), dates (mode 2), a weekday and a time of day to the second (mode 3: the
 * off minute holds the second), longitude, latitude and an offset (mode 5: the
 * on weekday is east 0 / west 1, the off weekday the longitude, the off day
 * south 0 / north 1, the off hour the latitude, the off minute the offset's sign
 * (0 minus) and the off month its minutes). Mode 4 (coil) uses none.
 */
class CRTC final : public CItemBlock<CRTC> {
public:
  static constexpr int kType = 22;

  CRTC();
  ~CRTC() override;

  /// The mode number the user sees: 0 for mode 4, 5 for mode 5, else the mode + 1.
  int ShownMode() const noexcept;
  /// The string number of the mode's name, as the block's dialog lists it; 0
  /// for a mode the block does not have.
  int ModeNameId() const noexcept;

  // Data
  int m_nMode = 0;                 ///< 0..5
  std::string m_strOffYear = "03";  ///< year of the off date, two digits (mode 2)
  std::string m_strOnYear = "03";   ///< year of the on date (mode 2)
  int m_nOnWeekday = 0;            ///< 0 = Sunday .. 6 = Saturday
  int m_nOffWeekday = 0;
  int m_nOffDay = 1;
  int m_nOffHour = 0;
  int m_nOffMinute = 0;
  int m_nOffMonth = 1;
  int m_nOnDay = 1;
  int m_nOnHour = 0;
  int m_nOnMinute = 0;
  int m_nOnMonth = 1;
  // Copies the simulator evaluates, written on every simulated tick.
  int m_nRunOffDay = 0;
  int m_nRunOffHour = 0;
  int m_nRunOffMinute = 0;
  int m_nRunOffMonth = 0;
  int m_nRunOnDay = 0;
  int m_nRunOnHour = 0;
  int m_nRunOnMinute = 0;
  int m_nRunOnMonth = 0;
  int m_nRunOnWeekday = 0;
  int m_nRunOffWeekday = 0;
  std::string m_strRunOffYear;
  std::string m_strRunOnYear;
  int m_nRtcNo = 0;                ///< RTC number, 1-based; 0 until numbered

private:
  friend class CItemBlock<CRTC>;
  /// Keeps every setting and the number; the simulator's copies restart.
  void CopyParamsTo(CRTC& to) const;
};

}  // namespace qm

#endif
