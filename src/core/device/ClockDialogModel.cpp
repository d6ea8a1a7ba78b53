/*
 * Moves clock, daylight-saving and zone settings between a relay, the program and the members a
 * dialog shows. ReadFromRelay fills g_ModuleClock and the program, Load copies them into the
 * members, the setters edit those, Store copies them back and WriteToRelay sends what Store left.
 * Load must therefore follow the read, and the write must follow Store. Rules are kept as real
 * months and hours in the program but as zero-based list positions in the members, so both
 * directions convert by one.
 */
#include "ClockDialogModel.h"

#include "ClockCalendar.h"
#include "DeviceCommandIndex.h"
#include "DeviceJob.h"

#include <core/model/CProgramBase.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

namespace qm {

namespace {

constexpr int kClockOutOfRangeText = 64995;  ///< "Out of range: enter a number from %s to %s."
constexpr int kOtherRule = 2;  ///< position of the OTHER rule in m_anDstRules
constexpr int kEastHoursMax = 12;
constexpr int kWestHoursMax = 11;  ///< west 12 hours is the "+-12" position

// "SRN" reply positions of the OTHER rule.
constexpr std::size_t kSrnSummerMonth = 25;
constexpr std::size_t kSrnSummerWeek = 27;
constexpr std::size_t kSrnWinterMonth = 28;
constexpr std::size_t kSrnWinterWeek = 30;
constexpr std::size_t kSrnSummerHour = 31;
// "SRR" reply positions of the zone.
constexpr std::size_t kSrrSign = 8;
constexpr std::size_t kSrrHours = 9;
constexpr std::size_t kSrrEnable = 11;

/// The preset rule positions of each mode (summer month, week, hour, winter
/// month, week).
constexpr std::array<std::array<int, 5>, 4> kModePresets = {{
    {0, 0, 0, 0, 0},    // NO
    {2, 0, 0, 9, 0},    // EUROPE: 3, 0, 1, 10, 0
    {2, 2, 1, 10, 1},   // USA: 3, 2, 2, 11, 1
    {0, 0, 0, 0, 0},    // OTHER
}};

// The order is summer month, week, hour, winter month, week, as in m_anDstRules. The hour stops at
// 22, which matches the 22 list positions 0..21.
bool IsValidRule(const std::array<int, 5>& r) noexcept {
  return r[0] >= 1 && r[0] <= 12 && r[1] >= 0 && r[1] <= 5 && r[2] >= 1 && r[2] <= 22 &&
         r[3] >= 1 && r[3] <= 12 && r[4] >= 0 && r[4] <= 5;
}

}  // namespace

ClockDialogModel::PcTime ClockDialogModel::PcTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  PcTime pc;
  pc.local = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
              local.tm_min,        local.tm_sec,     local.tm_wday};
  // tm_gmtoff is in seconds east of UTC and includes daylight-saving time in force, so the offset
  // can differ by an hour between summer and winter.
  pc.nUtcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return pc;
}

std::vector<std::string> ClockDialogModel::ZoneLabels() {
  std::vector<std::string> labels{"0"};
  for (int h = 1; h <= kWestHoursMax; ++h) labels.push_back("+" + std::to_string(h));
  labels.push_back("+-12");
  for (int h = kWestHoursMax; h >= 1; --h) labels.push_back("-" + std::to_string(h));
  return labels;
}

int ClockDialogModel::ZoneIndexOf(int sign, int hours) noexcept {
  if (hours < 0 || hours > kEastHoursMax) return 0;
  // East zones sit at their own hour count, and 0 and 12 have a single position whatever the sign.
  // Other west zones count back from the end: 3 hours west is 24 - 3 = 21, labelled "-3".
  if (sign != 0 || hours == 0 || hours == kEastHoursMax) return hours;
  return kZoneCount - hours;
}

void ClockDialogModel::ZoneOf(int index, int& sign, int& hours) noexcept {
  if (index < 0 || index >= kZoneCount) index = 0;
  // Position 12 comes back as sign 1, so a stored 12 hours west turns into 12 hours east after a
  // round trip; both are the "+-12" entry.
  sign = index <= kEastHoursMax ? 1 : 0;
  hours = index <= kEastHoursMax ? index : kZoneCount - index;
}

int ClockDialogModel::ZoneIndexForOffset(int utcOffsetMinutes) noexcept {
  // Half hours round away from zero: 330 minutes is 5.5 and gives "+6", -210 is -3.5 and gives
  // "-4". The list has whole hours only.
  const int hours = static_cast<int>(std::lround(utcOffsetMinutes / 60.0));
  return hours >= 0 ? ZoneIndexOf(1, std::min(hours, kEastHoursMax))
                    : ZoneIndexOf(0, std::min(-hours, kEastHoursMax));
}

bool ClockDialogModel::IsLinked() const noexcept {
  return m_pProgram != nullptr && m_pProgram->m_bLinked != 0;
}

// An unlinked program counts as success, since there is nothing to read. A failed clock or rule
// read keeps the values held before and goes on; only a failed zone read is reported as false.
bool ClockDialogModel::ReadFromRelay() {
  if (!IsLinked()) return true;
  SettingsExchange exchange(*m_pProgram);
  SettingsExchange::Frame frame{};
  exchange.Protocol().BuildBRRFrame(frame.data());
  if (exchange.Send("BRR", frame, devcmd::kBRR)) {
    CDeviceProtocol::decodeClockReply(exchange.Reply(), g_ModuleClock, g_bClockStatus);
  }
  exchange.Protocol().BuildSRNFrame(frame.data());
  if (exchange.Send("SRN", frame, devcmd::kSRN)) {
    const std::array<int, 5> rule = {exchange.ReplyNumber(kSrnSummerMonth), exchange.ReplyDigit(kSrnSummerWeek),
                                     exchange.ReplyNumber(kSrnSummerHour), exchange.ReplyNumber(kSrnWinterMonth),
                                     exchange.ReplyDigit(kSrnWinterWeek)};
    // The five values are taken together or not at all, so a garbled reply cannot mix with the
    // rule already held.
    if (IsValidRule(rule)) m_pProgram->m_anDstRules[kOtherRule] = rule;
  }
  if (!m_pProgram->IsQM3Family()) return true;
  exchange.Protocol().BuildSRRFrame(frame.data());
  if (!exchange.Send("SRR", frame, devcmd::kSRR)) return false;
  const int sign = exchange.ReplyDigit(kSrrSign);
  const int hours = exchange.ReplyNumber(kSrrHours);
  const int enable = exchange.ReplyDigit(kSrrEnable);
  // Checked as a group before storing, so the program keeps its former zone when one of the three
  // is out of range.
  if ((sign == 0 || sign == 1) && hours >= 0 && hours <= kEastHoursMax && (enable == 0 || enable == 1)) {
    m_pProgram->m_nUtcSign = sign;
    m_pProgram->m_nUtcHours = hours;
    m_pProgram->m_nUtcEnable = enable;
  }
  return true;
}

void ClockDialogModel::Load(const PcTime& pc) {
  const bool linked = IsLinked();
  m_bTimeEditable = linked;
  m_bZoneEnabled = linked && m_pProgram->IsQM3Family();
  if (linked) {
    const ModuleClock& c = g_ModuleClock;
    m_nWeekday = c.nWeekday;
    m_nHour = c.nHour;
    m_nMinute = c.nMinute;
    m_nYear = c.nYear;
    m_nMonth = c.nMonth;
    m_nDay = c.nDay;
  } else {
    // This also sets the zone from the PC, but a program, when there is one, replaces it with its
    // own zone below.
    TakePcClock(pc);
  }
  if (m_pProgram == nullptr) return;
  const CProgramBase& p = *m_pProgram;
  m_nMode = p.m_nDstMode;
  m_nUtcEnable = p.m_nUtcEnable;
  m_nZone = ZoneIndexOf(p.m_nUtcSign, p.m_nUtcHours);
  const bool monitoring = p.m_bMonitoring != 0;
  switch (m_nMode) {
    case kDstNo:
      m_bModeEnabled = !monitoring;
      m_bRulesEnabled = false;
      // The lowest rule, which becomes position 0 in all five lists.
      SetRulePositions({1, 0, 1, 1, 0});
      break;
    case kDstEurope:
    case kDstUsa:
      m_bModeEnabled = !monitoring;
      m_bRulesEnabled = false;
      // Mode 1 (Europe) reads rule 0 and mode 2 (USA) reads rule 1; rule 2 is the OTHER rule.
      SetRulePositions(p.m_anDstRules[static_cast<std::size_t>(m_nMode - 1)]);
      break;
    case kDstOther:
      m_bModeEnabled = !monitoring;
      m_bRulesEnabled = !monitoring;
      SetRulePositions(p.m_anDstRules[kOtherRule]);
      break;
    default:
      break;
  }
}

void ClockDialogModel::SetRulePositions(const std::array<int, 5>& rule) noexcept {
  // Months and hours start at 1 in a rule and at 0 in a list, while weeks start at 0 in both.
  // Clamping keeps a bad stored rule on a valid entry: month 0 would give -1 and becomes 0.
  m_nSummerMonth = std::clamp(rule[0] - 1, 0, 11);
  m_nSummerWeek = std::clamp(rule[1], 0, 5);
  m_nSummerHour = std::clamp(rule[2] - 1, 0, 21);
  m_nWinterMonth = std::clamp(rule[3] - 1, 0, 11);
  m_nWinterWeek = std::clamp(rule[4], 0, 5);
}

// A value out of range becomes 0 rather than the nearest limit, so 24 gives 0 and not 23. Minutes
// behave the same way, while the year is clamped.
void ClockDialogModel::SetHour(int hour) noexcept { m_nHour = hour > 23 || hour < 0 ? 0 : hour; }

void ClockDialogModel::SetMinute(int minute) noexcept { m_nMinute = minute > 59 || minute < 0 ? 0 : minute; }

void ClockDialogModel::SetYear(int year) noexcept {
  m_nYear = std::clamp(year, 0, 99);
  UpdateWeekday();
}

void ClockDialogModel::SetMonth(int month) noexcept {
  m_nMonth = month > 12 || month <= 0 ? 1 : month;
  UpdateWeekday();
}

void ClockDialogModel::SetDay(int day) noexcept {
  // The limit depends on the month and year held, so those should be set first: 31 typed while
  // April is held becomes 1.
  m_nDay = day > ClockCalendar::DaysInMonth(m_nYear, m_nMonth) || day <= 0 ? 1 : day;
  UpdateWeekday();
}

ClockDialogModel::Range ClockDialogModel::RangeOf(TypedField field) const noexcept {
  switch (field) {
    case TypedField::Hour: return {0, 23};
    case TypedField::Minute: return {0, 59};
    case TypedField::Year: return {0, 99};
    case TypedField::Month: return {1, 12};
    case TypedField::Day: return {1, ClockCalendar::DaysInMonth(m_nYear, std::clamp(m_nMonth, 1, 12))};
  }
  return {0, 0};
}

std::string ClockDialogModel::OutOfRangeText(Range range) {
  return FormatMessageText(LoadString(kClockOutOfRangeText),
                           {static_cast<long long>(range.lowest), static_cast<long long>(range.highest)});
}

// Runs after each date edit. It first fits the day to the month and year, because a change of
// month or year can leave a day that no longer exists, then derives the weekday from the corrected
// date.
void ClockDialogModel::UpdateWeekday() noexcept {
  const int month = std::clamp(m_nMonth, 0, 12);
  const int days = ClockCalendar::DaysBeforeMonth(month + 1) - ClockCalendar::DaysBeforeMonth(month);
  // Going from 31 January to April leaves day 31 against 120 - 90 = 30 days, so the day becomes
  // 30. February has its own two cases because the table is for a common year.
  if (month != 2 && m_nDay > days) m_nDay = 30;
  // 29 February 2024 becomes 28 when the year is changed to 23.
  if (month == 2 && m_nDay >= 29 && !ClockCalendar::IsLeapYear(m_nYear)) m_nDay = 28;
  if (month == 2 && m_nDay > 29 && ClockCalendar::IsLeapYear(m_nYear)) m_nDay = 29;
  m_nWeekday = ClockCalendar::DayOfWeek(m_nYear, m_nMonth, m_nDay);
}

// A mode outside the list changes nothing. Choosing OTHER also starts from its preset, so the
// positions shown before are replaced; the program's stored rule changes only in Store.
void ClockDialogModel::SelectDstMode(int mode) noexcept {
  if (mode < kDstNo || mode > kDstOther) return;
  m_nMode = mode;
  m_bRulesEnabled = mode == kDstOther;
  const std::array<int, 5>& preset = kModePresets[static_cast<std::size_t>(mode)];
  m_nSummerMonth = preset[0];
  m_nSummerWeek = preset[1];
  m_nSummerHour = preset[2];
  m_nWinterMonth = preset[3];
  m_nWinterWeek = preset[4];
}

void ClockDialogModel::TakePcClock(const PcTime& pc) noexcept {
  m_nWeekday = pc.local.weekday;
  m_nHour = pc.local.hour;
  m_nMinute = pc.local.minute;
  // Only the last two digits are kept, as the relay calendar counts from 2000.
  m_nYear = pc.local.year % 100;
  m_nMonth = pc.local.month;
  m_nDay = pc.local.day;
  m_nZone = ZoneIndexForOffset(pc.nUtcOffsetMinutes);
}

void ClockDialogModel::Store() {
  if (m_pProgram != nullptr) {
    CProgramBase& p = *m_pProgram;
    p.m_nDstMode = m_nMode;
    // The Europe and USA rules are left alone, since their positions cannot be edited.
    if (m_nMode == kDstOther) {
      p.m_anDstRules[kOtherRule] = {m_nSummerMonth + 1, m_nSummerWeek, m_nSummerHour + 1, m_nWinterMonth + 1,
                                    m_nWinterWeek};
    }
    p.m_nUtcEnable = m_nUtcEnable;
    ZoneOf(m_nZone, p.m_nUtcSign, p.m_nUtcHours);
  }
  // The clock is stored even without a program, as it is shared program-wide and WriteToRelay
  // sends it from here.
  ModuleClock& c = g_ModuleClock;
  c.nWeekday = m_nWeekday;
  c.nHour = m_nHour;
  c.nMinute = m_nMinute;
  c.nYear = m_nYear;
  c.nMonth = m_nMonth;
  c.nDay = m_nDay;
}

WriteReport ClockDialogModel::WriteToRelay(DeviceJob* job, int settleMs) {
  if (!IsLinked()) return {};
  SettingsExchange exchange(*m_pProgram);
  // A relay that refuses the clock is still there: the zone is its own
  // setting and follows, and the report names the clock as the step that failed.
  exchange.Protocol().m_bErrorReplyKeepsLink = true;
  SettingsExchange::Frame frame{};
  exchange.Protocol().BuildBWRFrame(frame.data(), g_ModuleClock);
  exchange.Send("BWR", frame, devcmd::kBWR);
  // The link is tested again because the clock exchange may have lost it; the zone is then not
  // sent and the report covers the clock step alone.
  if (!m_pProgram->IsQM3Family() || !IsLinked()) return exchange.Report();
  const auto settle = std::chrono::milliseconds(settleMs);
  // With a job, an interrupted sleep means the run was cancelled. Without one, the calling thread
  // blocks for the whole time and the comma expression yields false, so the zone always follows.
  if (job != nullptr ? !job->Sleep(settle) : (std::this_thread::sleep_for(settle), false)) {
    return {false, "SWR (cancelled)"};
  }
  const CProgramBase& p = *m_pProgram;
  exchange.Protocol().BuildSWRFrame(frame.data(), p.m_nUtcSign, p.m_nUtcEnable, p.m_nUtcHours);
  exchange.Send("SWR", frame, devcmd::kSWR);
  return exchange.Report();
}

}  // namespace qm
