#include "SystemSettingDigits.h"

#include <core/model/CProgramBase.h>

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

}  // namespace qm
