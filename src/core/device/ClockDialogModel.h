#ifndef QM_CORE_DEVICE_CLOCKDIALOGMODEL_H
#define QM_CORE_DEVICE_CLOCKDIALOGMODEL_H

#include <core/device/SettingsExchange.h>
#include <core/platform/Clock.h>

#include <array>
#include <string>
#include <vector>

namespace qm {

class CProgramBase;
class DeviceJob;

/**
 * @brief The logic of the relay clock dialog: date and time, the
 *        daylight-saving rule and the UTC zone of a program.
 *
 * Opening reads the relay's clock, its OTHER daylight-saving rule ("SRN") and,
 * for the current generation, its zone ("SRR") when the program is linked
 * (ReadFromRelay, a device job), then loads the members (Load). OK stores into
 * the program and the program-wide clock (Store) and, when linked, writes the
 * clock ("BWR"), waits for the relay to take it and sends the zone ("SWR")
 * (WriteToRelay, a device job). Every frame is addressed to the program's
 * station.
 *
 * The zone list has 24 positions: 0 "0", 1..11 "+1".."+11", 12 "+-12",
 * 13..23 "-11".."-1"; position and (sign, hours) convert both ways in that one
 * order.
 */
class ClockDialogModel final {
public:
  /// The PC's local time and its offset from UTC.
  struct PcTime {
    LocalDateTime local;
    int nUtcOffsetMinutes = 0;
  };
  enum DstMode { kDstNo = 0, kDstEurope = 1, kDstUsa = 2, kDstOther = 3 };
  static constexpr int kZoneCount = 24;
  static constexpr const char* kLinkErrorText = "link error!";
  /// The relay's time to take a clock before the zone follows.
  static constexpr int kSettleMs = 2000;

  /// The PC's clock now.
  static PcTime PcTimeNow();
  static std::vector<std::string> ZoneLabels();
  /// List position of a zone; sign 1 east, 0 west; hours outside 0..12 give 0.
  static int ZoneIndexOf(int sign, int hours) noexcept;
  /// The zone of a list position (a position outside the list gives UTC).
  static void ZoneOf(int index, int& sign, int& hours) noexcept;
  /// The list position nearest an offset from UTC.
  static int ZoneIndexForOffset(int utcOffsetMinutes) noexcept;

  ClockDialogModel() = default;

  void SetProgram(CProgramBase* program) noexcept { m_pProgram = program; }
  CProgramBase* Program() const noexcept { return m_pProgram; }

  // Opening
  /// The relay's clock, OTHER rule and zone into g_ModuleClock and the
  /// program. False when the zone read failed ("link error!").
  bool ReadFromRelay();
  /// Loads the members and the enabled states from the program, the relay
  /// clock (linked) or the PC's time.
  void Load(const PcTime& pc);

  // Editing (each keeps the members within their ranges)
  void SetHour(int hour) noexcept;
  void SetMinute(int minute) noexcept;
  void SetYear(int year) noexcept;
  void SetMonth(int month) noexcept;
  void SetDay(int day) noexcept;
  /// The fields the user types.
  enum class TypedField { Hour, Minute, Year, Month, Day };
  struct Range {
    int lowest;
    int highest;
  };
  /// The values a typed field takes; the day's by the month and year held.
  Range RangeOf(TypedField field) const noexcept;
  /// "Out of range: enter a number from lowest to highest."
  static std::string OutOfRangeText(Range range);
  /// A new daylight-saving mode: its preset rule; rules editable for OTHER only.
  void SelectDstMode(int mode) noexcept;
  /// The PC's date, time and zone (the second is not taken).
  void TakePcClock(const PcTime& pc) noexcept;

  // OK
  /// Stores the mode, the OTHER rule (mode OTHER), the zone and the clock.
  void Store();
  bool IsLinked() const noexcept;
  /// Writes the clock and (current generation) the zone, the zone also after
  /// a clock the relay refused (a lost link ends the run); the wait between
  /// them is cancellable through the job.
  WriteReport WriteToRelay(DeviceJob* job = nullptr, int settleMs = kSettleMs);

  // Enabled states of the controls
  bool m_bTimeEditable = false;
  bool m_bZoneEnabled = false;
  bool m_bModeEnabled = true;
  bool m_bRulesEnabled = false;

  // Members (rule values are list positions)
  int m_nWeekday = 0;
  int m_nDay = 1;
  int m_nMinute = 0;
  int m_nHour = 0;
  int m_nMonth = 1;
  int m_nYear = 0;
  int m_nMode = 0;
  int m_nSummerWeek = -1;
  int m_nSummerHour = -1;
  int m_nSummerMonth = -1;
  int m_nWinterWeek = -1;
  int m_nWinterMonth = -1;
  int m_nUtcEnable = 0;
  int m_nZone = 0;

private:
  void UpdateWeekday() noexcept;
  /// Sets the five rule positions from a rule (summer month, week, hour,
  /// winter month, week).
  void SetRulePositions(const std::array<int, 5>& rule) noexcept;

  CProgramBase* m_pProgram = nullptr;
};

}  // namespace qm

#endif
