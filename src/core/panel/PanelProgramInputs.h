#ifndef QM_CORE_PANEL_PANELPROGRAMINPUTS_H
#define QM_CORE_PANEL_PANELPROGRAMINPUTS_H

#include "LadderPanelPainter.h"
#include "LcdMainScreen.h"
#include "PanelGeometry.h"

#include <core/platform/Clock.h>

namespace qm {

class CProgramBase;

/// What both views' panels read from the program base alike: the layout's
/// model and mode, the main screen's pages, states and options, the paint's
/// relay, I/O and glyph tables. Each view adds what is its own.
PanelLayoutInput PanelLayoutOf(const CProgramBase& program, Size canvas, int screenWidth);
MainScreenSource PanelMainScreenOf(const CProgramBase& program);
void FillPanelPaintInput(PanelPaintInput& in, const CProgramBase& program);

/// The relay's clock as the panels show it (four-digit year).
LocalDateTime ModuleClockNow() noexcept;

/// The simulator or the monitor runs.
bool PanelRunning(const CProgramBase& program) noexcept;

}  // namespace qm

#endif
