#ifndef QM_CORE_DEVICE_MODULESETTINGS_H
#define QM_CORE_DEVICE_MODULESETTINGS_H

#include <array>

namespace qm {

class CProgramBase;

/// The relay's module settings a program carries (ladder and FBD alike):
/// what the Write command sends around its transfer and the read-all reads
/// back last.
struct ModuleSettings {
  // "SW" and "SW" + 'U'
  int lcdLanguage = 1;
  int languageVariant = 0;
  int mKeepOff = 0;  ///< 0 = markers kept
  int remoteIo = 1;  ///< 1 none, 2 master, 3 slave
  int backlight = 0;
  int cKeep = 0;  ///< 1 = counters kept
  int keepCode = 0;
  int panelOption = 0;  ///< the third "SW" + 'U' field, sent times 16
  // "SWM"
  int rs485Mode = 0;
  int baudIndex = 3;
  int watchdog = 0;
  int scanTime = 0;  ///< ms, 0 = not set
  int drSigned = 0;
  // "SWN": summer-time mode and its three rules (summer month, week or day,
  // hour, winter month, week or day); the third rule is the user's own.
  int dstMode = 0;
  std::array<std::array<int, 5>, 3> dstRules{};
  // "SWR"
  int utcSign = 1;
  int utcHours = 0;
  int utcEnable = 0;
  // "XW"
  int ioCountIndex = 0;
  int ioAlarmOff = 1;
  int zSet = 0;
  // "ER" (read only)
  int errorState = 0;

  bool operator==(const ModuleSettings&) const = default;
};

/// Copies every setting between a program and its settings in the direction
/// the copy function gives, so both directions name each field once.
template <class Program, class Settings, class Copy>
void VisitModuleSettings(Program& p, Settings& s, Copy copy) {
  copy(p.m_nLcdLanguage, s.lcdLanguage);
  copy(p.m_nLanguageVariant, s.languageVariant);
  copy(p.m_nMKeepOff, s.mKeepOff);
  copy(p.m_nRemoteIoMode, s.remoteIo);
  copy(p.m_nBacklight, s.backlight);
  copy(p.m_nCKeep, s.cKeep);
  copy(p.m_nKeepCode, s.keepCode);
  copy(p.m_nPanelOption, s.panelOption);
  copy(p.m_nRs485Mode, s.rs485Mode);
  copy(p.m_nBaudIndex, s.baudIndex);
  copy(p.m_nWatchdog, s.watchdog);
  copy(p.m_nScanTime, s.scanTime);
  copy(p.m_nDrSigned, s.drSigned);
  copy(p.m_nDstMode, s.dstMode);
  copy(p.m_anDstRules, s.dstRules);
  copy(p.m_nUtcSign, s.utcSign);
  copy(p.m_nUtcHours, s.utcHours);
  copy(p.m_nUtcEnable, s.utcEnable);
  copy(p.m_nIoCountIndex, s.ioCountIndex);
  copy(p.m_nIoAlarmOff, s.ioAlarmOff);
  copy(p.m_nZSet, s.zSet);
}

/// The settings as the program holds them (on the thread that owns it).
ModuleSettings CaptureModuleSettings(const CProgramBase& program);

}  // namespace qm

#endif
