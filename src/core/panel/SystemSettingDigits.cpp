/*
 * Copies settings between the program's members and the panel digits that the screens edit, cell
 * by cell. One table drives both directions for the system settings, so a setting is loaded from
 * and stored to the same cell. The pages share cells, so a page's digits must be loaded before
 * they are edited and stored, or another page's digits would reach its members. The clock loaders
 * only fill the edit state.
 */
#include "SystemSettingDigits.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CProgramBase.h>

#include <array>
#include <cstddef>

namespace qm {

namespace {

/// A setting on a system-settings page: its edit cell (the station number
/// fills two, tens first) and the program's member.
struct SettingDigit {
  int page;
  int cell;
  int CProgramBase::* member;
  bool twoDigits = false;
};

// Cells 13 and 14 are one number on page 1 but two separate settings on page 3; only twoDigits
// tells them apart.
constexpr std::array<SettingDigit, 12> kSettingDigits{{
    {1, 13, &CProgramBase::m_nStationNo, true},
    {1, 30, &CProgramBase::m_nRemoteIoMode},
    {1, 46, &CProgramBase::m_nBacklight},
    {1, 62, &CProgramBase::m_nMKeepOff},
    {2, 14, &CProgramBase::m_nIoCountIndex},
    {2, 30, &CProgramBase::m_nIoAlarmOff},
    {2, 46, &CProgramBase::m_nCKeep},
    {2, 62, &CProgramBase::m_nZSet},
    {3, 13, &CProgramBase::m_nRs485Mode},
    {3, 14, &CProgramBase::m_nBaudIndex},
    {3, 30, &CProgramBase::m_nDrSigned},
    {3, 46, &CProgramBase::m_nKeepCode},
}};

int& Digit(CProgramBase& p, int cell) { return p.m_anPanelDigits[static_cast<std::size_t>(cell)]; }

void SetTwoDigits(CProgramBase& p, int cell, int value) {
  // 23 becomes 2 and 3; hundreds are dropped, so 123 gives the same digits.
  Digit(p, cell) = value / 10 % 10;
  Digit(p, cell + 1) = value % 10;
}

}  // namespace

void StoreSystemSettingDigits(CProgramBase& p, int page) {
  for (const SettingDigit& s : kSettingDigits) {
    if (s.page != page) continue;
    p.*s.member = s.twoDigits ? Digit(p, s.cell) * 10 + Digit(p, s.cell + 1) : Digit(p, s.cell);
  }
}

void LoadSystemSettingDigits(CProgramBase& p, int page) {
  for (const SettingDigit& s : kSettingDigits) {
    if (s.page != page) continue;
    if (s.twoDigits) SetTwoDigits(p, s.cell, p.*s.member);
    else Digit(p, s.cell) = p.*s.member;
  }
}

void LoadClockRuleDigits(CProgramBase& p, int rule) {
  static constexpr std::array<int, 5> kPairs = {41, 46, 30, 57, 62};
  // Rules count from 1 while the array counts from 0; any other number leaves the digits as they
  // are.
  if (rule < 1 || rule > 3) return;
  const auto& values = p.m_anDstRules[static_cast<std::size_t>(rule - 1)];
  // The cells follow the order of the rule's values, each naming the tens cell of its pair.
  for (std::size_t i = 0; i < kPairs.size(); ++i) SetTwoDigits(p, kPairs[i], values[i]);
}

void LoadRelayClockDigits(CProgramBase& p, int yearCell) {
  auto& e = p.m_anPanelEditValues;
  // Only the year is split into digits, its last two; the other fields stay whole numbers in the
  // edit values, in the order weekday, hour, minute, month, day.
  SetTwoDigits(p, yearCell, g_ModuleClock.nYear);
  e[0] = g_ModuleClock.nWeekday;
  e[1] = g_ModuleClock.nHour;
  e[2] = g_ModuleClock.nMinute;
  e[3] = g_ModuleClock.nMonth;
  e[4] = g_ModuleClock.nDay;
}

}  // namespace qm
