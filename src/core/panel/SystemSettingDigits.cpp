#include "SystemSettingDigits.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CProgramBase.h>

#include <array>

#include <cstddef>

namespace qm {

void StoreSystemSettingDigits(CProgramBase& p, int page) {
  const auto digit = [&p](int cell) { return p.m_anPanelDigits[static_cast<std::size_t>(cell)]; };
  switch (page) {
    case 1:
      p.m_nStationNo = digit(13) * 10 + digit(14);
      p.m_nRemoteIoMode = digit(30);
      p.m_nBacklight = digit(46);
      p.m_nMKeepOff = digit(62);
      break;
    case 2:
      p.m_nIoCountIndex = digit(14);
      p.m_nIoAlarmOff = digit(30);
      p.m_nCKeep = digit(46);
      p.m_nZSet = digit(62);
      break;
    case 3:
      p.m_nRs485Mode = digit(13);
      p.m_nBaudIndex = digit(14);
      p.m_nDrSigned = digit(30);
      p.m_nKeepCode = digit(46);
      break;
    default: break;
  }
}

namespace {

int& Digit(CProgramBase& p, int cell) { return p.m_anPanelDigits[static_cast<std::size_t>(cell)]; }

void SetTwoDigits(CProgramBase& p, int cell, int value) {
  Digit(p, cell) = value / 10 % 10;
  Digit(p, cell + 1) = value % 10;
}

}  // namespace

void LoadSystemSettingDigits(CProgramBase& p, int page) {
  switch (page) {
    case 1:
      SetTwoDigits(p, 13, p.m_nStationNo);
      Digit(p, 30) = p.m_nRemoteIoMode;
      Digit(p, 46) = p.m_nBacklight;
      Digit(p, 62) = p.m_nMKeepOff;
      break;
    case 2:
      Digit(p, 14) = p.m_nIoCountIndex;
      Digit(p, 30) = p.m_nIoAlarmOff;
      Digit(p, 46) = p.m_nCKeep;
      Digit(p, 62) = p.m_nZSet;
      break;
    case 3:
      Digit(p, 13) = p.m_nRs485Mode;
      Digit(p, 14) = p.m_nBaudIndex;
      Digit(p, 30) = p.m_nDrSigned;
      Digit(p, 46) = p.m_nKeepCode;
      break;
    default: break;
  }
}

void LoadClockRuleDigits(CProgramBase& p, int rule) {
  static constexpr std::array<int, 5> kPairs = {41, 46, 30, 57, 62};
  if (rule < 1 || rule > 3) return;
  const auto& values = p.m_anDstRules[static_cast<std::size_t>(rule - 1)];
  for (std::size_t i = 0; i < kPairs.size(); ++i) SetTwoDigits(p, kPairs[i], values[i]);
}

void LoadRelayClockDigits(CProgramBase& p, int yearCell) {
  auto& e = p.m_anPanelEditValues;
  SetTwoDigits(p, yearCell, g_ModuleClock.nYear);
  e[0] = g_ModuleClock.nWeekday;
  e[1] = g_ModuleClock.nHour;
  e[2] = g_ModuleClock.nMinute;
  e[3] = g_ModuleClock.nMonth;
  e[4] = g_ModuleClock.nDay;
}

}  // namespace qm
