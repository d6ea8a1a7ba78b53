#ifndef QM_CORE_PANEL_PANELPROGRAMINPUTS_H
#define QM_CORE_PANEL_PANELPROGRAMINPUTS_H

#include "LcdMainScreen.h"
#include "LcdSettingScreens.h"
#include "PanelGeometry.h"
#include "PanelPainter.h"

#include <core/platform/Clock.h>

namespace qm {

class CProgramBase;

/// What both views' panels read from the program base alike: the layout's
/// model and mode, the main screen's pages, states and options, the paint's
/// relay, I/O and glyph tables. Each view adds what is its own.
PanelLayoutInput PanelLayoutOf(const CProgramBase& program, Size canvas, int screenWidth);
MainScreenSource PanelMainScreenOf(const CProgramBase& program);
void FillPanelPaintInput(PanelPaintInput& in, const CProgramBase& program);

/// The clock screen of either view: the relay's clock while linked, else now;
/// the keys keep the edited weekday, hour, minute, month and day in the panel
/// edit values, the year's digits in the panel digits.
RtcScreenSource PanelRtcScreenOf(const CProgramBase& program, RtcScreenLayout layout, const LocalDateTime& now);
/// The system settings a page of the setting screen shows.
SystemSettingSource PanelSystemSettingsOf(const CProgramBase& program, int page);

/// The relay's clock as the panels show it (four-digit year).
LocalDateTime ModuleClockNow() noexcept;

/// The simulator or the monitor runs.
bool PanelRunning(const CProgramBase& program) noexcept;

}  // namespace qm

#endif
