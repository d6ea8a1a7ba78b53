/*
 * Collects what the panel's layout, screens and painter need from the program base and a few
 * globals, so that those parts need not know the program class. Most values are copied, but the
 * main screen's states and the paint input's I/O and glyph tables point into the program or
 * globals, so the program must outlive them.
 */
#include "PanelProgramInputs.h"

#include "PanelPictures.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CProgramBase.h>
#include <core/model/MenuGlyphs.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/LcdFontFile.h>

namespace qm {

LocalDateTime ModuleClockNow() noexcept {
  const ModuleClock& c = g_ModuleClock;
  // The clock counts years from 2000: 24 becomes 2024.
  return {2000 + c.nYear, c.nMonth, c.nDay, c.nHour, c.nMinute, c.nSecond, c.nWeekday};
}

RtcScreenSource PanelRtcScreenOf(const CProgramBase& p, RtcScreenLayout layout, const LocalDateTime& now) {
  const auto& e = p.m_anPanelEditValues;
  RtcScreenSource s;
  s.layout = layout;
  s.language = p.m_nLcdLanguage;
  s.subState = p.m_nPanelSubState;
  s.linked = p.m_bLinked.load() != 0;
  s.moduleVersion = p.m_strModuleVersion;
  // The link flag is read once into the source, so the flag and the chosen clock agree. While
  // linked, the caller's time is ignored.
  s.now = s.linked ? ModuleClockNow() : now;
  // The edit values are stored as weekday, hour, minute, month, day and are put in date order
  // here. Year and seconds stay 0; the year being edited travels in editDigits.
  s.edited = {0, e[3], e[4], e[1], e[2], 0, e[0]};
  s.editDigits = p.m_anPanelDigits;
  return s;
}

// The values are passed on without range checks, so the screen receives whatever the program
// holds.
SystemSettingSource PanelSystemSettingsOf(const CProgramBase& p, int page) {
  SystemSettingSource s;
  s.language = p.m_nLcdLanguage;
  s.page = page;
  s.subState = p.m_nPanelSubState;
  s.stationNumber = p.m_nStationNo;
  s.remoteIoMode = p.m_nRemoteIoMode;
  s.backlight = p.m_nBacklight;
  s.mKeepOff = p.m_nMKeepOff;
  s.expansionModules = p.m_nIoCountIndex;
  s.ioAlarmOff = p.m_nIoAlarmOff;
  s.cKeep = p.m_nCKeep;
  s.zKeys = p.m_nZSet;
  s.rs485Mode = p.m_nRs485Mode;
  s.baudRate = p.m_nBaudIndex;
  s.drSigned = p.m_nDrSigned;
  s.stateMemoryRange = p.m_nKeepCode;
  s.editDigits = p.m_anPanelDigits;
  return s;
}

// This matches the painter's own test for simulation pictures. The two must stay the same, or the
// layout would be made for one mode and the picture drawn for the other.
bool PanelRunning(const CProgramBase& p) noexcept { return p.m_bSimulating != 0 || p.m_bMonitoring.load() != 0; }

PanelLayoutInput PanelLayoutOf(const CProgramBase& p, Size canvas, int screenWidth) {
  PanelLayoutInput in;
  in.modelCode = p.m_nModelCode;
  in.simulation = PanelRunning(p);
  in.panelWidth = canvas.width;
  in.panelHeight = canvas.height;
  in.screenWidth = screenWidth;
  return in;
}

MainScreenSource PanelMainScreenOf(const CProgramBase& p) {
  MainScreenSource s;
  s.statusPage = p.m_nStatusPage;
  s.hmiCount = p.m_nHmiCount;
  s.hmiPage = p.m_nHmiPage;
  s.running = PanelRunning(p);
  s.currentGeneration = p.IsQM3Family();
  s.lcdLanguage = p.m_nLcdLanguage;
  s.states = &p.m_elemStates;
  s.expansionModules = p.m_nIoCountIndex;
  s.deviceExpansions = p.m_nDeviceExpansions;
  s.zKeys = p.m_nZSet != 0;
  s.currentMode = p.m_bAnalogCurrentMode != 0;
  s.fahrenheit = p.m_bFahrenheit != 0;
  s.analogInputs = p.m_afSimAnalog;
  return s;
}

// Fills only what comes from the program. Geometry, LCD, panel state, cursor, key and status line
// fields keep their values, and the caller sets them.
void FillPanelPaintInput(PanelPaintInput& in, const CProgramBase& p) {
  in.modelCode = p.m_nModelCode;
  in.currentGeneration = p.IsQM3Family();
  in.yreEdition = PanelPicture::IsYreEdition(g_strEdition);
  in.simulate = p.m_bSimulating != 0;
  in.monitor = p.m_bMonitoring.load() != 0;
  in.inputs = p.m_elemStates.anI;
  in.outputs = p.m_elemStates.anQ;
  in.expInputs = p.m_elemStates.anX;
  in.expOutputs = p.m_elemStates.anY;
  in.expansionModules = p.m_nIoCountIndex;
  for (std::size_t b = 0; b < in.analogInputs.size(); ++b) in.analogInputs[b] = p.m_afSimAnalog[b];
  // The built-in table counts as present only while the font file is open; otherwise the painter
  // gets null.
  in.builtInGlyphs = g_pFontFile != nullptr && g_pFontFile->IsOpen() ? &g_MenuGlyphs : nullptr;
  in.userGlyphs = p.m_aUserGlyphs;
}

}  // namespace qm
